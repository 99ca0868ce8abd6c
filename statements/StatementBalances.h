#pragma once
// The balances every financial statement is built from, gathered once per action: each chart account with
// its month-end balance (the rows the trial balance stored in GLSUMMARY) and its balance at 1 January, for
// December also the year before's; under each account its subsidiaries and under those their level-2
// subsidiaries, each from its opening row of the year plus the year's postings to the month's end. The
// accountant's name, the cash cut-off account and the General Fund scope's unit come along.
//
//     const statements::StatementBalances b = statements::LoadStatementBalances(db, run);
//     if (!b.UnknownCodes.isEmpty()) ... one message naming them ...
//     const statements::StatementAccount* cash = b.find("10101010");
//
// Every balance of an account ends on its normal side (Debit for a debit-normal account, Credit otherwise);
// subsidiary rows keep their opening debit and credit as stored and add the net postings on the account's
// normal side, so readers take debit minus credit (or credit minus debit) of them. Amounts are pesos: "In
// thousands" is applied by the writers (ScaleForRun).
#include "platform/db/Currency.h"
#include "statements/StatementRun.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db
namespace vantor::data {
class MemTable;
}

namespace vantor::statements {

struct StatementSub2 {
    QString S2Code;
    QString AcctName;
    Currency Debit, Credit;
};

struct StatementSub {
    QString SubAcctCode;
    QString AcctName;
    Currency Debit, Credit;     // opening of the year plus the postings to the month's end
    Currency PrDebit, PrCredit; // opening of the year before plus its postings to the comparative end
    std::vector<StatementSub2> S2;
    bool starred() const { return AcctName.contains(QLatin1Char('*')); }
};

struct StatementAccount {
    QString AcctCode;
    QString AcctName;
    QString NormalBalance; // "D" debit-normal; anything else credit-normal
    int Level = 0;
    Currency Debit, Credit;                   // month-end balance
    Currency BeginDebit, BeginCredit;         // at 1 January
    Currency PrevDebit, PrevCredit;           // December: at the comparative month's end
    Currency PrevBeginDebit, PrevBeginCredit; // December: at 1 January of the year before
    QString SLTag;                            // "*" when a subsidiary's name holds "*"
    // The statement rows that used the account, "12, 30": performance, position and detailed sheets.
    QString Income, Balance, DPerf;
    std::vector<StatementSub> SL;

    bool debitNormal() const { return NormalBalance == QLatin1String("D"); }
    // debit - credit for a debit-normal account, else credit - debit.
    Currency onNormalSide(Currency debit, Currency credit) const {
        return debitNormal() ? debit - credit : credit - debit;
    }
    Currency balance() const { return onNormalSide(Debit, Credit); }
    StatementSub* findSub(const QString& code);
    const StatementSub* findSub(const QString& code) const;
};

struct StatementBalances {
    std::vector<StatementAccount> TB; // in account-code order
    QString AccountantName;
    QString CashCutoffCode = QStringLiteral("10201030");
    QString EconScopeCode = QStringLiteral("00");
    // Month-end codes the chart lacks, once each, in code order.
    QStringList UnknownCodes;

    StatementAccount* find(const QString& code);
    const StatementAccount* find(const QString& code) const;
    void reindex();

private:
    QHash<QString, int> index_;
};

// The unit the run's queries take: "00" for every fund but the General Fund; for it "01" with "Proper", the
// code of the unit named in the list with "Enterprise" ("00" when no unit has that name), else "00".
QString EconScopeCodeOf(db::Transaction& tr, const StatementRun& run);

// The settings a run reads before any balance: the cash cut-off (CONFIG CASHCUTOFFCODE, "10201030" when
// absent), the accountant (CONFIG ACCOUNTANT) and the unit of the scope.
struct StatementSettings {
    QString CashCutoffCode = QStringLiteral("10201030");
    QString AccountantName;
    QString EconScopeCode = QStringLiteral("00");
};
StatementSettings ReadStatementSettings(db::Transaction& tr, const StatementRun& run);

// Loads everything in one read-only transaction. Throws db::DbError (a database failure, a subsidiary chart
// that is missing) or InvalidTableName (a fund that names no table); nothing is kept then.
StatementBalances LoadStatementBalances(db::Database& db, const StatementRun& run);
// The same inside a transaction the caller owns (and ends): Generate reads every sheet from one snapshot.
StatementBalances LoadStatementBalances(db::Transaction& tr, const StatementRun& run);

// The month-end balance of every posting account of a fund group at two months, on the normal side: for
// the notes. "100" sums every unit of the General Fund, "200" the Special Education Fund, "300" every fund
// above "300" (the trust funds and fund 400), never the rows kept for all trust funds together.
struct FundEndBalance {
    Currency Current;
    Currency Previous;
};
QMap<QString, FundEndBalance> LoadFundEndBalances(db::Database& db, const QString& fundGroup,
                                                  const QDate& month, const QDate& comparativeMonth,
                                                  QStringList* unknownCodes = nullptr);

// The queries the loader runs for a run, each with a name, for plan checks.
struct NamedStatement {
    QString name;
    QString sql;
};
std::vector<NamedStatement> StatementBalanceQueries(const StatementRun& run);

// The review page's tables: TB (AcctCode, Debit, Credit, NormalBalance), SL of one account (SubAcctCode,
// Debit, Credit) and SL2 of one subsidiary (S2Code, Debit, Credit).
void DefineReviewFields(data::MemTable& tb, data::MemTable& sl, data::MemTable& sl2);
void FillReviewAccounts(data::MemTable& tb, const StatementBalances& b);
void FillReviewSubs(data::MemTable& sl, const StatementAccount* account);
void FillReviewSub2(data::MemTable& sl2, const StatementSub* sub);

} // namespace vantor::statements
