/*
 * Shows the chart of accounts as a list page and a record page and carries the user's changes to
 * ChartAcctLogic. FormShow fills Accts, and opening a row fixes the fund and unit in recordScope_,
 * keeps the account as read in openedAccount_ and fills the record page. Save gathers the typed
 * fields and the Subs rows and inserts or updates according to editMode_; after success the row in
 * Accts is patched in memory instead of reading the chart again. Level 2 rows and the
 * trial-balance box are stored by themselves, apart from that Save.
 */
#include "masters/window/ChartAcct.h"

#include "core/ColumnWidths.h"
#include "core/DataModule.h"
#include "core/Funds.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/window/ColumnLimits.h"
#include "core/window/FundButtons.h"
#include "core/window/Lookup.h"
#include "masters/ChartAcctLogic.h"
#include "masters/ChartClipboard.h"
#include "masters/ChartSearch.h"
#include "masters/ShowingErrors.h"
#include "masters/window/ChartToolsWindow.h"
#include "platform/data/DataError.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor::masters {

using data::FieldType;
using data::TableModel;

namespace {

// The two values of editMode_. They decide between insert and update in SaveClick, and gate
// deleting and the trial-balance box.
const QString kAdd = QStringLiteral("ADD");
const QString kUpdate = QStringLiteral("UPDATE");

QToolButton* toolButton(QToolBar* bar, const char* name, const QString& caption,
                        QStyle::StandardPixmap icon) {
    return ui::toolBarButton(bar, QString::fromLatin1(name), caption, icon);
}

QPushButton* pushButton(const char* name, const QString& caption) {
    QPushButton* button = ui::namedButton(QString::fromLatin1(name), caption);
    button->setAutoDefault(false);
    return button;
}

using ui::named;

// Enter in a line edit, without the dialog default-button behaviour of returnPressed's neighbours.
void onEnter(QLineEdit* edit, std::function<void()> fn) {
    // The edit is both sender and context, so the connection ends with it.
    QObject::connect(edit, &QLineEdit::returnPressed, edit, std::move(fn));
}

// Null while there is no data module; the callers then return without doing anything.
db::Database* database() {
    return DataModule1 ? &DataModule1->IBDatabase1 : nullptr;
}

// Runs a change of the chart; a refused change or a database error is shown and answers false.
bool changeShowingErrors(QWidget* parent, const std::function<void()>& change) {
    return RunShowingErrors<ChartAcctError>(parent, change);
}

} // namespace

// ---- Construction ----------------------------------------------------------------------------------------

