// The check disbursement journal: the grid's placement and filters, its recapitulation, and its workbook read
// back by our reader, openpyxl and LibreOffice; the template names and the templates refused.
#include "journals/JournalError.h"
#include "tests/journals/window/CheckDisbursementFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"

#include <QFileInfo>
#include <QJsonArray>

using namespace vantor;
using namespace vantor::test;
using journals::UnitChoice;
using xlsx::CellRef;

namespace {

const QString S1 = QStringLiteral("Sheet1");
const QString RECAP = QStringLiteral("Recap");

// A zero amount becomes an empty string, so the expected rows show only the columns a line was
// really placed in.
QString amount(const data::Record& r, const QString& field) {
    const Currency c = r.asCurrency(field);
    return c.isZero() ? QString() : c.format();
}

// Each grid row as "number|K|L|M|sundry code|sundry debit|sundry credit|OBR".
QStringList gridRows(const data::MemTable& grid) {
    QStringList out;
    for (int i = 0; i < grid.recordCount(); ++i) {
        const data::Record r = grid.record(i);
        // The number is trimmed because a continuation row holds a single blank in it. V1 becomes
        // "V1|1,200.00|1,200.00|||||OBR-100": bank credit, 50203010 debit, nothing under 50101010
        // or sundry, then the OBR number.
        out << QStringList{r.asString(QStringLiteral("JEVNum")).trimmed(),
                           amount(r, QStringLiteral("C10102010")),
                           amount(r, QStringLiteral("D50203010")),
                           amount(r, QStringLiteral("D50101010")),
                           r.asString(QStringLiteral("AcctCode")),
                           amount(r, QStringLiteral("DEBIT")),
                           amount(r, QStringLiteral("CREDIT")),
                           r.asString(QStringLiteral("ObRNum"))}
                   .join(u'|');
    }
    return out;
}

// One entry for each voucher in grid order; continuation rows, blank after trimming, are left out.
// This makes it fit for checking both a filter and a sort order.
QStringList numbers(const data::MemTable& grid) {
    QStringList out;
    for (int i = 0; i < grid.recordCount(); ++i) {
        const QString n = grid.record(i).asString(QStringLiteral("JEVNum")).trimmed();
        if (!n.isEmpty()) out << n;
    }
    return out;
}

QString text(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).text(CellRef::parse(QString::fromLatin1(cell)));
}
QString formula(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).value(CellRef::parse(QString::fromLatin1(cell))).formula;
}
// Amounts come in two decimals, formulas as text, and a cell that isn't there as an empty string.
QString pyValue(const QJsonObject& book, const QString& sheet, const char* cell) {
    const QJsonValue v = book[u"sheet"][sheet][u"cells"][QLatin1String(cell)][u"value"];
    return v.isDouble() ? QString::number(v.toDouble(), 'f', 2) : v.toString();
}

// Adds a run that stops at the grid, for tests of placement and filters that don't need a
// workbook.
class CKDJournalTest : public CheckDisbursementTest {
protected:
    bool gridOnly(const journals::CheckDisbursementFilters& f = filters(),
                  const journals::JournalSelection& s = march()) {
        journals::JournalExport request;
        request.Selection = s;
        // No workbook is written, but the template is still needed, since its code row decides the
        // grid's columns.
        request.NoExcel = true;
        // A type's own template, as an office keeps one per type.
        QDir().mkpath(program + QStringLiteral("/templates ") + s.FundCode);
        // The template name function answers with ".xls" while the file on disk is ".xlsx", so the
        // ending is changed before the path is used.
        const QString typed = program + QStringLiteral("/templates ") + s.FundCode + u'/' +
                              journals::CheckDisbursementTemplateName(false, f).replace(
                                  QStringLiteral(".xls"), QStringLiteral(".xlsx"));
        // Copied only when it is missing, so a template that a test has edited beforehand is kept
        // and used.
        if (!QFileInfo::exists(typed)) QFile::copy(repositoryCKDTemplate(), typed);
        const bool ok = exportCKD(request, f);
        // Any prompt fails the test, even when the export itself reports success.
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
        return ok;
    }
    // `count` one-row vouchers of 100.00, March 2024.
    void addSimpleChecks(int count) {
        const Check c{"2000", "R-02", "MOOE"};
        // Numbers run S001, S002 and so on. The day is 1 + i % 28, so it stays between 1 and 28:
        // S001 falls on March 2 and S028 on March 1. Grid order by date is therefore not number
        // order. The bank line has no subsidiary.
        for (int i = 1; i <= count; ++i)
            addCheckVoucher(QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')), QDate(2024, 3, 1 + i % 28),
                            QStringLiteral("01"), {{"50203010", "100", "0"}, {"10102010", "0", "100"}}, &c);
    }
    // Gives each account as "code|debit|credit", with an empty place for zero, so both order and
    // side can be compared in one list.
    QStringList recapRows(const data::MemTable& t) {
        QStringList out;
        for (int i = 0; i < t.recordCount(); ++i) {
            const data::Record r = t.record(i);
            out << r.asString(QStringLiteral("AcctCode")) + u'|' + amount(r, QStringLiteral("Debit")) + u'|' +
                       amount(r, QStringLiteral("Credit"));
        }
        return out;
    }
};

} // namespace

