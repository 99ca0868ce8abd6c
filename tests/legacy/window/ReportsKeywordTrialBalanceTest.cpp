// The trial balance page's hidden keyword workbooks, pressed as a user would after computing the month.
#include "legacy/window/Reports.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "tests/legacy/window/LegacyFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace vantor;
using namespace vantor::test;
using xlsx::CellRef;

namespace {

// Posts March 2005, opens the trial balance page and presses its two hidden print buttons, then
// reads the workbook saved under "reports". In these templates a keyword and an account code in
// column F tell the program what to fill in beside them. SetUp writes two tiny templates of that
// kind, one per button, and the last test swaps in the shipped template. Computing the month comes
// first, because the figures printed are the posted balances.
class ReportsKeywordTrialBalance : public LegacyTest {
protected:
    void SetUp() override {
        LegacyTest::SetUp();
        program = dir.file(QStringLiteral("program"));
        const QString folder = program + QStringLiteral("/templates 100/old chart");
        QDir().mkpath(folder);
        // The two templates differ in their code alone: 101 exists in the fixture's chart, while
        // 19999999 is a new code with no old one to match. Column 6 is F, so the keyword stands in
        // F1 and the code in F2.
        for (const auto& [name, code] :
             {std::pair{"Trial Balance.xlsx", "101"}, {"Trial BalanceN.xlsx", "19999999"}}) {
            xlsx::Workbook wb = xlsx::Workbook::create();
            xlsx::Worksheet& s = wb.sheet(1);
            s.setText({1, 6}, QStringLiteral("TRIAL BALANCE"));
            s.setText({2, 6}, QString::fromLatin1(code));
            wb.save(folder + u'/' + QString::fromLatin1(name));
        }
        xlsx::SpreadsheetApp::setProgramFolder(program);
    }
    void TearDown() override {
        xlsx::SpreadsheetApp::setProgramFolder({});
        LegacyTest::TearDown();
    }
    // Prepares the balances that the print buttons read. The yes answer is set before
    // BitBtn15Click because posting asks for confirmation, and BitBtn5 then opens the trial
    // balance page.
    TfrmReports& computed() {
        if (!frmReports) frmReports = new TfrmReports;
        TfrmReports& w = *frmReports;
        w.show();
        EXPECT_TRUE(w.ListBox11->selectYear(2005));
        w.ListBox12->selectIndex(2);
        prompts.answerConfirm(true);
        w.BitBtn15Click();
        w.BitBtn5->click();
        return w;
    }
    QString output() const { return program + QStringLiteral("/reports/2005 March Trial Balance.xlsx"); }
    QString program;
    xlsx::ScopedDesktopOpener desktop;
};

TEST_F(ReportsKeywordTrialBalance, HiddenPrintWritesTheWorkbookAndPrintNewStopsWithoutAFile) {
    TfrmReports& w = computed();
    // isHidden reads the button's own flag, whatever page is showing. A hidden but enabled button
    // still reacts to click(), which is how the test presses it.
    EXPECT_TRUE(w.Button31->isHidden());
    EXPECT_TRUE(w.Button32->isHidden());

    // This button goes first: once Button31 has written the workbook, the check that no file
    // exists could not hold.
    w.Button32->click();
    EXPECT_TRUE(prompts.texts().contains(QStringLiteral("NEW CODE = 19999999 DOES NOT HAVE OLD CODE")))
        << prompts.texts().join(" / ").toStdString();
    EXPECT_FALSE(QFile::exists(output()));

    w.Button31->click();
    ASSERT_TRUE(QFile::exists(output())) << prompts.texts().join(" / ").toStdString();
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Sheet1"));
    EXPECT_EQ(s.text(CellRef::parse(u"B2")), QStringLiteral("Cash in Vault"));
    EXPECT_EQ(s.text(CellRef::parse(u"C2")), QStringLiteral("101"));
    // Account 101 has 1,500 in debits and 1,000 in credits for March, which leaves 500 on the
    // debit side.
    EXPECT_EQ(s.text(CellRef::parse(u"D2")), QStringLiteral("500"));
    // The code in F2 is an instruction to the program and must be gone from the finished workbook.
    EXPECT_EQ(s.text(CellRef::parse(u"F2")), QString());
}

TEST_F(ReportsKeywordTrialBalance, ShippedTemplateFillsItsKeywordSheets) {
    const QString folder = program + QStringLiteral("/templates 100/old chart/Trial Balance.xlsx");
    // QFile::copy does not overwrite, so SetUp's small template has to be removed before the
    // shipped one takes its place.
    QFile::remove(folder);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/old chart/Trial Balance.xlsx"),
                            folder));
    TfrmReports& w = computed();
    w.Button31->click();
    ASSERT_TRUE(QFile::exists(output())) << prompts.texts().join(" / ").toStdString();
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    xlsx::Worksheet& tb = wb.sheet(QStringLiteral("Sheet2"));
    EXPECT_EQ(tb.text(CellRef::parse(u"A4")), QStringLiteral(" March 31, 2005"));
    EXPECT_EQ(tb.text(CellRef::parse(u"B8")), QStringLiteral("Cash in Vault"));
    EXPECT_EQ(tb.text(CellRef::parse(u"D8")), QStringLiteral("500"));
    EXPECT_EQ(tb.text(CellRef::parse(u"E13")), QStringLiteral("1550"));
    // Debit and credit totals are compared with each other, so the check holds whatever the amount
    // is, as long as the trial balance balances.
    EXPECT_EQ(tb.text(CellRef::parse(u"D16")), tb.text(CellRef::parse(u"E16")));
    // Column F is searched over the first 40 rows for any keyword or code left behind.
    for (int row = 1; row <= 40; ++row)
        EXPECT_EQ(tb.text({row, 6}), QString()) << row;
    xlsx::Worksheet& bank = wb.sheet(QStringLiteral("Sheet3"));
    EXPECT_EQ(bank.text(CellRef::parse(u"A4")), QStringLiteral("As of March 2005"));
    EXPECT_EQ(bank.text(CellRef::parse(u"E6")), QStringLiteral("1000"));

    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty())
        GTEST_SKIP() << "the outside readers are not installed: " << missing.toStdString();
    EXPECT_FALSE(openpyxlRead(output()).isEmpty());
    const QMap<QString, Csv> csv = libreOfficeCsv(output());
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Sheet2")), QStringLiteral("D8")).remove(u',').toDouble(),
              500.0);
}

} // namespace
