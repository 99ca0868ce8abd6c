#pragma once
// The trial balance's memory table: one row per chart account with its opening balance, the movements of the
// period and the ending balance on both sides, kept in account-code order. The computation fills it; the
// search, the copy to the clipboard, the workbook and the ledger drill-down read it as the last computation
// left it.
//
//     data::MemTable TrialBalance;
//     statements::DefineTrialBalanceFields(TrialBalance);
//     ... append rows ...
//     statements::SortTrialBalance(TrialBalance);
#include <QString>
#include <QStringList>

namespace vantor::data {
class MemTable;
}

namespace vantor::statements {

// How the grid shows the six amounts: thousands separators, two decimals, negatives in parentheses, zero
// blank.
inline const QString kTrialBalanceAmountFormat = QStringLiteral(",0.00;(,0.00); ");

// The six amount fields, in the grid's and the copy's order.
inline const QStringList kTrialBalanceAmountFields{
    QStringLiteral("BeginDebit"),  QStringLiteral("BeginCredit"), QStringLiteral("TotalDebit"),
    QStringLiteral("TotalCredit"), QStringLiteral("EndDebit"),    QStringLiteral("EndCredit")};

// AcctCode (12), AcctName (120), the six amounts (currency; empty counts as zero), DC (1), DispCode (20).
void DefineTrialBalanceFields(data::MemTable& table);

// Puts the rows in ascending AcctCode order (codes compare as text); the first row becomes current.
void SortTrialBalance(data::MemTable& table);

// Appends one chart account: its code and name trimmed, DispCode made by FormatAcctCode, DC trimmed; the
// amounts stay empty.
void AppendTrialBalanceAccount(data::MemTable& table, const QString& acctCode, const QString& acctName,
                               const QString& dc);

// The table as the clipboard receives it: one line per row from the first to the last (AcctCode, AcctName
// and the six amounts, separated by tabs), each line ended by CR LF. Amounts are plain numbers: no thousands
// separators, no trailing zeros, "0" for zero or empty, a leading minus for negatives, the locale's decimal
// separator. The walk leaves the last row current. An empty table gives "".
QString TrialBalanceCopyText(data::MemTable& table);

} // namespace vantor::statements
