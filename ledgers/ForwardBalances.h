#pragma once
// The year-end forwarding: each account's and subsidiary's balance at 31 December, from the opening rows of
// 1 January and the year's vouchers, written as the opening rows of the next year. Nominal accounts (codes
// above 30101010) close into 30101010 and are not carried. The level-2 openings are carried for every fund
// at once.
//
//     ForwardBalances work(db);
//     RetrievedBalances b = work.retrieve("100", "PROPER", 2023);   // what the grid shows
//     work.forward(b, progress);                                      // writes 2024-01-01 for b's fund/unit
//
// Forward and Level 2 write for the fund, unit and year the balances were retrieved for, never for whatever
// fund is current when they run, and each runs in one transaction: all rows are replaced or none.
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor::ledgers {

// The account that takes the year's result, and the last one carried into the next year.
inline const QString kClosingAccount = QStringLiteral("30101010");

// One row of the retrieved balances: an account, or (Code empty) a subsidiary of the account above it.
struct ForwardRow {
    QString Code;        // the account code; empty on a subsidiary row
    QString Name;        // the account name; two blanks and the subsidiary name on a subsidiary row
    QString SubCode;     // the subsidiary code
    Currency Balance;    // an account's balance at 31 December on its normal side
    Currency SubBalance; // a subsidiary's balance at 31 December on the account's normal side
    QString BreakCode;   // the account code, on both kinds of row
    QString xCode;       // the account code, on both kinds of row
    QString DC;          // the account's side, "D" for debit-normal

    bool isSubsidiary() const { return Code.isEmpty(); }
};

// What a retrieval found, and for which fund, unit and year: the forwarding writes for these.
struct RetrievedBalances {
    QString fundCode;
    QString econUnit; // the unit code the statements used ("00" unless the General Fund names one)
    int year = 0;
    QString subsidiaryTable;
    Currency closingAmount; // the year's credits less debits of every account above 30101010
    std::vector<ForwardRow> rows;

    QDate periodStart() const { return QDate(year, 1, 1); }
    QDate periodEnd() const { return QDate(year, 12, 31); }
    QDate forwardDate() const { return QDate(year + 1, 1, 1); }
    bool empty() const { return year == 0; }
};

// Called as work goes on: what is being done, rows done and the rows in all (0 when not known yet).
using ForwardProgress = std::function<void(const QString& step, int done, int total)>;

// The grouped select of a year's voucher lines of a fund (parameters FUND, START, UNTIL and, for the General
// Fund, UNIT): by account from JEVD, or by account and subsidiary from JEVSUBS. Columns: the keys, then the
// sums of DEBIT and CREDIT. The fund-and-date index drives; lines are reached by voucher number.
QString MovementSql(const QString& fundCode, bool subsidiaries);
// The grouped select of a year's level-2 voucher lines of every fund (parameters START, UNTIL), by fund,
// unit, account, subsidiary and level-2 code, then the sums of DEBIT and CREDIT.
QString Level2MovementSql();

class ForwardBalances {
public:
    explicit ForwardBalances(db::Database& db) : db_(db) {}

    // The economic-unit code of a selection: "00", or for a General Fund code the code of the ECONUNITS row
    // named `econUnitName` ("00" when none is).
    QString econUnitCode(db::Transaction& tr, const QString& fundCode, const QString& econUnitName);

    // Every account of the chart with its subsidiaries beneath it and their balances at 31 December of
    // `year`, in a read-only transaction of its own. Throws db::DbError (a fund without a subsidiary chart)
    // and InvalidTableName (a code that names no fund).
    RetrievedBalances retrieve(const QString& fundCode, const QString& econUnitName, int year);

    // Replaces the opening rows at 1 January of the next year: the fund's GLSUMMARY and SLSUMMARY rows of
    // the retrieval's unit (of every unit outside the General Fund) and the SL2SUMMARY rows of every fund.
    // One transaction; on an error nothing is changed and the error is thrown.
    void forward(const RetrievedBalances& b, const ForwardProgress& progress = {});
    // The same on a transaction the caller started and commits.
    void forward(db::Transaction& tr, const RetrievedBalances& b, const ForwardProgress& progress = {});

    // Rewrites the level-2 opening rows of every fund at 1 January of the next year, also for level-2 codes
    // that only have vouchers in the year, each on its account's normal side. One transaction.
    void level2(const RetrievedBalances& b, const ForwardProgress& progress = {});

private:
    db::Database& db_;
};

} // namespace vantor::ledgers
