/*
 * Compares voucher headers, detail rows, the numbers in JEVNUMS and the stored voucher counter,
 * and repairs part of what disagrees. The check loads the numbers into sets within one read-only
 * transaction and compares them in memory; the findings can then be shown as text or handed to the
 * repair as its work list. Since the books may change between the two, the repair tests each
 * numbered finding and the counter again in its own transaction. Headers without lines and a
 * counter that is ahead are only reported.
 */
#include "jev/BooksCheck.h"

#include "core/DataModule.h"
#include "jev/JEVTables.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Services.h"
#include "platform/db/Transaction.h"

#include <QSet>
#include <algorithm>
#include <functional>

namespace vantor {
namespace {

const QString kCounterKey = QStringLiteral("LASTJEVNUM");

// Numbers are trimmed here and wherever else they are collected, so padding in one table cannot
// make equal numbers look different. The query is the caller's and is closed at the end, ready for
// its next statement.
QSet<QString> numbersOf(db::Query& q, const QString& headerTable) {
    QSet<QString> numbers;
    q.setSql(QStringLiteral("SELECT JEVNUM FROM ") + headerTable +
             QStringLiteral(" WHERE JEVNUM IS NOT NULL"));
    for (q.open(); !q.eof(); q.next())
        numbers.insert(q.field(0).asString().trimmed());
    q.close();
    return numbers;
}

// Rows per voucher number of a detail table. Grouping reads each table once, whatever the size of the books.
void countRowsByNumber(db::Query& q, const QString& table,
                       const std::function<void(const QString&, bool, int)>& onNumber) {
    // GROUP BY gathers all rows with a NULL number into one group. The flag passed on keeps that
    // group apart from a number that is merely blank.
    q.setSql(QStringLiteral("SELECT JEVNUM, COUNT(*) FROM ") + table + QStringLiteral(" GROUP BY JEVNUM"));
    for (q.open(); !q.eof(); q.next())
        onNumber(q.field(0).asString().trimmed(), q.field(0).isNull(), q.field(1).asInt());
    q.close();
}

// The counter and the number of vouchers it is held against.
void readCounter(db::Query& q, BooksFindings& into) {
    // RDB$DATABASE holds exactly one row, so the two counts arrive as a single sum covering
    // approved and pending vouchers.
    q.setSql(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM JEVH) + (SELECT COUNT(*) FROM TMPJEVH) FROM RDB$DATABASE"));
    q.open();
    into.vouchers = q.field(0).asInt();
    q.close();
    q.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = :NAME"));
    q.bind(QStringLiteral("NAME"), kCounterKey);
    q.open();
    // A missing setting stays distinct from a stored text, and the text is kept as it is, even
    // when it is not a number.
    into.counter = q.eof() ? std::nullopt : std::optional<QString>(q.field(0).asString());
    q.close();
}

} // namespace

// Adds up rows, not findings: two entries with 3 and 4 rows give 7.
int BooksFindings::orphanRowCount() const {
    int n = 0;
    for (const OrphanRows& o : orphans)
        n += o.rows;
    return n;
}

// A missing counter or one that is not a whole number, such as "12x", counts as 0.
qlonglong BooksFindings::counterValue() const {
    if (!counter) return 0;
    bool ok = false;
    const qlonglong n = counter->trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QStringList BooksFindings::describe() const {
    if (clean()) return {QStringLiteral("The books are in order.")};
    QStringList lines;
    for (const OrphanRows& o : orphans)
        lines << (o.noNumber
                      ? QStringLiteral("%1: %2 row(s) without a voucher number.").arg(o.table).arg(o.rows)
                      : QStringLiteral("%1: %2 row(s) of voucher %3, which has no header.")
                            .arg(o.table)
                            .arg(o.rows)
                            .arg(o.jevNum));
    for (const EmptyHeader& h : emptyHeaders)
        lines << QStringLiteral("%1: voucher %2 has no lines.").arg(h.table, h.jevNum);
    for (const QString& number : keysWithoutVoucher)
        lines << QStringLiteral("JEVNUMS: number %1 is kept for a voucher that does not exist.").arg(number);
    for (const QString& number : vouchersWithoutKey)
        lines << QStringLiteral("JEVNUMS: voucher %1 is missing, so its number is not guarded.").arg(number);
    // Shows the stored text rather than counterValue(), so the user sees an unreadable counter as
    // it stands instead of a 0.
    const QString stored = counter ? counter->trimmed() : QStringLiteral("nothing");
    if (counterBehind())
        lines << QStringLiteral("The voucher counter (LASTJEVNUM) reads %1, but the books hold %2 vouchers.")
                     .arg(stored)
                     .arg(vouchers);
    else if (counterAhead())
        lines << QStringLiteral("The voucher counter (LASTJEVNUM) reads %1 and the books hold %2 vouchers; "
                                "deleted vouchers are counted too.")
                     .arg(stored)
                     .arg(vouchers);
    return lines;
}

QString BooksRepair::describe() const {
    // The orphan sentence appears even when the count is 0; the others are added only when
    // something was done.
    QString text = QStringLiteral("%1 orphan row(s) removed.").arg(orphanRowsRemoved);
    if (keysRemoved > 0)
        text += QStringLiteral(" %1 number(s) of no voucher removed from JEVNUMS.").arg(keysRemoved);
    if (keysAdded > 0) text += QStringLiteral(" %1 voucher number(s) added to JEVNUMS.").arg(keysAdded);
    if (counterSetTo) text += QStringLiteral(" The voucher counter now reads %1.").arg(*counterSetTo);
    return text;
}

BooksFindings BooksCheck::check() {
    BooksFindings found;
    db::Work work(db_, db::Transaction::Mode::ReadOnly);
    db::Query q(db_, work.tr());

    // Both header sets are needed before the detail tables are read, because approved and pending
    // vouchers keep their rows in the same detail tables. A row is an orphan only when neither set
    // has its number.
    const QSet<QString> approved = numbersOf(q, HeaderTableName(false));
    const QSet<QString> pending = numbersOf(q, HeaderTableName(true));
    QSet<QString> withLines;
    for (const QString& table : JEVDetailTables()) {
        // Only JEVD rows count as lines, so a header with rows in other detail tables but none in
        // JEVD is still reported as empty.
        const bool lines = table == QLatin1String("JEVD");
        countRowsByNumber(q, table, [&](const QString& number, bool isNull, int rows) {
            if (lines && !isNull) withLines.insert(number);
            if (isNull || (!approved.contains(number) && !pending.contains(number)))
                found.orphans << BooksFindings::OrphanRows{table, number, isNull, rows};
        });
    }
    for (const auto& [table, numbers] :
         {std::pair{HeaderTableName(false), &approved}, std::pair{HeaderTableName(true), &pending}}) {
        QStringList empty;
        for (const QString& number : *numbers)
            if (!withLines.contains(number)) empty << number;
        // A QSet has no fixed order, so sorting keeps the report the same from one check to the
        // next.
        empty.sort();
        for (const QString& number : empty)
            found.emptyHeaders << BooksFindings::EmptyHeader{table, number};
    }

    q.setSql(QStringLiteral("SELECT JEVNUM FROM JEVNUMS"));
    QSet<QString> keys;
    for (q.open(); !q.eof(); q.next())
        keys.insert(q.field(0).asString().trimmed());
    q.close();
    // The sets are compared both ways. With vouchers A and B and keys B and C, C is a key without
    // a voucher and A is a voucher without a key.
    for (const QString& number : keys)
        if (!approved.contains(number) && !pending.contains(number)) found.keysWithoutVoucher << number;
    for (const QString& number : approved | pending)
        if (!keys.contains(number)) found.vouchersWithoutKey << number;
    found.keysWithoutVoucher.sort();
    found.vouchersWithoutKey.sort();

    readCounter(q, found);
    work.commit();

    // Orders the findings by the table's place in JEVDetailTables, then by number, since the
    // grouped query promises no order of its own.
    std::stable_sort(found.orphans.begin(), found.orphans.end(), [](const auto& a, const auto& b) {
        const qsizetype ta = JEVDetailTables().indexOf(a.table), tb = JEVDetailTables().indexOf(b.table);
        return ta != tb ? ta < tb : a.jevNum < b.jevNum;
    });
    return found;
}

// All repairs share one transaction, so an error before the commit leaves none of them in place.
// The counts returned are what the statements really changed and can be lower than the findings.
BooksRepair BooksCheck::repair(const BooksFindings& findings) {
    BooksRepair done;
    db::Work work(db_);
    db::Query q(db_, work.tr());
    // The header is looked for again inside this transaction: a voucher saved under the number since the
    // check owns its rows.
    const QString noHeader =
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM JEVH H WHERE H.JEVNUM = :NUM)"
                       " AND NOT EXISTS (SELECT 1 FROM TMPJEVH P WHERE P.JEVNUM = :NUM)");
    for (const BooksFindings::OrphanRows& o : findings.orphans) {
        // Table names come from JEVDetailTables only.
        if (!JEVDetailTables().contains(o.table)) continue;
        if (o.noNumber) {
            // No header test is needed here, because a row without a number cannot belong to any
            // voucher.
            q.setSql(QStringLiteral("DELETE FROM %1 WHERE JEVNUM IS NULL").arg(o.table));
        } else {
            // The shared condition begins with AND, so it has to follow a WHERE clause, and it
            // uses the same NUM parameter that is bound below.
            q.setSql(QStringLiteral("DELETE FROM %1 D WHERE D.JEVNUM = :NUM").arg(o.table) + noHeader);
            q.bind(QStringLiteral("NUM"), o.jevNum);
        }
        done.orphanRowsRemoved += static_cast<int>(q.exec());
    }
    // The key of voucher numbers follows the headers as they are now (a voucher saved or deleted since the
    // check has moved its own number already).
    for (const QString& number : findings.keysWithoutVoucher) {
        q.setSql(QStringLiteral("DELETE FROM JEVNUMS K WHERE K.JEVNUM = :NUM") + noHeader);
        q.bind(QStringLiteral("NUM"), number);
        done.keysRemoved += static_cast<int>(q.exec());
    }
    for (const QString& number : findings.vouchersWithoutKey) {
        // Selecting from the one-row table inserts one key or none. The first condition avoids a
        // duplicate when the key has been added meanwhile, the second avoids a key for a voucher
        // deleted since the check. The cast gives the parameter a type, which Firebird cannot work
        // out from a bare parameter in a select list.
        q.setSql(QStringLiteral("INSERT INTO JEVNUMS (JEVNUM) SELECT CAST(:NUM AS CHAR(30)) FROM RDB$DATABASE"
                                " WHERE NOT EXISTS (SELECT 1 FROM JEVNUMS K WHERE K.JEVNUM = :NUM)"
                                " AND (EXISTS (SELECT 1 FROM JEVH H WHERE H.JEVNUM = :NUM)"
                                " OR EXISTS (SELECT 1 FROM TMPJEVH P WHERE P.JEVNUM = :NUM))"));
        q.bind(QStringLiteral("NUM"), number);
        done.keysAdded += static_cast<int>(q.exec());
    }
    // The counter is only ever raised. One that is ahead stays, as deleted vouchers account for
    // the difference.
    if (findings.counterBehind()) {
        // Counted again here: vouchers saved since the check have moved both figures.
        BooksFindings now;
        readCounter(q, now);
        // If the check saw 90 against 95 vouchers and both figures are 96 by now, nothing is
        // written. If it is still behind, it takes the fresh count, in the same transaction as the
        // other repairs.
        if (now.counterBehind()) {
            SetConfigParam(work.tr(), kCounterKey, QString::number(now.vouchers));
            done.counterSetTo = now.vouchers;
        }
    }
    work.commit();
    return done;
}

// Has Firebird clear out old record versions that no transaction needs any more. It goes through
// the services interface and depends on neither the check nor the repair.
void SweepDatabase(const QString& database) {
    // The embedded engine's services take the local file; it checks no password.
    db::sweepDatabase(db::ServiceLogin{}, database);
}

} // namespace vantor