// Shows how lines are placed. V2 debits 50101010 twice; one row has one cell for that column, so
// the 2,000.00 moves to a continuation row. Its credit to 20201010 has no column and goes to the
// sundry fields, which are still free on the first row. V3's 10301010 is sundry for the same
// reason.
TEST_F(CKDJournalTest, TheGridSpreadsEachVoucherOverTheTemplateColumns) {
    addMarchBook();
    ASSERT_TRUE(gridOnly());
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
    EXPECT_EQ(gridRows(grid), (QStringList{
                                  "V1|1,200.00|1,200.00|||||OBR-100",
                                  "V2|4,500.00||3,000.00|20201010||500.00|",
                                  "|||2,000.00||||",
                                  "V3|700.00|||10301010|700.00||",
                              }));
    const data::Record v1 = grid.record(0);
    EXPECT_EQ(v1.asString(QStringLiteral("CheckNum")), QStringLiteral("1001"));
    EXPECT_EQ(v1.asString(QStringLiteral("Payee")), QStringLiteral("Payee V1"));
    EXPECT_EQ(v1.asString(QStringLiteral("DVNum")), QStringLiteral("DV-V1"));
    EXPECT_EQ(v1.asString(QStringLiteral("RespCenter")), QStringLiteral("Office of the Mayor"));
    EXPECT_EQ(v1.asDate(QStringLiteral("Date")), QDate(2024, 3, 4));
    // A continuation row: a blank number and payee, no date; V3 has no check data.
    EXPECT_EQ(grid.record(2).asString(QStringLiteral("JEVNum")), QStringLiteral(" "));
    EXPECT_FALSE(grid.record(2).asDate(QStringLiteral("Date")).isValid());
    EXPECT_TRUE(grid.record(3).asString(QStringLiteral("CheckNum")).isEmpty());
}

