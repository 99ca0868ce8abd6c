// The responsibility-center window's controls, built in code.
#include "core/DataModule.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/TableModel.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "statements/window/CCBalances.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using ui::named;

namespace {

// Amounts as the statements show them: negatives in parentheses, zero as nothing.
const QString kAmount = QStringLiteral(",0.00;(,0.00); ");

// Created without a parent; the page's layout gives it one when the row is added. The alignment
// makes the figures end at the right like a column of amounts.
QLabel* totalLabel(const QString& name) {
    QLabel* l = named(new QLabel, name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The same 110 as the Debit and Credit columns, so a total gets at least the width of its
    // column.
    l->setMinimumWidth(110);
    return l;
}

QLabel* heading(const QString& name) {
    QLabel* l = named(new QLabel, name);
    // The font is changed on a copy and set back, which keeps the family the label already had.
    QFont f = l->font();
    f.setPointSize(12);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: navy"));
    return l;
}

// Enter on a grid row does what a double click does, for the keyboard's user.
bool enterActs(const QKeyEvent& key, const std::function<void()>& act) {
    // Return is the main keyboard's key and Enter the keypad's, so both are tested. Other events
    // answer false and are not acted on; true reports the key as used.
    if (key.type() != QEvent::KeyPress || (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter))
        return false;
    act();
    return true;
}

// A row of the two totals, right-aligned under the grid's amount columns.
QHBoxLayout* totalsRow(QLabel* debit, QLabel* credit) {
    // The layout has no parent yet; the page's addLayout takes ownership of it. The stretch in
    // front pushes the caption and both labels to the right edge.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Totals")));
    row->addWidget(debit);
    row->addWidget(credit);
    return row;
}

} // namespace

// Reads DataModule1 at once, so the data module must exist before a window is made this way.
TfrmCCBalances::TfrmCCBalances(QWidget* parent) : TfrmCCBalances(DataModule1->IBDatabase1, parent) {}

// Qt::Window keeps this a top-level window even when a parent is given. The database is held by
// reference and must outlive the window.
TfrmCCBalances::TfrmCCBalances(db::Database& database, QWidget* parent)
    : QWidget(parent, Qt::Window), db_(database) {
    setObjectName(QStringLiteral("frmCCBalances"));
    setWindowTitle(QStringLiteral("Responsibility Center Balances"));
    resize(980, 620);

    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolButton1 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton3"), QStringLiteral("Print"));
    // Set by hand because tsGridShow does not run for the first page: the page signal is connected
    // only at the end of this constructor.
    ToolButton2->setEnabled(false);
    ToolButton3->setEnabled(false);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmCCBalances::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmCCBalances::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmCCBalances::ToolButton3Click);

    // The tables get their fields before the pages are built, since the page builders put the grid
    // models on them.
    statements::DefineCentersTable(CC);
    statements::DefineCenterLedgerTable(Trans);
    statements::DefineCenterSummaryTable(L);

    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    // The builders also fill the public control pointers. All three must have run before the
    // window is shown, because FormShow and the page handlers use those pointers unchecked.
    tsGrid = buildGridPage();
    tsSL = buildLedgerPage();
    tsSummary = buildSummaryPage();
    for (QWidget* page : {tsGrid, tsSL, tsSummary})
        PageControl1->addWidget(page);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    // The stretch of 1 gives the pages all the height the toolbar leaves.
    layout->addWidget(PageControl1, 1);

    PageControl1->setCurrentWidget(tsGrid);
    // Connected last on purpose of order: adding the first page makes it current and emits
    // currentChanged, and pageShown should not run while the window is still being built. From
    // here on each page change passes through it.
    connect(PageControl1, &QStackedWidget::currentChanged, this,
            [this] { pageShown(PageControl1->currentWidget()); });
}

