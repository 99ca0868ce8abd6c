/*
 * Shows the budget ledger of one responsibility center for a fund and year, for reading only.
 * FormShow fills the selection page, DBGrid1DblClick turns the selection into scope_ and reads
 * ledger_, and fillLedger rebuilds the table J and its grid columns from that. Filtering, copying
 * and drilling down then work on J, while the export combines J with the account titles in
 * ledger_, so the two have to describe the same ledger.
 */
#include "budget/window/BudgetBalancesWindow.h"

#include "core/DataModule.h"
#include "core/SharedState.h"
#include "core/WindowWork.h"
#include "jev/window/JEV.h"
#include "platform/data/TableModel.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using ui::named;
using namespace budget;

namespace {

const QString kSave = QStringLiteral("Save");
const QString kAmount = QStringLiteral(",0.00");

// Gives the field name for a zero-based position in ledger_.Accounts: 0 is ACCT1, 2 is ACCT3.
// Filling and exporting both go through it, so their names agree.
QString accountField(int column) {
    return QStringLiteral("ACCT%1").arg(column + 1);
}

} // namespace

TfrmBudgetBalances::TfrmBudgetBalances(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmBudgetBalances"));
    setWindowTitle(QStringLiteral("Budget Balances"));
    resize(1000, 620);
    CostCenter.addField(QStringLiteral("Code"), data::FieldType::Text, 15);
    CostCenter.addField(QStringLiteral("Name"), data::FieldType::Text, 50);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::toolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"),
                                    QStyle::SP_DialogCloseButton);
    ToolButton2 =
        ui::toolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"), QStyle::SP_ArrowBack);
    ToolButton3 = ui::toolBarButton(bar, QStringLiteral("ToolButton3"), kSave, QStyle::SP_DialogSaveButton);
    ToolButton4 = ui::toolBarButton(bar, QStringLiteral("ToolButton4"), QStringLiteral("Export"),
                                    QStyle::SP_DialogOpenButton);
    // The ledger is only shown here, so Save is off from the start; showPage switches Back and
    // Export and leaves this button alone.
    ToolButton3->setEnabled(false);
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, [this] { showPage(tsSelect); });
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmBudgetBalances::ToolButton4Click);

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    PageControl1->tabBar()->hide();
    tsSelect = named(new QWidget, QStringLiteral("tsSelect"));
    tsRecord = named(new QWidget, QStringLiteral("tsRecord"));
    PageControl1->addTab(tsSelect, QString());
    PageControl1->addTab(tsRecord, QString());

    ListBox11 = named(new ui::YearList(tsSelect), QStringLiteral("ListBox11"));
    // This year list does not scroll.
    disconnect(ListBox11, &QListWidget::itemDoubleClicked, nullptr, nullptr);
    ListBox11->setMaximumWidth(90);
    // The key differs from the one in the Budget window, so each window remembers its own year, as
    // a list position. The group kSave is shared with the button caption.
    connect(ListBox11, &QListWidget::itemClicked, this, [this] {
        WriteProgramSetting(this, kSave, QStringLiteral("BudgetBalancesYear"),
                            QString::number(ListBox11->selectedIndex()));
    });
    cbFund = named(new QComboBox(tsSelect), QStringLiteral("cbFund"));
    cbFund->setMaxVisibleItems(100);
    DBGrid1 = named(new QTableView(tsSelect), QStringLiteral("DBGrid1"));
    auto* centers = new data::TableModel(CostCenter, this);
    centers->addColumn(QStringLiteral("Code"), QStringLiteral("Code"), {}, 76);
    centers->addColumn(QStringLiteral("Name"), QStringLiteral("Name"), {}, 360);
    ui::attachTableModel(DBGrid1, centers);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Expenses Budget"), tsSelect);
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Revenue Budget"), tsSelect);
    auto* fundRow = new QHBoxLayout;
    fundRow->addWidget(new QLabel(QStringLiteral("FUND"), tsSelect));
    fundRow->addWidget(cbFund, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(fundRow);
    right->addWidget(DBGrid1, 1);
    right->addLayout(ui::buttonRow({Button2, Button1}));
    auto* select = new QHBoxLayout(tsSelect);
    select->addWidget(ListBox11);
    select->addLayout(right, 1);

    lblFund = named(new QLabel(tsRecord), QStringLiteral("lblFund"));
    lblYear = named(new QLabel(tsRecord), QStringLiteral("lblYear"));
    lblRespCenter = named(new QLabel(tsRecord), QStringLiteral("lblRespCenter"));
    DBGrid3 = named(new QTableView(tsRecord), QStringLiteral("DBGrid3"));
    model_ = new data::TableModel(J, this);
    ui::attachTableModel(DBGrid3, model_);
    // A click on a title filters instead of sorting, so the rows keep the ledger's order, on which
    // ToolButton4Click relies when it stops at the balance row. The sections must stay clickable,
    // or sectionClicked would not fire.
    DBGrid3->setSortingEnabled(false);
    DBGrid3->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid3->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmBudgetBalances::DBGrid3TitleClick);
    connect(DBGrid3, &QTableView::doubleClicked, this, [this] { DBGrid3DblClick(); });
    PopupMenu1 = named(new QMenu(DBGrid3), QStringLiteral("PopupMenu1"));
    Copy1 = named(PopupMenu1->addAction(QStringLiteral("Copy")), QStringLiteral("Copy1"));
    connect(Copy1, &QAction::triggered, this, &TfrmBudgetBalances::Copy1Click);
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid3->viewport()->mapToGlobal(at)); });
    Button3 = ui::namedButton(QStringLiteral("Button3"), QStringLiteral("Clear Filter"), tsRecord);
    connect(Button3, &QPushButton::clicked, this, &TfrmBudgetBalances::Button3Click);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Fund"), tsRecord), 0, 0);
    head->addWidget(lblFund, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Year"), tsRecord), 1, 0);
    head->addWidget(lblYear, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("Responsibility  Center"), tsRecord), 2, 0);
    head->addWidget(lblRespCenter, 2, 1);
    head->setColumnStretch(1, 1);
    auto* record = new QVBoxLayout(tsRecord);
    record->addLayout(head);
    record->addWidget(DBGrid3, 1);
    record->addLayout(ui::buttonRow({Button3}));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    showPage(tsSelect);
}

