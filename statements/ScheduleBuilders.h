#pragma once
// The schedules of accounts: each account's general-ledger balance beside the balances of its subsidiary
// accounts (or, for the consolidated General Fund, of its economic units) as of the end of a month, computed
// from the opening rows of 1 January and the vouchers of the year up to that day.
//
//     const Schedule s = BuildSubsidiarySchedules(db, {"200", 2024, 3, ""});
//     FillScheduleTable(Acct, s);   // the window's table: grid, print and workbooks read it
//
// Every builder reads the whole chart with one grouped select per source (openings, movements, subsidiary
// list, subsidiary openings, subsidiary movements) in one short read-only transaction, then assembles the
// rows in memory: a read costs what the year's vouchers of the fund cost, not one round trip per account. A
// builder that fails throws (db::DbError, InvalidTableName) and gives no rows at all.
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace vantor::db {
class Database;
}
namespace vantor::data {
class MemTable;
class Record;
} // namespace vantor::data

namespace vantor::statements {

inline const QString kReceivablesTitle = QStringLiteral("SCHEDULE OF RECEIVABLES");
inline const QString kPayablesTitle = QStringLiteral("SCHEDULE OF PAYABLES");
inline const QString kSubsidiaryTitle = QStringLiteral("SUBSIDIARY SCHEDULES");
// The unit list entry that stands for the whole General Fund.
inline const QString kConsolidatedUnit = QStringLiteral("CONSOLIDATED");
// Balances of the grid, the print and the detail: thousands, two decimals, negatives in parentheses, zero
// blank.
inline const QString kScheduleAmountFormat = QStringLiteral(",0.00 ;( ,0.00); ");

// One row of the schedule table. An account row has an empty SubCode (the consolidated schedule's has a
// single blank); every other row is a subsidiary row (a unit row in the consolidated schedule). Balance is
// set on account rows only, SubBalance on the others; GLTotal is what an account row's Balance is held
// against.
struct ScheduleRow {
    QString Code;
    QString Name;
    QString SubCode;
    std::optional<Currency> Balance;
    std::optional<Currency> SubBalance;
    QString BreakCode;
    std::optional<Currency> GLTotal;
    QString DC;
    QString EconUnit;

    bool isAccountRow() const { return SubCode.trimmed().isEmpty(); }
    // An account row whose balance does not agree with the total it is held against.
    bool differs() const { return Balance.value_or(Currency()) != GLTotal.value_or(Currency()); }
};

struct ScheduleRequest {
    QString FundCode; // the current fund, read once when the build starts
    int Year = 0;
    int Month = 0;    // 1 = January
    QString UnitName; // the unit list's text (General Fund only; "CONSOLIDATED", "PROPER" or a unit's name)

    QDate yearStart() const { return QDate(Year, 1, 1); }
    QDate asOf() const; // the last day of the month
};

struct Schedule {
    QString Title;
    QDate YearStart;
    QDate AsOf;
    QList<ScheduleRow> Rows; // in table order, zero rows already removed
};

Schedule BuildReceivablesSchedule(db::Database& db, const ScheduleRequest& request);
Schedule BuildPayablesSchedule(db::Database& db, const ScheduleRequest& request);
Schedule BuildSubsidiarySchedules(db::Database& db, const ScheduleRequest& request);
Schedule BuildConsolidatedSchedules(db::Database& db, const ScheduleRequest& request);

// ---- The selects (what the builders run; the benches plan and time them) ----------------------------------

enum class ScheduleKind { Receivables, Payables, Subsidiary, Consolidated };

struct ScheduleStatement {
    QString Name; // "openings", "movements", "subsidiaries", "subsidiary openings", "subsidiary movements"
    QString Sql;
    QList<std::pair<QString, QVariant>> Params; // ":NAME" -> text or date
};

// The grouped selects of one build, for a resolved unit code ("00" for the consolidated General Fund, a
// unit's code, or empty outside the General Fund).
QList<ScheduleStatement> ScheduleStatements(ScheduleKind kind, const ScheduleRequest& request,
                                            const QString& unitCode);

// ---- The schedule table
// ---------------------------------------------------------------------------------------

// Code, Name, SubCode, Balance, SubBalance, BreakCode, GLTotal, DC, EconUnit.
void DefineScheduleFields(data::MemTable& table);
// Replaces the table's rows with the schedule's and makes the first row current.
void FillScheduleTable(data::MemTable& table, const Schedule& schedule);
// The table row as a ScheduleRow.
ScheduleRow ScheduleRowOf(const data::Record& record);

} // namespace vantor::statements
