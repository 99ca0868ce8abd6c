// The cash-flow side of the earlier statements window: what Generate adds after its five sheets (the
// statement from balances and the monthly summary, all or nothing), and the hidden commands called as the
// window offers no control for them: the two other statements on the saved workbook, and "Mark Cash Flow
// JEVs" and "Setup" behind the lock password.
#include "admin/window/EditPassword.h"
#include "core/Funds.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "statements/window/FS.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/statements/OldChartBook.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vantor::test {
namespace {

using xlsx::CellRef;

// Runs Generate in the earlier statements window for December 2017 and reads back the cash-flow
// sheets, the month's row in CFSUMMARY and the messages shown. The window comes from EnsureFS()
// and is shared through frmFS. Commands without a visible control are called as methods: the
// statement builders need a workbook generated for the chosen month, while marking and setup need
// the lock password that SetUp stores. A password dialog is answered by a handler arranged before
// the command that opens it. Where a refusal is expected, the file or the tables are checked to
// show that nothing was written.
class FSCashFlowWindowTest : public OldChartBook {
protected:
    void SetUp() override {
        OldChartBook::SetUp();
        ini().writeInteger(QStringLiteral("Save"), QStringLiteral("FSYear"), 11); // 2017
        ini().writeInteger(QStringLiteral("Save"), QStringLiteral("FSMM"), 11);   // December
        MakeFundCurrent(kSpecialEducationFund);
        // The password that answerPassword() types has to equal this value for the locked commands
        // to run.
        config("LOCKPASS", "s3cret");
    }
    void TearDown() override {
        delete frmFS;
        delete admin::dlgEditPassword;
        // The pointer is cleared by hand after the delete, so that no later test finds a dialog
        // that is gone.
        admin::dlgEditPassword = nullptr;
        OldChartBook::TearDown();
    }
    TfrmFS& shown() {
        TfrmFS& w = EnsureFS();
        w.show();
        QApplication::processEvents();
        return w;
    }
    // Arranges the reply to the next dialog and returns before that dialog exists, which is why
    // the text is captured by value. An empty text stands for Cancel. Otherwise the text is typed,
    // OK is clicked and the dialog's own result is passed on, so a password it does not accept
    // comes back as Rejected.
    void answerPassword(const QString& typed) {
        prompts.answerModal([typed](QDialog& d) {
            if (typed.isEmpty()) return int(QDialog::Rejected);
            QTest::keyClicks(d.findChild<QLineEdit*>("edtPassword"), typed);
            d.findChild<QPushButton*>("OKBtn")->click();
            return d.result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    // Opens the file from disk at each call, so a check after a later command sees what that
    // command saved.
    static QString cell(const QString& path, const char* sheet, const char* ref) {
        xlsx::Workbook wb = xlsx::Workbook::open(path);
        return wb.sheet(QString::fromLatin1(sheet)).text(CellRef::parse(QString::fromLatin1(ref)));
    }
    // Gives one string per row with the fields joined by bars, such as 200|2017-12-01|600.00 and
    // so on, which lets a single comparison cover row count and values.
    QStringList summaryRows() {
        return rows(QStringLiteral("SELECT FUNDCODE, STARTDATE, CASHPAYMENT, CASHADVANCES, TRA, REMITTANCES,"
                                   " OTHERPAYABLE FROM CFSUMMARY"));
    }

    xlsx::ScopedDesktopOpener desktop;
};

TEST_F(FSCashFlowWindowTest, GenerateEndsWithTheCashFlowsAndTheMonthsSummary) {
    // A pay check of December from the MDS account for equipment.
    voucher("200-2017-12-00008", QDate(2017, 12, 5), {{"221", "600", "0"}, {"111", "0", "600"}}, "200",
            "CKD");
    exec(QStringLiteral("INSERT INTO JEVDATACKD (JEVNUM, MODE) VALUES ('200-2017-12-00008', 'PS')"));
    TfrmFS& w = shown();
    QTest::mouseClick(w.BitBtn16, Qt::LeftButton);
    ASSERT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty()) << prompts.texts().join('\n').toStdString();
    const QString path = output();
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(w.LastOutput, path);

    struct Expect {
        const char* sheet;
        const char* cell;
        const char* value;
    } expected[] = {
        {"Cash Flows", "A5", "For the Year Ended December 31, 2017"},
        {"Cash Flows", "A6", "As of December 31,2017"},
        {"Cash Flows", "A8", "SPECIAL EDUCATION FUND 200"},
        {"Cash Flows", "H9", "2017"},
        {"Cash Flows", "I9", "2016"},
        {"Cash Flows", "H12", "3800"}, // 560 less the debited 684
        {"Cash Flows", "I12", "3000"},
        {"Cash Flows", "H14", "3800"},
        {"Cash Flows", "H16", "1500"}, // 721, as the month-end rows stored before the check
        {"Cash Flows", "I16", "1000"},
        {"Cash Flows", "H18", "1500"},
        {"Cash Flows", "H31", "12000"},
        {"Cash Flows", "I31", "10000"},
        {"Cash Flows", "H36", "MARIA SANTOS"},
        {"Cash Flows", "J12", ""},
        {"Schedule", "B3", "OTHER RECEIPTS"},
        {"Schedule", "G17", "600"},
        {"Schedule", "G19", "0"},
        {"Schedule", "D34", "0"},
        {"Schedule", "D35", "11800"},
    };
    xlsx::Workbook wb = xlsx::Workbook::open(path);
    for (const Expect& e : expected)
        EXPECT_EQ(wb.sheet(QString::fromLatin1(e.sheet)).text(CellRef::parse(QString::fromLatin1(e.cell))),
                  QString::fromLatin1(e.value))
            << e.sheet << " " << e.cell;
    // The month is keyed by its first day. The 600 of the equipment check goes to CASHPAYMENT, and
    // the other four amounts are zero.
    EXPECT_EQ(summaryRows(), QStringList{QStringLiteral("200|2017-12-01|600.00|0.00|0.00|0.00|0.00")});

    // Again: still one row.
    QTest::mouseClick(w.BitBtn16, Qt::LeftButton);
    // The second run has to replace the month's row: a second row or a doubled amount would fail
    // this comparison.
    EXPECT_EQ(summaryRows(), QStringList{QStringLiteral("200|2017-12-01|600.00|0.00|0.00|0.00|0.00")});
}

TEST_F(FSCashFlowWindowTest, TheCashFlowSheetsOpenInOutsideReaders) {
    const QString missing = missingOutsideReaders();
    // Python with openpyxl and LibreOffice may be absent on a machine; the test is then skipped
    // and not failed.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    QTest::mouseClick(shown().BitBtn16, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(output()));
    const QJsonObject o = openpyxlRead(output());
    const QJsonObject flows = o["sheet"].toObject()["Cash Flows"].toObject()["cells"].toObject();
    // openpyxl reads the stored number; it does not calculate, so the template's sums are checked
    // through LibreOffice below.
    EXPECT_EQ(flows["H12"].toObject()["value"].toDouble(), 3800.0);
    const QMap<QString, Csv> csv = libreOfficeCsv(output());
    ASSERT_TRUE(csv.contains(QStringLiteral("Cash Flows")));
    ASSERT_TRUE(csv.contains(QStringLiteral("Schedule")));
    // The template's own sums over what the build wrote: operating 3,800.00 - 1,500.00, cash at the end.
    EXPECT_EQ(csvCell(csv[QStringLiteral("Cash Flows")], QStringLiteral("H19")).remove(u',').toDouble(),
              2300.0);
    EXPECT_EQ(csvCell(csv[QStringLiteral("Cash Flows")], QStringLiteral("H32")).remove(u',').toDouble(),
              14300.0);
    EXPECT_EQ(csvCell(csv[QStringLiteral("Schedule")], QStringLiteral("B3")), "OTHER RECEIPTS");
}

TEST_F(FSCashFlowWindowTest, ARefusedSummaryLeavesNoFileAndNoRowChanged) {
    // This row has to go in before the trigger exists, or the trigger would refuse it too. Its
    // values 1 to 5 make any later change visible.
    exec(QStringLiteral(
        "INSERT INTO CFSUMMARY (FUNDCODE, STARTDATE, CASHPAYMENT, CASHADVANCES, TRA, REMITTANCES,"
        " OTHERPAYABLE) VALUES ('200', '2017-12-01', 1, 2, 3, 4, 5)"));
    exec(QStringLiteral("CREATE EXCEPTION E_TEST_SUMMARY 'summary refused'"));
    // The trigger covers both UPDATE and INSERT, so the summary fails whichever way Generate
    // writes it. The exception it names has to be created first.
    exec(QStringLiteral("CREATE TRIGGER T_TEST_SUMMARY FOR CFSUMMARY BEFORE UPDATE OR INSERT AS BEGIN "
                        "EXCEPTION E_TEST_SUMMARY; END"));
    TfrmFS& w = shown();
    QTest::mouseClick(w.BitBtn16, Qt::LeftButton);
    const QStringList errors = prompts.texts(ui::PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("summary refused"))) << errors[0].toStdString();
    // A failed summary undoes the whole run: no workbook, no remembered output, the old row intact
    // and no transaction left open.
    EXPECT_FALSE(QFileInfo::exists(output()));
    EXPECT_TRUE(w.LastOutput.isEmpty());
    EXPECT_EQ(summaryRows(), QStringList{QStringLiteral("200|2017-12-01|1.00|2.00|3.00|4.00|5.00")});
    EXPECT_FALSE(w.IBTransaction1.active());
}

TEST_F(FSCashFlowWindowTest, TheOtherStatementsFillTheSavedWorkbook) {
    TfrmFS& w = shown();
    // Nothing generated yet: said, nothing written.
    w.Button4Click();
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{"Generate the statements first."});
    prompts.clearShown();

