/*
 * Writes ledger rows into a worksheet from a table of layouts instead of one routine per grid. The
 * two public exporters copy their own row type into the common GridRow, and exportRows then looks
 * up the layout, fills the heading, writes the kept rows one below the other and last formats and
 * borders the filled range. A layout decides which columns appear, which rows are dropped and how
 * far the border reaches, so a change to a grid's form is mostly a change to its entry in
 * layoutOf.
 */
#include "ledgers/LedgerGridExports.h"

#include "platform/xlsx/Workbook.h"

#include <optional>
#include <vector>

namespace vantor {

namespace {

using xlsx::CellRef;

// One grid row as the exports read it.
struct GridRow {
    QDate Date;
    QString JEVNum, Particulars, Ref, JEVType, DVNum, Payee, CheckNum;
    Currency Debit, Credit;
    // Unset means the row has no balance, which leaves the cell unwritten; a balance of zero is
    // still written.
    std::optional<Currency> Balance;
};

// What a column shows: a date, a text field, a voucher number's serial, or an amount (always, only when not
// zero, or the balance where the row has one).
enum class Kind { Date, Text, Serial, Amount, AmountNonZero, Balance };
// WithJEVNum drops rows without a voucher number, WithDate those without a valid date. Dropped
// rows leave no gap in the sheet.
enum class Keep { All, WithJEVNum, WithDate };

// Kind decides which pointer is used: text for Text and Serial, amount for Amount and
// AmountNonZero. Date and Balance read fixed members of GridRow and leave both null. writeCell
// does not test the pointers, so build columns with the helpers below, which set the matching one.
struct Column {
    int column; // 2 = B
    Kind kind;
    QString GridRow::*text = nullptr;
    Currency GridRow::*amount = nullptr;
};

Column date(int c) {
    return {c, Kind::Date};
}
Column text(int c, QString GridRow::*field) {
    return {c, Kind::Text, field};
}
Column serial(int c) {
    return {c, Kind::Serial, &GridRow::JEVNum};
}
// The kind given must be one of the two that read the amount pointer; balance() covers the third.
Column amount(int c, Currency GridRow::*field, Kind kind = Kind::Amount) {
    return {c, kind, nullptr, field};
}
Column balance(int c) {
    return {c, Kind::Balance};
}

// One grid's form in the sheet. Column numbers count from 1, so 8 is H, and lastColumn matters
// only when borders is set.
struct Layout {
    int rightColumn; // the header's year and code column
    bool subsidiary; // D5 and the right column's row 5
    Keep keep;
    bool borders;
    int lastColumn; // the bordered range's last column
    std::vector<Column> columns;
};

const Layout& layoutOf(LedgerGrid grid) {
    using R = GridRow;
    // The layouts are built once, on the first call, and live to the program's end, so returning
    // references to them is sound. This grid alone shows Ref, in column E.
    static const Layout general{8,
                                false,
                                Keep::All,
                                false,
                                8,
                                {date(2), serial(3), text(4, &R::Particulars), text(5, &R::Ref),
                                 amount(6, &R::Debit), amount(7, &R::Credit), balance(8)}};
    // Shares the general ledger's template but leaves column E unwritten and borders the rows.
    static const Layout summary{8,
                                false,
                                Keep::All,
                                true,
                                8,
                                {date(2), serial(3), text(4, &R::Particulars), amount(6, &R::Debit),
                                 amount(7, &R::Credit), balance(8)}};
    // Shows the voucher number in full rather than its serial, and has no balance column because
    // journal rows carry none.
    static const Layout journal{7,
                                false,
                                Keep::All,
                                true,
                                7,
                                {date(2), text(3, &R::JEVNum), text(4, &R::Particulars), amount(6, &R::Debit),
                                 amount(7, &R::Credit)}};
    // The balance stands in column I, so the border takes it in.
    static const Layout subsidiary{8,
                                   true,
                                   Keep::All,
                                   true,
                                   9,
                                   {date(2), serial(3), text(4, &R::Particulars), amount(6, &R::Debit),
                                    amount(7, &R::Credit), text(8, &R::JEVType), balance(9)}};
    // Rows without a voucher number are left out here, even when they hold amounts or a balance.
    static const Layout wide{8,
                             true,
                             Keep::WithJEVNum,
                             true,
                             10,
                             {date(2), text(3, &R::JEVNum), text(4, &R::Payee), text(5, &R::CheckNum),
                              text(6, &R::DVNum), amount(7, &R::Debit), amount(8, &R::Credit), balance(9)}};
    // Zero debits and credits stay blank, so a line shows just the side it was posted to.
    static const Layout wide2{10,
                              true,
                              Keep::WithDate,
                              true,
                              10,
                              {date(2), text(3, &R::JEVNum), text(4, &R::DVNum), text(5, &R::Payee),
                               text(6, &R::Particulars), text(7, &R::CheckNum),
                               amount(8, &R::Debit, Kind::AmountNonZero),
                               amount(9, &R::Credit, Kind::AmountNonZero), balance(10)}};
    switch (grid) {
    case LedgerGrid::GeneralLedger:
        return general;
    case LedgerGrid::SubsidiarySummary:
        return summary;
    case LedgerGrid::JournalLedger:
        return journal;
    case LedgerGrid::SubsidiaryLedger:
        return subsidiary;
    case LedgerGrid::SubsidiaryLedgerWide:
        return wide;
    case LedgerGrid::SubsidiaryLedgerWide2:
        break;
    }
    // The last grid leaves the switch by break, so the function returns a layout on every path.
    return wide2;
}

// CellRef takes the row first: {3, 4} is D3. With rightColumn 8 the year goes to H3 and the code
// to H4.
void writeHeading(xlsx::Worksheet& sheet, const Layout& layout, const GridExportHeading& h) {
    sheet.setText(CellRef{3, 4}, h.FundCode);
    sheet.setText(CellRef{4, 4}, h.AcctName);
    sheet.setText(CellRef{3, layout.rightColumn}, h.Year);
    sheet.setText(CellRef{4, layout.rightColumn}, h.AcctCode);
    if (layout.subsidiary) {
        sheet.setText(CellRef{5, 4}, h.SubName);
        sheet.setText(CellRef{5, layout.rightColumn}, h.SubCode);
    }
}

bool isAmount(Kind k) {
    return k == Kind::Amount || k == Kind::AmountNonZero || k == Kind::Balance;
}

void writeCell(xlsx::Worksheet& sheet, CellRef at, const Column& c, const GridRow& r) {
    switch (c.kind) {
    case Kind::Date:
        if (r.Date.isValid()) sheet.setDate(at, r.Date, QStringLiteral("mm/dd/yyyy"));
        return;
    case Kind::Text:
    case Kind::Serial: {
        // A Serial column shortens "2024-03-00012" to "00012"; a Text column writes the field
        // unchanged. Empty text leaves the template's cell as it was.
        const QString t = c.kind == Kind::Serial ? TextAfterLastDash(r.*c.text) : r.*c.text;
        if (!t.isEmpty()) sheet.setText(at, t);
        return;
    }
    case Kind::Amount:
        // A zero is written as a number here, unlike in the AmountNonZero case.
        return sheet.setNumber(at, r.*c.amount);
    case Kind::AmountNonZero:
        if (!(r.*c.amount).isZero()) sheet.setNumber(at, r.*c.amount);
        return;
    case Kind::Balance:
        if (r.Balance) sheet.setNumber(at, *r.Balance);
        return;
    }
}

int exportRows(xlsx::Worksheet& sheet, LedgerGrid grid, const GridExportHeading& heading,
               const QList<GridRow>& rows) {
    const Layout& layout = layoutOf(grid);
    writeHeading(sheet, layout, heading);
    // Starts one above the first data row and advances only for kept rows. Of three rows with the
    // middle one dropped, the others land in 7 and 8 and 8 is returned; with none kept the result
    // is 6.
    int row = kGridFirstRow - 1;
    for (const GridRow& r : rows) {
        if (layout.keep == Keep::WithJEVNum && r.JEVNum.isEmpty()) continue;
        if (layout.keep == Keep::WithDate && !r.Date.isValid()) continue;
        ++row;
        for (const Column& c : layout.columns)
            writeCell(sheet, CellRef{row, c.column}, c, r);
    }
    if (row < kGridFirstRow) return row; // nothing to format or border
    // The format covers the column's whole filled range, including cells left blank for a zero
    // amount or a missing balance.
    for (const Column& c : layout.columns)
        if (isAmount(c.kind))
            sheet.setNumberFormat(xlsx::Range(CellRef{kGridFirstRow, c.column}, CellRef{row, c.column}),
                                  xlsx::numfmt::Accounting2);
    if (layout.borders) {
        // The range runs from column B over the rows written: twelve rows of the subsidiary layout
        // give B7:I18.
        const xlsx::Range data(CellRef{kGridFirstRow, 2}, CellRef{row, layout.lastColumn});
        for (xlsx::BorderIndex side : {xlsx::BorderIndex::Left, xlsx::BorderIndex::Right,
                                       xlsx::BorderIndex::Top, xlsx::BorderIndex::Bottom})
            sheet.setBorder(data, side, xlsx::LineStyle::Continuous);
    }
    return row;
}

} // namespace

// Output names are not unique: the general ledger and the summary share "GL.xls", and two
// subsidiary layouts share "SL.xls" though their templates differ.
LedgerGridFiles LedgerGridFilesOf(LedgerGrid grid) {
    switch (grid) {
    case LedgerGrid::GeneralLedger:
    case LedgerGrid::SubsidiarySummary:
        return {QStringLiteral("GL template.xls"), QStringLiteral("GL.xls")};
    case LedgerGrid::JournalLedger:
        return {QStringLiteral("SLJournal template.xls"), QStringLiteral("SLJournal.xls")};
    case LedgerGrid::SubsidiaryLedger:
        return {QStringLiteral("SL template.xls"), QStringLiteral("SL.xls")};
    case LedgerGrid::SubsidiaryLedgerWide:
        return {QStringLiteral("NewSL template.xls"), QStringLiteral("NewSL.xls")};
    case LedgerGrid::SubsidiaryLedgerWide2:
        break;
    }
    return {QStringLiteral("SLNew template.xls"), QStringLiteral("SL.xls")};
}

QString TextAfterLastDash(const QString& text) {
    const qsizetype dash = text.lastIndexOf(QLatin1Char('-'));
    // The limit of 20 applies only after a dash; text without one is returned uncut. A dash at the
    // very end gives empty text, and the serial column then writes nothing.
    return dash < 0 ? text : text.mid(dash + 1, 20);
}

int ExportGeneralLedger(xlsx::Worksheet& sheet, const GridExportHeading& heading,
                        const QList<LedgerRow>& rows) {
    QList<GridRow> grid;
    grid.reserve(rows.size());
    // GridRow is filled by position, so the order must follow its declaration. The four empty
    // values are JEVType, DVNum, Payee and CheckNum; two swapped strings would still compile.
    for (const LedgerRow& r : rows)
        grid << GridRow{r.Date, r.JEVNum, r.Particulars, r.Ref, {}, {}, {}, {}, r.Debit, r.Credit, r.Balance};
    return exportRows(sheet, LedgerGrid::GeneralLedger, heading, grid);
}

// Ref is left empty, as these rows supply none and only the general-ledger layout shows it. That
// grid belongs to ExportGeneralLedger.
int ExportLedgerGrid(xlsx::Worksheet& sheet, LedgerGrid grid, const GridExportHeading& heading,
                     const QList<SubsidiaryLedgerRow>& rows) {
    QList<GridRow> out;
    out.reserve(rows.size());
    for (const SubsidiaryLedgerRow& r : rows)
        out << GridRow{r.Date,  r.JEVNum,   r.Particulars, {},       r.JEVType, r.DVNum,
                       r.Payee, r.CheckNum, r.Debit,       r.Credit, r.Balance};
    return exportRows(sheet, grid, heading, out);
}

} // namespace vantor
