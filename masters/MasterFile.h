#pragma once
// The master tables that the vouchers and reports pick names and codes from (responsibility centers,
// suppliers, customers, personnel, economic units, banks) are kept alike: a list read whole, one record
// opened by its key, added, changed (the key too, where the table allows it) and deleted. What differs from
// table to table is data, a MasterTableDefinition; MasterFileLogic does the database work for any of them.
//
// Every value is written trimmed, as a parameter. A change first checks, inside its transaction, that the
// record is still as it was opened and that a new key is not taken; each table's key is unique in the
// schema too, so two workstations adding the same key at once cannot both succeed.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace vantor::db {
class Database;
class DbError;
class Query;
} // namespace vantor::db

namespace vantor::masters {

struct MasterTableDefinition {
    QString table = {};       // "PAYEE"
    QStringList columns = {}; // the columns a record holds, its key first: {"NAME", "ADDRESS", ...}
    QStringList listed = {};  // the columns the list shows, in list order (a subset of columns)
    QString listWhere = {};   // an extra condition of the list ("CODE > '0%'"); empty: every row
    QString recordName = {};  // what a record is called in messages: "Supplier"
    QString keyCaption = {};  // what its key is called in messages: "name", "code"

    const QString& key() const { return columns.first(); }
};

// A record: its values in the order of MasterTableDefinition::columns.
using MasterRecord = QStringList;

// A change refused before anything was written; message() is the text for the error box.
class MasterFileRefused : public std::runtime_error {
public:
    explicit MasterFileRefused(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

class MasterFileLogic {
public:
    MasterFileLogic(db::Database& db, const MasterTableDefinition& definition)
        : db_(db), definition_(definition) {}

    // The list: the listed columns of every row (under listWhere), trimmed, ordered by the key.
    QList<QStringList> list();
    // The record whose key is `key`, trimmed; nothing when there is none.
    std::optional<MasterRecord> read(const QString& key);

    // Adds a record. Refused (MasterFileRefused) when the key is taken, also when another workstation adds
    // the same key meanwhile. Throws db::DbError for anything else the database refuses; nothing is written
    // then.
    void insert(const MasterRecord& record);
    // Replaces `opened` (the record as read when the user opened it) with `record`, keyed by the opened key.
    // Refused when the record is gone or was changed since it was opened, or when the new key is taken.
    void update(const MasterRecord& opened, const MasterRecord& record);
    // Deletes the record with this key; a record already gone is no error.
    void remove(const QString& key);

    // The message for a key that is taken: "Supplier name "ACME" is already on file."
    QString duplicateMessage(const QString& key) const;

private:
    QString selectSql(const QStringList& columns) const;
    // Throws MasterFileRefused when a record with this key is on file.
    void refuseTakenKey(db::Query& q, const QString& key) const;
    [[noreturn]] void rethrow(const db::DbError& e, const QString& key) const;

    db::Database& db_;
    const MasterTableDefinition& definition_;
};

// Trimmed values, as every master table stores them.
MasterRecord Trimmed(const MasterRecord& record);

} // namespace vantor::masters
