#pragma once
// The state behind Database, Transaction and Query, and the links between them. A Database knows every
// Transaction and Query made on it, and a Transaction every Query that runs in it, so that closing or
// destroying one side leaves nothing dangling: the other side sees a null link and throws DbError on use.
#include "platform/db/Database.h"
#include "platform/db/FbApi.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <vector>

namespace vantor::db {

struct Database::Impl {
    fb::Status st;
    Firebird::IAttachment* att = nullptr;
    std::vector<Transaction::Impl*> transactions;
    std::vector<Query::Impl*> queries;

    // Prepared statements whose query is gone or moved on to other text, by text, most recently kept last.
    // A query preparing the same text takes one instead of preparing again: the voucher save and the other
    // writes that run the same statements over and over skip the engine's compile.
    struct PooledStatement {
        QByteArray text;
        Firebird::IStatement* stmt = nullptr;
    };
    std::vector<PooledStatement> statementPool;

    Firebird::IAttachment* attachment() const; // throws DbError when not connected
    // A kept statement of that text, taken out of the pool; null when there is none.
    Firebird::IStatement* takeStatement(const QByteArray& text);
    // Keeps a statement for later queries (the oldest is freed beyond the pool's size). Never throws.
    void keepStatement(const QByteArray& text, Firebird::IStatement* stmt);
    // Frees every kept statement (after a change of the database's definitions, and before detaching).
    void freeStatementPool();
    // Releases every statement and rolls back every transaction, then drops the attachment.
    void closeAll(bool detach);
};

struct Transaction::Impl {
    fb::Status st;
    Database::Impl* db = nullptr;
    Firebird::ITransaction* tra = nullptr;
    std::vector<Query::Impl*> queries;
    bool changedDefinitions = false; // ran a definition statement (its commit empties the statement pool)

    Firebird::ITransaction* handle() const; // throws DbError when not active
    void closeCursors();
    void rollbackQuietly(); // for destructors and disconnect: never throws
};

// A column of a statement's output, with its place in the output buffer.
struct Column {
    QString name;
    FieldType kind = FieldType::Text;
    unsigned type = 0; // SQL_... without the nullable bit
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// A bound value, kept until the statement runs.
struct Param {
    enum class Kind : unsigned char { Null, Text, Int64, Currency, Double, Date, Timestamp, Bytes, TextBlob };
    Kind kind = Kind::Null;
    int64_t i = 0; // Int64, Currency (raw), Date (ISC_DATE), Timestamp (date << 32 | time)
    double d = 0;
    QByteArray bytes; // UTF-8 text or blob bytes
};

// How a parameter is declared in the input message we send.
struct ParamDecl {
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
    bool operator==(const ParamDecl&) const = default;
};

struct Query::Impl {
    fb::Status st;
    Database::Impl* db = nullptr;
    Transaction::Impl* tr = nullptr;

    // The text, scanned for parameters.
    bool scanned = false;
    bool scannedWithNames = true;
    QByteArray preparedText;
    int scanCount = 0;
    QHash<QString, QList<int>> names;

    // The prepared statement and its output.
    Firebird::IStatement* stmt = nullptr;
    unsigned stmtType = 0;
    Firebird::IMessageMetadata* outMeta = nullptr;
    std::vector<Column> columns;
    QHash<QString, int> columnIndex; // upper-case name -> first column of that name
    std::vector<unsigned char> outBuf;

    // The input message.
    Firebird::IMessageMetadata* stmtInMeta = nullptr; // the statement's own parameter types
    Firebird::IMessageMetadata* inMeta = nullptr;     // the types we send
    std::vector<Param> params;
    std::vector<ParamDecl> decls;
    std::vector<unsigned> inOffsets;
    std::vector<unsigned> inNullOffsets;
    std::vector<unsigned char> inBuf;

    // The cursor.
    Firebird::IResultSet* rs = nullptr;
    bool open = false;
    bool eof = true;
    bool hasRow = false;

    ~Impl();
    void closeCursor();       // never throws
    void dropStatement();     // never throws; the text stays
    void checkUsable() const; // throws DbError when the connection or transaction is gone
};

} // namespace vantor::db