TfrmChartAcct::TfrmChartAcct(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmChartAcct"));
    setWindowTitle(QStringLiteral("Chart of Accounts"));
    resize(960, 640);
    // Comes before the pages are built, because their grids are attached to the models made here.
    defineTables();
    // The fund label follows the current fund, whichever window's button changed it.
    connect(&FundEvents::instance(), &FundEvents::currentFundChanged, this, [this] { showFundLabel(); });

    PageControl1 = named(new QTabWidget, "PageControl1");
    // With the tabs hidden the user cannot switch pages past the checks: the way goes through
    // showAccountsPage and showRecordPage, which also set the buttons.
    PageControl1->tabBar()->hide();
    PageControl1->setDocumentMode(true);
    tsGrid = buildAccountsPage();
    tsRecord = buildRecordPage();
    PageControl1->addTab(tsGrid, QStringLiteral("Accounts"));
    PageControl1->addTab(tsRecord, QStringLiteral("Subsidiary"));
    RecordChanges.watch(tsRecord);
    disconnect(cbTrial, nullptr, &RecordChanges, nullptr); // it writes at once: nothing left unsaved
    // Rows posted to or deleted from Subs count as unsaved changes of the account. Sub2 has no
    // such hook here, since its panel has its own Save.
    for (auto* list : {&Subs.afterPost, &Subs.afterDelete})
        list->add([this] { RecordChanges.markChanged(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);
    // Must come last: it touches the tool buttons, the pages and the list grid, all of which have
    // to exist.
    showAccountsPage();
}

TfrmChartAcct::~TfrmChartAcct() {
    // Lets ShowChartAcct build a new window after this one is gone, and leaves the pointer alone
    // if it names another.
    if (frmChartAcct == this) frmChartAcct = nullptr;
}

// The order of the fields matters as well as their names: appendRecord is given values by
// position, and appendLines writes a pasted code and name to the first two fields.
void TfrmChartAcct::defineTables() {
    Accts.addField(QStringLiteral("AcctCode"), FieldType::Text, 20);
    Accts.addField(QStringLiteral("AcctName"), FieldType::Text, 100);
    Accts.addField(QStringLiteral("Control"), FieldType::Text, 1);
    Accts.addField(QStringLiteral("Trial"), FieldType::Text, 1);
    Accts.addField(QStringLiteral("DC"), FieldType::Text, 1);
    // The grids take at most what the tables they are saved to hold.
    Subs.addField(QStringLiteral("SubAcctCode"), FieldType::Text,
                  SubsidiaryChartWidth(QStringLiteral("SUBACCTCODE")));
    Subs.addField(QStringLiteral("AcctName"), FieldType::Text,
                  SubsidiaryChartWidth(QStringLiteral("ACCTNAME")));
    Subs.addField(QStringLiteral("Control"), FieldType::Text, 1);
    Sub2.addField(QStringLiteral("Code"), FieldType::Text,
                  ColumnWidth(QStringLiteral("CHARTSUB2"), QStringLiteral("SUB2CODE")));
    Sub2.addField(QStringLiteral("Name"), FieldType::Text,
                  ColumnWidth(QStringLiteral("CHARTSUB2"), QStringLiteral("NAME")));

    acctsModel_ = new TableModel(Accts, this);
    acctsModel_->setColumns(
        {{.field = QStringLiteral("AcctCode"), .title = QStringLiteral("Account Code"), .width = 110},
         {.field = QStringLiteral("AcctName"), .title = QStringLiteral("Account Name"), .width = 560},
         {.field = QStringLiteral("DC"),
          .title = QStringLiteral("Dr/Cr"),
          .width = 40,
          .alignment = Qt::AlignCenter}});
    acctsModel_->setReadOnly(true);

    // The third column has no field and just draws "...". Its position, 2, is what DBGrid2DblClick
    // tests, and its empty field name keeps the header click from sorting on it. The Control field
    // has no column but stays in the rows, so a loaded value goes back with the save.
    subsModel_ = new TableModel(Subs, this);
    subsModel_->setColumns({{.field = QStringLiteral("SubAcctCode"),
                             .title = QStringLiteral("Sub Code"),
                             .width = 100,
                             .editable = true},
                            {.field = QStringLiteral("AcctName"),
                             .title = QStringLiteral("Name"),
                             .width = 330,
                             .editable = true},
                            {.title = QStringLiteral(" "),
                             .width = 28,
                             .alignment = Qt::AlignCenter,
                             .text = [](const data::Record&) { return QStringLiteral("..."); }}});

    sub2Model_ = new TableModel(Sub2, this);
    sub2Model_->setColumns(
        {{.field = QStringLiteral("Code"), .title = QStringLiteral("Code"), .width = 90, .editable = true},
         {.field = QStringLiteral("Name"), .title = QStringLiteral("Name"), .width = 260, .editable = true}});
}

void TfrmChartAcct::buildToolBar() {
    auto* bar = ToolBar1 = named(new QToolBar, "ToolBar1");
    bar->setMovable(false);
    bar->setIconSize(QSize(20, 20));
    tbClose = toolButton(bar, "tbClose", QStringLiteral("Close"), QStyle::SP_DialogCloseButton);
    tbSave = toolButton(bar, "tbSave", QStringLiteral("Save"), QStyle::SP_DialogSaveButton);
    tbBack = toolButton(bar, "tbBack", QStringLiteral("Back"), QStyle::SP_ArrowBack);
    tbAdd = toolButton(bar, "tbAdd", QStringLiteral("Add"), QStyle::SP_FileDialogNewFolder);
    tbDelete = toolButton(bar, "tbDelete", QStringLiteral("Delete"), QStyle::SP_TrashIcon);
    // Deleting an account is not offered: the button exists for the chart tools, hidden.
    for (QAction* a : bar->actions())
        if (bar->widgetForAction(a) == tbDelete) a->setVisible(false);

    connect(tbClose, &QToolButton::clicked, this, &TfrmChartAcct::CloseClick);
    connect(tbSave, &QToolButton::clicked, this, &TfrmChartAcct::SaveClick);
    connect(tbBack, &QToolButton::clicked, this, &TfrmChartAcct::BackClick);
    connect(tbAdd, &QToolButton::clicked, this, &TfrmChartAcct::AddClick);
    connect(tbDelete, &QToolButton::clicked, this, &TfrmChartAcct::DeleteClick);
}

QWidget* TfrmChartAcct::buildAccountsPage() {
    auto* page = named(new QWidget, "tsGrid");

    btnGeneralFund = pushButton("btnGeneralFund", QStringLiteral("General Fund"));
    btnSEF = pushButton("btnSEF", QStringLiteral("SEF"));
    btnTrustFund = pushButton("btnTrustFund", QStringLiteral("Trust Fund"));
    btnSHF = pushButton("btnSHF", QStringLiteral(" SHF"));
    btnProvidentFund = pushButton("btnProvidentFund", QStringLiteral("Provident Fund"));
    // Connected below like the others but not shown on this page.
    btnProvidentFund->hide();
    connect(btnGeneralFund, &QPushButton::clicked, this, &TfrmChartAcct::GeneralFundClick);
    connect(btnSEF, &QPushButton::clicked, this, &TfrmChartAcct::SEFClick);
    connect(btnTrustFund, &QPushButton::clicked, this, &TfrmChartAcct::TrustFundClick);
    connect(btnSHF, &QPushButton::clicked, this, &TfrmChartAcct::SHFClick);
    connect(btnProvidentFund, &QPushButton::clicked, this, &TfrmChartAcct::ProvidentFundClick);

    lblFund = named(new QLabel, "lblFund");
    QFont big = lblFund->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.25);
    lblFund->setFont(big);
    lblTrustCode = named(new QLabel, "lblTrustCode");
    lblTrustCode->setFont(big);

    lblEnterprise = named(new QLabel(QStringLiteral("Enterprise")), "lblEnterprise");
    cbEconUnit = named(new QComboBox, "cbEconUnit");
    cbEconUnit->setMinimumWidth(220);
    lblEnterprise->setBuddy(cbEconUnit);
    // Each change of the index writes the ini file, which is why FormShow blocks the signal while
    // it fills the box.
    connect(cbEconUnit, &QComboBox::currentIndexChanged, this, &TfrmChartAcct::cbEconUnitChange);

    Edit1 = named(new QLineEdit, "Edit1");
    Edit1->setPlaceholderText(QStringLiteral("Account code, old code or name"));
    Edit1->setClearButtonEnabled(true);
    onEnter(Edit1, [this] { Edit1Enter(); });
    btnOldAcctCode = pushButton("btnOldAcctCode", QStringLiteral("Old Acct Code"));
    connect(btnOldAcctCode, &QPushButton::clicked, this, &TfrmChartAcct::OldAcctCodeClick);

    DBGrid1 = named(new QTableView, "DBGrid1");
    ui::attachTableModel(DBGrid1, acctsModel_, {.readOnly = true, .rowSelect = true});
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // The handler's answer tells whether the key was dealt with; digits and Backspace drive the
    // search by code.
    ui::setGridKeyHandler(DBGrid1, [this](QKeyEvent& key) { return DBGrid1KeyDown(key); });

    Label3 = named(new QLabel, "Label3");
    Label3->setMinimumWidth(120);
    ToolsMenu = named(new QMenu(this), "ToolsMenu");
    Image1 = named(new QLabel, "Image1");
    Image1->setFixedSize(24, 24);
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu starts empty, and an empty one is not popped up.
    connect(Image1, &QLabel::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!ToolsMenu->isEmpty()) ToolsMenu->popup(Image1->mapToGlobal(at));
    });

    auto* funds = new QHBoxLayout;
    for (QPushButton* b : {btnGeneralFund, btnSEF, btnTrustFund, btnSHF, btnProvidentFund})
        funds->addWidget(b);
    funds->addSpacing(16);
    funds->addWidget(lblFund);
    funds->addWidget(lblTrustCode);
    funds->addStretch();

    auto* search = new QHBoxLayout;
    search->addWidget(lblEnterprise);
    search->addWidget(cbEconUnit);
    search->addStretch();
    search->addWidget(new QLabel(QStringLiteral("Search")));
    search->addWidget(Edit1, 1);
    search->addWidget(btnOldAcctCode);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label3);
    bottom->addStretch();
    bottom->addWidget(Image1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(funds);
    layout->addLayout(search);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    return page;
}

