// The report window driven like a user: the period, the fund buttons, the pages and their tool bar, the
// cash receipts grid with its drill-down, the recapitulation and the prints.
#include "core/window/TrustFund.h"
#include "legacy/window/Reports.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/legacy/window/LegacyFixture.h"
#include "tests/support/report/ReportTestSupport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

using namespace vantor;
using namespace vantor::test;

namespace {

// Helpers around the one shared report window, frmReports.
class ReportsWindow : public LegacyTest {
protected:
    // The window is created on the first call, not in SetUp, so a test can write its ini values
    // and settings beforehand.
    TfrmReports& window() {
        if (!frmReports) frmReports = new TfrmReports;
        return *frmReports;
    }
    // The window shown with March 2005 chosen.
    TfrmReports& march() {
        TfrmReports& w = window();
        w.show();
        EXPECT_TRUE(w.ListBox11->selectYear(2005));
        // The month list counts from 0, so index 2 is March.
        w.ListBox12->selectIndex(2);
        return w;
    }
    QWidget* page() { return window().PageControl1->currentWidget(); }
};

// The ini holds list positions, not the year and month themselves. The list starts at 2001, so
// position 4 is 2001 + 4 = 2005, and month position 2 is month 3.
TEST_F(ReportsWindow, PeriodComesBackFromTheIniAndTheYearsReachNextYear) {
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("ReportYear"), 4);
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("ReportMM"), 2);
    TfrmReports& w = window();
    w.show();
    EXPECT_EQ(w.ListBox11->selectedYear(), 2005);
    EXPECT_EQ(w.ListBox12->selectedMonth(), 3);
    const QList<int> years = w.ListBox11->years();
    EXPECT_EQ(years.front(), 2001);
    // The end of the list moves with the computer's clock, so it is compared with today's year and
    // not with a fixed one.
    EXPECT_EQ(years.back(), QDate::currentDate().year() + 1);
    EXPECT_FALSE(w.ListBox11->scrollAt(0)); // the list stays put
    EXPECT_EQ(w.ListBox11->years().front(), 2001);

    w.ListBox11->selectYear(2010);
    w.ListBox12->selectIndex(11);
    // Closing stores the positions again: 2010 - 2001 = 9 for the year and 11 for December.
    w.close();
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("ReportYear"), -1), 9);
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("ReportMM"), -1), 11);

    // An index outside the list chooses nothing, and the grids say so before reading anything.
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("ReportYear"), 99);
    // The period is read again at each show. The 99 had to be written after the close, which would
    // have replaced it with the position of 2010.
    w.show();
    EXPECT_EQ(w.ListBox11->selectedIndex(), -1);
    w.Button1->click();
    // The list holds every prompt so far, so this also shows that nothing else was asked earlier
    // in the test.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Select a year and a month.")});
    EXPECT_EQ(w.CashReceipts.recordCount(), 0);
}

