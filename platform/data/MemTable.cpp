/*
 * Holds rows in memory as a store that owns them and a view of raw pointers to those the filter
 * lets through, with a cursor into the view. A row is opened by append, insert or edit, written in
 * place by setValue, and closed by post or cancel; moving the cursor settles an open row first. A
 * nested table works on the store inside its master's current row and is rebound whenever the
 * master finishes a move. Sums and aggregates are cached, and observers hear of changes at once
 * or, while controls are disabled, in one go at the end.
 */
#include "platform/data/MemTable.h"

#include "platform/data/DataError.h"
#include "platform/data/MemTableRows.h"

#include <algorithm>
#include <atomic>

namespace vantor::data {

// Ids start at 1 and are shared by all tables of the process, which leaves 0 free to mean "no row"
// in bookmark and indexOfId.
quint64 nextRowId() {
    static std::atomic<quint64> last{0};
    return ++last;
}

// Copies the id, the values and, recursively, the detail rows into new stores. If the copy shared
// the stores, later detail changes would show in it too and cancel could not bring the old details
// back.
std::unique_ptr<MemTable::Row> deepCopy(const MemTable::Row& row) {
    auto copy = std::make_unique<MemTable::Row>();
    copy->id = row.id;
    copy->values = row.values;
    copy->pending = row.pending;
    copy->details.reserve(row.details.size());
    for (const auto& store : row.details) {
        auto s = std::make_shared<MemTable::RowStore>();
        s->rows.reserve(store->rows.size());
        for (const auto& r : store->rows)
            s->rows.push_back(deepCopy(*r));
        copy->details.push_back(std::move(s));
    }
    return copy;
}

MemTable::MemTable() : store_(std::make_shared<RowStore>()) {}

MemTable::~MemTable() {
    // Works on a copy of the list, so an observer may remove itself while it is being told.
    const auto observers = observers_;
    for (TableObserver* o : observers)
        o->tableDestroyed();
}

// ---- Definitions
// -------------------------------------------------------------------------------------------

bool MemTable::holdsRows() const {
    // A nested table asks upwards to the outermost one: rows anywhere above may carry stores laid
    // out for the present fields, even when this table shows none.
    if (master_) return master_->holdsRows();
    return store_ && !store_->rows.empty();
}

void MemTable::requireNoRows(const QString& what) const {
    if (holdsRows()) throw DataError(QStringLiteral("%1: the table already holds rows.").arg(what));
}

void MemTable::addField(const QString& name, FieldType type, int size) {
    if (type == FieldType::Nested) {
        addNestedField(name);
        return;
    }
    defineField(FieldDef{name, type, size, false}, true);
}

void MemTable::defineField(const FieldDef& def, bool notify) {
    requireNoRows(QStringLiteral("Cannot add field '%1'").arg(def.name));
    defs_.add(def);
    // slotOfField_ runs parallel to defs_: -1 marks an ordinary field, any other number is a
    // position in details_.
    slotOfField_.push_back(-1);
    invalidateAggregates();
    if (notify) definitionsChanged();
}

void MemTable::addCalculatedField(const QString& name, FieldType type, int size) {
    if (type == FieldType::Nested) throw DataError(QStringLiteral("A nested table cannot be calculated."));
    defineField(FieldDef{name, type, size, true}, true);
}

MemTable& MemTable::addNestedField(const QString& name) {
    requireNoRows(QStringLiteral("Cannot add field '%1'").arg(name));
    defs_.add(FieldDef{name, FieldType::Nested, 0, false});
    // The slot counts nested tables, not fields: with fields text, nested, integer, nested the
    // slots are -1, 0, -1, 1. The same number indexes the details of a row.
    slotOfField_.push_back(static_cast<int>(details_.size()));
    auto detail = std::make_unique<MemTable>();
    detail->master_ = this;
    detail->masterSlot_ = static_cast<int>(details_.size());
    // Without rows there is no current one, so the store is null here; rebind supplies it once the
    // master has a row.
    detail->store_ = detailStore(detail->masterSlot_);
    // The vector holds pointers, so the reference returned below stays valid when more nested
    // tables are added, until clearFields.
    details_.push_back(std::move(detail));
    invalidateAggregates();
    definitionsChanged();
    return *details_.back();
}

void MemTable::definitionsChanged() {
    // The table is empty: a reset is cheap, and lets a grid pick up the new columns.
    notifyAboutToReset();
    notifyReset();
}

MemTable& MemTable::nested(const QString& name) {
    const int i = defs_.require(name);
    const int slot = slotOfField_[static_cast<size_t>(i)];
    if (slot < 0) throw DataError(QStringLiteral("Field '%1' is not a nested table.").arg(name));
    return *details_[static_cast<size_t>(slot)];
}

void MemTable::clearFields() {
    // The table's own rows are dropped below, but those under other rows of the master are out of
    // reach from here, so a nested table has to refuse.
    if (master_ && master_->holdsRows())
        throw DataError(
            QStringLiteral("The fields of a nested table cannot change while its master holds rows."));
    cancelDetails();
    state_ = TableState::Browse;
    backup_.reset();
    modified_ = false;
    notifyAboutToReset();
    // The view goes before the store, as it points to the rows the store is about to destroy.
    view_.clear();
    if (store_) store_->rows.clear();
    details_.clear();
    defs_.clear();
    slotOfField_.clear();
    // Aggregates, filter and calculation may refer to fields that are now gone, so they go with
    // the definitions.
    aggregates_.clear();
    filter_ = nullptr;
    calc_ = nullptr;
    cur_ = -1;
    bof_ = eof_ = true;
    invalidateAggregates();
    notifyReset();
    notifyState();
    finishMove();
}

// ---- Rows
// ---------------------------------------------------------------------------------------------------

std::unique_ptr<MemTable::Row> MemTable::makeRow() const {
    // One value per field and one empty store per nested table, so that positions in values match
    // defs_ and positions in details match the slots. Other methods index both without a check.
    auto row = std::make_unique<Row>();
    row->id = nextRowId();
    row->values.resize(static_cast<size_t>(defs_.size()));
    row->details.reserve(details_.size());
    for (size_t i = 0; i < details_.size(); ++i)
        row->details.push_back(std::make_shared<RowStore>());
    return row;
}

std::shared_ptr<MemTable::RowStore> MemTable::detailStore(int slot) const {
    // Null leaves the detail table without a store: it shows no rows and refuses new ones.
    if (cur_ < 0) return nullptr;
    return view_[static_cast<size_t>(cur_)]->details[static_cast<size_t>(slot)];
}

Record MemTable::record(int row) const {
    if (row < 0 || row >= recordCount()) throw DataError(QStringLiteral("Row %1 is out of range.").arg(row));
    return Record(&defs_, &view_[static_cast<size_t>(row)]->values);
}

Record MemTable::current() const {
    return Record(&defs_, cur_ >= 0 ? &view_[static_cast<size_t>(cur_)]->values : nullptr);
}

// The current row as last posted: a new row has no such values yet, and an edited one has them in
// backup_.
Record MemTable::posted() const {
    if (state_ == TableState::Insert) return Record(&defs_, nullptr);
    if (state_ == TableState::Edit && backup_) return Record(&defs_, &backup_->values);
    return current();
}

// Searches the view, so a row hidden by the filter gives -1 just like an unknown id. The cost
// grows with the number of visible rows.
int MemTable::indexOfId(quint64 id) const {
    if (id == 0) return -1;
    for (size_t i = 0; i < view_.size(); ++i)
        if (view_[i]->id == id) return static_cast<int>(i);
    return -1;
}

quint64 MemTable::bookmark() const {
    return cur_ >= 0 ? view_[static_cast<size_t>(cur_)]->id : 0;
}

bool MemTable::gotoBookmark(quint64 bookmark) {
    const int row = indexOfId(bookmark);
    if (row < 0) return false;
    moveTo(row);
    // moveTo may post the open row, and the hooks and observers it runs can move the cursor again,
    // so success is judged by where the cursor ended up.
    return view_.size() > 0 && bookmark == this->bookmark();
}

void MemTable::eraseFromStore(const Row* row) {
    auto& rows = store_->rows;
    // Searched from the back, where an appended row sits, so cancelling one in a long table stays
    // quick.
    auto it = std::find_if(rows.rbegin(), rows.rend(), [row](const auto& r) { return r.get() == row; });
    // The base of a reverse iterator lies one past its element, hence the step. With rows A B C
    // and C found, it.base() is the end and next(it).base() is C.
    if (it != rows.rend()) rows.erase(std::next(it).base());
}

bool MemTable::passes(const Row& row) const {
    if (!filter_) return true;
    return filter_(Record(&defs_, &row.values));
}

// Refills the view in store order and puts the cursor on the row with keepId. When that row is
// hidden, or keepId is 0, the cursor goes to the first row, or to -1 in an empty view.
void MemTable::rebuildView(quint64 keepId) {
    view_.clear();
    if (store_) {
        view_.reserve(store_->rows.size());
        // A pending row is shown whatever the filter says; post applies the filter to it.
        for (const auto& r : store_->rows)
            if (r->pending || passes(*r)) view_.push_back(r.get());
    }
    cur_ = indexOfId(keepId);
    if (cur_ < 0) cur_ = view_.empty() ? -1 : 0;
    bof_ = eof_ = view_.empty();
}

void MemTable::computeCalc(Row& row) const {
    // inCalc_ stops a calculation that leads back here from starting itself again without end.
    if (!calc_ || inCalc_) return;
    auto* self = const_cast<MemTable*>(this);
    self->inCalc_ = true;
    try {
        Record r(&defs_, &row.values, &row.values);
        calc_(r);
    } catch (...) {
        // Without this reset an exception from the callback would switch off the calculation for
        // good.
        self->inCalc_ = false;
        throw;
    }
    self->inCalc_ = false;
}

// ---- Cursor
// -------------------------------------------------------------------------------------------------

void MemTable::moveCursor(int row, bool bof, bool eof) {
    // Places the cursor and nothing more; callers follow up with finishMove once store, view and
    // state agree.
    cur_ = row;
    bof_ = bof;
    eof_ = eof;
}

void MemTable::finishMove() {
    // Details are rebound before the early return, because a cancelled edit keeps the same id and
    // row number but brings back other detail stores. It also lets observers of the move find the
    // new details in place.
    for (auto& d : details_)
        d->rebind();
    const quint64 id = bookmark();
    // Both parts are needed. Deleting the first of the rows with ids 7 and 9 leaves the cursor at
    // 0 but on another id, while a sort can keep the id and change the position.
    if (id == lastScrollId_ && cur_ == lastScrollRow_) return;
    lastScrollId_ = id;
    lastScrollRow_ = cur_;
    if (disabled_) {
        // Only the observers' call is put off; afterScroll still runs below.
        dirtyCurrent_ = true;
    } else {
        const auto observers = observers_;
        for (TableObserver* o : observers)
            o->currentRowChanged(cur_);
    }
    afterScroll();
}

void MemTable::first() {
    checkBrowseMode();
    if (view_.empty())
        moveCursor(-1, true, true);
    else
        moveCursor(0, true, false);
    finishMove();
}

void MemTable::last() {
    checkBrowseMode();
    if (view_.empty())
        moveCursor(-1, true, true);
    else
        moveCursor(recordCount() - 1, false, true);
    finishMove();
}

// On the last row the cursor stays and just eof_ turns true. With 3 rows, next from 1 goes to 2
// with eof_ false, and the following call stays on 2 with eof_ true, so a loop until eof_ visits
// the last row as well.
void MemTable::next() {
    checkBrowseMode();
    if (view_.empty())
        moveCursor(-1, true, true);
    else if (cur_ >= recordCount() - 1)
        eof_ = true;
    else
        moveCursor(cur_ + 1, false, false);
    finishMove();
}

// Mirrors next: on row 0 the cursor stays and bof_ turns true.
void MemTable::prior() {
    checkBrowseMode();
    if (view_.empty())
        moveCursor(-1, true, true);
    else if (cur_ <= 0)
        bof_ = true;
    else
        moveCursor(cur_ - 1, false, false);
    finishMove();
}

void MemTable::moveTo(int row) {
    if (row < 0 || row >= recordCount()) throw DataError(QStringLiteral("Row %1 is out of range.").arg(row));
    // Moving to the row that is already open leaves it open; settling it here would end the edit.
    if (row == cur_ && state_ != TableState::Browse) return;
    // Settling the current row may drop an untouched new row and shift the rows after it: follow the target.
    const quint64 target = view_[static_cast<size_t>(row)]->id;
    checkBrowseMode();
    // With an untouched new row at 1 and the target at 3, settling drops the new row and the
    // target is found at 2.
    int to = indexOfId(target);
    // The target can be gone if a hook removed it; the nearest remaining position is used then.
    if (to < 0) to = std::min(row, recordCount() - 1);
    if (to < 0)
        moveCursor(-1, true, true);
    else
        moveCursor(to, false, false);
    finishMove();
}

// ---- States
// -------------------------------------------------------------------------------------------------

void MemTable::settleDetails() {
    // checkBrowseMode of a detail settles its own details first, so the innermost rows are closed
    // before the rows that hold them.
    for (auto& d : details_)
        d->checkBrowseMode();
}

void MemTable::cancelDetails() {
    for (auto& d : details_) {
        // Descends regardless of the detail's state, as a detail in Browse may have an open row
        // further down.
        d->cancelDetails();
        if (d->state_ != TableState::Browse) d->cancel();
    }
}

void MemTable::detailChanged() {
    // A posted detail row counts as a change to the open master row, so checkBrowseMode will post
    // the master row rather than drop it.
    if (state_ != TableState::Browse) modified_ = true;
    // Sums read this table's own fields only; aggregates of the caller's making may look further.
    aggregateCache_.assign(aggregates_.size(), std::nullopt);
}

void MemTable::checkBrowseMode() {
    // Has to come before the test of modified_, which a detail row posted here can set.
    settleDetails();
    if (state_ == TableState::Browse) return;
    if (modified_)
        post();
    else
        cancel();
}

void MemTable::append() {
    addNewRow(true);
}
void MemTable::insert() {
    addNewRow(false);
}

void MemTable::addNewRow(bool atEnd) {
    checkBrowseMode();
    // Tested after settling the open row, since that can change the master's binding or this
    // table's rows.
    if (!store_) throw DataError(QStringLiteral("There is no master row to add details to."));
    auto row = makeRow();
    // Keeps the row visible despite the filter and out of the sums until it is posted.
    row->pending = true;
    Row* raw = row.get();
    int pos;
    if (atEnd || view_.empty()) {
        pos = atEnd ? recordCount() : 0;
        // Where cancel returns to. The old position stays right for an append, as the new row
        // comes after it.
        insertReturn_ = atEnd ? cur_ : -1;
        store_->rows.push_back(std::move(row));
    } else {
        pos = std::max(cur_, 0);
        // The store may hold hidden rows, so a view position is no store position. With A B C
        // stored and B hidden, inserting at view position 1 means before C, which is position 2 in
        // the store.
        const Row* before = view_[static_cast<size_t>(pos)];
        auto it = std::find_if(store_->rows.begin(), store_->rows.end(),
                               [before](const auto& r) { return r.get() == before; });
        store_->rows.insert(it, std::move(row));
        insertReturn_ = pos;
    }
    // Row numbers given to observers are positions in the view, so the notice has to precede the
    // change to view_, not the change to the store.
    notifyAboutToInsert(pos);
    view_.insert(view_.begin() + pos, raw);
    moveCursor(pos, false, false);
    notifyInserted(pos);
    state_ = TableState::Insert;
    modified_ = false;
    notifyState();
    // The state is Insert by now, so the hook can fill in defaults with setValue. The calculation
    // after it also covers a hook that set nothing.
    if (onNewRecord) onNewRecord();
    computeCalc(*raw);
    modified_ = false; // defaults alone do not make a new row worth keeping
    finishMove();
}

void MemTable::edit() {
    // Does nothing when a row is already open, so the backup of the first call is kept.
    if (state_ != TableState::Browse) return;
    if (cur_ < 0) throw DataError(QStringLiteral("There is no row to edit."));
    settleDetails();
    // Taken after the details are settled, so it holds no half-entered detail rows. As it includes
    // the details, cancelling the master also undoes detail rows posted during the edit.
    backup_ = deepCopy(*view_[static_cast<size_t>(cur_)]);
    state_ = TableState::Edit;
    modified_ = false;
    notifyState();
}

void MemTable::setValue(const QString& field, const QVariant& v) {
    setValueAt(defs_.require(field), v);
}

void MemTable::setValueAt(int i, const QVariant& v) {
    const FieldDef& def = defs_.at(i);
    if (state_ == TableState::Browse)
        throw DataError(
            QStringLiteral("Field '%1' can be set only while a row is added or edited.").arg(def.name));
    if (def.type == FieldType::Nested)
        throw DataError(QStringLiteral("Field '%1' is a nested table and holds no value.").arg(def.name));
    if (def.calculated) throw DataError(QStringLiteral("Field '%1' is calculated.").arg(def.name));
    Value converted = convertForField(def, fromVariant(v));
    // Conversion and validation both precede the write, so an exception from either leaves the row
    // as it was.
    if (onValidate) onValidate(def.name, toVariant(converted));
    Row& row = *view_[static_cast<size_t>(cur_)];
    row.values[static_cast<size_t>(i)] = std::move(converted);
    // Set even if the new value equals the old one.
    modified_ = true;
    computeCalc(row);
    // The calculation may have changed other fields too, so -1 is sent in place of a single
    // field's index.
    notifyFieldChanged(cur_, calc_ ? -1 : i);
}

void MemTable::post() {
    if (state_ == TableState::Browse) return;
    // Settled ahead of the hook, so beforePost finds the detail rows complete.
    settleDetails();
    if (beforePost) beforePost();
    if (state_ == TableState::Browse) return; // the hook posted or cancelled the row itself
    Row& row = *view_[static_cast<size_t>(cur_)];
    // Needed again although setValue calculates too: a changed detail row does not run the
    // master's calculation, and the filter and sums below read the result.
    computeCalc(row);
    const bool visible = passes(row);
    // Has to run before backup_ is released and while state_ still tells an edit from an insert.
    // If an amount goes from 100 to 150, a cached sum of 1000 becomes 1050; if the filter now
    // rejects the row, it becomes 900.
    adjustSums(state_ == TableState::Edit ? &backup_->values : nullptr, visible ? &row.values : nullptr);
    row.pending = false;
    backup_.reset();
    state_ = TableState::Browse;
    modified_ = false;
    if (master_) master_->detailChanged();
    // A row the filter rejects leaves the view but stays in the store, and comes back when a later
    // filter lets it through. The cursor takes the row that moved up, or the new last one.
    if (!visible) {
        const int r = cur_;
        notifyAboutToRemove(r);
        view_.erase(view_.begin() + r);
        if (view_.empty())
            moveCursor(-1, true, true);
        else
            moveCursor(std::min(r, recordCount() - 1), false, false);
        notifyRemoved(r);
    } else {
        notifyRowChanged(cur_);
    }
    notifyState();
    afterPost();
    finishMove();
}

void MemTable::cancel() {
    if (state_ == TableState::Browse) return;
    cancelDetails();
    if (state_ == TableState::Insert) {
        const int r = cur_;
        Row* row = view_[static_cast<size_t>(r)];
        // Back to Browse before observers are called, so none of them meets an open row that is on
        // its way out.
        state_ = TableState::Browse;
        modified_ = false;
        notifyAboutToRemove(r);
        view_.erase(view_.begin() + r);
        // Positions from before the insert hold again once the row is out of the view. With 5 rows
        // and the cursor on 2, append puts the new row at 5 and cancel returns to 2.
        int back = std::min(insertReturn_, recordCount() - 1);
        // insertReturn_ is -1 when there was no current row; if there are rows now, the first one
        // is used.
        if (back < 0 && !view_.empty()) back = 0;
        if (back < 0)
            moveCursor(-1, true, true);
        else
            moveCursor(back, false, false);
        // Destroys the row, so it must come after the view and the cursor have let go of it.
        eraseFromStore(row);
        notifyRemoved(r);
    } else {
        restoreEditedRow();
    }
    notifyState();
    afterCancel();
    finishMove();
}

// Moves the saved contents back into the existing Row object, so its id and its address in view_
// and the store stay valid.
void MemTable::restoreEditedRow() {
    Row& row = *view_[static_cast<size_t>(cur_)];
    row.values = std::move(backup_->values);
    // These are the copies made by edit, not the stores the detail tables are bound to. The
    // callers' finishMove rebinds them.
    row.details = std::move(backup_->details);
    backup_.reset();
    state_ = TableState::Browse;
    modified_ = false;
    notifyRowChanged(cur_);
}

void MemTable::remove() {
    // A new row was never posted, so dropping it is a cancel: no delete hooks run and no sums
    // change.
    if (state_ == TableState::Insert) {
        cancel();
        return;
    }
    if (cur_ < 0) throw DataError(QStringLiteral("There is no row to delete."));
    cancelDetails();
    if (state_ == TableState::Edit) {
        // The cached sums hold the posted values, so the edit is undone before the row is
        // subtracted; beforeDelete sees the posted values too.
        restoreEditedRow();
        notifyState();
    }
    if (beforeDelete) beforeDelete();
    // Read after the hook, which may have moved the cursor.
    const int r = cur_;
    const Row* row = view_[static_cast<size_t>(r)];
    adjustSums(&row->values, nullptr);
    notifyAboutToRemove(r);
    view_.erase(view_.begin() + r);
    if (view_.empty())
        moveCursor(-1, true, true);
    else
        moveCursor(std::min(r, recordCount() - 1), false, false);
    // Comes after adjustSums has read the row and the view has dropped its pointer, as the row is
    // destroyed here.
    eraseFromStore(row);
    notifyRemoved(r);
    if (master_) master_->detailChanged();
    afterDelete();
    finishMove();
}

void MemTable::emptyTable() {
    cancelDetails();
    if (state_ != TableState::Browse) {
        // The open row is not cancelled first but goes with the rest. Neither the delete hooks nor
        // afterCancel run for the rows lost here.
        state_ = TableState::Browse;
        backup_.reset();
        modified_ = false;
        notifyState();
    }
    if (store_) {
        notifyAboutToReset();
        view_.clear();
        store_->rows.clear();
        moveCursor(-1, true, true);
        invalidateAggregates();
        notifyReset();
        if (master_) master_->detailChanged();
    }
    finishMove();
}

void MemTable::appendRecord(const QVariantList& values) {
    // The fields that take values, by position: the values go in without a lookup by name each.
    std::vector<int> fields;
    for (int i = 0; i < defs_.size(); ++i)
        if (!defs_.at(i).calculated && defs_.at(i).type != FieldType::Nested) fields.push_back(i);
    // Checked before append, so there is no row to take back. Fewer values than fields are
    // accepted; the remaining fields keep what the new row started with.
    if (values.size() > static_cast<qsizetype>(fields.size()))
        throw DataError(QStringLiteral("%1 values for %2 fields.").arg(values.size()).arg(fields.size()));
    append();
    try {
        for (int i = 0; i < values.size(); ++i)
            setValueAt(fields[static_cast<size_t>(i)], values[i]);
        // post does not look at this flag, but a checkBrowseMode called from beforePost would
        // cancel an unmodified row, such as one from an empty list.
        modified_ = true;
        post();
    } catch (...) {
        // Has no effect if the row was posted before the exception, for instance when afterPost
        // threw; the row stays then.
        cancel();
        throw;
    }
}

namespace {

// True when `v` is already what a field of `def` stores (so no conversion is needed).
bool storedAs(const FieldDef& def, const Value& v) {
    switch (def.type) {
    case FieldType::Text: {
        const auto* s = std::get_if<QString>(&v);
        // With size 5, "ABCDE" is taken as it is, while "ABCDEF" goes through conversion to be
        // cut.
        return s && (def.size <= 0 || s->size() <= def.size);
    }
    case FieldType::Integer:
        return std::holds_alternative<qint64>(v);
    case FieldType::Currency:
        return std::holds_alternative<Currency>(v);
    case FieldType::Float:
        return std::holds_alternative<double>(v);
    case FieldType::Date:
        return std::holds_alternative<QDate>(v) && std::get<QDate>(v).isValid();
    case FieldType::DateTime:
        return std::holds_alternative<QDateTime>(v) && std::get<QDateTime>(v).isValid();
    case FieldType::Boolean:
        return std::holds_alternative<bool>(v);
    case FieldType::Bytes:
        return std::holds_alternative<QByteArray>(v);
    case FieldType::Nested:
        return false;
    }
    return false;
}

} // namespace

// Loads many rows in one reset. The rows are built and converted before reloadRows touches the
// table, so a bad value throws with the table unchanged. The hooks for new records, validation and
// posting are not called for them.
void MemTable::appendRecords(std::vector<std::vector<Value>> values) {
    std::vector<int> fields;
    for (int i = 0; i < defs_.size(); ++i)
        if (!defs_.at(i).calculated && defs_.at(i).type != FieldType::Nested) fields.push_back(i);
    // Without calculated and nested fields a row's values are the given ones, converted in place.
    const bool plain = fields.size() == static_cast<size_t>(defs_.size());
    std::vector<std::unique_ptr<Row>> rows;
    rows.reserve(values.size());
    for (std::vector<Value>& in : values) {
        if (in.size() > fields.size())
            throw DataError(QStringLiteral("%1 values for %2 fields.").arg(in.size()).arg(fields.size()));
        for (size_t i = 0; i < in.size(); ++i) {
            const FieldDef& def = defs_.at(fields[i]);
            if (!data::isNull(in[i]) && !storedAs(def, in[i])) in[i] = convertForField(def, in[i]);
        }
        std::unique_ptr<Row> row;
        if (plain) {
            row = std::make_unique<Row>();
            row->id = nextRowId();
            // Pads a short row with default values, since later code indexes values by field
            // without a check.
            in.resize(fields.size());
            row->values = std::move(in);
        } else {
            row = makeRow();
            // Values are given by position among the settable fields. If field 1 is calculated,
            // fields is {0, 2} and the second value goes to position 2.
            for (size_t i = 0; i < in.size(); ++i)
                row->values[static_cast<size_t>(fields[i])] = std::move(in[i]);
        }
        rows.push_back(std::move(row));
    }
    reloadRows(std::move(rows), true);
}

void MemTable::reloadRows(std::vector<std::unique_ptr<Row>> rows, bool append) {
    cancelDetails();
    // An open row is given up here, not posted.
    if (state_ != TableState::Browse) cancel();
    if (!store_) throw DataError(QStringLiteral("There is no master row to add details to."));
    // Done before the reset begins, so a callback that throws leaves the stored rows in place.
    for (auto& r : rows)
        computeCalc(*r);
    notifyAboutToReset();
    if (!append) store_->rows.clear();
    store_->rows.reserve(store_->rows.size() + rows.size());
    for (auto& r : rows)
        store_->rows.push_back(std::move(r));
    // No row has id 0, so the cursor lands on the first row, which is why bof_ is set next.
    rebuildView(0);
    bof_ = true;
    invalidateAggregates();
    notifyReset();
    if (master_) master_->detailChanged();
    finishMove();
}

// ---- Locate, sort, filter ---------------------------------------------------------------------------------

int MemTable::findRow(const QStringList& fields, const QVariantList& values, LocateOptions options) const {
    // Gives the view position of the first row that matches in every field, or -1. It does not
    // move the cursor, and rows hidden by the filter are not found.
    if (fields.size() != values.size() || fields.isEmpty())
        throw DataError(QStringLiteral("Locate needs one value per field."));
    struct Key {
        int index;
        bool text;
        Value value;
        QString textValue;
    };
    std::vector<Key> keys;
    for (int k = 0; k < fields.size(); ++k) {
        const int i = defs_.require(fields[k]);
        const FieldDef& def = defs_.at(i);
        if (def.type == FieldType::Nested)
            throw DataError(QStringLiteral("Field '%1' is a nested table.").arg(def.name));
        // partialKey applies to all the fields of the search and makes numbers and dates compare
        // as text too, by their beginning.
        Key key{i, def.type == FieldType::Text || options.partialKey, {}, {}};
        const Value v = fromVariant(values[k]);
        if (key.text) {
            key.textValue = valueToString(v);
            key.value = data::isNull(v) ? Value{} : Value{key.textValue};
        } else {
            try {
                key.value = convertForField(def, v);
            } catch (const DataError&) {
                return -1; // a value no row of this field can hold
            }
        }
        keys.push_back(std::move(key));
    }
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t r = 0; r < view_.size(); ++r) {
        const auto& vals = view_[r]->values;
        bool match = true;
        for (const Key& key : keys) {
            const Value& v = vals[static_cast<size_t>(key.index)];
            if (key.text) {
                // A NULL key is answered by isNull rather than by text, where NULL and an empty
                // text might look the same.
                if (data::isNull(key.value) && !options.partialKey) {
                    match = data::isNull(v);
                } else {
                    const QString s = valueToString(v);
                    match = options.partialKey ? s.startsWith(key.textValue, cs)
                                               : QString::compare(s, key.textValue, cs) == 0;
                }
            } else {
                match = compareValues(v, key.value) == 0;
            }
            if (!match) break;
        }
        if (match) return static_cast<int>(r);
    }
    return -1;
}