QWidget* TfrmChartAcct::buildRecordPage() {
    auto* page = named(new QWidget, "tsRecord");

    edtAcctCode = named(new QLineEdit, "edtAcctCode");
    edtAcctCode->setMaxLength(15);
    edtAcctCode->setMaximumWidth(160);
    edtAcctName = named(new QLineEdit, "edtAcctName");
    LimitToColumn(edtAcctName, QStringLiteral("CHART"), QStringLiteral("ACCTNAME"));
    edtClass = named(new QLineEdit, "edtClass");
    edtClass->setMaxLength(15);
    edtClass->setMaximumWidth(160);
    ui::typeInCapitals(edtClass);
    cbRCRequired = named(new QCheckBox(QStringLiteral("RC Required")), "cbRCRequired");
    rbDebit = named(new QRadioButton(QStringLiteral("DEBIT")), "rbDebit");
    rbCredit = named(new QRadioButton(QStringLiteral("CREDIT")), "rbCredit");
    // The group makes the two buttons exclusive, and one is checked from the start, so
    // typedAccount needs to look at rbDebit alone.
    auto* dcGroup = new QButtonGroup(this);
    dcGroup->addButton(rbDebit);
    dcGroup->addButton(rbCredit);
    rbDebit->setChecked(true);
    cbTrial = named(new QCheckBox(QStringLiteral("Show in Trial Balance even if zero")), "cbTrial");
    // Uses clicked and not toggled: setChecked does not send it, so showing an account or putting
    // the box back after an error does not write to the database.
    connect(cbTrial, &QCheckBox::clicked, this, &TfrmChartAcct::TrialClick);
    lblFundCode = named(new QLabel, "lblFundCode");
    QFont bold = lblFundCode->font();
    bold.setBold(true);
    lblFundCode->setFont(bold);
    edtSearch = named(new QLineEdit, "edtSearch");
    edtSearch->setPlaceholderText(QStringLiteral("Subsidiary name"));
    onEnter(edtSearch, [this] { edtSearchEnter(); });

    DBGrid2 = named(new QTableView, "DBGrid2");
    ui::attachTableModel(DBGrid2, subsModel_,
                         {.readOnly = false, .rowSelect = false, .showRowIndicator = true});
    // Double click is left out of the triggers because it opens the level 2 rows instead of the
    // cell editor.
    DBGrid2->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::SelectedClicked);
    DBGrid2->horizontalHeader()->setStretchLastSection(false);
    DBGrid2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(DBGrid2, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { DBGrid2DblClick(index.column()); });
    ui::setGridKeyHandler(DBGrid2,
                          [this](QKeyEvent& key) { return ui::HandleGridRowKey(key, DBGrid2, Subs, this); });
    // The row being edited is finished first; if it cannot be posted the sort is dropped, so the
    // rows do not move under an open editor.
    connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (ui::FinishGridEditing(DBGrid2, Subs, this) && !subsModel_->column(column).field.isEmpty())
            subsModel_->sort(column);
    });
    connect(subsModel_, &TableModel::postFailed, this,
            [this](const QString& m) { ui::prompts().error(this, m); });

    SubsMenu = named(new QMenu(this), "SubsMenu");
    actSubsCopy = named(SubsMenu->addAction(QStringLiteral("Copy")), "actSubsCopy");
    actSubsPaste = named(SubsMenu->addAction(QStringLiteral("Paste")), "actSubsPaste");
    actChangeSubAcctCode =
        named(SubsMenu->addAction(QStringLiteral("Change Sub Account Code")), "actChangeSubAcctCode");
    connect(actSubsCopy, &QAction::triggered, this, &TfrmChartAcct::SubsCopyClick);
    connect(actSubsPaste, &QAction::triggered, this, &TfrmChartAcct::SubsPasteClick);
    // The handler is supplied from outside and may be empty, so it is tested before the call.
    connect(actChangeSubAcctCode, &QAction::triggered, this, [this] {
        if (ChangeSubAcctCodeHandler) ChangeSubAcctCodeHandler();
    });
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Decided each time the menu opens, since the handler can be set after this page was
        // built.
        actChangeSubAcctCode->setVisible(static_cast<bool>(ChangeSubAcctCodeHandler));
        SubsMenu->popup(DBGrid2->viewport()->mapToGlobal(at));
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Account Code"), edtAcctCode);
    form->addRow(QStringLiteral("Account Name"), edtAcctName);
    form->addRow(QStringLiteral("Class"), edtClass);
    auto* flags = new QHBoxLayout;
    flags->addWidget(cbRCRequired);
    flags->addSpacing(24);
    flags->addWidget(rbDebit);
    flags->addWidget(rbCredit);
    flags->addSpacing(24);
    flags->addWidget(cbTrial);
    flags->addStretch();
    form->addRow(QString(), flags);

    auto* fund = new QHBoxLayout;
    fund->addWidget(new QLabel(QStringLiteral("FUND")));
    fund->addWidget(lblFundCode);
    fund->addStretch();
    fund->addWidget(new QLabel(QStringLiteral("Search")));
    fund->addWidget(edtSearch, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(fund);
    left->addWidget(DBGrid2, 1);
    auto* grids = new QHBoxLayout;
    grids->addLayout(left, 3);
    grids->addWidget(buildLevel2Panel(), 2);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(grids, 1);
    return page;
}

