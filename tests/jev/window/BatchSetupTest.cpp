/*
 * Checks that setup rows (a name, two amounts and a subsidiary code) become balanced vouchers,
 * first by calling the batch directly and then through its window. Direct tests go through one
 * fixture helper that runs the batch and records each question about replacing an earlier one,
 * then compare full dumps of the three voucher tables, so a refused or declined run must leave
 * them identical. Window tests drive the clipboard, the grid and scripted prompt answers, and
 * compare what the window shows with what the SETJEV table holds.
 */
#include "jev/BatchSetup.h"

#include "jev/JEVSave.h"
#include "jev/window/Setup.h"
#include "platform/data/MemTable.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/support/gui/GridTyping.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace vantor;

namespace {

// Dereferences the parse result without a check, so the text must be a valid amount. More than two
// decimals survive, as the 10.005 rows below rely on.
Currency pesos(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

class BatchSetupTest : public test::ProgramFixture {
protected:
    // The connection has to be open before the inserts. ACCTUSERID must equal the user name that
    // run() passes, or the batch throws; the unit code '01' is the one expected on every batch
    // header.
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'PROPER')"));
        exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'SYSDBA')"));
    }

    // Runs the batch as SYSDBA and answers its replace question with the given flag, keeping the
    // numbers it was asked about. An empty optional means the question was declined; a list holds
    // the numbers written.
    std::optional<QStringList> run(const QList<SetupRow>& list, bool replace = true) {
        return RunBatchSetup(database(), list, QStringLiteral("SYSDBA"), [&](const QStringList& previous) {
            asked << previous;
            return replace;
        });
    }

    // Dumps headers, then lines, then subsidiary lines, one string per row with columns joined by
    // a bar and nulls left blank. The fixed ordering lets two dumps be compared directly to prove
    // that nothing changed.
    QStringList vouchers() {
        QStringList all =
            rows(QStringLiteral("SELECT JEVNUM, CAST(JEVDATE AS DATE), JEVTYPE, FUNDCODE, ECONUNIT, AMOUNT, "
                                "PARTICULARS FROM JEVH ORDER BY JEVNUM"));
        all << rows(QStringLiteral("SELECT JEVNUM, LINENUM, ACCOUNT, ACCTCODE, DEBIT, CREDIT FROM JEVD "
                                   "ORDER BY JEVNUM, LINENUM"));
        all << rows(
            QStringLiteral("SELECT JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT FROM JEVSUBS "
                           "ORDER BY JEVNUM, LINENUM"));
        return all;
    }

    // One row for each case: both amounts set, nothing owed (a zero and a missing amount), and
    // only the due-to amount set.
    const QList<SetupRow> list = {
        {QStringLiteral("Ana"), QStringLiteral("Owed to Ana"), pesos("100"), pesos("50.25"),
         QStringLiteral("S1")},
        {QStringLiteral("Ben"), QStringLiteral("Nothing owed"), pesos("0"), std::nullopt,
         QStringLiteral("S2")},
        {QStringLiteral("Cora"), QStringLiteral("Owed to Cora"), std::nullopt, pesos("30"),
         QStringLiteral("S3")},
    };
    // Gains one entry each time the batch asks, so it stays empty when no previous batch was
    // found.
    QList<QStringList> asked;
};

