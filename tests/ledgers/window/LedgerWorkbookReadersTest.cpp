// The ledger workbooks as other programs read them: openpyxl sees the cells, formats and borders, and
// LibreOffice opens every one and recalculates the schedule's sums.
#include "ledgers/window/LedgerExportFiles.h"
#include "ledgers/window/SL.h"
#include "tests/ledgers/LedgerExportFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace vantor::test {
namespace {

// Writes the ledger, schedule and level-2 workbooks with the program's own export functions, then
// reads the files back through openpyxl and LibreOffice, which know nothing of the writer. The
// exports come first and share one heading and one row, so a value put in once can be followed
// into several layouts. Openpyxl answers for stored values, formats, borders and widths;
// LibreOffice answers for whether a file opens and what its formulas come to. The order matters
// where a later export writes to a name already used, so two checks stand right beside their
// export.
class LedgerWorkbookReadersTest : public LedgerExportFixture {};

// A sheet or address that is not there gives an empty object, not an error: its text then reads as
// "" and its number as 0, which fails the comparisons below.
QJsonObject cell(const QJsonObject& book, const QString& sheet, const QString& address) {
    return book[QStringLiteral("sheet")][sheet][QStringLiteral("cells")][address].toObject();
}

TEST_F(LedgerWorkbookReadersTest, OpenpyxlAndLibreOfficeReadEveryLedgerWorkbook) {
    const GridExportHeading heading{"100", "Cash in Bank", "10102010", "2026", "Proper bank", "B01"};
    // The amounts are empty, 150 and -150. The -150 is the one looked for again below, at I7 and
    // later at J7 of SL.xlsx.
    const QList<SubsidiaryLedgerRow> rows{{QDate(2026, 1, 15),
                                           "100-2026-01-00017",
                                           "Payment",
                                           {},
                                           Currency::fromPesos(150),
                                           "CKD",
                                           Currency::fromPesos(-150),
                                           "DV-3",
                                           "JUAN",
                                           "CK-77"}};
    ASSERT_TRUE(ExportAccountLedgersWorkbook(nullptr, database(), state(EconUnitChoice::Proper),
                                             {{"10102010", "Cash in Bank", true}}));
    ASSERT_TRUE(ExportGeneralLedgerGrid(nullptr, heading,
                                        {{QDate(2026, 1, 5),
                                          "100-2026-01-00001",
                                          "Fund transfer",
                                          "GJ",
                                          Currency::fromPesos(300),
                                          {},
                                          Currency::fromPesos(300)}}));
    // Read at once, while the file still holds the general ledger's row, and not with the other
    // LibreOffice checks at the end.
    EXPECT_EQ(csvCell(libreOfficeCsv(report("GL.xlsx")).value("Sheet1"), "H7"), "300"); // before the summary
    ASSERT_TRUE(ExportLedgerGridFile(nullptr, LedgerGrid::JournalLedger, heading, rows));
    ASSERT_TRUE(ExportLedgerGridFile(nullptr, LedgerGrid::SubsidiaryLedgerWide, heading, rows));
    ASSERT_TRUE(ExportLedgerGridFile(nullptr, LedgerGrid::SubsidiaryLedger, heading, rows));
    QList<SubsidiaryRow> subs(2);
    subs[0].SubAcctCode = "B01";
    // 1,365.50, so that the schedule's sum has centavos. Neither subsidiary gets a credit.
    subs[0].EndDebit = Currency::fromCentavos(136550);
    subs[1].SubAcctCode = "B02";
    subs[1].EndDebit = Currency::fromPesos(400);
    ASSERT_TRUE(ExportSubsidiaryScheduleFile(
        nullptr, {"PROVINCE", "CAPITOL", QDate(2026, 3, 31), "GENERAL FUND", "10102010", "Cash in Bank"},
        subs));

    ASSERT_TRUE(ExportLedgerGridFile(nullptr, LedgerGrid::SubsidiarySummary, heading, rows));
    Level2ExportHeading level2;
    level2.Selection.FundCode = "100";
    level2.Selection.AcctCode = "10102010";
    level2.Sub2Code = "X1";
    ASSERT_TRUE(ExportLevel2LedgerFile(
        nullptr, level2,
        {{QDate(2026, 3, 2), "Market fees", Currency::fromPesos(70), {}, "V06", Currency::fromPesos(70)}}));
    ASSERT_TRUE(ExportLevel2ListFile(nullptr, level2, {{"X1", "Stall fees", Currency::fromPesos(70), {}}}));

    // openpyxl: values, formats and borders.
    const QJsonObject all = openpyxlRead(report("GF SL 2026 March.xlsx"));
    EXPECT_EQ(all["sheets"].toArray(), (QJsonArray{"Template", "10102010"}));
    EXPECT_EQ(cell(all, "10102010", "C6")["value"].toString(), "GENERAL FUND - PROPER");
    // A true date cell comes back as a date with midnight as its time; a date written as text
    // would come back just as it was typed.
    EXPECT_EQ(cell(all, "10102010", "A14")["value"].toString(), "2026-01-01T00:00:00");
    EXPECT_EQ(cell(all, "10102010", "A14")["format"].toString(), "mm/dd/yyyy");
    EXPECT_EQ(cell(all, "10102010", "F22")["value"].toDouble(), 1390.0);
    EXPECT_EQ(cell(all, "10102010", "F22")["format"].toString(), xlsx::numfmt::Accounting2);
    EXPECT_EQ(cell(all, "10102010", "H17")["value"].toString(), "CK-77");

    const QJsonObject sl = openpyxlRead(report("SL.xlsx"));
    // The last five digits of 100-2026-01-00017. They must be stored as text: a number would lose
    // the zeros, and toString() would give "" for it.
    EXPECT_EQ(cell(sl, "Sheet1", "C7")["value"].toString(), "00017");
    EXPECT_EQ(cell(sl, "Sheet1", "I7")["value"].toDouble(), -150.0);
    EXPECT_EQ(cell(sl, "Sheet1", "I7")["borders"].toObject()["right"].toString(), "thin");
    EXPECT_EQ(cell(sl, "Sheet1", "B7")["borders"].toObject()["top"].toString(), "thin");

    const QJsonObject list = openpyxlRead(report("SL2 List.xlsx"));
    EXPECT_EQ(cell(list, "Sheet1", "C6")["value"].toDouble(), 70.0);
    // The width set for this column is 45; the stored one is about 0.7 wider, hence the tolerance
    // instead of an exact match.
    EXPECT_NEAR(list["sheet"]["Sheet1"]["widths"]["B"].toDouble(), 45.7, 0.05); // the file adds the padding

    const QJsonObject schedule = openpyxlRead(report("SL Schedule.xlsx"));
    // Openpyxl does not calculate, so the formula's own text is what it returns. The result is
    // checked through LibreOffice further down.
    EXPECT_EQ(cell(schedule, "Sheet1", "C9")["value"].toString(), "=SUM(C7:C8)");
    EXPECT_EQ(cell(schedule, "Sheet1", "C9")["format"].toString(), xlsx::numfmt::Accounting2);

    // LibreOffice: each converts, the sums recalculated.
    for (const char* name : {"GF SL 2026 March.xlsx", "GL.xlsx", "SLJournal.xlsx", "NewSL.xlsx", "SL.xlsx",
                             "SL2.xlsx", "SL2 List.xlsx"}) {
        const auto sheets = libreOfficeCsv(report(QString::fromLatin1(name)));
        // An expectation, not an assertion, so one workbook that fails to convert does not hide
        // the state of those after it.
        EXPECT_FALSE(sheets.isEmpty()) << name;
    }
    const auto csv = libreOfficeCsv(report("SL Schedule.xlsx"));
    ASSERT_TRUE(csv.contains("Sheet1"));
    // 1365.50 + 400 from C7 and C8. The column D sum is 0 because no credit was set.
    EXPECT_EQ(csvCell(csv["Sheet1"], "C9"), "1765.5");
    EXPECT_EQ(csvCell(csv["Sheet1"], "D9"), "0");
    EXPECT_EQ(csvCell(csv["Sheet1"], "A3"), "As of March 31, 2026");

    // The "Tavro" layout writes the same working copy as the default one.
    ASSERT_TRUE(ExportLedgerGridFile(nullptr, LedgerGrid::SubsidiaryLedgerWide2, heading, rows));
    // Comes last because it writes SL.xlsx again. The balance checked at I7 above stands one
    // column further right in this layout.
    EXPECT_EQ(csvCell(libreOfficeCsv(report("SL.xlsx")).value("Sheet1"), "J7"), "-150");
}

} // namespace
} // namespace vantor::test
