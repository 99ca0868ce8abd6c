/*
 * Checks which vouchers the save refuses, with what message, and which it lets through. Each test
 * builds a JEVRecord in memory, queues the answers to the prompts it expects, runs the save or the
 * validation, and then compares the result, the texts shown and the rows stored. Amounts are
 * passed in centavos. Answers must be queued before the call that opens the prompts, in the order
 * in which they open.
 */
#include "jev/window/JEVValidate.h"
#include "admin/window/EditPassword.h"
#include "jev/window/JEVSaveAction.h"
#include "jev/window/RespCenterMessage.h"
#include "tests/jev/window/JEVSaveFixture.h"

#include <QDialog>
#include <QPushButton>
#include <functional>

using namespace vantor;
using vantor::test::centavosOfPesos;

namespace {

class JEVValidate : public test::JEVSaveTest {
protected:
    // A balanced cash-receipts voucher of fund 100: cash debited, tax revenue credited.
    void simpleVoucher(JEVRecord& v) {
        // Both sides come to 1,000 pesos and neither account needs a responsibility center, so the
        // record passes as it is and a test can break one rule at a time.
        startVoucher(v, kJournalCOL);
        line(v, QStringLiteral("10101010"), centavosOfPesos(1000), 0);
        line(v, QStringLiteral("40101010"), 0, centavosOfPesos(1000));
    }

    int storedRows() {
        // RDB$DATABASE holds exactly one row in Firebird, so the four counts come back as a single
        // sum. Purchase orders are not part of it.
        return scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM JEVH) + (SELECT COUNT(*) FROM TMPJEVH)"
                                     " + (SELECT COUNT(*) FROM JEVD) + (SELECT COUNT(*) FROM JEVCC)"
                                     " FROM RDB$DATABASE"))
            .toInt();
    }

    // Clicks a button of the modal dialog being shown.
    static std::function<int(QDialog&)> click(const char* button) {
        // The name is captured as a pointer and has to outlive the handler, which string literals
        // do. Rejected is returned whichever button was clicked, even for btnOverride, after which
        // the save is expected to succeed.
        return [button](QDialog& d) {
            d.findChild<QPushButton*>(QString::fromLatin1(button))->click();
            return QDialog::Rejected;
        };
    }
};

} // namespace

TEST_F(JEVValidate, EachRefusalShowsItsMessageAndWritesNothing) {
    addVoucher(QStringLiteral("100-2023-01-00005"), QDate(2024, 3, 1), kJournalCOL, QStringLiteral("100"));
    // A row in TMPJEVH makes a number pending, while the one addVoucher put into JEVH counts as
    // approved. Both are in place before the baseline is taken.
    exec(QStringLiteral("INSERT INTO TMPJEVH (JEVNUM, FUNDCODE) VALUES ('100-2023-01-00006', '100')"));
    const int before = storedRows();

    // Every case starts from the balanced voucher and breaks one rule. Where lines are added for a
    // rule other than the balance, they are added to both sides, so that "Debit not equal to
    // Credit." can't be the reason for the refusal.
    const struct {
        const char* name;
        std::function<void(JEVRecord&)> change;
        QString message;
    } cases[] = {
        {"31 characters", [](JEVRecord& v) { v.Header.JEVNum = QString(31, QLatin1Char('1')); },
         QStringLiteral("JEV number is more than 30 characters.")},
        {"no economic unit", [](JEVRecord& v) { v.Header.EconUnitName.clear(); },
         QStringLiteral("You must select Proper/Enterprise.")},
        {"number approved", [](JEVRecord& v) { v.Header.JEVNum = QStringLiteral("100-2023-01-00005"); },
         QStringLiteral("Existing approved JEV number.")},
        {"number pending", [](JEVRecord& v) { v.Header.JEVNum = QStringLiteral("100-2023-01-00006"); },
         QStringLiteral("Existing unapproved JEV number.")},
        {"unknown account",
         [this](JEVRecord& v) {
             // Both sides rise to 1,001 pesos, which leaves the unknown code as the only thing
             // wrong.
             line(v, QStringLiteral("99999999"), centavosOfPesos(1), 0);
             line(v, QStringLiteral("40101010"), 0, centavosOfPesos(1));
         },
         QStringLiteral("99999999 is an invalid account code.")},
        {"unbalanced by a centavo", [this](JEVRecord& v) { line(v, QStringLiteral("40101010"), 0, 1); },
         QStringLiteral("Debit not equal to Credit.")},
        {"advance credited without its voucher",
         [this](JEVRecord& v) {
             line(v, QStringLiteral("10101010"), centavosOfPesos(200), 0);
             line(v, QStringLiteral("10305010"), 0, centavosOfPesos(200));
         },
         QStringLiteral("10305010 credit entry requires JEV No. of advance.")},
        {"payable debited without its voucher",
         [this](JEVRecord& v) {
             line(v, QStringLiteral("20101010"), centavosOfPesos(500), 0);
             line(v, QStringLiteral("10101010"), 0, centavosOfPesos(500));
         },
         QStringLiteral("20101010 debit entry requires JEV No. of payable.")},
        {"subsidiary total differs from its line",
         [this](JEVRecord& v) {
             // The line says 2,000 pesos and its subsidiaries 1,000 + 999 = 1,999. The voucher
             // itself still balances at 3,000 on each side, so only the comparison with the
             // subsidiaries can fail.
             line(v, QStringLiteral("10102010"), centavosOfPesos(2000), 0);
             sub(v, QStringLiteral("001"), centavosOfPesos(1000), 0);
             sub(v, QStringLiteral("002"), centavosOfPesos(999), 0);
             line(v, QStringLiteral("40101010"), 0, centavosOfPesos(2000));
         },
         QStringLiteral("10102010 debit not equal to subsidiary total.")},
    };
    for (const auto& c : cases) {
        JEVRecord v;
        simpleVoucher(v);
        c.change(v);
        // The list is emptied for each case because the whole list is compared below: exactly one
        // message may appear, which also shows that validation stops at the first refusal.
        prompts.clearShown();
        EXPECT_EQ(SaveJEV(db(), v, context()).Result, JEVSaveResult::Refused) << c.name;
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(storedRows(), before) << c.name;
    }
}

