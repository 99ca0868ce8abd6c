#pragma once
// An in-memory dataset: the working tables of the windows (voucher lines, lists of accounts, ledgers) and the
// rows behind every grid. Typed fields defined before the first row; a current row (the cursor) that moves
// with first/next/prior/last; Browse, Insert and Edit states with post and cancel; locate, sort, filter,
// calculated fields, aggregates, and nested detail tables that follow the master's current row.
//
//     MemTable t;
//     t.addField("AcctCode", FieldType::Text, 12);
//     t.addField("Debit", FieldType::Currency);
//     t.append();
//     t.setValue("AcctCode", "10101010");
//     t.setValue("Debit", Currency::fromPesos(500));
//     t.post();
//     for (t.first(); !t.eof(); t.next()) total += t.asCurrency("Debit");
//
// Rows are addressed by their visible position: 0-based `row` for the model and moveTo(), 1-based recNo() for
// the line numbers users see. A row being inserted is visible (and counted) from append() on; aggregates
// count only posted values.
#include "platform/data/CallbackList.h"
#include "platform/data/FieldDefs.h"
#include "platform/data/Record.h"
#include "platform/data/TableObserver.h"
#include "platform/data/Value.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vantor::db {
class Query;
}

namespace vantor::data {

struct SortKey {
    QString field = {};
    bool descending = false;
    bool caseInsensitive = false;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // a text field matches when it begins with the value searched
};

struct LoadOptions {
    // The table field each query column goes into, in column order ("" skips a column). Empty: columns go
    // into the fields of the same name, and a table without fields takes the query's columns as its fields.
    QStringList fields = {};
    bool trimText = false; // texts trimmed of blanks on both sides
    bool append = false;   // keep the rows already there
};

// An aggregate over the posted rows that are visible (the filter applies).
using AggregateFn = std::function<QVariant(const std::vector<Record>& rows)>;
using RowFilter = std::function<bool(const Record&)>;
using CalcFieldsFn = std::function<void(Record&)>;

class MemTable {
public:
    MemTable();
    ~MemTable();
    MemTable(const MemTable&) = delete;
    MemTable& operator=(const MemTable&) = delete;

    // ---- Definitions (only while the table holds no rows) -------------------------------------------------
    void addField(const QString& name, FieldType type, int size = 0);
    // A field filled by the calculation callback (setCalcFields) after every post and load.
    void addCalculatedField(const QString& name, FieldType type, int size = 0);
    // A nested table: each row of this table has its own detail rows. Returns the detail table, on which the
    // detail's fields are defined and through which the current row's details are read and written.
    MemTable& addNestedField(const QString& name);
    MemTable& nested(const QString& name);
    // Drops every row and every definition (the table can then be loaded from another query).
    void clearFields();

    const FieldDefs& fields() const { return defs_; }
    int fieldIndex(const QString& name) const { return defs_.indexOf(name); }
    bool hasField(const QString& name) const { return defs_.indexOf(name) >= 0; }
    // The master of a detail table; null for a table of its own.
    MemTable* master() const { return master_; }

    // ---- Rows and the cursor
    // --------------------------------------------------------------------------------
    int recordCount() const { return static_cast<int>(view_.size()); }
    bool isEmpty() const { return view_.empty(); }
    int currentRow() const { return cur_; } // 0-based, -1 when there are no rows
    int recNo() const { return cur_ + 1; }  // 1-based, 0 when there are no rows
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    // Moving first settles the row being edited: posted when modified, cancelled when not (as a data grid
    // does).
    void first();
    void last();
    void next(); // on the last row: eof() becomes true and the cursor stays
    void prior();
    // Moves to a visible row (0-based). The row already current keeps an edit in progress.
    void moveTo(int row);
    // A row's identity, kept across sorts, filters and inserts; gotoBookmark is false once the row is gone.
    quint64 bookmark() const;
    bool gotoBookmark(quint64 bookmark);

    // Reading any visible row without moving the cursor. The row being edited reads as edited so far.
    Record record(int row) const;
    Record current() const;
    // The current row as it was last posted: as before edit() while it is edited, every field NULL while it
    // is a new row being inserted.
    Record posted() const;

