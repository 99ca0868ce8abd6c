/*
 * Runs the two-page window shared by the master files: a list of rows and a page of edits for one
 * record, both built from a MasterWindowDefinition. Showing the window fills List through
 * MasterFileLogic and then calls listFilled. Opening a row or Add sets editMode_ and opened_,
 * fills the edits and switches the page. Save and Delete write to the database first and carry the
 * result into List afterwards. opened_ holds the record as read and goes along with each update or
 * removal; changes_ decides whether leaving the page asks first.
 */
#include "masters/window/MasterFileWindow.h"
#include "masters/ShowingErrors.h"

#include "core/ColumnWidths.h"
#include "core/DataModule.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/UnsavedChanges.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vantor::masters {
namespace {

const QString kAdd = QStringLiteral("ADD");
const QString kUpdate = QStringLiteral("UPDATE");

} // namespace

// The definition is kept and then completed: listed is rebuilt here, and buildRecordPage narrows
// the edits' lengths. The tool bar must exist before showListPage, which enables and disables its
// buttons.
TMasterFileWindow::TMasterFileWindow(MasterWindowDefinition definition, QWidget* parent)
    : QWidget(parent, Qt::Window), definition_(std::move(definition)) {
    setObjectName(definition_.objectName);
    setWindowTitle(definition_.caption);
    resize(definition_.size);

    // The columns to read follow the list fields that have one, in the same order, because
    // fillList deals each row out by position. The customers' list, a Code without a column and
    // then Name, leaves NAME alone in listed.
    definition_.table.listed.clear();
    QList<data::TableModel::Column> columns;
    for (const MasterListField& f : definition_.list) {
        List.addField(f.field, data::FieldType::Text,
                      f.column.isEmpty() ? f.width : ColumnWidth(definition_.table.table, f.column));
        if (!f.column.isEmpty()) definition_.table.listed << f.column;
        if (f.title.isEmpty()) continue;
        data::TableModel::Column column{.field = f.field, .title = f.title, .width = f.pixels};
        // Capitals are for display; List keeps the stored text, which is what a record is looked
        // up with.
        if (definition_.listInCapitals)
            column.text = [field = f.field](const data::Record& r) { return r.asString(field).toUpper(); };
        columns.append(column);
    }
    listModel = new data::TableModel(List, this);
    listModel->setColumns(columns);
    listModel->setReadOnly(true);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // With the tabs hidden, the user cannot change pages past the code that sets the buttons and
    // asks about unsaved changes.
    PageControl1->tabBar()->hide();
    PageControl1->setDocumentMode(true);
    tsGrid = buildListPage();
    tsRecord = buildRecordPage();
    PageControl1->addTab(tsGrid, QStringLiteral("List"));
    PageControl1->addTab(tsRecord, QStringLiteral("Record"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);
    showListPage();
}

TMasterFileWindow::~TMasterFileWindow() = default;

void TMasterFileWindow::buildToolBar() {
    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(20, 20));
    tbClose = ui::toolBarButton(ToolBar1, QStringLiteral("tbClose"), QStringLiteral("Close"),
                                QStyle::SP_DialogCloseButton);
    tbSave = ui::toolBarButton(ToolBar1, QStringLiteral("tbSave"), QStringLiteral("Save"),
                               QStyle::SP_DialogSaveButton);
    tbBack =
        ui::toolBarButton(ToolBar1, QStringLiteral("tbBack"), QStringLiteral("Back"), QStyle::SP_ArrowBack);
    tbAdd = ui::toolBarButton(ToolBar1, QStringLiteral("tbAdd"), QStringLiteral("Add"),
                              QStyle::SP_FileDialogNewFolder);
    tbDelete = ui::toolBarButton(ToolBar1, QStringLiteral("tbDelete"), QStringLiteral("Delete"),
                                 QStyle::SP_TrashIcon);
    connect(tbClose, &QToolButton::clicked, this, &TMasterFileWindow::CloseClick);
    connect(tbSave, &QToolButton::clicked, this, &TMasterFileWindow::SaveClick);
    connect(tbBack, &QToolButton::clicked, this, &TMasterFileWindow::BackClick);
    connect(tbAdd, &QToolButton::clicked, this, &TMasterFileWindow::AddClick);
    connect(tbDelete, &QToolButton::clicked, this, &TMasterFileWindow::DeleteClick);
}

