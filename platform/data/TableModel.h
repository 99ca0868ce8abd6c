#pragma once
// The Qt model of a grid over an in-memory table (and through MemTable::loadFrom over any query result).
// Columns are chosen fields with a title, a width hint, an alignment and a display format; cells may be
// edited in place as a data grid does: the first change puts the row in Edit, moving to another row
// (setCurrentRow) or an explicit post (submit) posts it, Escape in the editor (revert) cancels it. The
// model's current row is the table's cursor; CurrentRowLink keeps a view's current index in step with it.
#include "platform/data/DisplayFormat.h"
#include "platform/data/MemTable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <memory>

namespace vantor::data {

class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The stored value itself (Currency as QVariant::fromValue), for code that reads the model.
    static constexpr int RawValueRole = Qt::UserRole;
    // The column's width hint in pixels (horizontal header; 0 when the view decides).
    static constexpr int WidthRole = Qt::UserRole + 1;
    // The most characters a text cell takes (its field's size; nothing for other cells and unlimited text).
    static constexpr int MaxLengthRole = Qt::UserRole + 2;

    struct Column {
        QString field = {};
        QString title = {};           // empty: the field's name
        int width = 0;                // pixels; 0: the view's own
        Qt::Alignment alignment = {}; // empty: numbers right, everything else left (vertically centred)
        QString format = {};          // display format (DisplayFormat.h); empty: the type's usual form
        bool editable = false;
        QString editFormat = {}; // editor text; empty: amounts "0.00" without separators, dates mm/dd/yyyy
        std::function<QString(const Record&)> text = {}; // display text computed from the row instead
    };

    struct CellColors {
        QColor background = {}; // invalid: the view's own
        QColor foreground = {};
        bool bold = false; // the cell's text in bold
    };
    using ColorFn = std::function<CellColors(const Record& record, int row, int column)>;

    explicit TableModel(MemTable& table, QObject* parent = nullptr);
    ~TableModel() override;

    MemTable* table() const { return table_; }

    // Without columns set, every field but nested tables is a column, in field order.
    void setColumns(const QList<Column>& columns);
    void addColumn(const Column& column);
    void addColumn(const QString& field, const QString& title, const QString& format = {}, int width = 0);
    const Column& column(int index) const { return columns_[index].def; }
    int columnOfField(const QString& field) const; // -1 when no column shows it
    int columnWidth(int index) const { return columns_[index].def.width; }

    void setCellColors(ColorFn fn);
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }
    // When off, submit() (the view's "row finished", e.g. Enter in an editor) does not post; the window does.
    void setPostOnSubmit(bool on) { postOnSubmit_ = on; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Text typed into a cell: parsed by the field's type (amounts with Currency::parse, dates as mm/dd/yyyy,
    // empty text as NULL). Input that does not parse is refused: false, and nothing changes.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // A click on a column title: the table's rows sorted by that column's field.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Posts the row being edited; false (and postFailed) when the table refuses it.
    bool submit() override;
    // Cancels the row being edited.
    void revert() override;

    int currentRow() const { return table_ ? table_->currentRow() : -1; }

public slots:
    // Moves the table's cursor. Leaving a modified row posts it; when the post is refused the cursor stays,
    // postFailed carries the message and the answer is false.
    bool setCurrentRow(int row);

signals:
    void currentRowChanged(int row);
    // A post started from the grid (moving to another row, submit) was refused, e.g. by beforePost; or typed
    // text could not be read for its column.
    void postFailed(const QString& message);

private:
    struct ResolvedColumn {
        Column def;
        int fieldIndex = -1;
        FieldType type = FieldType::Text;
    };

    void resolveColumns();
    bool parseInput(const ResolvedColumn& col, const QVariant& input, QVariant& out) const;
    QString editText(const ResolvedColumn& col, const Record& record) const;
    void reportFailure(const std::exception& e);
    // Typed text the column cannot read ("abc" in an amount): postFailed names it, after the editor closed.
    void reportUnreadable(const ResolvedColumn& col, const QVariant& input);

    // What the table reports, turned into the model's begin/end calls and signals.
    class Observer;
    friend class Observer;
    void onAboutToReset();
    void onReset();
    void onAboutToInsert(int first, int last);
    void onInserted(int first, int last);
    void onAboutToRemove(int first, int last);
    void onRemoved(int first, int last);
    void onRowChanged(int row);
    void onFieldChanged(int row, int field);
    void onCurrentRowChanged(int row);
    void onStateChanged();
    void onTableDestroyed();

    std::unique_ptr<Observer> observer_;
    MemTable* table_;
    QList<Column> wanted_;
    bool autoColumns_ = true;
    QList<ResolvedColumn> columns_;
    ColorFn colors_;
    bool readOnly_ = false;
    bool postOnSubmit_ = true;
    int rowCount_ = 0;
    int indicatorRow_ = -1;
    bool resetting_ = false;
};

} // namespace vantor::data
