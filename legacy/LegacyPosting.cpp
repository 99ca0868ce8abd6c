/*
 * Posts one fund's month into the balance tables GLSUMMARY and SLSUMMARY, or carries it forward,
 * either through a stored procedure or by summing the vouchers here. On the second path
 * postFromVouchers zeroes the month's rows, movements gathers sums into a map, writeTotals stores
 * them and endFromBeginAndTotals derives the end balances from what is then stored, so the steps
 * depend on their order. The run methods check the period first and do their writing in a single
 * transaction. They do not ask LegacyPeriodLock themselves; the caller does so beforehand.
 */
#include "legacy/LegacyPosting.h"

#include "platform/db/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QLocale>
#include <functional>
#include <map>
#include <tuple>

namespace vantor::legacy {

// The extern declarations in the header give these constants external linkage; a namespace-level
// const without one would be private to this source file.
const QString kBalancesUpdated = QStringLiteral("Balances Updated.");
const QString kTrialBalanceUpdated = QStringLiteral("Trial Balance Updated.");
const QString kBalanceForwarded = QStringLiteral("Balance Forwarded.");

namespace {

// Voucher dates are compared as timestamps, so a month's bounds are given as the start of a day.
QDateTime midnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

Currency amount(const db::Query& q, int column) {
    return q.field(column).isNull() ? Currency() : q.field(column).asCurrency();
}

void checkPeriod(const LegacyPeriod& p) {
    if (!p.isValid()) throw LegacyPeriodError();
}

// Runs `work` in one read-write transaction; any failure rolls all of it back and propagates.
void inOneTransaction(db::Database& db, const std::function<void(db::Transaction&)>& work) {
    db::Work w(db);
    work(w.tr());
    w.commit();
}

// The row key of a voucher's unit, as COMPUTEBALANCE makes it: the General Fund's rows by the voucher's unit
// ("00" when it names none), every other fund's rows under "00".
QString rowUnit(const QString& fund, const QString& voucherUnit) {
    if (fund != QLatin1String("100")) return QStringLiteral("00");
    const QString u = voucherUnit.trimmed();
    return u.isEmpty() ? QStringLiteral("00") : u;
}

// Needed before new totals are written: an account whose vouchers have all left the month yields
// no group, so writeTotals never reaches its row and the old totals would stay. With `ends` false
// the end balances keep their stored values.
void zeroColumns(db::Database& db, db::Transaction& tr, const QString& table, const LegacyPeriod& p,
                 bool ends) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("UPDATE %1 SET TOTALDEBIT = 0, TOTALCREDIT = 0%2"
                            " WHERE FUNDCODE = :FUND AND STARTDATE = :START")
                 .arg(table, ends ? QStringLiteral(", ENDDEBIT = 0, ENDCREDIT = 0") : QString()));
    q.bind(QStringLiteral("FUND"), p.Fund);
    q.bind(QStringLiteral("START"), p.first());
    q.exec();
}

// Works on the stored rows, so it must follow writeTotals. It covers the month's rows without
// movements too, whose end then equals their beginning; COALESCE keeps a null beginning from
// making the whole sum null.
void endFromBeginAndTotals(db::Database& db, db::Transaction& tr, const QString& table, const LegacyPeriod& p) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("UPDATE %1 SET ENDDEBIT = COALESCE(BEGINDEBIT, 0) + COALESCE(TOTALDEBIT, 0),"
                            " ENDCREDIT = COALESCE(BEGINCREDIT, 0) + COALESCE(TOTALCREDIT, 0)"
                            " WHERE FUNDCODE = :FUND AND STARTDATE = :START")
                 .arg(table));
    q.bind(QStringLiteral("FUND"), p.Fund);
    q.bind(QStringLiteral("START"), p.first());
    q.exec();
}

struct Sums {
    Currency debit, credit;
};
// unit, account, sub-account (empty for general rows)
using Key = std::tuple<QString, QString, QString>;

