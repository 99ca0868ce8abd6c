// The main page's financial statements, pressed as a user would after posting the month: each writes a filled
// copy of the shipped template under "reports", read back by outside programs; the templates stay as shipped.
#include "legacy/window/Reports.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "tests/legacy/window/LegacyFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/support/gui/Screenshot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using namespace vantor;
using namespace vantor::test;
using xlsx::CellRef;

namespace {

// Posts March 2005, presses the financial statement buttons and reads back the workbook each one
// saves under "reports". SetUp copies the six templates into a private program folder, and digests
// taken before and after show that filling a statement leaves its template untouched. Posting and
// then opening the trial balance page must come before the statement buttons, as these steps store
// the balances the statements print. Cells are read directly first, then LibreOffice calculates
// the totals if it is installed.
QByteArray digest(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty array, which cannot equal the digest of a template that
    // was read before, so a template that vanished is noticed too.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Shared by the tests of the statement buttons and of their template buttons. The screenshot class
// below builds on it as well, so a change to this SetUp affects the picture too.
class ReportsStatements : public LegacyTest {
protected:
    void SetUp() override {
        LegacyTest::SetUp();
        program = dir.file(QStringLiteral("program"));
        folder = program + QStringLiteral("/templates 100/old chart");
        QDir().mkpath(folder);
        const QDir shipped(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/old chart"));
        // The templates are copied one by one, and a failed copy names its file and ends SetUp.
        for (const char* name : {"fs.xlsx", "Balance Sheet.xlsx", "Balance Sheet P.xlsx",
                                 "Balance Sheet C.xlsx", "Income.xlsx", "CashFlows.xlsx"})
            ASSERT_TRUE(QFile::copy(shipped.filePath(QString::fromLatin1(name)),
                                    folder + u'/' + QString::fromLatin1(name)))
                << name;
        xlsx::SpreadsheetApp::setProgramFolder(program);
    }
    void TearDown() override {
        xlsx::SpreadsheetApp::setProgramFolder({});
        LegacyTest::TearDown();
    }
    // Brings the window to the state the statements need. The yes answer has to be ready before
    // BitBtn15Click, which asks before posting; opening the page afterwards completes the
    // balances. The trial balance page is left showing.
    TfrmReports& posted() {
        if (!frmReports) frmReports = new TfrmReports;
        TfrmReports& w = *frmReports;
        w.show();
        EXPECT_TRUE(w.ListBox11->selectYear(2005));
        w.ListBox12->selectIndex(2);
        prompts.answerConfirm(true);
        w.BitBtn15Click();
        w.BitBtn5->click(); // the month's trial balance stores the ends
        return w;
    }
    QString report(const QString& name) const { return program + QStringLiteral("/reports/") + name; }
    static QString at(xlsx::Worksheet& s, const char* cell) {
        return s.text(CellRef::parse(QString::fromLatin1(cell)));
    }
    QString program, folder;
    xlsx::ScopedDesktopOpener desktop;
};

TEST_F(ReportsStatements, GenerateWritesTheFourSheetsOutsideTheTemplateFolder) {
    TfrmReports& w = posted();
    EXPECT_FALSE(w.BitBtn16->isHidden());
    // These buttons are hidden but still wired up; the next test presses them, which works because
    // click() does not depend on visibility.
    for (QPushButton* hidden : {w.BitBtn6, w.BitBtn7, w.BitBtn8, w.SpeedButton16, w.SpeedButton17})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    // Taken before the press, so the comparison below covers everything the button does to the
    // template.
    const QByteArray before = digest(folder + QStringLiteral("/fs.xlsx"));

    w.BitBtn16->click();
    // BitBtn16 fills fs.xlsx but saves it under the Income name, which BitBtn7 uses as well. In
    // one folder, the later of the two replaces the other.
    const QString output = report(QStringLiteral("2005 March Income.xlsx"));
    ASSERT_TRUE(QFile::exists(output)) << prompts.texts().join(" / ").toStdString();
    EXPECT_EQ(w.LastWorkbook, output);
    EXPECT_EQ(digest(folder + QStringLiteral("/fs.xlsx")), before);

    xlsx::Workbook wb = xlsx::Workbook::open(output);
    xlsx::Worksheet& income = wb.sheet(QStringLiteral("Income Statement"));
    EXPECT_EQ(at(income, "A10"), w.Label28->text() + QStringLiteral(" 100"));
    EXPECT_EQ(at(income, "G13"), QStringLiteral("1550"));
    EXPECT_EQ(at(income, "J13"), QString());
    xlsx::Worksheet& balance = wb.sheet(QStringLiteral("Balance Sheet"));
    // 500 of account 101 plus 1000 of account 110 gives 1500.
    EXPECT_EQ(at(balance, "F13"), QStringLiteral("1500")); // 101 and 110
    xlsx::Worksheet& schedule = wb.sheet(QStringLiteral("Schedule"));
    EXPECT_EQ(at(schedule, "C5"), QStringLiteral("Increase in Business Taxes"));
    EXPECT_EQ(at(schedule, "B9"), QStringLiteral("CASH OUTFLOW"));
    EXPECT_EQ(at(schedule, "C11"), QStringLiteral("Increase in Office Supplies"));
    xlsx::Worksheet& flows = wb.sheet(QStringLiteral("Cash Flows"));
    // The business taxes bring in 1550 and the office supplies take out 50, which leaves 1500 in
    // H15. That is the same cash figure as in the balance sheet's F13.
    EXPECT_EQ(at(flows, "H11"), QStringLiteral("1550"));
    EXPECT_EQ(at(flows, "H12"), QStringLiteral("50"));
    EXPECT_EQ(at(flows, "H15"), QStringLiteral("1500"));

    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty())
        GTEST_SKIP() << "the outside readers are not installed: " << missing.toStdString();
    EXPECT_FALSE(openpyxlRead(output).isEmpty());
    const QMap<QString, Csv> csv = libreOfficeCsv(output);
    const auto number = [&](const char* sheet, const char* cell) {
        return csvCell(csv.value(QString::fromLatin1(sheet)), QString::fromLatin1(cell))
            .remove(u',')
            .toDouble();
    };
    EXPECT_EQ(number("Income Statement", "H21"), 1550.0);
    EXPECT_EQ(number("Balance Sheet", "G16"), 1550.0); // 101, 110 and the supplies 150
    // This second total must match G16: 1500 in cash and 50 in supplies on one side, 1550 on the
    // other.
    EXPECT_EQ(number("Balance Sheet", "G22"), 1550.0);
    EXPECT_EQ(number("Cash Flows", "H13"), 1500.0);
    EXPECT_EQ(number("Schedule", "F12"), 50.0);
}

TEST_F(ReportsStatements, EveryHiddenStatementOpensOutsideAndCashFlowRepeats) {
    TfrmReports& w = posted();
    const QByteArray template_ = digest(folder + QStringLiteral("/CashFlows.xlsx"));
    // Pairs each hidden button with the workbook it should leave behind, so one loop can press
    // them all and name the one that failed.
    struct Case {
        QPushButton* button;
        const char* output;
    };
    for (const Case& c :
         {Case{w.BitBtn6, "2005 March Balance Sheet.xlsx"}, Case{w.BitBtn7, "2005 March Income.xlsx"},
          Case{w.SpeedButton16, "2005 March Balance Sheet P.xlsx"},
          Case{w.SpeedButton17, "2005 March Balance Sheet C.xlsx"},
          Case{w.BitBtn8, "2005 March CashFlows.xlsx"}}) {
        c.button->click();
        EXPECT_TRUE(QFile::exists(report(QString::fromLatin1(c.output))))
            << c.output << prompts.texts().join(" / ").toStdString();
    }
    // The first result is loaded into memory before the button is pressed again, because the
    // second run writes to the same path.
    xlsx::Workbook first = xlsx::Workbook::open(report(QStringLiteral("2005 March CashFlows.xlsx")));
    w.BitBtn8->click();
    xlsx::Workbook second = xlsx::Workbook::open(report(QStringLiteral("2005 March CashFlows.xlsx")));
    // Comparing 45 rows by 11 columns shows that a repeat starts again from the template. If it
    // added to earlier amounts, the 1550 in G10 would become 3100.
    for (int row = 1; row <= 45; ++row)
        for (int column = 1; column <= 11; ++column)
            EXPECT_EQ(first.sheet(1).text({row, column}), second.sheet(1).text({row, column}))
                << row << "," << column;
    EXPECT_EQ(at(second.sheet(1), "G10"), QStringLiteral("1550"));
    EXPECT_EQ(at(second.sheet(1), "A7"), QStringLiteral("FOR THE PERIOD ENDED MARCH 31, 2005"));
    EXPECT_EQ(digest(folder + QStringLiteral("/CashFlows.xlsx")), template_);

    xlsx::Workbook balance = xlsx::Workbook::open(report(QStringLiteral("2005 March Balance Sheet.xlsx")));
    EXPECT_EQ(at(balance.sheet(1), "H10"), QStringLiteral("1500"));
    xlsx::Workbook p = xlsx::Workbook::open(report(QStringLiteral("2005 March Balance Sheet P.xlsx")));
    EXPECT_EQ(at(p.sheet(1), "H10"), QStringLiteral("0")); // nothing is stored under "100P"

    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty())
        GTEST_SKIP() << "the outside readers are not installed: " << missing.toStdString();
    // Beyond existing, the files must open in programs other than the one that wrote them; a
    // damaged workbook would give an empty result.
    for (const char* name : {"2005 March Balance Sheet.xlsx", "2005 March Income.xlsx",
                             "2005 March CashFlows.xlsx", "2005 March Balance Sheet C.xlsx"}) {
        EXPECT_FALSE(openpyxlRead(report(QString::fromLatin1(name))).isEmpty()) << name;
        EXPECT_FALSE(libreOfficeCsv(report(QString::fromLatin1(name))).isEmpty()) << name;
    }
}

TEST_F(ReportsStatements, ARangeThatIsNotOneWritesNoFile) {
    {
        // Spoils one account range in the private template. The inner block ends the workbook's
        // life before the window opens the same file.
        xlsx::Workbook t = xlsx::Workbook::open(folder + QStringLiteral("/fs.xlsx"));
        t.sheet(QStringLiteral("Balance Sheet")).setText(CellRef::parse(u"K15"), QStringLiteral("10;DROP"));
        t.save(folder + QStringLiteral("/fs.xlsx"));
    }
    TfrmReports& w = posted();
    w.BitBtn16->click();
    // The message names the sheet and the cell and quotes the text, so a user can find the faulty
    // range in a large template.
    EXPECT_TRUE(prompts.texts().contains(
        QStringLiteral("Balance Sheet K15: \"10;DROP\" is not an account range list.")))
        << prompts.texts().join(" / ").toStdString();
    // One bad range stops the whole workbook, including the three other sheets that have no fault,
    // so no half-filled statement is saved.
    EXPECT_FALSE(QFile::exists(report(QStringLiteral("2005 March Income.xlsx"))));
    EXPECT_TRUE(w.LastWorkbook.isEmpty());
}

// Nothing is posted here, because opening a template needs no balances. The expected names follow
// the order in which the buttons are pressed, which ties each button to its own template.
TEST_F(ReportsStatements, TemplateButtonsOpenTheOldChartTemplates) {
    if (!frmReports) frmReports = new TfrmReports;
    TfrmReports& w = *frmReports;
    w.show();
    for (QPushButton* b :
         {w.SpeedButton21, w.SpeedButton3, w.SpeedButton6, w.SpeedButton7, w.SpeedButton19, w.SpeedButton20})
        b->click();
    QStringList names;
    for (const QString& path : desktop.opened())
        names << QFileInfo(path).fileName();
    EXPECT_EQ(names, QStringList({"fs.xlsx", "Balance Sheet.xlsx", "Income.xlsx", "CashFlows.xlsx",
                                  "Balance Sheet P.xlsx", "Balance Sheet C.xlsx"}))
        << prompts.texts().join(" / ").toStdString();
    // The file names alone would also match copies elsewhere, so each path must start with the
    // private template folder.
    for (const QString& path : desktop.opened())
        EXPECT_TRUE(path.startsWith(folder)) << path.toStdString();
}

// Adds the screenshot condition to the whole fixture. It is checked before the base SetUp, so a
// run without screenshots does not copy the templates.
class ReportsStatementsScreenshot : public ReportsStatements {
protected:
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        ReportsStatements::SetUp();
    }
};

TEST_F(ReportsStatementsScreenshot, MainPageWithTheStatementsBlock) {
    TfrmReports& w = posted();
    // posted() leaves the trial balance page in front, so the main page is brought back before the
    // picture is taken.
    w.PageControl1->setCurrentWidget(w.tsGrid);
    saveScreenshot(w, QStringLiteral("legacy-reports-statements"));
}

} // namespace
