// The responsibility-center reads and workbooks, called as the window calls them, on the small center book.
#include "platform/data/MemTable.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "statements/CCWorkbooks.h"
#include "statements/CenterLedger.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/statements/CenterBookFixture.h"
#include "tests/support/UnwritableFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

namespace vantor::test {

using namespace statements;

namespace {

// Checks the responsibility-center reads against the fixture's small book, then the workbooks made
// from them. The first half loads a ledger or a summary for an office, a fund entry and a period,
// and compares lines, accounts and totals. The second half puts the templates in a program folder
// of its own, fills Trans from a ledger, exports it, and reads the saved file back with Workbook
// and, where they are installed, with openpyxl and LibreOffice. Vouchers kA and kB carry the March
// charges of office 1011; kC is an earlier collection of the same year.
const CenterPeriod kMarch = CenterPeriodOf(2024, 3, false);
const CenterPeriod kMarchToDate = CenterPeriodOf(2024, 3, true);

// Amounts are compared as formatted text, with two decimals and a comma for thousands, so a
// failure prints a readable figure.
QString money(Currency c) {
    return c.format();
}

} // namespace

class CenterLedgerTest : public CenterBook {};

TEST_F(CenterLedgerTest, PeriodsAndHeadings) {
    EXPECT_EQ(kMarch.From, QDate(2024, 3, 1));
    EXPECT_EQ(kMarch.To, QDate(2024, 3, 31));
    // A to-date period starts on January 1 of its year, whatever the month asked for.
    EXPECT_EQ(kMarchToDate.From, QDate(2024, 1, 1));
    // 2024 is a leap year, so the end of February has to come from the calendar.
    EXPECT_EQ(CenterPeriodOf(2024, 2, false).To, QDate(2024, 2, 29));
    EXPECT_EQ(CenterPeriodHeading(kMarch), "FOR THE MONTH OF March, 2024");
    EXPECT_EQ(CenterPeriodHeading(kMarchToDate), "AS OF March 31, 2024");
    // The name ends in .xls, while the exports below leave an .xlsx file; output() in the workbook
    // fixture looks for the latter.
    EXPECT_EQ(CostCenterOutputName(kMarch), "2024 March costcenter.xls");
}

TEST_F(CenterLedgerTest, FundEntriesOfferUnitsFromOneOnButNotTheEnterpriseHeading) {
    // Neither added unit may show up: 00 lies below the first unit offered, and 05 is the
    // enterprise heading of the test's name.
    exec("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('00', 'CONSOLIDATED')");
    exec("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('05', 'Old Slaughterhouse')");
    EXPECT_EQ(ReadCenterFundEntries(database()),
              (QStringList{"GENERAL FUND PROPER", "GENERAL FUND MARKET", "SEF"}));
    EXPECT_EQ(FundOfEntry("GENERAL FUND MARKET")->Code, "100");
    EXPECT_EQ(FundOfEntry("SEF")->Code, "200");
    // An entry that names no known fund gives an empty optional, so a caller has to test the
    // result before using it; the two lines above dereference it only because their entries are
    // known.
    EXPECT_FALSE(FundOfEntry("TRUST FUND").has_value());
}

TEST_F(CenterLedgerTest, MonthlyLedgerListsTheOfficesOwnLinesWithPayees) {
    const CenterLedger l = LoadCenterLedger(database(), "1011", kProper, kMarch);
    EXPECT_EQ(l.FundCode, "100");
    EXPECT_EQ(l.UnitCode, "01");
    // Two lines of kA and two of kB. Asserted, because the checks below index the list.
    ASSERT_EQ(l.Lines.size(), 4);
    EXPECT_EQ(l.Lines[0].JEVNum, kA);
    EXPECT_EQ(l.Lines[0].Payee, "JUAN DELA CRUZ");
    EXPECT_EQ(l.Lines[0].Ref, "DV-0012");
    EXPECT_EQ(l.Lines[1].AcctCode, "50203010");
    EXPECT_EQ(l.Lines[2].JEVNum, kB);
    EXPECT_EQ(l.Lines[2].Payee, ""); // no check data
    // Four lines but two accounts: each code is listed once, in code order. The workbook takes its
    // columns from this list.
    EXPECT_EQ(l.Accounts, (QStringList{"50201010", "50203010"}));
    // The hidden year totals: the office's JEVCC rows of every fund from January, not last year's.
    EXPECT_EQ(money(l.YearDebit), "650.00");
    // kC credits this office 80.00 earlier in the year, as the to-date test below shows, yet the
    // year's credit is zero: these totals are added up from the JEVCC rows and not from the ledger
    // lines.
    EXPECT_EQ(money(l.YearCredit), "0.00");

    data::MemTable Trans;
    DefineCenterLedgerTable(Trans);
    FillCenterLedgerTable(Trans, l);
    EXPECT_EQ(money(Trans.aggregate("TotalDebit").value<Currency>()), "650.00");
    EXPECT_EQ(money(Trans.aggregate("TotalCredit").value<Currency>()), "0.00");
}

TEST_F(CenterLedgerTest, ToDateAddsEarlierMonthsAndEveryTypeTakesItsOwnSideTable) {
    // kC gets a payor and a receipt number on purpose, so that the empty payee and reference
    // expected below cannot come from a missing row.
    exec("INSERT INTO JEVDATACOL (JEVNUM, PAYOR, ORNUM) VALUES (?, 'A PAYOR', 'OR-1')", {kC});
    // Two January vouchers of different types, each with its data in another table and under other
    // column names: OFFICER and SDONUM for CSD, PAYEE and CHECKNUM for OTH.
    voucher("100-2024-01-0001", "2024-01-09", "CSD", "100", "01");
    line("100-2024-01-0001", 1, "1011", "50201010", "25", "0");
    exec("INSERT INTO JEVDATACSD (JEVNUM, OFFICER, SDONUM) VALUES ('100-2024-01-0001', 'ANA CRUZ', 'SDO-7')");
    voucher("100-2024-01-0002", "2024-01-10", "OTH", "100", "01");
    line("100-2024-01-0002", 1, "1011", "50201010", "5", "0");
    exec(
        "INSERT INTO JEVDATAGEN (JEVNUM, PAYEE, CHECKNUM) VALUES ('100-2024-01-0002', 'BEN REYES', 'CHK-9')");

    const CenterLedger l = LoadCenterLedger(database(), "1011", kProper, kMarchToDate);
    // The four March lines, the one of kC and the two January lines just added.
    ASSERT_EQ(l.Lines.size(), 7);
    const struct {
        int row;
        QString number, payee, ref;
    } cases[] = {{0, "100-2024-01-0001", "ANA CRUZ", "SDO-7"},
                 {1, "100-2024-01-0002", "BEN REYES", "CHK-9"},
                 {2, kC, "", ""}, // a collection never shows a payee
                 {3, kA, "JUAN DELA CRUZ", "DV-0012"}};
    for (const auto& c : cases) {
        EXPECT_EQ(l.Lines[c.row].JEVNum, c.number) << c.row;
        EXPECT_EQ(l.Lines[c.row].Payee, c.payee) << c.row;
        EXPECT_EQ(l.Lines[c.row].Ref, c.ref) << c.row;
    }
    data::MemTable Trans;
    DefineCenterLedgerTable(Trans);
    FillCenterLedgerTable(Trans, l);
    // March's 650.00 plus 25.00 and 5.00 from January gives 680.00; the credit is kC's 80.00
    // alone.
    EXPECT_EQ(money(Trans.sum("Debit")), "680.00");
    EXPECT_EQ(money(Trans.sum("Credit")), "80.00");
}

TEST_F(CenterLedgerTest, TheUnitAndTheFundBoundTheLedger) {
    // The market's office line is its own unit's; SEF reads fund 200 alone.
    EXPECT_EQ(LoadCenterLedger(database(), "1031", "GENERAL FUND MARKET", kMarch).Lines.size(), 1);
    // The same office under another unit of the same fund reads nothing, so the unit is part of
    // the condition and not only the fund.
    EXPECT_TRUE(LoadCenterLedger(database(), "1031", kProper, kMarch).Lines.isEmpty());
    EXPECT_EQ(LoadCenterLedger(database(), "1021", "SEF", kMarch).Lines.size(), 1);
    // An entry whose unit is no longer on file reads nothing, ledger and summary alike.
    exec("DELETE FROM ECONUNITS WHERE CODE = '10'");
    // The reads that need unit 10 come before its deletion. The office's lines are still stored,
    // but the entry no longer leads to a unit, and the result is empty instead of falling back to
    // the whole fund.
    EXPECT_TRUE(LoadCenterLedger(database(), "1031", "GENERAL FUND MARKET", kMarch).Lines.isEmpty());
    EXPECT_TRUE(LoadCenterSummary(database(), "1031", "GENERAL FUND MARKET", kMarch).isEmpty());
    // A unit stored in other letters is the unit its capitalised entry names.
    exec("UPDATE ECONUNITS SET NAME = 'Proper' WHERE CODE = '01'");
    // The entry says PROPER and the table now says Proper; the same four lines come back, so the
    // match ignores case.
    EXPECT_EQ(LoadCenterLedger(database(), "1011", kProper, kMarch).Lines.size(), 4);
    // An office with no lines: empty, and no accounts.
    const CenterLedger none = LoadCenterLedger(database(), "9999", kProper, kMarch);
    EXPECT_TRUE(none.Lines.isEmpty());
    EXPECT_TRUE(none.Accounts.isEmpty());
}

TEST_F(CenterLedgerTest, SummaryAddsTheCenterBreakdownPerAccount) {
    const QList<CenterSummaryRow> rows = LoadCenterSummary(database(), "1011", kProper, kMarch);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].AcctCode, "50201010");
    EXPECT_EQ(rows[0].AcctName, "Traveling Expenses - Local");
    // 300.00 from kA and 150.00 from kB's two lines on the account. The amount is an optional,
    // hence the dereference.
    EXPECT_EQ(money(*rows[0].Debit), "450.00");
    EXPECT_EQ(rows[1].AcctCode, "50203010");
    EXPECT_EQ(money(*rows[1].Debit), "200.00");
    data::MemTable L;
    DefineCenterSummaryTable(L);
    FillCenterSummaryTable(L, rows);
    EXPECT_EQ(money(L.aggregate("TotalDebit").value<Currency>()), "650.00");
    // An account the chart lacks keeps an empty name.
    exec("DELETE FROM CHART WHERE ACCTCODE = '50203010'");
    EXPECT_EQ(LoadCenterSummary(database(), "1011", kProper, kMarch)[1].AcctName, "");
}

