// The trial balance workbook written from the report window's "Print", read back by outside programs, and
// pictures of the trial balance page for reviewers.
#include "legacy/window/Reports.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "tests/legacy/window/LegacyFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/support/gui/Screenshot.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace vantor;
using namespace vantor::test;
using xlsx::CellRef;

namespace {

// The program folder is a scratch folder below dir that starts with nothing but the template, so a
// workbook found at output() was written by the test itself.
class ReportsTrialBalance : public LegacyTest {
protected:
    void SetUp() override {
        LegacyTest::SetUp();
        program = dir.file(QStringLiteral("program"));
        const QString folder = program + QStringLiteral("/templates 100/old chart");
        QDir().mkpath(folder);
        // QFile::copy creates no folders, hence the mkpath before it. A failed assertion here ends
        // SetUp, and GoogleTest then skips the test body but still runs TearDown.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/old chart/Trial Balance.xlsx"),
                                folder + QStringLiteral("/Trial Balance.xlsx")));
        xlsx::SpreadsheetApp::setProgramFolder(program);
        HeadingLine1 = QStringLiteral("PROVINCE OF TESTING");
        // An asset with its accumulated depreciation (321) and the month rows of the General Fund.
        exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('221', 'Office Equipment', 'D', 1)"));
        exec(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT)"
                            " VALUES ('100', '2005-03-01', '221', '00', 900, 0)"));
        exec(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT)"
                            " VALUES ('100', '2005-03-01', '321', '00', 0, 300)"));
    }
    void TearDown() override {
        // The program folder is a static setting that outlives the fixture, so it is cleared here
        // together with the heading; otherwise the next test would start with this one's values.
        xlsx::SpreadsheetApp::setProgramFolder({});
        HeadingLine1 = QStringLiteral("#");
        LegacyTest::TearDown();
    }
    // Brings the window to a computed March 2005. It returns a reference, so it can only use
    // EXPECT: the ASSERT macros need a function that returns void.
    TfrmReports& computed() {
        if (!frmReports) frmReports = new TfrmReports;
        TfrmReports& w = *frmReports;
        w.show();
        EXPECT_TRUE(w.ListBox11->selectYear(2005));
        w.ListBox12->selectIndex(2);
        // The answer is queued before the click, because the confirmation is asked and answered
        // while the handler runs.
        prompts.answerConfirm(true);
        w.BitBtn15Click();
        w.BitBtn5->click();
        return w;
    }
    // The file name carries the period chosen in computed(), so a change of year or month there
    // must be made here too.
    QString output() const { return program + QStringLiteral("/reports/2005 March Trial Balance.xlsx"); }
    QString program;
    xlsx::ScopedDesktopOpener desktop;
};

TEST_F(ReportsTrialBalance, PrintWaitsForAComputationThenWritesTheAutomaticLayout) {
    if (!frmReports) frmReports = new TfrmReports;
    frmReports->show();
    frmReports->PageControl1->setCurrentWidget(frmReports->tsTrialBalance);
    EXPECT_FALSE(frmReports->ToolButton3->isEnabled());

    TfrmReports& w = computed();
    EXPECT_TRUE(w.ToolButton3->isEnabled());
    // CheckBox6 starts unticked, which gives the template layout of the next test; ticking it
    // lists the grid's own accounts instead.
    w.CheckBox6->click();
    w.ToolButton3->click();
    // Fatal, since the workbook is opened next; the prompts shown so far are printed as the likely
    // explanation.
    ASSERT_TRUE(QFile::exists(output())) << prompts.texts().join(" / ").toStdString();
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Sheet1"));
    EXPECT_EQ(s.text(CellRef::parse(u"A1")), QStringLiteral("PROVINCE OF TESTING"));
    EXPECT_EQ(s.text(CellRef::parse(u"A3")), QStringLiteral("MONTH: MARCH, 2005"));
    QStringList codes;
    // Column 7 is G, the code column. The accounts follow one another from row 9, so 321, the
    // fifth, lands on row 9 + 4 = 13, and I13 holds its credit of 300.
    for (int row = 9; row <= 14; ++row)
        codes << s.text({row, 7});
    EXPECT_EQ(codes, QStringList({"101", "110", "150", "221", "321", "431"}));
    EXPECT_EQ(s.text(CellRef::parse(u"H9")), QStringLiteral("500"));
    EXPECT_EQ(s.text(CellRef::parse(u"I13")), QStringLiteral("300"));
    // The keyword trial balance's sheets of the shared template stay out of this workbook.
    EXPECT_EQ(wb.sheetNames(), QStringList{QStringLiteral("Sheet1")});

    // The outside readers are optional. The checks above have already run by now, so a skip loses
    // only the two readings below.
    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty()) GTEST_SKIP() << "the outside readers are not installed: " << missing.toStdString();
    EXPECT_FALSE(openpyxlRead(output()).isEmpty());
    const QMap<QString, Csv> csv = libreOfficeCsv(output());
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Sheet1")), QStringLiteral("I14")).remove(u',').toDouble(), 1550.0);
}

// Here the rows belong to the template: an amount is filled in where the template's code is also
// in the grid, and the other rows keep their place.
TEST_F(ReportsTrialBalance, TemplateLayoutFillsOnlyTheTemplatesCodes) {
    TfrmReports& w = computed();
    ASSERT_FALSE(w.CheckBox6->isChecked());
    w.ToolButton3->click();
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Sheet1"));
    EXPECT_EQ(s.text(CellRef::parse(u"G9")), QStringLiteral("101"));
    EXPECT_EQ(s.text(CellRef::parse(u"A9")), QStringLiteral("Cash in Vault"));
    EXPECT_EQ(s.text(CellRef::parse(u"H9")), QStringLiteral("500"));
    // 401 is not in the grid: the template's row stays.
    EXPECT_EQ(s.text(CellRef::parse(u"A13")), QStringLiteral("Government Equity"));
    // The amount of a code without figures stays blank rather than 0. In the automatic layout the
    // same cell held 321's 300.
    EXPECT_EQ(s.text(CellRef::parse(u"I13")), QString());
    EXPECT_EQ(s.text(CellRef::parse(u"I14")), QStringLiteral("1550"));
}

class ReportsTrialBalanceScreenshot : public ReportsTrialBalance {
protected:
    // The skip comes before the base SetUp, so no template is copied and no row inserted when
    // screenshots are off.
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        ReportsTrialBalance::SetUp();
    }
};

TEST_F(ReportsTrialBalanceScreenshot, TrialBalancePage) {
    TfrmReports& w = computed();
    saveScreenshot(w, QStringLiteral("legacy-trial-balance"));
}

} // namespace
