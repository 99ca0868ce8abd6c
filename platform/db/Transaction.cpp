/*
 * Begins, ends and retries Firebird transactions on a connection. A Transaction enters its Impl in
 * the connection's list for as long as it lives, and the Impl holds the engine handle, which is
 * non-null exactly while the transaction is active. Commit and rollback both close the cursors of
 * the attached queries before they end the handle. The retry functions build a new Work for each
 * attempt, so no transaction is carried over from a failed one.
 */
#include "platform/db/Transaction.h"

#include "platform/db/DbImpl.h"

#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <thread>

namespace vantor::db {

namespace {

template <class T> void erase(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

} // namespace

Firebird::ITransaction* Transaction::Impl::handle() const {
    if (!tra) throw DbError(QStringLiteral("The transaction is not active."));
    return tra;
}

void Transaction::Impl::closeCursors() {
    for (Query::Impl* q : queries)
        q->closeCursor();
}

// For the destructor, which must not throw: an engine error is swallowed. The handle is cleared
// before the call, so the transaction counts as inactive even when the rollback fails.
void Transaction::Impl::rollbackQuietly() {
    closeCursors();
    if (!tra) return;
    Firebird::ITransaction* t = tra;
    tra = nullptr;
    try {
        t->rollback(st.get());
    } catch (const Firebird::FbException&) {
        t->release(); // the engine ends it with the connection
    }
}

Transaction::Transaction(Database& db, Mode mode) : db_(db), mode_(mode), impl_(std::make_unique<Impl>()) {
    impl_->db = db.impl();
    impl_->db->transactions.push_back(impl_.get());
}

// Queries may outlive the transaction, so their back pointers are cleared last, after the rollback
// has closed their cursors. The connection's list is left alone when db is null, as the database
// has then gone first.
Transaction::~Transaction() {
    impl_->rollbackQuietly();
    if (impl_->db) erase(impl_->db->transactions, impl_.get());
    for (Query::Impl* q : impl_->queries)
        q->tr = nullptr;
}

bool Transaction::active() const {
    return impl_->tra != nullptr;
}

void Transaction::start() {
    if (!impl_->db) throw DbError(QStringLiteral("The transaction's database no longer exists."));
    if (impl_->tra) throw DbError(QStringLiteral("The transaction is already active."));
    Firebird::IAttachment* att = impl_->db->attachment();
    fb::Xpb tpb(Firebird::IXpbBuilder::TPB);
    switch (mode_) {
    case Mode::ReadWrite:
        tpb.tag(isc_tpb_write);
        tpb.tag(isc_tpb_read_committed);
        tpb.tag(isc_tpb_rec_version);
        tpb.tag(isc_tpb_wait);
        break;
    case Mode::ReadOnly:
        tpb.tag(isc_tpb_read);
        tpb.tag(isc_tpb_read_committed);
        tpb.tag(isc_tpb_rec_version);
        tpb.tag(isc_tpb_nowait);
        break;
    case Mode::Snapshot:
        tpb.tag(isc_tpb_write);
        tpb.tag(isc_tpb_concurrency);
        tpb.tag(isc_tpb_wait);
        break;
    case Mode::ReadOnlySnapshot:
        tpb.tag(isc_tpb_read);
        tpb.tag(isc_tpb_concurrency);
        tpb.tag(isc_tpb_nowait);
        break;
    }
    // Assigned only when the engine call succeeds; after an error the object stays inactive and
    // start() may be called again.
    impl_->tra =
        fb::guarded([&] { return att->startTransaction(impl_->st.get(), tpb.length(), tpb.buffer()); });
}

void Transaction::commit() {
    Firebird::ITransaction* t = impl_->handle();
    impl_->closeCursors();
    fb::guarded([&] { t->commit(impl_->st.get()); });
    // Reached only after a successful commit. If commit throws, the handle stays set, so
    // rollback() or the destructor can still end the transaction.
    impl_->tra = nullptr;
    if (impl_->changedDefinitions && impl_->db) impl_->db->freeStatementPool();
    impl_->changedDefinitions = false;
}

void Transaction::rollback() {
    if (!impl_->tra) return;
    impl_->closeCursors();
    Firebird::ITransaction* t = impl_->tra;
    // Cleared first, so that a rollback that throws still leaves the transaction inactive.
    impl_->tra = nullptr;
    impl_->changedDefinitions = false;
    try {
        t->rollback(impl_->st.get());
    } catch (const Firebird::FbException& e) {
        t->release();
        fb::rethrow(e);
    }
}

void WriteWithRetries(Database& db, const std::function<bool(Transaction&)>& write,
                      const std::function<bool(const DbError&)>& alsoRetry, int attempts) {
    WriteWithRetries(db, Transaction::Mode::ReadWrite, write, alsoRetry, attempts);
}

void WriteWithRetriesOnKeys(Database& db, const std::function<bool(Transaction&)>& write) {
    WriteWithRetries(db, write, [](const DbError& e) { return IsKeyViolation(e); });
}

void WriteWithRetries(Database& db, Transaction::Mode mode, const std::function<bool(Transaction&)>& write,
                      const std::function<bool(const DbError&)>& alsoRetry, int attempts) {
    for (int attempt = 1;; ++attempt) {
        try {
            Work work(db, mode);
            if (write(work.tr()))
                work.commit();
            else
                work.tr().rollback();
            return;
        } catch (const DbError& e) {
            // Unwinding has already destroyed the Work and rolled it back here. With 8 attempts,
            // the eighth failure is rethrown. Exceptions other than DbError are not caught and end
            // the loop at once.
            if (attempt >= attempts || !(IsWriteConflict(e) || (alsoRetry && alsoRetry(e)))) throw;
        }
        // Random, so that two workstations that met do not meet again at the same moment; longer each time.
        const int ms = 5 + static_cast<int>(QRandomGenerator::global()->bounded(20 * attempt));
        // The pause is 5 to 24 ms after the first failure and 5 to 144 ms after the seventh.
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

} // namespace vantor::db
