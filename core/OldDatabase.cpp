/*
 * Runs a load from an older database into the current one and keeps account of what could not be
 * taken over. The caller opens the old file, then hands the load a copy function that works in two
 * transactions and fills the report as it goes. After the copy the report decides: an empty one is
 * committed at once, any other is put to the caller's callback first. Account codes are translated
 * through a cached lookup on the current database.
 */
#include "core/OldDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor {

void OpenOldDatabase(db::Database& old, const db::Database& main, const QString& fileName) {
    if (old.connected()) old.disconnect();
    old.copyLoginFrom(main);
    // Must follow copyLoginFrom, which brings the database name of `main` along with its login.
    old.setDatabaseName(fileName);
    old.connect();
}

bool RunOldLoad(db::Database& current, db::Database& old, OldLoadReport& report,
                const std::function<void(db::Transaction& trCurrent, db::Transaction& trOld)>& copy,
                const std::function<bool(const OldLoadReport&)>& goOn) {
    db::Transaction trOld(old, db::Transaction::Mode::ReadOnly);
    db::Transaction trCurrent(current);
    trOld.start();
    trCurrent.start();
    copy(trCurrent, trOld);
    // The old database is released before the question is asked; the write transaction stays open
    // until it is answered.
    trOld.commit();
    if (!report.empty() && !goOn(report)) {
        trCurrent.rollback();
        return false;
    }
    trCurrent.commit();
    return true;
}

std::optional<QString> ConversionMap::revised(const QString& oldCode) {
    const QString code = oldCode.trimmed();
    const auto found = cache_.constFind(code);
    if (found != cache_.constEnd()) return *found;
    db::Query q(db_, tr_);
    q.setSql(QStringLiteral(
        "SELECT FIRST 1 RCACODE FROM CONVERSIONMAP WHERE NGASCODE = :CODE AND RCACODE IS NOT NULL "
        "AND TRIM(RCACODE) <> '' ORDER BY RCACODE"));
    q.bind(QStringLiteral("CODE"), code);
    q.open();
    std::optional<QString> result;
    if (!q.eof()) result = q.field(0).asString().trimmed();
    q.close();
    // A code without a mapping is cached too, as an empty optional, so it is not queried again;
    // constFind tells that from a code not yet looked up.
    cache_.insert(code, result);
    return result;
}

void OldLoadReport::unmapped(const QString& table, const QString& oldCode, Currency debit, Currency credit) {
    const QString code = oldCode.trimmed();
    // Rows of the same table and trimmed code share one entry: " 101" and "101" give one line with
    // 2 rows and their amounts added up.
    for (Unmapped& u : unmapped_) {
        if (u.table == table && u.code == code) {
            ++u.rows;
            u.debit += debit;
            u.credit += credit;
            return;
        }
    }
    unmapped_.append({table, code, 1, debit, credit});
}

void OldLoadReport::skipped(const QString& what, const QString& reason) {
    skipped_.append(what + QStringLiteral(": ") + reason);
}

QStringList OldLoadReport::lines() const {
    QStringList out;
    for (const Unmapped& u : unmapped_) {
        QString line = u.table + QStringLiteral(": code ") + u.code +
                       QStringLiteral(" has no revised code (") + QString::number(u.rows) +
                       (u.rows == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
        if (!u.debit.isZero() || !u.credit.isZero())
            line += QStringLiteral(", debit ") + u.debit.format() + QStringLiteral(", credit ") +
                    u.credit.format();
        out << line + QStringLiteral(")");
    }
    out << skipped_;
    return out;
}

QString OldLoadReport::question(int most) const {
    QStringList all = lines();
    // Counted before the list is cut: 45 items with `most` at 40 still read "45 items", followed
    // by 40 lines and "... and 5 more."
    QString text = QString::number(copied_) + QStringLiteral(" rows will be taken over; ") +
                   QString::number(all.size()) + QStringLiteral(" items are not:\n");
    if (all.size() > most) {
        const int rest = static_cast<int>(all.size()) - most;
        all = all.mid(0, most);
        all << QStringLiteral("... and ") + QString::number(rest) + QStringLiteral(" more.");
    }
    return text + all.join(QLatin1Char('\n')) + QStringLiteral("\n\nGo on?");
}

} // namespace vantor