    QTest::mouseClick(w.BitBtn16, Qt::LeftButton);
    ASSERT_EQ(w.LastOutput, output());
    // All accounts get a sign first and two lose it again, so exactly 119 and 722 are unsigned
    // when the statement is built.
    exec(QStringLiteral("UPDATE CHART SET CASHFLOW = '+'"));
    exec(QStringLiteral("UPDATE CHART SET CASHFLOW = NULL WHERE ACCTCODE IN ('119', '722')"));
    w.Button4Click();
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{});
    // Every unsigned account in one message.
    EXPECT_EQ(prompts.texts(ui::PromptKind::Warning),
              QStringList{"119: invalid cashflow code = \n722: invalid cashflow code = "});
    // 560 signed "+"; 684, credit-normal, takes "-" whatever the chart says, so an inflow row leaves it out.
    EXPECT_EQ(cell(output(), "Cash Flows 2", "H12"), "4000");
    EXPECT_EQ(cell(output(), "Cash Flows 2", "A6"), "As of December 31,2017");
    // What Generate wrote stays.
    EXPECT_EQ(cell(output(), "Cash Flows", "H12"), "3800");

    // Another month than the one generated: said, nothing written.
    prompts.clearShown();
    // List rows count from zero, so row 10 is November, a month for which nothing was generated.
    w.ListBox12->setCurrentRow(10);
    w.Button6Click();
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{"Generate the statements first."});
    // December is chosen again, since the next command needs the month of the saved workbook.
    w.ListBox12->setCurrentRow(11);

    // From marked vouchers: none is marked yet, so the movements are nothing but the beginning cash stays.
    w.Button2Click();
    EXPECT_EQ(cell(output(), "Cash Flows", "H31"), "12000");
    EXPECT_TRUE(cell(output(), "Cash Flows", "J12").isEmpty());
}