QWidget* TMasterFileWindow::buildListPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsGrid"));
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::attachTableModel(DBGrid1, listModel, {.readOnly = true, .rowSelect = true});
    DBGrid1->horizontalHeader()->setSectionsClickable(definition_.titleClickSorts);
    // The names take the width the window gains; the grid never clips a column it was given.
    int gridWidth = 40;
    // For columns 90, 260 and 80 wide the minimum comes to 40 + 430 = 470.
    for (int column = 0; column < listModel->columnCount(); ++column) {
        gridWidth += listModel->columnWidth(column);
        if (listModel->column(column).field == QLatin1String("Name")) {
            DBGrid1->horizontalHeader()->setStretchLastSection(false);
            DBGrid1->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
        }
    }
    DBGrid1->setMinimumWidth(gridWidth);
    connect(DBGrid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { listActivated(index.column()); });
    ui::setGridKeyHandler(DBGrid1, [this](QKeyEvent& key) { return DBGrid1KeyDown(key); });
    if (definition_.titleClickSorts)
        connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int column) { listModel->sort(column); });

    Label3 = new QLabel;
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setMinimumWidth(120);

    auto* left = new QVBoxLayout;
    left->addWidget(DBGrid1, 1);
    left->addWidget(Label3);
    listRow = new QHBoxLayout;
    listRow->addLayout(left, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(listRow, 1);
    return page;
}

// An edit's index also picks its table column and its place in a record. As for the width limit,
// at 7 pixels a character 30 characters give 7 * 32 = 224, while 100 would give 714 and are held
// to 480.
QWidget* TMasterFileWindow::buildRecordPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsRecord"));
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    for (int i = 0; i < definition_.edits.size(); ++i) {
        MasterEdit& e = definition_.edits[i];
        // Never more than the column holds.
        const int columnWidth = ColumnWidth(definition_.table.table, definition_.table.columns.value(i));
        // The smaller limit is written back to the definition, as AddClick and setEdits read it
        // again. A limit of 50 on a column of 30 becomes 30; a width of zero or less leaves it
        // alone.
        if (columnWidth > 0) e.maxLength = std::min(e.maxLength, columnWidth);
        auto* edit = new QLineEdit;
        edit->setObjectName(e.objectName);
        edit->setMaxLength(e.maxLength);
        // As wide as the longest text it takes, within reason.
        edit->setMaximumWidth(
            std::clamp(edit->fontMetrics().averageCharWidth() * (e.maxLength + 2), 60, 480));
        if (e.upperCase) ui::typeInCapitals(edit);
        form->addRow(e.caption, edit);
        edits_ << edit;
    }
    recordLayout = new QVBoxLayout(page);
    recordLayout->addLayout(form);
    changes_ = new ui::ChangeTracker(this);
    changes_->watch(page); // the edits, now that the page holds them
    recordLayout->addStretch();
    return page;
}

// Gives null for an unknown name, so a caller that uses the result directly relies on the name
// being in the definition.
QLineEdit* TMasterFileWindow::edit(const QString& objectName) const {
    for (QLineEdit* e : edits_)
        if (e->objectName() == objectName) return e;
    return nullptr;
}

db::Database* TMasterFileWindow::database() const {
    return DataModule1 ? &DataModule1->IBDatabase1 : nullptr;
}

// Needs a database: callers test database() first, since the pointer is dereferenced here. Each
// call makes a new MasterFileLogic for the same table.
MasterFileLogic TMasterFileWindow::logic() {
    return MasterFileLogic(*database(), definition_.table);
}

// Callers take false as a sign to stop before they touch the list or the page.
bool TMasterFileWindow::runShowingErrors(const std::function<void()>& work) {
    return RunShowingErrors<MasterFileRefused>(this, work);
}

