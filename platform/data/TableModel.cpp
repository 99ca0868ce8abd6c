/*
 * Presents the rows of a MemTable to Qt views and turns what a grid does into calls on that table.
 * Reads go through data, which looks up the column in columns_ and formats the live record; edits
 * go through setData, which parses first and then moves the cursor, opens the row and sets the
 * value. The table answers through Observer, whose handlers emit the Qt signals, so a change made
 * elsewhere shows up in the same way. rowCount_ and indicatorRow_ hold what views were last told,
 * and table_ turns null when the table dies first.
 */
#include "platform/data/TableModel.h"

#include "platform/data/DataError.h"
#include "platform/data/DisplayFormat.h"
#include "platform/db/DbError.h"

#include <QBrush>
#include <QFont>

namespace vantor::data {

// Nested, so it may call the private handlers. stateChanged drops its argument because headerData
// reads the state from the table when the header is redrawn.
class TableModel::Observer final : public TableObserver {
public:
    explicit Observer(TableModel* m) : m_(m) {}
    void tableAboutToReset() override { m_->onAboutToReset(); }
    void tableReset() override { m_->onReset(); }
    void rowsAboutToBeInserted(int first, int last) override { m_->onAboutToInsert(first, last); }
    void rowsInserted(int first, int last) override { m_->onInserted(first, last); }
    void rowsAboutToBeRemoved(int first, int last) override { m_->onAboutToRemove(first, last); }
    void rowsRemoved(int first, int last) override { m_->onRemoved(first, last); }
    void rowChanged(int row) override { m_->onRowChanged(row); }
    void fieldChanged(int row, int field) override { m_->onFieldChanged(row, field); }
    void currentRowChanged(int row) override { m_->onCurrentRowChanged(row); }
    void stateChanged(TableState) override { m_->onStateChanged(); }
    void tableDestroyed() override { m_->onTableDestroyed(); }

private:
    TableModel* m_;
};

TableModel::TableModel(MemTable& table, QObject* parent)
    : QAbstractTableModel(parent), observer_(std::make_unique<Observer>(this)), table_(&table) {
    // The table gets a bare pointer, so the registration must end before observer_ is freed; the
    // destructor sees to that.
    table_->addObserver(observer_.get());
    resolveColumns();
    rowCount_ = table_->recordCount();
    indicatorRow_ = table_->currentRow();
}

TableModel::~TableModel() {
    // The body runs before members are destroyed, so the observer is still alive while it is
    // removed. A table that died first has set table_ to null through onTableDestroyed.
    if (table_) table_->removeObserver(observer_.get());
}

// ---- Columns
// ------------------------------------------------------------------------------------------------

void TableModel::resolveColumns() {
    columns_.clear();
    if (!table_) return;
    const FieldDefs& defs = table_->fields();
    // In automatic mode the list is rebuilt from the table's fields on each call, so a reset that
    // brings other fields picks them up; wanted_ itself is left alone.
    QList<Column> wanted = wanted_;
    if (autoColumns_) {
        wanted.clear();
        for (const FieldDef& def : defs)
            if (def.type != FieldType::Nested) wanted.append(Column{def.name, {}, 0, {}, {}, false, {}, {}});
    }
    for (const Column& want : wanted) {
        // An unknown field is kept as a column with a negative index and type Text rather than
        // dropped: it can still show a computed text, and the column positions stay those the
        // caller gave.
        ResolvedColumn c{want, defs.indexOf(want.field), FieldType::Text};
        if (c.fieldIndex >= 0) {
            c.type = defs.at(c.fieldIndex).type;
            if (c.def.title.isEmpty()) c.def.title = defs.at(c.fieldIndex).name;
        }
        if (c.def.title.isEmpty()) c.def.title = want.field;
        if (!c.def.alignment)
            c.def.alignment = (isNumeric(c.type) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        columns_.append(c);
    }
}

void TableModel::setColumns(const QList<Column>& columns) {
    beginResetModel();
    wanted_ = columns;
    autoColumns_ = false;
    resolveColumns();
    endResetModel();
}

void TableModel::addColumn(const Column& column) {
    // The first column added to an automatic list replaces it instead of extending it: with fields
    // A, B and C, adding B leaves B alone.
    QList<Column> wanted = autoColumns_ ? QList<Column>() : wanted_;
    wanted.append(column);
    setColumns(wanted);
}

void TableModel::addColumn(const QString& field, const QString& title, const QString& format, int width) {
    Column c;
    c.field = field;
    c.title = title;
    c.format = format;
    c.width = width;
    addColumn(c);
}

int TableModel::columnOfField(const QString& field) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (QString::compare(columns_[i].def.field, field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TableModel::setCellColors(ColorFn fn) {
    colors_ = std::move(fn);
    if (rowCount_ > 0 && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole, Qt::FontRole});
}

// ---- Reading
// ------------------------------------------------------------------------------------------------

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// Needs a column with a field, which data has checked. An edit format wins over the rest, and NULL
// without one gives an empty editor.
QString TableModel::editText(const ResolvedColumn& col, const Record& record) const {
    const Value& v = record.raw(col.fieldIndex);
    if (!col.def.editFormat.isEmpty()) return formatValue(v, col.type, col.def.editFormat);
    if (data::isNull(v)) return {};
    switch (col.type) {
    case FieldType::Currency:
        return formatNumber(QStringLiteral("0.00"), valueToCurrency(v));
    case FieldType::Date:
    case FieldType::DateTime:
        return formatValue(v, col.type);
    default:
        return valueToString(v);
    }
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    // The row is held against both counts because they differ while a change is under way: after a
    // removal the table is already shorter, while rowCount_ is lowered in onRemoved.
    if (!table_ || !index.isValid() || index.row() >= rowCount_ || index.row() >= table_->recordCount() ||
        index.column() >= columns_.size())
        return {};
    const ResolvedColumn& col = columns_[index.column()];
    const Record record = table_->record(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (col.def.text) return col.def.text(record);
        if (col.fieldIndex < 0) return {};
        return formatValue(record.raw(col.fieldIndex), col.type, col.def.format);
    case Qt::EditRole:
        if (col.fieldIndex < 0) return {};
        if (col.type == FieldType::Boolean) return valueToBool(record.raw(col.fieldIndex));
        return editText(col, record);
    case RawValueRole:
        if (col.fieldIndex < 0) return {};
        return toVariant(record.raw(col.fieldIndex));
    case MaxLengthRole: {
        if (col.fieldIndex < 0) return {};
        const FieldDef& def = table_->fields().at(col.fieldIndex);
        if (def.type != FieldType::Text || def.size <= 0) return {};
        return def.size;
    }
    case Qt::TextAlignmentRole:
        return static_cast<int>(col.def.alignment);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        if (!colors_) return {};
        const CellColors c = colors_(record, index.row(), index.column());
        const QColor& color = role == Qt::BackgroundRole ? c.background : c.foreground;
        if (!color.isValid()) return {};
        return QBrush(color);
    }
    case Qt::FontRole: {
        if (!colors_ || !colors_(record, index.row(), index.column()).bold) return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columns_.size()) return {};
        if (role == Qt::DisplayRole) return columns_[section].def.title;
        if (role == WidthRole) return columns_[section].def.width;
        return {};
    }
    if (role != Qt::DisplayRole || section < 0 || section >= rowCount_) return {};
    // The row indicator of a data grid: the current row, "*" while it is a new row, "I" while it is edited.
    if (!table_ || section != table_->currentRow()) return QString();
    switch (table_->state()) {
    case TableState::Insert:
        return QStringLiteral("*");
    case TableState::Edit:
        return QStringLiteral("I");
    case TableState::Browse:
        break;
    }
    return QStringLiteral("\u25B6");
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.column() >= columns_.size()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const ResolvedColumn& col = columns_[index.column()];
    // A computed text does not bar editing: what counts is a field behind the column that is not
    // calculated.
    if (col.def.editable && !readOnly_ && table_ && col.fieldIndex >= 0 &&
        !table_->fields().at(col.fieldIndex).calculated)
        f |= Qt::ItemIsEditable;
    return f;
}

// ---- Editing
// ------------------------------------------------------------------------------------------------

bool TableModel::parseInput(const ResolvedColumn& col, const QVariant& input, QVariant& out) const {
    const FieldDef& def = table_->fields().at(col.fieldIndex);
    if (input.metaType().id() != QMetaType::QString) {
        try {
            out = toVariant(convertForField(def, fromVariant(input)));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    const QString text = input.toString();
    const QString t = text.trimmed();
    // Text keeps its outer blanks and stays text when empty, so this must come before the NULL
    // test: two blanks go on as blanks in a text field and as NULL in an amount.
    if (def.type == FieldType::Text) {
        out = text;
        return true;
    }
    if (t.isEmpty()) {
        out = QVariant();
        return true;
    }
    switch (def.type) {
    case FieldType::Currency: {
        const auto c = Currency::parse(t);
        if (!c) return false;
        out = QVariant::fromValue(*c);
        return true;
    }
    case FieldType::Date: {
        const QDate d = parseDate(t);
        if (!d.isValid()) return false;
        out = d;
        return true;
    }
    case FieldType::DateTime: {
        const QDateTime d = parseDateTime(t);
        if (!d.isValid()) return false;
        out = d;
        return true;
    }
    default:
        // Takes what is left, such as integers, floats and booleans: "yes" in a Boolean field
        // becomes true, while "12.5" in an Integer field makes convertForField throw and is
        // refused.
        try {
            out = toVariant(convertForField(def, Value{t}));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
}

void TableModel::reportFailure(const std::exception& e) {
    QString message;
    if (auto* d = dynamic_cast<const DataError*>(&e))
        message = d->message();
    else if (auto* db = dynamic_cast<const db::DbError*>(&e))
        message = db->message();
    else
        message = QString::fromUtf8(e.what());
    emit postFailed(message);
}

void TableModel::reportUnreadable(const ResolvedColumn& col, const QVariant& input) {
    if (input.metaType().id() != QMetaType::QString) return;
    const QString text = input.toString().trimmed();
    QString what;
    switch (table_->fields().at(col.fieldIndex).type) {
    case FieldType::Currency:
        what = QStringLiteral("an amount");
        break;
    case FieldType::Date:
    case FieldType::DateTime:
        what = QStringLiteral("a date");
        break;
    default:
        what = QStringLiteral("a number");
        break;
    }
    // Told once the grid has closed its editor: a message box shown while the editor hands over its text
    // would take the focus from it and have the same text handed over again.
    const QString message = QStringLiteral("\"%1\" is not %2.").arg(text, what);
    // The message is built beforehand and copied into the call, because col and input may be gone
    // when it runs. With this as its context, the call is dropped if the model is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, message] { emit postFailed(message); }, Qt::QueuedConnection);
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !table_ || !index.isValid() || index.row() >= rowCount_ ||
        !(flags(index) & Qt::ItemIsEditable))
        return false;
    const ResolvedColumn& col = columns_[index.column()];
    QVariant parsed;
    try {
        // An amount past the currency range is refused with a message; the cell keeps its value.
        if (!parseInput(col, value, parsed)) {
            reportUnreadable(col, value);
            return false;
        }
        // Parsing is over by now, so bad text neither moves the cursor nor opens a row. The cursor
        // moves first, since edit and setValue work on the current row.
        if (index.row() != table_->currentRow()) table_->moveTo(index.row());
        if (table_->state() == TableState::Browse) table_->edit();
        table_->setValue(table_->fields().at(col.fieldIndex).name, parsed);
    } catch (const std::exception& e) {
        reportFailure(e);
        return false;
    }
    return true;
}

void TableModel::sort(int column, Qt::SortOrder order) {
    // Qt passes column -1 for "no sorting", which leaves the order as it is; a column without a
    // field has nothing to sort by.
    if (!table_ || column < 0 || column >= columns_.size() || columns_[column].fieldIndex < 0) return;
    try {
        table_->sortBy(columns_[column].def.field, order == Qt::DescendingOrder);
    } catch (const std::exception& e) {
        reportFailure(e);
    }
}

bool TableModel::submit() {
    if (!postOnSubmit_ || !table_ || table_->state() == TableState::Browse) return true;
    // Qt submits whenever the view's current row changes, also onto a row just added: a row nothing was typed
    // into yet stays open rather than being posted empty.
    if (!table_->modified()) return true;
    try {
        table_->post();
    } catch (const std::exception& e) {
        reportFailure(e);
        return false;
    }
    return true;
}

void TableModel::revert() {
    if (table_) table_->cancel();
}

bool TableModel::setCurrentRow(int row) {
    if (!table_ || row < 0 || row >= rowCount_ || row >= table_->recordCount()) return false;
    // Ends the round trip: moving the table's cursor emits currentRowChanged, and a view that
    // answers by selecting that row arrives here again.
    if (row == table_->currentRow()) return true;
    try {
        table_->moveTo(row);
    } catch (const std::exception& e) {
        reportFailure(e);
        emit currentRowChanged(table_->currentRow()); // the view goes back to where the table is
        return false;
    }
    return table_->currentRow() == row;
}

// ---- Table notifications
// ------------------------------------------------------------------------------------

void TableModel::onAboutToReset() {
    // A second announcement before the reset is done joins the bracket already open, since one
    // endResetModel must match one beginResetModel.
    if (resetting_) return;
    resetting_ = true;
    beginResetModel();
}

void TableModel::onReset() {
    // A reset that was not announced still gets its begin call, because endResetModel alone would
    // be unbalanced. Columns are resolved again because the fields may have changed too.
    if (!resetting_) beginResetModel();
    resolveColumns();
    rowCount_ = table_ ? table_->recordCount() : 0;
    indicatorRow_ = table_ ? table_->currentRow() : -1;
    resetting_ = false;
    endResetModel();
}

void TableModel::onAboutToInsert(int first, int last) {
    beginInsertRows(QModelIndex(), first, last);
}

void TableModel::onInserted(int first, int last) {
    // Both ends count: rows 3 to 5 are 5 - 3 + 1 = 3 rows. The count changes before endInsertRows,
    // which makes views ask for it again.
    rowCount_ += last - first + 1;
    endInsertRows();
}

void TableModel::onAboutToRemove(int first, int last) {
    beginRemoveRows(QModelIndex(), first, last);
}

void TableModel::onRemoved(int first, int last) {
    rowCount_ -= last - first + 1;
    endRemoveRows();
}

void TableModel::onRowChanged(int row) {
    if (row < 0 || row >= rowCount_ || columns_.isEmpty()) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TableModel::onFieldChanged(int row, int field) {
    if (row < 0 || row >= rowCount_ || columns_.isEmpty()) return;
    if (field < 0) {
        onRowChanged(row);
        return;
    }
    // Computed texts are refreshed whatever field changed, because their function sees the whole
    // record and may use that field.
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].fieldIndex == field || columns_[c].def.text)
            emit dataChanged(index(row, c), index(row, c));
}

void TableModel::onCurrentRowChanged(int row) {
    // The table has already moved, so the old row is known only from indicatorRow_. It may lie
    // past the end after a removal, hence the bounds test.
    const int old = indicatorRow_;
    indicatorRow_ = row;
    if (old >= 0 && old < rowCount_) emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rowCount_) emit headerDataChanged(Qt::Vertical, row, row);
    emit currentRowChanged(row);
}

void TableModel::onStateChanged() {
    const int row = table_ ? table_->currentRow() : -1;
    if (row >= 0 && row < rowCount_) emit headerDataChanged(Qt::Vertical, row, row);
}

void TableModel::onTableDestroyed() {
    if (!resetting_) beginResetModel();
    // Cleared before endResetModel, so that views asking again find an empty model rather than the
    // dead table. A reset already under way is closed here.
    table_ = nullptr;
    columns_.clear();
    rowCount_ = 0;
    indicatorRow_ = -1;
    resetting_ = false;
    endResetModel();
}

} // namespace vantor::data
