/*
 * Restarts the database sequences behind generated voucher and advice numbers, through the dialogs
 * and through the functions below them. A test sets a sequence, opens a dialog that shows its
 * value, types another and clicks OK. It then reads the sequence back or saves a voucher with a
 * blank number to see which number comes next. Sequences have to be set before the dialog is
 * opened, and the answer to the password prompt has to be queued before OK is clicked. Shown
 * prompts pile up until they are cleared, so a test with several steps clears them in between.
 */
#include "jev/NumberResets.h"
#include "jev/JEVNumbering.h"
#include "jev/window/ResetAdviceNum.h"
#include "jev/window/ResetJEVNum.h"
#include "tests/jev/window/JEVSaveFixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vantor;

namespace {

// The helpers read the outcome from the database and from a saved voucher, so a check does not
// rest on what a dialog shows.
class NumberResets : public test::JEVSaveTest {
protected:
    // GEN_ID with a step of 0 returns the current value without moving it; a step of 1 would use
    // up a number. The sequence's name is part of the statement's text because it cannot be bound
    // as a parameter.
    QString sequence(const QString& name) {
        return scalar(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(name));
    }
    // A new voucher with a blank number saved; its generated number.
    QString saveBlankNumbered() {
        // fullVoucher fills in a number, so it is cleared afterwards to make the save generate
        // one. The save writes the generated number back into the header. A call moves the
        // sequence, so it cannot be repeated just to look.
        JEVRecord v;
        fullVoucher(v, kJournalCOL);
        v.Header.JEVNum.clear();
        saveNew(v);
        return v.Header.JEVNum;
    }
    // A template lets both dialogs share this, as it needs no more than setDatabase and show. The
    // database is set first, and show returns at once, so the test can go on to type into the
    // boxes.
    template <class D> void open(D& dialog) {
        dialog.setDatabase(&db());
        dialog.show();
    }
    void type(QLineEdit* edit, const QString& text) {
        // Key clicks add to the text already there. Without the clear, typing 99 into a box that
        // shows 41 would give 4199.
        edit->clear();
        QTest::keyClicks(edit, text);
    }
};

} // namespace

TEST_F(NumberResets, OnlyWholeNumbersAreTaken) {
    // Blanks around the number and leading zeros are accepted; signs, fractions, exponents,
    // hexadecimal and inner blanks are not. The value with 19 digits would still fit in an
    // int64_t, so it is refused for its length and not for overflow. The last text has digits that
    // are not ASCII, which a plain Unicode digit test would let through.
    const struct {
        const char* text;
        std::optional<int64_t> value;
    } cases[] = {{"17", 17},
                 {" 42 ", 42},
                 {"0", 0},
                 {"000123", 123},
                 {"", std::nullopt},
                 {"-1", std::nullopt},
                 {"+5", std::nullopt},
                 {"1.5", std::nullopt},
                 {"1e3", std::nullopt},
                 {"0x10", std::nullopt},
                 {"12a", std::nullopt},
                 {"1 000", std::nullopt},
                 {"1234567890123456789", std::nullopt},
                 {"١٢", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseSequenceValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST_F(NumberResets, ConfirmingTheShownValueKeepsTheNextGeneratedNumber) {
    setSequence(41);
    // The sequence holds the last number used, so 41 means that the next voucher gets 42. The fund
    // and date are those of the voucher that saveBlankNumbered fills.
    const QString withoutReset = FormatJEVNum(QStringLiteral("100"), QDate(2024, 3, 15), 42);
    TdlgResetJEVNum dialog;
    open(dialog);
    ASSERT_EQ(dialog.edits[0]->text(), QStringLiteral("41"));
    // Another workstation draws a number after the dialog was filled; confirming what was shown moves
    // nothing.
    exec(QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, 1) FROM RDB$DATABASE"));
    setSequence(41);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Done.")}); // no password asked: nothing changes
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(saveBlankNumbered(), withoutReset);
}

TEST_F(NumberResets, ARestartAsksTheLockPasswordAndTheNextNumberFollowsTheTypedValue) {
    setSequence(41);
    TdlgResetJEVNum dialog;
    open(dialog);
    type(dialog.edits[0], QStringLiteral("99"));
    // Cancelling the password has to leave both the sequence and the dialog as they were. The
    // typed 99 is still in the box, so the second click on OK below needs no retyping.
    prompts.answerModal(QDialog::Rejected); // the password prompt cancelled
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(sequence(QStringLiteral("JEVNUM_GENR")), QStringLiteral("41"));
    EXPECT_TRUE(dialog.isVisible());

    // Drops the cancelled prompt from the record; otherwise the check below would find three
    // entries and not two.
    prompts.clearShown();
    prompts.answerModal(QDialog::Accepted);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("dlgEditPassword"), QStringLiteral("Done.")}));
    EXPECT_EQ(sequence(QStringLiteral("JEVNUM_GENR")), QStringLiteral("99"));
    // The typed value counts as the last number used: after a restart at 99 the next voucher gets
    // 100, not 99.
    EXPECT_EQ(saveBlankNumbered(), FormatJEVNum(QStringLiteral("100"), QDate(2024, 3, 15), 100));
}

