// The report of checks issued driven as a user drives it: the month's list with its count and total, the
// filter, sorting, the purpose typed or chosen, the scan, the drill-down, the payables import's guard and the
// pictures.
#include "checks/window/RCI.h"
#include "core/Clock.h"
#include "core/Funds.h"
#include "jev/window/JEV.h"
#include "ledgers/window/SL.h"
#include "platform/data/TableModel.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "tests/checks/ChecksFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace vantor::test {
namespace {

class RCIWindowTest : public ChecksFixture {
protected:
    // The drill-down can leave the voucher and ledger windows open, so they are deleted with the
    // report, before the fixture below them goes. Those a test did not open are null, which delete
    // ignores.
    void TearDown() override {
        delete frmRCI;
        delete frmJEV;
        delete ledgers::frmSL;
        ChecksFixture::TearDown();
    }
    // The fund and the first year are set before the window is made. The year list starts from
    // STARTYEAR, so 2015 keeps 2024 within it. Months are indexed from 0, which makes 2 March. A
    // window already open is used again.
    TfrmRCI& march() {
        MakeFundCurrent(kGeneralFund);
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2015);
        if (!frmRCI) frmRCI = new TfrmRCI;
        frmRCI->show();
        QApplication::processEvents();
        frmRCI->ListBox11->selectYear(2024);
        frmRCI->ListBox12->selectIndex(2);
        QTest::mouseClick(frmRCI->Button1, Qt::LeftButton);
        return *frmRCI;
    }
    // Reads the table and not the grid, so a sort shows here because it reorders the records
    // themselves.
    static QStringList column(const TfrmRCI& w, const char* field) {
        QStringList out;
        for (int i = 0; i < w.Chk.recordCount(); ++i)
            out << w.Chk.record(i).asString(QString::fromLatin1(field));
        return out;
    }
    // Sends the first character to the grid, which opens an editor that takes the focus; the rest
    // and Enter go to that editor. If the focus stayed on the grid the helper stops, though the
    // ASSERT leaves only this function and not the calling test. The text must not be empty.
    static void typeInto(QTableView* grid, int row, int column, const QString& text) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        QTest::keyClick(grid, text.at(0).toLatin1());
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // As a member, the fixed clock is in place before SetUp and before any window reads today's
    // date, and it lasts until the fixture is destroyed.
    ScopedClock clock{QDateTime(QDate(2024, 3, 15), QTime(9, 0))};
};

TEST_F(RCIWindowTest, TheMonthsChecksWithCountTotalFilterAndSort) {
    TfrmRCI& w = march();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsReport);
    EXPECT_EQ(w.lblFrom->text(), "Mar 1,2024");
    EXPECT_EQ(w.lblTo->text(), "Mar 31,2024");
    EXPECT_EQ(w.lblCount->text(), "4");
    EXPECT_EQ(w.lblTotal->text(), "2,400.00");
    EXPECT_TRUE(w.ToolButton3->isEnabled());

    const int checkNum = 1;
    // A real click, 5 pixels inside the left edge of the column's header, sorts upwards. The
    // direct call below stands for a second click on the same column and turns the order round.
    QTest::mouseClick(w.DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(w.DBGrid1->horizontalHeader()->sectionViewportPosition(checkNum) + 5, 5));
    EXPECT_EQ(column(w, "CheckNum"), (QStringList{"1001", "1002", "1005", "1006-09"}));
    w.DBGrid1TitleClick(checkNum);
    EXPECT_EQ(column(w, "CheckNum"), (QStringList{"1006-09", "1005", "1002", "1001"}));

    w.Edit2->setText(QStringLiteral("acme"));
    QTest::keyClick(w.Edit2, Qt::Key_Return);
    EXPECT_EQ(column(w, "CheckNum"), QStringList{"1001"}); // the other fund's check to ACME stays out
    // Count and total follow the filtered rows, not the month's.
    EXPECT_EQ(w.lblTotal->text(), "500.00");

    // The dates: today, as the window was shown.
    EXPECT_EQ(w.dFrom->date(), QDate(2024, 3, 15));
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSelect);
    EXPECT_FALSE(w.ToolButton3->isEnabled());
    w.dFrom->setDate(QDate(2024, 3, 3));
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    // The new period drops the "acme" filter as well: with it still on, the count would be 0. 1001
    // is dated before the 3rd, 1005 after the 15th, and the voucher of 1003 credits no cash.
    EXPECT_EQ(w.lblCount->text(), "1"); // 1002: from the 3rd to today
}

TEST_F(RCIWindowTest, PurposeTypedInCapitalsOrChosenIsKept) {
    TfrmRCI& w = march();
    // Sorted by check number, rows 0, 1 and 2 are R-01, R-02 and R-03.
    w.DBGrid1TitleClick(1);
    const int purpose = 6;
    typeInto(w.DBGrid1, 0, purpose, QStringLiteral("payroll"));
    EXPECT_EQ(w.Chk.record(0).asString(QStringLiteral("Purpose")), "PAYROLL");
    EXPECT_EQ(rows("SELECT PURPOSE FROM JEVDATACKD WHERE JEVNUM = 'R-01'"), QStringList{"PAYROLL"});
    typeInto(w.DBGrid1, 1, purpose, QStringLiteral("payroll"));
    // The second check takes the purpose already on file, so the list still has one row.
    EXPECT_EQ(rows("SELECT PURPOSE FROM CHECKPURPOSE"), QStringList{"PAYROLL"});
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty());

    // The menu offers it from the next load on.
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    // The menu is filled when a list is loaded. The size is asserted because first() needs an
    // action to return.
    ASSERT_EQ(w.PopupMenu1->actions().size(), 1);
    ui::selectRow(w.DBGrid1, 2);
    w.PopupMenu1->actions().first()->trigger();
    EXPECT_EQ(rows("SELECT JEVNUM FROM JEVDATACKD WHERE PURPOSE = 'PAYROLL' ORDER BY JEVNUM"),
              (QStringList{"R-01", "R-02", "R-03"}));
}

