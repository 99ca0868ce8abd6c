// The financial statements window driven as its user drives it: the fund and method choices, Generate onto
// the review page, the setup page's lookup, Save and Paste, and pictures of its pages.
#include "core/Funds.h"
#include "core/window/Lookup.h"
#include "core/window/TrustFund.h"
#include "platform/data/TableModel.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "statements/window/FS2.h"
#include "tests/statements/FSBook.h"
#include "tests/support/gui/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {
namespace {

// Drives the one statements window held in the global frmFS2 with simulated clicks, and judges it
// by its widgets, the ini file, the database and the workbook on disk. SetUp puts the program
// folder, the template and the remembered period in place before shown() makes the window. To have
// the window take up a fund set from outside, a test closes it and calls shown() again. Message
// boxes gather in prompts and opened files in desktop, so a later count includes what came earlier
// in the same test. The screenshot fixture at the end reuses the same steps for pictures.
class FS2WindowTest : public StatementBook {
protected:
    void SetUp() override {
        StatementBook::SetUp();
        program = dir.file(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/templates"));
        xlsx::SpreadsheetApp::setProgramFolder(program);
        WriteStatementsTemplate(templateFile());
        // The stored year is an index counted from STARTYEAR: 2020 + 4 gives 2024. Month index 2
        // gives March, so the period matches the name in reportFile().
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
        ini().writeInteger(QStringLiteral("Save"), QStringLiteral("FSYear"), 4);
        ini().writeInteger(QStringLiteral("Save"), QStringLiteral("FSMM"), 2);
        MakeFundCurrent(kSpecialEducationFund);
    }
    void TearDown() override {
        // The windows go before the base fixture is torn down. Deleting a null pointer is allowed,
        // so a test need not have opened them all.
        delete frmFS2;
        delete frmLookup;
        delete dlgTrustFund;
        xlsx::SpreadsheetApp::setProgramFolder({});
        StatementBook::TearDown();
    }
    QString templateFile() const { return program + QStringLiteral("/templates/fs.xlsx"); }
    QString reportFile() const { return program + QStringLiteral("/reports/2024 March fs.xlsx"); }
    // Creates the window on the first call and afterwards shows the same one, so a reference taken
    // earlier stays valid across close(). Events are processed here so that the show is handled
    // before a test clicks.
    TfrmFS2& shown() {
        if (!frmFS2) frmFS2 = new TfrmFS2;
        frmFS2->show();
        QApplication::processEvents();
        return *frmFS2;
    }
    static void selectRow(QTableView* grid, int row, int column = 0) {
        // visualRect gives viewport coordinates, so the click is sent to the viewport and not to
        // the grid itself. The row has to exist and be in view.
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    static void doubleClickCell(QTableView* grid, int row, int column) {
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        // The plain click comes first, as it would from a hand, so the cell is current before the
        // double click arrives.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // Reads the text as displayed, so amounts keep their format, as in 1,300.00; blanks around it
    // are dropped.
    static QString cell(QTableView* grid, int row, int column) {
        return grid->model()->index(row, column).data().toString().trimmed();
    }
    // Searches column 0 from the top and returns the first match, or -1 when the code is not
    // listed.
    static int rowOf(QTableView* grid, const QString& code) {
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (cell(grid, r, 0) == code) return r;
        return -1;
    }
    QString program;
    xlsx::ScopedDesktopOpener desktop;
};

TEST_F(FS2WindowTest, MethodBoxesFromTheSettingAndKeptExclusive) {
    TfrmFS2& w = shown();
    EXPECT_TRUE(w.CheckBox1->isChecked()); // no FSCFMETHOD: comparative balance sheets
    EXPECT_FALSE(w.CheckBox2->isChecked());
    EXPECT_EQ(w.Label28->text(), "SPECIAL EDUCATION FUND");
    EXPECT_TRUE(w.rbConsolidated->isHidden());
    EXPECT_EQ(w.ListBox11->selectedYear(), 2024);
    EXPECT_EQ(w.ListBox12->selectedMonth(), 3);
    EXPECT_FALSE(w.ToolButton2->isEnabled());

    // The click clears the other box and stores the method at once, with no need to close the
    // window.
    QTest::mouseClick(w.CheckBox2, Qt::LeftButton);
    EXPECT_FALSE(w.CheckBox1->isChecked());
    EXPECT_EQ(ini().readString("Save", "FSCFMETHOD"), "TAAPPROACH");
    w.close();
    ini().writeString("Save", "FSCFMETHOD", "");
    shown();
    EXPECT_TRUE(w.CheckBox2->isChecked()); // any other value, the empty one too
    EXPECT_FALSE(w.CheckBox1->isChecked());
}

TEST_F(FS2WindowTest, FundButtonsAndCaptions) {
    TfrmFS2& w = shown();
    QTest::mouseClick(w.Button9, Qt::LeftButton);
    EXPECT_EQ(w.Label28->text(), "SPECIAL HEALTH FUND");
    EXPECT_EQ(CurrentFundCode, "400");
    w.close();
    // A fund set from outside reaches the caption at the next show, whereas a fund button changes
    // the caption and CurrentFundCode at the click.
    MakeFundCurrent(kProvidentFund);
    shown();
    EXPECT_EQ(w.Label28->text(), "PROVIDENT FUND");
    QTest::mouseClick(w.Button11, Qt::LeftButton);
    EXPECT_EQ(w.Label28->text(), "GENERAL FUND");
    EXPECT_TRUE(w.rbConsolidated->isVisible());
    // This choice exists for the General Fund; the radio buttons are hidden for fund 200. Choosing
    // the enterprise one brings up the unit list and writes the ini at once.
    QTest::mouseClick(w.rbEnterprise, Qt::LeftButton);
    EXPECT_TRUE(w.cbEconUnit->isVisible());
    EXPECT_EQ(ini().readString("Save", "ENTERPRISE"), "ENTERPRISE");
    EXPECT_TRUE(w.Button1->isHidden());
    EXPECT_FALSE(w.Button8->isEnabled());
}

TEST_F(FS2WindowTest, GenerateShowsTheBalancesInLinkedGrids) {
    TfrmFS2& w = shown();
    QTest::mouseClick(w.BitBtn16, Qt::LeftButton);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("; ").toStdString();
    ASSERT_EQ(w.PageControl1->currentWidget(), w.TabSheet2);
    EXPECT_TRUE(w.ToolButton2->isEnabled());
    const int cash = rowOf(w.DBGrid2, "10101010");
    // A missing account gives -1, and the reads below would then have no valid row, so the test
    // stops here.
    ASSERT_GE(cash, 0);
    EXPECT_EQ(cell(w.DBGrid2, cash, 1), "1,300.00");
    const int ar = rowOf(w.DBGrid2, "10301010");
    // Selecting an account filters DBGrid3, and selecting there filters DBGrid4: 10301010 has two
    // rows, the first of 450.00, and below that one a single row of 250.00.
    selectRow(w.DBGrid2, ar);
    ASSERT_EQ(w.DBGrid3->model()->rowCount(), 2);
    EXPECT_EQ(cell(w.DBGrid3, 0, 1), "450.00");
    selectRow(w.DBGrid3, 0);
    ASSERT_EQ(w.DBGrid4->model()->rowCount(), 1);
    EXPECT_EQ(cell(w.DBGrid4, 0, 1), "250.00");
    // The cash account has no detail, so the linked grid has to empty itself and not keep the rows
    // of the account selected before.
    selectRow(w.DBGrid2, cash);
    EXPECT_EQ(w.DBGrid3->model()->rowCount(), 0);
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet1);

    // A fund whose subsidiary chart is missing: one error box, the review stays as it was.
    CurrentFundCode = QStringLiteral("300ZZ");
    // The code was put straight into the global without showing the window again, so Generate has
    // to read it at the click. The window was back on the main page and must remain there.
    QTest::mouseClick(w.BitBtn16, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet1);
}

TEST_F(FS2WindowTest, GenerateSavesTheWorkbookAndTemplateOpensIt) {
    TfrmFS2& w = shown();
    QTest::mouseClick(w.SpeedButton21, Qt::LeftButton);
    EXPECT_EQ(desktop.opened(), QStringList{templateFile()});
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet1);

    QTest::mouseClick(w.BitBtn16, Qt::LeftButton);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("; ").toStdString();
    // The template opened above is still in the list, so the report is looked for at its end.
    EXPECT_EQ(desktop.opened().last(), reportFile());
    EXPECT_TRUE(w.BitBtn16->isEnabled());
    xlsx::Workbook wb = xlsx::Workbook::open(reportFile());
    EXPECT_EQ(wb.sheet(QStringLiteral("Financial Position")).text(xlsx::CellRef::parse(u"A10")),
              "SPECIAL EDUCATION FUND 200");

    // Without its template: one error box, the window stays on its main page.
    QFile::remove(templateFile());
    // Generate left the window on the review page, and the next two clicks are made from the main
    // page.
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    prompts.allowUnanswered();
    QTest::mouseClick(w.SpeedButton21, Qt::LeftButton);
    QTest::mouseClick(w.BitBtn16, Qt::LeftButton);
    // One error comes from opening the template and one from Generate; prompts held none before.
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 2);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet1);
}