bool MemTable::locate(const QString& field, const QVariant& value, LocateOptions options) {
    return locate(QStringList{field}, QVariantList{value}, options);
}

bool MemTable::locate(const QStringList& fields, const QVariantList& values, LocateOptions options) {
    for (const QString& f : fields)
        defs_.require(f); // an unknown field throws before anything is posted
    checkBrowseMode();
    // Searched after settling, which can shift rows. When nothing matches, the cursor stays where
    // settling left it, and an open row has been posted or dropped all the same.
    const int row = findRow(fields, values, options);
    if (row < 0) return false;
    moveCursor(row, false, false);
    finishMove();
    return true;
}

bool MemTable::locatePrefix(const QString& field, const QString& prefix) {
    return locate(field, prefix, LocateOptions{false, true});
}

void MemTable::sort(const QList<SortKey>& keys) {
    struct Key {
        size_t index;
        bool descending;
        bool caseInsensitive;
    };
    std::vector<Key> resolved;
    // Names are resolved before the open row is settled, so a wrong field throws with nothing
    // posted.
    for (const SortKey& k : keys) {
        const int i = defs_.require(k.field);
        if (defs_.at(i).type == FieldType::Nested)
            throw DataError(QStringLiteral("Field '%1' is a nested table.").arg(k.field));
        resolved.push_back(Key{static_cast<size_t>(i), k.descending, k.caseInsensitive});
    }
    checkBrowseMode();
    if (!store_) return;
    const quint64 keep = bookmark();
    notifyAboutToReset();
    // Reorders the store itself, hidden rows included, so the order outlasts a change of filter.
    // Rows equal in all keys keep their order: sorting by name and then by city leaves names in
    // order within a city. Rows added later are not sorted in.
    std::stable_sort(store_->rows.begin(), store_->rows.end(), [&](const auto& a, const auto& b) {
        for (const Key& k : resolved) {
            int c = compareValues(a->values[k.index], b->values[k.index], k.caseInsensitive);
            if (k.descending) c = -c;
            if (c != 0) return c < 0;
        }
        return false;
    });
    rebuildView(keep);
    if (cur_ >= 0) bof_ = eof_ = false;
    invalidateAggregates();
    notifyReset();
    finishMove();
}

