/*
 * Shows the rows of a query supplied by the caller in a grid and hands back fields of the chosen
 * row. A show runs FormShow, which copies the query's rows into rows_ and then derives the columns
 * and the dialog's width from them, so the query must be set and its parameters bound beforehand.
 * Keys typed on the grid reach TypeAhead or Backspace through the event filter. SearchString works
 * both ways: it names the field to search and, once copyReturnValues has run, holds the chosen
 * value, so it must be set again before another show.
 */
#include "core/window/Lookup.h"

#include "core/DataModule.h"
#include "core/FieldCaptions.h"
#include "platform/data/DataError.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include <algorithm>

namespace vantor {
namespace {

constexpr int kMaxColumnWidth = 400;
constexpr int kMargin = 8;
const QString kLookupAmountFormat = QStringLiteral(",0.00;-0.00; ");

// Widths the lookups have always given these fields.
int fixedWidth(const QString& field) {
    if (field.compare(QLatin1String("PARTICULARS"), Qt::CaseInsensitive) == 0) return 500;
    if (field == QLatin1String("JEVNUM")) return 150;
    if (field == QLatin1String("USERID")) return 80;
    if (field == QLatin1String("PAYEE")) return 400;
    // Zero means no fixed width: LookupColumns then asks naturalWidth.
    return 0;
}

// Runs while the delegating constructor's arguments are evaluated, so without a data module the
// exception comes before any part of the dialog is built.
db::Database& moduleDatabase() {
    if (!DataModule1) throw std::logic_error("TfrmLookup needs the data module");
    return DataModule1->IBDatabase1;
}

} // namespace

QList<data::TableModel::Column> LookupColumns(const data::FieldDefs& fields,
                                              const std::function<int(int field)>& naturalWidth) {
    QList<data::TableModel::Column> columns;
    for (int i = 0; i < fields.size(); ++i) {
        const data::FieldDef& def = fields.at(i);
        // Skipped fields make column and field indexes differ. With fields A, a nested one and B,
        // B is column 1 but naturalWidth gets its field index, 2.
        if (def.type == data::FieldType::Nested) continue;
        data::TableModel::Column c;
        c.field = def.name;
        c.title = FieldCaption(def.name);
        if (def.name.contains(QLatin1String("DATE")))
            c.format = data::kDateFormat;
        else if (def.name == QLatin1String("AMOUNT") || def.name == QLatin1String("DEBIT") ||
                 def.name == QLatin1String("CREDIT"))
            c.format = kLookupAmountFormat;
        const int fixed = fixedWidth(def.name);
        // The cap applies to fixed widths too: PARTICULARS asks for 500 and gets 400.
        c.width = std::min(fixed > 0 ? fixed : naturalWidth(i), kMaxColumnWidth);
        columns << c;
    }
    return columns;
}

int LookupGridWidth(const QList<int>& columnWidths) {
    // Widths 150 and 80 give 32 + 151 + 81 = 264; a single column of 80 gives 113, which is raised
    // to 175.
    int width = 9 + 23;
    for (int w : columnWidths)
        width += w + 1;
    return std::max(width, 175);
}

TfrmLookup::TfrmLookup(QWidget* parent) : TfrmLookup(moduleDatabase(), parent) {}

// The query is built on the dialog's own transaction, which is declared before it in the class and
// so is constructed first and destroyed last.
TfrmLookup::TfrmLookup(db::Database& database, QWidget* parent)
    : QDialog(parent), IBTransaction1(database, db::Transaction::Mode::ReadOnly),
      IBQuery1(database, IBTransaction1) {
    setObjectName(QStringLiteral("frmLookup"));
    setWindowTitle(QStringLiteral("Lookup Form"));

    model_ = new data::TableModel(rows_, this);
    model_->setReadOnly(true);
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::attachTableModel(DBGrid1, model_, {.readOnly = true, .rowSelect = true, .alwaysShowSelection = true});
    DBGrid1->setSortingEnabled(false);
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });

    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    BitBtn1 = ui::namedButton(QStringLiteral("BitBtn1"), QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = ui::namedButton(QStringLiteral("BitBtn2"), QStringLiteral("Cancel"));
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmLookup::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label1, 1);
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    resize(400, 420);
}

TfrmLookup::~TfrmLookup() {
    // Cleared only when it points here, so destroying another instance leaves the shared pointer
    // as it was.
    if (frmLookup == this) frmLookup = nullptr;
    // The grid's model goes before the rows it shows.
    DBGrid1->setModel(nullptr);
    // As a child of the dialog the model would otherwise be deleted by the QObject base, after the
    // member rows_ is already gone. Deleting it here also takes it off the dialog's child list.
    delete model_;
}

QVariant TfrmLookup::currentValue(const QString& field) const {
    // hasField is tested as well because the caller's query decides which fields exist.
    if (rows_.isEmpty() || !rows_.hasField(field)) return {};
    return rows_.value(field);
}

