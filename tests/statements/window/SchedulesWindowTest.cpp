// The schedules window driven as a user drives it: the fund and its unit list, the saved choices and the
// year list, the builds into the grid with the difference marking, the drill-down into the ledger, the page
// flow, a build that fails, the print preview and the pictures.
#include "core/Funds.h"
#include "core/window/TrustFund.h"
#include "ledgers/window/SL.h"
#include "platform/data/TableModel.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "statements/window/Schedules2.h"
#include "tests/statements/ScheduleFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace vantor::test {
namespace {

// Tests one schedules window through real clicks, reading results back from its widgets, its grid
// and the ini file. shown() creates or reuses the window, and selected() first sets the fund and
// the first year, then picks March 2024. From there a build button fills the table behind DBGrid2
// and turns to the report page, whose cells gridRows() flattens to text for comparison. The
// window, the ledger and the current fund are globals, so the settings a window reads must be
// written before it is shown, and TearDown() deletes the windows before the fixture goes.
class SchedulesWindowTest : public ScheduleFixture {
protected:
    void TearDown() override {
        delete frmSchedules2;
        delete ledgers::frmSL;
        delete dlgTrustFund;
        ScheduleFixture::TearDown();
    }

    // Creates the window on the first call and reuses it later, so a test sees one window
    // throughout. Pending events are processed so that the grid and the lists are laid out before
    // a click position is taken from them.
    TfrmSchedules2& shown() {
        if (!frmSchedules2) frmSchedules2 = new TfrmSchedules2;
        frmSchedules2->show();
        QApplication::processEvents();
        return *frmSchedules2;
    }
    // Shown for March 2024 of the fund.
    TfrmSchedules2& selected(const FundChoice& fund) {
        // Fund and first year are set before shown(), because the window takes both when it opens.
        // With twelve years from 2015 the list reaches 2026, so 2024 can be selected; month
        // positions count from 0, so 2 is March.
        MakeFundCurrent(fund);
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2015);
        TfrmSchedules2& w = shown();
        w.ListBox11->selectYear(2024);
        w.ListBox12->selectIndex(2);
        return w;
    }
    // Joins the trimmed cells of a row with bars, so an empty cell still leaves its place. In
    // "||001|ACME Supply|600.00|" columns 0, 1 and 5 are empty and the amount stands in column 4.
    static QStringList gridRows(const TfrmSchedules2& w) {
        QStringList out;
        const QAbstractItemModel* m = w.DBGrid2->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString().trimmed();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Searches the table rather than the grid, because the grid leaves the account code blank on
    // subsidiary rows while the record keeps it in BreakCode. Returns -1 when no row matches,
    // which the caller must check before clicking.
    static int rowOf(TfrmSchedules2& w, const QString& breakCode, const QString& subCode) {
        for (int r = 0; r < w.Acct.recordCount(); ++r) {
            const statements::ScheduleRow row = statements::ScheduleRowOf(w.Acct.record(r));
            if (row.BreakCode == breakCode && row.SubCode.trimmed() == subCode) return r;
        }
        return -1;
    }
    static void doubleClickCell(QTableView* grid, int row, int column) {
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        // An item view accepts a double click on the index that was pressed last, so a plain click
        // at the same point goes first. Both go to the viewport, since visualRect() is in its
        // coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    static void doubleClickRow(QListWidget* list, int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(SchedulesWindowTest, OpensWithTheFundItsUnitsAndTheSavedChoices) {
    // The choices are saved as list positions, not as values: place 9 in a list from 2015 is 2024,
    // month 2 is March and unit 2 is MARKET. They are written before the window exists, so that it
    // opens with them.
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("Sched2YY"), 9);
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("Sched2MM"), 2);
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("Schedule2EconUnit"), 2);
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2015);
    MakeFundCurrent(kGeneralFund);
    TfrmSchedules2& w = shown();
    EXPECT_EQ(w.windowTitle(), "Schedules");
    EXPECT_EQ(w.Label28->text(), "GENERAL FUND");
    EXPECT_EQ(w.StatusPanel0->text(), "GENERAL FUND");
    EXPECT_TRUE(w.cbEconUnit->isVisible());
    QStringList units;
    for (int i = 0; i < w.cbEconUnit->count(); ++i)
        units << w.cbEconUnit->itemText(i);
    EXPECT_EQ(units, (QStringList{"CONSOLIDATED", "PROPER", "MARKET", "SLAUGHTERHOUSE", "CEMETERY"}));
    EXPECT_EQ(w.ListBox11->selectedYear(), 2024);
    EXPECT_EQ(w.ListBox12->selectedIndex(), 2);
    EXPECT_EQ(w.cbEconUnit->currentText(), "MARKET");
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsMain);
    for (QToolButton* b : {w.ToolButton2, w.ToolButton4, w.ToolButton5})
        EXPECT_FALSE(b->isEnabled());

    // Choices are written the moment they change.
    w.ListBox12->setCurrentRow(4);
    // Moving the current row from code is not a click, so the handler that stores the choice is
    // called directly. The same holds for the unit list below.
    w.ListBox12Click();
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("Sched2MM"), 0), 4);
    w.cbEconUnit->setCurrentIndex(1);
    w.cbEconUnitCloseUp();
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("Schedule2EconUnit"), 0), 1);

    // Scrolling the years keeps the place and stores the new first year.
    doubleClickRow(w.ListBox11, 0);
    EXPECT_EQ(w.ListBox11->years().first(), 2014);
    EXPECT_EQ(ini().readInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 0), 2014);
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("Sched2YY"), -1), w.ListBox11->selectedIndex());

    // Another fund: no unit list; the trust fund's name after its caption.
    QTest::mouseClick(w.Button33, Qt::LeftButton);
    EXPECT_EQ(CurrentFundCode, "200");
    EXPECT_EQ(w.Label28->text(), "SPECIAL EDUCATION FUND");
    EXPECT_FALSE(w.cbEconUnit->isVisible());
    MakeFundCurrent({QStringLiteral("30007"), QStringLiteral("LIBRARY")});
    // The fund was changed without a button of this window, so it is hidden and shown again to
    // take up the current fund.
    w.hide();
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.Label28->text(), "TRUST FUND - LIBRARY");
    EXPECT_FALSE(w.cbEconUnit->isVisible());
}

