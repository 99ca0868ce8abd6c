#pragma once
// The development fund's general journal: the month's general-journal vouchers ("OTH") of the fund that have
// a subsidiary posting under the development fund's prefix, line by line (debits first) with their
// particulars wrapped into lines beside the lines (CONFIG GJSTYLE "LGU") or under them, written into a copy
// of "journal-gen20.xls": fixed columns, rows 9 to 48 a sheet, page totals in row 49, and "GJ
// Recapitulation" from the vouchers it lists.
//
//     CommDevRecap recap;
//     FillCommDevGeneral(tr, selection, prefix, General, recap);        // tr active; the caller commits
//     ExportCommDevGeneral(General, recap, request, parent);
#include "journals/CommDevJournals.h"
#include "journals/GeneralJournal.h"

#include <QStringList>
#include <array>

namespace vantor::journals {

// The particulars' width in characters: the lines are those of a box 337 pixels wide (its borders aside) in a
// fixed-pitch font of 8 pixels a character, the same on every workstation.
inline constexpr int kCommDevParticularsWidth = 41;

// The particulars broken into lines of at most `width` characters at blanks (a word longer than a line is
// cut); a line break of the text ends a line. Empty particulars give no line.
QStringList WrapParticulars(const QString& text, int width = kCommDevParticularsWidth);

// The grid table General: Date (text 10), JEVNum, Particulars (text 120), AcctCode (text 3), Debit, Credit.
void DefineCommDevGeneral(data::MemTable& rows);

// The statements (parameters :FUND, :FIRSTDAY, :AFTERDAY, :JEVTYPE, :PREFIX): the qualified vouchers, their
// lines, their subsidiary postings; each driven from JEVH_FUND_DATE.
struct CommDevGeneralStatements {
    QString Vouchers;
    QString Lines;
    QString Subsidiaries;
};
CommDevGeneralStatements CommDevGeneralSql();

// The month's qualified vouchers with their lines and the chart's names, in date and number order. Runs on
// `tr` (active). Throws db::DbError.
std::vector<GJVoucher> SelectCommDevGeneral(db::Transaction& tr, const JournalSelection& selection,
                                            const QString& prefix);

// A voucher's rows in the style ("LGU" or other), before the blank row that closes it: each row's
// particulars, account code (three characters), debit and credit.
std::vector<GJRow> CommDevGeneralRows(const GJVoucher& voucher, const QString& style);

// The grid fill: `rows` (defined by DefineCommDevGeneral) and the recapitulation of the vouchers listed
// (accounts from their lines, account-subsidiary sums from their postings). Runs on `tr` (active; the caller
// commits). Throws db::DbError.
void FillCommDevGeneral(db::Transaction& tr, const JournalSelection& selection, const QString& prefix,
                        const QString& style, data::MemTable& rows, CommDevRecap& recap);

// The template check of the general journal: the column codes the window's last journal left (their
// account, before any "-") must be accounts of CHART; each one that is not is reported as the code followed
// by " is not a valid Account Code.". Runs on `tr` (active).
QStringList CheckCommDevGeneralCodes(db::Transaction& tr, const QStringList& codes);

struct CommDevGeneralExport {
    JournalSelection Selection;
    QString Heading3;   // CONFIG HEADING3
    QString StatusText; // B5
    bool LimitPages = false;
};
// Rows on the first sheet and on each further one; the sheets the workbook gets for `rows` rows (one copy of
// the first sheet per 21 rows, as the template's print pages run).
int CommDevGeneralSheets(int rows);
// The workbook under "reports"; messages through prompts; false when nothing was written.
bool ExportCommDevGeneral(const data::MemTable& rows, const CommDevRecap& recap,
                          const CommDevGeneralExport& request, QWidget* parent,
                          QString* outputPath = nullptr);

} // namespace vantor::journals
