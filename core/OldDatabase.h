#pragma once
// An older database opened beside the current one, for the commands that take its charts and opening
// balances over into the revised chart: the second connection (the session's own login, which travels only in
// the connection's parameter block), the lowest revised code of an earlier account code (CONVERSIONMAP), and
// the report of what such a load left behind, shown before anything is committed.
#include "platform/db/Currency.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor {

// Closes `old` when it is open, gives it the login of `main` and the file name, and connects. Throws
// db::DbError when the file cannot be attached.
void OpenOldDatabase(db::Database& old, const db::Database& main, const QString& fileName);

class OldLoadReport;

// The frame of a load: a read-only transaction on `old` and a write transaction on `current`, `copy` run in
// them; when the report lists anything, `goOn` decides whether the copy is committed (false rolls it back).
// Returns whether it was committed. An exception rolls both back and propagates.
bool RunOldLoad(db::Database& current, db::Database& old, OldLoadReport& report,
                const std::function<void(db::Transaction& trCurrent, db::Transaction& trOld)>& copy,
                const std::function<bool(const OldLoadReport&)>& goOn);

// The lowest RCACODE mapped to each earlier code, read from the current database once per code.
class ConversionMap {
public:
    ConversionMap(db::Database& db, db::Transaction& tr) : db_(db), tr_(tr) {}
    // The revised code of the trimmed earlier code, or nothing when CONVERSIONMAP has none.
    std::optional<QString> revised(const QString& oldCode);

private:
    db::Database& db_;
    db::Transaction& tr_;
    QHash<QString, std::optional<QString>> cache_;
};

// What a load did not take over, listed for the user before the commit.
class OldLoadReport {
public:
    // An earlier code without a revised one: its rows, and their amounts where the rows carry any.
    void unmapped(const QString& table, const QString& oldCode, Currency debit = {}, Currency credit = {});
    // A row the current database refused or that had nowhere to go, with the reason.
    void skipped(const QString& what, const QString& reason);
    void copied() { ++copied_; }

    int copiedCount() const { return copied_; }
    bool empty() const { return unmapped_.isEmpty() && skipped_.isEmpty(); }
    // One line per unmapped code (table, code, rows, debit, credit) and per skipped row.
    QStringList lines() const;
    // The question shown before the commit: the counts, the list (at most `most` lines) and "Go on?".
    QString question(int most = 40) const;

private:
    struct Unmapped {
        QString table;
        QString code;
        int rows = 0;
        Currency debit;
        Currency credit;
    };
    QList<Unmapped> unmapped_;
    QStringList skipped_;
    int copied_ = 0;
};

} // namespace vantor
