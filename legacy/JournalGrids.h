#pragma once
// The older-chart journal grids of the report window: the month's vouchers of one journal type of the fund,
// each a block of rows. The columnar journals (cash receipts, check disbursement, cash disbursement) put an
// amount into the column the template gives its side and account (LegacyCodeLists), every other line into
// the sundry columns one line a row; the voucher's date, number and party stand on its first row, its other
// rows carry a blank number. The general journal lists each voucher's lines with its particulars; the journal
// lines listing lists a date range's lines of one journal type of every fund.
//
//     LegacyCodeLists lists = LegacyCodeLists::FromColumns({"DC101"}, {"CC431"}, 2, 9);
//     DefineCashReceiptsGrid(rows, lists);
//     LoadCashReceipts(tr, selection, lists, LegacyOrder::Date, rows);     // tr active; the caller commits
//
// Each loader reads the month in a few statements (vouchers, side rows, subsidiary rows, lines), whatever
// the number of vouchers.
#include "journals/JournalSelection.h"
#include "legacy/LegacyCodeLists.h"
#include "platform/data/MemTable.h"
#include "platform/db/Currency.h"

#include <QHash>
#include <functional>
#include <vector>

namespace vantor::db {
class Transaction;
}

namespace vantor::legacy {

// The display format of the grids' amounts: a blank for zero.
inline const QString kLegacyAmountFormat = QStringLiteral(",0.00;-,0.00; ");

// One account line of a voucher as the placement takes it; an excluded account's line is one line per
// subsidiary posting, its code "account-subsidiary".
struct LegacyLine {
    QString AcctCode;
    Currency Debit;
    Currency Credit;
};

// One row of a voucher's block: amounts by column code and the sundry fields.
struct LegacyRow {
    QHash<QString, Currency> Amounts;
    QString AcctCode;
    Currency Debit;
    Currency Credit;
};

// The rows one voucher fills, in line order. A line's column code is "D" (or "C") + `section` + its code
// ("DC101" with the section "C"; "D101" with none); a positive debit whose code is a whole code of the debit
// list goes into that column on the first row where it is still zero, a positive credit likewise. A side
// without a column goes to the sundry fields: the debit on the first row with no sundry account, then the
// credit on the next such row. A block has as many rows as its lines need.
std::vector<LegacyRow> PlaceLegacyBlock(const std::vector<LegacyLine>& lines, const LegacyCodeLists& lists,
                                        const QString& section = {});

enum class LegacyOrder { Date, Number };

struct CheckDisbursementOptions {
    LegacyOrder Order = LegacyOrder::Date;
    // "Per Bank": only vouchers with a subsidiary row of BankAccount and BankSub.
    bool PerBank = false;
    QString BankAccount = QStringLiteral("110");
    QString BankSub;
    // "Select RCI": only vouchers whose check data carries the report number.
    bool SelectRCI = false;
    QString RCI;
};

struct CashDisbursementOptions {
    LegacyOrder Order = LegacyOrder::Date;
    QChar Kind = u'A'; // "A" every kind; "W", "S", "P", "L" one kind
    // "JEV range": numbers from From to To, both inclusive, in number order whatever Order says.
    bool JevRange = false;
    QString From;
    QString To;
    bool SelectSDO = false;
    QString SDO;
};

// The grid tables, defined anew for `lists`:
//   CashReceipts: Date, JEVNum, Payor, the debit columns, DAcctCode, DDEBIT, DCREDIT, the credit columns,
//                 CAcctCode, CDEBIT, CCREDIT.
//   CheckDis:     Date, JEVNum, CheckNum, Payee, the debit columns, AcctCode, DEBIT, the credit columns,
//   CREDIT. CashDis:      Date, JEVNum, Ref, Officer, the debit columns, AcctCode, DEBIT, the credit columns,
//   CREDIT.
void DefineCashReceiptsGrid(data::MemTable& rows, const LegacyCodeLists& lists);
void DefineCheckDisGrid(data::MemTable& rows, const LegacyCodeLists& lists);
void DefineCashDisGrid(data::MemTable& rows, const LegacyCodeLists& lists);

// The statements a columnar loader runs (parameters as BindJournalVoucherConditions binds them, and the
// options' own): the vouchers in order, their side rows, their subsidiary rows and their lines. Each drives
// from JEVH_FUND_DATE and reaches the rest by voucher number. The disbursement journals read the side row
// with the voucher (Side is empty there).
struct LegacyGridStatements {
    QString Vouchers;
    QString Side;
    QString Subsidiaries;
    QString Lines;
};
LegacyGridStatements CashReceiptsGridSql(const journals::JournalSelection& s, LegacyOrder order);
LegacyGridStatements CheckDisGridSql(const journals::JournalSelection& s, const CheckDisbursementOptions& o);
LegacyGridStatements CashDisGridSql(const journals::JournalSelection& s, const CashDisbursementOptions& o);

// The loaders: `rows` (defined by the matching Define) emptied and filled with the month's vouchers. A
// voucher whose particulars contain "DEPOSIT" in any letter case is a deposit (section "D"), any other
// collection section "C". Run on `tr` (active; the caller commits). Throw db::DbError.
void LoadCashReceipts(db::Transaction& tr, const journals::JournalSelection& s, const LegacyCodeLists& lists,
                      LegacyOrder order, data::MemTable& rows);
void LoadCheckDisbursements(db::Transaction& tr, const journals::JournalSelection& s,
                            const LegacyCodeLists& lists, const CheckDisbursementOptions& options,
                            data::MemTable& rows);
void LoadCashDisbursements(db::Transaction& tr, const journals::JournalSelection& s,
                           const LegacyCodeLists& lists, const CashDisbursementOptions& options,
                           data::MemTable& rows);

// Breaks a voucher's particulars into the lines the general journal shows.
using WrapParticulars = std::function<QStringList(const QString& text)>;
// Word wrap at `width` pixels of `font`, as a multi-line text box of that width breaks its text.
QStringList WrapToWidth(const QString& text, const QFont& font, int width);

// The general journal table: Date (text), JEVNum, Particulars, AcctCode, Debit, Credit.
void DefineGeneralGrid(data::MemTable& general);
// The month's general journal vouchers into `general` (emptied), in date and number order. Each voucher: its
// lines with a positive debit, then those with a zero or empty debit, each by account code; a line with a
// negative debit is not listed. With `style` "LGU" the particulars' lines stand beside the account lines
// (and below them when longer); with any other the account names stand there and the particulars' lines
// follow after an empty row. A row with a blank particulars ends each voucher. Runs on `tr` (active).
void LoadGeneralJournal(db::Transaction& tr, const journals::JournalSelection& s, const QString& style,
                        const WrapParticulars& wrap, data::MemTable& general);

// The journal lines listing: AcctCode, Account, Debit, Credit, JevNum, JEVDate.
void DefineJournalListing(data::MemTable& journal);
// The lines with an account code of the vouchers of `journalType` dated `from` to `to` (both inclusive) of
// every fund, by voucher number and line number, into `journal` (emptied). An empty type lists nothing.
void LoadJournalListing(db::Transaction& tr, const QDate& from, const QDate& to, const QString& journalType,
                        data::MemTable& journal);

} // namespace vantor::legacy
