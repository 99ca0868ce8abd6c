#pragma once
// The bank accounts journal: for one bank sub-account of the current fund and one month, the columnar check
// journal of the vouchers that post to that sub-account of cash in bank ("110" in the older three-digit
// chart), written into the sub-account's own template "BankJ-" + code + ".xls". The code row (row 9 from F)
// names four-character account columns ("D878", "C110") and the journal's fields ("AcctCode", "Debit",
// "Credit"); a voucher's lines of a column account add up in its first row, the others go to sundry rows; the
// "Recap" sheet sums every line by account.
//
//     const QString name = BankJournalTemplateName("001");               // "BankJ-001.xls"
//     JournalWorkbook book(BankJournalLayout(selection, recap), tr, parent);
//     book.Export(request, rows, unused, [&](const JournalColumns& cols) {
//         FillBankJournal(tr, selection, "001", cols, rows, recap); return true; });
#include "journals/CommDevJournals.h"
#include "journals/JournalWorkbook.h"

namespace vantor::journals {

// The bank account whose sub-accounts the window lists, and the older chart's cash in bank that the
// vouchers are chosen by.
inline const QString kBankListAccount = QStringLiteral("10102010");
inline const QString kBankJournalAccount = QStringLiteral("110");

// The fund's bank sub-accounts: SubAcctCode (6) and Title (40) of the subsidiary chart's rows under
// kBankListAccount, in code order. Runs on `tr` (active). Throws db::DbError, InvalidTableName.
void LoadBankSubAccounts(db::Transaction& tr, const QString& fundCode, data::MemTable& accounts);

// "BankJ-" + the sub-account + ".xls". Throws JournalError for a code that is not 1 to 15 letters or digits
// (it names a file).
QString BankJournalTemplateName(const QString& subAcctCode);
// "Template file BankJ-001.xlsx cannot be found."
QString BankJournalMissingTemplate(const QString& subAcctCode);

// The grid table: Date, JEVNum, CheckNum, Payee, the debit columns, AcctCode (3), Debit, the credit columns,
// Credit.
void DefineBankJournal(data::MemTable& rows, const JournalColumns& cols);

// The statements (parameters :FUND, :FIRSTDAY, :AFTERDAY, :ACCT, :SUB): the month's vouchers of the fund with
// a posting on the sub-account, with their first check data, in number order; and their lines.
struct BankJournalStatements {
    QString Vouchers;
    QString Lines;
};
BankJournalStatements BankJournalSql();

// The journal's layout: A3 the heading, A4 "FOR THE MONTH OF MARCH, 2009", "Sheet No." in T5 on the first
// sheet and Q5 on the others, rows 9 to 50, the recapitulation from `recap` on a sheet "Recap" of its own.
JournalLayout BankJournalLayout(const JournalSelection& selection, const QString& subAcctCode,
                                const CommDevRecap& recap);

// The builder: `rows` (defined by DefineBankJournal) and the recapitulation by account of every line of the
// vouchers listed; the vouchers are those with a posting on `bankAccount` and the sub-account. Runs on `tr`
// (active; the caller commits). Throws db::DbError.
void FillBankJournal(db::Transaction& tr, const JournalSelection& selection, const QString& subAcctCode,
                     const JournalColumns& cols, data::MemTable& rows, CommDevRecap& recap,
                     const QString& bankAccount = kBankJournalAccount);

} // namespace vantor::journals
