#pragma once
// A SQL statement on a connection and a transaction: text with bound parameters (positional "?" or ":NAME"),
// open / next / eof for selects, exec for everything else (rows affected; EXECUTE PROCEDURE's outputs are
// read as fields), fields by name. Prepared once per text: setting only the parameters and running again
// reuses the prepared statement.
#include "platform/db/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace vantor::db {

class Database;
class Transaction;

enum class FieldType { Text, Integer, Decimal, Float, Date, Time, Timestamp, TextBlob, BinaryBlob, Boolean };

// One column of the current row. Reading a NULL gives the type's empty value (empty text, 0, invalid date).
class Field {
public:
    QString name() const;
    FieldType type() const;
    int scale() const; // the decimal scale of a NUMERIC/DECIMAL (e.g. -2), 0 otherwise
    bool isNull() const;
    QString asString() const; // CHAR trimmed of trailing blanks; numbers and dates as plain text
    int asInt() const;        // throws DbError when the value does not fit
    int64_t asInt64() const;
    Currency asCurrency() const; // exact for NUMERIC/DECIMAL and integers; throws when out of range
    double asDouble() const;
    QDate asDate() const;
    QTime asTime() const; // TIME, or the time of day of a TIMESTAMP
    QDateTime asDateTime() const;
    QByteArray asBytes() const; // a blob's bytes, or the raw text bytes
    bool asBool() const;

private:
    friend class Query;
    Field(const class Query* q, int index) : q_(q), index_(index) {}
    const class Query* q_;
    int index_;
};

class Query {
public:
    Query(Database& db, Transaction& tr);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // The SQL text. Setting it closes the statement and forgets the parameters (unbound ones are NULL). The
    // prepared form is dropped once the text differs: setting the same text again, or clearing and adding the
    // same lines, reuses it.
    void setSql(const QString& sql);
    void clearSql() { setSql(QString()); }
    void addLine(const QString& line); // appends a line of text to the statement
    QString sql() const { return sql_; }
    // When off, ":NAME" is not scanned (for DDL whose body holds PSQL variables). On by default.
    void setParamCheck(bool on) { paramCheck_ = on; }

    // Parameters: by position (0-based, in order of appearance) or by name (every occurrence of :NAME).
    // Binding converts to the column's type on the server; a value never becomes part of the SQL text.
    void bind(int index, const QString& v);
    void bind(int index, const char* v) { bind(index, QString::fromUtf8(v)); }
    void bind(int index, int v) { bind(index, static_cast<int64_t>(v)); }
    void bind(int index, int64_t v);
    void bind(int index, Currency v);
    void bind(int index, double v);
    void bind(int index, const QDate& v);      // an invalid date binds NULL
    void bind(int index, const QDateTime& v);  // an invalid timestamp binds NULL
    void bind(int index, const QByteArray& v); // bytes for a blob (or a binary CHAR)
    void bindNull(int index);
    template <class T> void bind(const QString& name, const T& v) {
        for (int i : paramIndexes(name))
            bind(i, v);
    }
    void bindNull(const QString& name) {
        for (int i : paramIndexes(name))
            bindNull(i);
    }
    int paramCount(); // prepares when needed

    // Explicit preparation, e.g. to check a statement; done implicitly otherwise. Firebird prepares inside a
    // transaction: the query's must be active (so must it for open and exec).
    void prepare();
    // The access plan Firebird chose for the statement ("PLAN JOIN (H INDEX (...), D NATURAL)"), prepared
    // when needed. Detailed gives the tree form (Firebird's "explained" plan).
    QString plan(bool detailed = false);
    // True when the engine prepares the text as a plain select (not SELECT ... WITH LOCK, not a statement
    // that writes or runs a procedure); prepared when needed.
    bool isPlainSelect();
    void open(); // runs a select and fetches the first row
    bool eof() const;
    void next();  // fetches the next row; eof() after the last
    void close(); // closes an open cursor; the prepared form stays
    bool isOpen() const;
    // Runs a statement that returns no rows (or EXECUTE PROCEDURE / RETURNING, whose single output row is
    // then readable through field()). Returns the rows affected by INSERT, UPDATE or DELETE.
    int64_t exec();
    int64_t rowsAffected() const { return rowsAffected_; }

    int fieldCount() const;
    Field field(int index) const;
    Field field(const QString& name) const; // case-insensitive; throws DbError for an unknown name
    Field operator[](const QString& name) const { return field(name); }
    std::optional<int> fieldIndex(const QString& name) const;
    QStringList fieldNames() const;

    Transaction& transaction() const { return tr_; }
    Database& database() const { return db_; }

    struct Impl;

private:
    friend class Field;
    QList<int> paramIndexes(const QString& name);

    Database& db_;
    Transaction& tr_;
    QString sql_;
    bool paramCheck_ = true;
    int64_t rowsAffected_ = 0;
    std::unique_ptr<Impl> impl_;
};

// Update, else insert, of one keyed row, both statements bound by the caller: runs update; when it changed no
// row, runs insert. When another workstation inserted the same key between the two (its insert wins, ours
// meets the key), the row is there now and update runs again. Throws DbError for anything else.
void UpdateElseInsert(Query& update, Query& insert);

} // namespace vantor::db