void MemTable::setFilter(RowFilter predicate) {
    // An open row is posted under the old filter, before the new one takes over.
    checkBrowseMode();
    const quint64 keep = bookmark();
    notifyAboutToReset();
    filter_ = std::move(predicate);
    rebuildView(keep);
    if (cur_ >= 0) bof_ = eof_ = false;
    invalidateAggregates();
    notifyReset();
    finishMove();
}

// ---- Calculated fields
// ----------------------------------------------------------------------------------------

void MemTable::setCalcFields(CalcFieldsFn fn) {
    calc_ = std::move(fn);
    recalculate();
}

void MemTable::recalculate() {
    if (!store_ || store_->rows.empty()) return;
    const quint64 keep = bookmark();
    notifyAboutToReset();
    // Covers hidden rows as well: the filter may read calculated fields, so the view is rebuilt
    // afterwards and may gain or lose rows.
    for (auto& r : store_->rows)
        computeCalc(*r);
    rebuildView(keep);
    if (cur_ >= 0) bof_ = eof_ = false;
    invalidateAggregates();
    notifyReset();
    finishMove();
}

// ---- Aggregates
// -----------------------------------------------------------------------------------------------

void MemTable::invalidateAggregates() const {
    // An empty entry means "not computed yet". Assigning also resizes the caches, so a field's
    // index is valid in sumCache_ after definitions change.
    sumCache_.assign(static_cast<size_t>(defs_.size()), std::nullopt);
    aggregateCache_.assign(aggregates_.size(), std::nullopt);
}