TEST_F(RCIWindowTest, ScanShowsTheGapsAndDrillDownOpensTheVoucher) {
    TfrmRCI& w = march();
    QTest::mouseClick(w.Button7, Qt::LeftButton);
    EXPECT_TRUE(w.Panel1->isVisible());
    // Voucher R-05 does carry number 1003, but without a cash credit it is not in the list, so
    // 1003 counts as missing. "1006-09" follows 1005 directly and leaves no gap.
    EXPECT_EQ(w.Memo1->toPlainText(), "Missing Range: 1003 - 1004");
    // The scan needs its numbers in order, and the list is left sorted by check number afterwards.
    EXPECT_EQ(column(w, "CheckNum"), (QStringList{"1001", "1002", "1005", "1006-09"}));
    QTest::mouseClick(w.Button8, Qt::LeftButton);
    EXPECT_FALSE(w.Panel1->isVisible());

    ui::selectRow(w.DBGrid1, 1);
    w.DBGrid1DblClick();
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_TRUE(frmJEV->isVisible());
    EXPECT_EQ(frmJEV->sJEVNum->text(), "R-02");
    bool returnShown = false;
    // A widget placed on a tool bar is shown or hidden through its action, so the action that
    // holds the button is looked up first.
    for (QAction* a : frmJEV->ToolBar1->actions())
        if (frmJEV->ToolBar1->widgetForAction(a) == frmJEV->ToolButton8) returnShown = a->isVisible();
    EXPECT_TRUE(returnShown);
    // Clicking the return button opens the ledger window.
    QTest::mouseClick(frmJEV->ToolButton8, Qt::LeftButton);
    ASSERT_NE(ledgers::frmSL, nullptr);
    EXPECT_TRUE(ledgers::frmSL->isVisible());
}

TEST_F(RCIWindowTest, ExportBeforeAnyListWritesAnEmptyWorkbook) {
    QTemporaryDir program;
    xlsx::SpreadsheetApp::setProgramFolder(program.path());
    xlsx::ScopedDesktopOpener desktop;
    MakeFundCurrent(kGeneralFund);
    // Made directly, because march() would load a list. Without one the file name carries no
    // dates.
    frmRCI = new TfrmRCI;
    frmRCI->show();
    EXPECT_TRUE(frmRCI->ToolButton4->isEnabled());
    QTest::mouseClick(frmRCI->ToolButton4, Qt::LeftButton);
    EXPECT_EQ(desktop.opened(), QStringList{program.filePath(QStringLiteral("reports/Checks Issued.xlsx"))});
    xlsx::SpreadsheetApp::setProgramFolder({});
}

TEST_F(RCIWindowTest, PayablesImportAsksForTheRightFirst) {
    MakeFundCurrent(kGeneralFund);
    frmRCI = new TfrmRCI;
    frmRCI->show();
    // The import reads its lines from the clipboard, so they are placed there before the button is
    // clicked.
    QGuiApplication::clipboard()->setText(QStringLiteral("ACME SUPPLY\tOpening\t1,500.00\t\n"));
    // This user is asked for the lock password; with the dialog rejected, nothing is written.
    CurrentUserID = QStringLiteral("JUAN");
    prompts.answerModal(QDialog::Rejected); // the lock password not given
    QTest::mouseClick(frmRCI->Button9, Qt::LeftButton);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM JEVH WHERE JEVNUM STARTING 'XXX'"), QStringList{"0"});

    // SYSDBA goes straight to the confirmation. Answering no writes nothing; answering yes turns
    // the one pasted line into one voucher.
    CurrentUserID = QStringLiteral("SYSDBA");
    prompts.answerConfirm(false);
    QTest::mouseClick(frmRCI->Button9, Qt::LeftButton);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM JEVH WHERE JEVNUM STARTING 'XXX'"), QStringList{"0"});
    prompts.answerConfirm(true);
    QTest::mouseClick(frmRCI->Button9, Qt::LeftButton);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM JEVH WHERE JEVNUM STARTING 'XXX'"), QStringList{"1"});
}

class RCIScreenshot : public RCIWindowTest {
protected:
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        RCIWindowTest::SetUp();
    }
};

// The scan runs first so that its panel is in the report picture. The list is loaded again after
// going back, because the print button is disabled on the selection page.
TEST_F(RCIScreenshot, Screenshot) {
    TfrmRCI& w = march();
    QTest::mouseClick(w.Button7, Qt::LeftButton);
    saveScreenshot(w, QStringLiteral("rci-report"));
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    saveScreenshot(w, QStringLiteral("rci-select"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    prompts.answerModal([](QDialog& d) {
        d.resize(900, 1000);
        saveScreenshot(d, QStringLiteral("rci-preview"));
        return 0;
    });
    QTest::mouseClick(w.ToolButton3, Qt::LeftButton);
}

} // namespace
} // namespace vantor::test