// The panel starts hidden and comes up when a subsidiary is double-clicked, because until then
// there is no code to which its rows would belong.
QGroupBox* TfrmChartAcct::buildLevel2Panel() {
    pnlLevel2 = named(new QGroupBox(QStringLiteral("Level 2 Subsidiary")), "pnlLevel2");
    DBGrid3 = named(new QTableView, "DBGrid3");
    ui::attachTableModel(DBGrid3, sub2Model_,
                         {.readOnly = false, .rowSelect = false, .showRowIndicator = true});
    DBGrid3->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lblLevel2Sub = named(new QLabel, "lblLevel2Sub");
    ui::setGridKeyHandler(DBGrid3,
                          [this](QKeyEvent& key) { return ui::HandleGridRowKey(key, DBGrid3, Sub2, this); });
    // Unlike the subsidiary grid, both columns here have a field, so there is no column to leave
    // out of sorting.
    connect(DBGrid3->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (ui::FinishGridEditing(DBGrid3, Sub2, this)) sub2Model_->sort(column);
    });
    connect(sub2Model_, &TableModel::postFailed, this,
            [this](const QString& m) { ui::prompts().error(this, m); });

    Sub2Menu = named(new QMenu(this), "Sub2Menu");
    actSub2Copy = named(Sub2Menu->addAction(QStringLiteral("Copy")), "actSub2Copy");
    actSub2Paste = named(Sub2Menu->addAction(QStringLiteral("Paste")), "actSub2Paste");
    connect(actSub2Copy, &QAction::triggered, this, &TfrmChartAcct::Sub2CopyClick);
    connect(actSub2Paste, &QAction::triggered, this, &TfrmChartAcct::Sub2PasteClick);
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Sub2Menu->popup(DBGrid3->viewport()->mapToGlobal(at)); });

    btnLevel2Save = pushButton("btnLevel2Save", QStringLiteral("Save"));
    btnLevel2Cancel = pushButton("btnLevel2Cancel", QStringLiteral("Cancel"));
    connect(btnLevel2Save, &QPushButton::clicked, this, &TfrmChartAcct::Level2SaveClick);
    connect(btnLevel2Cancel, &QPushButton::clicked, this, &TfrmChartAcct::Level2CancelClick);

    auto* layout = new QVBoxLayout(pnlLevel2);
    layout->addWidget(lblLevel2Sub);
    layout->addWidget(DBGrid3, 1);
    layout->addLayout(ui::buttonRow({btnLevel2Save, btnLevel2Cancel}));
    pnlLevel2->hide();
    return pnlLevel2;
}

// ---- Showing ---------------------------------------------------------------------------------------------

void TfrmChartAcct::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; they do not count as opening the window.
    if (!event->spontaneous()) FormShow();
}