TEST_F(NumberResets, ARestartBelowNumbersOnFileSkipsThem) {
    setSequence(5);
    const QString taken = saveBlankNumbered(); // ...00006
    TdlgResetJEVNum dialog;
    open(dialog);
    // Saving the voucher moved the sequence from 5 to 6, so 5 differs from the value shown and
    // counts as a restart.
    type(dialog.edits[0], QStringLiteral("5"));
    prompts.answerModal(QDialog::Accepted);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    ASSERT_EQ(sequence(QStringLiteral("JEVNUM_GENR")), QStringLiteral("5"));
    // The restart itself does not look at numbers on file, as the sequence really stands at 5. The
    // save does: it draws 6, finds it taken and draws again, which gives 7.
    const QString next = saveBlankNumbered();
    EXPECT_NE(next, taken);
    EXPECT_EQ(next, FormatJEVNum(QStringLiteral("100"), QDate(2024, 3, 15), 7));
}

TEST_F(NumberResets, AValueThatIsNotAWholeNumberChangesNoSequence) {
    setSequence(41);
    TdlgResetJEVNum jev;
    open(jev);
    // The second character is the letter O, not a zero. The value is refused before the password
    // is asked, so no answer is queued.
    type(jev.edits[0], QStringLiteral("4O"));
    QTest::mouseClick(jev.OKBtn, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("'4O' is not a whole number.")});
    EXPECT_TRUE(jev.isVisible());
    EXPECT_EQ(sequence(QStringLiteral("JEVNUM_GENR")), QStringLiteral("41"));

    exec(QStringLiteral("SET GENERATOR ADVICENUM_GENR1 TO 7"));
    exec(QStringLiteral("SET GENERATOR ADVICENUM_GENR2 TO 8"));
    TdlgResetAdviceNum advice;
    open(advice);
    EXPECT_EQ(advice.edits[1]->text(), QStringLiteral("8"));
    // The first box holds a valid new value and the second a bad one. Neither sequence may move,
    // so the boxes have to be checked before any restart is done.
    type(advice.edits[0], QStringLiteral("70"));
    type(advice.edits[1], QStringLiteral("x"));
    prompts.clearShown();
    QTest::mouseClick(advice.OKBtn, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("'x' is not a whole number.")});
    EXPECT_EQ(sequence(QStringLiteral("ADVICENUM_GENR1")), QStringLiteral("7"));
    EXPECT_EQ(sequence(QStringLiteral("ADVICENUM_GENR2")), QStringLiteral("8"));
}

TEST_F(NumberResets, TheAdviceDialogRestartsTheChangedSequencesAndStaysOpen) {
    exec(QStringLiteral("SET GENERATOR ADVICENUM_GENR1 TO 7"));
    exec(QStringLiteral("SET GENERATOR ADVICENUM_GENR3 TO 9"));
    TdlgResetAdviceNum advice;
    open(advice);
    EXPECT_EQ(advice.edits[0]->text(), QStringLiteral("7"));
    EXPECT_EQ(advice.edits[2]->text(), QStringLiteral("9"));
    // Box i belongs to the sequence numbered i + 1. The first box is left as shown, so its
    // sequence has to stay at 7 while the other two move.
    type(advice.edits[1], QStringLiteral("200"));
    type(advice.edits[2], QStringLiteral("300"));
    // One answer is queued for two changed sequences: the password is asked once for the whole
    // click, not once for each box.
    prompts.answerModal(QDialog::Accepted);
    QTest::mouseClick(advice.OKBtn, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("dlgEditPassword"), QStringLiteral("Done.")}));
    EXPECT_TRUE(advice.isVisible());
    EXPECT_EQ(sequence(QStringLiteral("ADVICENUM_GENR1")), QStringLiteral("7"));
    EXPECT_EQ(sequence(QStringLiteral("ADVICENUM_GENR2")), QStringLiteral("200"));
    EXPECT_EQ(sequence(QStringLiteral("ADVICENUM_GENR3")), QStringLiteral("300"));
    // Confirming again what is now shown asks nothing and changes nothing.
    prompts.clearShown();
    // After a restart the dialog has to take 200 and 300 as the values it showed. If it still
    // compared with the old ones, this click would ask for the password again.
    QTest::mouseClick(advice.OKBtn, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Done.")});
}

