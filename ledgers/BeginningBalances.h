#pragma once
// The opening balances of one fund, one year and one economic unit at 1 January, as the beginning-balance
// page of the ledger window edits them: the account rows (BegBal), loaded from the opening rows of GLSUMMARY
// and the chart, saved back as one opening row per account; and the subsidiary amounts of one account (BSL).
//
//     BeginningBalances b(db);
//     b.load(BegBalScopeOf(state, db));   // what the page shows, for the fund/year/unit of the state
//     ... the user edits BegBal ...
//     b.save();                           // writes for the scope it was loaded for, whatever is current now
//
// Opening rows (GLSUMMARY, SLSUMMARY, SL2SUMMARY with STARTDATE = 1 January) hold both sides; readers net
// them to the account's normal side by CHART.DC ("D" debit-normal, anything else or no row credit-normal).
// The page writes each account's opening on one side, rounded to centavos, and every listed account gets a
// row (zeros included). Amounts always travel as bound parameters.
#include "ledgers/LedgerState.h"
#include "platform/data/MemTable.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace vantor::db {
class Database;
class DbError;
class Query;
class Transaction;
} // namespace vantor::db

namespace vantor {

// The error box of "Set Beginning Balance" under the all-trust-funds scope, and the one of an account that
// is not in the chart.
extern const QString kBegBalConsolidatedRefusal; // You cannot set beginning balance for "consolidated".
extern const QString kNormalBalanceNotSet;       // Unexpected Error. Normal balance not set.

// A refusal of the beginning balances' own rules (not a database error): shown as it is.
class BegBalRefused : public std::runtime_error {
public:
    explicit BegBalRefused(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// The fund, year and unit a page (or the subsidiary dialog) reads and writes: taken once when "Set Beginning
// Balance" runs and kept until the next load.
struct BegBalScope {
    QString FundCode;        // trimmed
    QString SubsidiaryTable; // "CHARTSUB" + the fund code
    int Year = 0;
    QString EconUnit = QStringLiteral("00"); // the unit code of the opening rows (LedgerEconUnit)
    EconUnitChoice Choice = EconUnitChoice::None;

    bool generalFund() const { return FundCode == QStringLiteral("100"); }
    bool valid() const { return Year != 0; }
    QDate date() const { return QDate(Year, 1, 1); }
};

// The scope of the state's fund, year and unit choice (LedgerState::econUnitOfChoice). Throws BegBalRefused
// for fund "30000" (all trust funds together), InvalidTableName for a code that names no fund and
// std::invalid_argument for a year out of range.
BegBalScope BegBalScopeOf(const LedgerState& state);

// One account's opening as the page shows it, from the summed opening rows.
struct NettedOpening {
    Currency Debit;
    Currency Credit;
};
// The CONFIG values that move a negative opening to the other side.
struct TransferRule {
    bool TransferNegative = false; // CONFIG TRANSFER_NEGATIVE, trimmed, is exactly "TRUE"
    QString NoTransferAccts;       // CONFIG NOTRANSFERACCTS, trimmed: codes found anywhere in it are excepted
};
// Nets the sums to the normal side (dc "D": debit − credit, else credit − debit, the other side 0); then,
// when the rule applies and the code does not occur inside NoTransferAccts, a negative amount moves to the
// other side.
NettedOpening NetOpening(const QString& dc, Currency debit, Currency credit, const TransferRule& rule,
                         const QString& acctCode);

// What a paste into one of the opening grids came to. When Refusal is not empty nothing was changed.
struct OpeningPaste {
    int Applied = 0; // lines that changed or added a row
    QString Refusal; // why nothing was pasted: the unknown codes, or the amounts that are not numbers
};

// The pasted lines as (code, debit, credit) texts: the code before the first tab, the debit between the
// first and second tab, the credit after the second (with one tab only, the rest is the credit).
struct PastedLine {
    QString Code, Debit, Credit;
};
QList<PastedLine> PastedLines(const QString& text);
// The amount a paste sets, rounded to centavos; nothing for text that is not an amount.
std::optional<Currency> PastedOpeningAmount(const QString& text);
// The line's debit and credit for the row `code` (nothing for an empty column); each text that is not an
// amount is added to `bad`.
struct PastedAmounts {
    std::optional<Currency> Debit, Credit;
};
PastedAmounts ParsePastedAmounts(const PastedLine& line, const QString& code, QStringList& bad);
// The refusal of a paste with amounts that are not numbers ("" when there are none).
QString NotAmountsRefusal(const QStringList& bad);
// An amount for a row's field: the value, or NULL.
QVariant AmountOrNull(const std::optional<Currency>& amount);
// The lines of rows whose debit or credit is not zero: code, tab, debit, tab, credit, both in their shortest
// plain decimal form ("1500", "0"); lines joined by CR LF.
QString CopyOpenings(const data::MemTable& table, const QString& codeField);

// Installs the rounding every amount gets when it enters a row, typed or pasted: the table's Debit and Credit
// are rounded to centavos before each post.
void RoundAmountsOnPost(data::MemTable& table);

// Replaces every row of the table by `rows` (values in field order) and makes the first current; the grids
// hear one reset.
void ReplaceRows(data::MemTable& table, const QList<QVariantList>& rows);

// The opening rows a save is about to replace, as the query (code, debit, credit; opened here) reads them:
// code -> "debit/credit", rows with both sides zero left out. A save compares them, inside its transaction,
// with what it loaded.
QHash<QString, QString> OpeningSnapshot(db::Query& q);

// One row's code and amounts as they are written.
struct OpeningAmounts {
    QString Code;
    Currency Debit, Credit;
};
// Posts a pending edit, rounds every row's amounts to centavos (stored back into the rows) and returns them
// with the rows' codes (codeField), in the rows' order.
std::vector<OpeningAmounts> RoundedOpenings(data::MemTable& table, const QString& codeField);

class BeginningBalances {
public:
    explicit BeginningBalances(db::Database& db);

    // The page's accounts: AcctCode (8), AcctName, Debit, Credit, DC (1), D and C (the amounts as last loaded
    // or saved); aggregates TotalDebit and TotalCredit.
    data::MemTable BegBal;
    // The subsidiary amounts of the account last asked for: Amount; aggregate Total.
    data::MemTable BSL;

    // The scope of the last successful load (invalid before the first).
    const BegBalScope& scope() const { return scope_; }

    // "Set Beginning Balance": the accounts of the scope's opening rows, summed per account and netted
    // (NetOpening with the CONFIG rule), " *" after the name of an account with subsidiaries; then every
    // eight-character account of the chart without an opening row, with empty amounts; in code order. One
    // read transaction; on an error BegBal and the scope stay as they were and the error is thrown.
    void load(const BegBalScope& scope);

    // "Load from Chart": every account of the chart in code order with empty amounts (codes longer than the
    // grid's eight characters cannot be held and are left out). Writes nothing.
    void loadFromChart();

    // "Save": rounds every row's amounts to centavos (stored back into the rows), then in one transaction
    // deletes the scope's opening rows (of every unit outside the General Fund) and inserts one row per
    // listed account, both sides written, the month columns 0. On success D and C take the saved amounts.
    // On an error nothing is written and it is thrown. Throws BegBalRefused before a load or for "30000",
    // and when another workstation changed the scope's opening rows since they were loaded or saved here.
    void save();

    // The subsidiary amounts of acctCode (BSL), each netted to the account's normal side; false when the
    // account is not in the chart (it then counts as credit-normal).
    bool loadSubsidiaryAmounts(const QString& acctCode);

    // Copy and Paste of the account rows. A paste checks every line before it changes anything: an amount
    // that is not a number or a code that names no account of the chart refuses the whole paste. A listed
    // code takes the non-empty amounts; a chart account not listed is appended with them. The chart is
    // never written.
    QString copyText() const;
    OpeningPaste paste(const QString& text);

    // Moves BegBal to the account; false (and no move) when it is not listed.
    bool locate(const QString& acctCode);

private:
    db::Database& db_;
    BegBalScope scope_;
    // The scope's opening rows as last loaded or saved here: code -> "debit/credit" sums.
    QHash<QString, QString> stored_;
};

} // namespace vantor
