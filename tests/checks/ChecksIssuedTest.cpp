// The report of checks issued: the list, the filter, the purposes, the print and the workbook.
#include "checks/ChecksIssued.h"
#include "platform/data/MemTable.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportOutput.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "tests/checks/ChecksFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/support/report/ReportTestSupport.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace vantor::test {
namespace {

using checks::ChecksIssuedQuery;
using checks::IssuedCheck;

class ChecksIssuedTest : public ChecksFixture {
protected:
    // Both dates belong to the period. R-04 is stamped 17:00 on March 31 and must still be found,
    // so the last day counts to its end. The optional filters start unset.
    static ChecksIssuedQuery march(const char* fund = "100") {
        return {QString::fromLatin1(fund), QDate(2024, 3, 1), QDate(2024, 3, 31), std::nullopt, std::nullopt};
    }
    // The load promises no order here, so the numbers are sorted as text before they are compared;
    // that puts "1006-09" after "1005".
    static QStringList numbers(QList<IssuedCheck> rows) {
        QStringList out;
        for (const IssuedCheck& c : rows)
            out << c.CheckNum;
        out.sort();
        return out;
    }
};

TEST_F(ChecksIssuedTest, ListsTheFundsChecksThatCreditCashInBank) {
    const QList<IssuedCheck> rows = checks::LoadChecksIssued(database(), march());
    // Left out are 1003, whose voucher credits no cash in bank, 1010, dated in April, and 3001,
    // which belongs to fund 200.
    EXPECT_EQ(numbers(rows), (QStringList{"1001", "1002", "1005", "1006-09"}));
    data::MemTable t;
    checks::DefineChecksIssuedFields(t);
    checks::FillChecksIssuedTable(t, rows);
    EXPECT_EQ(t.recordCount(), 4);
    // 500 + 1,200 + 300 + 400. The debit line of 100 on each voucher must not enter the total.
    EXPECT_EQ(checks::ChecksIssuedTotal(t), Currency::fromPesos(2400));
    for (const IssuedCheck& c : rows) {
        // The rows are unsorted, so 1001 is searched for. If it were absent the loop would check
        // nothing, but the comparison of numbers above would already have failed.
        if (c.CheckNum != QLatin1String("1001")) continue;
        EXPECT_EQ(c.ChkDate, QDate(2024, 3, 2));
        EXPECT_EQ(c.DVNum, "DV-1001");
        // The report's Particulars hold the payee, and its Nature holds the voucher's own
        // particulars.
        EXPECT_EQ(c.Particulars, "ACME SUPPLY");
        EXPECT_EQ(c.Nature, "Office supplies");
        EXPECT_EQ(c.JevNum, "R-01");
        EXPECT_EQ(c.Amount, Currency::fromPesos(500));
    }
    EXPECT_EQ(numbers(checks::LoadChecksIssued(database(), march("200"))), QStringList{"3001"});
}

TEST_F(ChecksIssuedTest, FilterKeepsTheFundAndTakesTypedTextAsItIs) {
    const struct {
        const char* payee;
        const char* nature;
        QStringList numbers;
    } cases[] = {
        {"acme", "", {"1001"}},    // the Special Education Fund's check to ACME stays out
        {"", "TRAVEL", {"1002"}},  // any case
        {"", "100%", {"1006-09"}}, // "%" is a plain character
        {"_", "", {}},             // so is "_"
        {"", "", {"1001", "1002", "1005", "1006-09"}},
    };
    for (const auto& c : cases) {
        ChecksIssuedQuery q = march();
        // A filter that is set but empty must act like an unset one, as the last case shows by
        // expecting all four checks.
        q.Payee = QString::fromLatin1(c.payee);
        q.Nature = QString::fromLatin1(c.nature);
        EXPECT_EQ(numbers(checks::LoadChecksIssued(database(), q)), c.numbers) << c.payee << "/" << c.nature;
    }
}

TEST_F(ChecksIssuedTest, PurposeIsKeptWithTheCheckAndOfferedOnce) {
    // The blanks around the first text are trimmed, so both calls store the same purpose and the
    // list offers it once.
    checks::SetCheckPurpose(database(), "R-01", " PAYROLL ");
    checks::SetCheckPurpose(database(), "R-02", "PAYROLL");
    EXPECT_EQ(rows("SELECT JEVNUM, PURPOSE FROM JEVDATACKD WHERE PURPOSE IS NOT NULL ORDER BY JEVNUM"),
              (QStringList{"R-01|PAYROLL", "R-02|PAYROLL"}));
    EXPECT_EQ(checks::ReadCheckPurposes(database()), QStringList{"PAYROLL"});

    // A blank purpose clears the one on the check but leaves the entry in CHECKPURPOSE, where R-02
    // still uses it.
    checks::SetCheckPurpose(database(), "R-01", "  ");
    EXPECT_EQ(rows("SELECT PURPOSE FROM JEVDATACKD WHERE JEVNUM = 'R-01'"), QStringList{""});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CHECKPURPOSE"), QStringList{"1"});

    // The purpose is cut to its first 20 characters, and the cut text is also what the list offers
    // afterwards.
    checks::SetCheckPurpose(database(), "R-03", "A PURPOSE LONGER THAN TWENTY");
    EXPECT_EQ(rows("SELECT PURPOSE FROM JEVDATACKD WHERE JEVNUM = 'R-03'"),
              QStringList{"A PURPOSE LONGER THA"});

    // The unknown voucher must fail as a whole: RENT may not remain in the list read on the next
    // line.
    EXPECT_THROW(checks::SetCheckPurpose(database(), "NO-SUCH", "RENT"), db::DbError);
    EXPECT_EQ(checks::ReadCheckPurposes(database()), (QStringList{"A PURPOSE LONGER THA", "PAYROLL"}));
}

TEST_F(ChecksIssuedTest, PrintAndWorkbook) {
    data::MemTable t;
    checks::DefineChecksIssuedFields(t);
    checks::FillChecksIssuedTable(t, checks::LoadChecksIssued(database(), march()));
    const report::PageModel pages =
        checks::LayoutChecksIssued(t, {QStringLiteral("MUNICIPALITY OF ARGAO"), QDate(2024, 3, 1),
                                       QDate(2024, 3, 31), QDateTime(QDate(2024, 4, 1), QTime(8, 0))});
    EXPECT_EQ(pages.setup.paperKind, report::PaperKind::Folio);
    const QString pdf = dir.file(QStringLiteral("rci.pdf"));
    ASSERT_TRUE(report::writePdf(pages, pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("REPORT OF CHECKS ISSUED"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("2,400.00"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("From Mar 1,2024 to Mar 31,2024"))) << qPrintable(text);

    // Sorting fixes which check lands on which sheet row. Records start at row 5, so 1001 is on
    // row 5 and "1006-09", the fourth, is on row 8. Cells are addressed as row, then column.
    t.sortBy(QStringLiteral("CheckNum"));
    xlsx::Workbook wb = xlsx::Workbook::create();
    checks::WriteChecksIssuedSheet(wb.sheet(1), t);
    xlsx::Worksheet& s = wb.sheet(1);
    EXPECT_EQ(s.value({5, 2}).type, xlsx::CellValue::Type::Number); // a date
    EXPECT_EQ(s.text({5, 3}), "1001");
    EXPECT_EQ(s.text({5, 4}), "DV-1001");
    EXPECT_EQ(s.text({5, 6}), "ACME SUPPLY");
    EXPECT_EQ(s.text({5, 7}), "Office supplies");
    EXPECT_EQ(s.text({5, 8}), "500");
    EXPECT_EQ(s.text({8, 3}), "1006-09");
    EXPECT_TRUE(s.value({4, 3}).isEmpty());

    // The export saves in the reports folder under the program folder, so that is pointed at the
    // test's temporary directory first.
    xlsx::SpreadsheetApp::setProgramFolder(dir.path());
    xlsx::ScopedDesktopOpener desktop;
    ASSERT_TRUE(checks::ExportChecksIssued(nullptr, t, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    EXPECT_EQ(desktop.opened(),
              QStringList{dir.file(QStringLiteral("reports/Checks Issued 2024-03-01 to 2024-03-31.xlsx"))});
    // The program folder is a static setting that outlives the test. It is put back before the
    // skip below, which would leave the test without reaching a later reset.
    xlsx::SpreadsheetApp::setProgramFolder({});

    // The checks above need no outside program, so they run even where the rest is skipped.
    if (const QString missing = missingOutsideReaders(); !missing.isEmpty())
        GTEST_SKIP() << qPrintable(missing);
    const QString saved = dir.file(QStringLiteral("reports/Checks Issued 2024-03-01 to 2024-03-31.xlsx"));
    const QJsonObject book = openpyxlRead(saved);
    const QJsonObject cells =
        book["sheet"].toObject()[book["active"].toString()].toObject()["cells"].toObject();
    // C5 is row 5, column 3, the same cell read through the program's own reader above. H6 is the
    // amount of 1002, the second check.
    EXPECT_EQ(cells["C5"].toObject()["value"].toString(), "1001");
    EXPECT_DOUBLE_EQ(cells["H6"].toObject()["value"].toDouble(), 1200.0);
    const QMap<QString, Csv> csv = libreOfficeCsv(saved);
    // Exactly one sheet is required before first() is used. F8 is the payee column on the row of
    // "1006-09".
    ASSERT_EQ(csv.size(), 1);
    EXPECT_EQ(csvCell(csv.first(), QStringLiteral("F8")), "MERALCO");
}

} // namespace
} // namespace vantor::test