    // ---- States
    // -----------------------------------------------------------------------------------------------
    TableState state() const { return state_; }
    bool modified() const { return modified_; }
    // A new row at the end / before the current row; it becomes current in Insert state. Fields start NULL,
    // then onNewRecord may fill defaults.
    void append();
    void insert();
    // Puts the current row in Edit state (nothing happens when already editing or inserting).
    void edit();
    // Runs beforePost (which may throw to refuse: the table then stays as it was, still editing), fills the
    // calculated fields, stores the row, then runs afterPost. A posted row that the filter refuses leaves
    // view.
    void post();
    // Drops the row being inserted, or restores the row being edited (with its detail rows).
    void cancel();
    // Deletes the current row with its detail rows (runs beforeDelete, which may throw, then afterDelete). On
    // a row being inserted it cancels instead. The next row becomes current (the previous one after the
    // last).
    void remove();
    // Posts the row being edited when it was modified, cancels it otherwise.
    void checkBrowseMode();
    // Deletes every row (of a detail table: every detail row of the current master row). No hooks run.
    void emptyTable();
    // Appends a row and posts it: values in field order, skipping calculated and nested fields.
    void appendRecord(const QVariantList& values);
    // Appends many rows in one go, each as appendRecord takes its values (converted as setValue converts
    // them), without a post per row: as loadFrom, no hooks run, the calculated fields are filled, observers
    // hear one reset and the first row becomes current. Throws DataError, adding nothing, when a value
    // cannot be converted.
    void appendRecords(std::vector<std::vector<Value>> rows);

    // ---- Fields of the current row ----------------------------------------------------------------------
    QVariant value(const QString& field) const { return current().value(field); }
    bool isNull(const QString& field) const { return current().isNull(field); }
    QString asString(const QString& field) const { return current().asString(field); }
    int asInt(const QString& field) const { return current().asInt(field); }
    qint64 asInt64(const QString& field) const { return current().asInt64(field); }
    Currency asCurrency(const QString& field) const { return current().asCurrency(field); }
    double asDouble(const QString& field) const { return current().asDouble(field); }
    QDate asDate(const QString& field) const { return current().asDate(field); }
    QDateTime asDateTime(const QString& field) const { return current().asDateTime(field); }
    bool asBool(const QString& field) const { return current().asBool(field); }
    QByteArray asBytes(const QString& field) const { return current().asBytes(field); }

    // Only in Insert or Edit state. The value is converted to the field's type (text cut to the field's size,
    // text parsed as a number or date); a value that cannot be converted throws DataError and changes
    // nothing.
    void setValue(const QString& field, const QVariant& v);
    void setValue(const QString& field, const QString& v) { setValue(field, QVariant(v)); }
    void setValue(const QString& field, const char* v) { setValue(field, QVariant(QString::fromUtf8(v))); }
    void setValue(const QString& field, Currency v) { setValue(field, QVariant::fromValue(v)); }
    void setValue(const QString& field, int v) { setValue(field, QVariant(v)); }
    void setValue(const QString& field, qint64 v) { setValue(field, QVariant(static_cast<qlonglong>(v))); }
    void setValue(const QString& field, double v) { setValue(field, QVariant(v)); }
    void setValue(const QString& field, bool v) { setValue(field, QVariant(v)); }
    void setValue(const QString& field, const QDate& v) { setValue(field, QVariant(v)); }
    void setValue(const QString& field, const QDateTime& v) { setValue(field, QVariant(v)); }
    void setValue(const QString& field, const QByteArray& v) { setValue(field, QVariant(v)); }
    void setNull(const QString& field) { setValue(field, QVariant()); }