// The hidden builder of the cash flows from scratch tables: no control shows it; clicked, it fills the
// month's workbook that Generate saved with the cut-off and unit that Generate used.
TEST_F(FS2WindowTest, HiddenScratchBuilderFillsTheGeneratedWorkbook) {
    TfrmFS2& w = shown();
    EXPECT_FALSE(w.Button2->isVisible());
    QTest::mouseClick(w.BitBtn16, Qt::LeftButton);
    ASSERT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("; ").toStdString();
    // click() works on a hidden button, while a simulated mouse click needs a visible widget.
    // Generate has to come first, as it saves the workbook that is filled here.
    w.Button2->click();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("; ").toStdString();
    EXPECT_FALSE(w.Button2->isVisible());
    xlsx::Workbook wb = xlsx::Workbook::open(reportFile());
    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));
    EXPECT_EQ(s.text(xlsx::CellRef::parse(u"A8")), "SPECIAL EDUCATION FUND 200");
    EXPECT_EQ(s.text(xlsx::CellRef::parse(u"G64")), "40201010");
    EXPECT_EQ(s.fill(xlsx::CellRef::parse(u"I64")), "FF0000");
    // Generate's own sheets are still there.
    EXPECT_EQ(wb.sheet(QStringLiteral("Financial Position")).text(xlsx::CellRef::parse(u"A10")),
              "SPECIAL EDUCATION FUND 200");
}

