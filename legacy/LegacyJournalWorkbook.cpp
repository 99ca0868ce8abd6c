/*
 * Builds the page layouts and recapitulation sheets of the older-chart journals. A layout function
 * fills a JournalLayout with template positions, widths and callbacks; depending on the journal,
 * the callbacks check the template's codes against the database, define the grid rows, write a
 * line's fixed columns and write the recap sheet. The cash disbursement layout starts from the
 * check disbursement one, and the kind layout from the cash disbursement one, so a setting changed
 * at the base reaches both unless they override it.
 */
#include "legacy/LegacyJournalWorkbook.h"

#include "core/TableNames.h"
#include "journals/Recap.h"
#include "legacy/JournalGrids.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/CodeRow.h"
#include "platform/xlsx/Workbook.h"

#include <QLocale>
#include <algorithm>

namespace vantor::legacy {

using journals::JournalColumns;
using journals::JournalLayout;
using xlsx::CellRef;
using xlsx::Range;
using xlsx::Worksheet;

namespace {

constexpr int kCashReceiptsCodeRow = 10;
// Columns B to D hold the date, JEV number and payor, so the coded columns can start no further
// left than E.
constexpr int kCashReceiptsFirstCode = 5; // E
constexpr int kGeneralFirstRow = 9;
constexpr int kOtherCodeRow = 9;
// One column later than in the cash receipts journal, because check number, JEV number and payee
// follow the date in C to E.
constexpr int kDisbursementFirstCode = 6; // F
// The code row ends by column AX at the latest.
constexpr int kLastCodeRowColumn = 50;

// Runs the query with the parameters bound beforehand and tells whether it gave a row. It is
// closed again before returning, so the caller can bind the next code and reuse the same query.
bool exists(db::Query& q) {
    q.open();
    const bool found = !q.eof();
    q.close();
    return found;
}

// Zero and negative amounts leave the cell as it is, so a recap line with only a debit writes
// nothing in its credit column.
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

// Writes the total of columns C and D. `x` is the last row summed and must lie above `row`, or the
// formula would include its own cell. Callers pass the row after the last line: with general
// journal lines in rows 4 to 6, x is 7, the total goes to row 8 and the formula is =SUM(C4:C7).
void totalRow(Worksheet& sheet, int row, int labelColumn, int x) {
    sheet.setText({row, labelColumn}, QStringLiteral("TOTAL"));
    sheet.setFormula({row, 3}, QStringLiteral("=SUM(C4:C%1)").arg(x));
    sheet.setFormula({row, 4}, QStringLiteral("=SUM(D4:D%1)").arg(x));
    sheet.setBold(Range(row, 3, row, 4));
}

} // namespace

// Two prefix letters and a width of 9, the same numbers LegacyCashReceiptsLayout sets. "DD110-01"
// has 8 characters and fits; "DD110-0001" has 10, is cut to "DD110-000" and so cannot match as a
// whole code.
LegacyCodeLists CashReceiptsCodeLists(const JournalColumns& cols) {
    return LegacyCodeLists::FromColumns(cols.DebitColumns, cols.CreditColumns, 2, 9);
}

// One prefix letter leaves more room for the account: "D110-00001" just fills the width of 10.
// LegacyCheckDisbursementLayout must keep the same two numbers.
LegacyCodeLists CheckDisbursementCodeLists(const JournalColumns& cols) {
    return LegacyCodeLists::FromColumns(cols.DebitColumns, cols.CreditColumns, 1, 10);
}

// Looks up each code once, in one of two places: a code with a dash in the fund's subsidiary
// table, any other in CHART. The main account of a dashed code is not looked up in CHART by
// itself, unlike in CheckLegacyCodes. Each miss is reported and the loop goes on, so one run names
// all the bad codes of both sides.
void CheckDisbursementCodes(db::Transaction& tr, const QString& fundCode, const JournalColumns& cols,
                            const std::function<void(const QString& code, const QString& text)>& report) {
    db::Query chart(tr.database(), tr);
    chart.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CHART WHERE ACCTCODE = ?"));
    // The table differs by fund, and a table name cannot be a bound parameter, so it is put into
    // the SQL text; the account and sub-account are bound for each code.
    db::Query sub(tr.database(), tr);
    sub.setSql(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE ACCTCODE = :ACCT AND SUBACCTCODE = :SUB")
                   .arg(SubsidiaryTableName(fundCode.trimmed())));
    for (const QStringList* side : {&cols.DebitColumns, &cols.CreditColumns})
        for (const QString& code : *side) {
            // Drops the one side letter: "D101" is looked up as "101", "D110-01" as account "110"
            // with sub-account "01".
            const QString x = code.mid(1).trimmed();
            bool found;
            if (x.contains(u'-')) {
                // The subsidiary is looked up whole: a code that is cut names a column no line can reach.
                sub.bind(QStringLiteral("ACCT"), x.section(u'-', 0, 0));
                // Takes all that follows the first dash, so further dashes stay in the
                // sub-account: "110-01-A" gives "01-A".
                sub.bind(QStringLiteral("SUB"), x.section(u'-', 1));
                found = exists(sub);
            } else {
                chart.bind(0, x);
                found = exists(chart);
            }
            if (!found) report(code, x + QStringLiteral(" is not a valid Account Code."));
        }
}

// Parses the template's code row with the same prefix length and width as the lists built from it,
// so both cut the codes alike.
LegacyCodeLists CashReceiptsCodeLists(const xlsx::CodeRow& row) {
    return CashReceiptsCodeLists(journals::ParseJournalColumns(row, 2, 9));
}

// Checks the main account of every column in CHART, and for a dashed code also the subsidiary in
// the fund's table. `prefixLength` must be the number of letters before the account: with 2,
// "DC101" is looked up as "101". The two sides differ after a missing main account: a debit code
// still has its subsidiary checked, a credit code does not.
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
    // `code` is the column as the template has it and goes to the report; `x` is the same code
    // without its prefix and is what gets looked up and quoted in the message.
    const auto subsidiary = [&](const QString& code, const QString& x) {
        sub.bind(QStringLiteral("ACCT"), x.section(u'-', 0, 0));
        sub.bind(QStringLiteral("SUB"), x.section(u'-', 1));
        if (!exists(sub)) report(code, x + QStringLiteral(" is not a valid Subsidiary Account Code."));
    };
    for (const QString& code : cols.DebitColumns) {
        const QString x = code.mid(prefixLength).trimmed();
        const QString main = x.section(u'-', 0, 0);
        if (!inChart(main)) report(code, main + QStringLiteral(" is not a valid Main Account Code."));
        // Reached even when the main account was reported, so one debit column can give two
        // messages.
        if (x.contains(u'-')) subsidiary(code, x);
    }
    for (const QString& code : cols.CreditColumns) {
        const QString x = code.mid(prefixLength).trimmed();
        const QString main = x.section(u'-', 0, 0);
        if (!inChart(main)) {
            report(code, main + QStringLiteral(" is not a valid Account Code."));
            // A credit column whose main account is missing gives this one message only.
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
    // Prefix length and list width repeat those of CashReceiptsCodeLists, which DefineRows uses,
    // and the 2 handed to CheckLegacyCodes below. Changing one alone would make the template's
    // codes and the grid's lists disagree.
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
    // The fund code is captured by value because the layout is returned and the check runs after
    // this function has ended.
    l.CheckCodes = [fundCode](db::Transaction& tr, const JournalColumns& cols, const auto& report) {
        CheckLegacyCodes(tr, fundCode, cols, 2, report);
    };
    l.DefineRows = [](data::MemTable& rows, const JournalColumns& cols) {
        DefineCashReceiptsGrid(rows, CashReceiptsCodeLists(cols));
    };
    // Fills B to D of a line. The date is written as text in a fixed form, and an invalid date or
    // blank field leaves its cell untouched.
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

// Also the base of the cash disbursement layout, and through it of the kind layout, so each
// setting here has to suit those two or be overridden there.
JournalLayout LegacyCheckDisbursementLayout(const QString& fundCode) {
    JournalLayout l;
    l.TemplateName = kOldChartFolder + QStringLiteral("/journal-ckd.xls");
    l.JournalType = QStringLiteral("CKD");
    l.LastRowKey = QStringLiteral("CKDLASTLINE");
    l.UnitFolder = false;
    l.CodeRow = kOtherCodeRow;
    l.CodeFirstColumn = kDisbursementFirstCode;
    l.CodeMaxColumn = kLastCodeRowColumn;
    l.PrefixLength = 1;
    l.ListWidth = 10;
    l.FirstDataColumn = kDisbursementFirstCode;
    // One test for rows and totals: the account-code column is text, every other coded column is summed.
    l.AccountCodeWord = QStringLiteral("ACCTCODE");
    l.FormatAccountCodes = false;
    l.CenterAccountCodes = true;
    l.PageTotalRowFormatFrom = 5;
    l.PageTotalRowFormat = xlsx::numfmt::Accounting0;
    l.PageTotalCodeFormat = xlsx::numfmt::General;
    l.CarryCodedColumnsOnly = true;
    l.CarryFormats = true;
    l.CarryErasesBorders = false;
    l.LabelFirstColumn = 2;
    l.LabelLastColumn = 4;
    l.PageTotalBordersDownTo = 55;
    l.GrandTotalBordersDownTo = 55;
    // Shared by page totals and the grand total: wipes the lines from under the total row down to
    // row 55, then draws the frame around the total row alone. At row 55 or lower nothing is left
    // to wipe, and the range would run backwards, hence the test.
    const auto frame = [](Worksheet& sheet, int row, int last) {
        if (row < 55) sheet.clearBorders(Range(row + 1, 2, 55, last));
        journals::JournalBorders(sheet, Range(row, 2, row, last), {-4131, -4152}, 1);
        journals::JournalBorders(sheet, Range(row, 2, row, last), {-4160, -4107}, -4119);
    };
    l.PageTotalBorders = frame;
    l.GrandTotalBorders = frame;
    l.LimitPagesSheets = 2;
    l.ProtectFullSheets = false;
    l.ProtectLastSheet = false;
    l.StopOnBadCodes = true;
    l.CheckCodes = [fundCode](db::Transaction& tr, const JournalColumns& cols, const auto& report) {
        CheckDisbursementCodes(tr, fundCode, cols, report);
    };
    l.DefineRows = [](data::MemTable& rows, const JournalColumns& cols) {
        DefineCheckDisGrid(rows, CheckDisbursementCodeLists(cols));
    };
    l.WriteFixedColumns = [](Worksheet& sheet, int row, const data::Record& r, const JournalColumns&,
                             const QString&) {
        const QDate date = r.asDate(QStringLiteral("Date"));
        if (date.isValid()) sheet.setText({row, 2}, date.toString(QStringLiteral("MM/dd/yyyy")));
        // Pairs each sheet column with the grid field it shows. The names must be fields that
        // DefineCheckDisGrid defines; the cash disbursement grid has others, so that layout
        // replaces this function.
        const std::pair<int, const char*> texts[] = {{3, "CheckNum"}, {4, "JEVNum"}, {5, "Payee"}};
        for (const auto& [column, field] : texts) {
            const QString text = r.asString(QLatin1String(field)).trimmed();
            if (!text.isEmpty()) sheet.setText({row, column}, text);
        }
    };
    l.WriteRecapSheet = [](Worksheet& sheet, journals::RecapTables& tables, const QString&, bool,
                           const QString&) { WriteLegacyRecapSheet(sheet, tables); };
    return l;
}

// The width of 13 has to match the ListWidth set in LegacyCashDisbursementLayout.
LegacyCodeLists CashDisbursementCodeLists(const JournalColumns& cols) {
    return LegacyCodeLists::FromColumns(cols.DebitColumns, cols.CreditColumns, 1, 13);
}

// Keeps the check journal's code row, first code column, one-letter prefix, code check and recap
// sheet, and replaces the template, type, width, borders, grid and fixed columns.
JournalLayout LegacyCashDisbursementLayout(const QString& fundCode) {
    JournalLayout l = LegacyCheckDisbursementLayout(fundCode);
    l.TemplateName = kOldChartFolder + QStringLiteral("/journal-csd.xls");
    l.JournalType = QStringLiteral("CSD");
    l.LastRowKey = QStringLiteral("CSDLASTLINE");
    l.ListWidth = 13;
    // Removes the inherited frame functions, so the check journal's framing of total rows is not
    // applied here.
    l.PageTotalBorders = {};
    l.GrandTotalBorders = {};
    l.PageTotalBordersDownTo = 55;
    l.GrandTotalBordersDownTo = 45;
    l.LimitPagesSheets = 3;
    l.DefineRows = [](data::MemTable& rows, const JournalColumns& cols) {
        DefineCashDisGrid(rows, CashDisbursementCodeLists(cols));
    };
    l.WriteFixedColumns = [](Worksheet& sheet, int row, const data::Record& r, const JournalColumns&,
                             const QString&) {
        const QDate date = r.asDate(QStringLiteral("Date"));
        if (date.isValid()) sheet.setText({row, 2}, date.toString(QStringLiteral("MM/dd/yyyy")));
        const std::pair<int, const char*> texts[] = {{3, "Ref"}, {4, "JEVNum"}, {5, "Officer"}};
        for (const auto& [column, field] : texts) {
            const QString text = r.asString(QLatin1String(field)).trimmed();
            if (!text.isEmpty()) sheet.setText({row, column}, text);
        }
    };
    return l;
}

// `kind` only picks the template, "journal-csd" followed by that character; the journal type and
// last-row key stay those of the cash disbursement journal.
JournalLayout LegacyKindJournalLayout(QChar kind) {
    // The fund code matters only to the inherited CheckCodes, which is replaced below by one that
    // needs no fund.
    JournalLayout l = LegacyCashDisbursementLayout(QString());
    l.TemplateName = kOldChartFolder + QStringLiteral("/journal-csd%1.xls").arg(kind);
    l.FixedLastRow = 38;
    l.SheetNumbers = false;
    // Column CV, twice as far as the AX limit of the other layouts.
    l.CodeMaxColumn = 100;
    // Year 2005 and month 3 give "FOR THE MONTH OF MARCH, 2005". The English locale is named so
    // the month does not follow the machine's language.
    l.PeriodText = [](int year, int month) {
        return QStringLiteral("FOR THE MONTH OF %1, %2")
            .arg(QLocale(QLocale::English).monthName(month).toUpper())
            .arg(year);
    };
    // Keeps the general parse for its other results, such as LastColumn, but rebuilds the code
    // lists from the raw cells: "D101" is taken, "d101" and "D1010" are not. The matching texts
    // get " 101 " without the side letter, while the column lists keep "D101"; DefineRows builds
    // its own texts from the column lists, so the letter is present there.
    l.ParseColumns = [](const xlsx::CodeRow& row) {
        JournalColumns cols = journals::ParseJournalColumns(row, 1, 13);
        // Only a capital "D" or "C" and three characters more make an account column.
        cols.DebitColumns.clear();
        cols.CreditColumns.clear();
        cols.Breakdown.clear();
        cols.DebitList.clear();
        cols.CreditList.clear();
        for (int c = row.firstColumn; c <= cols.LastColumn; ++c) {
            const QString raw = row.raw(c);
            if (raw.size() != 4 || (raw.at(0) != u'D' && raw.at(0) != u'C')) continue;
            const bool debit = raw.at(0) == u'D';
            QStringList& list = debit ? cols.DebitColumns : cols.CreditColumns;
            if (!list.contains(raw)) list << raw;
            (debit ? cols.DebitList : cols.CreditList) += u' ' + raw.mid(1) + u' ';
        }
        return cols;
    };
    // Looks up whole codes in CHART only; no subsidiary table is involved, so no fund code is
    // captured.
    l.CheckCodes = [](db::Transaction& tr, const JournalColumns& cols, const auto& report) {
        db::Query chart(tr.database(), tr);
        chart.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CHART WHERE ACCTCODE = ?"));
        for (const QStringList* side : {&cols.DebitColumns, &cols.CreditColumns})
            for (const QString& code : *side) {
                const QString x = code.mid(1).trimmed();
                chart.bind(0, x);
                if (!exists(chart)) report(code, x + QStringLiteral(" is not a valid Account Code."));
            }
    };
    l.PageTotalBorders = [](Worksheet& sheet, int t, int last) {
        // The total row and the two below it stand without lines.
        sheet.clearBorders(Range(t, 2, t + 2, last));
    };
    // These columns and the cleared ones in the next setting do not overlap, and together they
    // cover columns 6 to 18; a column moved in the template has to be moved in the right list.
    l.PageTotalColumns = {6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 18};
    l.CarryClearedColumns = {8, 17};
    l.GrandTotalBordersDownTo = 39;
    l.AddRecapSheet = true;
    l.WriteRecapSheet = [](Worksheet& sheet, journals::RecapTables& tables, const QString&, bool,
                           const QString&) { WriteKindRecapSheet(sheet, tables); };
    return l;
}

// Writes the recap in columns D to F below a heading in row 7, with lines from row 9, and lists
// only RecapDisp. With three lines x ends at 12: row 12 gets the rule, row 13 the total
// =SUM(E9:E12), row 14 the closing rule. With no lines x stays 9 and the total in row 10 sums the
// blank row 9.
void WriteKindRecapSheet(Worksheet& sheet, const journals::RecapTables& tables) {
    sheet.merge(Range(7, 1, 7, 3));
    sheet.setText(CellRef::parse(u"A7"), QStringLiteral("Recapitulation"));
    sheet.setHorizontalAlignment(Range(7, 1, 7, 3), xlsx::HAlign::Center);
    sheet.setText(CellRef::parse(u"D7"), QStringLiteral("Code"));
    sheet.setText(CellRef::parse(u"E7"), QStringLiteral("Debit"));
    sheet.setText(CellRef::parse(u"F7"), QStringLiteral("Credit"));
    sheet.setHorizontalAlignment(Range(7, 4, 8, 6), xlsx::HAlign::Center);
    journals::JournalBorders(sheet, Range(8, 4, 8, 6), {8}, 1);
    int x = 9;
    for (int i = 0; i < tables.RecapDisp.recordCount(); ++i, ++x) {
        const data::Record r = tables.RecapDisp.record(i);
        sheet.setText({x, 4}, r.asString(QStringLiteral("AcctCode")));
        positive(sheet, {x, 5}, r.asCurrency(QStringLiteral("Debit")));
        positive(sheet, {x, 6}, r.asCurrency(QStringLiteral("Credit")));
    }
    journals::JournalBorders(sheet, Range(x, 4, x, 6), {3}, 1);
    sheet.setText({x + 1, 4}, QStringLiteral("TOTAL"));
    sheet.setFormula({x + 1, 5}, QStringLiteral("=SUM(E9:E%1)").arg(x));
    sheet.setFormula({x + 1, 6}, QStringLiteral("=SUM(F9:F%1)").arg(x));
    sheet.setBold(Range(x + 1, 5, x + 1, 6));
    // Set after the loop because the range depends on x; it takes in the total row as well as the
    // lines.
    sheet.setNumberFormat(Range(9, 5, x + 1, 6), xlsx::numfmt::Accounting2);
    journals::JournalBorders(sheet, Range(x + 2, 5, x + 2, 6), {3}, 9);
    sheet.setHorizontalAlignment(Range(9, 4, x + 1, 4), xlsx::HAlign::Left);
    sheet.setColumnWidth(Range::parse(u"D:D"), 10);
    sheet.setColumnWidth(Range::parse(u"E:F"), 16);
}

// The amount columns are fixed here and not read from a code row, so the layout names grid fields
// in FixedColumns and sets no code check.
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
    // Indexed by sheet column, so nine entries are needed to reach marker column 8; entries 6 and
    // 7 name the grid fields for F and G, the same pairs WriteFixedColumns uses.
    l.FixedColumns.Codes.assign(9, QString());
    l.FixedColumns.Codes[6] = QStringLiteral("Debit");
    l.FixedColumns.Codes[7] = QStringLiteral("Credit");
    l.DefineRows = [](data::MemTable& rows, const JournalColumns&) { DefineGeneralGrid(rows); };
    l.WriteFixedColumns = [](Worksheet& sheet, int row, const data::Record& r, const JournalColumns&,
                             const QString&) {
        // The order is the column order, A to D. The date is read as text like the others, without
        // the reformatting done in the cash journals.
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
            // For a debit of 500 and a credit of 0 this writes only the 0 in G; the 500 is left to
            // the amount columns.
            if (!(amount > Currency())) sheet.setNumber({row, column}, amount);
        }
    };
    l.WriteRecapSheet = [](Worksheet& sheet, journals::RecapTables& tables, const QString&, bool,
                           const QString&) { WriteGeneralJournalRecapSheet(sheet, tables); };
    return l;
}

// Lists the main accounts from row 9, then their total, then the subsidiaries, which stay outside
// the total. With two main accounts x is 11: the total stands in row 12, its closing rule in row
// 13, and the subsidiary lines start in row 15.
void WriteLegacyRecapSheet(Worksheet& sheet, const journals::RecapTables& tables) {
    const int x = recapLines(sheet, 9, tables.RecapDisp);
    journals::JournalBorders(sheet, Range(x, 2, x, 4), {3}, 1);
    totalRow(sheet, x + 1, 2, x);
    journals::JournalBorders(sheet, Range(x + 2, 3, x + 2, 4), {3}, 9);
    recapLines(sheet, x + 4, tables.SubsRecapDisp);
}

// Writes its own headings, unlike WriteLegacyRecapSheet, and starts the lines in row 4. With three
// main accounts x is 7, the total stands in row 8 and the subsidiary lines start in row 10.
void WriteGeneralJournalRecapSheet(Worksheet& sheet, const journals::RecapTables& tables) {
    sheet.setText(CellRef::parse(u"A1"), QStringLiteral("GJ Recapitulation"));
    sheet.setHorizontalAlignment(Range(1, 1, 1, 1), xlsx::HAlign::Center);
    sheet.setText(CellRef::parse(u"B2"), QStringLiteral("Code"));
    sheet.setText(CellRef::parse(u"C2"), QStringLiteral("Debit"));
    sheet.setText(CellRef::parse(u"D2"), QStringLiteral("Credit"));
    journals::JournalBorders(sheet, Range(3, 1, 3, 7), {8}, 1);
    const int x = recapLines(sheet, 4, tables.RecapDisp);
    // The row after the last subsidiary line, worked out ahead so the number format can be set
    // before those lines are written. It must use the same x + 3 as the last call below.
    const int last = x + 3 + tables.SubsRecapDisp.recordCount();
    for (const int c : {3, 4, 6, 7})
        sheet.setNumberFormat(Range(1, c, std::max(last, x + 1), c), xlsx::numfmt::Accounting2);
    journals::JournalBorders(sheet, Range(x, 1, x, 3), {3}, 1);
    totalRow(sheet, x + 1, 1, x);
    journals::JournalBorders(sheet, Range(x + 2, 3, x + 2, 3), {3}, 9);
    recapLines(sheet, x + 3, tables.SubsRecapDisp);
}

} // namespace vantor::legacy