TEST_F(NumberResets, OnlyTheNumberSequencesCanBeNamed) {
    // The first name carries a second statement and the one below is a real system table. Both are
    // refused, so a name has to be one of the known sequences and not merely exist.
    EXPECT_THROW(RestartSequences(db(), {{QStringLiteral("JEVNUM_GENR; DROP TABLE JEVH"), 1}}),
                 std::invalid_argument);
    EXPECT_THROW(ReadSequenceValues(db(), {QStringLiteral("RDB$DATABASE")}), std::invalid_argument);
}

TEST_F(NumberResets, AValueWhoseNextNumberWouldNotFitIsRefusedNamingTheLargest) {
    // The voucher and the trust funds' advice numbers carry up to five characters of fund code and
    // "-yyyy-mm-" before the value in a 30-character column: 16 digits; funds 100 and 200 leave 18.
    const struct {
        int box; // 0: the voucher dialog; 1..3: the advice dialog's boxes
        const char* typed;
        // The limit is one below the largest number that fits, because the number after the typed
        // one has to fit too. With a fund code of five characters, 5 + 9 + 16 = 30; with three, 3
        // + 9 + 18 = 30.
        const char* largest; // empty: the value is taken
    } cases[] = {{0, "999999999999999999", "9999999999999998"},
                 {0, "9999999999999999", "9999999999999998"},
                 {0, "9999999999999998", ""},
                 {3, "9999999999999999", "9999999999999998"},
                 {1, "999999999999999999", "999999999999999998"},
                 {1, "999999999999999998", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The cases that are accepted move a sequence, so the starting values are set again in
        // each round.
        setSequence(41);
        exec(QStringLiteral("SET GENERATOR ADVICENUM_GENR1 TO 7"));
        exec(QStringLiteral("SET GENERATOR ADVICENUM_GENR3 TO 9"));
        TdlgResetJEVNum jev;
        TdlgResetAdviceNum advice;
        QLineEdit* box = nullptr;
        QPushButton* ok = nullptr;
        if (c.box == 0) {
            open(jev);
            box = jev.edits[0];
            ok = jev.OKBtn;
        } else {
            open(advice);
            box = advice.edits[c.box - 1];
            ok = advice.OKBtn;
        }
        type(box, QString::fromLatin1(c.typed));
        prompts.clearShown();
        if (!*c.largest) prompts.answerModal(QDialog::Accepted); // the lock password, asked only then
        QTest::mouseClick(ok, Qt::LeftButton);
        const QString name = c.box == 0 ? kJEVNumSequence : kAdviceNumSequences[c.box - 1];
        if (*c.largest) {
            EXPECT_EQ(
                prompts.texts(),
                QStringList{QStringLiteral("%1 is too large: the next number would not fit. The largest "
                                           "allowed is %2.")
                                .arg(QLatin1String(c.typed), QLatin1String(c.largest))});
            EXPECT_EQ(sequence(name), c.box == 0 ? QStringLiteral("41")
                                                 : (c.box == 1 ? QStringLiteral("7") : QStringLiteral("9")));
            // The limit also holds for a direct call, so it does not depend on the dialog having
            // checked the value first.
            EXPECT_THROW(RestartSequences(db(), {{name, QString::fromLatin1(c.typed).toLongLong()}}),
                         std::invalid_argument);
        } else {
            EXPECT_EQ(sequence(name), QLatin1String(c.typed));
        }
        prompts.clearShown();
    }
    // At the largest value the next blank-numbered voucher still saves, with all sixteen digits.
    exec(QStringLiteral("SET GENERATOR JEVNUM_GENR TO 9999999999999998"));
    // This number has 12 + 16 = 28 characters. The column has room for two more, which a fund code
    // of five characters would need.
    EXPECT_EQ(saveBlankNumbered(), QStringLiteral("100-2024-03-9999999999999999"));
}
