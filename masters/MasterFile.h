#pragma once
// The master tables that the vouchers and reports pick names and codes from (responsibility centers,
// suppliers, customers, personnel, economic units, banks) are kept alike: a list read whole, one record
// opened by its key, added, changed (the key too, where the table allows it) and deleted. What differs from
// table to table is data, a MasterTableDefinition; MasterFileLogic does the database work for any of them.
//
// Every value is written trimmed, as a parameter. A change or a delete names the record by its key and every
// value it was opened with (db::RowAsRead) and checks the row count inside its transaction, so another
// workstation's change since is never overwritten; a new key is checked not to be taken, and each table's key
// is unique in the schema too, so two workstations adding the same key at once cannot both succeed.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace vantor::db {
class Database;
class DbError;
class Query;
class RowAsRead;
class Transaction;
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
    // Why an opened record was not written: another workstation changed it since it was opened (show it
    // again), or deleted or renamed it.
    enum class Opened { AsOpened, Changed, Gone };
    explicit MasterFileRefused(const QString& message, Opened opened = Opened::AsOpened)
        : std::runtime_error(message.toStdString()), message_(message), opened_(opened) {}
    QString message() const { return message_; }
    Opened opened() const { return opened_; }

private:
    QString message_;
    Opened opened_;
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
    // Refused when the record is gone or was changed since it was opened (opened() is Changed), or when the
    // new key is taken.
    void update(const MasterRecord& opened, const MasterRecord& record);
    // Deletes `opened`, the record as read when the user opened it. Refused when another workstation changed
    // it since; a record already gone is no error.
    void remove(const MasterRecord& opened);

    // The message for a key that is taken: "Supplier name "ACME" is already on file."
    QString duplicateMessage(const QString& key) const;

private:
    QString selectSql(const QStringList& columns) const;
    // Throws MasterFileRefused when a record with this key is on file.
    void refuseTakenKey(db::Query& q, const QString& key) const;
    [[noreturn]] void rethrow(const db::DbError& e, const QString& key) const;
    db::RowAsRead asOpened(const MasterRecord& opened) const;
    void writeOpened(const MasterRecord& opened, const QString& newKey, const QString& verb,
                     const std::function<void(db::Transaction&, const db::RowAsRead&)>& write);

    db::Database& db_;
    const MasterTableDefinition& definition_;
};

// Trimmed values, as every master table stores them.
MasterRecord Trimmed(const MasterRecord& record);

} // namespace vantor::masters