bool TMasterFileWindow::onRecordPage() const {
    return PageControl1->currentWidget() == tsRecord;
}

// ---- Showing ---------------------------------------------------------------------------------------------

void TMasterFileWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; refilling then would lose the current row.
    if (!event->spontaneous()) FormShow();
}

// Each showing reads the list again. After the first one the page is left alone, so a record page
// that was open stays open.
void TMasterFileWindow::FormShow() {
    fillList();
    if (!shownOnce_) {
        shownOnce_ = true;
        showListPage();
    } else if (!onRecordPage()) {
        DBGrid1->setFocus();
    }
}

// Reads everything anew and goes to the first row. When the read fails, the list stays empty and
// listFilled is skipped; without a database listFilled still runs, so overrides test database()
// themselves.
void TMasterFileWindow::fillList() {
    typeAhead_.clear();
    Label3->clear();
    List.cancel();
    List.disableControls();
    List.emptyTable();
    if (database()) {
        try {
            for (const QStringList& row : logic().list()) {
                QVariantList values;
                int at = 0;
                // The index moves on just for fields with a column; a field without one gets an
                // empty text and uses up nothing of the row.
                for (const MasterListField& f : definition_.list) {
                    values << (f.column.isEmpty() ? QString() : row.value(at++));
                }
                List.appendRecord(values);
            }
        } catch (const db::DbError& e) {
            List.enableControls();
            List.first();
            ui::prompts().error(this, e.message());
            return;
        }
    }
    List.enableControls();
    List.first();
    listFilled();
}

// Switches without asking, so a caller that may hold unsaved edits calls mayDropRecord first.
void TMasterFileWindow::showListPage() {
    tbSave->setEnabled(false);
    tbBack->setEnabled(false);
    tbDelete->setEnabled(false);
    tbAdd->setEnabled(true);
    PageControl1->setCurrentWidget(tsGrid);
    DBGrid1->setFocus();
}

// Expects editMode_ to be set and the edits to be filled, because it reads the mode for the
// buttons and takes the present contents as the unchanged state.
void TMasterFileWindow::showRecordPage() {
    const bool adding = editMode_ == kAdd;
    tbSave->setEnabled(true);
    tbBack->setEnabled(true);
    tbAdd->setEnabled(false);
    tbDelete->setEnabled(!adding);
    edits_.first()->setEnabled(adding || definition_.keyEditableOnUpdate);
    changes_->reset(); // what the page was filled with is no change
    PageControl1->setCurrentWidget(tsRecord);
    // A locked key passes the focus to the second edit; with a single edit it stays on the first.
    QLineEdit* first = edits_.first()->isEnabled() ? edits_.first() : edits_.value(1, edits_.first());
    first->setFocus();
}

bool TMasterFileWindow::recordModified() const {
    return onRecordPage() && changes_->changed();
}

bool TMasterFileWindow::mayDropRecord() {
    return !onRecordPage() || ui::MayDiscardChanges(this, *changes_);
}

// ---- List ------------------------------------------------------------------------------------------------

bool TMasterFileWindow::DBGrid1KeyDown(QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        if (!definition_.enterOpens) return false;
        listActivated(DBGrid1->currentIndex().column());
        return true;
    }
    const QString text = key.text();
    // Other characters do nothing: the grid's own search by the first letter would move the row.
    const bool printable = text.size() == 1 && text.at(0).isPrint();
    if (!definition_.typeAheadClass) return printable;
    // From "12" this goes back to searching for "1"; once the text is empty, the row stays where
    // it is.
    if (key.key() == Qt::Key_Backspace) {
        typeAhead_.chop(1);
        Label3->setText(typeAhead_);
        if (!typeAhead_.isEmpty()) List.locatePrefix(definition_.typeAheadField, typeAhead_);
        return true;
    }
    // Characters collect until Backspace or a refill: 1 and then 2 searches for "1" and then "12".
    // A printable character outside the class is swallowed and leaves the text as it was.
    if (printable && definition_.typeAheadClass(text.at(0))) {
        typeAhead_ += text;
        Label3->setText(typeAhead_);
        List.locatePrefix(definition_.typeAheadField, typeAhead_);
    }
    return printable;
}