TEST_F(BatchSetupTest, RunTwiceLeavesOneBatchAndAHandMadeVoucherAlone) {
    // Hand-made vouchers with numbers like the batch's: another form, another date.
    exec(QStringLiteral(
        "INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, AMOUNT) VALUES ('100-CA-00001', "
        "'2016-12-31', 'CKD', '100', 7)"));
    exec(
        QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, AMOUNT) VALUES ('100-CA-0009', "
                       "'2017-01-05', 'CKD', '100', 8)"));
    exec(QStringLiteral(
        "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT) VALUES ('100-CA-0009', 1, '1', 8)"));

    // Ben owes nothing and uses up no number, so Cora gets 0002. The hand-made vouchers are not
    // taken for an earlier batch, hence no question.
    ASSERT_EQ(run(list), (QStringList{"100-CA-0001", "100-CA-0002"}));
    EXPECT_TRUE(asked.isEmpty());
    const QStringList once = vouchers();
    const QStringList expected = {
        "100-CA-00001|2016-12-31|CKD|100||7.00|",
        "100-CA-0001|2016-12-31|CKD|100|01|150.25|Owed to Ana",
        "100-CA-0002|2016-12-31|CKD|100|01|30.00|Owed to Cora",
        "100-CA-0009|2017-01-05|CKD|100||8.00|",
        "100-CA-0001|1|Cost of Sales|50402010|150.25|0.00",
        "100-CA-0001|2|Accounts Payable|20101010|0.00|100.00",
        "100-CA-0001|3|Due to Officers and Employees|20101020|0.00|50.25",
        "100-CA-0002|1|Cost of Sales|50402010|30.00|0.00",
        "100-CA-0002|2|Due to Officers and Employees|20101020|0.00|30.00",
        "100-CA-0009|1||1|8.00|",
        "100-CA-0001|2|20101010|S1|0.00|100.00",
        "100-CA-0001|3|20101020|S1|0.00|50.25",
        "100-CA-0002|2|20101020|S3|0.00|30.00",
    };
    EXPECT_EQ(once.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

    // The second run lists the previous batch; declined, nothing changes; accepted, the same batch again.
    EXPECT_EQ(run(list, false), std::nullopt);
    // The question comes before anything is deleted or written, so declining leaves the first
    // batch intact.
    EXPECT_EQ(vouchers(), once);
    ASSERT_EQ(run(list), (QStringList{"100-CA-0001", "100-CA-0002"}));
    EXPECT_EQ(asked.last(), (QStringList{"100-CA-0001", "100-CA-0002"}));
    EXPECT_EQ(vouchers(), once);
}

TEST_F(BatchSetupTest, RefusalsWriteNothing) {
    ASSERT_TRUE(run(list));
    const QStringList before = vouchers();
    // A hand-made voucher holds a number the batch needs: the whole run is refused.
    exec(QStringLiteral(
        "INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE) VALUES ('100-CA-0003', '2017-02-01', "
        "'OTH', '100')"));
    QList<SetupRow> longer = list;
    // Ana, Cora and Dan need 0001 to 0003, and Dan's number is the one taken. The first two belong
    // to the replaceable batch, yet they too must survive the refusal.
    longer << SetupRow{QStringLiteral("Dan"), {}, pesos("5"), {}, QStringLiteral("S4")};
    EXPECT_THROW(run(longer), JEVWriteRefused);
    // The blocking voucher is not in the earlier dump, so it has to go before the comparison.
    exec(QStringLiteral("DELETE FROM JEVH WHERE JEVNUM = '100-CA-0003'"));
    EXPECT_EQ(vouchers(), before);

    QList<SetupRow> negative = list;
    negative << SetupRow{QStringLiteral("Eve"), {}, pesos("-5"), {}, QStringLiteral("S5")};
    EXPECT_THROW(run(negative), BatchSetupError);
    // The configured user now differs from the SYSDBA that run() passes, which is refused even for
    // a list that worked before.
    exec(QStringLiteral("UPDATE CONFIG SET PARAMVALUE = 'ACCT' WHERE PARAMNAME = 'ACCTUSERID'"));
    EXPECT_THROW(run(list), BatchSetupError);
    EXPECT_EQ(vouchers(), before);
}

TEST_F(BatchSetupTest, PasteReadsFieldsInOrderAndRefusesABadAmount) {
    const QList<SetupRow> pasted =
        ParseSetupPaste(QStringLiteral("S1\tAna\tOwed\t1,234.50\t2\r\n\r\nS2\tBen\tOwed\t-3\t\nS3\t7"));
    ASSERT_EQ(pasted.size(), 3);
    EXPECT_EQ(pasted[0], (SetupRow{QStringLiteral("Ana"), QStringLiteral("Owed"), pesos("1234.50"),
                                   pesos("2"), QStringLiteral("S1")}));
    EXPECT_EQ(pasted[1].payable, pesos("-3"));
    // An empty field reads as a zero amount, not as a missing one: an empty optional would not
    // equal Currency().
    EXPECT_EQ(pasted[1].dueTo, Currency());
    // One tab: the rest of the line is the due-to field.
    EXPECT_EQ(pasted[2].subAcctCode, QStringLiteral("S3"));
    EXPECT_EQ(pasted[2].dueTo, pesos("7"));
    EXPECT_THROW(ParseSetupPaste(QStringLiteral("S1\tAna\tOwed\tabc\t0")), BatchSetupError);
}

