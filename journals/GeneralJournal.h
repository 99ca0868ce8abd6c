#pragma once
// The general journal: the month's general-journal vouchers (journal type "OTH") line by line, debit lines
// first, each voucher closed by a separator row. CONFIG GJSTYLE says where the voucher's particulars go:
// "LGU" on its first line (the other lines' particulars blank), "LGUP" on a row of their own after the
// lines, anything else nowhere (each line shows its account's name). Its workbook has fixed columns (A date,
// B number, C particulars, D account code, F debit, G credit) and reads no code row.
//
//     FillGeneralJournal(tr, selection, GJChoice::Date, GJStyle(tr), rows);   // the grid (defined here)
//     BuildGJRecap(tr, selection, GJChoice::Date, recap);   // accounts and subsidiaries, no level 2
//     JournalWorkbook book(GeneralJournalLayout(), tr, parent);
#include "journals/JournalWorkbook.h"
#include "platform/db/Currency.h"

#include <vector>

namespace vantor::journals {

class RecapTables;

// The order buttons and the particulars filters of the page: one group, so a filter and an order are never
// in force together. With a filter the vouchers come by date, then number.
enum class GJChoice { Date, Number, All, Liquidation, Adjustment, ToTakeUp };

// The word a filter looks for in the upper-cased particulars ("LIQUIDAT", "ADJUST", "TO TAKE UP"); empty
// for "All" and the orders.
QString GJFilterWord(GJChoice choice);
// The selection with the choice's filter word set.
JournalSelection WithGJFilter(JournalSelection selection, GJChoice choice);

// One line of a voucher as the journal lists it.
struct GJLine {
    QString AcctCode;
    QString AcctName; // from the chart; empty for a code the chart lacks
    Currency Debit;
    Currency Credit;
    int LineNum = 0;
};

struct GJVoucher {
    QDate Date;
    QString Number;
    QString Particulars;
    std::vector<GJLine> Lines;
};

// One grid row before the separator: particulars, account, amounts.
struct GJRow {
    QString Particulars;
    QString AcctCode;
    Currency Debit;
    Currency Credit;
};

// A voucher's rows in the style: the lines with a positive debit by account code, then the others by account
// code (a negative debit among them, so the grid adds up as the recapitulation does), and the particulars
// where the style puts them, their line breaks as CR LF.
std::vector<GJRow> GeneralJournalRows(const GJVoucher& voucher, const QString& style);

// The row table General: Date (text 10), JEVNum (text 20), Particulars (text 700), AcctCode (text 8), Debit,
// Credit.
void DefineGeneralJournal(data::MemTable& rows);

// CONFIG GJSTYLE, trimmed (empty when missing). Runs on `tr` (active).
QString GJStyle(db::Transaction& tr);

// The statements of the grid fill (parameters as BindJournalVoucherConditions binds them, for "OTH"): the
// vouchers in order, and their lines with the chart's names. Both drive from JEVH_FUND_DATE.
struct GeneralJournalStatements {
    QString Vouchers;
    QString Lines;
};
GeneralJournalStatements GeneralJournalSql(const JournalSelection& selection, GJChoice choice);

// The grid fill: the selection's general-journal vouchers of the month into `rows` (defined here), in the
// style and the choice's order and filter. Runs on `tr` (active; the caller commits). Throws db::DbError.
void FillGeneralJournal(db::Transaction& tr, const JournalSelection& selection, GJChoice choice,
                        const QString& style, data::MemTable& rows);

// The general journal's recapitulation: accounts and subsidiaries of the same vouchers (the choice's filter
// applied), no level-2 list.
void BuildGJRecap(db::Transaction& tr, const JournalSelection& selection, GJChoice choice,
                  RecapTables& tables);

// The general journal's values of the workbook procedure: "journal-gen.xls" of the fund's folder only, A4
// and B5, "Sheet No. n" in G5, rows 9 to the last row, totals in F and G under "total brought forward" (A
// to C), borders to G200 and G59, and its own "Recap" sheet.
JournalLayout GeneralJournalLayout();

} // namespace vantor::journals