// The label and the typed digits are renewed at every showing, but the chart is read once. The
// loaded_ flag is set only after everything succeeded, so a failed read, or a showing without a
// database, is tried again next time.
void TfrmChartAcct::FormShow() {
    showFundLabel();
    typeAhead_.clear();
    Label3->clear();
    if (loaded_) return;
    db::Database* db = database();
    if (!db) return;
    try {
        // The whole chart is in memory before the table is emptied, so a failed read leaves the
        // list as it was.
        const ChartLoad load = ChartAcctLogic(*db).loadChart();
        Accts.disableControls();
        Accts.emptyTable();
        for (const ChartAccount& a : load.accounts)
            Accts.appendRecord({a.code, a.name, a.control, a.trial, a.dc});
        Accts.first();
        Accts.enableControls();

        // Without this, adding the first unit would make index 0 current and cbEconUnitChange
        // would write 0 over the stored choice just before it is read below.
        const QSignalBlocker block(cbEconUnit);
        cbEconUnit->clear();
        for (const EconUnit& unit : load.units)
            cbEconUnit->addItem(unit.name, unit.code);
        const int stored =
            ini::IniFile::program().readInteger(QStringLiteral("Save"), QStringLiteral("EconUnit"), 0);
        // What is stored is a position, not a unit code. With three units a stored 2 picks the
        // last, while 5 or -1 falls back to 0; with no units the box stays without a selection.
        cbEconUnit->setCurrentIndex(stored >= 0 && stored < cbEconUnit->count() ? stored : 0);
        loaded_ = true;
        showAccountsPage();
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

// Goes by the first three characters of the fund code. For "300A1" the label is "TRUST FUND - "
// plus the fund's name, and lblTrustCode shows "A1". A prefix not listed here leaves the label
// empty.
void TfrmChartAcct::showFundLabel() {
    const QString prefix = CurrentFundCode.left(3);
    QString label;
    if (prefix == QLatin1String("100"))
        label = QStringLiteral("GENERAL FUND");
    else if (prefix == QLatin1String("300"))
        label = QStringLiteral("TRUST FUND - ") + CurrentFundName;
    else if (prefix == QLatin1String("200"))
        label = QStringLiteral("SPECIAL EDUCATION FUND");
    else if (prefix == QLatin1String("400"))
        // Fund "400" serves the special health fund and the provident fund: its name tells which.
        label = CurrentFundName.isEmpty() ? QStringLiteral("SPECIAL HEALTH FUND") : CurrentFundName;
    lblFund->setText(label);
    lblTrustCode->setText(prefix == QLatin1String("300") ? CurrentFundCode.mid(3) : QString());
    // The enterprise choice is offered for the General Fund alone; hiding the box does not change
    // its selection.
    const bool general = prefix == QLatin1String("100");
    lblEnterprise->setVisible(general);
    cbEconUnit->setVisible(general);
}

// The common end of saving, deleting and going back. It drops the record of unsaved changes, so a
// caller that may lose typed text has to ask first.
void TfrmChartAcct::showAccountsPage() {
    tbSave->setEnabled(false);
    tbBack->setEnabled(false);
    tbDelete->setEnabled(false);
    tbAdd->setEnabled(true);
    PageControl1->setCurrentWidget(tsGrid);
    DBGrid1->setFocus();
    RecordChanges.reset(); // the record page was saved or left
}

// For an update the caller has already filled the fields and Subs; for a new account they are
// cleared here. In both cases the level 2 panel is hidden, since its rows belong to a subsidiary
// of the account shown before.
void TfrmChartAcct::showRecordPage() {
    ui::ChangeTracker::Quiet quiet(RecordChanges); // a record shown is not changed yet
    const bool adding = editMode_ == kAdd;
    tbSave->setEnabled(true);
    tbBack->setEnabled(true);
    tbAdd->setEnabled(false);
    tbDelete->setEnabled(!adding);
    // The code can be typed for a new account only. Update and delete find the account by this
    // text, so it must not change for one that exists.
    edtAcctCode->setEnabled(adding);
    // The check box writes at once to an account that exists; a new one has none to write to yet.
    cbTrial->setEnabled(!adding);
    if (adding) {
        edtAcctCode->clear();
        edtAcctName->clear();
        edtClass->clear();
        cbRCRequired->setChecked(false);
        cbTrial->setChecked(false);
        rbDebit->setChecked(true);
        Subs.emptyTable();
    }
    pnlLevel2->hide();
    edtSearch->clear();
    // Shows the fund fixed when the record was opened, which may differ from the current fund by
    // now.
    lblFundCode->setText(recordScope_.fundCode);
    PageControl1->setCurrentWidget(tsRecord);
    (adding ? edtAcctCode : edtAcctName)->setFocus();
    RecordChanges.reset();
}

// ---- Funds -----------------------------------------------------------------------------------------------

void TfrmChartAcct::GeneralFundClick() {
    UseFundButton(this, kGeneralFund);
}

void TfrmChartAcct::SEFClick() {
    UseFundButton(this, kSpecialEducationFund);
}

void TfrmChartAcct::TrustFundClick() {
    ChooseTrustFund(this);
}

void TfrmChartAcct::SHFClick() {
    UseFundButton(this, kSpecialHealthFund);
}

void TfrmChartAcct::ProvidentFundClick() {
    UseFundButton(this, kProvidentFund);
}

void TfrmChartAcct::cbEconUnitChange(int index) {
    // Index -1 means no selection, and there is nothing to remember then.
    if (index < 0) return;
    try {
        ini::IniFile::program().writeInteger(QStringLiteral("Save"), QStringLiteral("EconUnit"), index);
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromStdString(e.what()));
    }
}

// Falls back to "00" when no unit is selected or its code is blank. The result therefore does not
// tell whether the user chose a unit; recordUnitChosen_ keeps that apart.
QString TfrmChartAcct::econUnitCode() const {
    const QString code = cbEconUnit->currentData().toString().trimmed();
    return code.isEmpty() ? QStringLiteral("00") : code;
}

// Fixes the fund and unit for the record about to open. Load, save, delete and level 2 all use
// this copy, so changing the fund in another window meanwhile does not send the save to a
// different chart. Answers false, with the message shown, when the codes give no valid table name;
// the callers then do not open the record.
bool TfrmChartAcct::captureScope() {
    try {
        recordScope_ = FundScope::of(CurrentFundCode, econUnitCode());
        // Looks at the box itself, because econUnitCode would give "00" for a missing choice.
        recordUnitChosen_ = !cbEconUnit->currentData().toString().trimmed().isEmpty();
        return true;
    } catch (const InvalidTableName& e) {
        ui::prompts().error(this, e.message());
        return false;
    }
}

// ---- Account list ----------------------------------------------------------------------------------------

bool TfrmChartAcct::DBGrid1KeyDown(QKeyEvent& key) {
    // Answers true for the keys used here and false for the rest. The digits typed so far are kept
    // in typeAhead_ and shown in Label3; moving to another row does not clear them, only Backspace
    // or showing the window again does.
    const QString text = key.text();
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        DBGrid1DblClick();
        return true;
    }
    if (key.key() == Qt::Key_Backspace) {
        typeAhead_.chop(1);
        Label3->setText(typeAhead_);
        // Once the last digit is gone there is no prefix to look for, and the current row stays.
        if (!typeAhead_.isEmpty()) Accts.locatePrefix(QStringLiteral("AcctCode"), typeAhead_);
        return true;
    }
    // isDigit also accepts digits of other scripts, so the range is narrowed to ASCII. Typing 1,
    // 0, 1 looks for the prefixes "1", "10" and "101" in turn.
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128) {
        typeAhead_ += text;
        Label3->setText(typeAhead_);
        Accts.locatePrefix(QStringLiteral("AcctCode"), typeAhead_);
        return true;
    }
    return false;
}