TEST_F(CenterLedgerTest, FundCodesOnFileAreFoundOneIndexStepEach) {
    // The longer code goes in first, and 300A is the beginning of 300AB. A search that steps from
    // one code to the next must neither skip 300AB after 300A nor depend on the order of
    // insertion.
    voucher("300AB-2024-03-0001", "2024-03-02", "OTH", "300AB", "00");
    voucher("300A-2024-03-0001", "2024-03-02", "OTH", "300A", "00");
    voucher("400-2024-03-0001", "2024-03-02", "OTH", "400", "00");
    // Listing the codes only reads, so the work is opened read-only.
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    EXPECT_EQ(FundCodesOnFile(database(), w.tr()), (QStringList{"100", "200", "300A", "300AB", "400"}));
    w.commit();
}

// ---- Workbooks
// -----------------------------------------------------------------------------------------------

class CCWorkbookTest : public CenterBook {
protected:
    // Exports look for "templates <fund>" under the program folder and write to "reports" there.
    // Pointing that folder at the test's own directory and copying the two templates in keeps the
    // real program folder untouched.
    void SetUp() override {
        CenterBook::SetUp();
        xlsx::SpreadsheetApp::setProgramFolder(dir.path());
        for (const char* fund : {"100", "200"}) {
            const QString folder = QStringLiteral("templates %1").arg(QLatin1String(fund));
            QDir(dir.path()).mkpath(folder);
            QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/") + folder + QStringLiteral("/costcenter.xlsx"),
                        dir.file(folder + QStringLiteral("/costcenter.xlsx")));
        }
        // The columns are defined once here; loadLedger can then fill the table more than once in
        // a test.
        DefineCenterLedgerTable(Trans);
    }
    void TearDown() override {
        // The program folder is a static setting, so it is cleared or it would carry over into
        // later tests.
        xlsx::SpreadsheetApp::setProgramFolder({});
        CenterBook::TearDown();
    }
    QString output() const { return dir.file(QStringLiteral("reports/2024 March costcenter.xlsx")); }
    // Keeps the account list of the ledger beside its lines, because the export takes the two
    // separately.
    void loadLedger(const CenterPeriod& p) {
        const CenterLedger l = LoadCenterLedger(database(), "1011", kProper, p);
        FillCenterLedgerTable(Trans, l);
        accounts = l.Accounts;
    }
    // The period given here sets the heading and the file name, while the rows come from Trans, so
    // a test passes the period it loaded last.
    bool exportLedger(const CenterPeriod& p) {
        return ExportCenterLedgerWorkbook(nullptr, "100", Trans, accounts, "1011  MAYOR'S OFFICE", p);
    }
    static QJsonObject cellsOf(const QString& path) {
        const QJsonObject book = openpyxlRead(path);
        return book["sheet"].toObject()["Sheet1"].toObject()["cells"].toObject();
    }
    static QJsonValue value(const QJsonObject& cells, const char* address) {
        return cells[QLatin1String(address)].toObject()["value"];
    }

    // Stands in for the desktop while a test runs and lists the files an export asked it to open.
    xlsx::ScopedDesktopOpener desktop;
    data::MemTable Trans;
    QStringList accounts;
};