// Page and controls start without parents; the layout hands the controls to the page, and the
// stack takes over the page.
QWidget* TfrmCCBalances::buildGridPage() {
    auto* page = named(new QWidget, QStringLiteral("tsGrid"));
    Label39 = heading(QStringLiteral("Label39"));
    // Raises the caption from the 12 points of heading to 16 and keeps bold and color.
    QFont big = Label39->font();
    big.setPointSize(16);
    Label39->setFont(big);
    Label40 = named(new QLabel, QStringLiteral("Label40"));
    Label40->hide(); // never shown

    Button10 = ui::namedButton(QStringLiteral("Button10"), QStringLiteral("General Fund"));
    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("SEF"));
    connect(Button10, &QPushButton::clicked, this, &TfrmCCBalances::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &TfrmCCBalances::Button11Click);
    cbFund = named(new QComboBox, QStringLiteral("cbFund"));
    // Not editable, so currentText is one of the entries FormShow loaded, or empty when there are
    // none. The loaders pass that text to the queries.
    cbFund->setEditable(false);
    cbFund->setMinimumWidth(260);

    ListBox11 = named(new ui::YearList, QStringLiteral("ListBox11"));
    ListBox12 = named(new ui::MonthList, QStringLiteral("ListBox12"));
    ListBox11->setFixedWidth(90);
    ListBox12->setFixedWidth(120);
    // itemClicked comes from the mouse, not from selectIndex, so restoring the saved year in
    // FormShow does not write it back. A year chosen by keyboard is saved by FormClose.
    connect(ListBox11, &QListWidget::itemClicked, this, &TfrmCCBalances::ListBox11Click);

    RadioButton1 = named(new QRadioButton(QStringLiteral("Monthly")), QStringLiteral("RadioButton1"));
    RadioButton2 = named(new QRadioButton(QStringLiteral("To-Date")), QStringLiteral("RadioButton2"));
    // Radio buttons with the same parent exclude each other, and the layout gives both to this
    // page. One is always chosen this way, so ChosenPeriod needs to ask RadioButton2 alone.
    RadioButton1->setChecked(true);

    DBGrid1 = named(new QTableView, QStringLiteral("DBGrid1"));
    // The model works on the window's own CC, so the grid and the handlers share one table. As a
    // child of the window it is deleted with it.
    centers_ = new data::TableModel(CC, this);
    centers_->setColumns(
        {{.field = QStringLiteral("Code"), .width = 90}, {.field = QStringLiteral("Name"), .width = 360}});
    ui::attachTableModel(DBGrid1, centers_);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmCCBalances::DBGrid1DblClick);
    // Enter runs the very handler of the double click, so the checks for a center and a period
    // hold for the keyboard too.
    ui::setGridKeyHandler(DBGrid1,
                          [this](QKeyEvent& key) { return enterActs(key, [this] { DBGrid1DblClick(); }); });

    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Summary"));
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Accummulated"));
    connect(Button2, &QPushButton::clicked, this, &TfrmCCBalances::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmCCBalances::Button1Click);

    auto* choices = new QVBoxLayout;
    choices->addWidget(Button10);
    choices->addWidget(Button11);
    choices->addSpacing(8);
    choices->addWidget(new QLabel(QStringLiteral("Fund")));
    choices->addWidget(cbFund);
    choices->addSpacing(8);
    choices->addWidget(RadioButton1);
    choices->addWidget(RadioButton2);
    choices->addSpacing(8);
    choices->addWidget(Button2);
    choices->addWidget(Button1);
    choices->addStretch(1);

    auto* grid = new QGridLayout(page);
    auto* title = new QHBoxLayout;
    title->addWidget(Label39);
    title->addWidget(Label40);
    title->addStretch(1);
    // The title spans all four columns; below it stand years, months, choices and the centers
    // grid.
    grid->addLayout(title, 0, 0, 1, 4);
    grid->addWidget(ListBox11, 1, 0);
    grid->addWidget(ListBox12, 1, 1);
    grid->addLayout(choices, 1, 2);
    grid->addWidget(DBGrid1, 1, 3);
    // Only the grid's column stretches, so a wider window gives its room to the center names and
    // the lists keep their fixed widths.
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget* TfrmCCBalances::buildLedgerPage() {
    auto* page = named(new QWidget, QStringLiteral("tsSL"));
    lblFund = heading(QStringLiteral("lblFund"));
    Label4 = heading(QStringLiteral("Label4"));

    DBGrid2 = named(new QTableView, QStringLiteral("DBGrid2"));
    ledger_ = new data::TableModel(Trans, this);
    // The widths add up to 765, which leaves room in the initial window width of 980. With kAmount
    // a debit of 1250.5 shows as 1,250.50, and -1250.5 as (1,250.50).
    ledger_->setColumns({{.field = QStringLiteral("Date"), .width = 85, .format = data::kDateFormat},
                         {.field = QStringLiteral("JEVNum"), .width = 150},
                         {.field = QStringLiteral("Payee"), .width = 220},
                         {.field = QStringLiteral("AcctCode"), .width = 90},
                         {.field = QStringLiteral("Debit"), .width = 110, .format = kAmount},
                         {.field = QStringLiteral("Credit"), .width = 110, .format = kAmount}});
    ui::attachTableModel(DBGrid2, ledger_);
    connect(DBGrid2, &QTableView::doubleClicked, this, &TfrmCCBalances::DBGrid2DblClick);
    ui::setGridKeyHandler(DBGrid2,
                          [this](QKeyEvent& key) { return enterActs(key, [this] { DBGrid2DblClick(); }); });
    lblSLDebit = totalLabel(QStringLiteral("lblSLDebit"));
    lblSLCredit = totalLabel(QStringLiteral("lblSLCredit"));

    CheckBox1 = named(new QCheckBox(QStringLiteral("Acct Code")), QStringLiteral("CheckBox1"));
    cbCode = named(new QComboBox, QStringLiteral("cbCode"));
    cbCode->setEditable(false);
    cbCode->setMinimumWidth(120);
    // Uses clicked, not toggled: tsSLShow unticks the box in code while it empties the ledger, and
    // that must not start applyFilter.
    connect(CheckBox1, &QCheckBox::clicked, this, &TfrmCCBalances::CheckBox1Click);
    // This signal also fires when code changes the list, which is why tsSLShow blocks it while
    // clearing and refilling.
    connect(cbCode, &QComboBox::currentIndexChanged, this, &TfrmCCBalances::cbCodeChange);

    // These six stay out of sight, but Label11, Label12, Label1 and Label3 are written on every
    // successful ledger or summary load, so they must be created.
    Label6 = named(new QLabel(QStringLiteral("This Month")), QStringLiteral("Label6"));
    Label11 = totalLabel(QStringLiteral("Label11"));
    Label12 = totalLabel(QStringLiteral("Label12"));
    Label5 = named(new QLabel(QStringLiteral("Accummulated")), QStringLiteral("Label5"));
    Label1 = totalLabel(QStringLiteral("Label1"));
    Label3 = totalLabel(QStringLiteral("Label3"));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lblFund);
    layout->addWidget(Label4);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(totalsRow(lblSLDebit, lblSLCredit));
    auto* filter = new QHBoxLayout;
    filter->addWidget(CheckBox1);
    filter->addWidget(cbCode);
    filter->addStretch(1);
    layout->addLayout(filter);
    // The hidden labels still go into layouts, which gives them the page as parent and so an owner
    // that deletes them.
    auto* month = new QHBoxLayout;
    month->addStretch(1);
    month->addWidget(Label6);
    month->addWidget(Label11);
    month->addWidget(Label12);
    auto* year = new QHBoxLayout;
    year->addStretch(1);
    year->addWidget(Label5);
    year->addWidget(Label1);
    year->addWidget(Label3);
    layout->addLayout(month);
    layout->addLayout(year);
    // Created hidden; nothing shows them.
    for (QLabel* hidden : {Label6, Label11, Label12, Label5, Label1, Label3})
        hidden->hide();
    // An explicit hide() lasts when the page is shown later, as Qt shows only the children that
    // were not hidden this way.
    return page;
}