// Moves both the current record of Accts and the selected row of the grid. Callers rely on the
// first when they edit or remove the record right after.
bool TfrmChartAcct::selectAccount(const QString& code) {
    if (!Accts.locate(QStringLiteral("AcctCode"), code)) return false;
    ui::selectRow(DBGrid1, Accts.currentRow());
    return true;
}

void TfrmChartAcct::Edit1Enter() {
    const QString text = Edit1->text().trimmed();
    // A code is looked up in the list already loaded and just selected; an old code or a name goes
    // through the lookup window.
    switch (ClassifyChartSearch(text)) {
    case ChartSearchKind::AccountCode:
        if (!selectAccount(text))
            ui::prompts().information(this, QStringLiteral("Account code %1 is not in the chart.").arg(text));
        break;
    case ChartSearchKind::OldCode:
        OldAcctCodeClick();
        break;
    case ChartSearchKind::Name:
        runLookup(false);
        break;
    }
}

void TfrmChartAcct::OldAcctCodeClick() {
    runLookup(true);
}

void TfrmChartAcct::runLookup(bool byOldCode) {
    if (!database()) return;
    if (!frmLookup) frmLookup = new TfrmLookup(); // the start-up makes it; a stand-in otherwise
    const QString text = Edit1->text().trimmed();
    // SearchString works in both directions: here it names the column to search, and after the
    // dialog is accepted it holds the value picked.
    if (byOldCode) {
        PrepareOldCodeLookup(frmLookup->IBQuery1, text);
        frmLookup->SearchString = QStringLiteral("RCACODE");
        frmLookup->ReturnField = QStringLiteral("RCACODE");
    } else {
        PrepareNameLookup(frmLookup->IBQuery1, text);
        frmLookup->SearchString = QStringLiteral("ACCTCODE");
        frmLookup->ReturnField = QStringLiteral("ACCTCODE");
    }
    if (ui::prompts().exec(*frmLookup) != QDialog::Accepted) return;
    const QString code = frmLookup->SearchString.trimmed();
    // The lookup has its own query, so it can return a code that the list in memory does not have.
    if (!selectAccount(code)) {
        ui::prompts().information(this, QStringLiteral("Account code %1 is not in the chart.").arg(code));
        return;
    }
    // A name search goes on to open the account, while an old-code search stops at selecting it.
    if (!byOldCode) DBGrid1DblClick();
}

void TfrmChartAcct::DBGrid1DblClick() {
    // An empty list has no current record to open.
    if (Accts.isEmpty()) return;
    editMode_ = kUpdate;
    LoadAccountRecord();
}

