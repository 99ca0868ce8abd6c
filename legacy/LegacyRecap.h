#pragma once
// The recapitulations of the older-chart journals: a month's sums by main account and by account and
// subsidiary of one journal type of the fund, into the shared recapitulation tables (journals/Recap.h), so
// the recapitulation page, its print and the workbooks' "Recap" sheet read one set of rows.
//
//     RecapTables t;
//     BuildLegacyRecap(tr, selection, LegacyJournal::CashReceipts, {}, t);   // tr active; the caller commits
//     LegacyRecapTitle(LegacyJournal::CashReceipts);                         // "Cash Receipts
//     Recapitulation"
#include "journals/JournalSelection.h"
#include "journals/Recap.h"

namespace vantor::db {
class Transaction;
}

namespace vantor::legacy {

enum class LegacyJournal { CashReceipts, CheckDisbursement, CashDisbursement, General };

// "COL", "CKD", "CSD", "OTH".
QString LegacyJournalType(LegacyJournal journal);
// "Cash Receipts Recapitulation" ...
QString LegacyRecapTitle(LegacyJournal journal);

// What the journal pages narrow a recapitulation by. Typed texts are compared trimmed.
struct LegacyRecapFilters {
    // Check disbursements: only vouchers with a subsidiary row of the bank account and subsidiary.
    bool PerBank = false;
    QString BankAccount = QStringLiteral("110");
    QString BankSub;
    // Cash disbursements: voucher numbers from From to To (text order, both inclusive); the SDO number.
    bool JevRange = false;
    QString From;
    QString To;
    bool SelectSDO = false;
    QString SDO;
};

// The two statements (accounts, subsidiaries) a recapitulation runs, with the filters' conditions.
journals::RecapStatements LegacyRecapSql(const journals::JournalSelection& selection, LegacyJournal journal,
                                         const LegacyRecapFilters& filters = {});

// The month's recapitulation of `journal` into `tables` (emptied first). Check disbursements join every
// voucher of the month to its lines (a voucher without lines adds no row); the others only lines with an
// account code. Runs on `tr` (active). Throws db::DbError, InvalidTableName.
void BuildLegacyRecap(db::Transaction& tr, const journals::JournalSelection& selection, LegacyJournal journal,
                      const LegacyRecapFilters& filters, journals::RecapTables& tables);

} // namespace vantor::legacy
