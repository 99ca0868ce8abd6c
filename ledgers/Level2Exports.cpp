/*
 * Writes level-2 data that is already loaded into a worksheet the caller supplies; nothing here
 * reads the database or saves a file. Each function fills its heading cells first, then one row
 * per list entry, then formats the amount columns. The row counter ends on the last row written
 * and is the return value.
 */
#include "ledgers/Level2Exports.h"

#include "platform/xlsx/Workbook.h"

namespace vantor {

namespace {
using xlsx::CellRef;
} // namespace

int ExportLevel2Ledger(xlsx::Worksheet& sheet, const Level2ExportHeading& heading,
                       const QList<Level2LedgerRow>& lines) {
    const Level2Selection& h = heading.Selection;
    constexpr int first = 8;
    sheet.setText(CellRef{3, 4}, h.FundCode);
    sheet.setText(CellRef{4, 4}, h.AcctName);
    sheet.setText(CellRef{4, 8}, h.AcctCode);
    sheet.setText(CellRef{5, 4}, h.SubName);
    sheet.setText(CellRef{5, 8}, h.SubCode);
    sheet.setText(CellRef{6, 4}, heading.Sub2Name);
    sheet.setText(CellRef{6, 8}, heading.Sub2Code);
    // Starts one above the first data row because the loop increments before it writes. Three
    // lines fill rows 8 to 10 and leave row at 10, which the border range below relies on.
    int row = first - 1;
    for (const Level2LedgerRow& l : lines) {
        ++row;
        // An invalid date or an empty text writes nothing, so the cell keeps what the template has
        // there. The opening row, for example, has no JEVNum.
        if (l.Date.isValid()) sheet.setDate(CellRef{row, 2}, l.Date, QStringLiteral("mm/dd/yyyy"));
        if (!l.JEVNum.isEmpty()) sheet.setText(CellRef{row, 3}, l.JEVNum);
        if (!l.Particulars.isEmpty()) sheet.setText(CellRef{row, 4}, l.Particulars);
        // Amounts are written even when zero, unlike in the list export.
        sheet.setNumber(CellRef{row, 6}, l.Debit);
        sheet.setNumber(CellRef{row, 7}, l.Credit);
        sheet.setNumber(CellRef{row, 8}, l.Balance);
    }
    if (row < first) return row; // an empty ledger: the heading alone, nothing to border
    // Three lines give B8:H10. Column E lies inside the bordered block although no value is
    // written to it.
    const xlsx::Range data(CellRef{first, 2}, CellRef{row, 8});
    sheet.setNumberFormat(xlsx::Range(CellRef{first, 6}, CellRef{row, 8}), xlsx::numfmt::Accounting2);
    for (xlsx::BorderIndex side : {xlsx::BorderIndex::Left, xlsx::BorderIndex::Right, xlsx::BorderIndex::Top,
                                   xlsx::BorderIndex::Bottom})
        sheet.setBorder(data, side, xlsx::LineStyle::Continuous);
    return row;
}

int ExportLevel2List(xlsx::Worksheet& sheet, const Level2ExportHeading& heading,
                     const QList<Level2Account>& rows) {
    const Level2Selection& h = heading.Selection;
    sheet.setColumnWidth(xlsx::Range::parse(QStringLiteral("B:B")), 45);
    sheet.setColumnWidth(xlsx::Range::parse(QStringLiteral("C:D")), 14);
    // Puts a name in column A and its value in column B of one heading row.
    const auto label = [&](int row, const QString& name, const QString& value) {
        sheet.setText(CellRef{row, 1}, name);
        sheet.setText(CellRef{row, 2}, value);
    };
    label(1, QStringLiteral("FUND"), QStringLiteral(" %1 ").arg(h.FundCode));
    label(2, QStringLiteral("Econ Unit"), h.EconUnit + QStringLiteral(" - ") + heading.EconUnitName);
    label(3, QStringLiteral("GL Acct"), h.AcctCode + QStringLiteral(" - ") + h.AcctName);
    label(4, QStringLiteral("SL Acct"), h.SubCode + QStringLiteral(" - ") + h.SubName);
    int column = 1;
    for (const char* title : {"CODE", "NAME", "DEBIT", "CREDIT"})
        sheet.setText(CellRef{5, column++}, QString::fromLatin1(title));
    int row = 5;
    for (const Level2Account& r : rows) {
        ++row;
        sheet.setText(CellRef{row, 1}, r.Code);
        sheet.setText(CellRef{row, 2}, r.Name);
        // A zero amount leaves its cell blank, so an account shows a figure on its normal side
        // alone, or none at all.
        if (!r.Debit.isZero()) sheet.setNumber(CellRef{row, 3}, r.Debit);
        if (!r.Credit.isZero()) sheet.setNumber(CellRef{row, 4}, r.Credit);
    }
    // The amount columns as a whole, as the rows below may be filled by hand.
    sheet.setNumberFormat(xlsx::Range::parse(QStringLiteral("C:D")), xlsx::numfmt::RedNegative2);
    return row;
}

} // namespace vantor