// The month's movements of the fund's vouchers by unit and account (and sub-account when `subsidiary`):
// the month's headers through the fund-and-date index, each one's lines by voucher number.
std::map<Key, Sums> movements(db::Database& db, db::Transaction& tr, const LegacyPeriod& p, bool subsidiary) {
    // The PLAN clauses name their indexes, so renaming or dropping one of these makes the
    // statement fail. The general statement selects a null third column to keep the sums at
    // columns 3 and 4 in both forms.
    db::Query q(db, tr);
    if (subsidiary)
        q.setSql(QStringLiteral(
            "SELECT H.ECONUNIT, S.ACCTCODE, S.SUBACCTCODE, SUM(S.DEBIT), SUM(S.CREDIT)"
            " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM"
            " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
            " AND S.ACCTCODE IS NOT NULL GROUP BY 1, 2, 3"
            " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM)))"));
    else
        q.setSql(QStringLiteral(
            "SELECT H.ECONUNIT, D.ACCTCODE, CAST(NULL AS CHAR(20)), SUM(D.DEBIT), SUM(D.CREDIT)"
            " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
            " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
            " AND D.ACCTCODE IS NOT NULL GROUP BY 1, 2"
            " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"));
    q.bind(QStringLiteral("FUND"), p.Fund);
    q.bind(QStringLiteral("START"), midnight(p.first()));
    // The upper bound is exclusive: for March 2005 it is midnight of 1 April, so a voucher stamped
    // 31 March 15:00 still counts.
    q.bind(QStringLiteral("UNTIL"), midnight(p.next()));
    std::map<Key, Sums> out;
    for (q.open(); !q.eof(); q.next()) {
        // Adds instead of assigning because several result rows can share a key. For fund "200",
        // units "01" and "02" both become "00", and debits of 100 and 50 on one account end as
        // 150.
        Sums& s = out[Key{rowUnit(p.Fund, q.field(0).asString()), q.field(1).asString().trimmed(),
                          subsidiary ? q.field(2).asString().trimmed() : QString()}];
        s.debit += amount(q, 3);
        s.credit += amount(q, 4);
    }
    return out;
}

// Writes each group's totals into its unit's row, making the row with a zero beginning when there is none.
void writeTotals(db::Database& db, db::Transaction& tr, const LegacyPeriod& p, bool subsidiary, bool netted,
                 const std::map<Key, Sums>& groups) {
    db::Query upd(db, tr), ins(db, tr);
    // IS NOT DISTINCT FROM treats two nulls as equal, where a plain = would match no row.
    const QString subCond = subsidiary ? QStringLiteral(" AND SUBACCTCODE IS NOT DISTINCT FROM :SUB") : QString();
    upd.setSql(QStringLiteral("UPDATE %1 SET TOTALDEBIT = :TD, TOTALCREDIT = :TC WHERE FUNDCODE = :FUND"
                              " AND STARTDATE = :START AND ACCTCODE = :ACCT AND ECONUNIT = :UNIT%2")
                   .arg(subsidiary ? QStringLiteral("SLSUMMARY") : QStringLiteral("GLSUMMARY"), subCond));
    ins.setSql(subsidiary
                   ? QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT,"
                                    " BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT) VALUES (:FUND, :START,"
                                    " :ACCT, :SUB, :UNIT, 0, 0, :TD, :TC)")
                   : QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT,"
                                    " BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT) VALUES (:FUND, :START,"
                                    " :ACCT, :UNIT, 0, 0, :TD, :TC)"));
    for (const auto& [key, sums] : groups) {
        const auto& [unit, acct, sub] = key;
        Currency td = sums.debit, tc = sums.credit;
        // Netting puts the difference on the account's natural side and zero on the other. Account
        // "110" with debit 500 and credit 200 stores 300 and 0; account "401" with debit 50 and
        // credit 200 stores 0 and 150. A surplus on the opposite side is kept as a negative: "110"
        // with debit 200 and credit 500 stores -300 and 0.
        if (netted) {
            if (IsDebitNatural(acct)) {
                td = sums.debit - sums.credit;
                tc = Currency();
            } else {
                td = Currency();
                tc = sums.credit - sums.debit;
            }
        }
        // Both statements use the same parameter names, so the insert is ready with the same
        // values should the update find no row.
        for (db::Query* q : {&upd, &ins}) {
            q->bind(QStringLiteral("TD"), td);
            q->bind(QStringLiteral("TC"), tc);
            q->bind(QStringLiteral("FUND"), p.Fund);
            q->bind(QStringLiteral("START"), p.first());
            q->bind(QStringLiteral("ACCT"), acct);
            q->bind(QStringLiteral("UNIT"), unit);
            if (subsidiary) q->bind(QStringLiteral("SUB"), sub);
        }
        // An update count of zero means the unit has no row for this account and month. The
        // inserted row leaves its end columns unset until endFromBeginAndTotals runs.
        if (upd.exec() == 0) ins.exec();
    }
}

