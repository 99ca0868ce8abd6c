#pragma once
// The check disbursement journal: the month's check disbursements (journal type "CKD") with their check data,
// each voucher a block of rows whose amounts go into the columns the template's code row defines
// ("D50203010": a debit of that account, "C10102010-001": a credit of that bank subsidiary), or else into
// the sundry fields AcctCode/AcctName/DEBIT/CREDIT. The page filters the vouchers by bank sub-account, by
// report of checks issued (RCI), by responsibility center and by disbursement type (JEVDATACKD.MODE).
//
//     CheckDisbursementFilters f;  f.PerType = true;  f.Type = "MOOE";
//     JournalLayout layout = CheckDisbursementLayout();
//     layout.TemplateName = CheckDisbursementTemplateName(multi, f);     // "journal-ckd MOOE.xls"
//     JournalWorkbook book(layout, tr, parent);
//     book.Export(request, rows, recap, [&](const JournalColumns& cols) {
//         FillCheckDisbursementsAndRecap(tr, selection, f, cols, rows, recap);
//         return true;
//     });
#include "journals/JournalWorkbook.h"
#include "journals/VoucherBlock.h"
#include "platform/db/Currency.h"

#include <QHash>
#include <vector>

namespace vantor::journals {

class RecapTables;
struct RecapFilters;

enum class CheckOrder { None, Date, JEVNum, CheckNum };

// The page's filters, as one value.
struct CheckDisbursementFilters {
    bool PerBank = false;   // "Per Bank": vouchers with a JEVSUBS row of BankAcctCode and BankSubCode
    QString BankSubCode;    // edtBankSubCode, as typed
    QString BankAcctCode;   // the bank account code the page read
    bool SelectRCI = false; // "Select RCI": JEVDATACKD.RCINUM = RCI (the grid only)
    QString RCI;
    bool SelectCenter = false; // "Select Resp Center": JEVH.COSTCENTER = Center
    QString Center;
    bool PerType = false; // "Per Disbursement Type": JEVDATACKD.MODE = Type ("" when none is chosen)
    QString Type;         // "PS", "MOOE", "CO", "TF" or empty
    CheckOrder Order = CheckOrder::None;
};

// One entry of a voucher as the placement takes it: a line, or a subsidiary row of an excluded account
// ("10102010-001").
using CheckEntry = BlockEntry;

// One row of a voucher's block: amounts by column name ("D50203010") and the sundry fields.
using CheckRow = BlockRow;

// The rows one voucher fills, at least one and as many as its fullest column needs: a positive debit goes
// into the first free row of its debit column when the template has one, else into the first row with an
// empty sundry account; a positive credit likewise. Zero and negative amounts are not placed.
std::vector<CheckRow> PlaceCheckDisbursement(const std::vector<CheckEntry>& entries,
                                             const JournalColumns& cols);

// The template's name: "journal-ckd", the bank sub-account when "Per Bank" is checked and the setting is
// MULTI, " PS"/" MOOE"/" CO"/" TF" with "Per Disbursement Type", ".xls". Throws JournalError for a bank
// code that is not 1 to 15 letters or digits.
QString CheckDisbursementTemplateName(bool multi, const CheckDisbursementFilters& filters);
// The template name "Edit Template" opens: "journal-ckd" + the chosen bank sub-account (MULTI) + the type
// suffix when "Per Disbursement Type" is checked. Throws JournalError as above.
QString CheckDisbursementEditName(const QString& bankSubCode, const CheckDisbursementFilters& filters);
// " PS", " MOOE" ... for the type filter; empty without it.
QString CheckTypeSuffix(const CheckDisbursementFilters& filters);

// How the payee and particulars go into G and H: "Merge Payee" with "Particulars" puts "payee- particulars"
// in G; "Particulars" alone puts them in G and H; otherwise the payee alone in G.
enum class PayeeStyle { Payee, PayeeAndParticulars, Merged };

// The check disbursement journal's values of the workbook procedure (code row 9 from G, prefix 1,
// CKDLASTLINE, "Sheet No." in O4, the output without the blank).
JournalLayout CheckDisbursementLayout(PayeeStyle payee = PayeeStyle::Payee);
// The header cells C5 (the bank sub-account with "Per Bank" and MULTI) and D5 (the type with "Per
// Disbursement Type") for `layout`.
void SetCheckDisbursementHeader(JournalLayout& layout, bool multi, const CheckDisbursementFilters& filters);

// The grid table CheckDis: RespCenter, Date, JEVNum, DVNum, ObRNum, CheckNum, CheckDate, Payee,
// Particulars, the debit columns, AcctCode, AcctName, DEBIT, the credit columns, CREDIT.
void DefineCheckDisbursements(data::MemTable& rows, const JournalColumns& cols);

// The statements of the grid fill over the selection's check disbursements of the month (parameters bound by
// BindCheckDisbursementParams): the vouchers with their first check data, center name and filters (the fill
// puts them in the page's order); their lines; their subsidiary rows; their responsibility-center rows with
// an OBR number in line order. Each drives from JEVH_FUND_DATE and reaches the rest by voucher number.
struct CheckDisbursementStatements {
    QString Vouchers;
    QString Lines;
    QString Subsidiaries;
    QString Centers;
};
CheckDisbursementStatements CheckDisbursementSql(const JournalSelection& selection,
                                                 const CheckDisbursementFilters& filters);
void BindCheckDisbursementParams(db::Query& q, const JournalSelection& selection,
                                 const CheckDisbursementFilters& filters);

// The grid fill into `rows` (defined by DefineCheckDisbursements). Runs on `tr` (active; the caller
// commits). Throws db::DbError.
void FillCheckDisbursements(db::Transaction& tr, const JournalSelection& selection,
                            const CheckDisbursementFilters& filters, const JournalColumns& cols,
                            data::MemTable& rows);

// The check disbursement recapitulation: accounts and subsidiaries under the page's bank, center and type
// filters (not RCI), the accounts also under the repeated unit condition of "Enterprise"; level 2 under the
// unit condition only.
RecapFilters CheckDisbursementRecapFilters(const JournalSelection& selection,
                                           const CheckDisbursementFilters& filters);
void BuildCKDRecap(db::Transaction& tr, const JournalSelection& selection,
                   const CheckDisbursementFilters& filters, RecapTables& tables);

// The whole grid fill as the hidden "Retrieve" runs it: the table defined for `cols`, filled, and the
// recapitulation built. Runs on `tr` (active; the caller commits).
void FillCheckDisbursementsAndRecap(db::Transaction& tr, const JournalSelection& selection,
                                    const CheckDisbursementFilters& filters, const JournalColumns& cols,
                                    data::MemTable& rows, RecapTables& recap);

} // namespace vantor::journals
