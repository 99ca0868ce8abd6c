#include "legacy/LegacyJournalWorkbook.h"

#include "core/TableNames.h"
#include "journals/Recap.h"
#include "legacy/JournalGrids.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/CodeRow.h"
#include "platform/xlsx/Workbook.h"

#include <algorithm>

namespace vantor::legacy {

using journals::JournalColumns;
using journals::JournalLayout;
using xlsx::CellRef;
using xlsx::Range;
using xlsx::Worksheet;

namespace {

constexpr int kCashReceiptsCodeRow = 10;
constexpr int kCashReceiptsFirstCode = 5; // E
constexpr int kGeneralFirstRow = 9;
// The code row ends by column AX at the latest.
constexpr int kLastCodeRowColumn = 50;

bool exists(db::Query& q) {
    q.open();
    const bool found = !q.eof();
    q.close();
    return found;
}

void positive(Worksheet& sheet, CellRef cell, Currency amount) {
    if (amount > Currency()) sheet.setNumber(cell, amount);
}

// One recapitulation line: A name, B code, C and D the positive amounts.
void recapLine(Worksheet& sheet, int row, const data::Record& r) {
    sheet.setText({row, 1}, r.asString(QStringLiteral("Acct")));
    sheet.setText({row, 2}, r.asString(QStringLiteral("AcctCode")));
    positive(sheet, {row, 3}, r.asCurrency(QStringLiteral("Debit")));
    positive(sheet, {row, 4}, r.asCurrency(QStringLiteral("Credit")));
}

// The lines of a display table from `row`; returns the row after them.
int recapLines(Worksheet& sheet, int row, const data::MemTable& t) {
    for (int i = 0; i < t.recordCount(); ++i, ++row)
        recapLine(sheet, row, t.record(i));
    return row;
}

void totalRow(Worksheet& sheet, int row, int labelColumn, int x) {
    sheet.setText({row, labelColumn}, QStringLiteral("TOTAL"));
    sheet.setFormula({row, 3}, QStringLiteral("=SUM(C4:C%1)").arg(x));
    sheet.setFormula({row, 4}, QStringLiteral("=SUM(D4:D%1)").arg(x));
    sheet.setBold(Range(row, 3, row, 4));
}

} // namespace

LegacyCodeLists CashReceiptsCodeLists(const JournalColumns& cols) {
    return LegacyCodeLists::FromColumns(cols.DebitColumns, cols.CreditColumns, 2, 9);
}

LegacyCodeLists CashReceiptsCodeLists(const xlsx::CodeRow& row) {
    return CashReceiptsCodeLists(journals::ParseJournalColumns(row, 2, 9));
}

void CheckLegacyCodes(db::Transaction& tr, const QString& fundCode, const JournalColumns& cols,
                      int prefixLength,
                      const std::function<void(const QString& code, const QString& text)>& report) {
    db::Query chart(tr.database(), tr);
    chart.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CHART WHERE ACCTCODE = ?"));
    db::Query sub(tr.database(), tr);
    sub.setSql(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE ACCTCODE = :ACCT AND SUBACCTCODE = :SUB")
                   .arg(SubsidiaryTableName(fundCode.trimmed())));
    const auto inChart = [&](const QString& code) {
        chart.bind(0, code);
        return exists(chart);
    };
    const auto subsidiary = [&](const QString& code, const QString& x) {
        sub.bind(QStringLiteral("ACCT"), x.section(u'-', 0, 0));
        sub.bind(QStringLiteral("SUB"), x.section(u'-', 1));
        if (!exists(sub)) report(code, x + QStringLiteral(" is not a valid Subsidiary Account Code."));
    };
    for (const QString& code : cols.DebitColumns) {
        const QString x = code.mid(prefixLength).trimmed();
        const QString main = x.section(u'-', 0, 0);
        if (!inChart(main)) report(code, main + QStringLiteral(" is not a valid Main Account Code."));
        if (x.contains(u'-')) subsidiary(code, x);
    }
    for (const QString& code : cols.CreditColumns) {
        const QString x = code.mid(prefixLength).trimmed();
        const QString main = x.section(u'-', 0, 0);
        if (!inChart(main)) {
            report(code, main + QStringLiteral(" is not a valid Account Code."));
            continue;
        }
        if (x.contains(u'-')) subsidiary(code, x);
    }
}

JournalLayout LegacyCashReceiptsLayout(const QString& fundCode) {
    JournalLayout l;
    l.TemplateName = kOldChartFolder + QStringLiteral("/journal-col.xls");
    l.JournalType = QStringLiteral("COL");
    l.LastRowKey = QStringLiteral("COLLASTLINE");
    l.UnitFolder = false;
    l.CodeRow = kCashReceiptsCodeRow;
    l.CodeFirstColumn = kCashReceiptsFirstCode;
    l.CodeMaxColumn = kLastCodeRowColumn;
    l.PrefixLength = 2;
    l.ListWidth = 9;
    l.FirstDataColumn = kCashReceiptsFirstCode;
    l.AccountCodeWord = QStringLiteral("CODE");
    l.FormatAccountCodes = false;
    l.CenterAccountCodes = true;
    l.ClearAboveEndMark = true;
    l.CarryCodedColumnsOnly = true;
    l.LabelFirstColumn = 2;
    l.LabelLastColumn = 4;
    l.PageTotalBordersDownTo = 50;
    l.GrandTotalBordersDownTo = 43;
    l.LimitPagesSheets = 2;
    l.ProtectFullSheets = false;
    l.ProtectLastSheet = false;
    l.StopOnBadCodes = true;
    l.CheckCodes = [fundCode](db::Transaction& tr, const JournalColumns& cols, const auto& report) {
        CheckLegacyCodes(tr, fundCode, cols, 2, report);
    };
    l.DefineRows = [](data::MemTable& rows, const JournalColumns& cols) {
        DefineCashReceiptsGrid(rows, CashReceiptsCodeLists(cols));
    };
    l.WriteFixedColumns = [](Worksheet& sheet, int row, const data::Record& r, const JournalColumns&,
                             const QString&) {
        const QDate date = r.asDate(QStringLiteral("Date"));
        if (date.isValid()) sheet.setText({row, 2}, date.toString(QStringLiteral("MM/dd/yyyy")));
        const QString number = r.asString(QStringLiteral("JEVNum")).trimmed();
        if (!number.isEmpty()) sheet.setText({row, 3}, number);
        const QString payor = r.asString(QStringLiteral("Payor")).trimmed();
        if (!payor.isEmpty()) sheet.setText({row, 4}, payor);
    };
    l.WriteRecapSheet = [](Worksheet& sheet, journals::RecapTables& tables, const QString&, bool,
                           const QString&) { WriteLegacyRecapSheet(sheet, tables); };
    return l;
}

JournalLayout LegacyGeneralJournalLayout() {
    JournalLayout l;
    l.TemplateName = kOldChartFolder + QStringLiteral("/journal-gen.xls");
    l.JournalType = QStringLiteral("OTH");
    l.LastRowKey = QStringLiteral("GJLASTLINE");
    l.UnitFolder = false;
    l.HeadingCell = QStringLiteral("A3"); // the third report heading
    l.SheetNoCell = QStringLiteral("G5");
    // Written before the sheet is copied, so every copy carries it.
    l.HeaderCells = {{QStringLiteral("G5"), QStringLiteral("Sheet No. 1")}};
    l.CodeRow = kGeneralFirstRow;
    l.FirstDataColumn = 6;
    l.LabelFirstColumn = 1;
    l.LabelLastColumn = 3;
    l.PageTotalRowFormatFrom = 6;
    l.PageTotalRowFormat = xlsx::numfmt::Accounting0;
    l.CarryFormats = true;
    l.CarryErasesBorders = false;
    l.PageTotalBordersDownTo = 57;
    l.GrandTotalBordersDownTo = 59;
    l.LimitPagesSheets = 2;
    l.ProtectFullSheets = false;
    l.ProtectLastSheet = false;
    l.FixedColumns.FirstColumn = 1;
    l.FixedColumns.LastColumn = 7;
    l.FixedColumns.MarkerColumn = 8;
    l.FixedColumns.Codes.assign(9, QString());
    l.FixedColumns.Codes[6] = QStringLiteral("Debit");
    l.FixedColumns.Codes[7] = QStringLiteral("Credit");
    l.DefineRows = [](data::MemTable& rows, const JournalColumns&) { DefineGeneralGrid(rows); };
    l.WriteFixedColumns = [](Worksheet& sheet, int row, const data::Record& r, const JournalColumns&,
                             const QString&) {
        const QString texts[] = {QStringLiteral("Date"), QStringLiteral("JEVNum"),
                                 QStringLiteral("Particulars"), QStringLiteral("AcctCode")};
        for (int i = 0; i < 4; ++i) {
            const QString text = r.asString(texts[i]).trimmed();
            if (!text.isEmpty()) sheet.setText({row, 1 + i}, text);
        }
        // Every row carries both amounts, zero included; the amount columns write the positive ones.
        for (const auto& [column, field] :
             {std::pair{6, QStringLiteral("Debit")}, {7, QStringLiteral("Credit")}}) {
            const Currency amount = r.asCurrency(field);
            if (!(amount > Currency())) sheet.setNumber({row, column}, amount);
        }
    };
    l.WriteRecapSheet = [](Worksheet& sheet, journals::RecapTables& tables, const QString&, bool,
                           const QString&) { WriteGeneralJournalRecapSheet(sheet, tables); };
    return l;
}

void WriteLegacyRecapSheet(Worksheet& sheet, const journals::RecapTables& tables) {
    const int x = recapLines(sheet, 9, tables.RecapDisp);
    journals::JournalBorders(sheet, Range(x, 2, x, 4), {3}, 1);
    totalRow(sheet, x + 1, 2, x);
    journals::JournalBorders(sheet, Range(x + 2, 3, x + 2, 4), {3}, 9);
    recapLines(sheet, x + 4, tables.SubsRecapDisp);
}

void WriteGeneralJournalRecapSheet(Worksheet& sheet, const journals::RecapTables& tables) {
    sheet.setText(CellRef::parse(u"A1"), QStringLiteral("GJ Recapitulation"));
    sheet.setHorizontalAlignment(Range(1, 1, 1, 1), xlsx::HAlign::Center);
    sheet.setText(CellRef::parse(u"B2"), QStringLiteral("Code"));
    sheet.setText(CellRef::parse(u"C2"), QStringLiteral("Debit"));
    sheet.setText(CellRef::parse(u"D2"), QStringLiteral("Credit"));
    journals::JournalBorders(sheet, Range(3, 1, 3, 7), {8}, 1);
    const int x = recapLines(sheet, 4, tables.RecapDisp);
    const int last = x + 3 + tables.SubsRecapDisp.recordCount();
    for (const int c : {3, 4, 6, 7})
        sheet.setNumberFormat(Range(1, c, std::max(last, x + 1), c), xlsx::numfmt::Accounting2);
    journals::JournalBorders(sheet, Range(x, 1, x, 3), {3}, 1);
    totalRow(sheet, x + 1, 1, x);
    journals::JournalBorders(sheet, Range(x + 2, 3, x + 2, 3), {3}, 9);
    recapLines(sheet, x + 3, tables.SubsRecapDisp);
}

} // namespace vantor::legacy