TEST_F(CCWorkbookTest, LedgerWorkbookOneRowPerVoucherOneColumnPerAccount) {
    loadLedger(kMarch);
    ASSERT_TRUE(exportLedger(kMarch));
    EXPECT_EQ(desktop.opened(), QStringList{output()});
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    xlsx::Worksheet& s = wb.sheet("Sheet1");
    EXPECT_EQ(s.text({3, 1}), "1011  MAYOR'S OFFICE");
    EXPECT_EQ(s.text({4, 1}), "FOR THE MONTH OF March, 2024");
    // Cells are addressed by row and column. Row 9 holds the account codes from column 6 on, and
    // the vouchers start in row 10.
    EXPECT_EQ(s.text({9, 6}), "50201010");
    EXPECT_EQ(s.text({9, 7}), "50203010");
    EXPECT_EQ(s.numberFormat({10, 2}), "mm/dd/yy");
    EXPECT_EQ(s.text({10, 3}), kA);
    EXPECT_EQ(s.text({10, 4}), "JUAN DELA CRUZ");
    EXPECT_EQ(s.text({10, 5}), "Particulars of " + kA);
    EXPECT_EQ(money(*s.value({10, 6}).currency()), "300.00");
    EXPECT_EQ(money(*s.value({10, 7}).currency()), "200.00");
    // B's two lines on one account are one cell.
    EXPECT_EQ(s.text({11, 3}), kB);
    EXPECT_EQ(money(*s.value({11, 6}).currency()), "150.00");
    EXPECT_TRUE(s.value({11, 7}).isEmpty());
    // The four ledger lines make two voucher rows, so row 12 stays empty.
    EXPECT_TRUE(s.value({12, 3}).isEmpty());

    // Read from outside: openpyxl, and LibreOffice's reading of the date.
    if (const QString missing = missingOutsideReaders(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    // Reached only when the outside readers are there; the checks above have run by then in either
    // case.
    const QJsonObject cells = cellsOf(output());
    EXPECT_EQ(value(cells, "A3").toString(), "1011  MAYOR'S OFFICE");
    EXPECT_DOUBLE_EQ(value(cells, "F10").toDouble(), 300.0);
    EXPECT_DOUBLE_EQ(value(cells, "F11").toDouble(), 150.0);
    EXPECT_EQ(cells["B10"].toObject()["format"].toString(), "mm/dd/yy");
    const Csv csv = libreOfficeCsv(output()).value("Sheet1");
    EXPECT_EQ(csvCell(csv, "B10"), "03/05/2024");
    EXPECT_EQ(csvCell(csv, "C11"), kB);
}

TEST_F(CCWorkbookTest, LedgerWorkbookFollowsTheFilterAndTheLoadedPeriod) {
    loadLedger(kMarch);
    // The export writes the lines that pass the filter, but the columns come from the separate
    // account list, which the filter does not touch.
    Trans.setFilter([](const data::Record& r) { return r.asString("AcctCode") == "50201010"; });
    ASSERT_TRUE(exportLedger(kMarch));
    {
        xlsx::Workbook wb = xlsx::Workbook::open(output());
        xlsx::Worksheet& s = wb.sheet("Sheet1");
        EXPECT_EQ(s.text({9, 7}), "50203010"); // every account of the ledger still heads a column
        EXPECT_EQ(money(*s.value({10, 6}).currency()), "300.00");
        EXPECT_TRUE(s.value({10, 7}).isEmpty());
        EXPECT_EQ(money(*s.value({11, 6}).currency()), "150.00");
    }
    // With the filter still on, the line of kC on 40201010 would be hidden and its -80.00 missing
    // below. Both periods end in March 2024 and so share a file name; the second export replaces
    // the first.
    Trans.clearFilter();
    loadLedger(kMarchToDate);
    ASSERT_TRUE(exportLedger(kMarchToDate));
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    xlsx::Worksheet& s = wb.sheet("Sheet1");
    EXPECT_EQ(s.text({4, 1}), "AS OF March 31, 2024");
    // The wider period adds an income account whose code sorts first, so the expense accounts move
    // one column to the right.
    EXPECT_EQ(s.text({9, 6}), "40201010");
    EXPECT_EQ(s.text({10, 3}), kC);
    EXPECT_EQ(money(*s.value({10, 6}).currency()), "-80.00"); // debit less credit
}

TEST_F(CCWorkbookTest, AccumulatedWorkbookOfficesAcrossAccountsDownFormulasUnder) {
    // Takes the database and not a loaded ledger: the charges of all offices are read inside. Fund
    // 100 selects the template folder, yet office 1021 with its fund 200 lines still gets a
    // column.
    ASSERT_TRUE(ExportAccumulatedWorkbook(nullptr, database(), "100", kMarch));
    {
        xlsx::Workbook wb = xlsx::Workbook::open(output());
        xlsx::Worksheet& s = wb.sheet("Sheet1");
        EXPECT_EQ(s.text({4, 1}), "FOR THE MONTH OF March, 2024");
        EXPECT_EQ(s.text({9, 4}), "1011");
        EXPECT_EQ(s.text({9, 5}), "1021");
        EXPECT_EQ(s.text({9, 6}), "1031");
        // One column stays blank between the last office and the total: three offices fill columns
        // 4 to 6, so the totals stand in column 8.
        EXPECT_TRUE(s.value({9, 7}).isEmpty());
        EXPECT_TRUE(s.value({10, 3}).isEmpty());
        // Row by row the offices add up to the last column: 450.00 + 100.00 = 550.00 and 200.00 +
        // 40.00 = 240.00.
        const struct {
            int row, column;
            const char* text;
        } cells[] = {{11, 3, "50201010"}, {11, 4, "450.00"}, {11, 5, "100.00"}, {11, 8, "550.00"},
                     {12, 3, "50203010"}, {12, 4, "200.00"}, {12, 6, "40.00"},  {12, 8, "240.00"}};
        for (const auto& c : cells) {
            const xlsx::CellValue v = s.value({c.row, c.column});
            EXPECT_EQ(v.currency() ? money(*v.currency()) : s.text({c.row, c.column}), c.text)
                << c.row << "," << c.column;
        }
        EXPECT_EQ(s.text({11, 2}), "Traveling Expenses - Local");
        EXPECT_TRUE(s.value({11, 6}).isEmpty());
        // The sums stand three rows below the last account, here 12 + 3 = 15, and start at the
        // blank row 10. Only the office columns and the total get one.
        EXPECT_EQ(s.value({15, 4}).formula, "=SUM(D10:D12)");
        EXPECT_EQ(s.value({15, 6}).formula, "=SUM(F10:F12)");
        EXPECT_EQ(s.value({15, 8}).formula, "=SUM(D15:F15)");
        EXPECT_TRUE(s.value({15, 7}).isEmpty());
    }
    if (const QString missing = missingOutsideReaders(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const QJsonObject cells = cellsOf(output());
    EXPECT_EQ(value(cells, "D15").toString(), "=SUM(D10:D12)");
    EXPECT_EQ(value(cells, "H15").toString(), "=SUM(D15:F15)");
    const Csv csv = libreOfficeCsv(output()).value("Sheet1");
    EXPECT_EQ(csvCell(csv, "H15").remove(',').toDouble(), 790.0);
}

TEST_F(CCWorkbookTest, AccumulatedCountsEveryFundAndTheYearToDate) {
    const AccumulatedCharges c = LoadAccumulatedCharges(database(), kMarchToDate);
    EXPECT_EQ(c.Offices, (QStringList{"1011", "1021", "1031"}));
    ASSERT_EQ(c.Accounts.size(), 2);
    EXPECT_EQ(money(c.Accounts[0].ByOffice.value("1011")), "450.00"); // December's 999.00 is last year
    EXPECT_EQ(money(c.Accounts[0].Total), "550.00");
}

// Built in memory, without database or template, to get past column Z. Offices 2001 to 2050 are
// charged 1 to 50 pesos, 50 x 51 / 2 = 1,275 in all. They start in column D, so the fiftieth is
// column 53, BA, and the total two further on is BC.
TEST_F(CCWorkbookTest, FiftyOfficesReachColumnBAAndTheirTotalBC) {
    AccumulatedCharges c;
    AccumulatedCharges::Account a;
    a.Code = "50201010";
    for (int i = 1; i <= 50; ++i) {
        const QString office = QStringLiteral("%1").arg(2000 + i);
        c.Offices << office;
        a.ByOffice[office] = Currency::fromPesos(i);
        a.Total += Currency::fromPesos(i);
    }
    c.Accounts << a;
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    WriteAccumulatedSheet(s, c, kMarch);
    EXPECT_EQ(s.text(xlsx::CellRef::parse(u"BA9")), "2050");
    EXPECT_EQ(money(*s.value(xlsx::CellRef::parse(u"BA11")).currency()), "50.00");
    EXPECT_EQ(money(*s.value(xlsx::CellRef::parse(u"BC11")).currency()), "1,275.00");
    // One account ends in row 11, so the sums move up to row 14.
    EXPECT_EQ(s.value(xlsx::CellRef::parse(u"BA14")).formula, "=SUM(BA10:BA11)");
    EXPECT_EQ(s.value(xlsx::CellRef::parse(u"BC14")).formula, "=SUM(D14:BA14)");
}

TEST_F(CCWorkbookTest, NoChargesMissingTemplateOrUnwritableOutputWriteNothing) {
    // A period without center rows: the message and no file.
    EXPECT_FALSE(ExportAccumulatedWorkbook(nullptr, database(), "100", CenterPeriodOf(2024, 7, false)));
    EXPECT_EQ(prompts.texts(), QStringList{kNoCenterCharges});
    // The reports folder may be absent or already made; either way it must hold no file.
    EXPECT_FALSE(QDir(dir.file("reports")).exists() && !QDir(dir.file("reports")).isEmpty());

    // A fund whose folder lacks the template: the message names it.
    QDir(dir.path()).mkpath("templates 400");
    loadLedger(kMarch);
    EXPECT_FALSE(ExportCenterLedgerWorkbook(nullptr, "400", Trans, accounts, "x", kMarch));
    ASSERT_EQ(prompts.texts().size(), 2);
    EXPECT_TRUE(prompts.texts()[1].contains("costcenter.xlsx")) << prompts.texts()[1].toStdString();
    // A code that names no folder.
    EXPECT_FALSE(ExportCenterLedgerWorkbook(nullptr, "../100", Trans, accounts, "x", kMarch));
    EXPECT_EQ(prompts.texts().size(), 3);
    EXPECT_FALSE(QFile::exists(output()));

    // The reports folder refuses the file: a message naming it, nothing written.
    QDir(dir.path()).mkpath("reports");
    // Locked last, and only after the folder has been made. The fund and the period are the ones
    // that export well above, so the refusal can come only from the folder.
    UnwritableFolder locked(dir.file("reports"));
    // On a system where the lock has no effect the export would succeed, so the rest is skipped.
    if (!locked.ok()) GTEST_SKIP() << "cannot make a folder refuse files here";
    EXPECT_FALSE(ExportAccumulatedWorkbook(nullptr, database(), "100", kMarch));
    ASSERT_EQ(prompts.texts().size(), 4);
    EXPECT_TRUE(prompts.texts()[3].contains("2024 March costcenter")) << prompts.texts()[3].toStdString();
    EXPECT_FALSE(QFile::exists(output()));
}

} // namespace vantor::test
