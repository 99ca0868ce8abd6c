#pragma once
// A transaction on a Database. Several may be open on one connection at once. An active transaction is rolled
// back when its object dies or when its connection closes.
#include <functional>
#include <memory>

namespace vantor::db {

class Database;

class Transaction {
public:
    enum class Mode {
        ReadWrite, // read committed, record versions, wait on lock conflicts: the default for writers
        ReadOnly,  // read committed read-only: for reports, ends promptly and holds nothing back
        Snapshot,  // concurrency (a stable view of the whole database), read-write
        ReadOnlySnapshot, // concurrency, read-only: several reports that must see the same moment
    };

    explicit Transaction(Database& db, Mode mode = Mode::ReadWrite);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();    // throws DbError when already active or not connected
    void commit();   // throws DbError on failure; the transaction stays active then (roll it back)
    void rollback(); // does nothing when not active
    bool active() const;
    Database& database() const { return db_; }

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    friend class Database;
    Database& db_;
    Mode mode_;
    std::unique_ptr<Impl> impl_;
};

// Rolls back in its destructor unless committed: `Work w(db); ...; w.commit();`
class Work {
public:
    explicit Work(Database& db, Transaction::Mode mode = Transaction::Mode::ReadWrite) : tr_(db, mode) {
        tr_.start();
    }
    Transaction& tr() { return tr_; }
    void commit() { tr_.commit(); }

private:
    Transaction tr_;
};

class DbError;

// Runs write on a fresh read-write transaction and commits it when write answers true (false rolls it back:
// a refusal writes nothing). When the attempt meets another workstation's write (IsWriteConflict, or
// alsoRetry for an error the caller knows to be passing), it is rolled back and run again after a short
// random pause, up to `attempts` times; the last error propagates. write runs whole each time: it must not
// keep state from a failed attempt.
void WriteWithRetries(Database& db, const std::function<bool(Transaction&)>& write,
                      const std::function<bool(const DbError&)>& alsoRetry = {}, int attempts = 8);
// The same, also running again when the write met a key that another workstation's insert took meanwhile:
// for writes that check what is stored before they insert keyed rows, so that the next attempt's check
// sees that row (and refuses in plain words) instead of the engine's key violation reaching the user.
void WriteWithRetriesOnKeys(Database& db, const std::function<bool(Transaction&)>& write);
// The same on a transaction of that mode: Snapshot for a write that must see the tables as of one moment.
void WriteWithRetries(Database& db, Transaction::Mode mode, const std::function<bool(Transaction&)>& write,
                      const std::function<bool(const DbError&)>& alsoRetry = {}, int attempts = 8);

} // namespace vantor::db