TEST_F(JEVValidate, ThirtyCharactersPassAndTheAdvanceAndPayableRulesLookOnlyAtTheirSide) {
    JEVRecord v;
    simpleVoucher(v);
    // Thirty is the longest number accepted; the table of refusals above uses 31.
    v.Header.JEVNum = QString(30, QLatin1Char('7'));
    // These are the two accounts refused above, now on their opposite sides and without any
    // voucher number. They add 300 pesos to each side, so the balance holds.
    line(v, QStringLiteral("10305010"), centavosOfPesos(300), 0); // an advance debited
    line(v, QStringLiteral("20101010"), 0, centavosOfPesos(300)); // a payable credited
    saveNew(v);
    // Two lines of the simple voucher and the two added here.
    EXPECT_EQ(count(QStringLiteral("JEVD"), QString(30, QLatin1Char('7'))), 4);
}

// Asks the range functions directly, without a voucher. Only 50301990 and 50301991 are neighbours
// and so fix the exact end of a range, which includes its last code; the other codes are samples
// from inside and outside.
TEST_F(JEVValidate, TheRangesThatNeedAResponsibilityCenter) {
    EXPECT_TRUE(InRespCenterRange1(QStringLiteral("50101010")));
    EXPECT_TRUE(InRespCenterRange1(QStringLiteral("50301990")));
    EXPECT_FALSE(InRespCenterRange1(QStringLiteral("50301991")));
    EXPECT_TRUE(InRespCenterRange2(QStringLiteral("10301010")));
    EXPECT_FALSE(InRespCenterRange2(QStringLiteral("10301050")));
    EXPECT_FALSE(InRespCenterRange2(QStringLiteral("10305020")));
    EXPECT_FALSE(InRespCenterRange2(QStringLiteral("10402011"))); // eighth character not "0"
    EXPECT_TRUE(InRespCenterRange2(QStringLiteral("10902010")));
    EXPECT_TRUE(InRespCenterRange3(QStringLiteral("20102030")));
    EXPECT_FALSE(InRespCenterRange3(QStringLiteral("20102060")));
}

