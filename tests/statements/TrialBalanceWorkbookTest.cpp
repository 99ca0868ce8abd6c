// The trial balance's workbooks: "Print" into the fund's template (or the automatic layout) and the
// consolidated workbook of all funds, each read back by our reader, by openpyxl and through LibreOffice.
#include "platform/data/MemTable.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "statements/ConsolidatedTB.h"
#include "statements/TrialBalanceTable.h"
#include "statements/TrialBalanceWorkbook.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/statements/TrialBalanceBook.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace vantor::test {
namespace {

using xlsx::CellRef;

// Addresses are in spreadsheet style: "H9" is row 9, column 8, the same cell as the {9, 8} form
// used where a test walks rows and columns by number.
CellRef at(const char* address) {
    return CellRef::parse(QString::fromLatin1(address));
}

// A program folder of the test's own holding the generated templates, so exports write under its
// "reports" and hand nothing to the desktop.
class ProgramFolder {
public:
    // Copies the workbooks instead of pointing at the generated folder itself, because tests add
    // template folders for other funds and write reports below this path. QFile::copy does not
    // overwrite an existing file, so a folder is expected to start out without these templates.
    explicit ProgramFolder(const QString& folder) {
        for (const char* sub : {"templates", "templates 100"}) {
            const QString name = QString::fromLatin1(sub);
            QDir().mkpath(folder + u'/' + name);
            const QDir generated(QStringLiteral(VANTOR_PROGRAM_DIR "/") + name);
            for (const QString& f : generated.entryList({QStringLiteral("*.xlsx")}))
                QFile::copy(generated.filePath(f), folder + u'/' + name + u'/' + f);
        }
        // The program folder is set through a static call and would outlast this object, so the
        // destructor puts back an empty path and the next test cannot pick up a folder of this
        // one.
        xlsx::SpreadsheetApp::setProgramFolder(folder);
    }
    ~ProgramFolder() { xlsx::SpreadsheetApp::setProgramFolder({}); }
    xlsx::ScopedDesktopOpener desktop;
};

// The tests of one fund share one in-memory table: computed() fills it from the test book and
// returns the matching export settings, setAmount() can then change a row, and the workbook
// functions read table and settings together. The consolidated tests leave this table alone and
// read the database.
class TrialBalanceWorkbookTest : public TrialBalanceBook {
protected:
    void SetUp() override {
        TrialBalanceBook::SetUp();
        // The folder is made under the base fixture's dir, so the base is set up first.
        program = std::make_unique<ProgramFolder>(dir.file(QStringLiteral("program")));
        statements::DefineTrialBalanceFields(table);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the program folder is reset and the desktop opener
        // released before the base fixture takes its own things down.
        program.reset();
        TrialBalanceBook::TearDown();
    }

    // The table as "Open Trial Balance" of fund 200, March 2024 leaves it.
    statements::TrialBalanceExport computed(const statements::TrialBalanceSelection& s = march("200")) {
        // Filling the shared table is a side effect of asking for the settings. A test has to call
        // this before it reads or edits the table, which until then has fields but no rows.
        statements::FillTrialBalance(table, compute(s));
        statements::TrialBalanceExport e;
        e.FundCode = s.FundCode;
        e.Year = s.Year;
        e.Month = s.Month;
        // For March 2024 this is the date that the sheet prints in A3 as "As of March 31, 2024";
        // Heading goes to A1 and FundCaption to A5.
        e.PeriodEnd = s.periodEnd();
        e.Heading = QStringLiteral("MUNICIPALITY OF TESTING");
        e.FundCaption = QStringLiteral("SPECIAL EDUCATION FUND");
        return e;
    }
    // Sets one amount of a row of the table.
    void setAmount(const char* code, const char* field, const char* amount) {
        // A failed ASSERT returns from this helper only, not from the test that called it: an
        // unknown code is recorded as a failure, the table stays unchanged and the test runs on.
        ASSERT_TRUE(table.locate(QStringLiteral("AcctCode"), QString::fromLatin1(code)));
        table.edit();
        // The parsed amount is dereferenced directly, so the caller must pass text that parses,
        // such as "-100".
        table.setValue(QString::fromLatin1(field), *Currency::parse(QString::fromLatin1(amount)));
        table.post();
    }
    // A template of our own: "Sheet1" with the given cells.
    static xlsx::Workbook sheetWith(const std::vector<std::pair<const char*, QString>>& cells) {
        xlsx::Workbook book = xlsx::Workbook::create();
        // Sheets count from 1. The cells are filled with setText, so a "5" placed here is text,
        // unlike the amounts that the export writes as numbers.
        xlsx::Worksheet& s = book.sheet(1);
        s.setName(QStringLiteral("Sheet1"));
        for (const auto& [address, text] : cells)
            s.setText(at(address), text);
        return book;
    }
    // Gives a fund its own copy of the general fund's template, in the folder where the export
    // looks for it. Call it before the export; without it the export makes the folder itself and
    // shows a message, as the missing-template test expects.
    void useFundTemplate(const QString& fund) {
        const QString folder = xlsx::SpreadsheetApp::programFolder() + QStringLiteral("/templates ") + fund;
        QDir().mkpath(folder);
        QFile::copy(xlsx::SpreadsheetApp::templatePath(QStringLiteral("templates 100"),
                                                       QStringLiteral("Trial Balance.xls")),
                    folder + QStringLiteral("/Trial Balance.xlsx"));
    }

