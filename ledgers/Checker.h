#pragma once
// The subsidiary-entry checker: for one month of a fund, the voucher lines on an account with subsidiaries
// that carry no subsidiary breakdown ("SL not encoded. Line = n"), and the subsidiary codes on vouchers that
// the fund's subsidiary chart does not hold ("SL is not in chart: account-subsidiary"). Reads only.
//
//     const CheckerResult r = RunChecker(db, {CurrentFund().Code, 2024, 3, unitCode, acctFilter});
//     ... r.Findings, r.CountText() ...
#include <QList>
#include <QString>
#include <QStringList>

namespace vantor::db {
class Database;
}

namespace vantor::ledgers {

inline const QString kCheckerNoYear = QStringLiteral("Please select year.");
inline const QString kCheckerNoMonth = QStringLiteral("Please select month.");

struct CheckerRequest {
    QString FundCode;
    int Year = 0;
    int Month = 0;    // 1 to 12
    QString EconUnit; // General Fund only: the unit's code; empty checks every unit
    QString AcctCode; // empty: every account
};

struct CheckerFinding {
    QString JevNum;
    QString AcctCode;
    QString Particulars;
    bool operator==(const CheckerFinding&) const = default;
};

struct CheckerResult {
    QList<CheckerFinding> Findings; // ordered by voucher number
    QString CountText() const;      // "%12.0n"
};

// The message for a period that is not chosen (no year, then no month), or empty.
QString CheckerInputError(int year, int month);

// The two checks' statements. Parameters :FUND, :FROM, :AFTER, and :UNIT and :ACCT when asked for. The
// headers drive by fund and date; lines and subsidiaries are reached by voucher number. `chart` must have
// passed SubsidiaryTableName. Columns: JEVNUM, ACCTCODE, LINENUM; and JEVNUM, ACCTCODE, SUBACCTCODE.
QString CheckerMissingSql(const QString& chart, bool generalFund, bool withUnit, bool withAcct);
QString CheckerUnknownSql(const QString& chart, bool withUnit, bool withAcct);

// Both checks in one read-only transaction. Throws db::DbError, InvalidTableName (a fund without a chart).
CheckerResult RunChecker(db::Database& db, const CheckerRequest& request);

// The "Econ Unit" list: the names (trimmed, upper-case) of ECONUNITS whose code sorts after "00", by code.
QStringList CheckerEconUnitNames(db::Database& db);
// The code of the economic unit named `name`; empty when none is.
QString CheckerEconUnitCode(db::Database& db, const QString& name);

} // namespace vantor::ledgers