QString TfrmLookup::currentString(const QString& field) const {
    if (rows_.isEmpty() || !rows_.hasField(field)) return {};
    return rows_.asString(field);
}

void TfrmLookup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Reading again then would lose the typed text and the current row.
    if (!event->spontaneous()) FormShow();
}

void TfrmLookup::FormShow() {
    typed_.clear();
    Label1->clear();
    rows_.clearFields();
    model_->setColumns({});
    try {
        // A transaction still active from earlier use is dropped, so that start begins a new one
        // and the rows are read afresh.
        if (IBTransaction1.active()) IBTransaction1.rollback();
        IBTransaction1.start();
        IBQuery1.open();
        rows_.loadFrom(IBQuery1);
        IBQuery1.close();
        IBTransaction1.commit(); // the rows are read: nothing is held open while the user chooses
    } catch (const db::DbError& e) {
        // After a failed read the dialog stays open with an empty grid: the columns were removed
        // above, and returning here skips the sizing.
        IBTransaction1.rollback();
        rows_.clearFields();
        ui::prompts().error(this, e.message());
        DBGrid1->setFocus();
        return;
    }
    fitToColumns();
    rows_.first();
    // Row -1 stands for no selection when the query returned nothing.
    ui::selectRow(DBGrid1, rows_.isEmpty() ? -1 : 0);
    DBGrid1->setFocus();
}

void TfrmLookup::fitToColumns() {
    // Columns the lookups do not size themselves are as wide as their title and their widest value.
    const QFontMetrics fm = DBGrid1->fontMetrics();
    const QFontMetrics headerFm = DBGrid1->horizontalHeader()->fontMetrics();
    const auto natural = [&](int field) {
        const data::FieldDef& def = rows_.fields().at(field);
        int width = headerFm.horizontalAdvance(FieldCaption(def.name)) + 16;
        // At most the first 200 records are measured, which bounds the work on long results; a
        // wider value further down does not widen its column.
        const int sample = std::min(rows_.recordCount(), 200);
        for (int r = 0; r < sample; ++r) {
            const data::Record rec = rows_.record(r);
            // A title of 60 pixels and a widest value of 90 give max(60 + 16, 90 + 12) = 102.
            width =
                std::max(width, fm.horizontalAdvance(data::formatValue(rec.raw(def.name), def.type)) + 12);
        }
        return width;
    };
    const QList<data::TableModel::Column> columns = LookupColumns(rows_.fields(), natural);
    model_->setColumns(columns);
    QList<int> widths;
    for (const auto& c : columns)
        widths << c.width;
    ui::applyColumnWidths(DBGrid1, widths);

    const int gridWidth = LookupGridWidth(widths);
    // Equal minimum and maximum fix the grid's width, so the dialog has to be resized with it: a
    // grid of 264 needs 264 + 2 * 8 = 280.
    DBGrid1->setMinimumWidth(gridWidth);
    DBGrid1->setMaximumWidth(gridWidth);
    resize(gridWidth + 2 * kMargin, height());
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centred across the screen's available area with the height on screen kept; frameGeometry
        // counts the window frame as well.
        move(area.x() + (area.width() - frameGeometry().width()) / 2, y());
    }
}

bool TfrmLookup::copyReturnValues() {
    // From here on SearchString holds a value and no longer a field name. The result tells whether
    // that value has any text.
    SearchString = currentString(ReturnField);
    if (!ExtendedField.isEmpty()) ExtendedString = currentString(ExtendedField);
    return !SearchString.isEmpty();
}

void TfrmLookup::BitBtn1Click() {
    // A row without the value asked for gives nothing to return.
    done(copyReturnValues() ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmLookup::DBGrid1DblClick() {
    copyReturnValues();
    done(QDialog::Accepted);
}

void TfrmLookup::TypeAhead(const QString& text) {
    typed_ += text;
    Label1->setText(typed_);
    try {
        // The field name comes from the caller, so it is checked before the search. Typing "A" and
        // then "B" searches for "A" and then for "AB".
        if (rows_.hasField(SearchString)) rows_.locatePrefix(SearchString, typed_);
    } catch (const data::DataError&) {
        // a search field that cannot hold the text typed (a number, a date) matches nothing
    }
}

void TfrmLookup::Backspace() {
    if (typed_.isEmpty()) return;
    typed_.chop(1);
    Label1->setText(typed_);
}

bool TfrmLookup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace) {
            Backspace();
            return true;
        }
        const QString text = key->text();
        const bool printable =
            !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
        // Enter, Escape and the arrow keys carry no printable text and go on to the grid and the
        // dialog, as do Ctrl and Alt combinations. Returning true for the rest keeps the grid's
        // built-in keyboard search from acting on the same key.
        if (printable && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            TypeAhead(text);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vantor