TEST_F(SchedulesWindowTest, StartYearMinusOneKeepsTheDesignYears) {
    // -1 stands for no stored first year: the list keeps its own twelve years, 2012 to 2023,
    // instead of counting from the setting.
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), -1);
    MakeFundCurrent(kSpecialEducationFund);
    TfrmSchedules2& w = shown();
    EXPECT_EQ(w.ListBox11->years().first(), 2012);
    EXPECT_EQ(w.ListBox11->years().last(), 2023);
}

TEST_F(SchedulesWindowTest, BuildsShowTheScheduleWithItsMarks) {
    TfrmSchedules2& w = selected(kSpecialEducationFund);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsReport);
    EXPECT_EQ(w.lblTitle->text(), "SCHEDULE OF PAYABLES");
    EXPECT_EQ(w.Label1->text(), "SPECIAL EDUCATION FUND");
    EXPECT_EQ(w.ScheduleAsOfDate, QDate(2024, 3, 31));
    // Account rows carry their amount in the last column, subsidiaries in the one before it. The
    // payable of 600.00 is fully covered by ACME Supply; of the 200.00 on the second account a
    // subsidiary explains 50.00, which leaves 150.00 open.
    EXPECT_EQ(gridRows(w), (QStringList{"20101010|||Accounts Payable||600.00", "||001|ACME Supply|600.00|",
                                        "20201010|||Due to BIR||200.00", "||001|BIR Region 7|50.00|"}));
    for (QToolButton* b : {w.ToolButton2, w.ToolButton4, w.ToolButton5})
        EXPECT_TRUE(b->isEnabled());

    const QAbstractItemModel* m = w.DBGrid2->model();
    const int balance = 5;
    // An invalid value means the model names no colour and the grid uses its normal one. Row 0 has
    // 600.00 on both sides; row 2 has 200.00 against 50.00 and must be red.
    EXPECT_FALSE(m->index(0, balance).data(Qt::ForegroundRole).isValid()); // agrees
    EXPECT_EQ(m->index(2, balance).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_FALSE(m->index(3, 4).data(Qt::ForegroundRole).isValid()); // a subsidiary never
    EXPECT_TRUE(m->index(0, 3).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->index(1, 3).data(Qt::FontRole).value<QFont>().bold());

    // One centavo is a difference.
    statements::Schedule s;
    statements::ScheduleRow a;
    a.Code = a.BreakCode = QStringLiteral("20101010");
    a.Balance = Currency::fromPesos(1000);
    a.GLTotal = *Currency::parse(u"999.99");
    s.Rows = {a};
    // Fills the table directly, past the build, so the marking is tested by itself: 1000.00
    // against a ledger total of 999.99 differs by 0.01. The model in m still serves the grid after
    // the refill.
    statements::FillScheduleTable(w.Acct, s);
    EXPECT_EQ(m->index(0, balance).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));

    // "All" of the General Fund under CONSOLIDATED is the consolidated schedule; the fund line names the
    // unit.
    QTest::mouseClick(w.ToolButton4, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsMain);
    // The fund comes first and the unit second, because the unit list belongs to the General Fund
    // and is hidden for the others.
    QTest::mouseClick(w.Button11, Qt::LeftButton);
    w.cbEconUnit->setCurrentIndex(0);
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    EXPECT_EQ(w.Label1->text(), "GENERAL FUND - CONSOLIDATED");
    EXPECT_EQ(gridRows(w).first(), "10101010|||Cash - Local Treasury||650.00");
    // Here the detail rows are units instead of subsidiaries, and they repeat the account code in
    // the first column: unit 03, Market, with 120.00.
    EXPECT_EQ(gridRows(w)[2], "10101010||03|Market|120.00|");
}

