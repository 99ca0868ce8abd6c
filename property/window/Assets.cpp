/*
 * Runs the asset register window, which switches between a list page and a record page. Opening or
 * adding an asset sets RecordMode and Opened, fills the edits and the in-memory tables D and
 * Ledger, and then shows the record page. Saving collects those values again and passes them on
 * with the values as they were read, and a successful save or delete returns to a freshly loaded
 * list. The assignments have their own save and their own copy of what was read. Changes tracks
 * unsaved edits, so every fill by the program has to be kept apart from the user's typing.
 */
#include "property/window/Assets.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Rounding.h"
#include "core/window/Lookup.h"
#include "ledgers/window/BeginningBalancePage.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/db/RowAsRead.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/Printf.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"
#include "property/window/GenDepr.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor::property {

using data::FieldType;
using ui::named;

namespace {

// The third section is a blank for zero amounts, so the list leaves them empty, while the
// two-section format of the schedule grid shows them as 0.00.
const QString kMoneyBlankZero = QStringLiteral(",0.00;(,0.00); ");

QString total(Currency c) {
    return report::printfAmount(QStringLiteral("%12.2n"), c);
}

// The error box for a failed read or write; nothing else changes.
void showFailure(QWidget* parent, const std::function<void()>& work) {
    // The function returns normally after showing the message, so a caller cannot tell success
    // from failure by the return. Callers that must know set a flag as the last statement of the
    // work. The handler for std::exception has to stay last, or it would catch the more specific
    // errors derived from it.
    try {
        work();
    } catch (const AssetRefused& e) {
        ui::prompts().error(parent, e.message());
    } catch (const db::RowChanged&) {
        ui::prompts().error(parent, db::ChangedElsewhereMessage());
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
    } catch (const std::exception& e) {
        ui::prompts().error(parent, QString::fromStdString(e.what()));
    }
}

QToolButton* lookupButton(const QString& name, QWidget* parent) {
    auto* b = named(new QToolButton(parent), name);
    b->setText(QStringLiteral("..."));
    return b;
}

} // namespace

// Uses the shared connection of the data module, which must therefore exist before the window is
// created this way.
TfrmAssets::TfrmAssets(QWidget* parent) : TfrmAssets(DataModule1->IBDatabase1, parent) {}

TfrmAssets::TfrmAssets(db::Database& database, QWidget* parent) : QWidget(parent, Qt::Window), db_(database) {
    setObjectName(QStringLiteral("frmAssets"));
    setWindowTitle(QStringLiteral("Property, Plant and Equipment"));
    // showList appends its values by position, so the order of these fields must match the order
    // there.
    Assets.addField(QStringLiteral("Number"), FieldType::Text, kAssetNumberWidth);
    Assets.addField(QStringLiteral("Name"), FieldType::Text, 60);
    Assets.addField(QStringLiteral("PurchaseCost"), FieldType::Currency);
    Assets.addField(QStringLiteral("Depr"), FieldType::Currency);
    Assets.addField(QStringLiteral("BookValue"), FieldType::Currency);
    // Month comes last here, although DepreciationRow has it third; fillSchedule appends in this
    // order.
    D.addField(QStringLiteral("Number"), FieldType::Integer);
    D.addField(QStringLiteral("Year"), FieldType::Integer);
    D.addField(QStringLiteral("Amount"), FieldType::Currency);
    D.addField(QStringLiteral("Balance"), FieldType::Currency);
    D.addField(QStringLiteral("Month"), FieldType::Integer);
    // Status stands before the office here, and LoadAsset appends in the same order. assignments()
    // reads by field name and doesn't depend on it.
    Ledger.addField(QStringLiteral("Date"), FieldType::Date);
    Ledger.addField(QStringLiteral("Status"), FieldType::Text, kStatusWidth);
    Ledger.addField(QStringLiteral("OfficeAssignment"), FieldType::Text, kOfficeWidth);
    Ledger.addField(QStringLiteral("MRTo"), FieldType::Text, kMRToWidth);
    // The tables need their fields before build() attaches grid models to them. build() also loads
    // the list, so creating the window already reads the database.
    build();
}