// A derived window can override this to give a column its own action; here the column makes no
// difference.
void TMasterFileWindow::listActivated(int column) {
    (void)column;
    DBGrid1DblClick();
}

void TMasterFileWindow::DBGrid1DblClick() {
    openCurrentRow();
}

// Reads the record again by its key, as the list holds just the listed columns and may be older
// than the table.
void TMasterFileWindow::openCurrentRow() {
    if (List.isEmpty() || !database()) return;
    const QString key = List.asString(keyField());
    std::optional<MasterRecord> record;
    if (!runShowingErrors([&] { record = logic().read(key); })) return;
    if (!record) {
        ui::prompts().error(this, QStringLiteral("%1 %2 \"%3\" is no longer on file.")
                                      .arg(definition_.table.recordName, definition_.table.keyCaption, key));
        return;
    }
    // recordShown comes before showRecordPage, so that the reset of the change mark there also
    // covers anything an override fills in.
    editMode_ = kUpdate;
    opened_ = record;
    setEdits(*record);
    recordShown(&*opened_);
    showRecordPage();
}

// Notes the refusal's state on its way through and throws it on, so runShowingErrors still handles
// it. If the stored record changed since it was opened, the page is reloaded after that.
bool TMasterFileWindow::runOpenedWrite(const std::function<void()>& write) {
    auto opened = MasterFileRefused::Opened::AsOpened;
    const bool written = runShowingErrors([&] {
        try {
            write();
        } catch (const MasterFileRefused& e) {
            opened = e.opened();
            throw;
        }
    });
    if (opened == MasterFileRefused::Opened::Changed) reloadOpened();
    return written;
}

// Replaces what was typed with the stored record and brings its list row into line. If the record
// cannot be read or is gone, the page stays as it is; if the list has no such row, the page alone
// changes.
void TMasterFileWindow::reloadOpened() {
    if (!opened_) return;
    std::optional<MasterRecord> record;
    if (!runShowingErrors([&] { record = logic().read(opened_->first()); }) || !record) return;
    opened_ = record;
    setEdits(*record);
    recordShown(&*opened_);
    changes_->reset(); // what the page shows now is what is stored
    if (const int row = listRowOfKey(record->first()); row >= 0) {
        List.disableControls();
        List.moveTo(row);
        List.edit();
        const QVariantList values = listValues(*record);
        for (int i = 0; i < definition_.list.size(); ++i)
            if (!definition_.list[i].column.isEmpty()) List.setValue(definition_.list[i].field, values[i]);
        List.post();
        List.enableControls();
    }
}

// The limit is set before the text because QLineEdit cuts text to its maximum length. A limit of
// 10 with 14 stored characters becomes 14. Missing values show as empty.
void TMasterFileWindow::setEdits(const QStringList& values) {
    for (int i = 0; i < edits_.size(); ++i) {
        // An edit that types in capitals shows them too, as a save will store them.
        const QString value = definition_.edits[i].upperCase ? values.value(i).toUpper() : values.value(i);
        // A value longer than the edit takes (kept from older data) is shown whole, so a save keeps it.
        edits_[i]->setMaxLength(std::max<int>(definition_.edits[i].maxLength, value.size()));
        edits_[i]->setText(value);
    }
}

// Reorders a record from table columns to list fields. A field without a column, such as the
// customers' Code, gives an empty text.
QVariantList TMasterFileWindow::listValues(const MasterRecord& record) const {
    QVariantList values;
    for (const MasterListField& f : definition_.list) {
        const qsizetype at = definition_.table.columns.indexOf(f.column);
        values << (at < 0 ? QString() : record.value(at));
    }
    return values;
}

QString TMasterFileWindow::keyField() const {
    for (const MasterListField& f : definition_.list)
        if (f.column == definition_.table.key()) return f.field;
    return definition_.list.first().field;
}

