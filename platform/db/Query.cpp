/*
 * Runs SQL on Firebird, preparing a statement only when something needs it. Setting the text just
 * stores it; scan() later turns it into Firebird's form with parameter slots, the bind methods
 * fill those slots, and prepareStatement() obtains a statement from the database's pool or from
 * the server. Running it goes through fillInput(), which writes the slots into the input message,
 * after which rows land one at a time in outBuf, where Field reads them. All of this state lives
 * in Query::Impl, which is also listed with its database and its transaction.
 */
#include "platform/db/Query.h"

#include "platform/db/DbError.h"
#include "platform/db/DbImpl.h"
#include "platform/db/SqlParams.h"

#include <QStringEncoder>
#include <algorithm>
#include <cstring>

namespace vantor::db {

namespace {

constexpr unsigned kCharSetUtf8 = 4;
constexpr unsigned kMaxVarchar = 32765; // longer text travels as a text blob
constexpr unsigned kSegment = 32768;

// Removes the pointer from the list only; the object it points to is not touched.
template <class T> void erase(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

// Accepts null and leaves the pointer null, so calling it again does nothing.
template <class T> void releaseRef(T*& p) {
    if (p) p->release();
    p = nullptr;
}

// Expects the type with its nullable bit already cleared, as describeColumns() does. An integer
// type with a negative scale holds decimals, so NUMERIC(9,2) is a Decimal, and a type not listed
// here is treated as Text.
FieldType kindOf(unsigned type, int subType, int scale) {
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scale < 0 ? FieldType::Decimal : FieldType::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Float;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::Timestamp;
    case SQL_BLOB:
        return subType == 1 ? FieldType::TextBlob : FieldType::BinaryBlob;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    default:
        return FieldType::Text;
    }
}

// Doubling keeps slightly longer texts from changing the declaration each time: 0 to 32 bytes give
// 32, 33 gives 64, and 20000 gives 32768 cut to the limit of 32765.
unsigned roundUpLength(unsigned n) {
    unsigned len = 32;
    while (len < n)
        len *= 2;
    return std::min(len, kMaxVarchar);
}

} // namespace

// ---- Impl
// ----------------------------------------------------------------------------------------------------

Query::Impl::~Impl() {
    dropStatement();
}

// Ends the result but leaves the prepared statement, the bindings, outBuf and hasRow alone. It may
// be called when nothing is open.
void Query::Impl::closeCursor() {
    if (rs) {
        try {
            rs->close(st.get());
        } catch (const Firebird::FbException&) {
            // A successful close() gives up the reference itself; after a failed one it must be
            // released here. The error is swallowed because the cursor is being abandoned anyway
            // and destructors come this way.
            rs->release();
        }
        rs = nullptr;
    }
    open = false;
    eof = true;
}

// Returns the query to its unprepared state. The cursor is closed first because it depends on the
// statement. The bound values in params are kept, while the declarations and buffers that came
// from the statement are cleared.
void Query::Impl::dropStatement() {
    closeCursor();
    hasRow = false;
    releaseRef(outMeta);
    releaseRef(stmtInMeta);
    releaseRef(inMeta);
    if (stmt) {
        // Statements that read or write rows are kept for the next query of the same text; definitions are
        // not.
        const bool reusable =
            db && db->att &&
            (stmtType == isc_info_sql_stmt_select || stmtType == isc_info_sql_stmt_select_for_upd ||
             stmtType == isc_info_sql_stmt_insert || stmtType == isc_info_sql_stmt_update ||
             stmtType == isc_info_sql_stmt_delete || stmtType == isc_info_sql_stmt_exec_procedure);
        if (reusable) {
            // The pool finds statements by their text, so preparedText must still be the text this
            // statement was prepared from.
            db->keepStatement(preparedText, stmt);
        } else {
            try {
                stmt->free(st.get());
            } catch (const Firebird::FbException&) {
                stmt->release();
            }
        }
        stmt = nullptr;
    }
    columns.clear();
    columnIndex.clear();
    outBuf.clear();
    decls.clear();
    inOffsets.clear();
    inNullOffsets.clear();
    inBuf.clear();
}

// A query can be used after its database or transaction has gone or the connection has closed, so
// this is checked before work starts and again before each fetch from a cursor.
void Query::Impl::checkUsable() const {
    if (!db) throw DbError(QStringLiteral("The query's database no longer exists."));
    if (!db->att) throw DbError(QStringLiteral("The database is not connected."));
    if (!tr) throw DbError(QStringLiteral("The query's transaction no longer exists."));
}

// ---- Query
// ---------------------------------------------------------------------------------------------------

Query::Query(Database& db, Transaction& tr) : db_(db), tr_(tr), impl_(std::make_unique<Impl>()) {
    // Checked before the lists are touched, so a constructor that throws leaves no pointer behind
    // in them.
    if (&tr.database() != &db)
        throw DbError(QStringLiteral("The query's transaction belongs to another database."));
    impl_->db = db.impl();
    impl_->tr = tr.impl();
    // The lists hold plain pointers to this Impl, which keeps its address for the life of the
    // query; the destructor takes them out again.
    impl_->db->queries.push_back(impl_.get());
    impl_->tr->queries.push_back(impl_.get());
}

Query::~Query() {
    // Done while the Impl still knows its database, so that the statement can go back to the pool.
    impl_->dropStatement();
    if (impl_->db) erase(impl_->db->queries, impl_.get());
    if (impl_->tr) erase(impl_->tr->queries, impl_.get());
}

void Query::setSql(const QString& sql) {
    // The prepared form stays until a different text is scanned: setting the same text again, or clearing and
    // adding the same lines, reuses it (see scan).
    rowsAffected_ = 0;
    impl_->closeCursor();
    impl_->hasRow = false;
    // Bindings are lost even when the same text is set again; each parameter starts over as NULL
    // at the next scan.
    impl_->params.clear();
    impl_->scanned = false;
    sql_ = sql;
}

void Query::addLine(const QString& line) {
    // Every added line goes through setSql() and so clears the bindings; bind only after the last
    // line.
    setSql(sql_.isEmpty() ? line : sql_ + QLatin1Char('\n') + line);
}

namespace {

// Translates the text once and remembers the result until setSql() or a change of the names
// switch. It needs no connection, which lets parameters be bound before the statement is prepared.
void scan(Query::Impl& d, const QString& sql, bool names) {
    if (d.scanned && d.scannedWithNames == names) return;
    ScannedSql s = scanSqlParams(sql, names);
    QByteArray text = s.text.toUtf8();
    // The comparison and the drop come before preparedText is replaced, because dropStatement()
    // files the old statement in the pool under that text.
    if (d.stmt && text != d.preparedText) d.dropStatement();
    d.preparedText = std::move(text);
    d.scanCount = s.count;
    d.names = std::move(s.names);
    d.scanned = true;
    d.scannedWithNames = names;
    // Unbound parameters are NULL; a kept statement knows its own count.
    d.params.resize(d.stmt ? d.decls.size() : static_cast<size_t>(d.scanCount));
}

// Copies the output layout from Firebird's metadata into columns, so that reading a field needs no
// further metadata calls, and sizes the row buffer to hold one whole message.
void describeColumns(Query::Impl& d) {
    auto* st = d.st.get();
    const unsigned n = d.outMeta->getCount(st);
    d.columns.resize(n);
    d.columnIndex.clear();
    for (unsigned i = 0; i < n; ++i) {
        Column& c = d.columns[i];
        const char* alias = d.outMeta->getAlias(st, i);
        // A column without an alias takes the name of its underlying field.
        if (!alias || !*alias) alias = d.outMeta->getField(st, i);
        c.name = QString::fromUtf8(alias);
        // The lowest bit of a Firebird type only says whether nulls are allowed; clearing it lets
        // the type be compared with the SQL constants.
        c.type = d.outMeta->getType(st, i) & ~1u;
        c.subType = d.outMeta->getSubType(st, i);
        c.scale = d.outMeta->getScale(st, i);
        c.length = d.outMeta->getLength(st, i);
        c.charSet = d.outMeta->getCharSet(st, i);
        c.offset = d.outMeta->getOffset(st, i);
        c.nullOffset = d.outMeta->getNullOffset(st, i);
        c.kind = kindOf(c.type, c.subType, c.scale);
        const QString key = c.name.toUpper();
        // With duplicate names the first column wins: for SELECT A.ID, B.ID the name ID finds
        // column 0, and the second can only be reached by index.
        if (!d.columnIndex.contains(key)) d.columnIndex.insert(key, static_cast<int>(i));
    }
    d.outBuf.assign(d.outMeta->getMessageLength(st), 0);
}

void prepareStatement(Query::Impl& d, const QString& sql, bool names) {
    d.checkUsable();
    scan(d, sql, names);
    // An unchanged text keeps its statement, so repeated runs stop here and skip the work below.
    if (d.stmt) return;
    if (d.preparedText.trimmed().isEmpty()) throw DbError(QStringLiteral("The query has no SQL text."));
    Firebird::ITransaction* tra = d.tr->handle();
    fb::guarded([&] {
        auto* st = d.st.get();
        // A pooled statement saves a round of preparing; null means the pool has none for this
        // text.
        d.stmt = d.db->takeStatement(d.preparedText);
        if (!d.stmt)
            d.stmt = d.db->att->prepare(st, tra, static_cast<unsigned>(d.preparedText.size()),
                                        d.preparedText.constData(), SQL_DIALECT_V6,
                                        Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        d.stmtType = d.stmt->getType(st);
        d.outMeta = d.stmt->getOutputMetadata(st);
        d.stmtInMeta = d.stmt->getInputMetadata(st);
        describeColumns(d);
        const unsigned n = d.stmtInMeta->getCount(st);
        // Firebird's own parameter count replaces the scanned one. Values bound before preparing
        // stay in place, and added slots are NULL.
        d.params.resize(n);
        d.decls.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            ParamDecl& p = d.decls[i];
            p.type = d.stmtInMeta->getType(st, i) & ~1u;
            p.subType = d.stmtInMeta->getSubType(st, i);
            p.length = d.stmtInMeta->getLength(st, i);
            p.scale = d.stmtInMeta->getScale(st, i);
            p.charSet = d.stmtInMeta->getCharSet(st, i);
        }
    });
    // The kind of statement is known only after preparing. It is dropped before the throw, and
    // since these types are not reusable it is freed, not pooled.
    if (d.stmtType == isc_info_sql_stmt_start_trans || d.stmtType == isc_info_sql_stmt_commit ||
        d.stmtType == isc_info_sql_stmt_rollback) {
        d.dropStatement();
        throw DbError(
            QStringLiteral("Transactions are started and ended through Transaction, not SQL text."));
    }
}

// The declaration a bound value needs; a NULL keeps whatever is declared.
ParamDecl wantedDecl(const Param& p, const ParamDecl& current) {
    using K = Param::Kind;
    switch (p.kind) {
    case K::Null:
        return current;
    case K::Text: {
        // The length is in UTF-8 bytes, not characters. A declaration that is wide enough stays:
        // against VARCHAR(20), 12 bytes change nothing, while 25 bytes ask for 32 and cause a
        // rebuild.
        const unsigned len = static_cast<unsigned>(p.bytes.size());
        if (current.type == SQL_VARYING && current.charSet == kCharSetUtf8 && current.length >= len &&
            current.length > 0)
            return current;
        return {SQL_VARYING, 0, roundUpLength(len), 0, kCharSetUtf8};
    }
    case K::Int64:
        return {SQL_INT64, 0, 8, 0, 0};
    case K::Currency:
        // The raw integer is sent with a negative scale, so the server sees an exact decimal and
        // no floating point is involved.
        return {SQL_INT64, 0, 8, -Currency::kDecimals, 0};
    case K::Double:
        return {SQL_DOUBLE, 0, 8, 0, 0};
    case K::Date:
        return {SQL_TYPE_DATE, 0, 4, 0, 0};
    case K::Timestamp:
        return {SQL_TIMESTAMP, 0, 8, 0, 0};
    case K::Bytes:
        // The message carries just the eight-byte blob id; fillInput() stores the content
        // separately.
        return {SQL_BLOB, 0, 8, 0, 0};
    case K::TextBlob:
        return {SQL_BLOB, 1, 8, 0, kCharSetUtf8};
    }
    return current;
}

// Derives the input layout from the statement's own by overriding each parameter with its current
// declaration, then sizes the buffer to match.
void buildInputMetadata(Query::Impl& d) {
    auto* st = d.st.get();
    Firebird::IMetadataBuilder* b = d.stmtInMeta->getBuilder(st);
    try {
        for (unsigned i = 0; i < d.decls.size(); ++i) {
            const ParamDecl& p = d.decls[i];
            // Every parameter is declared nullable, whatever the statement described, so that
            // switching between a value and NULL needs no new metadata.
            b->setType(st, i, p.type | 1u);
            b->setSubType(st, i, p.subType);
            b->setLength(st, i, p.length);
            b->setScale(st, i, p.scale);
            b->setCharSet(st, i, p.charSet);
        }
        // Released and nulled before the new one is fetched: if getMetadata() throws, inMeta stays
        // null and fillInput() builds it again next time.
        releaseRef(d.inMeta);
        d.inMeta = b->getMetadata(st);
    } catch (...) {
        b->release();
        throw;
    }
    b->release();
    const unsigned n = static_cast<unsigned>(d.decls.size());
    d.inOffsets.resize(n);
    d.inNullOffsets.resize(n);
    // Positions shift whenever an earlier parameter changes its length, so they are all read
    // again.
    for (unsigned i = 0; i < n; ++i) {
        d.inOffsets[i] = d.inMeta->getOffset(st, i);
        d.inNullOffsets[i] = d.inMeta->getNullOffset(st, i);
    }
    d.inBuf.assign(d.inMeta->getMessageLength(st), 0);
}

// Stores the bytes as a new blob in the given transaction and returns its id. Content is sent in
// pieces of at most 32768 bytes, so 70000 bytes go as 32768, 32768 and 4464; an empty array makes
// an empty blob.
ISC_QUAD createBlob(Query::Impl& d, Firebird::ITransaction* tra, const QByteArray& bytes) {
    auto* st = d.st.get();
    ISC_QUAD id{};
    Firebird::IBlob* blob = d.db->att->createBlob(st, tra, &id, 0, nullptr);
    try {
        for (qsizetype pos = 0; pos < bytes.size(); pos += kSegment) {
            const unsigned n = static_cast<unsigned>(std::min<qsizetype>(kSegment, bytes.size() - pos));
            blob->putSegment(st, n, bytes.constData() + pos);
        }
        blob->close(st);
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

// Writes every bound value into the input message, rebuilding its metadata only when a declaration changes.
void fillInput(Query::Impl& d, Firebird::ITransaction* tra) {
    bool changed = !d.inMeta;
    // Declarations for all parameters are settled before any value is written, because a rebuild
    // replaces the buffer and moves the offsets.
    for (size_t i = 0; i < d.params.size(); ++i) {
        const ParamDecl want = wantedDecl(d.params[i], d.decls[i]);
        if (!(want == d.decls[i])) {
            d.decls[i] = want;
            changed = true;
        }
    }
    if (changed) buildInputMetadata(d);
    unsigned char* buf = d.inBuf.data();
    for (size_t i = 0; i < d.params.size(); ++i) {
        const Param& p = d.params[i];
        // Firebird's null flag is -1 for null and 0 for a value. For a null the value bytes are
        // left as they were.
        short nullFlag = p.kind == Param::Kind::Null ? -1 : 0;
        std::memcpy(buf + d.inNullOffsets[i], &nullFlag, sizeof nullFlag);
        unsigned char* v = buf + d.inOffsets[i];
        using K = Param::Kind;
        switch (p.kind) {
        case K::Null:
            break;
        case K::Text: {
            // The length fits in two bytes because bind() sends text over 32765 bytes as a blob.
            const unsigned short len = static_cast<unsigned short>(p.bytes.size());
            std::memcpy(v, &len, sizeof len);
            std::memcpy(v + sizeof len, p.bytes.constData(), len);
            break;
        }
        case K::Int64:
        case K::Currency:
            std::memcpy(v, &p.i, 8);
            break;
        case K::Double:
            std::memcpy(v, &p.d, 8);
            break;
        case K::Date: {
            const ISC_DATE date = static_cast<ISC_DATE>(p.i);
            std::memcpy(v, &date, sizeof date);
            break;
        }
        case K::Timestamp: {
            ISC_TIMESTAMP ts;
            // Undoes packTimestamp(): the day number is in the upper 32 bits, the time in the
            // lower.
            ts.timestamp_date = static_cast<ISC_DATE>(p.i >> 32);
            ts.timestamp_time = static_cast<ISC_TIME>(p.i & 0xffffffff);
            std::memcpy(v, &ts, sizeof ts);
            break;
        }
        case K::Bytes:
        case K::TextBlob: {
            // A new blob is written on each run, even if the bound bytes have not changed since
            // the last one.
            const ISC_QUAD id = fb::guarded([&] { return createBlob(d, tra, p.bytes); });
            std::memcpy(v, &id, sizeof id);
            break;
        }
        }
    }
}

} // namespace

void Query::prepare() {
    prepareStatement(*impl_, sql_, paramCheck_);
}

QString Query::plan(bool detailed) {
    Impl& d = *impl_;
    prepare();
    QString text;
    fb::guarded([&] {
        const char* p = d.stmt->getPlan(d.st.get(), detailed);
        // Firebird may have no plan to give, in which case the result is an empty string.
        if (p) text = QString::fromUtf8(p).trimmed();
    });
    return text;
}

int Query::paramCount() {
    prepare();
    return static_cast<int>(impl_->params.size());
}

// Returns a list because one name may stand at several places in the text. Lookup ignores case,
// and only a scan is needed, so this works without a connection.
QList<int> Query::paramIndexes(const QString& name) {
    scan(*impl_, sql_, paramCheck_);
    auto it = impl_->names.constFind(name.toUpper());
    if (it == impl_->names.constEnd())
        throw DbError(QStringLiteral("The statement has no parameter named :%1.").arg(name));
    return *it;
}

namespace {

// Indexes count from 0. The limit is the scanned number of parameters, or Firebird's own number
// once a statement is prepared.
Param& paramAt(Query::Impl& d, const QString& sql, bool names, int index) {
    scan(d, sql, names);
    if (index < 0 || static_cast<size_t>(index) >= d.params.size())
        throw DbError(QStringLiteral("Parameter %1 is out of range: the statement has %2.")
                          .arg(index)
                          .arg(d.params.size()));
    return d.params[index];
}

// Puts both halves into the one integer that Param holds: day 1 and time 2 give 4294967298. The
// time is unsigned, so widening it cannot spill into the date.
int64_t packTimestamp(ISC_DATE date, ISC_TIME time) {
    return (static_cast<int64_t>(date) << 32) | static_cast<int64_t>(time);
}

ISC_DATE encodeDate(const QDate& v) {
    return fb::util()->encodeDate(v.year(), v.month(), v.day());
}

} // namespace

void Query::bind(int index, const QString& v) {
    Param& p = paramAt(*impl_, sql_, paramCheck_, index);
    // Encoded into the parameter's own buffer, which keeps its room from run to run: no allocation per row.
    static thread_local QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // requiredSpace() is an upper estimate, so the buffer is cut to the bytes really written
    // afterwards.
    p.bytes.resize(utf8.requiredSpace(v.size()));
    char* end = utf8.appendToBuffer(p.bytes.data(), v);
    p.bytes.resize(end - p.bytes.data());
    // The limit applies to encoded bytes: 20000 characters of two bytes each make 40000 and travel
    // as a blob. An empty or null QString is bound as empty text, not as NULL; use bindNull() for
    // that.
    p.kind = p.bytes.size() > static_cast<qsizetype>(kMaxVarchar) ? Param::Kind::TextBlob : Param::Kind::Text;
}

void Query::bind(int index, int64_t v) {
    Param& p = paramAt(*impl_, sql_, paramCheck_, index);
    p.kind = Param::Kind::Int64;
    p.i = v;
}

void Query::bind(int index, Currency v) {
    Param& p = paramAt(*impl_, sql_, paramCheck_, index);
    p.kind = Param::Kind::Currency;
    // raw() already carries the Currency's fixed decimals, which wantedDecl() declares as the
    // scale.
    p.i = v.raw();
}

void Query::bind(int index, double v) {
    Param& p = paramAt(*impl_, sql_, paramCheck_, index);
    p.kind = Param::Kind::Double;
    p.d = v;
}

void Query::bind(int index, const QDate& v) {
    Param& p = paramAt(*impl_, sql_, paramCheck_, index);
    // An invalid date is how a missing one is expressed, so it is bound as NULL.
    if (!v.isValid()) {
        p.kind = Param::Kind::Null;
        return;
    }
    p.kind = Param::Kind::Date;
    p.i = encodeDate(v);
}

void Query::bind(int index, const QDateTime& v) {
    Param& p = paramAt(*impl_, sql_, paramCheck_, index);
    if (!v.isValid()) {
        p.kind = Param::Kind::Null;
        return;
    }
    const QTime t = v.time();
    // Milliseconds are turned into Firebird's ten-thousandths of a second: 250 becomes 2500. The
    // date and time go in as the QDateTime shows them, without a change of time zone.
    const ISC_TIME time = fb::util()->encodeTime(t.hour(), t.minute(), t.second(), t.msec() * 10);
    p.kind = Param::Kind::Timestamp;
    p.i = packTimestamp(encodeDate(v.date()), time);
}

void Query::bind(int index, const QByteArray& v) {
    Param& p = paramAt(*impl_, sql_, paramCheck_, index);
    // Bytes are always sent as a binary blob, whatever their size; an empty array gives an empty
    // blob, not NULL.
    p.kind = Param::Kind::Bytes;
    p.bytes = v;
}

// The slot's byte buffer keeps its room for the next value, and the declaration stays too, so
// alternating NULL and text causes no rebuild.
void Query::bindNull(int index) {
    Param& p = paramAt(*impl_, sql_, paramCheck_, index);
    p.kind = Param::Kind::Null;
}

namespace {

bool isSelect(unsigned type) {
    return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
}

} // namespace

bool Query::isPlainSelect() {
    prepare();
    // SELECT FOR UPDATE gives false here, although open() treats it as a select.
    return impl_->stmtType == isc_info_sql_stmt_select;
}

void Query::open() {
    Impl& d = *impl_;
    prepare();
    if (d.open || d.rs) d.closeCursor();
    // open() and exec() hand a statement to each other by its type. Both use isSelect(), so the
    // call passes over at most once.
    if (!isSelect(d.stmtType)) {
        exec();
        return;
    }
    Firebird::ITransaction* tra = d.tr->handle();
    d.hasRow = false;
    rowsAffected_ = 0;
    fb::guarded([&] {
        fillInput(d, tra);
        // The current bindings are written at this moment; a later bind() has no effect on the
        // rows until the query is opened again.
        d.rs = d.stmt->openCursor(d.st.get(), tra, d.inMeta, d.inBuf.data(), d.outMeta, 0);
    });
    d.open = true;
    d.eof = false;
    // The first row is fetched at once, so eof() right after open() tells whether the result is
    // empty, and a loop reads the row before it calls next().
    next();
}

void Query::next() {
    Impl& d = *impl_;
    if (!d.open) throw DbError(QStringLiteral("The query is not open."));
    if (d.eof) return;
    if (!d.rs) { // the single output row of EXECUTE PROCEDURE or RETURNING
        d.eof = true;
        return;
    }
    d.checkUsable();
    const int r = fb::guarded([&] { return d.rs->fetchNext(d.st.get(), d.outBuf.data()); });
    if (r == Firebird::IStatus::RESULT_OK) {
        d.hasRow = true;
        return;
    }
    // At the end the cursor is closed without waiting for close(), which frees it on the server
    // early. The query still counts as open, further calls do nothing, and hasRow is left as it
    // was.
    d.eof = true;
    try {
        d.rs->close(d.st.get());
    } catch (const Firebird::FbException&) {
        d.rs->release();
    }
    d.rs = nullptr;
}

bool Query::eof() const {
    return impl_->eof;
}

void Query::close() {
    impl_->closeCursor();
}

bool Query::isOpen() const {
    return impl_->open;
}

int64_t Query::exec() {
    Impl& d = *impl_;
    prepare();
    if (d.open || d.rs) d.closeCursor();
    if (isSelect(d.stmtType)) {
        open();
        // Opening a select changes no rows, so the count is 0 whatever the result holds.
        return rowsAffected_ = 0;
    }
    Firebird::ITransaction* tra = d.tr->handle();
    const bool hasOutput = !d.columns.empty();
    d.hasRow = false;
    fb::guarded([&] {
        auto* st = d.st.get();
        fillInput(d, tra);
        // Output pointers are passed only when the statement has output columns; their values are
        // written straight into outBuf.
        d.stmt->execute(st, tra, d.inMeta, d.inBuf.data(), hasOutput ? d.outMeta : nullptr,
                        hasOutput ? d.outBuf.data() : nullptr);
        const unsigned t = d.stmtType;
        // The affected count is asked for only with statements that can change rows; anything else
        // reports 0.
        const bool counts = t == isc_info_sql_stmt_insert || t == isc_info_sql_stmt_update ||
                            t == isc_info_sql_stmt_delete || t == isc_info_sql_stmt_exec_procedure;
        rowsAffected_ = counts ? static_cast<int64_t>(d.stmt->getAffectedRecords(st)) : 0;
    });
    if (d.stmtType == isc_info_sql_stmt_ddl) {
        // Statements kept from before may name what changed: they are prepared again (now and after commit).
        d.db->freeStatementPool();
        d.tr->changedDefinitions = true;
    }
    if (hasOutput) {
        // The output is presented as an open result of one row without a cursor, so fields can be
        // read at once and the following next() reaches the end.
        d.hasRow = true;
        d.open = true;
        d.eof = false;
    }
    return rowsAffected_;
}

int Query::fieldCount() const {
    return static_cast<int>(impl_->columns.size());
}

Field Query::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(
            QStringLiteral("Field %1 is out of range: the result has %2.").arg(index).arg(fieldCount()));
    // A Field holds a pointer to this query and an index, not a value. It must not outlive the
    // query, and after next() the same Field reads the new row.
    return Field(this, index);
}

std::optional<int> Query::fieldIndex(const QString& name) const {
    // Keys are stored in upper case, so a name already written that way is found without making an
    // upper-case copy.
    auto it = impl_->columnIndex.constFind(name);
    if (it == impl_->columnIndex.constEnd()) it = impl_->columnIndex.constFind(name.toUpper());
    if (it == impl_->columnIndex.constEnd()) return std::nullopt;
    return *it;
}

Field Query::field(const QString& name) const {
    const std::optional<int> i = fieldIndex(name);
    if (!i) throw DbError(QStringLiteral("The result has no field named %1.").arg(name));
    return Field(this, *i);
}

QStringList Query::fieldNames() const {
    QStringList names;
    for (const Column& c : impl_->columns)
        names << c.name;
    return names;
}

// Both queries must have their parameters bound before the call. The bindings survive a run, which
// is what lets the update be repeated below.
void UpdateElseInsert(Query& update, Query& insert) {
    if (update.exec() > 0) return;
    try {
        insert.exec();
        return;
    } catch (const DbError& e) {
        // Only a key violation points to a row that appeared in between; any other error goes to
        // the caller. If the repeated update still finds no row, the insert's original error is
        // thrown again.
        if (!IsKeyViolation(e)) throw;
        // The other insert has committed (ours waited for it): read committed, the update now finds the row.
        if (update.exec() == 0) throw;
    }
}

} // namespace vantor::db