TEST_F(JEVValidate, ALineThatNeedsACenterStopsAtTheMessageUnlessOverridden) {
    JEVRecord v;
    startVoucher(v, kJournalCOL);
    // Two lines that need a center, one from the first range and one from the second, so that the
    // later part can show a single override serving both.
    line(v, QStringLiteral("50201010"), centavosOfPesos(100), 0);
    line(v, QStringLiteral("10301010"), centavosOfPesos(100), 0);
    line(v, QStringLiteral("10101010"), 0, centavosOfPesos(200));

    prompts.answerModal(click("btnEdit"));
    const JEVSaveOutcome refused = SaveJEV(db(), v, context());
    EXPECT_EQ(refused.Result, JEVSaveResult::Refused);
    // A refusal also tells the window where to put the cursor, here back into the line grid.
    EXPECT_EQ(refused.Focus, JEVFocus::LineGrid);
    EXPECT_EQ(count(QStringLiteral("JEVH"), v.Header.JEVNum), 0);

    // One override with the lock password covers every further line of the same validation.
    prompts.clearShown();
    // The password prompt opens while the click on btnOverride is still being handled, so its
    // answer is queued second.
    prompts.answerModal(click("btnOverride"));
    prompts.answerModal(QDialog::Accepted); // the lock-password prompt
    saveNew(v);
    // Exactly two prompts for two lines that need a center: the message and its password. If the
    // override held for one line only, the second line would bring the message up again.
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("dlgRespCenterMessage"));
    EXPECT_EQ(prompts.shown()[1].text, QStringLiteral("dlgEditPassword"));
    EXPECT_EQ(count(QStringLiteral("JEVD"), v.Header.JEVNum), 3);
}

TEST_F(JEVValidate, CancellingTheOverridePasswordLeavesTheMessageOnScreen) {
    JEVRecord v;
    startVoucher(v, kJournalCOL);
    line(v, QStringLiteral("50201010"), centavosOfPesos(100), 0);
    line(v, QStringLiteral("10101010"), 0, centavosOfPesos(100));

    // Starts as false, so the test also fails if the dialog never opens and the handler never
    // runs.
    bool stillShown = false;
    prompts.answerModal([&](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("btnOverride"))->click();
        // Read after the password prompt was cancelled and before btnEdit ends the dialog; at any
        // later point the dialog would be closed in either case.
        stillShown = d.isVisible() && d.result() != QDialog::Accepted;
        d.findChild<QPushButton*>(QStringLiteral("btnEdit"))->click();
        return QDialog::Rejected;
    });
    prompts.answerModal(QDialog::Rejected); // the password prompt cancelled
    EXPECT_EQ(SaveJEV(db(), v, context()).Result, JEVSaveResult::Refused);
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(count(QStringLiteral("JEVH"), v.Header.JEVNum), 0);
}

TEST_F(JEVValidate, APayableRangeLineFirstSaysSoThenStops) {
    JEVRecord v;
    startVoucher(v, kJournalCOL);
    v.Header.AdvanceJEVNum = QStringLiteral("100-2024-01-00001");
    line(v, QStringLiteral("10101010"), centavosOfPesos(100), 0);
    // 20102030 lies in the third range, the one whose lines get a plain message before the dialog.
    line(v, QStringLiteral("20102030"), 0, centavosOfPesos(100));
    prompts.answerModal(click("btnEdit"));
    EXPECT_EQ(SaveJEV(db(), v, context()).Result, JEVSaveResult::Refused);
    // The texts are compared exactly and in order, including the blank that ends the first
    // message. A dialog appears in the list under its object name.
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("Responsibility Center is required. "),
                                            QStringLiteral("dlgRespCenterMessage")}));
}