// A fund button changes the shared fund variables and the window's heading together. The two texts
// differ on purpose of the check: the shared name says EDUCATION, the heading EDUCATIONAL, so one
// cannot stand in for the other.
TEST_F(ReportsWindow, FundButtonsSetTheHeading) {
    TfrmReports& w = march();
    EXPECT_EQ(w.Label28->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(w.StatusPanel0->text(), QStringLiteral("GENERAL FUND"));

    w.Button33->click();
    EXPECT_EQ(CurrentFundCode, QStringLiteral("200"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("SPECIAL EDUCATION FUND"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB200"));
    EXPECT_EQ(w.Label28->text(), QStringLiteral("SPECIAL EDUCATIONAL FUND"));
    EXPECT_EQ(w.StatusPanel0->text(), QStringLiteral("SPECIAL EDUCATIONAL FUND"));

    // "General Fund" leaves the status bar as it was.
    w.Button11->click();
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
    EXPECT_EQ(w.Label28->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(w.StatusPanel0->text(), QStringLiteral("SPECIAL EDUCATIONAL FUND"));

    // A fund this window has no heading for keeps the heading it had.
    MakeFundCurrent(kSpecialHealthFund);
    // The fund was changed without one of the window's buttons, so the activation handler is
    // called directly to make the window look at it again.
    w.FormActivate();
    EXPECT_EQ(w.Label28->text(), QStringLiteral("GENERAL FUND"));
}

TEST_F(ReportsWindow, TrustFundButtonNamesTheFundOnlyWhenOneIsChosen) {
    // The fund has to be in the table before the dialog opens, as it is picked from the dialog's
    // list below.
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('07', 'BUILDING FUND')"));
    TfrmReports& w = march();
    // A marker text, to tell a status bar that was left alone from one that was written again with
    // the same heading.
    w.StatusPanel0->setText(QStringLiteral("before"));
    prompts.answerModal(int(QDialog::Rejected));
    w.Button34->click();
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
    EXPECT_EQ(w.Label28->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(w.StatusPanel0->text(), QStringLiteral("before"));
    EXPECT_TRUE(w.Label44->isHidden());

    // Both scripted answers return Rejected. What differs is that this one selects a row and
    // clicks the dialog's own button, so the fund follows from that choice and not from the
    // returned code.
    prompts.answerModal([](QDialog& d) {
        // The cast is unchecked: it holds only while Button34 opens a TdlgTrustFund as its modal
        // dialog.
        auto& dlg = static_cast<TdlgTrustFund&>(d);
        dlg.ListBox1->setCurrentRow(0);
        dlg.BitBtn1->click();
        return int(QDialog::Rejected);
    });
    w.Button34->click();
    // The fund code is 300 followed by the code from the list: "300" + "07".
    EXPECT_EQ(CurrentFundCode, QStringLiteral("30007"));
    EXPECT_EQ(w.Label28->text(), QStringLiteral("TRUST FUND - BUILDING FUND"));
    EXPECT_EQ(w.StatusPanel0->text(), QStringLiteral("TRUST FUND - BUILDING FUND"));
    EXPECT_FALSE(w.Label44->isHidden());
    EXPECT_EQ(w.Label44->text(), QStringLiteral("07"));
}

// The settings are read when the window is shown, so they are written before the first show, and a
// later change needs a hide and a show to take effect.
TEST_F(ReportsWindow, SettingsShowTheKindButtonsAndGiveTheHeadings) {
    setConfig(QStringLiteral("SHOWKIND"), QStringLiteral("Y"));
    setConfig(QStringLiteral("HEADING1"), QStringLiteral("  PROVINCE OF LAGUNA "));
    TfrmReports& w = window();
    w.show();
    for (QWidget* b : {w.Button19, w.Button20, w.Button21, w.Button22, w.SpeedButton11, w.SpeedButton14})
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    // There are always five headings in this list: the configured one without its outer spaces,
    // and an empty text for each one not set.
    EXPECT_EQ(w.ReportHeadings, QStringList({QStringLiteral("PROVINCE OF LAGUNA"), {}, {}, {}, {}}));
    setConfig(QStringLiteral("SHOWKIND"), QStringLiteral("N"));
    w.hide();
    w.show();
    EXPECT_TRUE(w.Button19->isHidden());
    EXPECT_TRUE(w.Button2->isHidden()); // the loaders' own buttons stay hidden
}

// Back returns to the page from which the recapitulation was opened, and from there to the main
// page. Print follows the page and what has been loaded for it.
TEST_F(ReportsWindow, PagesBackAndPrintFollowTheUser) {
    TfrmReports& w = march();
    EXPECT_EQ(page(), w.tsGrid);
    EXPECT_FALSE(w.ToolButton2->isEnabled());
    EXPECT_FALSE(w.ToolButton3->isEnabled());

    w.BitBtn3->click(); // the hidden "Recapitulation" before any "Recap": Back goes to the main page
    EXPECT_EQ(page(), w.tsRecap);
    w.ToolButton2->click();
    EXPECT_EQ(page(), w.tsGrid);

    w.BitBtn10->click();
    EXPECT_EQ(page(), w.tsCashReceipts);
    EXPECT_TRUE(w.ToolButton2->isEnabled());
    // Opening the cash receipts page loads nothing to print yet. After the recapitulation below
    // has been built, the same page has Print enabled.
    EXPECT_FALSE(w.ToolButton3->isEnabled());
    w.Button26->click();
    EXPECT_EQ(page(), w.tsRecap);
    EXPECT_EQ(w.Label35->text(), QStringLiteral("Cash Receipts Recapitulation"));
    // The total is padded on the left to twelve characters: "2,550.00" has eight, so four spaces
    // come before it. The comparison includes them.
    EXPECT_EQ(w.Label33->text(), QStringLiteral("    2,550.00"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 4);
    EXPECT_TRUE(w.ToolButton3->isEnabled());
    // The first Back leaves the recapitulation for the cash receipts page, the second leaves that
    // for the main page.
    w.ToolButton2->click();
    EXPECT_EQ(page(), w.tsCashReceipts);
    EXPECT_TRUE(w.ToolButton3->isEnabled());
    w.ToolButton2->click();
    EXPECT_EQ(page(), w.tsGrid);

    // The check disbursement page reads the bank's account, "110" without the setting.
    w.BitBtn11->click();
    EXPECT_EQ(w.BankAccountCode, QStringLiteral("110"));
    // A recapitulation without rows still opens its page with the right title, and Back still
    // returns to the page it came from.
    w.Button25->click();
    EXPECT_EQ(w.Label35->text(), QStringLiteral("Check Disbursement Recapitulation"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
    w.ToolButton2->click();
    EXPECT_EQ(page(), w.tsCheckDis);
}

TEST_F(ReportsWindow, CashReceiptsGridOpensTheVoucherOfAFirstRow) {
    TfrmReports& w = march();
    // The codes are set before the load, so that Button1 works with them and not with whatever the
    // window held.
    w.COLCodes = cashReceiptsCodes();
    w.BitBtn10->click();
    w.Button1->click();
    ASSERT_EQ(w.DBGrid2->model()->rowCount(), 4);
    // The position is checked as well as the name: four other columns come before this one.
    EXPECT_EQ(ui::columnNamed(w.DBGrid2->model(), QStringLiteral("DD110-01")), 4);
    // Button26 was not clicked here; loading the grid alone has filled the total and the
    // recapitulation rows.
    EXPECT_EQ(w.Label33->text(), QStringLiteral("    2,550.00")); // the recapitulation is ready
    EXPECT_EQ(w.Recap.RecapDisp.recordCount(), 4);

    ui::selectRow(w.DBGrid2, 3); // V3's second row
    // A voucher can take several grid rows, and a double click opens it only from its first one.
    // Row 3 therefore leaves frmJEV null, while row 0 opens V1.
    w.DBGrid2DblClick();
    EXPECT_EQ(frmJEV, nullptr);
    ui::selectRow(w.DBGrid2, 0);
    w.DBGrid2DblClick();
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_EQ(frmJEV->sJEVNum->text(), kV1);
}

// Both prints are written as PDF files and read back as text, so the check covers what reaches the
// paper and not only the grids.
TEST_F(ReportsWindow, PrintsOfTheJournalLinesAndTheRecapitulation) {
    setConfig(QStringLiteral("OFFICENAME"), QStringLiteral("MUNICIPAL ACCOUNTING OFFICE"));
    TfrmReports& w = march();
    w.BitBtn2->click();
    EXPECT_EQ(page(), w.tsJournals);
    EXPECT_TRUE(w.ToolButton3->isEnabled());
    w.dpJFrom->setDate(QDate(2005, 3, 1));
    w.dpJTo->setDate(QDate(2005, 3, 31));
    // This choice selects the journal; the heading expected in the print below shows which one it
    // is.
    w.RadioButton3->setChecked(true);
    w.BitBtn13->click();
    EXPECT_EQ(w.DBGrid8->model()->rowCount(), 10);
    const QString journalPdf = dir.file(QStringLiteral("journal.pdf"));
    ASSERT_TRUE(report::writePdf(w.JournalPrintPages(), journalPdf));
    const QString journal = pdfText(journalPdf);
    EXPECT_TRUE(journal.contains(QStringLiteral("CASH RECEIPTS JOURNAL")));
    // The gap between label and amount depends on the page layout, so the pattern accepts any run
    // of white space.
    EXPECT_TRUE(journal.contains(QRegularExpression(QStringLiteral("TOTALS\\s+2,590.00"))))
        << journal.toStdString();

    // Back to the main page first, since the cash receipts page is opened from there. The
    // recapitulation total, 2,550.00, is its own figure and is not meant to equal the journal's
    // 2,590.00.
    w.ToolButton2->click();
    w.BitBtn10->click();
    w.Button26->click();
    const QString recapPdf = dir.file(QStringLiteral("recap.pdf"));
    ASSERT_TRUE(report::writePdf(w.RecapPrintPages(), recapPdf));
    const QString recap = pdfText(recapPdf);
    for (const char* text :
         {"Cash Receipts Recapitulation", "March 2005", "MUNICIPAL ACCOUNTING OFFICE", "110-01"})
        EXPECT_TRUE(recap.contains(QString::fromLatin1(text))) << text << "\n" << recap.toStdString();
    // The same amount twice in a row: the debit and the credit totals agree.
    EXPECT_TRUE(recap.contains(QRegularExpression(QStringLiteral("TOTALS\\s+2,550.00\\s+2,550.00"))))
        << recap.toStdString();
}

} // namespace