TEST_F(SchedulesWindowTest, DrillDownOpensTheLedgerOfTheScheduleAndTheSecondGrid) {
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2015);
    MakeFundCurrent(kSpecialEducationFund);
    ledgers::EnsureSL().show(); // open already, its years from 2015
    QApplication::processEvents();
    TfrmSchedules2& w = shown();
    doubleClickRow(w.ListBox11, 0); // 2014 to 2025 here: the same place holds another year in the ledger
    ASSERT_EQ(ledgers::frmSL->ListBox11->years().first(), 2015);
    // 2024 is now place 10 in this list (2014 + 10) but place 9 in the ledger's (2015 + 9).
    // Handing over the place instead of the year would select 2025 there.
    w.ListBox11->selectYear(2024);
    w.ListBox12->selectIndex(2);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    ASSERT_EQ(w.ScheduleAsOfDate, QDate(2024, 3, 31));

    const int row = rowOf(w, QStringLiteral("20101010"), QStringLiteral("001"));
    ASSERT_GE(row, 0);
    // Column 0 leads to the ledger, which must arrive at the same year, month, account and
    // subsidiary as the clicked row.
    doubleClickCell(w.DBGrid2, row, 0);
    ASSERT_NE(ledgers::frmSL, nullptr);
    ledgers::TfrmSL& sl = *ledgers::frmSL;
    EXPECT_TRUE(sl.isVisible());
    EXPECT_EQ(sl.ListBox11->selectedYear(), 2024);
    EXPECT_EQ(sl.ListBox12->selectedIndex(), 2);
    EXPECT_EQ(sl.currentAccount().AcctCode, "20101010");
    EXPECT_EQ(sl.currentSubsidiary().SubAcctCode, "001");
    EXPECT_EQ(sl.PageControl1->currentWidget(), sl.tsSL);

    // The unit column leads to the second grid; "Back" returns to the schedule, then to the selection.
    doubleClickCell(w.DBGrid2, row, 1);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSubs);
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), w.Acct.recordCount());
    EXPECT_EQ(w.DBGrid1->model()->columnCount(), 5);
    EXPECT_TRUE(w.ToolButton5->isEnabled());
    // "Back" climbs one page at a time, so two presses are needed from the second grid to the
    // selection.
    QTest::mouseClick(w.ToolButton4, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsReport);
    QTest::mouseClick(w.ToolButton4, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsMain);
}