    // ---- Locate, sort, filter ---------------------------------------------------------------------------
    // Moves to the first visible row whose fields equal the values (converted to the fields' types). False
    // and no move when none does.
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {});
    bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {});
    // Type-ahead: the first row whose field, as text, begins with `prefix` (case-sensitive).
    bool locatePrefix(const QString& field, const QString& prefix);
    // The row locate would move to, or -1; the cursor stays.
    int findRow(const QStringList& fields, const QVariantList& values, LocateOptions options = {}) const;

    // Reorders the rows once (stable; NULL first in ascending order). Rows appended later go to the end. The
    // current row stays current. Of a detail table: the current master row's details.
    void sort(const QList<SortKey>& keys);
    void sortBy(const QString& field, bool descending = false) { sort({SortKey{field, descending}}); }

    // Rows the predicate refuses are invisible to the cursor, the counts and the aggregates. The current row
    // stays current when it passes, else the first row becomes current. Setting it again re-applies it.
    void setFilter(RowFilter predicate);
    void clearFilter() { setFilter(nullptr); }
    bool filtered() const { return static_cast<bool>(filter_); }

    // ---- Calculated fields ------------------------------------------------------------------------------
    // The callback fills the calculated fields of the row it is given (after each post, load, and each value
    // set while editing). Installing it computes every row; recalculate() does so again.
    void setCalcFields(CalcFieldsFn fn);
    void recalculate();

    // ---- Aggregates over the posted, visible rows (of a detail table: the current master row's)
    // --------------- Sum of a Currency, Integer (whole pesos) or Float field.
    Currency sum(const QString& field) const;
    void addSumAggregate(const QString& name, const QString& field);
    void addAggregate(const QString& name, AggregateFn fn);
    // The aggregate's value: Currency for a sum of Currency or Float, qlonglong for a sum of Integer.
    QVariant aggregate(const QString& name) const;

    // ---- Loading
    // --------------------------------------------------------------------------------------------- Copies
    // the rows of a query (opened when it is not), from its current row to its end. No hooks run; the
    // calculated fields are filled; the first row becomes current; observers hear one reset.
    void loadFrom(db::Query& query, const LoadOptions& options = {});

    // ---- Hooks
    // -------------------------------------------------------------------------------------------------
    std::function<void()> onNewRecord; // defaults of a new row
    std::function<void()> beforePost;  // throw to refuse the post
    // Sees every value set into a field (converted to the field's type) before it is stored; throw
    // DataError to refuse it: the field keeps its value.
    std::function<void(const QString& field, const QVariant& value)> onValidate;
    std::function<void()> beforeDelete; // throw to refuse the delete
    CallbackList<> afterPost;
    CallbackList<> afterCancel;
    CallbackList<> afterDelete;
    CallbackList<> afterScroll; // the current row changed (a move, a new row, a delete, a filter, a reset)

    // ---- Observers (the grid models)
    // ---------------------------------------------------------------------------
    void addObserver(TableObserver* observer);
    void removeObserver(TableObserver* observer);
    // While disabled (counted), observers hear nothing; enabling again sends one reset when rows came or
    // went, else one rowChanged per changed row. Hooks and callbacks still run. Bracket bulk work with it.
    void disableControls() { ++disabled_; }
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }

    struct Row;
    struct RowStore;

private:
    void setValueAt(int index, const QVariant& v); // setValue of the field at `index`
    friend class MemTableLoader;

    void requireNoRows(const QString& what) const;
    void defineField(const FieldDef& def, bool notify);
    void definitionsChanged();
    bool holdsRows() const;
    std::unique_ptr<Row> makeRow() const;
    void addNewRow(bool atEnd);
    void computeCalc(Row& row) const;
    bool passes(const Row& row) const;
    void rebuildView(quint64 keepId);
    int indexOfId(quint64 id) const;
    void moveCursor(int row, bool bof, bool eof);
    void finishMove();
    void rebind();
    void settleDetails();
    void cancelDetails();
    // An edit given up: the current row holds again what it held before edit(), and the table browses.
    void restoreEditedRow();
    void detailChanged();
    std::shared_ptr<RowStore> detailStore(int slot) const;
    void eraseFromStore(const Row* row);
    void invalidateAggregates() const;
    void adjustSums(const std::vector<Value>* before, const std::vector<Value>* after) const;
    template <class F> void forEachPosted(F&& f) const;
    void reloadRows(std::vector<std::unique_ptr<Row>> rows, bool append);

    void notifyAboutToReset();
    void notifyReset();
    void notifyAboutToInsert(int row);
    void notifyInserted(int row);
    void notifyAboutToRemove(int row);
    void notifyRemoved(int row);
    void notifyRowChanged(int row);
    void notifyFieldChanged(int row, int field);
    void notifyState();

    FieldDefs defs_;
    std::vector<int> slotOfField_; // field index -> detail slot, -1 for a plain field
    std::vector<std::unique_ptr<MemTable>> details_;
    MemTable* master_ = nullptr;
    int masterSlot_ = -1;

    std::shared_ptr<RowStore> store_; // of a detail: the current master row's, null without one
    std::vector<Row*> view_;          // visible rows in order
    int cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    TableState state_ = TableState::Browse;
    bool modified_ = false;
    std::unique_ptr<Row> backup_; // the row as it was before edit()
    int insertReturn_ = -1;       // the row current again when an insert is cancelled
    bool inCalc_ = false;

    RowFilter filter_;
    CalcFieldsFn calc_;

    struct Aggregate {
        QString name;
        AggregateFn fn;
    };
    std::vector<Aggregate> aggregates_;
    mutable std::vector<std::optional<QVariant>> aggregateCache_;
    mutable std::vector<std::optional<Currency>> sumCache_; // per field

    quint64 lastScrollId_ = 0;
    int lastScrollRow_ = -1;

    std::vector<TableObserver*> observers_;
    int disabled_ = 0;
    bool dirtyStructure_ = false;
    bool dirtyCurrent_ = false;
    bool dirtyState_ = false;
    std::set<int> dirtyRows_;
};

} // namespace vantor::data