TfrmBudgetBalances::~TfrmBudgetBalances() {
    if (frmBudgetBalances == this) frmBudgetBalances = nullptr;
}

void TfrmBudgetBalances::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// Back and Export are enabled only with tsRecord, since exporting counts on scope_ and ledger_
// having been filled.
void TfrmBudgetBalances::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    ToolButton2->setEnabled(page == tsRecord);
    ToolButton4->setEnabled(page == tsRecord);
}

// Refills the selection page; a window shown again with the ledger open returns at once and keeps
// it. funds_ and cbFund change only after a successful read, so an index in one fits the other.
void TfrmBudgetBalances::FormShow() {
    if (PageControl1->currentWidget() != tsSelect) return;
    ListBox11->loadStartYear();
    ListBox11->selectIndex(
        ini::IniFile::program().readInteger(kSave, QStringLiteral("BudgetBalancesYear"), 0));
    QList<FundItem> items;
    db::Database& db = DataModule1->IBDatabase1;
    db::Transaction& tr = DataModule1->xIBTransaction1;
    const bool read = RunInTransaction(this, tr, [&] {
        for (const FundItem& item : LoadFundItems(db, tr))
            if (!item.FundCode.startsWith(QLatin1String("300"))) items << item;
        db::Query q(db, tr);
        q.setSql(QStringLiteral("SELECT TRIM(CENTERCODE), TRIM(NAME) FROM COSTCENTER ORDER BY CENTERCODE"));
        CostCenter.loadFrom(q,
                            {.fields = {QStringLiteral("Code"), QStringLiteral("Name")}, .trimText = true});
    });
    if (!read) return;
    // One entry is added to the funds that were read, so funds_ is not empty here and index 0 can
    // be selected without a check.
    items << FundItem{QStringLiteral("SHF"), QStringLiteral("400"), QStringLiteral("00")};
    funds_ = items;
    cbFund->clear();
    for (const FundItem& item : funds_)
        cbFund->addItem(item.Text);
    cbFund->setCurrentIndex(0);
    CostCenter.first();
}