TEST_F(JEVValidate, TrustFundsAndTheIgnoreSettingNeedNoCenterAndACenterCodeMakesItsRow) {
    // Gives fund 30001 a subsidiary table of its own, named CHARTSUB plus the fund code. Unlike
    // the general fund's table it has no ECONUNIT column.
    exec(QStringLiteral(
        "CREATE TABLE CHARTSUB30001 (ACCTCODE CHAR(20) NOT NULL, SUBACCTCODE CHAR(10) NOT NULL,"
        " ACCTNAME CHAR(50), CONTROL CHAR(1), PRIMARY KEY (ACCTCODE, SUBACCTCODE))"));
    JEVRecord trust;
    startVoucher(trust, kJournalCOL);
    line(trust, QStringLiteral("50201010"), centavosOfPesos(100), 0);
    line(trust, QStringLiteral("10101010"), 0, centavosOfPesos(100));
    // The expense line is one that stops a voucher of fund 100, so passing without a prompt is due
    // to the fund.
    saveNew(trust, QStringLiteral("30001"));
    EXPECT_TRUE(trust.Header.JEVNum.startsWith(QStringLiteral("30001-2024-03-")));

    // The setting is in CONFIG only for the second voucher. It is deleted again before the third,
    // which must pass because of its typed center and not because of the setting.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('IGNORERESPCENTER', 'N')"));
    JEVRecord ignored;
    startVoucher(ignored, kJournalCOL);
    line(ignored, QStringLiteral("50201010"), centavosOfPesos(100), 0);
    line(ignored, QStringLiteral("10101010"), 0, centavosOfPesos(100));
    saveNew(ignored);
    exec(QStringLiteral("DELETE FROM CONFIG WHERE PARAMNAME = 'IGNORERESPCENTER'"));

    // A center typed on the line becomes its center row before the ranges are looked at.
    JEVRecord typed;
    startVoucher(typed, kJournalCOL);
    line(typed, QStringLiteral("50201010"), centavosOfPesos(100), 0, QStringLiteral("0101"));
    line(typed, QStringLiteral("10101010"), 0, centavosOfPesos(100));
    saveNew(typed);
    // The center code comes back filled up with blanks, so the expected text carries them too. The
    // 10,000 centavos of the line read as 100.00 in the center's row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CENTERCODE || '|' || DEBIT || '|' || ACCTCODE FROM JEVCC"
                                    " WHERE JEVNUM = ?"),
                     {typed.Header.JEVNum}),
              QStringLiteral("0101           |100.00|50201010"));
    // Covers all three saves: none of them opened the message dialog or any other prompt.
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(JEVValidate, APurchaseOrderOfAnotherVoucherIsAskedAbout) {
    // The number is already taken by a voucher from December 2023, not by the one being saved.
    exec(QStringLiteral("INSERT INTO PO (JEVNUM, PONUM, PODATE) VALUES ('100-2023-12-00001', '123', NULL)"));
    JEVRecord v;
    startVoucher(v, kJournalOTH);
    line(v, QStringLiteral("10101010"), centavosOfPesos(10), 0);
    line(v, QStringLiteral("40101010"), 0, centavosOfPesos(10));
    v.PO.appendRecord({QStringLiteral("123"), QDate(2024, 3, 1)});

    // Answering No counts as a refusal, and nothing is written. The same record can then be saved
    // again with Yes.
    prompts.answerConfirm(false);
    EXPECT_EQ(SaveJEV(db(), v, context()).Result, JEVSaveResult::Refused);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("PO Number 123 already exists. Continue?")});
    EXPECT_EQ(count(QStringLiteral("JEVH"), v.Header.JEVNum), 0);

    prompts.answerConfirm(true);
    saveNew(v);
    // Counts the new voucher's own row; the older voucher may keep its order with the same number.
    EXPECT_EQ(count(QStringLiteral("PO"), v.Header.JEVNum), 1);
}

TEST_F(JEVValidate, OnlyTheAccountantOrTheAuthorMayChangeASavedVoucher) {
    // Names the accountant's user. Together with the voucher's UserID it gives the two names that
    // may pass.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'ACCT')"));
    JEVRecord v;
    simpleVoucher(v);
    v.JEVEditMode = QStringLiteral("UPDATE");
    v.LoadedJEVNum = QStringLiteral("100-2024-03-00001");
    // The number stays the one that was loaded, so the case is a plain change of a saved voucher
    // without renumbering.
    v.Header.JEVNum = v.LoadedJEVNum;
    v.Header.UserID = QStringLiteral("CLERK");

    const struct {
        const char* user;
        bool allowed;
    } cases[] = {{"CLERK2", false}, {"ACCT2", false}, {"ACC", false}, {"CLERK", true}, {"ACCT", true}};
    // CLERK2 and ACCT2 are longer than an allowed name and ACC is shorter, so a comparison by
    // prefix in either direction would let one of them through.
    for (const auto& c : cases) {
        prompts.clearShown();
        JEVActionContext ctx = context();
        ctx.UserID = QString::fromLatin1(c.user);
        // A new state for every user, so nothing decided for one can carry over to the next.
        // Validation is called directly here, without the save around it.
        JEVValidation state;
        db::Work work(db());
        EXPECT_EQ(ValidateJEV(db(), work.tr(), v, ctx, state), c.allowed) << c.user;
        EXPECT_EQ(prompts.texts(),
                  c.allowed ? QStringList{} : QStringList{QStringLiteral("You cannot edit this JEV.")})
            << c.user;
    }
}