TEST_F(FSCashFlowWindowTest, MarkAndSetupAskTheLockPasswordFirst) {
    TfrmFS& w = shown();
    // Each answer is arranged just before its own command. The cancelled dialog belongs to marking
    // and the correct password to Setup, so afterwards no voucher may be marked while account 560
    // carries its sign.
    answerPassword({});
    w.Button3Click();
    answerPassword(QStringLiteral("s3cret"));
    w.Button5Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM JEVH WHERE CASHFLOWJEV IS NOT NULL")),
              QStringList{"0"});
    EXPECT_EQ(rows(QStringLiteral("SELECT CASHFLOW FROM CHART WHERE ACCTCODE = '560'")), QStringList{"+"});

    // The same command with the correct password marks all seven vouchers of the book.
    answerPassword(QStringLiteral("s3cret"));
    w.Button3Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM JEVH WHERE CASHFLOWJEV = 'Y'")), QStringList{"7"});
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty());

    // No month chosen: a message, no password asked, nothing marked.
    exec(QStringLiteral("UPDATE JEVH SET CASHFLOWJEV = NULL"));
    // Row -1 clears the choice of month. The marks were removed above, so a count of zero shows
    // that this call marked nothing. No password answer is arranged, as no dialog may open.
    w.ListBox12->setCurrentRow(-1);
    w.Button3Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM JEVH WHERE CASHFLOWJEV IS NOT NULL")),
              QStringList{"0"});
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
}

} // namespace
} // namespace vantor::test