// before is null for a new row, after is null for a row that is deleted or hidden by the filter.
void MemTable::adjustSums(const std::vector<Value>* before, const std::vector<Value>* after) const {
    // A posted row replaces its old values in the sums already known: totals read after every post of a long
    // table stay cheap. Float sums are computed afresh, their rounding depending on the order of addition.
    for (size_t i = 0; i < sumCache_.size(); ++i) {
        auto& cached = sumCache_[i];
        // A sum nobody has read yet stays uncomputed; sum will go over the rows when asked.
        if (!cached) continue;
        const FieldType type = defs_.at(static_cast<int>(i)).type;
        if (type != FieldType::Currency && type != FieldType::Integer) {
            cached.reset();
            continue;
        }
        try {
            if (before) *cached -= valueToCurrency((*before)[i]);
            if (after) *cached += valueToCurrency((*after)[i]);
        } catch (const CurrencyOverflow&) {
            cached.reset(); // a sum past the range is computed (and refused) when it is read
        }
    }
    // The aggregate functions see the rows as a whole, so their results cannot be adjusted and are
    // dropped.
    aggregateCache_.assign(aggregates_.size(), std::nullopt);
}

// Goes over the visible rows as last posted: a pending row is skipped and an edited one is read
// from backup_. Totals therefore stand still during editing, and agree with adjustSums, which
// subtracts the backup's values.
template <class F> void MemTable::forEachPosted(F&& f) const {
    for (size_t i = 0; i < view_.size(); ++i) {
        const Row* r = view_[i];
        if (r->pending) continue;
        if (state_ == TableState::Edit && static_cast<int>(i) == cur_ && backup_)
            f(backup_->values);
        else
            f(r->values);
    }
}

