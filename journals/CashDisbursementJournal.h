#pragma once
// The cash disbursement journal: the month's cash disbursements (journal type "CSD") in the columnar form the
// template's code row defines. Each voucher takes a block of rows: every amount goes into the column of its
// side and account ("D50101010", "C10101010", "D10301010-005" for a broken-down account), or else into the
// sundry fields AcctCode, AcctName, DEBIT and CREDIT. The page narrows the vouchers by SDO number, JEV range,
// responsibility center and disbursement type, and the wages workbook by the kind "W".
//
//     CSDFilters f;  f.PerSDO = true;  f.SDO = "S-01";
//     FillCSDAndRecap(tr, selection, f, kAllKinds, cols, rows, recap);   // the grid and the recapitulation
#include "journals/JournalWorkbook.h"
#include "journals/VoucherBlock.h"
#include "platform/db/Currency.h"

#include <QHash>
#include <vector>

namespace vantor::journals {

class RecapTables;
struct RecapFilters;

// The kind letter of the grid fill: "A" takes every kind; "W" wages, "S" salaries, "P" petty cash,
// "L" liquidation keep the vouchers whose JEVDATACSD.KIND is that letter.
inline const QString kAllKinds = QStringLiteral("A");

enum class CSDOrder { Date, Number };

// The page's filters, each with its value as the page holds it.
struct CSDFilters {
    bool PerSDO = false; // "Select SDO": the grid compares the text as typed, the recapitulation trimmed
    QString SDO;
    bool PerRange = false; // "JEV range": FROM <= JEVNUM <= TO, as texts; the vouchers then in number order
    QString From;
    QString To;
    bool PerCenter = false; // "Select Resp Center"
    QString Center;
    bool PerType = false; // "Per Disbursement Type": MODE equal to Type ("PS", "MOOE", "CO", "TF" or empty)
    QString Type;
    CSDOrder Order = CSDOrder::Date;
};

// One entry of a voucher as the placement takes it: a line, or one subsidiary row of a broken-down account
// (code "account-subsidiary").
using CSDEntry = BlockEntry;

// One row of a voucher's block: amounts by column code and the sundry fields.
using CSDRow = BlockRow;

// The rows one voucher fills, at least one and as many as its fullest column needs (no amount is dropped):
// an amount goes into the first row whose cell of its column is empty, a sundry entry into the first row
// whose AcctCode is empty.
std::vector<CSDRow> PlaceCSDVoucher(const std::vector<CSDEntry>& entries, const JournalColumns& cols);

// The cash disbursement journal's values of the workbook procedure.
JournalLayout CashDisbursementLayout();
// The row table CashDisbursements: Date, RespCenter, JEVNum, OBRNum, Ref, Officer, Particulars, the debit
// columns, AcctCode, AcctName, DEBIT, the credit columns, CREDIT.
void DefineCashDisbursements(data::MemTable& rows, const JournalColumns& cols);

// The statements of the grid fill, one per source: the vouchers with their JEVDATACSD rows (the page's
// filters and the kind applied, in the page's order), and the lines with their chart names, the subsidiary
// rows and the JEVCC rows of the month's cash disbursements. Parameters: those of
// BindJournalVoucherConditions and BindCSDFilters. Each drives from JEVH_FUND_DATE and reaches the rest by
// voucher number.
struct CashDisbursementStatements {
    QString Vouchers;
    QString Lines;
    QString Subsidiaries;
    QString Centers;
};
CashDisbursementStatements CashDisbursementSql(const JournalSelection& selection, const CSDFilters& filters,
                                               const QString& kind);
// Binds the filters' and the kind's parameters of those statements (the parameters a statement lacks are
// skipped).
void BindCSDFilters(db::Query& q, const JournalSelection& selection, const CSDFilters& filters,
                    const QString& kind);

// The grid fill: the selection's cash disbursements of the month that the filters and `kind` keep, into
// `rows` (defined by DefineCashDisbursements for `cols`). Runs on `tr` (active; the caller commits). Throws
// db::DbError, JournalError for a kind that is no letter.
void LoadCSDJournal(db::Transaction& tr, const JournalSelection& selection, const CSDFilters& filters,
                    const QString& kind, const JournalColumns& cols, data::MemTable& rows);

// The recapitulation's conditions for the filters: the account sums take the range, the center, the SDO
// (trimmed), the type and, with "Enterprise" chosen, once more the unit's code; the subsidiary sums the same
// without that repeat; level 2 none. No kind.
RecapFilters CSDRecapFilters(const JournalSelection& selection, const CSDFilters& filters);
void BuildCSDRecap(db::Transaction& tr, const JournalSelection& selection, const CSDFilters& filters,
                   RecapTables& recap);

// The whole grid fill as the page runs it: the row table defined for `cols`, filled for `kind`, and the
// recapitulation of the filters built. Runs on `tr` (active; the caller commits).
void FillCSDAndRecap(db::Transaction& tr, const JournalSelection& selection, const CSDFilters& filters,
                     const QString& kind, const JournalColumns& cols, data::MemTable& rows,
                     RecapTables& recap);

} // namespace vantor::journals