QWidget* TfrmCCBalances::buildSummaryPage() {
    auto* page = named(new QWidget, QStringLiteral("tsSummary"));
    Label13 = heading(QStringLiteral("Label13"));
    Label14 = heading(QStringLiteral("Label14"));
    DBGrid3 = named(new QTableView, QStringLiteral("DBGrid3"));
    // Shows L, which tsSummaryShow empties and refills; there is no filter on this page, so its
    // totals cover the whole summary.
    summary_ = new data::TableModel(L, this);
    summary_->setColumns({{.field = QStringLiteral("AcctCode"), .width = 90},
                          {.field = QStringLiteral("AcctName"), .width = 360},
                          {.field = QStringLiteral("Debit"), .width = 110, .format = kAmount},
                          {.field = QStringLiteral("Credit"), .width = 110, .format = kAmount}});
    ui::attachTableModel(DBGrid3, summary_);
    // A summary row is an account, not a voucher: a double click there opens nothing.
    lblSumDebit = totalLabel(QStringLiteral("lblSumDebit"));
    lblSumCredit = totalLabel(QStringLiteral("lblSumCredit"));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label13);
    layout->addWidget(Label14);
    layout->addWidget(DBGrid3, 1);
    // Same row as on the ledger page; showTotals fills both pairs of labels together.
    layout->addLayout(totalsRow(lblSumDebit, lblSumCredit));
    return page;
}

} // namespace vantor