Currency MemTable::sum(const QString& field) const {
    const int i = defs_.require(field);
    const FieldType type = defs_.at(i).type;
    if (!isNumeric(type)) throw DataError(QStringLiteral("Field '%1' is not a number.").arg(field));
    auto& cached = sumCache_[static_cast<size_t>(i)];
    if (cached) return *cached;
    const size_t idx = static_cast<size_t>(i);
    Currency total;
    if (type == FieldType::Currency) {
        forEachPosted([&](const std::vector<Value>& v) {
            // get_if gives null for a NULL value, which is thus left out of the sum.
            if (auto* c = std::get_if<Currency>(&v[idx])) total += *c;
        });
    } else if (type == FieldType::Integer) {
        qint64 n = 0;
        forEachPosted([&](const std::vector<Value>& v) {
            if (auto* x = std::get_if<qint64>(&v[idx])) n += *x;
        });
        // An integer total is carried as whole pesos, so that one cache serves the numeric types;
        // addSumAggregate divides by the scale to get the integer back.
        total = Currency::fromPesos(n);
    } else {
        double d = 0;
        forEachPosted([&](const std::vector<Value>& v) {
            if (auto* x = std::get_if<double>(&v[idx])) d += *x;
        });
        total = Currency::fromDouble(d);
    }
    // Stored only once the total is complete, so an overflow on the way leaves no wrong sum
    // behind.
    cached = total;
    return total;
}