// Checks the whole selection at once, reads the ledger and opens its page. The read fills a local
// ledger, so on failure ledger_ and J stay as they were. scope_ and the labels have changed by
// then, but the selection page stays in front, where Export is disabled.
void TfrmBudgetBalances::DBGrid1DblClick() {
    const std::optional<int> year = ListBox11->selectedYear();
    const int fund = cbFund->currentIndex();
    const int row = ui::currentRow(DBGrid1);
    if (!year || fund < 0 || fund >= funds_.size() || row < 0 || row >= CostCenter.recordCount()) {
        ui::prompts().error(this,
                            QStringLiteral("Please select a year, a fund and a responsibility center."));
        return;
    }
    const FundItem& item = funds_[fund];
    const data::Record center = CostCenter.record(row);
    // The unit code goes along for fund 100 only; for fund 200, say, that part of the scope is an
    // empty string.
    scope_ = BudgetLedgerScope{BudgetFundKey(item), item.FundCode,
                               item.FundCode == QLatin1String("100") ? item.UnitCode : QString(), *year,
                               center.asString(QStringLiteral("Code"))};
    centerName_ = center.asString(QStringLiteral("Name"));
    fundText_ = item.Text;
    lblFund->setText(fundText_);
    lblYear->setText(QString::number(*year));
    lblRespCenter->setText(centerName_);
    BudgetLedger ledger;
    const bool read = RunInTransaction(this, DataModule1->xIBTransaction1, [&] {
        ledger = LoadBudgetLedger(DataModule1->IBDatabase1, DataModule1->xIBTransaction1, scope_);
    });
    if (!read) return;
    ledger_ = ledger;
    fillLedger();
    showPage(tsRecord);
}

// Rebuilds J from ledger_, because the number of accounts can differ between ledgers. Fields and
// grid columns are added in the same order: four fixed ones, then one per account, so three
// accounts give seven columns, ACCT1 to ACCT3 last. Copy1Click depends on this order when it
// treats columns from index 3 on as amounts.
void TfrmBudgetBalances::fillLedger() {
    using data::FieldType;
    // A filter left from the previous ledger names one of its fields, perhaps an account that the
    // new ledger lacks, so it goes before the fields do.
    J.clearFilter();
    J.clearFields();
    J.addField(QStringLiteral("Date"), FieldType::Date);
    J.addField(QStringLiteral("RefNum"), FieldType::Text, 30);
    J.addField(QStringLiteral("Particulars"), FieldType::Text, 100);
    J.addField(QStringLiteral("Appropriation"), FieldType::Currency);
    QList<data::TableModel::Column> columns{
        {QStringLiteral("Date"), QStringLiteral("Date"), 80, {}, QStringLiteral("mm/dd/yyyy")},
        {QStringLiteral("RefNum"), QStringLiteral("RefNum"), 150},
        {QStringLiteral("Particulars"), QStringLiteral("Particulars"), 200},
        {QStringLiteral("Appropriation"), QStringLiteral("Appropriation"), 120, {}, kAmount}};
    // As many account columns as the ledger meets.
    for (int c = 0; c < ledger_.Accounts.size(); ++c) {
        J.addField(accountField(c), FieldType::Currency);
        columns << data::TableModel::Column{accountField(c), ledger_.Accounts[c], 120, {}, kAmount};
    }
    model_->setColumns(columns);
    J.disableControls();
    for (const BudgetLedgerRow& r : ledger_.Rows) {
        J.append();
        // Rows without a valid date keep a null Date, which copying turns into an empty cell and
        // the export skips.
        if (r.Date.isValid()) J.setValue(QStringLiteral("Date"), r.Date);
        J.setValue(QStringLiteral("RefNum"), r.RefNum);
        J.setValue(QStringLiteral("Particulars"), r.Particulars);
        // Amounts is keyed by position in ledger_.Accounts, so key 2 fills ACCT3. Accounts without
        // an entry stay null, and DBGrid3TitleClick uses that to tell which rows concern an
        // account.
        for (auto it = r.Amounts.begin(); it != r.Amounts.end(); ++it)
            J.setValue(accountField(it.key()), it.value());
        J.post();
    }
    J.enableControls();
    J.first();
    ui::applyColumnWidthHints(DBGrid3);
}

// Narrows the grid to the rows with a value in the clicked column; the balance and annual budget
// rows stay whatever the column holds. Clicking the title of ACCT2 hides an ordinary row that has
// an amount in ACCT1 alone. Button3Click takes the filter off again.
void TfrmBudgetBalances::DBGrid3TitleClick(int column) {
    if (column < 0 || column >= model_->columnCount()) return;
    const QString field = model_->column(column).field;
    // The filter outlives this call, so it holds its own copy of the field name.
    J.setFilter([field](const data::Record& r) {
        const QString p = r.asString(QStringLiteral("Particulars"));
        return !r.isNull(field) || p == kBalance || p == kAnnualBudget;
    });
}

