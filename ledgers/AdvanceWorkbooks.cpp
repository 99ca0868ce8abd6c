/*
 * Fills a worksheet from a table already in memory and, in all but the plain grid export, closes
 * the rows with totals. These exports walk the table by index while a row counter moves down from
 * a fixed first row; where the counter stops is the total row, and the sums, borders and
 * signatories take their places from it. Rows and columns count from 1. Blocks that come with the
 * template are moved at a set moment: under the totals after the rows are written in the status
 * export, but before any row is written in the payroll export, because its delete runs through the
 * data area.
 */
#include "ledgers/AdvanceWorkbooks.h"

#include "platform/data/MemTable.h"
#include "platform/xlsx/Workbook.h"

namespace vantor {

using xlsx::BorderIndex;
using xlsx::CellRef;
using xlsx::LineStyle;
using xlsx::Range;

namespace {

constexpr int kListFirstRow = 9;
constexpr int kForm12FirstRow = 11;
constexpr int kPayrollFirstRow = 13;
// The form's column sums start above its first data row, over the heading rows (text, which SUM skips).
constexpr int kSumsFrom = 9;
constexpr int kSheetEnd = 1000; // the rows below the totals whose borders are cleared

// An invalid date gives an empty text. In the pattern MM is the month; mm would be read as
// minutes.
QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// The sum of a column from kSumsFrom (or `from`) to the row above `total`. A list without rows has nothing to
// sum: its total is 0, as a formula over its own cell would be a circular reference.
void columnSum(xlsx::Worksheet& sheet, int total, int c, int from = kSumsFrom) {
    // With from = 9 and total = 9 there is no row between them, so a plain 0 is written. An empty
    // table in the two forms that start lower still takes the formula, over heading rows alone.
    if (total <= from) {
        sheet.setNumber(CellRef{total, c}, Currency());
        return;
    }
    // For column 5 with from = 9 and total = 12 this gives =SUM(E9:E11). The marker %1 stands
    // twice and the first arg fills both places.
    sheet.setFormula(CellRef{total, c},
                     QStringLiteral("=SUM(%1%2:%1%3)").arg(xlsx::columnName(c)).arg(from).arg(total - 1));
}

void headingCells(xlsx::Worksheet& sheet, const AdvanceHeading& h) {
    sheet.setText(CellRef{3, 1}, h.AccountName);
    sheet.setText(CellRef{4, 1}, h.asOfLine());
}

// Each side of the range's outline removed (the rows from the totals down to the end of the used sheet).
void clearOutline(xlsx::Worksheet& sheet, const Range& range) {
    for (BorderIndex i :
         {BorderIndex::EdgeTop, BorderIndex::EdgeBottom, BorderIndex::EdgeLeft, BorderIndex::EdgeRight})
        sheet.setBorder(range, i, LineStyle::None);
}

// The style passed in reaches the top and bottom edges alone; the sides stay single, which gives
// the payroll total its double rule above and below.
void outline(xlsx::Worksheet& sheet, const Range& range, LineStyle topAndBottom = LineStyle::Continuous) {
    sheet.setBorder(range, BorderIndex::EdgeTop, topAndBottom);
    sheet.setBorder(range, BorderIndex::EdgeBottom, topAndBottom);
    sheet.setBorder(range, BorderIndex::EdgeLeft, LineStyle::Continuous);
    sheet.setBorder(range, BorderIndex::EdgeRight, LineStyle::Continuous);
}

// A zero amount leaves the cell untouched, so the form shows a blank there instead of 0.
void amountIfNotZero(xlsx::Worksheet& sheet, CellRef cell, Currency amount) {
    if (amount != Currency()) sheet.setNumber(cell, amount);
}

// Date, name, particulars and number of an advance in columns 1 to 4.
void advanceTexts(xlsx::Worksheet& sheet, int row, const data::Record& r) {
    sheet.setText(CellRef{row, 1}, dateText(r.asDate(QStringLiteral("JEVDate"))));
    sheet.setText(CellRef{row, 2}, r.asString(QStringLiteral("Name")));
    sheet.setText(CellRef{row, 3}, r.asString(QStringLiteral("Particulars")));
    sheet.setText(CellRef{row, 4}, r.asString(QStringLiteral("JEVNum")));
}

} // namespace

void ExportUnliquidatedList(xlsx::Worksheet& sheet, const AdvanceHeading& h, const data::MemTable& D) {
    headingCells(sheet, h);
    // The counter moves only when a row is written, so settled advances leave no gap and the sheet
    // row cannot be worked out from i. Three written rows fill 9 to 11, the total goes to 12, the
    // signatories to 14 and their positions to 15.
    int row = kListFirstRow;
    for (int i = 0; i < D.recordCount(); ++i) {
        const data::Record r = D.record(i);
        const Currency balance = r.asCurrency(QStringLiteral("Balance"));
        if (balance == Currency()) continue; // settled: no row (an over-liquidated one is shown)
        sheet.setText(CellRef{row, 1}, dateText(r.asDate(QStringLiteral("JEVDate"))));
        sheet.setText(CellRef{row, 2}, r.asString(QStringLiteral("JEVNum")));
        sheet.setText(CellRef{row, 3}, r.asString(QStringLiteral("Name")));
        sheet.setText(CellRef{row, 4}, r.asString(QStringLiteral("Particulars")));
        sheet.setNumber(CellRef{row, 6}, balance);
        ++row;
    }
    const int total = row;
    sheet.setBorder(Range(CellRef{total, 1}, CellRef{total, 6}), BorderIndex::EdgeTop, LineStyle::Continuous);
    // Balances stand in column 6; the data rows leave column 5 free, and the signatory block uses
    // it for the accountant.
    columnSum(sheet, total, 6, kListFirstRow);
    sheet.setText(CellRef{total + 2, 2}, QStringLiteral("Prepared by:"));
    sheet.setText(CellRef{total + 2, 3}, h.PreparedBy);
    sheet.setText(CellRef{total + 2, 4}, QStringLiteral("Certified Correct:"));
    sheet.setText(CellRef{total + 2, 5}, h.Accountant);
    sheet.setText(CellRef{total + 3, 3}, h.PreparedByPosition);
    sheet.setText(CellRef{total + 3, 5}, h.AccountantPosition);
}

void ExportGridToExcel(xlsx::Worksheet& sheet, const AdvanceHeading& h, const data::MemTable& table) {
    headingCells(sheet, h);
    const data::FieldDefs& fields = table.fields();
    for (int i = 0; i < table.recordCount(); ++i) {
        const data::Record r = table.record(i);
        for (int f = 0; f < fields.size(); ++f) {
            const data::FieldDef& def = fields.at(f);
            // The column comes from the field's position, so a nested or null field leaves its own
            // cell empty and the later fields keep their columns.
            const CellRef cell{kListFirstRow + i, f + 1};
            if (def.type == data::FieldType::Nested || r.isNull(def.name)) continue;
            // Currency alone goes in as a number. Types other than currency and date fall to the
            // last branch and become text, whole numbers included.
            if (def.type == data::FieldType::Currency)
                sheet.setNumber(cell, r.asCurrency(def.name));
            else if (def.type == data::FieldType::Date)
                sheet.setText(cell, dateText(r.asDate(def.name)));
            else
                sheet.setText(cell, r.asString(def.name));
        }
    }
}

void ExportCashAdvanceStatus(xlsx::Worksheet& sheet, const AdvanceHeading& h, const data::MemTable& Ind) {
    // The order here is the column order, 5 to 15, and must follow the headings of the template.
    // The loop below counts to 11, the length of this list, so the two change together.
    static const char* const amounts[] = {"PrBegin",       "PrLiqAmt",    "PrEnd",       "CurGranted",
                                          "CurLiqAmt",     "CurBalance",  "CurTotal",    "A_2Months",
                                          "A_Over2Months", "A_1to5Years", "A_Over5Years"};
    headingCells(sheet, h);
    int row = kListFirstRow;
    for (int i = 0; i < Ind.recordCount(); ++i, ++row) {
        const data::Record r = Ind.record(i);
        advanceTexts(sheet, row, r);
        for (int c = 0; c < 11; ++c)
            amountIfNotZero(sheet, CellRef{row, 5 + c}, r.asCurrency(QString::fromLatin1(amounts[c])));
    }
    const int total = row;
    // The old borders go before the line above the totals is drawn and before the footer is copied
    // in; later it would take off that new line too.
    clearOutline(sheet, Range(CellRef{total, 1}, CellRef{kSheetEnd, 16}));
    sheet.setText(CellRef{total, 4}, QStringLiteral("GRAND TOTAL"));
    sheet.setBorder(Range(CellRef{total, 1}, CellRef{total, 8}), BorderIndex::EdgeTop, LineStyle::Continuous);
    for (int c = 5; c <= 15; ++c)
        columnSum(sheet, total, c);
    // The template keeps its footer (the signatories) beside the heading; it goes under the totals.
    const Range footer = Range::parse(QStringLiteral("P1:AD8"));
    // The block is 15 columns by 8 rows and lands in columns A to O, from the row under the
    // totals. Its source is emptied only after the copy, as otherwise blank cells would be moved.
    sheet.copyRange(footer, sheet, CellRef{total + 1, 1});
    sheet.clearContents(footer);
}

void ExportFDPForm12(xlsx::Worksheet& sheet, const AdvanceHeading& h, const data::MemTable& Ind) {
    static const char* const buckets[] = {"F_lessthan30", "F31_90days",  "F91_365days",
                                          "FOver1Year",   "FOver2Years", "FOver3Years"};
    sheet.setText(CellRef{4, 1}, h.asOfLine());
    int row = kForm12FirstRow;
    for (int i = 0; i < Ind.recordCount(); ++i, ++row) {
        const data::Record r = Ind.record(i);
        sheet.setText(CellRef{row, 1}, r.asString(QStringLiteral("Name")));
        // The balance is written even when it is zero, unlike the buckets after it, which stay
        // blank.
        sheet.setNumber(CellRef{row, 2}, r.asCurrency(QStringLiteral("Balance")));
        sheet.setText(CellRef{row, 3}, dateText(r.asDate(QStringLiteral("JEVDate"))));
        sheet.setText(CellRef{row, 4}, r.asString(QStringLiteral("Particulars")));
        for (int c = 0; c < 6; ++c)
            amountIfNotZero(sheet, CellRef{row, 5 + c}, r.asCurrency(QString::fromLatin1(buckets[c])));
    }
    const int total = row;
    clearOutline(sheet, Range(CellRef{total, 1}, CellRef{kSheetEnd, 16}));
    sheet.setText(CellRef{total, 4}, QStringLiteral("GRAND TOTAL"));
    // Drawn after the clearing above, which covers this same row and would remove it.
    outline(sheet, Range(CellRef{total, 1}, CellRef{total, 10}));
    for (int c = 5; c <= 10; ++c)
        columnSum(sheet, total, c);
    // The format runs from the first data row through the total row, so the sums look like the
    // amounts above them.
    sheet.setNumberFormat(Range(CellRef{kForm12FirstRow, 5}, CellRef{total, 10}), xlsx::numfmt::Accounting2);
}

void ExportPayrollFund(xlsx::Worksheet& sheet, const AdvanceHeading& h, const data::MemTable& Ind) {
    const int k = Ind.recordCount();
    sheet.setText(CellRef{8, 1}, h.asOfLine());
    // The footer block goes far enough down to survive the delete, which brings it up under the totals.
    sheet.copyRange(Range::parse(QStringLiteral("A15:L22")), sheet, CellRef{k + 26, 1});
    // Deleting ten rows lifts the copied footer from row k + 26 to k + 16, three rows under the
    // total at k + 13. With k = 5 the rows fill 13 to 17, the total is 18 and the footer starts at
    // 21. This has to come before the rows are written, since they start inside the deleted range.
    sheet.deleteShiftUp(Range::parse(QStringLiteral("A13:L22")));

    int row = kPayrollFirstRow;
    Currency officer; // the running subtotal of the officer's run of rows
    for (int i = 0; i < k; ++i, ++row) {
        const data::Record r = Ind.record(i);
        advanceTexts(sheet, row, r);
        const Currency prEnd = r.asCurrency(QStringLiteral("PrEnd"));
        const Currency curBalance = r.asCurrency(QStringLiteral("CurBalance"));
        sheet.setNumber(CellRef{row, 5}, r.asCurrency(QStringLiteral("PrBegin")));
        sheet.setNumber(CellRef{row, 6}, r.asCurrency(QStringLiteral("PrLiqAmt")));
        sheet.setNumber(CellRef{row, 7}, prEnd);
        sheet.setNumber(CellRef{row, 8}, r.asCurrency(QStringLiteral("CurGranted")));
        sheet.setNumber(CellRef{row, 9}, r.asCurrency(QStringLiteral("CurLiqAmt")));
        sheet.setNumber(CellRef{row, 10}, curBalance);
        sheet.setNumber(CellRef{row, 11}, prEnd + curBalance);
        officer += prEnd + curBalance;
        // A run ends at the last record or where the next name differs; the index is tested first
        // so that no record past the end is read. The table must be ordered by name, or one
        // officer would get several subtotals. Rows of 100 and 50 for one name and 30 for the next
        // leave column 12 blank, then 150, then 30.
        const bool lastOfRun = i + 1 == k || Ind.record(i + 1).asString(QStringLiteral("Name")) !=
                                                 r.asString(QStringLiteral("Name"));
        if (lastOfRun) {
            sheet.setNumber(CellRef{row, 12}, officer);
            officer = Currency();
        }
    }
    const int total = row;
    clearOutline(sheet, Range(CellRef{total, 1}, CellRef{kSheetEnd, 16}));
    sheet.setText(CellRef{total, 3}, QStringLiteral("Grand Total  "));
    outline(sheet, Range(CellRef{kPayrollFirstRow, 1}, CellRef{total, 12}));
    // Column 12 holds one subtotal per run, so its sum equals that of column 11.
    for (int c = 5; c <= 12; ++c)
        columnSum(sheet, total, c);
    sheet.setNumberFormat(Range(CellRef{kPayrollFirstRow, 5}, CellRef{total, 12}), xlsx::numfmt::Accounting2);
    // Comes after the outline of the whole block, whose bottom edge it shares, so that the double
    // line is the one that stays.
    outline(sheet, Range(CellRef{total, 1}, CellRef{total, 12}), LineStyle::Double);
    sheet.selectCell(CellRef{total, 12});
}

} // namespace vantor