TEST_F(CKDJournalTest, FiltersNarrowTheGrid) {
    addMarchBook();
    // The function changes the default filters and selection; the list holds the voucher numbers
    // expected, in order.
    struct Case {
        const char* name;
        std::function<void(journals::CheckDisbursementFilters&, journals::JournalSelection&)> set;
        QStringList expected;
    };
    // Two cases switch a filter on without giving a value and expect an empty grid, not an
    // unfiltered one. In check number order V3 comes first, because it has no number, then 1001
    // and 1002.
    const Case cases[] = {
        {"proper", [](auto&, auto& s) { s = march(UnitChoice::Proper, QStringLiteral("01")); }, {"V1", "V2"}},
        {"enterprise 03",
         [](auto&, auto& s) { s = march(UnitChoice::Enterprise, QStringLiteral("03")); },
         {"V3"}},
        {"per bank 001",
         [](auto& f, auto&) {
             // Matches the subsidiary on the voucher's bank line: V1 and V3 credit 001, V2 credits
             // 002.
             f.PerBank = true;
             f.BankSubCode = QStringLiteral("001");
         },
         {"V1", "V3"}},
        {"per bank, no code", [](auto& f, auto&) { f.PerBank = true; }, {}},
        {"RCI R-01",
         [](auto& f, auto&) {
             // V3 drops out because it has no check data, and D-APR, which also carries R-01,
             // because of its month.
             f.SelectRCI = true;
             f.RCI = QStringLiteral("R-01");
         },
         {"V1", "V2"}},
        {"center 1011",
         [](auto& f, auto&) {
             f.SelectCenter = true;
             f.Center = QStringLiteral("1011");
         },
         {"V1"}},
        {"MOOE",
         [](auto& f, auto&) {
             // The type is compared with the check's mode, so a voucher without check data can't
             // match any type.
             f.PerType = true;
             f.Type = QStringLiteral("MOOE");
         },
         {"V1"}},
        {"no type chosen", [](auto& f, auto&) { f.PerType = true; }, {}},
        {"check number order",
         [](auto& f, auto&) { f.Order = journals::CheckOrder::CheckNum; },
         {"V3", "V1", "V2"}},
        {"number order, SEF",
         [](auto& f, auto& s) {
             // The subsidiary table belongs to the fund and has to be changed with it. In fund 200
             // the only check disbursement of the month is D-SEF.
             f.Order = journals::CheckOrder::JEVNum;
             s.FundCode = QStringLiteral("200");
             s.SubsidiaryTable = QStringLiteral("CHARTSUB200");
         },
         {"D-SEF"}},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh defaults, so no filter carries over to the next.
        journals::CheckDisbursementFilters f = filters();
        journals::JournalSelection s = march();
        c.set(f, s);
        ASSERT_TRUE(gridOnly(f, s)) << c.name;
        EXPECT_EQ(numbers(grid), c.expected) << c.name;
    }
}

// Calls the recapitulation directly, without a template or a grid, and reuses the same tables for
// each set of filters; every build replaces the result of the one before.
TEST_F(CKDJournalTest, TheRecapitulationFollowsTheFiltersButNotTheRCI) {
    addMarchBook();
    addSubsidiary(QStringLiteral("10102010"), QStringLiteral("001"), QStringLiteral("LBP Current"),
                  QStringLiteral("01"));
    db::Transaction tr(database());
    tr.start();
    journals::CheckDisbursementFilters f = filters();
    journals::BuildCKDRecap(tr, march(), f, recap);
    // Debit accounts come first and credit accounts after them, each group in code order. The
    // figures add up lines over vouchers: 50101010 is 3,000 + 2,000 of V2, and the bank's 6,400 is
    // 1,200 + 4,500 + 700.
    EXPECT_EQ(recapRows(recap.RecapDisp),
              (QStringList{"1-03-01-010|700.00|", "5-01-01-010|5,000.00|", "5-02-03-010|1,200.00|",
                           "1-01-02-010||6,400.00", "2-02-01-010||500.00"}));
    EXPECT_EQ(recap.TotalDebit, Currency::fromPesos(6900));
    EXPECT_EQ(recap.TotalCredit, Currency::fromPesos(6900));
    // The subsidiaries follow the same order. 10102010-001 takes 1,200 of V1 and 700 of V3.
    EXPECT_EQ(recapRows(recap.SubsRecapDisp),
              (QStringList{"10301010-005|700.00|", "10102010-001||1,900.00", "10102010-002||4,500.00"}));
    EXPECT_EQ(recap.SubsRecap.record(0).asString(QStringLiteral("Acct")), QStringLiteral("LBP Current"));
    // The plain tables are in code order, so the bank account stands first here, while the display
    // table lists it after the debit accounts.
    EXPECT_EQ(recap.Recap.record(0).asString(QStringLiteral("AcctCode")), QStringLiteral("1-01-02-010"));

    f.PerBank = true;
    f.BankSubCode = QStringLiteral("001");
    journals::BuildCKDRecap(tr, march(), f, recap);
    // Only V1 and V3 credit bank 001: 1,200 + 700.
    EXPECT_EQ(recap.TotalDebit, Currency::fromPesos(1900));

    f = filters();
    f.SelectRCI = true;
    f.RCI = QStringLiteral("R-01");
    journals::BuildCKDRecap(tr, march(), f, recap);
    // The RCI filter has no effect here. Had it been applied, V3 would be missing and the total
    // would be 6,200.
    EXPECT_EQ(recap.TotalDebit, Currency::fromPesos(6900));

    // "Enterprise" repeats its unit on the accounts only; level 2 ignores the filters.
    addSub2(QStringLiteral("V3"), 1, QStringLiteral("10301010"), QStringLiteral("005"), QStringLiteral("A1"),
            QStringLiteral("700"), QStringLiteral("0"));
    f = filters();
    f.PerType = true;
    f.Type = QStringLiteral("PS");
    journals::BuildCKDRecap(tr, march(UnitChoice::Enterprise, QStringLiteral("03")), f, recap);
    EXPECT_TRUE(recap.RecapDisp.isEmpty()); // V3 has no check data of type PS
    f = filters();
    journals::BuildCKDRecap(tr, march(UnitChoice::Enterprise, QStringLiteral("03")), f, recap);
    EXPECT_EQ(recapRows(recap.RecapDisp), (QStringList{"1-03-01-010|700.00|", "1-01-02-010||700.00"}));
    // The nested table follows the current record of its parent. The locate below therefore
    // decides whose subsidiaries are counted, and moveTo does the same for level 2.
    data::MemTable& sl = recap.Recap.nested(QStringLiteral("SL"));
    ASSERT_TRUE(recap.Recap.locate(QStringLiteral("Code"), QStringLiteral("10301010")));
    ASSERT_EQ(sl.recordCount(), 1);
    sl.moveTo(0);
    EXPECT_EQ(sl.nested(QStringLiteral("SL2")).recordCount(), 1);
    tr.commit();
}