void TfrmBudgetBalances::Button3Click() {
    J.clearFilter();
}

// Drills down by the reference number of the row; a row whose RefNum is blank has nothing to look
// up and is passed over.
void TfrmBudgetBalances::DBGrid3DblClick() {
    const int row = ui::currentRow(DBGrid3);
    if (row < 0 || row >= J.recordCount()) return;
    const QString number = J.record(row).asString(QStringLiteral("RefNum")).trimmed();
    if (!number.isEmpty()) DrillDownJEV(number, DrillDownReturn::Ledgers);
}

// Puts the titles and the rows of J on the clipboard as tab-separated text, with a CRLF after each
// line, the last one included.
void TfrmBudgetBalances::Copy1Click() {
    QStringList lines;
    QStringList head;
    for (int c = 0; c < model_->columnCount(); ++c)
        head << model_->column(c).title;
    lines << head.join(QLatin1Char('\t'));
    for (int r = 0; r < J.recordCount(); ++r) {
        const data::Record rec = J.record(r);
        QStringList cells;
        // A null gives an empty cell, not a missing one, so later cells stay under their titles.
        // In Qt's date pattern MM is the month and mm the minutes, so the lower-case pattern of
        // the grid column cannot be reused here.
        for (int c = 0; c < model_->columnCount(); ++c) {
            const QString field = model_->column(c).field;
            if (rec.isNull(field))
                cells << QString();
            else if (field == QLatin1String("Date"))
                cells << rec.asDate(field).toString(QStringLiteral("MM/dd/yyyy"));
            else if (c >= 3)
                cells << rec.asCurrency(field).toPlainString();
            else
                cells << rec.asString(field);
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void TfrmBudgetBalances::ToolButton4Click() {
    xlsx::SpreadsheetApp app(this);
    // Year 2024 and center 1011 give the name "2024 1011 budget-balance.xlsx".
    const QString name = QStringLiteral("%1 %2 budget-balance.xlsx").arg(scope_.Year).arg(scope_.Center);
    if (!app.openTemplate(xlsx::SpreadsheetApp::templatePath(QStringLiteral("templates"),
                                                             QStringLiteral("template budget-balance.xlsx")),
                          name))
        return;
    using xlsx::CellRef;
    xlsx::Worksheet& s = app.workbook().sheet(QStringLiteral("Sheet1"));
    s.setText(CellRef{1, 1}, HeadingLine1);
    s.setText(CellRef{2, 1}, HeadingLine2);
    s.setText(CellRef{4, 3}, fundText_);
    s.setText(CellRef{5, 3}, QString::number(scope_.Year));
    s.setText(CellRef{6, 3}, centerName_);
    // CellRef takes the row, then the column. Account 0 goes to column 5 and account 2 to column
    // 7; the amounts below use the same 5 + c, so each stands under its title in row 9.
    for (int c = 0; c < ledger_.Accounts.size(); ++c)
        s.setText(CellRef{9, 5 + c}, ledger_.Accounts[c]);
    // Writing starts at row 10, and up to three records need no inserted rows. With 8 records, 5
    // rows are inserted at row 12. This has to come before writing, because inserting later would
    // move rows already filled.
    if (J.recordCount() > 3) s.insertRows(12, J.recordCount() - 3);
    int row = 10;
    for (int r = 0; r < J.recordCount(); ++r) {
        const data::Record rec = J.record(r);
        // The first balance row ends the export and is not written itself, though recordCount()
        // above has counted it.
        if (rec.asString(QStringLiteral("Particulars")) == kBalance) break;
        if (!rec.isNull(QStringLiteral("Date")))
            s.setDate(CellRef{row, 1}, rec.asDate(QStringLiteral("Date")));
        s.setText(CellRef{row, 2}, rec.asString(QStringLiteral("RefNum")));
        s.setText(CellRef{row, 3}, rec.asString(QStringLiteral("Particulars")));
        for (int c = 0; c < ledger_.Accounts.size(); ++c) {
            // Null amounts are skipped, so no zero is written for an account that the row does not
            // concern.
            if (rec.isNull(accountField(c))) continue;
            s.setNumber(CellRef{row, 5 + c}, rec.asCurrency(accountField(c)));
            s.setNumberFormat(xlsx::Range(CellRef{row, 5 + c}), xlsx::numfmt::Accounting2);
        }
        ++row;
    }
    app.finish();
}

} // namespace vantor