TEST_F(FS2WindowTest, SetupLookupSaveAndPaste) {
    TfrmFS2& w = shown();
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsSetup);
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 7);
    const int cash = rowOf(w.DBGrid1, "10101010");

    // The answer is arranged before the double click, because the lookup is modal and holds up the
    // click until it is closed. The cast relies on the lookup being the dialog that opens next.
    prompts.answerModal([](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        lookup.TypeAhead("31");
        QTest::mouseClick(lookup.BitBtn1, Qt::LeftButton);
        return static_cast<int>(QDialog::Accepted);
    });
    doubleClickCell(w.DBGrid1, cash, 3); // OUT
    // The count is 49 here and again after the second lookup, so opening it twice adds no template
    // lines.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CFTEMPLATE"), QStringList{"49"});
    EXPECT_EQ(cell(w.DBGrid1, cash, 3), "31");
    prompts.answerModal([](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        lookup.TypeAhead("12");
        QTest::mouseClick(lookup.BitBtn1, Qt::LeftButton);
        return static_cast<int>(QDialog::Accepted);
    });
    doubleClickCell(w.DBGrid1, cash, 4); // Performance: nothing changes
    EXPECT_EQ(cell(w.DBGrid1, cash, 4), "");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CFTEMPLATE"), QStringList{"49"});

    QTest::mouseClick(w.Button4, Qt::LeftButton);
    // Save stores the edited line numbers in CHART; the inflow line, which nobody filled in, is
    // stored as 0.
    EXPECT_EQ(rows("SELECT CASHINFLOWLINE, CASHOUTFLOWLINE FROM CHART WHERE ACCTCODE = '10101010'"),
              QStringList{"0|31"});

    // Fields are separated by tabs and the dashes in the code are dropped: 1-03-01-010 finds
    // account 10301010, and the second field, 11, lands in column 2.
    QGuiApplication::clipboard()->setText("1-03-01-010\t11\t23\t0\t0\n");
    w.Paste1->trigger();
    EXPECT_EQ(cell(w.DBGrid1, rowOf(w.DBGrid1, "10301010"), 2), "11");
    // The first line is valid and would set 5, but the bad second line refuses the whole paste, so
    // 11 stays.
    QGuiApplication::clipboard()->setText("1-03-01-010\t5\t0\t0\t0\nbad\tx\t0\t0\t0\n");
    w.Paste1->trigger();
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_EQ(cell(w.DBGrid1, rowOf(w.DBGrid1, "10301010"), 2), "11");
    // The copied text has the layout that Paste reads, with the code written without dashes.
    w.Copy1->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("10301010\t11\t23\t0\t0\n"));
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Information).isEmpty());
}

class FS2Screenshot : public FS2WindowTest {
protected:
    void SetUp() override {
        // The skip has to come before the base SetUp, so that no book is built for a picture
        // nobody asked for.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        FS2WindowTest::SetUp();
    }
};

TEST_F(FS2Screenshot, Screenshot) {
    MakeFundCurrent(kGeneralFund);
    TfrmFS2& w = shown();
    w.resize(1000, 600);
    saveScreenshot(w, QStringLiteral("fs2-main-general"));
    MakeFundCurrent({QStringLiteral("300AB"), QStringLiteral("BARANGAY TRUST")});
    w.close();
    shown();
    saveScreenshot(w, QStringLiteral("fs2-main-trust"));
    MakeFundCurrent(kSpecialEducationFund);
    w.close();
    shown();
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    saveScreenshot(w, QStringLiteral("fs2-setup"));
    // The setup page is left first, since Generate is pressed from the main page.
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    QTest::mouseClick(w.BitBtn16, Qt::LeftButton);
    // This account has detail rows, so the linked grid is not empty in the picture.
    selectRow(w.DBGrid2, rowOf(w.DBGrid2, "10301010"));
    saveScreenshot(w, QStringLiteral("fs2-review"));
}

} // namespace
} // namespace vantor::test