// Compares the stored text exactly, case included, and gives -1 when no row matches.
int TMasterFileWindow::listRowOfKey(const QString& key) const {
    const QString field = keyField();
    for (int row = 0; row < List.recordCount(); ++row)
        if (List.record(row).asString(field) == key) return row;
    return -1;
}

// ---- Tool bar --------------------------------------------------------------------------------------------

void TMasterFileWindow::closeEvent(QCloseEvent* event) {
    if (!mayDropRecord()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// The question about unsaved edits is left to closeEvent, which close() triggers; asking here too
// would ask twice.
void TMasterFileWindow::CloseClick() {
    close();
}

void TMasterFileWindow::BackClick() {
    if (!mayDropRecord()) return;
    showListPage();
}

void TMasterFileWindow::AddClick() {
    editMode_ = kAdd;
    opened_.reset();
    // setEdits may have raised a limit for a long stored value; a new record goes back to the
    // definition's limits.
    for (int i = 0; i < edits_.size(); ++i) {
        edits_[i]->setMaxLength(definition_.edits[i].maxLength);
        edits_[i]->clear();
    }
    recordShown(nullptr);
    showRecordPage();
}

// Values come out in column order, trimmed. A locked key is put back because this treatment would
// turn a stored "a1" in a capitals edit into "A1" and so name a different record.
MasterRecord TMasterFileWindow::typedRecord() const {
    MasterRecord record;
    for (int i = 0; i < edits_.size(); ++i) {
        const QString text = edits_[i]->text().trimmed();
        record << (definition_.edits[i].upperCase ? text.toUpper() : text);
    }
    // A key that cannot be changed stays exactly as it was read.
    if (editMode_ != kAdd && opened_ && !definition_.keyEditableOnUpdate) record[0] = opened_->first();
    return record;
}

// The blank key is refused before checkRecord, which can then count on a key being there. After a
// failed write the record page stays open.
void TMasterFileWindow::SaveClick() {
    if (!onRecordPage() || !database()) return;
    const MasterRecord record = typedRecord();
    if (record.first().isEmpty()) {
        ui::prompts().error(this, definition_.blankKeyMessage);
        return;
    }
    if (const auto problem = checkRecord(record)) {
        ui::prompts().error(this, *problem);
        return;
    }
    const bool adding = editMode_ == kAdd || !opened_;
    if (!runOpenedWrite([&] {
            if (adding)
                logic().insert(record);
            else
                logic().update(*opened_, record);
        }))
        return;
    // Only what the database took reaches the list.
    List.disableControls();
    // Searched by the key as opened, since the save may have changed it. A row the list does not
    // hold is added like a new one.
    int row = adding ? -1 : listRowOfKey(opened_->first());
    if (row < 0) {
        List.appendRecord(listValues(record));
        // Sorting moves the new row, so its place is looked up again afterwards.
        List.sortBy(keyField());
        List.enableControls();
        row = listRowOfKey(record.first());
    } else {
        List.moveTo(row);
        List.edit();
        const QVariantList values = listValues(record);
        for (int i = 0; i < definition_.list.size(); ++i)
            if (!definition_.list[i].column.isEmpty()) List.setValue(definition_.list[i].field, values[i]);
        List.post();
        List.enableControls();
    }
    opened_ = record;
    showListPage();
    if (row >= 0) ui::selectRow(DBGrid1, row);
}

// A record being added has nothing stored to delete, so update mode is required. The list row goes
// after the database has taken the deletion, which keeps a refused one visible.
void TMasterFileWindow::DeleteClick() {
    if (!onRecordPage() || editMode_ != kUpdate || !opened_ || !database()) return;
    if (!ui::prompts().confirm(this, definition_.deleteQuestion)) return;
    const QString key = opened_->first();
    if (!runOpenedWrite([&] { logic().remove(*opened_); })) return;
    if (const int row = listRowOfKey(key); row >= 0) {
        List.moveTo(row);
        List.remove();
    }
    opened_.reset();
    showListPage();
}

} // namespace vantor::masters