    data::MemTable table;
    // Held by pointer because it can be built only once SetUp has a dir, and must be gone before
    // the base TearDown runs.
    std::unique_ptr<ProgramFolder> program;
};

TEST_F(TrialBalanceWorkbookTest, PrintFillsTheFundsTemplateReadBackByEveryReader) {
    useFundTemplate("200");
    // computed() is evaluated as an argument, so the table is filled before the body of the export
    // starts.
    const QString path = statements::ExportTrialBalance(nullptr, table, computed());
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).fileName(), "2024 March Trial Balance.xlsx");
    // The export hands over exactly one file, and the opener of the fixture records it instead of
    // starting a desktop program.
    EXPECT_EQ(program->desktop.opened(), QStringList{path});
    EXPECT_TRUE(prompts.shown().empty());

    xlsx::Workbook book = xlsx::Workbook::open(path);
    xlsx::Worksheet& s = book.sheet(QStringLiteral("Sheet1"));
    EXPECT_EQ(s.text(at("A1")), "MUNICIPALITY OF TESTING");
    EXPECT_EQ(s.text(at("A3")), "As of March 31, 2024");
    EXPECT_EQ(s.text(at("A5")), "SPECIAL EDUCATION FUND");
    // The type is checked apart from the text, since a cell holding the text "1050" would read the
    // same through text() but would not add up in a spreadsheet.
    EXPECT_EQ(s.value(at("H9")).type, xlsx::CellValue::Type::Number);
    EXPECT_EQ(s.text(at("H9")), "1050");
    EXPECT_EQ(s.text(at("H12")), "");
    EXPECT_EQ(s.text(at("I12")), "400");
    EXPECT_EQ(s.text(at("A11")), "Accounts Receivable"); // zero: the template's cells stay
    // Joining both texts checks two cells at once: the result is empty only if neither the debit
    // nor the credit was written.
    EXPECT_EQ(s.text(at("H11")) + s.text(at("I11")), "");
    EXPECT_EQ(book.activeSheet().name(), "Sheet1");
    EXPECT_FALSE(s.isProtected());

    // The skip comes after the checks with our own reader, so those still run on a machine without
    // the outside programs.
    if (const QString missing = missingOutsideReaders(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    // A missing key gives an empty object and in the end 0.0, so a changed layout of the JSON
    // shows as a failed comparison, not as a crash.
    const QJsonObject cells = openpyxlRead(path)["sheet"].toObject()["Sheet1"].toObject()["cells"].toObject();
    EXPECT_EQ(cells["H9"].toObject()["value"].toDouble(), 1050.0);
    EXPECT_TRUE(cells["H9"].toObject()["value"].isDouble());
    const Csv csv = libreOfficeCsv(path).value(QStringLiteral("Sheet1"));
    EXPECT_EQ(csvCell(csv, "H18").toDouble(), 2700.0) << csvCell(csv, "H18").toStdString();
    EXPECT_EQ(csvCell(csv, "I18").toDouble(), 2700.0) << csvCell(csv, "I18").toStdString();
}

TEST_F(TrialBalanceWorkbookTest, TemplateLayoutCases) {
    const statements::TrialBalanceExport march200 = computed();
    // Comes after computed(), which puts the row there to be edited.
    setAmount("20101010", "EndCredit", "-100");
    const struct {
        const char* name;
        std::vector<std::pair<const char*, QString>> cells;
        std::optional<QDate> periodEnd;
        std::vector<std::pair<const char*, const char*>> expected; // cell, text after the fill
    } cases[] = {
        {"the marker in G9 ends the rows at once",
         {{"G9", "/*"}, {"G10", "10101010"}},
         {},
         {{"A1", "MUNICIPALITY OF TESTING"}, {"A3", "As of March 31, 2024"}, {"A5", "SPECIAL EDUCATION FUND"},
          {"A10", ""}, {"H10", ""}}},
        {"without a marker the rows end at 500",
         {{"G500", "10101010"}, {"G501", "10101010"}},
         {},
         {{"A500", "Cash in Vault"}, {"H500", "1050"}, {"A501", ""}, {"H501", ""}}},
        {"a code the trial balance lacks keeps its row",
         {{"G9", "99999999"}, {"A9", "Kept"}, {"H9", "5"}},
         {},
         {{"A9", "Kept"}, {"H9", "5"}}},
        {"a negative balance is a negative number", {{"G9", "20101010"}}, {}, {{"I9", "-100"}, {"H9", ""}}},
        {"the As of date names the period end", {}, QDate(2024, 3, 15), {{"A3", "As of March 15, 2024"}}},
    };
    for (const auto& c : cases) {
        xlsx::Workbook book = sheetWith(c.cells);
        // A fresh copy for each case, so that the March 15 date of one case does not carry over
        // into another.
        statements::TrialBalanceExport e = march200;
        if (c.periodEnd) e.PeriodEnd = *c.periodEnd;
        statements::FillTrialBalanceWorkbook(book, table, e);
        for (const auto& [cell, text] : c.expected)
            EXPECT_EQ(book.sheet(1).text(at(cell)), QString::fromLatin1(text)) << c.name << ": " << cell;
    }
}

TEST_F(TrialBalanceWorkbookTest, AutomaticLayoutHidesZerosAndPairsDepreciation) {
    statements::TrialBalanceExport e = computed();
    e.Auto = true;
    // An empty sheet is enough here: with Auto set, the rows are laid out from row 11 by the
    // export and no codes have to stand in column G beforehand.
    xlsx::Workbook all = sheetWith({});
    statements::FillTrialBalanceWorkbook(all, table, e);
    EXPECT_EQ(all.sheet(1).text(at("G11")), "1-01--"); // the summary code first
    EXPECT_EQ(all.sheet(1).text(at("G12")), "1-01-01-010");
    EXPECT_EQ(all.sheet(1).text(at("A12")), "Cash in Vault");
    EXPECT_EQ(all.sheet(1).text(at("H12")), "1050");

    e.HideZeroBalances = true;
    xlsx::Workbook hidden = sheetWith({});
    statements::FillTrialBalanceWorkbook(hidden, table, e);
    // Reading stops at the first blank code in column G (7), so a gap left by a hidden account
    // would cut the list short and fail the comparison.
    QStringList codes;
    for (int row = 11; !hidden.sheet(1).text({row, 7}).isEmpty(); ++row)
        codes << hidden.sheet(1).text({row, 7});
    // Eight-digit codes are split 1-2-2-3, so 10101010 reads 1-01-01-010. The summary row 1-01--
    // has no balance of its own in this fund and is gone.
    EXPECT_EQ(codes, (QStringList{"1-01-01-010", "1-01-02-010", "2-01-01-010", "3-01-01-010", "4-02-01-010",
                                  "5-02-01-010"}));

    // A three-character chart: 211 is followed by 311 only while 311 has a positive balance.
    data::MemTable old;
    statements::DefineTrialBalanceFields(old);
    statements::TrialBalanceResult r;
    // Builds a result by hand, without the database, so that the three-character codes and their
    // balances are exactly the ones listed below.
    const auto add = [&r](const char* code, const char* dc, int debit, int credit) {
        statements::TrialBalanceRow row;
        row.AcctCode = QString::fromLatin1(code);
        row.AcctName = QStringLiteral("Account ") + row.AcctCode;
        row.DC = QString::fromLatin1(dc);
        row.EndDebit = Currency::fromPesos(debit);
        row.EndCredit = Currency::fromPesos(credit);
        r.Rows.push_back(row);
    };
    add("211", "D", 500, 0);
    add("212", "D", 100, 0);
    add("311", "C", 0, 50);
    add("312", "C", 0, 0);
    statements::FillTrialBalance(old, r);
    // Zero rows must show again, or 312 would drop out of the expected list.
    e.HideZeroBalances = false;
    xlsx::Workbook paired = sheetWith({});
    statements::FillTrialBalanceWorkbook(paired, old, e);
    QStringList rows;
    // One row more than the five expected, so that the closing "=/" proves nothing follows.
    for (int row = 11; row <= 16; ++row)
        rows << paired.sheet(1).text({row, 7}) + u'=' + paired.sheet(1).text({row, 8}) + u'/' +
                    paired.sheet(1).text({row, 9});
    // 311 appears twice: undashed right after 211 as its pair, and again as 3-11-- in its own
    // place. 212 gets no pair because 312 is zero, and the zero row 3-12-- has blank amounts on
    // both sides.
    EXPECT_EQ(rows, (QStringList{"2-11--=500/", "311=/50", "2-12--=100/", "3-11--=/50", "3-12--=/", "=/"}));
    e.Depreciation = true; // ticked: no pairing
    xlsx::Workbook unpaired = sheetWith({});
    statements::FillTrialBalanceWorkbook(unpaired, old, e);
    EXPECT_EQ(unpaired.sheet(1).text(at("G12")), "2-12--");
}

TEST_F(TrialBalanceWorkbookTest, AMissingFundTemplateIsMadeFromTheGeneralFundsAndProtectionFollowsTheSetting) {
    statements::TrialBalanceExport e = computed(march("30000"));
    // The amounts were computed for 30000, but the export goes by this code when it looks for its
    // template folder, and there is none for 30001 yet.
    e.FundCode = QStringLiteral("30001");
    e.Protect = true;
    e.Password = QStringLiteral("{1E01C2E8-0000-0000-0000-000000000000}");
    const QString path = statements::ExportTrialBalance(nullptr, table, e);
    ASSERT_FALSE(path.isEmpty());
    const QString folder = xlsx::SpreadsheetApp::programFolder() + QStringLiteral("/templates 30001");
    // The message tells of the missing folder but does not stop the export: a path was returned,
    // and the template now exists.
    EXPECT_EQ(prompts.texts(ui::PromptKind::Information),
              QStringList{QStringLiteral("template does not exist in ") + QDir::toNativeSeparators(folder)});
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Trial Balance.xlsx")));
    EXPECT_TRUE(xlsx::Workbook::open(path).sheet(QStringLiteral("Sheet1")).isProtected());
    // Kept in a variable instead of skipping here, because the second half of the test needs no
    // outside reader until its last check.
    const bool readers = missingOutsideReaders().isEmpty();
    if (readers) {
        EXPECT_TRUE(
            openpyxlRead(path)["sheet"].toObject()["Sheet1"].toObject()["protection"].toObject()["sheet"].toBool());
    }

    // Asked to protect without a password: the sheet stays open and the notice says why.
    prompts.clearShown();
    e.Password.clear();
    // The reason comes back through this argument and not as a message box, which is why the list
    // of prompts stays empty below.
    QString notice;
    const QString open = statements::ExportTrialBalance(nullptr, table, e, &notice);
    ASSERT_FALSE(open.isEmpty());
    EXPECT_TRUE(prompts.shown().empty()); // the template is there now
    EXPECT_FALSE(xlsx::Workbook::open(open).sheet(QStringLiteral("Sheet1")).isProtected());
    EXPECT_TRUE(notice.contains("not protected"));

    if (!readers) GTEST_SKIP() << missingOutsideReaders().toStdString();
    EXPECT_FALSE(openpyxlRead(open)["sheet"].toObject()["Sheet1"].toObject()["protection"].toObject()["sheet"].toBool());
}

// ---- Consolidated

TEST_F(TrialBalanceWorkbookTest, ConsolidatedSetsEveryPartOfTheBooksSideBySide) {
    // Reads the books straight from the database, so no computed() call is needed before it.
    const QString path = statements::ExportConsolidatedTB(nullptr, database(), 2024, 3);
    ASSERT_FALSE(path.isEmpty()) << prompts.texts().join(u'\n').toStdString();
    EXPECT_EQ(QFileInfo(path).fileName(), "consolidated Mar 31 2024.xlsx");
    xlsx::Workbook book = xlsx::Workbook::open(path);
    xlsx::Worksheet& s = book.activeSheet();
    EXPECT_EQ(s.text(at("A7")), "As of March 31, 2024");
    QStringList headings;
    // Each heading stands in the left cell of a debit and credit pair, hence every second column
    // from C to M.
    for (const char* cell : {"C9", "E9", "G9", "I9", "K9", "M9"})
        headings << s.text(at(cell));
    EXPECT_EQ(headings, (QStringList{"Proper", "MARKET", "2024", "GENERAL FUND", "TRUST FUND", "SEF"}));
    QStringList merges;
    for (const xlsx::Range& m : s.merges())
        merges << m.address();
    EXPECT_EQ(merges, (QStringList{"C7:D7", "E7:F7", "G7:H7", "I7:J7", "K7:L7", "M7:N7"}));

    // Rows from 11 in code order: 101, 10101010, 10102010, 10301010, 20101010, 30101010, ...
    const auto row = [&s](int r) {
        // Columns A to N: name, code, then six debit and credit pairs. An empty cell leaves
        // nothing between two bars, so a debit reads "500||" and a credit "||500".
        QStringList cells;
        for (int c = 1; c <= 14; ++c)
            cells << s.text({r, c});
        return cells.join(u'|');
    };
    // The pairs add up: 500 of the proper and 120 of the market make 620 for the general fund, and
    // 620 + 140 + 1050 of the three funds make the 1810 under "2024".
    EXPECT_EQ(row(12), "Cash in Vault|1-01-01-010|500||120||1810||620||140||1050|");
    EXPECT_EQ(row(16), "Government Equity|3-01-01-010||500||100||2590||600||140||1850");
    EXPECT_EQ(row(11), "Cash (summary)|1-01--||||||||||||"); // an all-zero account keeps its row

    // Each pair balances: debits equal credits (fund 400 counts nowhere).
    for (int c = 3; c <= 13; c += 2) {
        Currency debit, credit;
        for (int r = 11; r <= 19; ++r) {
            // A blank cell does not parse and counts as zero.
            debit += Currency::parse(s.text({r, c})).value_or(Currency());
            credit += Currency::parse(s.text({r, c + 1})).value_or(Currency());
        }
        EXPECT_EQ(debit, credit) << "pair at column " << c;
        // Equal sums would also come from an empty pair, so the pair over all funds is checked
        // against a known total as well.
        if (c == 7) {
            EXPECT_EQ(debit, Currency::fromPesos(3010));
        }
    }

    if (const QString missing = missingOutsideReaders(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    const QJsonObject cells = openpyxlRead(path)["sheet"].toObject()["Sheet1"].toObject()["cells"].toObject();
    EXPECT_EQ(cells["G12"].toObject()["value"].toDouble(), 1810.0);
    const Csv csv = libreOfficeCsv(path).value(QStringLiteral("Sheet1"));
    // The dashed code has to come through LibreOffice as the same text, not turned into a date or
    // a number.
    EXPECT_EQ(csvCell(csv, "B12"), "1-01-01-010");
}

TEST_F(TrialBalanceWorkbookTest, ConsolidatedWithoutEnterprisesPutsAllFundsNextToTheProper) {
    // CODE is compared as text, so units up to '02' stay; the assertion below makes sure that
    // exactly one is left.
    exec(QStringLiteral("DELETE FROM ECONUNITS WHERE CODE > '02'"));
    const statements::ConsolidatedTrialBalance tb = statements::ComputeConsolidatedTB(database(), 2024, 3);
    ASSERT_EQ(tb.Units.size(), 1u);
    xlsx::Workbook book = sheetWith({});
    statements::FillConsolidatedWorkbook(book, tb);
    // With the market's pair gone, the pair over all funds moves from G to E. Its cash falls from
    // 1810 to 1690, by the market's 120.
    EXPECT_EQ(book.sheet(1).text(at("E9")), "2024");
    // The market's figures now count in no unit column, yet in no fund column either: unit 03 is not listed.
    EXPECT_EQ(book.sheet(1).text(at("E12")), "1690");
}

} // namespace
} // namespace vantor::test
