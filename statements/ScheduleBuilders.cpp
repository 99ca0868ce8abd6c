/*
 * Builds the receivables, payables, subsidiary and consolidated schedules from opening balances
 * plus the year's movements. One path serves all four: build() finds the unit code, readAll() runs
 * the statements composed by ScheduleStatements and collects their rows in BuildData, an assembler
 * turns that into schedule rows, and prune() drops the zero ones. The kind of schedule decides the
 * unit filter, the code range and the side a balance is taken from. Statement names and column
 * positions tie the SQL to its reader, so both must change together. The last functions carry
 * finished rows to and from a memory table.
 */
#include "statements/ScheduleBuilders.h"

#include "core/TableNames.h"
#include "platform/data/MemTable.h"
#include "platform/data/Record.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <functional>

namespace vantor::statements {

namespace {

// These are the placeholder names in the SQL without their colon; a name changed here must change
// in the statements too.
const QString kFund = QStringLiteral("FUND");
const QString kStart = QStringLiteral("START");
const QString kUntil = QStringLiteral("UNTIL");
const QString kUnit = QStringLiteral("UNIT");
const QString kLow = QStringLiteral("LO");
const QString kHigh = QStringLiteral("HI");

// Which rows of the balance tables and vouchers a build takes by their economic unit.
enum class UnitScope {
    All,       // every unit
    Equal,     // the unit code alone
    AboveZero, // every unit above "00" (the General Fund as a whole, never its consolidated rows)
};

// Keeps the condition and the value it compares with together, since both "=" and ">" use the one
// parameter UNIT. With scope All the condition is empty and nothing is bound.
struct UnitRule {
    UnitScope scope = UnitScope::All;
    QString code;
    QString condition(const QString& column) const {
        switch (scope) {
        case UnitScope::Equal:
            return QStringLiteral(" AND ") + column + QStringLiteral(" = :UNIT");
        case UnitScope::AboveZero:
            return QStringLiteral(" AND ") + column + QStringLiteral(" > :UNIT");
        case UnitScope::All:
            break;
        }
        return {};
    }
    // AboveZero compares with "00" whatever the code is: "01" passes and "00" does not.
    QString value() const { return scope == UnitScope::AboveZero ? QStringLiteral("00") : code; }
};

// An exact match: a longer code that merely starts with "100" gets no unit filter.
bool isGeneralFundProper(const ScheduleRequest& r) {
    return r.FundCode.trimmed() == QLatin1String("100");
}

// The General Fund's subsidiary chart is the one that lists each subsidiary's unit.
bool listsUnits(const ScheduleRequest& r) {
    return SubsidiaryTableName(r.FundCode) == QLatin1String("CHARTSUB100");
}

// Funds other than "100" are not filtered by unit. For "100" with unit code "00", receivables take
// rows of every unit including "00", payables leave the "00" rows out, and the subsidiary schedule
// takes just the "00" rows. A single unit such as "01" becomes an equality for those three kinds,
// while the consolidated schedule ignores the code.
UnitRule unitRule(ScheduleKind kind, const ScheduleRequest& r, const QString& unitCode) {
    if (!isGeneralFundProper(r)) return {};
    switch (kind) {
    case ScheduleKind::Receivables:
        if (unitCode == QLatin1String("00")) return {};
        return {UnitScope::Equal, unitCode};
    case ScheduleKind::Payables:
        // The whole General Fund is its units, not the rows kept under "00".
        if (unitCode == QLatin1String("00")) return {UnitScope::AboveZero, unitCode};
        return {UnitScope::Equal, unitCode};
    case ScheduleKind::Subsidiary:
        return {UnitScope::Equal, unitCode};
    case ScheduleKind::Consolidated:
        return {UnitScope::AboveZero, unitCode};
    }
    return {};
}

// An empty low bound means no range, in which case no condition is added and neither bound is
// bound.
struct CodeRange {
    QString low, high;
    bool any() const { return !low.isEmpty(); }
    QString condition(const QString& column) const {
        return any() ? QStringLiteral(" AND ") + column + QStringLiteral(" BETWEEN :LO AND :HI") : QString();
    }
};

// The bounds are passed as text and meant in text order, where "20101010" lies between "2" and
// "299999990" although it is the smaller number of digits.
CodeRange codeRange(ScheduleKind kind) {
    if (kind == ScheduleKind::Receivables) return {QStringLiteral("10301010"), QStringLiteral("10306990")};
    if (kind == ScheduleKind::Payables) return {QStringLiteral("2"), QStringLiteral("299999990")};
    return {};
}

// Picks the values by looking for each placeholder in the finished SQL, so a statement without a
// unit or range condition gets no surplus parameter. The search is by substring: a new placeholder
// such as ":LOCAL" would also count as ":LO".
QList<std::pair<QString, QVariant>> paramsFor(const QString& sql, const ScheduleRequest& r,
                                              const UnitRule& unit, const CodeRange& range) {
    QList<std::pair<QString, QVariant>> p;
    const auto add = [&](const QString& name, const QVariant& v) {
        if (sql.contains(QLatin1Char(':') + name)) p.append({name, v});
    };
    add(kFund, r.FundCode.trimmed());
    add(kStart, r.yearStart());
    // The day after the period's end, for use with "<": a report for March 2024 binds 1 April, so
    // entries of 31 March are included even if the column carries a time.
    add(kUntil, r.asOf().addDays(1));
    add(kUnit, unit.value());
    add(kLow, range.low);
    add(kHigh, range.high);
    return p;
}

// Dates are bound as dates, and the remaining values as text.
void bindAll(db::Query& q, const QList<std::pair<QString, QVariant>>& params) {
    for (const auto& [name, v] : params) {
        if (v.typeId() == QMetaType::QDate)
            q.bind(name, v.toDate());
        else
            q.bind(name, v.toString());
    }
}

// Movement is debits less credits, so a negative figure means more was credited. The flag tells an
// opening row of zero from no opening row at all, which the amounts alone cannot show.
struct Sums {
    Currency debit, credit, movement;
    bool opening = false; // an opening row was read
    Sums& operator+=(const Sums& o) {
        debit += o.debit;
        credit += o.credit;
        movement += o.movement;
        opening = opening || o.opening;
        return *this;
    }
};

// The tab keeps pairs apart that would otherwise run together, such as "12" with "3" and "1" with
// "23".
QString key(const QString& a, const QString& b) {
    return a + QLatin1Char('\t') + b;
}

struct SubListing {
    QString code, name, unit;
};

struct ChartAccount {
    QString code, name, dc;
    // Anything other than "D", a blank included, counts as credit-normal.
    bool debitNormal() const { return dc.trimmed() == QLatin1String("D"); }
};

// What the selects of one build returned.
struct BuildData {
    QList<ChartAccount> chart;
    QHash<QString, QMap<QString, Sums>> accounts;       // account -> unit ("" unless by unit) -> sums
    QHash<QString, QList<SubListing>> subsidiaries;     // account -> its listed subsidiaries in code order
    // The inner map is sorted by unit, which gives the unit rows of a subsidiary their order.
    QHash<QString, QMap<QString, Sums>> subsidiarySums; // account \t sub -> unit -> sums
    QMap<QString, QString> unitNames;                   // consolidated: code -> name
};

// SUM returns null when a group has no non-null value; that counts as zero here.
Currency amount(const db::Query& q, int column) {
    return q.field(column).isNull() ? Currency() : q.field(column).asCurrency();
}

// The callback sees the query standing on the current row and must just read from it, because the
// loop does the advancing.
void runStatement(db::Database& db, db::Transaction& tr, const ScheduleStatement& s,
                  const std::function<void(const db::Query&)>& row) {
    db::Query q(db, tr);
    q.setSql(s.Sql);
    bindAll(q, s.Params);
    for (q.open(); !q.eof(); q.next())
        row(q);
    q.close();
}

QString resolveUnitCode(db::Database& db, db::Transaction& tr, ScheduleKind kind, const ScheduleRequest& r) {
    // What remains when the name is not found. For payables "00" would mean the whole General
    // Fund, so an unknown unit keeps an empty code instead of widening the schedule to every unit.
    QString code = kind == ScheduleKind::Payables ? QString() : QStringLiteral("00");
    if (r.FundCode.trimmed().left(3) != QLatin1String("100")) return code;
    // The list shows the names upper-cased: match them so, whatever case the unit master keeps.
    db::Query q(db, tr);
    // There is no lower limit on CODE, so a row kept under "00" can be the result. Where names
    // repeat, the lowest code wins.
    q.setSql(QStringLiteral("SELECT CODE FROM ECONUNITS WHERE UPPER(TRIM(NAME)) = :NAME ORDER BY CODE"));
    q.bind(QStringLiteral("NAME"), r.UnitName.trimmed().toUpper());
    q.open();
    if (!q.eof()) code = q.field(0).asString().trimmed();
    q.close();
    return code;
}

// Sends each statement's rows to their place in BuildData by the statement's name; a statement
// whose name has no branch here is not run. The field numbers follow the column order of the
// SELECTs in ScheduleStatements. Codes are trimmed throughout, so that keys from different tables
// match.
BuildData readAll(db::Database& db, db::Transaction& tr, ScheduleKind kind, const ScheduleRequest& r,
                  const QString& unitCode) {
    BuildData d;
    for (const ScheduleStatement& s : ScheduleStatements(kind, r, unitCode)) {
        if (s.Name == QLatin1String("chart")) {
            runStatement(db, tr, s, [&](const db::Query& q) {
                d.chart.append({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                                q.field(2).asString()});
            });
        } else if (s.Name == QLatin1String("openings")) {
            // The unit column is selected for the consolidated schedule alone; elsewhere the unit
            // key stays empty and an account has a single entry.
            const bool byUnit = kind == ScheduleKind::Consolidated;
            runStatement(db, tr, s, [&](const db::Query& q) {
                const QString unit = byUnit ? q.field(3).asString().trimmed() : QString();
                // Openings and movements add into the same entry, which starts at zero, so the
                // order in which the two statements run does not matter.
                d.accounts[q.field(0).asString().trimmed()][unit] +=
                    Sums{amount(q, 1), amount(q, 2), {}, true};
            });
        } else if (s.Name == QLatin1String("movements")) {
            const bool byUnit = kind == ScheduleKind::Consolidated;
            runStatement(db, tr, s, [&](const db::Query& q) {
                const QString unit = byUnit ? q.field(2).asString().trimmed() : QString();
                d.accounts[q.field(0).asString().trimmed()][unit] += Sums{{}, {}, amount(q, 1)};
            });
        } else if (s.Name == QLatin1String("subsidiaries")) {
            // The same test adds the unit column to the SELECT, so field 3 is read just when it is
            // there.
            const bool withUnit = listsUnits(r);
            runStatement(db, tr, s, [&](const db::Query& q) {
                d.subsidiaries[q.field(0).asString().trimmed()].append(
                    {q.field(1).asString().trimmed(), q.field(2).asString().trimmed(),
                     withUnit ? q.field(3).asString().trimmed() : QString()});
            });
        } else if (s.Name == QLatin1String("subsidiary openings")) {
            // Subsidiary sums are kept by unit for every kind that reads them; the assembler
            // decides whether to show the units or add them up.
            runStatement(db, tr, s, [&](const db::Query& q) {
                d.subsidiarySums[key(q.field(0).asString().trimmed(), q.field(1).asString().trimmed())]
                                [q.field(2).asString().trimmed()] +=
                    Sums{amount(q, 3), amount(q, 4), {}, true};
            });
        } else if (s.Name == QLatin1String("subsidiary movements")) {
            runStatement(db, tr, s, [&](const db::Query& q) {
                d.subsidiarySums[key(q.field(0).asString().trimmed(), q.field(1).asString().trimmed())]
                                [q.field(2).asString().trimmed()] += Sums{{}, {}, amount(q, 3)};
            });
        } else if (s.Name == QLatin1String("units")) {
            runStatement(db, tr, s, [&](const db::Query& q) {
                d.unitNames.insert(q.field(0).asString().trimmed(), q.field(1).asString().trimmed());
            });
        }
    }
    return d;
}

// An account or subsidiary without any sums comes in as an empty map and gives zeros.
Sums total(const QMap<QString, Sums>& byUnit) {
    Sums s;
    for (const Sums& u : byUnit)
        s += u;
    return s;
}

// An account's balance on its schedule's side.
Currency accountBalance(ScheduleKind kind, const ChartAccount& a, const Sums& s) {
    switch (kind) {
    case ScheduleKind::Receivables:
        return s.debit + s.movement;
    case ScheduleKind::Payables:
        return s.credit - s.movement;
    default: {
        const Currency opening = a.debitNormal() ? s.debit : s.credit;
        return a.debitNormal() ? opening + s.movement : opening - s.movement;
    }
    }
}

// Differs from accountBalance in the default case, where the opening is netted over both sides. A
// debit-normal opening of 500 debit and 100 credit with movement 50 gives 450 here, against 550
// for an account.
Currency subsidiaryBalance(ScheduleKind kind, const ChartAccount& a, const Sums& s) {
    switch (kind) {
    case ScheduleKind::Receivables:
        return s.debit + s.movement;
    case ScheduleKind::Payables:
        return s.credit - s.movement;
    default: {
        const Currency net = s.debit - s.credit;
        const Currency opening = a.debitNormal() ? net : -net;
        return a.debitNormal() ? opening + s.movement : opening - s.movement;
    }
    }
}

// A missing balance counts as zero, so a row stays as soon as either its account or its subsidiary
// amount is not zero.
bool isZeroRow(const ScheduleRow& row) {
    return row.Balance.value_or(Currency()).isZero() && row.SubBalance.value_or(Currency()).isZero();
}

// Must run after assembly, because the assemblers address account rows by index and removing rows
// earlier would shift them.
void prune(QList<ScheduleRow>& rows) {
    rows.erase(std::remove_if(rows.begin(), rows.end(), isZeroRow), rows.end());
}

QString titleOf(ScheduleKind kind) {
    if (kind == ScheduleKind::Receivables) return kReceivablesTitle;
    if (kind == ScheduleKind::Payables) return kPayablesTitle;
    return kSubsidiaryTitle;
}

// For each chart account writes the account row when its balance is not zero, then its listed
// subsidiaries. These follow even when the account row is missing, tied to the account by
// BreakCode.
void assembleAccounts(ScheduleKind kind, const ScheduleRequest& r, const UnitRule& unit, const BuildData& d,
                      QList<ScheduleRow>& rows) {
    // Where no single unit is asked for, the General Fund's subsidiaries are broken down by the unit each
    // amount was kept under, so a subsidiary kept under two units neither repeats nor doubles its balance.
    const bool byUnit = listsUnits(r) && unit.scope != UnitScope::Equal &&
                        (kind == ScheduleKind::Receivables || kind == ScheduleKind::Payables);
    for (const ChartAccount& a : d.chart) {
        const Currency balance = accountBalance(kind, a, total(d.accounts.value(a.code)));
        // An index rather than a reference, because appending the subsidiary rows can move the
        // list's storage.
        int accountRow = -1;
        if (!balance.isZero()) {
            ScheduleRow row;
            row.Code = a.code;
            row.BreakCode = a.code;
            row.Name = a.name;
            row.Balance = balance;
            if (kind == ScheduleKind::Subsidiary) row.DC = a.dc.trimmed();
            accountRow = static_cast<int>(rows.size());
            rows.append(row);
        }
        Currency subTotal;
        int count = 0;
        const auto addSub = [&](const SubListing& s, const Sums& sums, const QString& econUnit) {
            ScheduleRow row;
            row.BreakCode = a.code;
            row.SubCode = s.code;
            row.Name = QStringLiteral("  ") + s.name;
            row.SubBalance = subsidiaryBalance(kind, a, sums);
            if (kind == ScheduleKind::Receivables || byUnit) row.EconUnit = econUnit;
            subTotal += *row.SubBalance;
            ++count;
            rows.append(row);
        };
        for (const SubListing& s : d.subsidiaries.value(a.code)) {
            const QMap<QString, Sums> sums = d.subsidiarySums.value(key(a.code, s.code));
            // With 300 kept under unit "01" and 200 under "02", a subsidiary gets two rows here
            // instead of one of 500. One without any amounts takes the other branch and gets a
            // zero row with its listed unit, which prune() later drops.
            if (byUnit && !sums.isEmpty()) {
                for (auto it = sums.begin(); it != sums.end(); ++it)
                    addSub(s, it.value(), it.key());
            } else {
                addSub(s, total(sums), s.unit);
            }
        }
        // Filled last, when the subsidiaries are added up. Having any listed subsidiary is what
        // counts, not its amount: a balance of 500 whose subsidiaries are all zero gets 0 here,
        // while an account with none listed gets its own 500.
        if (accountRow >= 0) rows[accountRow].GLTotal = count > 0 ? subTotal : balance;
    }
}

// Writes one row per chart account followed by one row per unit, with the account's balance taken
// as the sum of its units. No account-level figure is read separately, so the two levels agree by
// construction.
void assembleConsolidated(const BuildData& d, QList<ScheduleRow>& rows) {
    for (const ChartAccount& a : d.chart) {
        ScheduleRow account;
        account.Code = a.code;
        account.SubCode = QStringLiteral(" ");
        account.DC = a.dc.trimmed();
        account.BreakCode = a.code;
        account.Name = a.name;
        // The account row goes in first to stand above its units; its amounts are set after the
        // loop, when the sum is known.
        const int accountRow = static_cast<int>(rows.size());
        rows.append(account);

        // A unit's opening row, or its movements alone, give it a row of its own.
        QMap<QString, Currency> units;
        const QMap<QString, Sums> byUnit = d.accounts.value(a.code);
        for (auto it = byUnit.begin(); it != byUnit.end(); ++it) {
            // A blank unit is shown as "00". It may meet a real "00" entry, which is why the
            // amounts below are added rather than assigned.
            const QString unit = it.key().isEmpty() ? QStringLiteral("00") : it.key();
            const Sums& s = it.value();
            const Currency opening = a.debitNormal() ? s.debit : s.credit;
            // Turned to the account's normal side: a credit-normal unit opening at 800 with
            // movement -150 comes to 950.
            const Currency movement = a.debitNormal() ? s.movement : -s.movement;
            if (s.opening || !movement.isZero()) units[unit] += opening + movement;
        }
        Currency sum;
        for (auto it = units.begin(); it != units.end(); ++it) {
            ScheduleRow row;
            row.Code = a.code;
            row.SubCode = it.key();
            // A unit without a row in ECONUNITS keeps its amount and gets an empty name.
            row.Name = d.unitNames.value(it.key());
            row.DC = a.dc.trimmed();
            row.BreakCode = a.code;
            row.SubBalance = it.value();
            sum += it.value();
            rows.append(row);
        }
        rows[accountRow].Balance = sum;
        rows[accountRow].GLTotal = sum;
    }
}

// The database part ends with the commit; assembling and pruning work on BuildData alone. The unit
// rule is derived again from the same inputs as in ScheduleStatements, so the rows are laid out
// for the filter they were read with.
Schedule build(db::Database& db, ScheduleKind kind, const ScheduleRequest& r) {
    Schedule s;
    s.Title = titleOf(kind);
    s.YearStart = r.yearStart();
    s.AsOf = r.asOf();
    // One read-only transaction covers the unit lookup and the selects.
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    const QString unitCode = resolveUnitCode(db, work.tr(), kind, r);
    const BuildData d = readAll(db, work.tr(), kind, r, unitCode);
    work.commit();
    if (kind == ScheduleKind::Consolidated)
        assembleConsolidated(d, s.Rows);
    else
        assembleAccounts(kind, r, unitRule(kind, r, unitCode), d, s.Rows);
    prune(s.Rows);
    return s;
}

} // namespace

// Going one month ahead and one day back finds the last day without a table of month lengths:
// February 2024 goes to 1 March and back to 29 February.
QDate ScheduleRequest::asOf() const {
    const QDate first(Year, Month, 1);
    return first.addMonths(1).addDays(-1);
}

// Composes the SQL without touching the database. The names and the order of the selected columns
// are what readAll() relies on. The unit code matters only for fund "100", since unitRule()
// ignores it otherwise.
QList<ScheduleStatement> ScheduleStatements(ScheduleKind kind, const ScheduleRequest& r,
                                            const QString& unitCode) {
    const UnitRule unit = unitRule(kind, r, unitCode);
    const CodeRange range = codeRange(kind);
    const bool consolidated = kind == ScheduleKind::Consolidated;
    QList<ScheduleStatement> out;
    // The parameters are worked out from the complete text, so conditions must be part of the SQL
    // before it is passed in.
    const auto add = [&](const QString& name, const QString& sql) {
        out.append({name, sql, paramsFor(sql, r, unit, range)});
    };

    // "WHERE 1 = 1" is there because the optional conditions begin with " AND " and need a clause
    // to attach to.
    add(QStringLiteral("chart"), QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC FROM CHART WHERE 1 = 1") +
                                     range.condition(QStringLiteral("ACCTCODE")) +
                                     QStringLiteral(" ORDER BY ACCTCODE"));
    if (consolidated)
        add(QStringLiteral("units"), QStringLiteral("SELECT CODE, NAME FROM ECONUNITS ORDER BY CODE"));

    // Opening rows of 1 January, both sides summed (the builder picks a side).
    add(QStringLiteral("openings"),
        QStringLiteral("SELECT G.ACCTCODE, SUM(G.BEGINDEBIT), SUM(G.BEGINCREDIT)") +
            (consolidated ? QStringLiteral(", G.ECONUNIT") : QString()) +
            QStringLiteral(" FROM GLSUMMARY G WHERE G.FUNDCODE = :FUND AND G.STARTDATE = :START") +
            unit.condition(QStringLiteral("G.ECONUNIT")) + range.condition(QStringLiteral("G.ACCTCODE")) +
            QStringLiteral(" GROUP BY G.ACCTCODE") +
            (consolidated ? QStringLiteral(", G.ECONUNIT") : QString()));

    // The year's lines up to the month's end, from the fund's headers of the period: every account at once
    // costs the period, never the book's history. The consolidated schedule groups them by unit, unfiltered.
    const QString movementUnit = consolidated ? QString() : unit.condition(QStringLiteral("H.ECONUNIT"));
    // Shared by both movement statements, which must therefore call the JEVH table H. The start is
    // included and the end is not.
    const QString period =
        QStringLiteral(" WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL");
    // Without COALESCE a line with one side null would give a null difference and drop out of the
    // sum; a debit of 100 with no credit counts as 100. The PLAN names its indexes and aliases
    // outright, so renaming or dropping one makes the statement fail.
    add(QStringLiteral("movements"),
        QStringLiteral("SELECT D.ACCTCODE, SUM(COALESCE(D.DEBIT, 0) - COALESCE(D.CREDIT, 0))") +
            (consolidated ? QStringLiteral(", H.ECONUNIT") : QString()) +
            QStringLiteral(" FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM") + period + movementUnit +
            range.condition(QStringLiteral("D.ACCTCODE")) + QStringLiteral(" GROUP BY D.ACCTCODE") +
            (consolidated ? QStringLiteral(", H.ECONUNIT") : QString()) +
            QStringLiteral(" PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"));
    // The consolidated schedule breaks accounts down by unit instead of by subsidiary, so it needs
    // none of the statements below.
    if (consolidated) return out;

    // A table name cannot be a bound parameter, so it is placed in the SQL text itself.
    const QString table = SubsidiaryTableName(r.FundCode);
    // The unit condition can appear for fund "100" alone, and relies on that fund's subsidiary
    // table having an ECONUNIT column.
    add(QStringLiteral("subsidiaries"),
        QStringLiteral("SELECT S.ACCTCODE, S.SUBACCTCODE, S.ACCTNAME") +
            (listsUnits(r) ? QStringLiteral(", S.ECONUNIT") : QString()) + QStringLiteral(" FROM ") + table +
            QStringLiteral(" S WHERE 1 = 1") + unit.condition(QStringLiteral("S.ECONUNIT")) +
            range.condition(QStringLiteral("S.ACCTCODE")) +
            QStringLiteral(" ORDER BY S.ACCTCODE, S.SUBACCTCODE"));
    // The unit is selected and grouped even when it is not filtered on, so that assembleAccounts
    // can break a subsidiary down by unit.
    add(QStringLiteral("subsidiary openings"),
        QStringLiteral("SELECT L.ACCTCODE, L.SUBACCTCODE, L.ECONUNIT, SUM(L.BEGINDEBIT), SUM(L.BEGINCREDIT)"
                       " FROM SLSUMMARY L WHERE L.FUNDCODE = :FUND AND L.STARTDATE = :START") +
            unit.condition(QStringLiteral("L.ECONUNIT")) + range.condition(QStringLiteral("L.ACCTCODE")) +
            QStringLiteral(" GROUP BY L.ACCTCODE, L.SUBACCTCODE, L.ECONUNIT"));
    // Follows the account movements but reads the subsidiary lines of the same vouchers, again
    // with debits less credits and a fixed plan.
    add(QStringLiteral("subsidiary movements"),
        QStringLiteral("SELECT S.ACCTCODE, S.SUBACCTCODE, H.ECONUNIT,"
                       " SUM(COALESCE(S.DEBIT, 0) - COALESCE(S.CREDIT, 0))"
                       " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM") +
            period + unit.condition(QStringLiteral("H.ECONUNIT")) +
            range.condition(QStringLiteral("S.ACCTCODE")) +
            QStringLiteral(" GROUP BY S.ACCTCODE, S.SUBACCTCODE, H.ECONUNIT"
                           " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM)))"));
    return out;
}

Schedule BuildReceivablesSchedule(db::Database& db, const ScheduleRequest& request) {
    return build(db, ScheduleKind::Receivables, request);
}

Schedule BuildPayablesSchedule(db::Database& db, const ScheduleRequest& request) {
    return build(db, ScheduleKind::Payables, request);
}

Schedule BuildSubsidiarySchedules(db::Database& db, const ScheduleRequest& request) {
    return build(db, ScheduleKind::Subsidiary, request);
}

Schedule BuildConsolidatedSchedules(db::Database& db, const ScheduleRequest& request) {
    return build(db, ScheduleKind::Consolidated, request);
}

// ---- The schedule table
// ---------------------------------------------------------------------------------------

void DefineScheduleFields(data::MemTable& t) {
    using data::FieldType;
    // The order of the fields is the order in which FillScheduleTable passes its values, so a
    // field added or moved here must be added or moved there.
    t.addField(QStringLiteral("Code"), FieldType::Text, 20);
    t.addField(QStringLiteral("Name"), FieldType::Text, 100);
    t.addField(QStringLiteral("SubCode"), FieldType::Text, 20);
    t.addField(QStringLiteral("Balance"), FieldType::Currency);
    t.addField(QStringLiteral("SubBalance"), FieldType::Currency);
    t.addField(QStringLiteral("BreakCode"), FieldType::Text, 20);
    t.addField(QStringLiteral("GLTotal"), FieldType::Currency);
    t.addField(QStringLiteral("DC"), FieldType::Text, 1);
    t.addField(QStringLiteral("EconUnit"), FieldType::Text, 20);
}

// Replaces the table's rows with the schedule's and leaves it on the first one. A missing amount
// is stored as null, not zero, so a subsidiary row has an empty Balance rather than 0.00.
void FillScheduleTable(data::MemTable& t, const Schedule& schedule) {
    const auto amount = [](const std::optional<Currency>& a) {
        return a ? QVariant::fromValue(*a) : QVariant();
    };
    // Attached controls are held off while the rows change, so they need not follow each append;
    // the matching enableControls() must be reached at the end.
    t.disableControls();
    t.emptyTable();
    for (const ScheduleRow& r : schedule.Rows)
        t.appendRecord({r.Code, r.Name, r.SubCode, amount(r.Balance), amount(r.SubBalance), r.BreakCode,
                        amount(r.GLTotal), r.DC, r.EconUnit});
    t.first();
    t.enableControls();
}

// The reverse of FillScheduleTable, by field name rather than position. Null becomes a missing
// amount again, so the difference from zero survives the round trip.
ScheduleRow ScheduleRowOf(const data::Record& rec) {
    const auto amount = [&](const QString& f) {
        return rec.isNull(f) ? std::optional<Currency>() : std::optional<Currency>(rec.asCurrency(f));
    };
    ScheduleRow r;
    r.Code = rec.asString(QStringLiteral("Code"));
    r.Name = rec.asString(QStringLiteral("Name"));
    r.SubCode = rec.asString(QStringLiteral("SubCode"));
    r.Balance = amount(QStringLiteral("Balance"));
    r.SubBalance = amount(QStringLiteral("SubBalance"));
    r.BreakCode = rec.asString(QStringLiteral("BreakCode"));
    r.GLTotal = amount(QStringLiteral("GLTotal"));
    r.DC = rec.asString(QStringLiteral("DC"));
    r.EconUnit = rec.asString(QStringLiteral("EconUnit"));
    return r;
}

} // namespace vantor::statements