TEST_F(BatchSetupTest, AmountsTypedPastTheCentavoMakeBalancedVouchers) {
    // Each amount is rounded before adding: 10.005 becomes 10.01, and the debit is 10.01 + 10.01 =
    // 20.02. Rounding the sum 20.01 instead would leave the debit a centavo short of the credits.
    ASSERT_EQ(run({{QStringLiteral("Ana"), QStringLiteral("Owed"), pesos("10.005"), pesos("10.005"),
                    QStringLiteral("S1")}}),
              QStringList{"100-CA-0001"});
    EXPECT_EQ(rows(QStringLiteral("SELECT LINENUM, DEBIT, CREDIT FROM JEVD ORDER BY LINENUM")),
              (QStringList{"1|20.02|0.00", "2|0.00|10.01", "3|0.00|10.01"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT AMOUNT FROM JEVH")), QStringList{"20.02"});
}

TEST_F(BatchSetupTest, TheWindowPastesOverTheListAndShowsOnlyAmountsAboveZero) {
    TForm1 w;
    w.show();
    QGuiApplication::clipboard()->setText(QStringLiteral("S1\tAna\tOwed\t100\t0\nS2\tBen\tOwed\t-3\t0\n"));
    w.PopupMenu1->actions().first()->trigger();
    w.PopupMenu1->actions().first()->trigger(); // twice: still one list
    EXPECT_EQ(rows(QStringLiteral("SELECT LINENUM, NAME, PAYABLE, SUBACCTCODE FROM SETJEV ORDER BY LINENUM")),
              (QStringList{"1|Ana|100.00|S1", "2|Ben|-3.00|S2"}));
    ASSERT_EQ(w.D.recordCount(), 2);
    // The -3 is stored as pasted, but the window's record shows it as null.
    EXPECT_TRUE(w.D.record(1).isNull(QStringLiteral("Payable")));

    // A bad amount must be caught before the old list is cleared, so both earlier rows remain.
    QGuiApplication::clipboard()->setText(QStringLiteral("S1\tAna\tOwed\tabc\t0\n"));
    w.PopupMenu1->actions().first()->trigger();
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM SETJEV")), QStringList{"2"});

    // Set before the click, because the password dialog opens while the click is being handled.
    prompts.answerModal(QDialog::Accepted); // the lock password
    w.btnRun->click();
    EXPECT_EQ(prompts.texts(ui::PromptKind::Information), QStringList{"1 vouchers written."});
    EXPECT_EQ(rows(QStringLiteral("SELECT JEVNUM FROM JEVH")), QStringList{"100-CA-0001"});
}

// Rows typed into the Setup grid are the user's until saved: shown again, the window keeps them; Close asks
// before throwing them away, and No keeps the window open with them.
TEST_F(BatchSetupTest, TypedRowsSurviveAShowingAndCloseAsksBeforeDroppingThem) {
    exec(QStringLiteral("INSERT INTO SETJEV (LINENUM, NAME, PARTICULARS, PAYABLE, SUBACCTCODE)"
                        " VALUES (1, 'Ana', 'Owed', 100, 'S1')"));
    TForm1 w;
    w.show();
    // Typing into the grid needs the window actually on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.D.recordCount(), 1);
    test::typeCell(w.DBGrid1, 0, 0, QStringLiteral("Ana Reyes"));

    // Hiding, unlike closing, asks nothing; the following show must not reload the table over the
    // unsaved edit.
    w.hide();
    w.show();
    EXPECT_EQ(w.D.record(0).asString(QStringLiteral("Name")), QStringLiteral("Ana Reyes"));

    prompts.answerConfirm(false);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(prompts.texts(ui::PromptKind::Confirm), QStringList{ui::DiscardChangesQuestion()});
    EXPECT_EQ(w.D.record(0).asString(QStringLiteral("Name")), QStringLiteral("Ana Reyes"));

    // Saved, nothing is asked; shown again, the saved rows are read back.
    w.btnSave->click();
    // Drops the earlier discard question, so that the empty list below speaks for this close
    // alone.
    prompts.clearShown();
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(prompts.shown().empty());
    w.show();
    EXPECT_EQ(w.D.record(0).asString(QStringLiteral("Name")), QStringLiteral("Ana Reyes"));

    // Typed again and thrown away with Yes: shown again, the stored rows.
    test::typeCell(w.DBGrid1, 0, 0, QStringLiteral("Someone else"));
    prompts.answerConfirm(true);
    EXPECT_TRUE(w.close());
    w.show();
    // The stored name is the one saved above, not the 'Ana' inserted at the start, which also
    // shows that the save reached the table.
    EXPECT_EQ(w.D.record(0).asString(QStringLiteral("Name")), QStringLiteral("Ana Reyes"));
}

} // namespace