TfrmAssets::~TfrmAssets() {
    // The global pointer is cleared only if it refers to this window; another open instance keeps
    // its own.
    if (frmAssets == this) frmAssets = nullptr;
}

void TfrmAssets::build() {
    resize(900, 620);
    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::toolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"),
                                    QStyle::SP_DialogCloseButton);
    ToolButton3 = ui::toolBarButton(bar, QStringLiteral("ToolButton3"), QStringLiteral("Save"),
                                    QStyle::SP_DialogSaveButton);
    ToolButton2 =
        ui::toolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"), QStyle::SP_ArrowBack);
    ToolButton4 =
        ui::toolBarButton(bar, QStringLiteral("ToolButton4"), QStringLiteral("Add"), QStyle::SP_FileIcon);
    ToolButton5 = ui::toolBarButton(bar, QStringLiteral("ToolButton5"), QStringLiteral("Delete"),
                                    QStyle::SP_TrashIcon);
    ToolButton6 = ui::textToolBarButton(bar, QStringLiteral("ToolButton6"), QStringLiteral("Depr. Adjustment"));

    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    tsGrid = named(new QWidget, QStringLiteral("tsGrid"));
    tsRecord = named(new QWidget, QStringLiteral("tsRecord"));
    PageControl1->addWidget(tsGrid);
    PageControl1->addWidget(tsRecord);

    // ---- List page
    Label12 = named(new QLabel(tsGrid), QStringLiteral("Label12"));
    CheckBox1 = named(new QCheckBox(QStringLiteral("Filter"), tsGrid), QStringLiteral("CheckBox1"));
    edtAcctCode = named(new QLineEdit(tsGrid), QStringLiteral("edtAcctCode"));
    edtAcctCode->setMaxLength(kAccountCodeWidth);
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Refresh"), tsGrid);
    DBGrid1 = named(new QTableView(tsGrid), QStringLiteral("DBGrid1"));
    // The models have the window as parent and so are deleted with it. They show the member
    // tables, so filling a table is all the other methods do to change a grid.
    auto* list = new data::TableModel(Assets, this);
    list->setColumns({{QStringLiteral("Number"), QStringLiteral("Number"), 90},
                      {QStringLiteral("Name"), QStringLiteral("Name"), 330},
                      {QStringLiteral("PurchaseCost"), QStringLiteral("Purchase Cost"), 120, {}, kMoneyBlankZero},
                      {QStringLiteral("Depr"), QStringLiteral("Accum. Depr."), 120, {}, kMoneyBlankZero},
                      {QStringLiteral("BookValue"), QStringLiteral("Net Book Value"), 120, {}, kMoneyBlankZero}});
    ui::attachTableModel(DBGrid1, list);
    Paste1 = named(new QAction(QStringLiteral("Paste"), DBGrid1), QStringLiteral("Paste1"));
    DBGrid1->addAction(Paste1);
    // With this policy the grid offers its own actions as the context menu, so adding Paste1 to
    // the grid is enough to make it appear there.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    Label3 = named(new QLabel(tsGrid), QStringLiteral("Label3"));
    Label13 = named(new QLabel(tsGrid), QStringLiteral("Label13"));
    Label14 = named(new QLabel(tsGrid), QStringLiteral("Label14"));
    auto* filter = new QHBoxLayout;
    filter->addWidget(Label12);
    filter->addStretch();
    filter->addWidget(CheckBox1);
    filter->addWidget(edtAcctCode);
    filter->addWidget(Button2);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    // From left to right these are the totals of cost, depreciation and book value, in the order
    // of the money columns above them.
    for (QLabel* l : {Label3, Label13, Label14}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(120);
        totals->addWidget(l);
    }
    auto* grid = new QVBoxLayout(tsGrid);
    grid->addLayout(filter);
    grid->addWidget(DBGrid1, 1);
    grid->addLayout(totals);

    // ---- Record page
    edtAssetNum = named(new QLineEdit(tsRecord), QStringLiteral("edtAssetNum"));
    edtAssetNum->setMaxLength(kAssetNumberWidth);
    ui::typeInCapitals(edtAssetNum);
    edtName = named(new QLineEdit(tsRecord), QStringLiteral("edtName"));
    edtName->setMaxLength(kAssetNameWidth);
    dAcquired = named(new QDateEdit(tsRecord), QStringLiteral("dAcquired"));
    dAcquired->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dAcquired->setCalendarPopup(true);
    edtCost = named(new ui::CurrencyEdit(tsRecord), QStringLiteral("edtCost"));
    edtLife = named(new ui::CurrencyEdit(tsRecord), QStringLiteral("edtLife"));
    // The life is shown without decimals, but the value is a Currency and can hold a fraction.
    // That is why Compute and Save test it for whole years.
    edtLife->setDisplayFormat(QStringLiteral(",0;(,0)"));
    edtSalvageValue = named(new ui::CurrencyEdit(tsRecord), QStringLiteral("edtSalvageValue"));
    edtAssetAcct = named(new QLineEdit(tsRecord), QStringLiteral("edtAssetAcct"));
    edtAccumAcct = named(new QLineEdit(tsRecord), QStringLiteral("edtAccumAcct"));
    edtExpenseAcct = named(new QLineEdit(tsRecord), QStringLiteral("edtExpenseAcct"));
    for (QLineEdit* e : {edtAssetAcct, edtAccumAcct, edtExpenseAcct})
        e->setMaxLength(kAccountCodeWidth);
    SpeedButton1 = lookupButton(QStringLiteral("SpeedButton1"), tsRecord);
    SpeedButton2 = lookupButton(QStringLiteral("SpeedButton2"), tsRecord);
    SpeedButton3 = lookupButton(QStringLiteral("SpeedButton3"), tsRecord);
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Compute"), tsRecord);
    auto* form = new QGridLayout;
    int row = 0;
    // Each call puts one caption and its edit on the next line of the form, with a lookup button
    // in the third column if there is one. The lambda changes the local row, which is used again
    // after the last call.
    auto add = [&](const QString& caption, QWidget* w, QWidget* button = nullptr) {
        form->addWidget(new QLabel(caption, tsRecord), row, 0);
        form->addWidget(w, row, 1);
        if (button) form->addWidget(button, row, 2);
        ++row;
    };
    add(QStringLiteral("Asset Number"), edtAssetNum);
    add(QStringLiteral("Name"), edtName);
    add(QStringLiteral("Date Acquired"), dAcquired);
    add(QStringLiteral("Purchase Cost"), edtCost);
    add(QStringLiteral("Useful Life"), edtLife);
    add(QStringLiteral("Salvage Value"), edtSalvageValue);
    add(QStringLiteral("Asset Account"), edtAssetAcct, SpeedButton1);
    add(QStringLiteral("Accum. Depr."), edtAccumAcct, SpeedButton2);
    add(QStringLiteral("Depr. Expense"), edtExpenseAcct, SpeedButton3);
    form->addWidget(Button1, row, 1, Qt::AlignLeft);
    form->setRowStretch(row + 1, 1);

    PageControl2 = named(new QTabWidget(tsRecord), QStringLiteral("PageControl2"));
    DBGrid2 = named(new QTableView, QStringLiteral("DBGrid2"));
    auto* sched = new data::TableModel(D, this);
    sched->setColumns({{QStringLiteral("Number"), QStringLiteral("Number"), 60},
                       {QStringLiteral("Year"), QStringLiteral("Year"), 60},
                       {QStringLiteral("Month"), QStringLiteral("Month"), 60},
                       {QStringLiteral("Amount"), QStringLiteral("Amount"), 100, {}, QStringLiteral(",0.00;(,0.00)")},
                       {QStringLiteral("Balance"), QStringLiteral("Balance"), 110, {}, QStringLiteral(",0.00;(,0.00)")}});
    ui::attachTableModel(DBGrid2, sched);
    // Adding the grid to the tab widget gives it a parent, which is why it was created without
    // one.
    PageControl2->addTab(DBGrid2, QStringLiteral("Depreciation Schedule"));
    auto* ledgerPage = new QWidget;
    DBGrid3 = named(new QTableView(ledgerPage), QStringLiteral("DBGrid3"));
    auto* ledger = new data::TableModel(Ledger, this);
    ledger->setColumns({{QStringLiteral("Date"), QStringLiteral("Date"), 90, {}, QStringLiteral("mm/dd/yyyy"), true},
                        {QStringLiteral("OfficeAssignment"), QStringLiteral("Office"), 160, {}, {}, true},
                        {QStringLiteral("MRTo"), QStringLiteral("MR To"), 200, {}, {}, true},
                        {QStringLiteral("Status"), QStringLiteral("Status"), 120, {}, {}, true}});
    ui::attachTableModel(DBGrid3, ledger, ui::GridOptions{false, false, true, true});
    // Edits in the ledger's cells are reported by the model. Rows added or removed from the
    // keyboard are noticed in the key handler below, by comparing the record count before and
    // after.
    connect(ledger, &QAbstractItemModel::dataChanged, this, [this] { Changes.markChanged(); });
    ui::setGridKeyHandler(DBGrid3, [this](QKeyEvent& key) {
        const int before = Ledger.recordCount();
        const bool handled = ui::HandleGridRowKey(key, DBGrid3, Ledger, this);
        if (handled && Ledger.recordCount() != before) Changes.markChanged();
        return handled;
    });
    Button3 = ui::namedButton(QStringLiteral("Button3"), QStringLiteral("Save"), ledgerPage);
    auto* ledgerLayout = new QVBoxLayout(ledgerPage);
    ledgerLayout->addWidget(DBGrid3, 1);
    ledgerLayout->addLayout(ui::buttonRow({Button3}));
    PageControl2->addTab(ledgerPage, QStringLiteral("Assignments Ledger"));

    auto* record = new QHBoxLayout(tsRecord);
    record->addLayout(form);
    record->addWidget(PageControl2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    Changes.watch(tsRecord);

    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton3, &QToolButton::clicked, this, [this] { ToolButton3Click(); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { ToolButton2Click(); });
    connect(ToolButton4, &QToolButton::clicked, this, [this] { ToolButton4Click(); });
    connect(ToolButton5, &QToolButton::clicked, this, [this] { ToolButton5Click(); });
    connect(ToolButton6, &QToolButton::clicked, this, [this] { ToolButton6Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(edtCost, &ui::CurrencyEdit::valueChanged, this, [this] { edtCostChange(); });
    connect(Paste1, &QAction::triggered, this, [this] { Paste1Click(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // Paste and Enter do the same as the context menu and a double click. Returning true marks the
    // key as handled; for other keys the handler returns false.
    ui::setGridKeyHandler(DBGrid1, [this](QKeyEvent& key) {
        if (key.matches(QKeySequence::Paste)) {
            Paste1Click();
            return true;
        }
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
        DBGrid1DblClick();
        return true;
    });
    // This must stay last: showGrid refreshes the list through Button2Click, which reads the
    // filter controls and writes the three total labels, so all of them have to exist.
    showGrid();
}

void TfrmAssets::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. The date is set only when the program itself shows the window.
    if (!event->spontaneous()) FormShow();
}

void TfrmAssets::FormShow() {
    // The English locale is given explicitly, so the month name doesn't follow the system's
    // language.
    Label12->setText(QStringLiteral("As of ") +
                     QLocale(QLocale::English).toString(Today(), QStringLiteral("MMMM d, yyyy")));
}

void TfrmAssets::closeEvent(QCloseEvent* event) {
    // Only the record page can hold unsaved edits. Ignoring the event keeps the window open when
    // the user doesn't want to give them up.
    if (PageControl1->currentWidget() == tsRecord && !ui::MayDiscardChanges(this, Changes)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// ---- Pages -------------------------------------------------------------------------------------------------

void TfrmAssets::showGrid() {
    // Asks nothing about unsaved edits, so callers must have settled that first. The reload at the
    // end makes a change just saved or deleted show up in the list.
    PageControl1->setCurrentWidget(tsGrid);
    ToolButton3->setEnabled(false);
    ToolButton2->setEnabled(false);
    ToolButton5->setEnabled(false);
    ToolButton4->setEnabled(true);
    DBGrid1->setFocus();
    Button2Click();
}

void TfrmAssets::showRecord() {
    PageControl1->setCurrentWidget(tsRecord);
    ToolButton3->setEnabled(true);
    ToolButton2->setEnabled(true);
    ToolButton4->setEnabled(false);
    // RecordMode must be set before this call, because a record that is still being added cannot
    // be deleted.
    ToolButton5->setEnabled(RecordMode == QLatin1String("UPDATE"));
}

// The rows carry a cost but no depreciation. Depr is therefore left null and the book value
// repeats the cost, and the totals below follow the same pattern: cost, zero, cost.
void TfrmAssets::showList(const QList<AssetListRow>& rows) {
    Assets.emptyTable();
    Currency cost;
    for (const AssetListRow& r : rows) {
        Assets.appendRecord({r.Number, r.Name, QVariant::fromValue(r.PurchaseCost), QVariant(),
                             QVariant::fromValue(r.PurchaseCost)});
        cost += r.PurchaseCost;
    }
    Assets.first();
    Label3->setText(total(cost));
    Label13->setText(total(Currency()));
    Label14->setText(total(cost));
}

void TfrmAssets::Button2Click() {
    showFailure(this, [&] {
        // An unticked box passes no filter at all, while a ticked box passes the typed code even
        // if it is empty. If the read fails, showList isn't reached and the grid keeps its
        // previous rows.
        const std::optional<QString> filter =
            CheckBox1->isChecked() ? std::optional<QString>(edtAcctCode->text().trimmed()) : std::nullopt;
        showList(LoadAssetList(db_, filter));
    });
}

void TfrmAssets::ToolButton2Click() {
    if (!ui::MayDiscardChanges(this, Changes)) return;
    showGrid();
}

void TfrmAssets::DBGrid1DblClick() {
    // An empty list has no current row to open. The number and the mode are set before LoadAsset,
    // which reads the one directly and the other through showRecord.
    if (Assets.isEmpty()) return;
    OpenedAssetNumber = Assets.asString(QStringLiteral("Number"));
    RecordMode = QStringLiteral("UPDATE");
    LoadAsset();
}

void TfrmAssets::LoadAsset() {
    showFailure(this, [&] {
        // The qualified name is needed because the member of the same name hides the function. The
        // read comes before any edit is touched, so if it fails the window stays as it was.
        LoadedAsset a = property::LoadAsset(db_, OpenedAssetNumber);
        {
            // While this object lives, filling the edits doesn't count as a change by the user.
            // The inner block ends it before the tracker is reset.
            ui::ChangeTracker::Quiet quiet(Changes);
            edtAssetNum->setText(a.Record.Number);
            edtName->setText(a.Record.Name);
            edtAssetAcct->setText(a.Record.AssetAcct);
            edtAccumAcct->setText(a.Record.AccumAcct);
            edtExpenseAcct->setText(a.Record.ExpenseAcct);
            // A QDateEdit always holds a date and ignores an invalid one, so without the fallback
            // the date of the previously opened asset would remain.
            dAcquired->setDate(a.Record.Acquired.isValid() ? a.Record.Acquired : Today());
            // The cost must be set before the salvage value, because a change of the cost makes
            // edtCostChange propose a tenth. With a cost of 1,000.00 and a stored salvage of
            // 50.00, the proposal of 100.00 is then replaced by the stored 50.00; the other way
            // round it would stay.
            edtCost->setValue(a.Record.Cost);
            edtLife->setValue(Currency::fromPesos(a.Record.Life));
            edtSalvageValue->setValue(a.Record.Salvage);
            fillSchedule(a.Schedule);
            Ledger.emptyTable();
            for (const Assignment& l : a.Assignments)
                Ledger.appendRecord({l.Date, l.Status, l.Office, l.MRTo});
            Ledger.first();
        }
        Changes.reset();
        // The assignments are copied before the next line moves the whole record out of a. The
        // copy is what SaveAssignments later receives as the rows as read.
        ledgerAsRead_ = a.Assignments;
        Opened = std::move(a);
        showRecord();
    });
}

void TfrmAssets::ToolButton4Click() {
    RecordMode = QStringLiteral("ADD");
    OpenedAssetNumber.clear();
    // Without an opened record ToolButton3Click passes no stored values, and so the asset is saved
    // as a new one.
    Opened.reset();
    {
        // As in LoadAsset, clearing the edits must not count as typing, and the cost is again set
        // before the salvage value.
        ui::ChangeTracker::Quiet quiet(Changes);
        for (QLineEdit* e : {edtAssetNum, edtName, edtAssetAcct, edtAccumAcct, edtExpenseAcct})
            e->clear();
        edtCost->setValue({});
        edtLife->setValue({});
        edtSalvageValue->setValue({});
        dAcquired->setDate(Today());
        D.emptyTable();
        Ledger.emptyTable(); // a new asset has no assignments until it is stored
    }
    ledgerAsRead_.clear();
    Changes.reset();
    Button1->setVisible(true);
    showRecord();
    edtAssetNum->setFocus();
}

// ---- The record's values -----------------------------------------------------------------------------------

AssetRecord TfrmAssets::typedRecord() const {
    AssetRecord r;
    r.Number = edtAssetNum->text().trimmed();
    r.Name = edtName->text().trimmed();
    r.Acquired = dAcquired->date();
    r.Cost = RoundCentavos(edtCost->value());
    // The division drops a fraction, so a typed 7.5 becomes 7. The record no longer shows it, and
    // ToolButton3Click has to check the edit itself.
    r.Life = static_cast<int>(edtLife->value().raw() / Currency::kScale);
    r.Salvage = RoundCentavos(edtSalvageValue->value());
    r.AssetAcct = edtAssetAcct->text().trimmed();
    r.AccumAcct = edtAccumAcct->text().trimmed();
    r.ExpenseAcct = edtExpenseAcct->text().trimmed();
    return r;
}

// Returns the rows as they stand in the grid, put there by LoadAsset or Button1Click. Saving uses
// these rows and computes nothing anew.
QList<DepreciationRow> TfrmAssets::schedule() const {
    QList<DepreciationRow> out;
    for (int i = 0; i < D.recordCount(); ++i) {
        const data::Record r = D.record(i);
        out.append({r.asInt(QStringLiteral("Number")), r.asInt(QStringLiteral("Year")),
                    r.asInt(QStringLiteral("Month")), r.asCurrency(QStringLiteral("Amount")),
                    r.asCurrency(QStringLiteral("Balance"))});
    }
    return out;
}

QList<Assignment> TfrmAssets::assignments() const {
    QList<Assignment> out;
    for (int i = 0; i < Ledger.recordCount(); ++i) {
        const data::Record r = Ledger.record(i);
        // The values follow the member order of Assignment, with Status last, not the field order
        // of Ledger.
        out.append({r.asDate(QStringLiteral("Date")), r.asString(QStringLiteral("OfficeAssignment")),
                    r.asString(QStringLiteral("MRTo")), r.asString(QStringLiteral("Status"))});
    }
    return out;
}

// Replaces all rows of the schedule grid, both for a loaded asset and for a computed schedule.
void TfrmAssets::fillSchedule(const QList<DepreciationRow>& rows) {
    D.emptyTable();
    for (const DepreciationRow& r : rows)
        D.appendRecord({r.Number, r.Year, QVariant::fromValue(r.Amount), QVariant::fromValue(r.Balance), r.Month});
    D.first();
}

void TfrmAssets::Button1Click() {
    // The cost and salvage are rounded to the centavo just as in typedRecord, so the schedule is
    // computed from the figures that will be saved. The life is passed unrounded, so that a
    // fraction is refused and not silently dropped.
    const ScheduleResult s = ComputeDepreciationSchedule(RoundCentavos(edtCost->value()),
                                                         RoundCentavos(edtSalvageValue->value()),
                                                         edtLife->value(), dAcquired->date());
    // A refusal leaves the previous schedule in the grid.
    if (!s.Error.isEmpty()) {
        ui::prompts().error(this, s.Error);
        return;
    }
    fillSchedule(s.Rows);
    // The new rows are put in by the program, so the change has to be marked explicitly for the
    // user to be asked before they are lost.
    Changes.markChanged();
}

void TfrmAssets::edtCostChange() {
    ui::ChangeTracker::Quiet quiet(Changes);
    // Each change of the cost overwrites the salvage value, even one typed by hand, so a different
    // salvage must be entered after the cost. A cost of 1,234.56 proposes 123.46.
    edtSalvageValue->setValue(ProposedSalvage(RoundCentavos(edtCost->value())));
}

// ---- Lookups -------------------------------------------------------------------------------------------------

std::optional<QString> TfrmAssets::lookup(const QString& sql, const QString& code, const QString& searchField) {
    // Keeps a dialog made just for this call alive until the function returns; it must be declared
    // before l, which may refer to it.
    std::unique_ptr<TfrmLookup> own;
    TfrmLookup& l = ui::sharedOrOwn(frmLookup, own, this);
    l.IBQuery1.setSql(sql);
    // A null code means that the SQL has no :CODE parameter. An empty code that isn't null is
    // still bound, so isEmpty would not do here.
    if (!code.isNull()) l.IBQuery1.bind(QStringLiteral("CODE"), code);
    // SearchString works in both directions: it takes the name of the column before the dialog
    // runs and holds the chosen value afterwards.
    l.SearchString = searchField;
    l.ReturnField = searchField;
    // Cancelling and choosing a blank value both return nothing, and the callers then leave their
    // edits as they are.
    if (ui::prompts().exec(l) != QDialog::Accepted) return std::nullopt;
    const QString chosen = l.SearchString.trimmed();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

void TfrmAssets::SpeedButton1Click() {
    showFailure(this, [&] {
        // The list is limited to the code typed in the edit. The left join keeps a mapped code
        // that has no entry in the chart, with an empty name.
        const std::optional<QString> code = lookup(
            QStringLiteral("SELECT M.RCACODE, C.ACCTNAME FROM CONVERSIONMAP M LEFT JOIN CHART C ON C.ACCTCODE ="
                           " M.RCACODE WHERE M.RCACODE = :CODE ORDER BY M.RCACODE"),
            edtAssetAcct->text().trimmed(), QStringLiteral("RCACODE"));
        if (!code) return;
        edtAssetAcct->setText(*code);
        // Choosing an asset account also replaces both depreciation accounts, including codes
        // entered by hand.
        const DepreciationAccounts d = DeriveDepreciationAccounts(db_, *code);
        edtAccumAcct->setText(d.Accumulated);
        edtExpenseAcct->setText(d.Expense);
        Changes.markChanged();
    });
}

void TfrmAssets::SpeedButton2Click() {
    showFailure(this, [&] {
        const std::optional<QString> code =
            lookup(QStringLiteral("SELECT ACCTCODE, ACCTNAME FROM CHART WHERE ACCTCODE STARTING WITH '3'"
                                  " ORDER BY ACCTCODE"),
                   QString(), QStringLiteral("ACCTCODE"));
        if (!code) return;
        edtAccumAcct->setText(*code);
        Changes.markChanged();
    });
}

void TfrmAssets::SpeedButton3Click() {
    showFailure(this, [&] {
        const std::optional<QString> code =
            lookup(QStringLiteral("SELECT ACCTCODE, ACCTNAME FROM CHART WHERE ACCTCODE STARTING WITH '9'"
                                  " ORDER BY ACCTCODE"),
                   QString(), QStringLiteral("ACCTCODE"));
        if (!code) return;
        edtExpenseAcct->setText(*code);
        Changes.markChanged();
    });
}

// ---- Writes --------------------------------------------------------------------------------------------------

void TfrmAssets::ToolButton3Click() {
    const AssetRecord r = typedRecord();
    const QString problem = ValidateAsset(r);
    if (!problem.isEmpty()) {
        ui::prompts().error(this, problem);
        return;
    }
    // typedRecord has already cut off any fraction, so the edit's own value is tested. A negative
    // life gets the message about at least one year, whether or not it is whole: −1.5 is told that
    // too.
    if (edtLife->value().raw() % Currency::kScale != 0 || edtLife->value().isNegative()) {
        ui::prompts().error(this, edtLife->value().isNegative() ? kLifeAtLeastOneYear : kLifeWholeYears);
        return;
    }
    // showFailure swallows the error after showing it, so this flag is what tells a finished save
    // from a failed one. After a failure the record page stays open with everything typed.
    bool saved = false;
    showFailure(this, [&] {
        const bool update = RecordMode == QLatin1String("UPDATE") && Opened;
        // An update passes the values as they were read along with the new ones; a new asset
        // passes a null pointer in their place.
        SaveAsset(db_, update ? &Opened->Stored : nullptr, r, schedule());
        saved = true;
    });
    if (!saved) return;
    Changes.reset();
    showGrid();
}

void TfrmAssets::ToolButton5Click() {
    // Without a loaded record there are no stored values to hand to DeleteAsset. Opened is cleared
    // only after the delete has succeeded, so after a failure the record is still there to work
    // on.
    if (RecordMode != QLatin1String("UPDATE") || !Opened) return;
    if (!ui::prompts().confirm(this, QStringLiteral("Are you sure you want to delete this asset?"))) return;
    bool deleted = false;
    showFailure(this, [&] {
        DeleteAsset(db_, Opened->Stored);
        deleted = true;
    });
    if (!deleted) return;
    Opened.reset();
    Changes.reset();
    showGrid();
}

void TfrmAssets::Button3Click() {
    // A cell still being edited has to be completed first, or its text would be missing from the
    // rows that assignments() reads.
    if (!ui::FinishGridEditing(DBGrid3, Ledger, this)) return;
    if (RecordMode != QLatin1String("UPDATE") || !Opened) {
        ui::prompts().error(this, QStringLiteral("Please save the asset before its assignments."));
        return;
    }
    const QList<Assignment> rows = assignments();
    showFailure(this, [&] {
        // The stored number is used, not the one in the edit, which may have been retyped without
        // being saved.
        SaveAssignments(db_, Opened->Stored.Number, ledgerAsRead_, rows);
        // Reached only when the save succeeded. The saved rows become the starting point for the
        // next save; after a failure the earlier ones remain, and the user can try again.
        ledgerAsRead_ = rows;
        Opened->Assignments = rows;
    });
}

void TfrmAssets::Paste1Click() {
    // The clipboard is parsed before anything is asked, so unusable text is refused at once and
    // the question can give the number of assets. Nothing is written until both the permission
    // check and the confirmation have passed.
    const PastedRegister p = ParseRegisterPaste(QApplication::clipboard()->text());
    if (!p.Error.isEmpty()) {
        ui::prompts().error(this, p.Error);
        return;
    }
    if (!MayChangeOpenings(this, db_)) return;
    if (!ui::prompts().confirm(this,
                               QStringLiteral("Replace the whole register with %1 assets?").arg(p.Assets.size())))
        return;
    showFailure(this, [&] {
        LoadPastedRegister(db_, p.Assets);
        QList<AssetListRow> rows;
        // The list is filled from the pasted rows without reading them back, so the account filter
        // takes no part until the next refresh.
        for (const PastedAsset& a : p.Assets)
            rows.append({a.Number, a.Name, a.Cost});
        showList(rows);
    });
}

void TfrmAssets::ToolButton6Click() {
    // The dialog is created at the first click and used again after that. Raising and activating
    // it brings it to the front if it is already open behind another window.
    if (!dlgGenDepr) dlgGenDepr = new TdlgGenDepr(db_, this);
    dlgGenDepr->show();
    dlgGenDepr->raise();
    dlgGenDepr->activateWindow();
}

} // namespace vantor::property
