#pragma once
// One account's ledger on a sheet of the all-accounts workbook (and of "Export SL"): from row 14 the opening
// ("Balance as of" 1 January, both summed sides and the balance on the normal side), then from row 15 every
// voucher line of the period with its running balance, the line's first responsibility center and ObR
// number, and the voucher's payor, officer or payee (for a check, its number and payee).
//
//   A date  B particulars  C JEV number  D debit  E credit  F balance  G center  H ObR / check  I party  J
//   payee
#include "ledgers/LedgerState.h"
#include "ledgers/LedgerUnits.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <memory>

namespace vantor::db {
class Database;
class Query;
class Transaction;
} // namespace vantor::db

namespace vantor::xlsx {
class Worksheet;
}

namespace vantor {

// The fund code that stands for every trust fund together ("300" followed by a two-character code).
extern const QString kAllTrustFunds; // "30000"

// Which rows the sheet reads: the fund (one fund, or every trust fund for "30000") and the economic unit.
// The General Fund follows the ledger's own unit rule (LedgerUnitCondition), so a sheet and the general
// ledger of the same choice agree; the Special Education Fund and the trust funds together read unit "00";
// any other fund has no unit condition.
struct LedgerSheetScope {
    QString sql;  // " AND <fund> = :FUND" or the trust-fund range, then the unit condition
    QString fund; // what :FUND stands for; empty when the condition binds none
    UnitCondition unit;
    void bind(db::Query& q) const;
};
LedgerSheetScope LedgerSheetCondition(const LedgerState& state, const QString& fundColumn,
                                      const QString& unitColumn);

// The title of C6: the fund's name ("GENERAL FUND", "SPECIAL EDUCATION FUND", "TRUST FUND" for every trust
// fund; empty for any other fund), under the General Fund followed by " - CONSOLIDATED", " - PROPER" or
// " - " and the enterprise's name upper-cased (nothing when the enterprise is not found).
QString LedgerSheetTitle(const LedgerState& state, const QString& enterpriseName);

struct LedgerSheetRequest {
    QString AcctCode;
    bool DebitNormal = false;
    QDate Start; // the period, both days included
    QDate End;
    bool WithOpening = true; // row 14, and the running balance starts from it
};

struct LedgerSheetResult {
    Currency OpeningDebit, OpeningCredit;
    Currency Balance; // after the last line
    int Lines = 0;
    int LastRow = 13;
};

// The two statements of a sheet (the opening and the lines), kept by a workbook that writes many sheets in
// one transaction so that each is prepared once instead of once per account.
struct LedgerSheetStatements {
    LedgerSheetStatements(db::Database& db, db::Transaction& tr);
    ~LedgerSheetStatements();
    std::unique_ptr<db::Query> opening, lines;
};

// Writes the ledger into `sheet` in the caller's (read) transaction. The state's fund, unit choice and
// LedgerEconUnit are used as they stand. `statements`, when given, belong to `tr` and are reused. Throws
// db::DbError, xlsx::XlsxError.
LedgerSheetResult WriteLedgerSheet(db::Database& db, db::Transaction& tr, xlsx::Worksheet& sheet,
                                   const LedgerState& state, const LedgerSheetRequest& request,
                                   LedgerSheetStatements* statements = nullptr);

// The SQL of the line query (for the plan checks and the bench): :ACCT, :START, :UNTIL and the scope's.
QString LedgerSheetLinesSql(const LedgerState& state);

} // namespace vantor