void TfrmChartAcct::LoadAccountRecord() {
    db::Database* db = database();
    // The scope is captured last, so its error message cannot appear when there is nothing to load
    // anyway.
    if (!db || Accts.isEmpty() || !captureScope()) return;
    const QString code = Accts.asString(QStringLiteral("AcctCode"));
    // Filling the fields and the grid is not the user's doing and must not count as a change.
    ui::ChangeTracker::Quiet quiet(RecordChanges);
    try {
        // Read before any field is touched, so on an error the page shown stays and just the
        // message appears.
        const AccountDetails details = ChartAcctLogic(*db).loadAccount(code, recordScope_);
        // The state as read goes back with the update or delete, for comparison with what is
        // stored by then.
        openedAccount_ = details;
        edtAcctCode->setText(code);
        // Name, trial flag and Dr/Cr come from the list in memory, the rest from the database.
        // This is why UpdateAccount and TrialClick have to keep the list up to date. A side other
        // than "D" is shown as credit.
        edtAcctName->setText(Accts.asString(QStringLiteral("AcctName")));
        cbTrial->setChecked(Accts.asString(QStringLiteral("Trial")) == QLatin1String("Y"));
        (Accts.asString(QStringLiteral("DC")) == QLatin1String("D") ? rbDebit : rbCredit)->setChecked(true);
        edtClass->setText(details.acctClass);
        cbRCRequired->setChecked(details.rcRequired);
        Subs.disableControls();
        Subs.emptyTable();
        for (const SubsidiaryRow& s : details.subsidiaries)
            Subs.appendRecord({s.code, s.name, s.control});
        Subs.first();
        Subs.enableControls();
        showRecordPage();
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

// ---- Tool bar --------------------------------------------------------------------------------------------

void TfrmChartAcct::CloseClick() {
    close();
}

void TfrmChartAcct::BackClick() {
    // Going back discards what was typed, so the user is asked first; a refusal leaves the record
    // page as it is.
    if (ui::MayDiscardChanges(this, RecordChanges)) showAccountsPage();
}

void TfrmChartAcct::closeEvent(QCloseEvent* event) {
    // The question is asked on the record page only. Ignoring the event keeps the window open with
    // the typed text.
    if (PageControl1->currentWidget() == tsRecord && !ui::MayDiscardChanges(this, RecordChanges)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TfrmChartAcct::AddClick() {
    editMode_ = kAdd;
    // A new account has no earlier state, and the one of the account opened before must not stay
    // behind.
    openedAccount_.reset();
    Edit1->clear();
    if (!captureScope()) return;
    showRecordPage();
}

void TfrmChartAcct::SaveClick() {
    if (PageControl1->currentWidget() != tsRecord) return;
    // Posts the row still being typed. Without it that row would be missing from gridSubsidiaries
    // and from the emptiness test below; if it cannot be posted, nothing is saved.
    if (!ui::FinishGridEditing(DBGrid2, Subs, this)) return;
    // The General Fund keeps its subsidiaries by enterprise: none is stored without one (it would vanish from
    // the enterprise's list once units exist).
    if (recordScope_.byUnit() && !recordUnitChosen_ && !Subs.isEmpty()) {
        // With no unit chosen the scope holds "00", and an account with one subsidiary row is
        // stopped here. The same account without subsidiaries goes through.
        ui::prompts().error(this, QStringLiteral("Please select Proper/Economic Unit first."));
        return;
    }
    if (editMode_ == kAdd)
        InsertAccount();
    else
        UpdateAccount();
}

// Code and class lose their outer blanks and the class is put in capitals, while the name is taken
// exactly as typed.
AccountRecord TfrmChartAcct::typedAccount() const {
    AccountRecord a;
    a.code = edtAcctCode->text().trimmed();
    a.name = edtAcctName->text();
    a.acctClass = edtClass->text().trimmed().toUpper();
    a.rcRequired = cbRCRequired->isChecked();
    a.dc = rbDebit->isChecked() ? QStringLiteral("D") : QStringLiteral("C");
    return a;
}

// Reads the rows by number, so the grid's current row does not move. Control is not visible in the
// grid, but it is handed on so that a loaded value is not lost in the save.
QList<SubsidiaryRow> TfrmChartAcct::gridSubsidiaries() {
    QList<SubsidiaryRow> rows;
    for (int row = 0; row < Subs.recordCount(); ++row) {
        const data::Record r = Subs.record(row);
        rows.append({r.asString(QStringLiteral("SubAcctCode")).trimmed(),
                     r.asString(QStringLiteral("AcctName")), r.asString(QStringLiteral("Control"))});
    }
    return rows;
}

// Follows the same rule as the subsidiaries: codes are trimmed, names are left as they are.
QList<Level2Row> TfrmChartAcct::gridLevel2() {
    QList<Level2Row> rows;
    for (int row = 0; row < Sub2.recordCount(); ++row) {
        const data::Record r = Sub2.record(row);
        rows.append({r.asString(QStringLiteral("Code")).trimmed(), r.asString(QStringLiteral("Name"))});
    }
    return rows;
}

// On a refusal the page stays open with everything typed, so the user can correct it and save
// again.
void TfrmChartAcct::InsertAccount() {
    db::Database* db = database();
    if (!db) return;
    const AccountRecord account = typedAccount();
    if (!changeShowingErrors(
            this, [&] { ChartAcctLogic(*db).insertAccount(account, recordScope_, gridSubsidiaries()); }))
        return;
    // Only a committed account joins the list, in code order.
    Accts.disableControls(); // the grid settles the new row only once it is complete
    // The values follow the field order of defineTables: code, name, Control, Trial, DC. Control
    // and Trial start empty.
    Accts.appendRecord({account.code, account.name, QString(), QString(), account.dc});
    Accts.sortBy(QStringLiteral("AcctCode"));
    Accts.enableControls();
    // Looked up again by code because the sort has moved the new row.
    selectAccount(account.code);
    showAccountsPage();
}

void TfrmChartAcct::UpdateAccount() {
    db::Database* db = database();
    if (!db) return;
    const AccountRecord account = typedAccount();
    // The account as it was opened goes along with the typed one; a null pointer means that there
    // is no earlier state to compare.
    if (!changeShowingErrors(this, [&] {
            ChartAcctLogic(*db).updateAccount(account, recordScope_, gridSubsidiaries(),
                                              openedAccount_ ? &*openedAccount_ : nullptr);
        }))
        return;
    // Patches the two values that the list keeps and this save can change. Class and RC Required
    // are not in the list and are read afresh when the account is opened.
    if (selectAccount(account.code)) {
        Accts.edit();
        Accts.setValue(QStringLiteral("AcctName"), account.name);
        Accts.setValue(QStringLiteral("DC"), account.dc);
        Accts.post();
    }
    showAccountsPage();
}

void TfrmChartAcct::DeleteClick() {
    db::Database* db = database();
    // An account still being added is not in the database, so there is nothing to delete.
    if (!db || editMode_ != kUpdate) return;
    if (!ui::prompts().confirm(this, QStringLiteral("Are you sure you want to delete this Account?"))) return;
    const QString code = edtAcctCode->text().trimmed();
    if (!changeShowingErrors(this, [&] {
            ChartAcctLogic(*db).deleteAccount(code, recordScope_,
                                              openedAccount_ ? &*openedAccount_ : nullptr);
        }))
        return;
    // The row leaves the list only after the database has deleted the account. It is located first
    // because remove acts on the current record.
    if (selectAccount(code)) Accts.remove();
    showAccountsPage();
}

// Writes the flag as soon as the box is clicked, independently of Save, so leaving the record page
// afterwards does not take it back.
void TfrmChartAcct::TrialClick() {
    db::Database* db = database();
    const bool on = cbTrial->isChecked();
    const QString code = edtAcctCode->text().trimmed();
    if (!db || editMode_ != kUpdate) return;
    try {
        ChartAcctLogic(*db).setShowInTrialBalance(code, on);
    } catch (const db::DbError& e) {
        // Puts the box back to what is stored. This does not send clicked, so the handler is not
        // entered again.
        cbTrial->setChecked(!on);
        ui::prompts().error(this, e.message());
        return;
    }
    // LoadAccountRecord sets the box from this list, so without the change here the account would
    // show the old flag when opened again.
    if (Accts.locate(QStringLiteral("AcctCode"), code)) {
        Accts.edit();
        Accts.setValue(QStringLiteral("Trial"), on ? QStringLiteral("Y") : QString());
        Accts.post();
    }
}

// ---- Subsidiaries and level 2 ----------------------------------------------------------------------------

namespace {

// Copies the values as they stand, in the order of the rows, without moving the current record.
QList<CodeNameLine> tableLines(const data::MemTable& table, const QString& codeField,
                               const QString& nameField) {
    QList<CodeNameLine> lines;
    for (int row = 0; row < table.recordCount(); ++row) {
        const data::Record r = table.record(row);
        lines.append({r.asString(codeField), r.asString(nameField)});
    }
    return lines;
}

// Adds the lines to the rows already there and replaces none. The code goes to the first field and
// the name to the second, which fits both Subs and Sub2; a further field, such as Control in Subs,
// is not set.
void appendLines(data::MemTable& table, const QList<CodeNameLine>& lines) {
    table.disableControls();
    for (const CodeNameLine& line : lines) {
        table.append();
        table.setValue(table.fields().at(0).name, line.code);
        table.setValue(table.fields().at(1).name, line.name);
        table.post();
    }
    table.enableControls();
}

} // namespace

void TfrmChartAcct::SubsCopyClick() {
    // The row being typed is posted first, so that the copy includes it.
    if (!ui::FinishGridEditing(DBGrid2, Subs, this)) return;
    QGuiApplication::clipboard()->setText(
        ClipboardText(tableLines(Subs, QStringLiteral("SubAcctCode"), QStringLiteral("AcctName"))));
}

void TfrmChartAcct::SubsPasteClick() {
    // An open editor is closed first; if its row is refused, nothing is pasted.
    if (!ui::FinishGridEditing(DBGrid2, Subs, this)) return;
    appendLines(Subs, ParseClipboardText(QGuiApplication::clipboard()->text()));
}

void TfrmChartAcct::Sub2CopyClick() {
    if (!ui::FinishGridEditing(DBGrid3, Sub2, this)) return;
    QGuiApplication::clipboard()->setText(
        ClipboardText(tableLines(Sub2, QStringLiteral("Code"), QStringLiteral("Name"))));
}

void TfrmChartAcct::Sub2PasteClick() {
    // The pasted rows stay in the grid until the panel's own Save stores them.
    if (!ui::FinishGridEditing(DBGrid3, Sub2, this)) return;
    appendLines(Sub2, ParseClipboardText(QGuiApplication::clipboard()->text()));
}

// Selects the first name that contains the text, whatever the case, searching from the top at
// every Enter. An empty text is contained in every name, so it selects the first row. When nothing
// matches, the selection stays and no message appears.
void TfrmChartAcct::edtSearchEnter() {
    const QString wanted = edtSearch->text().toUpper();
    if (!ui::FinishGridEditing(DBGrid2, Subs, this)) return;
    for (int row = 0; row < Subs.recordCount(); ++row) {
        if (Subs.record(row).asString(QStringLiteral("AcctName")).toUpper().contains(wanted)) {
            ui::selectRow(DBGrid2, row);
            return;
        }
    }
}

// A double click on the "..." column calls the bank data handler, if one is set; on another column
// it opens the level 2 rows of that subsidiary.
void TfrmChartAcct::DBGrid2DblClick(int column) {
    if (column == 2) {
        if (BankDataHandler) BankDataHandler();
        return;
    }
    db::Database* db = database();
    // An edited row is posted first, so the code read below is the one now in the grid.
    if (!db || !ui::FinishGridEditing(DBGrid2, Subs, this) || Subs.isEmpty()) return;
    const QString subCode = Subs.asString(QStringLiteral("SubAcctCode")).trimmed();
    // Level 2 rows are kept under the subsidiary's code, so a row without one has nothing to open.
    if (subCode.isEmpty()) return;
    try {
        const QList<Level2Row> rows =
            ChartAcctLogic(*db).loadLevel2(recordScope_, edtAcctCode->text(), subCode);
        Sub2.disableControls();
        Sub2.emptyTable();
        for (const Level2Row& r : rows)
            Sub2.appendRecord({r.code, r.name});
        Sub2.first();
        Sub2.enableControls();
        // Remembered because the user can move to another subsidiary, or retype this code, while
        // the panel is open; Save must store the rows under the code for which they were read.
        level2SubCode_ = subCode;
        // The rows as read are kept for Level2SaveClick, which hands them back next to the edited
        // ones.
        openedLevel2_ = rows;
        lblLevel2Sub->setText(subCode + QStringLiteral(" - ") + Subs.asString(QStringLiteral("AcctName")));
        pnlLevel2->show();
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

void TfrmChartAcct::Level2SaveClick() {
    db::Database* db = database();
    // As with the subsidiaries, the row being typed is posted first or the save is dropped.
    if (!db || !ui::FinishGridEditing(DBGrid3, Sub2, this)) return;
    if (!changeShowingErrors(this, [&] {
            // An account being added is not in the chart yet: there is nothing another workstation could
            // have changed under it.
            ChartAcctLogic(*db).saveLevel2(recordScope_, edtAcctCode->text(), level2SubCode_, gridLevel2(),
                                           editMode_ == kAdd ? nullptr : &openedLevel2_);
        }))
        return;
    // Reached only after a successful save. A refused one leaves the panel open with its rows, and
    // a saved one is stored at once, whatever happens to the account afterwards.
    pnlLevel2->hide();
}

// Nothing is restored in Sub2; its edited rows are simply out of sight and are replaced when a
// subsidiary is opened again.
void TfrmChartAcct::Level2CancelClick() {
    pnlLevel2->hide();
}

// Keeps to one window: the first call builds it, and later calls bring the same one to the front
// with its loaded chart. Once it is destroyed, the destructor has cleared the pointer and the next
// call builds a new one.
void ShowChartAcct(QWidget* owner) {
    if (!frmChartAcct) {
        frmChartAcct = new TfrmChartAcct(owner);
        // Done once for each window and before it is first shown.
        InstallChartTools(*frmChartAcct);
    }
    frmChartAcct->show();
    frmChartAcct->raise();
    frmChartAcct->activateWindow();
}

} // namespace vantor::masters