void MemTable::addSumAggregate(const QString& name, const QString& field) {
    const int i = defs_.require(field);
    const FieldType type = defs_.at(i).type;
    if (!isNumeric(type)) throw DataError(QStringLiteral("Field '%1' is not a number.").arg(field));
    const QString fieldName = defs_.at(i).name;
    // Ignores the records and asks sum, whose cache post keeps up to date, so the total need not
    // be added up again after each post.
    addAggregate(name, [this, fieldName, type](const std::vector<Record>&) -> QVariant {
        const Currency total = sum(fieldName);
        if (type == FieldType::Integer)
            return QVariant(static_cast<qlonglong>(total.raw() / Currency::kScale));
        return QVariant::fromValue(total);
    });
}

void MemTable::addAggregate(const QString& name, AggregateFn fn) {
    for (const auto& a : aggregates_)
        if (QString::compare(a.name, name, Qt::CaseInsensitive) == 0)
            throw DataError(QStringLiteral("Aggregate '%1' is defined twice.").arg(name));
    aggregates_.push_back(Aggregate{name, std::move(fn)});
    // Keeps aggregateCache_ as long as aggregates_, as aggregate uses one index for both.
    aggregateCache_.push_back(std::nullopt);
}

QVariant MemTable::aggregate(const QString& name) const {
    for (size_t i = 0; i < aggregates_.size(); ++i) {
        if (QString::compare(aggregates_[i].name, name, Qt::CaseInsensitive) != 0) continue;
        auto& cached = aggregateCache_[i];
        if (!cached) {
            std::vector<Record> rows;
            rows.reserve(view_.size());
            // The records are built on the addresses of the rows' own values, or of the backup's
            // for an edited row.
            forEachPosted([&](const std::vector<Value>& v) { rows.emplace_back(&defs_, &v); });
            cached = aggregates_[i].fn(rows);
        }
        return *cached;
    }
    throw DataError(QStringLiteral("Aggregate '%1' not found.").arg(name));
}