// The general rows are always rebuilt; with `subsidiaries` false the SLSUMMARY rows are neither
// zeroed nor written. All steps share one transaction, so a failure halfway does not leave the
// month zeroed.
void postFromVouchers(db::Database& db, const LegacyPeriod& p, bool netted, bool subsidiaries) {
    checkPeriod(p);
    inOneTransaction(db, [&](db::Transaction& tr) {
        zeroColumns(db, tr, QStringLiteral("GLSUMMARY"), p, true);
        if (subsidiaries) zeroColumns(db, tr, QStringLiteral("SLSUMMARY"), p, true);
        writeTotals(db, tr, p, false, netted, movements(db, tr, p, false));
        endFromBeginAndTotals(db, tr, QStringLiteral("GLSUMMARY"), p);
        if (subsidiaries) {
            writeTotals(db, tr, p, true, netted, movements(db, tr, p, true));
            endFromBeginAndTotals(db, tr, QStringLiteral("SLSUMMARY"), p);
        }
    });
}

} // namespace

// Compares as text, character by character, so the leading digits decide whatever the length:
// "1100" sorts below "300" and is debit-natural, "300" and "799" are credit-natural, "800" is
// debit-natural again.
bool IsDebitNatural(const QString& code) {
    const QString c = code.trimmed();
    return c < QLatin1String("300") || c >= QLatin1String("800");
}

// The month name is English whatever the user's locale. The fund name is substituted last, so a
// percent sign and digit inside it are not taken for a placeholder.
QString LegacyPostQuestion(const LegacyPeriod& period, const QString& fundName) {
    return QStringLiteral("Post %1 %2 of %3?")
        .arg(QLocale(QLocale::English).standaloneMonthName(period.Month, QLocale::LongFormat))
        .arg(period.Year)
        .arg(fundName.trimmed());
}

std::optional<QDate> LegacyPeriodLock(db::Database& db, const LegacyPeriod& period) {
    checkPeriod(period);
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT MAX(LOCKDATE) FROM EDITLOCKS WHERE FUNDCODE = :FUND"));
    q.bind(QStringLiteral("FUND"), period.Fund);
    q.open();
    std::optional<QDate> out;
    // MAX over no rows still returns one row holding null, so a fund without locks is recognised
    // by the null.
    if (!q.eof() && !q.field(0).isNull()) {
        const QDate lock = q.field(0).asDate();
        // A lock dated 15 March 2005 refuses March, since 1 March lies before it, but leaves April
        // open.
        if (lock.isValid() && period.first() <= lock) out = lock;
    }
    q.close();
    w.commit();
    return out;
}

void LegacyPost::run(const LegacyPeriod& p) {
    checkPeriod(p);
    inOneTransaction(db_, [&](db::Transaction& tr) {
        // Zeroing and computing share the transaction, so if the procedure fails the previous
        // totals come back. The end balances are not touched by this step.
        zeroColumns(db_, tr, QStringLiteral("GLSUMMARY"), p, false);
        zeroColumns(db_, tr, QStringLiteral("SLSUMMARY"), p, false);
        db::Query compute(db_, tr);
        compute.setSql(QStringLiteral("EXECUTE PROCEDURE COMPUTEBALANCE(?, ?, ?)"));
        compute.bind(0, p.Fund);
        compute.bind(1, p.first());
        compute.bind(2, p.last());
        compute.exec();
    });
}

void LegacyPostToLedgers::run(const LegacyPeriod& p) {
    postFromVouchers(db_, p, /*netted=*/true, /*subsidiaries=*/true);
}

void LegacyGrossPost::run(const LegacyPeriod& p) {
    postFromVouchers(db_, p, /*netted=*/false, /*subsidiaries=*/false);
}

void LegacyForwardBalances::run(const LegacyPeriod& p) {
    checkPeriod(p);
    inOneTransaction(db_, [&](db::Transaction& tr) {
        db::Query carry(db_, tr);
        carry.setSql(QStringLiteral("EXECUTE PROCEDURE CARRYBALANCE(?, ?, ?)"));
        // The parameters are positional and the target month comes before the source: carrying
        // March 2005 forward passes 1 April, then 1 March. Swapped dates would still bind without
        // an error.
        carry.bind(0, p.Fund);
        carry.bind(1, p.next());
        carry.bind(2, p.first());
        carry.exec();
    });
}

} // namespace vantor::legacy
