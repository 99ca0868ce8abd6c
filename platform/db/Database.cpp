/*
 * Opens, closes, creates and drops Firebird databases, and keeps a pool of prepared statements for
 * reuse by text. The attachment pointer in Impl is the connection state: connected() tests it,
 * connect() sets it, and closeAll() and dropDatabase() clear it. Teardown goes from the inside
 * out, with statements first, then transactions, then the attachment they depend on. disconnect()
 * and the destructor share closeAll(), but only disconnect() runs a hook afterwards.
 */
#include "platform/db/Database.h"

#include "platform/db/DbImpl.h"

#include <iterator>

#include <algorithm>

namespace vantor::db {

Firebird::IAttachment* Database::Impl::attachment() const {
    if (!att) throw DbError(QStringLiteral("The database is not connected."));
    return att;
}

namespace {

constexpr size_t kPooledStatements = 64;

// A successful free() also gives up the interface, so release() is called only when it fails;
// doing both would release it twice.
void freeStatement(fb::Status& st, Firebird::IStatement* stmt) {
    try {
        stmt->free(st.get());
    } catch (const Firebird::FbException&) {
        stmt->release();
    }
}

} // namespace

// Searches from the most recently kept entry. Ownership passes to the caller, and since the entry
// leaves the pool, two queries cannot be handed the same statement.
Firebird::IStatement* Database::Impl::takeStatement(const QByteArray& text) {
    for (auto it = statementPool.rbegin(); it != statementPool.rend(); ++it) {
        if (it->text != text) continue;
        Firebird::IStatement* stmt = it->stmt;
        // A reverse iterator's base() points one element past it, so it is advanced first to make
        // erase() hit the matching entry.
        statementPool.erase(std::next(it).base());
        return stmt;
    }
    return nullptr;
}

// Takes ownership of stmt, freeing it at once when there is no attachment. Equal texts are not
// merged, so the pool may hold several statements for one text.
void Database::Impl::keepStatement(const QByteArray& text, Firebird::IStatement* stmt) {
    if (!att) {
        freeStatement(st, stmt);
        return;
    }
    statementPool.push_back({text, stmt});
    if (statementPool.size() > kPooledStatements) {
        freeStatement(st, statementPool.front().stmt);
        statementPool.erase(statementPool.begin());
    }
}

void Database::Impl::freeStatementPool() {
    for (PooledStatement& p : statementPool)
        freeStatement(st, p.stmt);
    statementPool.clear();
}

void Database::Impl::closeAll(bool detach) {
    for (Query::Impl* q : queries)
        q->dropStatement();
    freeStatementPool();
    for (Transaction::Impl* t : transactions)
        t->rollbackQuietly();
    if (!att) return;
    Firebird::IAttachment* a = att;
    // Cleared before detaching, so the object counts as disconnected even if detach() throws.
    att = nullptr;
    if (!detach) {
        a->release();
        return;
    }
    try {
        a->detach(st.get());
    } catch (const Firebird::FbException& e) {
        // Must come before the rethrow, which leaves the function.
        a->release();
        fb::rethrow(e);
    }
}

Database::Database() : impl_(std::make_unique<Impl>()) {}

Database::~Database() {
    try {
        impl_->closeAll(true);
    } catch (const DbError&) {
        // The connection is gone either way; a destructor has no one to tell.
    }
    // Transactions and queries can outlive this object; clearing their links keeps them from
    // reaching a destroyed Impl.
    for (Transaction::Impl* t : impl_->transactions)
        t->db = nullptr;
    for (Query::Impl* q : impl_->queries)
        q->db = nullptr;
}

void Database::setLogin(const QString& userName, const QString& password) {
    userName_ = userName;
    password_ = password;
}

void Database::clearLogin() {
    userName_.clear();
    password_.clear();
}

bool Database::connected() const {
    return impl_->att != nullptr;
}

namespace {

void addLogin(fb::Xpb& dpb, const QString& userName, const QString& password) {
    if (!userName.isEmpty()) dpb.string(isc_dpb_user_name, userName);
    if (!password.isEmpty()) dpb.string(isc_dpb_password, password);
}

} // namespace

void Database::connect() {
    if (connected()) return;
    // Runs before the name and login are read, so the hook can still set them.
    if (beforeConnect) beforeConnect();
    if (databaseName_.isEmpty()) throw DbError(QStringLiteral("No database name is set."));
    fb::Xpb dpb(Firebird::IXpbBuilder::DPB);
    addLogin(dpb, userName_, password_);
    dpb.string(isc_dpb_lc_ctype, QStringLiteral("UTF8"));
    const QByteArray name = databaseName_.toUtf8();
    // A failed attach throws before the assignment, leaving the connection closed.
    impl_->att = fb::guarded([&] {
        return fb::provider()->attachDatabase(impl_->st.get(), name.constData(), dpb.length(), dpb.buffer());
    });
    if (afterConnect) afterConnect();
}

void Database::disconnect() {
    if (!connected()) return;
    // If detaching throws, afterDisconnect does not run, although the connection is already
    // closed.
    impl_->closeAll(true);
    if (afterDisconnect) afterDisconnect();
}

void Database::create(const QString& name, const QString& userName, const QString& password) {
    fb::Xpb dpb(Firebird::IXpbBuilder::DPB);
    addLogin(dpb, userName, password);
    dpb.integer(isc_dpb_page_size, 8192);
    dpb.integer(isc_dpb_sql_dialect, 3);
    // The first setting is the new database's default character set, the next the one this
    // attachment uses.
    dpb.string(isc_dpb_set_db_charset, QStringLiteral("UTF8"));
    dpb.string(isc_dpb_lc_ctype, QStringLiteral("UTF8"));
    const QByteArray path = name.toUtf8();
    fb::Status st;
    fb::guarded([&] {
        Firebird::IAttachment* att =
            fb::provider()->createDatabase(st.get(), path.constData(), dpb.length(), dpb.buffer());
        // Creating also attaches, so this is detached at once; callers use connect() to work with
        // the new database.
        att->detach(st.get());
    });
}

void Database::dropDatabase() {
    // Throws when not connected, before any query or transaction is touched. If the engine later
    // refuses the drop, the statements are already released and the transactions rolled back.
    Firebird::IAttachment* a = impl_->attachment();
    for (Query::Impl* q : impl_->queries)
        q->dropStatement();
    for (Transaction::Impl* t : impl_->transactions)
        t->rollbackQuietly();
    fb::guarded([&] { a->dropDatabase(impl_->st.get()); });
    impl_->att = nullptr; // a dropped database takes its attachment with it
}

} // namespace vantor::db
