// The general journal page driven like a user: Retrieve with "No Excel", the option group, "Recap", the
// workbook, "Last row" and the drill-down.
#include "JournalWorkbookFixture.h"

#include "jev/window/JEV.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using namespace vantor::test;

namespace {

// Retrieves the general journal of March 2024 from two vouchers and follows it to the grid, the
// recap, the workbook and the voucher window. The class builds on JournalsTest directly, so
// SetUp() makes its own program folder and copies the one template it needs. generalJournal()
// leads the window to the page, and numbers() reads the grid back as voucher numbers. A changed
// option is followed by a click on btnGJRetrieve before the grid is read.
class GJPageTest : public JournalsTest {
protected:
    void SetUp() override {
        JournalsTest::SetUp();
        program = dir.file(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/templates 100"));
        // A failed copy ends SetUp() with a fatal failure, and GoogleTest then skips the test
        // body.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/journal-gen.xlsx"),
                                program + QStringLiteral("/templates 100/journal-gen.xlsx")));
        // The program folder is static state that outlives this object, which is why TearDown()
        // empties it again.
        xlsx::SpreadsheetApp::setProgramFolder(program);
        addAccount(QStringLiteral("50201010"), QStringLiteral("Travelling Expenses"));
        addAccount(QStringLiteral("10101010"), QStringLiteral("Cash"));
        auto add = [&](const char* number, int day, const char* particulars) {
            addVoucher(QString::fromLatin1(number), QDate(2024, 3, day), QStringLiteral("OTH"),
                       QStringLiteral("100"), QStringLiteral("01"));
            // addVoucher() has no parameter for the particulars, which tell the two vouchers apart
            // under the Liquidation option, so they are set afterwards.
            exec(QStringLiteral("UPDATE JEVH SET PARTICULARS = ? WHERE JEVNUM = ?"),
                 {QString::fromLatin1(particulars), QString::fromLatin1(number)});
            addLine(QString::fromLatin1(number), 1, QStringLiteral("50201010"), QStringLiteral("100"),
                    QStringLiteral("0"));
            addLine(QString::fromLatin1(number), 2, QStringLiteral("10101010"), QStringLiteral("0"),
                    QStringLiteral("100"));
        };
        // Dates and numbers run opposite ways: G2 is on the 5th and G1 on the 9th, so the two
        // orders give different lists.
        add("G2", 5, "Adjustment of prior year");
        add("G1", 9, "Liquidation of cash advance");
    }
    void TearDown() override {
        // The drill-down creates this window; in a test that opened none the pointer is null and
        // the delete does nothing.
        delete frmJEV;
        xlsx::SpreadsheetApp::setProgramFolder({});
        JournalsTest::TearDown();
    }
    TfrmJournals& generalJournal() {
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
        TfrmJournals& w = window();
        w.show();
        EXPECT_TRUE(w.ListBox11->selectYear(2024));
        w.ListBox12->selectIndex(2);
        QTest::mouseClick(w.BitBtn14, Qt::LeftButton);
        EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGJ);
        return w;
    }
    QStringList numbers(TfrmJournals& w) {
        QStringList out;
        QAbstractItemModel* m = w.DBGrid5->model();
        // Column 1 holds the voucher number; rows where it is blank, such as separators, are
        // passed over.
        for (int r = 0; r < m->rowCount(); ++r)
            if (const QString n = m->index(r, 1).data().toString().trimmed(); !n.isEmpty()) out << n;
        return out;
    }
    QString program;
    xlsx::ScopedDesktopOpener desktop;
};

} // namespace

TEST_F(GJPageTest, TheOptionsAreOneGroupAndRetrieveFollowsThem) {
    TfrmJournals& w = generalJournal();
    EXPECT_TRUE(w.rbGJAll->isChecked());
    EXPECT_FALSE(w.btnGJFill->isVisible());
    w.cbGJNoExcel->setChecked(true);
    QTest::mouseClick(w.btnGJRetrieve, Qt::LeftButton);
    EXPECT_EQ(numbers(w), (QStringList{"G2", "G1"})); // by date, then number
    // Each voucher takes three rows, two for its lines and one separator, so two vouchers make 6.
    EXPECT_EQ(w.DBGrid5->model()->rowCount(), 6);
    EXPECT_TRUE(QDir(program + QStringLiteral("/reports")).isEmpty(QDir::Files)); // nothing written

    w.rbGJNumber->click();
    EXPECT_FALSE(w.rbGJAll->isChecked());
    QTest::mouseClick(w.btnGJRetrieve, Qt::LeftButton);
    EXPECT_EQ(numbers(w), (QStringList{"G1", "G2"}));
    w.rbGJLiquidation->click();
    EXPECT_FALSE(w.rbGJNumber->isChecked());
    QTest::mouseClick(w.btnGJRetrieve, Qt::LeftButton);
    // G1 is the voucher whose particulars begin with Liquidation; those of G2 speak of an
    // adjustment.
    EXPECT_EQ(numbers(w), QStringList{"G1"});

    // "Recap" over the same filter; "Back" returns to the journal.
    QTest::mouseClick(w.btnGJRecap, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecap);
    EXPECT_EQ(w.lblRecapTitle->text(), QStringLiteral("General Journal Recapitulation"));
    // The recap keeps the Liquidation filter, so the total is the single 100.00 debit of G1 and
    // not 200.00 for both vouchers.
    EXPECT_EQ(w.lblTotalDebit->text().trimmed(), QStringLiteral("100.00"));
    w.ToolButton2->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGJ);

    // The workbook, when "No Excel" is clear.
    w.cbGJNoExcel->setChecked(false);
    w.rbGJAll->click();
    QTest::mouseClick(w.btnGJRetrieve, Qt::LeftButton);
    const QString out = program + QStringLiteral("/reports/2024 March journal-gen.xlsx");
    EXPECT_TRUE(QFileInfo::exists(out));
    EXPECT_EQ(desktop.opened(), QStringList{out});
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
}

TEST_F(GJPageTest, LastRowZeroStoresThirtyAndTheDrillDownOpensVoucherRowsOnly) {
    TfrmJournals& w = generalJournal();
    // This test stores no last row, and the box starts at 0; saving that 0 stores 30 and writes 30
    // back into the box.
    EXPECT_EQ(w.edtGJlastline->text(), QStringLiteral("0"));
    QTest::mouseClick(w.SpeedButton25, Qt::LeftButton);
    EXPECT_EQ(w.edtGJlastline->text(), QStringLiteral("30"));
    EXPECT_EQ(rows(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'GJLASTLINE'")),
              QStringList{"30"});

    w.cbGJNoExcel->setChecked(true);
    QTest::mouseClick(w.btnGJRetrieve, Qt::LeftButton);
    ui::selectRow(w.DBGrid5, 2); // the separator row
    w.DBGrid5DblClick();
    // Rows 0 and 1 belong to G2 and row 2 has no number, so this double-click leaves frmJEV null,
    // while row 0 opens G2 below.
    EXPECT_EQ(frmJEV, nullptr);
    ui::selectRow(w.DBGrid5, 0);
    w.DBGrid5DblClick();
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_EQ(frmJEV->sJEVNum->text(), QStringLiteral("G2"));
}