// V1 takes row 9, V2 rows 10 and 11, V3 row 12, and the grand total row 13. The file is read by
// our reader first and then by the outside ones.
TEST_F(CKDJournalTest, TheWorkbookHoldsTheMonthAndItsRecap) {
    addMarchBook();
    ASSERT_TRUE(exportCKD());
    EXPECT_EQ(output, marchOutput());
    EXPECT_EQ(desktop.opened(), QStringList{marchOutput()});
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    EXPECT_EQ(wb.sheetNames(), (QStringList{S1, RECAP}));
    EXPECT_EQ(text(wb, S1, "A2"), QStringLiteral("PROVINCE OF TESTING"));
    EXPECT_EQ(text(wb, S1, "A3"), QStringLiteral("March 1-31, 2024"));
    EXPECT_EQ(text(wb, S1, "B5"), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(text(wb, S1, "O4"), QStringLiteral("Sheet No. 1"));
    EXPECT_EQ(text(wb, S1, "F9"), QStringLiteral("V1"));
    EXPECT_EQ(text(wb, S1, "C9"), QStringLiteral("1001"));
    EXPECT_EQ(text(wb, S1, "I9"), QStringLiteral("OBR-100"));
    EXPECT_EQ(text(wb, S1, "G9"), QStringLiteral("Payee V1"));
    EXPECT_EQ(text(wb, S1, "F12"), QStringLiteral("V3"));
    // The sheet shows the sundry code with hyphens, although the grid holds it as 20201010.
    EXPECT_EQ(text(wb, S1, "N10"), QStringLiteral("2-02-01-010"));
    EXPECT_EQ(text(wb, S1, "B13"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(formula(wb, S1, "K13"), QStringLiteral("=SUM(K9:K12)"));
    EXPECT_TRUE(formula(wb, S1, "N13").isEmpty());
    EXPECT_TRUE(text(wb, S1, "Q9").isEmpty()); // the marker was emptied

    const QJsonObject py = openpyxlRead(output);
    EXPECT_EQ(pyValue(py, S1, "A3"), QStringLiteral("March 1-31, 2024"));
    EXPECT_EQ(pyValue(py, S1, "B5"), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(pyValue(py, S1, "O4"), QStringLiteral("Sheet No. 1"));
    EXPECT_EQ(pyValue(py, S1, "K9"), QStringLiteral("1200.00"));
    EXPECT_EQ(pyValue(py, S1, "M11"), QStringLiteral("2000.00"));
    EXPECT_EQ(pyValue(py, S1, "K13"), QStringLiteral("=SUM(K9:K12)"));
    // The grand total's caption is one merged cell, B to E.
    EXPECT_TRUE(py[u"sheet"][S1][u"merges"].toArray().contains(QStringLiteral("B13:E13")));
    // Recap: the debit accounts first, the TOTAL's sums from row 4.
    EXPECT_EQ(pyValue(py, RECAP, "B9"), QStringLiteral("1-03-01-010"));
    EXPECT_EQ(pyValue(py, RECAP, "C10"), QStringLiteral("5000.00"));
    EXPECT_EQ(pyValue(py, RECAP, "D12"), QStringLiteral("6400.00"));
    // Five accounts fill rows 9 to 13; one row is left free before the total, and the sum includes
    // it.
    EXPECT_EQ(pyValue(py, RECAP, "B15"), QStringLiteral("TOTAL"));
    EXPECT_EQ(pyValue(py, RECAP, "C15"), QStringLiteral("=SUM(C4:C14)"));

    const QString missing = missingOutsideReaders();
    // Where an outside reader isn't installed the test ends as skipped, but a failure found above
    // still counts.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not installed";
    const auto csv = libreOfficeCsv(output);
    // The calculated bank column: 1,200 + 4,500 + 700.
    EXPECT_EQ(csvCell(csv.value(S1), QStringLiteral("K13")), QStringLiteral("6400"));
}

// Sheet1 holds 25 vouchers and Sheet2 holds 24 below its carried total. The fiftieth goes to row
// 10 of Sheet3, which puts the grand total in row 11.
TEST_F(CKDJournalTest, FiftyVouchersRunOntoThreeSheets) {
    addSimpleChecks(50);
    journals::JournalExport request;
    request.Protect = true;
    request.Password = QStringLiteral("office-secret");
    ASSERT_TRUE(exportCKD(request));
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    EXPECT_EQ(wb.sheetNames(), (QStringList{S1, "Sheet2", "Sheet3", RECAP}));
    EXPECT_EQ(text(wb, S1, "B34"), QStringLiteral("total brought forward"));
    EXPECT_EQ(formula(wb, S1, "K34"), QStringLiteral("=SUM(K9:K33)"));
    EXPECT_TRUE(formula(wb, S1, "I34").isEmpty()); // page totals start at K
    EXPECT_EQ(text(wb, "Sheet2", "B9"), QStringLiteral("total carried forward"));
    // Carried by a link to the cell above the page break, so a change on Sheet1 reaches every
    // later total.
    EXPECT_EQ(formula(wb, "Sheet2", "K9"), QStringLiteral("=Sheet1!K34"));
    EXPECT_TRUE(formula(wb, "Sheet2", "N9").isEmpty());
    EXPECT_EQ(text(wb, "Sheet2", "O4"), QStringLiteral("Sheet No. 2"));
    EXPECT_EQ(text(wb, "Sheet3", "B11"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(formula(wb, "Sheet3", "L11"), QStringLiteral("=SUM(L9:L10)"));
    // The reverse of the cash disbursement journal: here the full sheets stay open, and the last
    // journal sheet and "Recap" are protected.
    EXPECT_FALSE(wb.sheet(S1).isProtected());
    EXPECT_FALSE(wb.sheet("Sheet2").isProtected());
    EXPECT_TRUE(wb.sheet("Sheet3").isProtected());
    EXPECT_TRUE(wb.sheet(RECAP).isProtected());

    const QJsonObject py = openpyxlRead(output);
    EXPECT_EQ(pyValue(py, "Sheet2", "K9"), QStringLiteral("=Sheet1!K34"));
    EXPECT_TRUE(py[u"sheet"][RECAP][u"protection"][u"sheet"].toBool());
    EXPECT_FALSE(py[u"sheet"][S1][u"protection"][u"sheet"].toBool());
}

TEST_F(CKDJournalTest, LimitPagesWritesTheFirstTwoSheets) {
    addSimpleChecks(60);
    // The global limit and the request's flag are both set for this run. A value of 1 allows two
    // sheets of vouchers; TearDown sets it back to 0.
    LimitPages = 1;
    journals::JournalExport request;
    request.LimitPages = true;
    ASSERT_TRUE(exportCKD(request));
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    int written = 0;
    // Counts the voucher numbers in column F over the data rows of every sheet but "Recap". All of
    // them start with S, so totals and blank rows aren't counted; 25 + 24 gives 49.
    for (const QString& sheet : wb.sheetNames())
        for (int row = 9; row <= 33 && sheet != RECAP; ++row)
            written += text(wb, sheet, qPrintable(QStringLiteral("F%1").arg(row))).startsWith(u'S') ? 1 : 0;
    EXPECT_EQ(written, 49);
    EXPECT_EQ(text(wb, "Sheet3", "B10"), QStringLiteral("GRAND TOTAL"));
    // The eleven vouchers left off the pages are still in the grid.
    EXPECT_EQ(grid.recordCount(), 60);
}

TEST_F(CKDJournalTest, TemplateNamesFollowTheBankAndTheType) {
    struct Case {
        bool multi;
        const char* bank;
        const char* type;
        const char* name;
    };
    // The bank's code is added only when there is a template per bank and a code is given; the
    // type follows after a space. An empty code or type adds nothing, so the plain name is used.
    const Case cases[] = {
        {false, "001", nullptr, "journal-ckd.xls"},   {true, "001", nullptr, "journal-ckd001.xls"},
        {true, "", nullptr, "journal-ckd.xls"},       {false, nullptr, "MOOE", "journal-ckd MOOE.xls"},
        {true, "001", "CO", "journal-ckd001 CO.xls"}, {false, nullptr, "", "journal-ckd.xls"},
    };
    for (const Case& c : cases) {
        journals::CheckDisbursementFilters f = filters();
        // A null pointer leaves the filter off, while an empty string switches it on without a
        // value; the table needs both.
        f.PerBank = c.bank != nullptr;
        f.BankSubCode = QString::fromLatin1(c.bank);
        f.PerType = c.type != nullptr;
        f.Type = QString::fromLatin1(c.type);
        EXPECT_EQ(journals::CheckDisbursementTemplateName(c.multi, f), QString::fromLatin1(c.name)) << c.name;
    }
    journals::CheckDisbursementFilters bad = filters();
    bad.PerBank = true;
    // The code would become part of a file name, so one with path characters is refused with an
    // exception.
    bad.BankSubCode = QStringLiteral("..\\x");
    EXPECT_THROW(journals::CheckDisbursementTemplateName(true, bad), journals::JournalError);
    EXPECT_NO_THROW(journals::CheckDisbursementTemplateName(false, bad)); // the single template ignores it

    // A type's own template that is missing: the message names it and nothing is written.
    journals::CheckDisbursementFilters mooe = filters();
    mooe.PerType = true;
    mooe.Type = QStringLiteral("MOOE");
    // Calls the export directly, because gridOnly would first put the missing template in place.
    EXPECT_FALSE(exportCKD({}, mooe));
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{QStringLiteral("Template templates 100/journal-ckd MOOE.xlsx not found")});
    EXPECT_FALSE(QDir(program + QStringLiteral("/reports")).exists() &&
                 !QDir(program + QStringLiteral("/reports")).isEmpty());
}

TEST_F(CKDJournalTest, CodeRowsTheJournalCannotFillAreRefused) {
    addMarchBook();
    const QString path = program + QStringLiteral("/templates 100/journal-ckd.xlsx");
    struct Case {
        const char* name;
        // Changes the first sheet of a good template. Cells are given as row and column, with A as
        // 1, so {9, 17} is Q9, where the end marker stands.
        std::function<void(xlsx::Worksheet&)> edit;
    };
    const Case cases[] = {
        {"no marker",
         [](xlsx::Worksheet& s) {
             s.setText({9, 17}, QString());
         }},
        {"past AZ",
         [](xlsx::Worksheet& s) {
             // The marker moves to column 54, BB, with a code in column 53, BA. AZ is column 52,
             // so this code is one past the last column allowed.
             s.setText({9, 17}, QString());
             s.setText({9, 53}, QStringLiteral("DEBIT"));
             s.setText({9, 54}, QStringLiteral("*"));
         }},
        {"OBRNUM in I",
         [](xlsx::Worksheet& s) {
             // The grid does have a field of this name, yet it is refused as the code of column I.
             s.setText({9, 9}, QStringLiteral("OBRNUM"));
         }},
    };
    // Read once, before any edit, so that each case can start again from the same bytes.
    const QByteArray original = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    for (const Case& c : cases) {
        // Removing the file first makes the next open create a new one, which is writable even if
        // the copied template was read-only.
        QFile::remove(path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
        f.close();
        xlsx::Workbook wb = xlsx::Workbook::open(path);
        c.edit(wb.sheet(S1));
        wb.save(path);
        prompts.clearShown();
        EXPECT_FALSE(exportCKD()) << c.name;
        EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1) << c.name;
        // A refused template must leave no workbook behind, not even a partly written one.
        EXPECT_FALSE(QFileInfo::exists(marchOutput())) << c.name;
    }
}

TEST_F(CKDJournalTest, MergedPayeeAndTheCenterHeading) {
    addMarchBook();
    // Leaves V2 with check data but an empty payee, which isn't the same as V3, with no check data
    // at all.
    exec(QStringLiteral("UPDATE JEVDATACKD SET PAYEE = '' WHERE JEVNUM = 'V2'"));
    journals::JournalExport request;
    request.Heading = QStringLiteral("MUNICIPALITY OF QUIRAN");
    ASSERT_TRUE(exportCKD(request, filters(), false, journals::PayeeStyle::Merged));
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    // Payee and particulars share column G, joined by "- ".
    EXPECT_EQ(text(wb, S1, "G9"), QStringLiteral("Payee V1- Payment V1"));
    EXPECT_EQ(text(wb, S1, "G10"), QStringLiteral("Payment V2")); // no payee: its particulars still show
    // Row 11 is V2's continuation row; the merged text isn't repeated there.
    EXPECT_TRUE(text(wb, S1, "G11").isEmpty());
    EXPECT_EQ(text(wb, S1, "J9"), QStringLiteral("Office of the Mayor"));
    EXPECT_TRUE(text(wb, S1, "H9").isEmpty());
}

TEST_F(CKDJournalTest, SubsidiaryColumnsSplitTheirAccountsAndLinesWithoutRowsStayWhole) {
    addMarchBook();
    // The bank's 001 gets a column of its own; SUBSALWAYS splits 50203010, whose line has no subsidiary rows.
    const QString path = program + QStringLiteral("/templates 100/journal-ckd.xlsx");
    {
        // The block ends before the grid is filled, so the edited template is already saved when
        // gridOnly finds it and leaves it alone.
        xlsx::Workbook wb = xlsx::Workbook::open(path);
        // Column 11 is K, which held the code for the whole bank account.
        wb.sheet(S1).setText({9, 11}, QStringLiteral("C10102010-001"));
        wb.save(path);
    }
    // Puts 001 in the chart for the new column's code, as gridOnly accepts no prompt.
    addSubsidiary(QStringLiteral("10102010"), QStringLiteral("001"), QStringLiteral("LBP Current"),
                  QStringLiteral("00"));
    setConfig(QStringLiteral("SUBSALWAYS"), QStringLiteral("50203010,10301010"));
    ASSERT_TRUE(gridOnly());
    QStringList got;
    for (int i = 0; i < grid.recordCount(); ++i) {
        const data::Record r = grid.record(i);
        got << r.asString(QStringLiteral("JEVNum")).trimmed() + u'|' +
                   amount(r, QStringLiteral("C10102010-001")) + u'|' +
                   amount(r, QStringLiteral("D50203010")) + u'|' + r.asString(QStringLiteral("AcctCode")) +
                   u'|' + amount(r, QStringLiteral("DEBIT")) + u'|' + amount(r, QStringLiteral("CREDIT"));
    }
    // V1's and V3's bank lines belong to 001 and land in the new column. V2's belongs to 002,
    // which has no column, so it takes the sundry fields as 10102010-002; 20201010 then has to
    // wait for the continuation row. SUBSALWAYS turns V3's sundry code into 10301010-005, while
    // 50203010 has nothing to split by and keeps its column.
    EXPECT_EQ(got, (QStringList{"V1|1,200.00|1,200.00|||", // 50203010 whole: no rows
                                "V2|||10102010-002||4,500.00", "|||20201010||500.00",
                                "V3|700.00||10301010-005|700.00|"}))
        << got.join(u'\n').toStdString();
}