// ---- Detail tables ----------------------------------------------------------------------------------------

void MemTable::rebind() {
    auto store = master_->detailStore(masterSlot_);
    // The same store means the master is still on the same row, so the detail keeps its cursor and
    // any open row.
    if (store == store_) return;
    if (state_ != TableState::Browse) { // the master settles its details before it moves; be safe regardless
        backup_.reset();
        state_ = TableState::Browse;
        modified_ = false;
        notifyState();
    }
    notifyAboutToReset();
    // Until here the shared pointer kept the old rows alive, even if the master had dropped them.
    // From here view_ may point to destroyed rows, so nothing may read it before rebuildView.
    store_ = std::move(store);
    rebuildView(0);
    bof_ = true;
    invalidateAggregates();
    notifyReset();
    // Passes the change on: tables nested in this one are rebound in turn.
    finishMove();
}

// ---- Observers
// ----------------------------------------------------------------------------------------------

void MemTable::addObserver(TableObserver* observer) {
    // Adding an observer twice has no effect, so it is not told twice. The pointers are not owned;
    // an observer has to be removed before it is destroyed.
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void MemTable::removeObserver(TableObserver* observer) {
    std::erase(observers_, observer);
}

void MemTable::enableControls() {
    // Disabling nests: after two disables the first enable only lowers the count to 1. A surplus
    // enable does nothing.
    if (disabled_ == 0 || --disabled_ > 0) return;
    const auto observers = observers_;
    // One reset stands for whatever happened to the rows meanwhile, so single row changes are sent
    // only if the structure stayed the same and their numbers still hold.
    if (dirtyStructure_) {
        for (TableObserver* o : observers)
            o->tableAboutToReset();
        for (TableObserver* o : observers)
            o->tableReset();
    } else {
        for (int r : dirtyRows_)
            if (r < recordCount())
                for (TableObserver* o : observers)
                    o->rowChanged(r);
    }
    if (dirtyStructure_ || dirtyCurrent_)
        for (TableObserver* o : observers)
            o->currentRowChanged(cur_);
    if (dirtyState_)
        for (TableObserver* o : observers)
            o->stateChanged(state_);
    dirtyStructure_ = dirtyCurrent_ = dirtyState_ = false;
    dirtyRows_.clear();
}

// The return leaves the calling method while controls are disabled, so nothing may follow the
// macro there. Observers are called from a copy of the list, which they may change during the
// call.
#define VANTOR_NOTIFY(dirty, call)                                                                           \
    do {                                                                                                     \
        if (disabled_) {                                                                                     \
            dirty;                                                                                           \
            return;                                                                                          \
        }                                                                                                    \
        const auto observers = observers_;                                                                   \
        for (TableObserver * o : observers)                                                                  \
            o->call;                                                                                         \
    } while (false)

void MemTable::notifyAboutToReset() {
    VANTOR_NOTIFY(dirtyStructure_ = true, tableAboutToReset());
}
void MemTable::notifyReset() {
    VANTOR_NOTIFY(dirtyStructure_ = true, tableReset());
}
// The two notices of an insert or removal have to enclose the change to the view. While controls
// are disabled, both shrink to the one structure flag.
void MemTable::notifyAboutToInsert(int row) {
    VANTOR_NOTIFY(dirtyStructure_ = true, rowsAboutToBeInserted(row, row));
}
void MemTable::notifyInserted(int row) {
    VANTOR_NOTIFY(dirtyStructure_ = true, rowsInserted(row, row));
}
void MemTable::notifyAboutToRemove(int row) {
    VANTOR_NOTIFY(dirtyStructure_ = true, rowsAboutToBeRemoved(row, row));
}
void MemTable::notifyRemoved(int row) {
    VANTOR_NOTIFY(dirtyStructure_ = true, rowsRemoved(row, row));
}
void MemTable::notifyRowChanged(int row) {
    VANTOR_NOTIFY(dirtyRows_.insert(row), rowChanged(row));
}
// While controls are disabled only the row is remembered, so the field's index is lost and a plain
// rowChanged follows later.
void MemTable::notifyFieldChanged(int row, int field) {
    VANTOR_NOTIFY(dirtyRows_.insert(row), fieldChanged(row, field));
}
void MemTable::notifyState() {
    VANTOR_NOTIFY(dirtyState_ = true, stateChanged(state_));
}

#undef VANTOR_NOTIFY

} // namespace vantor::data