TEST_F(SchedulesWindowTest, FailedBuildIsOneMessageAndTheGridAsBefore) {
    TfrmSchedules2& w = selected(kSpecialEducationFund);
    ASSERT_EQ(w.cbEconUnit->currentText(), "CONSOLIDATED"); // hidden: the fund's own subsidiary schedules
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    const QStringList before = gridRows(w);
    // A fixed row count makes sure the later comparison is not between two empty grids.
    ASSERT_EQ(before.size(), 8);
    // Renaming a column that the schedule queries need makes the next build fail in the database.
    // It happens after the first build, so there are rows to keep.
    exec(QStringLiteral("ALTER TABLE CHARTSUB200 ALTER COLUMN ACCTNAME TO ACCTNAME_GONE"));
    QTest::mouseClick(w.ToolButton4, Qt::LeftButton);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_EQ(gridRows(w), before);
    // The title must still name the schedule whose rows are shown, not the payables schedule that
    // failed.
    EXPECT_EQ(w.lblTitle->text(), "SUBSIDIARY SCHEDULES");
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsReport);
}

TEST_F(SchedulesWindowTest, ExportAndPrintFromTheSchedulePage) {
    QTemporaryDir program;
    // Workbooks are written under the program folder, so it points to a temporary directory for
    // this test, and the opener records the files instead of starting a desktop program.
    xlsx::SpreadsheetApp::setProgramFolder(program.path());
    xlsx::ScopedDesktopOpener desktop;
    TfrmSchedules2& w = selected(kSpecialEducationFund);
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    EXPECT_EQ(desktop.opened(),
              QStringList{program.filePath(QStringLiteral("reports/Schedule of Accounts.xlsx"))});
    QTest::mouseClick(w.ToolButton4, Qt::LeftButton);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    EXPECT_EQ(desktop.opened().last(), program.filePath(QStringLiteral("reports/Schedule - Payables.xlsx")));
    // The program folder is shared by the whole process, so it is reset before the temporary
    // directory is removed.
    xlsx::SpreadsheetApp::setProgramFolder({});

    QString preview;
    // The answer is registered before the click, because the preview is modal and runs inside it.
    // The handler notes the dialog's name and returns 0, which is QDialog::Rejected, to close it;
    // without a dialog the name would stay empty.
    prompts.answerModal([&](QDialog& d) {
        preview = d.objectName();
        return 0;
    });
    QTest::mouseClick(w.ToolButton5, Qt::LeftButton);
    EXPECT_EQ(preview, "ReportPreview");
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty());
}

class SchedulesScreenshot : public SchedulesWindowTest {
protected:
    void SetUp() override {
        // Stands before the base SetUp() so that a run without pictures need not prepare the
        // schedule data.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        SchedulesWindowTest::SetUp();
    }
};

TEST_F(SchedulesScreenshot, Screenshot) {
    TfrmSchedules2& w = selected(kGeneralFund);
    w.resize(1000, 560);
    saveScreenshot(w, QStringLiteral("schedules-main"));
    QTest::mouseClick(w.Button33, Qt::LeftButton);
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    saveScreenshot(w, QStringLiteral("schedules-report"));
    // Column 1 of a detail row opens the second grid. The picture needs that page, and the "Back"
    // after it returns to the schedule for the preview.
    doubleClickCell(w.DBGrid2, 1, 1);
    saveScreenshot(w, QStringLiteral("schedules-subs"));
    QTest::mouseClick(w.ToolButton4, Qt::LeftButton);
    prompts.answerModal([](QDialog& d) {
        d.resize(900, 1000);
        // The preview exists while the click below is running, so its picture has to be taken
        // inside the handler.
        saveScreenshot(d, QStringLiteral("schedules-preview"));
        return 0;
    });
    QTest::mouseClick(w.ToolButton5, Qt::LeftButton);
}

} // namespace
} // namespace vantor::test
