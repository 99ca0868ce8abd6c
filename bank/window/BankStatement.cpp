/*
 * Lets the user pick a fund, bank account and month, then shows the bank's statement lines beside
 * the book lines, matches the two and saves the statement. FormShow restores the last choices and
 * fills the funds, cbFundChange lists the accounts in B, and a double click there sets opened_ and
 * loads T (bank) and J (book). Editing, pasting and saving all work on T for the month in opened_.
 * storedText_ holds the statement text as last read or saved and goes along with each save, so
 * that a change made elsewhere is noticed. changes_ tracks unsaved edits and is consulted before
 * another account is opened or the window closes.
 */
#include "bank/window/BankStatement.h"

#include "bank/StatementStore.h"
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/WindowWork.h"
#include "jev/window/JEV.h"
#include "platform/data/DataError.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vantor {

using ui::named;
using namespace bank;

namespace {

// Serves both as a button caption and as the settings section under which the window's choices are
// kept. Changing the wording would lose the saved choices.
const QString kSave = QStringLiteral("Save");
const QString kAmountFormat = QStringLiteral(",0.00;(,0.00); ");
const QString kSelectPeriod = QStringLiteral("Please select year and month.");
const QString kSelectAccount = QStringLiteral("Please select a bank account.");
// The set value of the Stray, Matched and Reconciled flags; an unset flag is left empty.
const QString kYes = QStringLiteral("Y");

QString balanceText(Currency c) {
    return c.format();
}

QLabel* amountLabel(const QString& name, QWidget* parent) {
    auto* l = named(new QLabel(parent), name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(100);
    return l;
}

// Row numbers of the fully selected rows, lowest first, since the selection model does not promise
// an order. A row counts only when all its columns are selected, so with single-cell selection in
// DBGrid5 the list is empty. The numbers are used directly as record numbers of the table behind
// the grid.
QList<int> selectedRows(const QTableView* grid) {
    QList<int> rows;
    if (!grid->selectionModel()) return rows;
    for (const QModelIndex& i : grid->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Keeps an empty amount apart from a zero, so both the matching and the saved lines see "none"
// where nothing was entered.
std::optional<Currency> optionalAmount(const data::Record& r, const QString& field) {
    if (r.isNull(field)) return std::nullopt;
    return r.asCurrency(field);
}

} // namespace

// Creates the pages, then the tables, then the widgets: the models built on the pages refer to the
// tables' fields, and showPage at the end needs the toolbar buttons and every page in place.
TfrmBankStatement::TfrmBankStatement(QWidget* parent)
    : QWidget(parent, Qt::Window), IBTransaction1(DataModule1->IBDatabase1) {
    setObjectName(QStringLiteral("frmBankStatement"));
    setWindowTitle(QStringLiteral("Bank Reconciliation"));
    resize(1100, 680);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::toolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"),
                                    QStyle::SP_DialogCloseButton);
    ToolButton3 = ui::toolBarButton(bar, QStringLiteral("ToolButton3"), kSave, QStyle::SP_DialogSaveButton);
    ToolButton2 =
        ui::toolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"), QStyle::SP_ArrowBack);
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmBankStatement::ToolButton2Click);

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    // With the tab bar hidden, the user changes pages only through code, so showPage can keep the
    // toolbar buttons in step with the page.
    PageControl1->tabBar()->hide();
    auto page = [this](QWidget*& p, const char* name, const QString& caption) {
        p = named(new QWidget, QString::fromLatin1(name));
        PageControl1->addTab(p, caption);
    };
    page(tsGrid, "tsGrid", QStringLiteral("List"));
    page(tsReport, "tsReport", QString());
    page(tsReconcile, "tsReconcile", QString());
    page(tsRecord, "tsRecord", QStringLiteral("Record"));
    page(tsVerify, "tsVerify", QString());
    page(tsOutstanding, "tsOutstanding", QString());

    defineTables();
    buildListPage();
    buildStatementPage();
    buildReconcilePage();
    buildRecordPages();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    ToolButton3->setEnabled(false);
    showPage(tsGrid);
}

TfrmBankStatement::~TfrmBankStatement() {
    if (frmBankStatement == this) frmBankStatement = nullptr;
}

// Sets up the in-memory tables and the hooks on T. Field names given here are repeated as text in
// the grid models and in the methods that fill and read the tables, so a rename has to be made in
// all of them.
void TfrmBankStatement::defineTables() {
    using data::FieldType;
    B.addField(QStringLiteral("Code"), FieldType::Text, 30);
    B.addField(QStringLiteral("Name"), FieldType::Text, 100);

    // Text and not a date, so that a date stays as it was typed, pasted or stored. The hook below
    // checks it; J's dates come from the books and are real dates.
    T.addField(QStringLiteral("Date"), FieldType::Text, 20);
    T.addField(QStringLiteral("TranCode"), FieldType::Text, 12);
    T.addField(QStringLiteral("CheckNum"), FieldType::Text, 15);
    T.addField(QStringLiteral("Debit"), FieldType::Currency);
    T.addField(QStringLiteral("Credit"), FieldType::Currency);
    T.addField(QStringLiteral("Stray"), FieldType::Text, 1);
    T.addField(QStringLiteral("Matched"), FieldType::Text, 1);
    T.addField(QStringLiteral("JevNum"), FieldType::Text, 30);
    T.addField(QStringLiteral("No"), FieldType::Integer);
    T.addSumAggregate(QStringLiteral("TotalDebit"), QStringLiteral("Debit"));
    T.addSumAggregate(QStringLiteral("TotalCredit"), QStringLiteral("Credit"));
    // A bank line belongs to the opened month: every post checks its date.
    T.beforePost = [this] {
        // Without an opened month there are no limits to check against. Loading, pasting, matching
        // and typing all post through here, so opened_ must already be the right month when lines
        // are added.
        if (!opened_) return;
        try {
            CheckStatementDate(T.asString(QStringLiteral("Date")), opened_->FirstDay, opened_->lastDay());
        } catch (const StatementError& e) {
            // Changes the exception type: code that posts to T, such as Button12Click, catches
            // DataError and not StatementError.
            throw data::DataError(e.message());
        }
    };
    // This number has to agree with the line's position counted from 1, because runMatching writes
    // position + 1 into J's TNum while Button12Click copies No into it.
    T.onNewRecord = [this] { T.setValue(QStringLiteral("No"), T.recordCount()); };
    // Totals and the ending balance follow each posted line, so code that posts to T needs no
    // refresh for them.
    T.afterPost.add([this] { showBalances(); });

    J.addField(QStringLiteral("Date"), FieldType::Date);
    J.addField(QStringLiteral("JEVNum"), FieldType::Text, 30);
    J.addField(QStringLiteral("JEVType"), FieldType::Text, 12);
    // One book line can cover several checks; their numbers stand here joined by ", " and
    // runMatching takes them apart again.
    J.addField(QStringLiteral("CheckNum"), FieldType::Text, 60);
    J.addField(QStringLiteral("Debit"), FieldType::Currency);
    J.addField(QStringLiteral("Credit"), FieldType::Currency);
    J.addField(QStringLiteral("Reconciled"), FieldType::Text, 1);
    // The number of the bank line this book line was matched with, as shown in the No column of
    // the bank grid.
    J.addField(QStringLiteral("TNum"), FieldType::Integer);
    J.addField(QStringLiteral("Payee"), FieldType::Text, 100);
    J.addSumAggregate(QStringLiteral("TotalDebit"), QStringLiteral("Debit"));
    J.addSumAggregate(QStringLiteral("TotalCredit"), QStringLiteral("Credit"));

    Checks.addField(QStringLiteral("CheckNum"), FieldType::Text, 20);
    Checks.addField(QStringLiteral("Amount"), FieldType::Currency);
    Checks.addField(QStringLiteral("CheckDate"), FieldType::Date);
    Checks.addField(QStringLiteral("Payee"), FieldType::Text, 60);
    Checks.addField(QStringLiteral("JEVNum"), FieldType::Text, 30); // a voucher number whole
}

// Builds the page with year, month, fund and accounts. The choices made here decide what
// DBGrid4DblClick opens and where Button11Click stores the outstanding checks.
void TfrmBankStatement::buildListPage() {
    ListBox11 = named(new ui::YearList(tsGrid), QStringLiteral("ListBox11"));
    ListBox12 = named(new ui::MonthList(tsGrid), QStringLiteral("ListBox12"));
    cbFund = named(new QComboBox(tsGrid), QStringLiteral("cbFund"));
    cbFund->setEditable(false);
    cbFund->setMaxVisibleItems(100); // every item at once
    // activated() reports the user's choice only. Setting the index from code does not raise it,
    // which is why FormShow calls cbFundChange itself.
    connect(cbFund, &QComboBox::activated, this, [this] { cbFundChange(); });

    DBGrid4 = named(new QTableView(tsGrid), QStringLiteral("DBGrid4"));
    bModel_ = new data::TableModel(B, this);
    bModel_->addColumn(QStringLiteral("Code"), QStringLiteral("Code"), {}, 120);
    bModel_->addColumn(QStringLiteral("Name"), QStringLiteral("Name"), {}, 360);
    ui::attachTableModel(DBGrid4, bModel_);
    connect(DBGrid4, &QTableView::doubleClicked, this, [this] { DBGrid4DblClick(); });
    // The same handler serves the accounts grid and the bank lines grid and tells them apart by
    // focus.
    ui::setGridKeyHandler(DBGrid4, [this](QKeyEvent& k) { return handleBankGridKey(k); });

    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("Button11"), tsGrid);
    connect(Button11, &QPushButton::clicked, this, &TfrmBankStatement::Button11Click);

    Button3 = ui::namedButton(QStringLiteral("Button3"), QStringLiteral("General Fund"), tsGrid);
    Button4 = ui::namedButton(QStringLiteral("Button4"), QStringLiteral("SEF"), tsGrid);
    Button5 = ui::namedButton(QStringLiteral("Button5"), QStringLiteral("Trust Fund"), tsGrid);
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Provident Fund"), tsGrid);
    cbEconUnit = named(new QComboBox(tsGrid), QStringLiteral("cbEconUnit"));
    lblEconUnit = named(new QLabel(QStringLiteral("Econ Unit"), tsGrid), QStringLiteral("lblEconUnit"));
    lblFund = named(new QLabel(tsGrid), QStringLiteral("lblFund"));
    lblTrustCode = named(new QLabel(tsGrid), QStringLiteral("lblTrustCode"));
    // These stay out of sight, but FormShow still fills cbEconUnit and lblFund and hides
    // lblTrustCode, so they must exist.
    for (QWidget* w : std::initializer_list<QWidget*>{Button3, Button4, Button5, Button2, cbEconUnit,
                                                      lblEconUnit, lblFund, lblTrustCode})
        w->hide();

    // The record road's account lists and buttons lie under the accounts grid, which covers them.
    auto* under = named(new QWidget(tsGrid), QStringLiteral("pnlUnderGrid"));
    ListBox1 = named(new QListWidget(under), QStringLiteral("ListBox1"));
    ListBox2 = named(new QListWidget(under), QStringLiteral("ListBox2"));
    ListBox3 = named(new QListWidget(under), QStringLiteral("ListBox3"));
    BitBtn1 = ui::namedButton(QStringLiteral("BitBtn1"), QStringLiteral("Select Bank"), under);
    BitBtn2 = ui::namedButton(QStringLiteral("BitBtn2"), QStringLiteral("Outstanding Checks"), under);
    CheckBox1 = named(new QCheckBox(QStringLiteral("Monthly"), under), QStringLiteral("CheckBox1"));
    auto* underLayout = new QGridLayout(under);
    underLayout->addWidget(ListBox1, 0, 0);
    underLayout->addWidget(ListBox2, 0, 1);
    underLayout->addWidget(ListBox3, 0, 2);
    underLayout->addWidget(BitBtn1, 1, 0);
    underLayout->addWidget(BitBtn2, 1, 1);
    underLayout->addWidget(CheckBox1, 1, 2);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Year"), tsGrid), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Month"), tsGrid), 0, 1);
    lists->addWidget(ListBox11, 1, 0);
    lists->addWidget(ListBox12, 1, 1);
    ListBox11->setMaximumWidth(90);
    ListBox12->setMaximumWidth(120);

    auto* right = new QGridLayout;
    auto* fundRow = new QHBoxLayout;
    fundRow->addWidget(new QLabel(QStringLiteral("FUND"), tsGrid));
    fundRow->addWidget(cbFund, 1);
    fundRow->addWidget(Button11);
    right->addLayout(fundRow, 0, 0);
    right->addWidget(under, 1, 0);
    // Placed in the same layout cell as the panel above; raise() then settles which of the two is
    // on top.
    right->addWidget(DBGrid4, 1, 0);
    DBGrid4->raise();
    right->setRowStretch(1, 1);

    auto* grid = new QHBoxLayout(tsGrid);
    grid->addLayout(lists);
    grid->addLayout(right, 1);
}

// Builds the page with the bank's lines on the left and the book's on the right, each with a
// beginning balance, totals, the sums of the selected rows and an ending balance.
void TfrmBankStatement::buildStatementPage() {
    lblBankName = named(new QLabel(tsReport), QStringLiteral("lblBankName"));
    lblMonthYear = named(new QLabel(tsReport), QStringLiteral("lblMonthYear"));
    QFont heading = lblBankName->font();
    heading.setBold(true);
    lblBankName->setFont(heading);
    lblMonthYear->setFont(heading);

    edtBankBeginning = named(new ui::CurrencyEdit(tsReport), QStringLiteral("edtBankBeginning"));
    // Has no third section, unlike kAmountFormat, whose section for zero is a blank.
    edtBankBeginning->setDisplayFormat(QStringLiteral(",0.00;(,0.00)"));
    // Typing marks the statement as changed, while a new value only refreshes the balances. The
    // labels that showBalances writes to are created further down in this method, so no value may
    // be set before then.
    connect(edtBankBeginning, &ui::CurrencyEdit::textEdited, this, [this] { changes_.markChanged(); });
    connect(edtBankBeginning, &ui::CurrencyEdit::valueChanged, this, [this] { showBalances(); });

    DBGrid5 = named(new QTableView(tsReport), QStringLiteral("DBGrid5"));
    tModel_ = new data::TableModel(T, this);
    tModel_->addColumn({QStringLiteral("No"), QStringLiteral("No"), 36});
    tModel_->addColumn({QStringLiteral("Date"), QStringLiteral("Date"), 90, {}, {}, true});
    tModel_->addColumn({QStringLiteral("TranCode"), QStringLiteral("Code"), 50, {}, {}, true});
    tModel_->addColumn({QStringLiteral("CheckNum"), QStringLiteral("Check No."), 80, {}, {}, true});
    tModel_->addColumn({QStringLiteral("Debit"), QStringLiteral("Debit"), 95, {}, kAmountFormat, true});
    tModel_->addColumn({QStringLiteral("Credit"), QStringLiteral("Credit"), 95, {}, kAmountFormat, true});
    tModel_->addColumn({QStringLiteral("JevNum"), QStringLiteral("JEV No."), 130});
    // Matched is tested first, so a line that is both matched and stray shows blue. Red is left
    // for stray lines still without a match.
    tModel_->setCellColors([](const data::Record& r, int, int) {
        data::TableModel::CellColors c;
        if (r.asString(QStringLiteral("Matched")) == kYes)
            c.foreground = Qt::blue;
        else if (r.asString(QStringLiteral("Stray")) == kYes)
            c.foreground = Qt::red;
        return c;
    });
    ui::attachTableModel(DBGrid5, tModel_, {.readOnly = false});
    connect(tModel_, &data::TableModel::postFailed, this,
            [this](const QString& message) { ui::prompts().error(this, message); });
    ui::setGridKeyHandler(DBGrid5, [this](QKeyEvent& k) { return handleBankGridKey(k); });
    connect(DBGrid5, &QTableView::clicked, this, &TfrmBankStatement::SumSelectedBankLines);
    // Has to follow attachTableModel: a view gets its selection model together with its model, and
    // giving the view another model later would leave this connection on the old one.
    connect(DBGrid5->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmBankStatement::SumSelectedBankLines);
    PopupMenu1 = named(new QMenu(DBGrid5), QStringLiteral("PopupMenu1"));
    Paste1 = named(PopupMenu1->addAction(QStringLiteral("Paste")), QStringLiteral("Paste1"));
    connect(Paste1, &QAction::triggered, this, &TfrmBankStatement::Paste1Click);
    DBGrid5->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view Qt gives this position in viewport coordinates, so it is mapped from
    // the viewport; mapping from the grid would be off by the size of the headers.
    connect(DBGrid5, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid5->viewport()->mapToGlobal(at)); });

    DBGrid6 = named(new QTableView(tsReport), QStringLiteral("DBGrid6"));
    jModel_ = new data::TableModel(J, this);
    jModel_->addColumn(
        {QStringLiteral("Date"), QStringLiteral("Date"), 80, {}, QStringLiteral("mm/dd/yyyy")});
    jModel_->addColumn(QStringLiteral("JEVNum"), QStringLiteral("JEV No."), {}, 130);
    jModel_->addColumn({QStringLiteral("JEVType"), QStringLiteral("J"), 36, Qt::AlignCenter});
    jModel_->addColumn(QStringLiteral("CheckNum"), QStringLiteral("Check No."), {}, 80);
    jModel_->addColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), kAmountFormat, 95);
    jModel_->addColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), kAmountFormat, 95);
    jModel_->addColumn(QStringLiteral("TNum"), QStringLiteral("T"), {}, 36);
    jModel_->setCellColors([](const data::Record& r, int, int) {
        data::TableModel::CellColors c;
        if (r.asString(QStringLiteral("Reconciled")) == kYes) c.foreground = Qt::blue;
        return c;
    });
    ui::attachTableModel(DBGrid6, jModel_);
    // Several book lines can be selected, so that Button12Click can tie all of them to one bank
    // line.
    DBGrid6->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(DBGrid6, &QTableView::clicked, this, &TfrmBankStatement::SumSelectedBookLines);
    connect(DBGrid6->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmBankStatement::SumSelectedBookLines);
    // Opens the voucher of the book line that was double-clicked.
    connect(DBGrid6, &QTableView::doubleClicked, this, [this] { DBGrid3DblClick(); });

    Button8 = ui::namedButton(QStringLiteral("Button8"), kSave, tsReport);
    Button12 = ui::namedButton(QStringLiteral("Button12"), QStringLiteral("Match"), tsReport);
    Button10 = ui::namedButton(QStringLiteral("Button10"), QStringLiteral("Reconcile"), tsReport);
    Button9 = ui::namedButton(QStringLiteral("Button9"), QStringLiteral("Compare"), tsReport);
    CheckBox2 = named(new QCheckBox(QStringLiteral("edit"), tsReport), QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    connect(Button8, &QPushButton::clicked, this, &TfrmBankStatement::Button8Click);
    connect(Button12, &QPushButton::clicked, this, &TfrmBankStatement::Button12Click);
    connect(Button10, &QPushButton::clicked, this, &TfrmBankStatement::Button10Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TfrmBankStatement::CheckBox2Click);
    setBankSelecting(true); // selecting, while the box starts ticked

    lblBankTotalDebit = amountLabel(QStringLiteral("lblBankTotalDebit"), tsReport);
    lblBankTotalCredit = amountLabel(QStringLiteral("lblBankTotalCredit"), tsReport);
    lblBankSelectedDebit = amountLabel(QStringLiteral("lblBankSelectedDebit"), tsReport);
    lblBankSelectedCredit = amountLabel(QStringLiteral("lblBankSelectedCredit"), tsReport);
    lblBankEnding = amountLabel(QStringLiteral("lblBankEnding"), tsReport);
    lblBookBeginning = amountLabel(QStringLiteral("lblBookBeginning"), tsReport);
    lblBookTotalDebit = amountLabel(QStringLiteral("lblBookTotalDebit"), tsReport);
    lblBookTotalCredit = amountLabel(QStringLiteral("lblBookTotalCredit"), tsReport);
    lblBookSelectedDebit = amountLabel(QStringLiteral("lblBookSelectedDebit"), tsReport);
    lblBookSelectedCredit = amountLabel(QStringLiteral("lblBookSelectedCredit"), tsReport);
    lblBookEnding = amountLabel(QStringLiteral("lblBookEnding"), tsReport);

    auto sums = [this](QLabel* debit, QLabel* credit, const QString& caption) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(new QLabel(caption, tsReport));
        row->addWidget(debit);
        row->addWidget(credit);
        return row;
    };
    auto balance = [this](QLabel* value, const QString& caption) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(new QLabel(caption, tsReport));
        row->addWidget(value);
        return row;
    };

    auto* bankSide = new QVBoxLayout;
    auto* beginning = new QHBoxLayout;
    beginning->addWidget(new QLabel(QStringLiteral("Beginning"), tsReport));
    beginning->addWidget(edtBankBeginning);
    beginning->addStretch();
    bankSide->addLayout(beginning);
    bankSide->addWidget(DBGrid5, 1);
    bankSide->addLayout(sums(lblBankTotalDebit, lblBankTotalCredit, QStringLiteral("Total")));
    bankSide->addLayout(sums(lblBankSelectedDebit, lblBankSelectedCredit, QStringLiteral("Selected")));
    bankSide->addLayout(balance(lblBankEnding, QStringLiteral("Ending Balance")));

    auto* bookSide = new QVBoxLayout;
    bookSide->addLayout(balance(lblBookBeginning, QStringLiteral("Beginning Balance")));
    bookSide->addWidget(DBGrid6, 1);
    bookSide->addLayout(sums(lblBookTotalDebit, lblBookTotalCredit, QStringLiteral("Total")));
    bookSide->addLayout(sums(lblBookSelectedDebit, lblBookSelectedCredit, QStringLiteral("Selected")));
    bookSide->addLayout(balance(lblBookEnding, QStringLiteral("Ending Balance")));

    auto* headings = new QVBoxLayout;
    auto* account = new QHBoxLayout;
    account->addWidget(new QLabel(QStringLiteral("Bank Account"), tsReport));
    account->addWidget(lblBankName, 1);
    headings->addLayout(account);
    headings->addWidget(lblMonthYear);

    auto* sides = new QHBoxLayout;
    sides->addLayout(bankSide, 1);
    sides->addLayout(bookSide, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox2);
    buttons->addStretch();
    for (QWidget* b : std::initializer_list<QWidget*>{Button8, Button12, Button9, Button10})
        buttons->addWidget(b);

    auto* report = new QVBoxLayout(tsReport);
    report->addLayout(headings);
    report->addLayout(sides, 1);
    report->addLayout(buttons);
}

void TfrmBankStatement::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// Asks about unsaved changes first, and refusing keeps the window open. Failing to write the
// settings is reported but does not stop the window from closing.
void TfrmBankStatement::closeEvent(QCloseEvent* event) {
    if (!ui::MayDiscardChanges(this, changes_)) {
        event->ignore();
        return;
    }
    try {
        ini::IniFile ini = ini::IniFile::program();
        // List positions are stored, not the year or month themselves. FormShow applies them to
        // the same lists, so they hold only while the lists start at the same entry.
        ini.writeInteger(kSave, QStringLiteral("BankReconYear"), ListBox11->selectedIndex());
        ini.writeInteger(kSave, QStringLiteral("BankReconMM"), ListBox12->selectedIndex());
        ini.writeInteger(kSave, QStringLiteral("BankReconAcct"), ListBox1->currentRow());
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
    QWidget::closeEvent(event);
}

// Switches the page and adjusts the toolbar. Pages not named in a condition leave that button as
// it was: going from tsRecord to tsVerify keeps both buttons enabled, and going from tsGrid to
// tsReport enables Back but leaves Save disabled.
void TfrmBankStatement::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    if (page == tsRecord) ToolButton3->setEnabled(true);
    if (page == tsGrid || page == tsOutstanding) ToolButton3->setEnabled(false);
    if (page == tsRecord || page == tsReport || page == tsOutstanding) ToolButton2->setEnabled(true);
    if (page == tsGrid) ToolButton2->setEnabled(false);
}

// Goes one step back: tsVerify to tsRecord, tsReconcile to tsReport, and the remaining pages to
// the list. Nothing is asked or discarded here, so edits stay in T; the question comes when
// another account is opened or the window closes.
void TfrmBankStatement::ToolButton2Click() {
    QWidget* page = PageControl1->currentWidget();
    if (page == tsRecord || page == tsOutstanding || page == tsReport)
        showPage(tsGrid);
    else if (page == tsVerify)
        showPage(tsRecord);
    else if (page == tsReconcile)
        showPage(tsReport);
}

// Positions in cbFund are positions in funds_, because FormShow fills both from one list. None is
// returned when no fund is chosen, which each caller has to handle.
std::optional<FundItem> TfrmBankStatement::chosenFund() const {
    const int i = cbFund->currentIndex();
    if (i < 0 || i >= funds_.size()) return std::nullopt;
    return funds_[i];
}

// Runs at each show: restores the saved choices, reads the funds and units, and ends by listing
// the accounts of the chosen fund. It does not touch the opened statement.
void TfrmBankStatement::FormShow() {
    const QString fund = CurrentFundCode.left(3);
    if (fund == QLatin1String("100"))
        lblFund->setText(QStringLiteral("GENERAL FUND"));
    else if (fund == QLatin1String("200"))
        lblFund->setText(QStringLiteral("SPECIAL EDUCATION FUND"));
    else if (fund == QLatin1String("300"))
        lblFund->setText(QStringLiteral("TRUST FUND - ") + CurrentFundName);
    lblTrustCode->hide();

    const ini::IniFile ini = ini::IniFile::program();
    // The years must be loaded before a position in the list can be selected.
    ListBox11->loadStartYear();
    ListBox11->selectIndex(ini.readInteger(kSave, QStringLiteral("BankReconYear"), 0));
    ListBox12->selectIndex(ini.readInteger(kSave, QStringLiteral("BankReconMM"), 0));
    const int acct = ini.readInteger(kSave, QStringLiteral("BankReconAcct"), 0);
    // The three lists can differ in length; a saved row beyond a list's end leaves that list
    // without a current row.
    for (QListWidget* l : {ListBox1, ListBox2, ListBox3})
        l->setCurrentRow(acct < l->count() ? acct : -1);

    QList<FundItem> items;
    QStringList units;
    // Stands unless CONFIG holds an account code of its own.
    QString bankAcct = kCashInBank;
    db::Database& db = IBTransaction1.database();
    // Reads into local variables only. The members and combo boxes are changed after the
    // transaction has succeeded, so a failed read leaves the earlier lists whole.
    const bool read = RunInTransaction(this, IBTransaction1, [&] {
        db::Query config(db, IBTransaction1);
        config.setSql(
            QStringLiteral("SELECT FIRST 1 PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'BANKACCTCODE'"));
        config.open();
        if (!config.eof()) bankAcct = config.field(0).asString().trimmed();
        config.close();
        db::Query names(db, IBTransaction1);
        names.setSql(QStringLiteral("SELECT NAME FROM ECONUNITS ORDER BY NAME"));
        for (names.open(); !names.eof(); names.next())
            units << names.field(0).asString().trimmed();
        names.close();
        items = LoadFundItems(db, IBTransaction1);
    });
    if (!read) return;
    bankAcctCode_ = bankAcct;
    cbEconUnit->clear();
    cbEconUnit->addItems(units);
    funds_ = items;
    cbFund->clear();
    for (const FundItem& item : funds_)
        cbFund->addItem(item.Text);
    const int index = ini.readInteger(kSave, QStringLiteral("bankreconfund"), 0);
    // A saved position that no longer fits selects nothing: with five funds, a saved 7 becomes -1,
    // and chosenFund() then returns none.
    cbFund->setCurrentIndex(index >= 0 && index < cbFund->count() ? index : -1);
    cbFundChange();
}

// Lists the bank accounts of the chosen fund. B is emptied first, so without a fund or after a
// failed read the grid shows no accounts of the previous fund.
void TfrmBankStatement::cbFundChange() {
    const std::optional<FundItem> item = chosenFund();
    B.emptyTable();
    if (item) {
        db::Database& db = IBTransaction1.database();
        RunInTransaction(this, IBTransaction1, [&] {
            const QString table = SubsidiaryTableName(item->FundCode);
            // For fund 100 the accounts are further narrowed to one unit. The clause and its bound
            // value depend on the same flag and must stay together, since the other funds' query
            // has no UNIT parameter.
            const bool byUnit = item->FundCode == QLatin1String("100");
            db::Query q(db, IBTransaction1);
            // A table name cannot be a bound parameter, so it is placed in the text; the unit code
            // is a value and is bound.
            q.setSql(QStringLiteral("SELECT TRIM(SUBACCTCODE), TRIM(ACCTNAME) FROM %1"
                                    " WHERE ACCTCODE = '10102010'%2 ORDER BY ACCTCODE, SUBACCTCODE")
                         .arg(table, byUnit ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()));
            if (byUnit) q.bind(QStringLiteral("UNIT"), item->UnitCode);
            B.loadFrom(q, {.fields = {QStringLiteral("Code"), QStringLiteral("Name")}, .trimText = true});
        });
    }
    // Also reached from FormShow, so a saved position that no longer fitted is written back as -1.
    WriteProgramSetting(this, kSave, QStringLiteral("bankreconfund"),
                        QString::number(cbFund->currentIndex()));
}

// Opens the selected account and month. All checks and questions come before the first change, so
// a missing choice or a refusal leaves the statement opened earlier as it is.
void TfrmBankStatement::DBGrid4DblClick() {
    const std::optional<FundItem> fund = chosenFund();
    if (!fund) {
        ui::prompts().error(this, kChooseAFund);
        return;
    }
    const int row = ui::currentRow(DBGrid4);
    if (row < 0 || row >= B.recordCount()) {
        ui::prompts().error(this, kSelectAccount);
        return;
    }
    const std::optional<int> year = ListBox11->selectedYear();
    const int month = ListBox12->selectedMonth();
    if (!year || month == 0) {
        ui::prompts().error(this, kSelectPeriod);
        return;
    }
    // Must run while opened_ still names the old month, because posting the pending row checks its
    // date against opened_. The question about unsaved changes comes after it, so that the entry
    // just finished is no longer pending when the user decides.
    if (!ui::FinishGridEditing(DBGrid5, T, this)) return;
    if (!ui::MayDiscardChanges(this, changes_)) return;

    const data::Record account = B.record(row);
    const QString name = account.asString(QStringLiteral("Name"));
    const QString monthYear = ui::MonthList::monthName(month) + QLatin1Char(' ') + QString::number(*year);
    // Set before any line is loaded, since each post to T checks the date against this month.
    opened_ = BankAccountMonth{fund->FundCode, fund->UnitCode, account.asString(QStringLiteral("Code")),
                               QDate(*year, month, 1)};
    showPage(tsReport);
    lblBankName->setText(name);
    lblMonthYear->setText(monthYear);
    lblReconBankName->setText(name);
    lblReconMonthYear->setText(monthYear);

    // Everything from the previous account is cleared before reading, so a failed load shows an
    // empty statement and not the old lines under the new heading.
    loaded_ = false;
    storedText_.reset();
    T.emptyTable();
    J.emptyTable();
    bookBeginning_ = bookEnding_ = Currency();
    BookSide side;
    db::Database& db = IBTransaction1.database();
    {
        // Filling the editor and the tables is not a user's edit; the tracker stays quiet for the
        // whole block, matching included.
        ui::ChangeTracker::Quiet quiet(changes_);
        loaded_ = RunInTransaction(this, IBTransaction1, [&] {
            // Assigned before LoadStatement reads the lines: if one of them cannot be read,
            // storedText_ still holds the text that was found. The statement and the book side are
            // read in the same transaction.
            storedText_ = ReadStoredStatement(db, IBTransaction1, *opened_);
            const LoadedStatement st = LoadStatement(db, IBTransaction1, *opened_);
            edtBankBeginning->setValue(st.Beginning.value_or(Currency()));
            T.disableControls();
            for (int i = 0; i < st.Lines.size(); ++i)
                appendBankLine(st.Lines[i], st.Stray.value(i));
            T.enableControls();
            side = ReadBookSide(db, IBTransaction1, *opened_);
        });
        // An exception during the load skips the enabling inside the transaction, and the grid
        // would stay frozen without this.
        if (T.controlsDisabled()) T.enableControls();
        if (loaded_) {
            fillBookLines(side);
            // Needs both T and J filled, as it compares the two.
            runMatching();
        }
    }
    changes_.reset();
    T.first();
    // The posts made while loading refreshed the labels with loaded_ still false, which leaves the
    // book balances blank; this call shows them.
    showBalances();
}

// Adds one line at the end of T. Absent amounts are left null so that bankLines() returns them as
// none. The post checks the date and can throw, so callers pass lines whose dates were already
// checked against the opened month.
void TfrmBankStatement::appendBankLine(const StatementLine& line, bool stray) {
    T.append();
    T.setValue(QStringLiteral("Date"), line.Date);
    T.setValue(QStringLiteral("TranCode"), line.TranCode);
    T.setValue(QStringLiteral("CheckNum"), line.CheckNum);
    if (line.Debit) T.setValue(QStringLiteral("Debit"), *line.Debit);
    if (line.Credit) T.setValue(QStringLiteral("Credit"), *line.Credit);
    if (stray) T.setValue(QStringLiteral("Stray"), kYes);
    T.post();
}

// Returns the lines in record order, so entry i is record i of T; runMatching depends on that. The
// Matched, Stray and JevNum fields are not part of the result, so a save does not carry them.
// Callers finish a pending edit first.
QList<StatementLine> TfrmBankStatement::bankLines() const {
    QList<StatementLine> lines;
    for (int i = 0; i < T.recordCount(); ++i) {
        const data::Record r = T.record(i);
        lines << StatementLine{r.asString(QStringLiteral("Date")).trimmed(),
                               r.asString(QStringLiteral("TranCode")).trimmed(),
                               r.asString(QStringLiteral("CheckNum")).trimmed(), optionalAmount(r, "Debit"),
                               optionalAmount(r, "Credit")};
    }
    return lines;
}

// Fills J with the book side in display order and keeps its balances for showBalances. J has to be
// empty beforehand, as the lines are appended.
void TfrmBankStatement::fillBookLines(const BookSide& side) {
    bookBeginning_ = side.Beginning;
    bookEnding_ = side.Ending;
    QList<MatchBookLine> keys;
    // Built one for one from side.Lines, so the positions BookOrder returns can be used to index
    // side.Lines itself.
    for (const BookLine& l : side.Lines)
        keys << MatchBookLine{l.Date, l.JEVNum, l.CheckNums, l.Debit, l.Credit, l.Carried};
    J.disableControls();
    for (int i : BookOrder(keys)) {
        const BookLine& l = side.Lines[i];
        J.append();
        J.setValue(QStringLiteral("Date"), l.Date);
        J.setValue(QStringLiteral("JEVNum"), l.JEVNum);
        J.setValue(QStringLiteral("JEVType"), l.JEVType);
        J.setValue(QStringLiteral("CheckNum"), l.checkNumText());
        if (l.Debit) J.setValue(QStringLiteral("Debit"), *l.Debit);
        if (l.Credit) J.setValue(QStringLiteral("Credit"), *l.Credit);
        J.setValue(QStringLiteral("Payee"), l.Payee);
        J.post();
    }
    J.enableControls();
    J.first();
}

// Matches the bank lines with the book lines and marks both sides. The input is rebuilt from T and
// J, not from the loaded lists, so that positions in the result are record numbers; J in
// particular was filled in another order. Marks are set but not cleared, so it expects freshly
// loaded tables.
void TfrmBankStatement::runMatching() {
    QList<MatchBankLine> bank;
    for (const StatementLine& l : bankLines())
        bank << MatchBankLine{l.CheckNum, l.Debit, l.Credit};
    QList<MatchBookLine> book;
    for (int i = 0; i < J.recordCount(); ++i) {
        const data::Record r = J.record(i);
        QStringList checks;
        // "1001, 1002" becomes two check numbers; an empty field gives none.
        for (const QString& c : r.asString(QStringLiteral("CheckNum")).split(QStringLiteral(", ")))
            if (!c.trimmed().isEmpty()) checks << c.trimmed();
        // J has no field for the carried flag, so the last value is derived: a book line without a
        // voucher number is taken as carried.
        book << MatchBookLine{r.asDate(QStringLiteral("Date")),
                              r.asString(QStringLiteral("JEVNum")),
                              checks,
                              optionalAmount(r, "Debit"),
                              optionalAmount(r, "Credit"),
                              r.asString(QStringLiteral("JEVNum")).isEmpty()};
    }
    const MatchMarks marks = MatchLines(bank, book);
    T.disableControls();
    for (int t = 0; t < bank.size(); ++t) {
        // Unmatched lines are not edited at all, so their date check and the refresh after a post
        // are not run again.
        if (!marks.BankMatched[t]) continue;
        T.moveTo(t);
        T.edit();
        T.setValue(QStringLiteral("Matched"), kYes);
        T.post();
    }
    T.enableControls();
    J.disableControls();
    for (int b = 0; b < book.size(); ++b) {
        // A negative entry means no bank line was found for this book line.
        if (marks.BookToBank[b] < 0) continue;
        J.moveTo(b);
        J.edit();
        J.setValue(QStringLiteral("Reconciled"), kYes);
        // Bank positions count from 0 and the No column from 1: a match with the first bank line
        // is shown as 1.
        J.setValue(QStringLiteral("TNum"), marks.BookToBank[b] + 1);
        J.post();
    }
    J.enableControls();
    J.first();
}

// The same sum as BankEnding(), but taken from the posted lines in T: a beginning of 10,000 with
// debits of 2,500 and credits of 750 gives 8,250. The beginning is rounded as Button8Click rounds
// it, so the label agrees with what is saved.
Currency TfrmBankStatement::bankEnding() const {
    return edtBankBeginning->value().rounded(2) - T.sum(QStringLiteral("Debit")) +
           T.sum(QStringLiteral("Credit"));
}

// Rewrites every total and balance label from the tables and members; only the sums of selected
// rows are kept elsewhere. It is cheap to call again and does not change data.
void TfrmBankStatement::showBalances() {
    lblBankTotalDebit->setText(balanceText(T.sum(QStringLiteral("Debit"))));
    lblBankTotalCredit->setText(balanceText(T.sum(QStringLiteral("Credit"))));
    lblBankEnding->setText(balanceText(bankEnding()));
    // Until a load has succeeded the book balances are unknown, so they are shown blank and not as
    // zero.
    const bool book = loaded_;
    lblBookBeginning->setText(book ? balanceText(bookBeginning_) : QString());
    lblBookEnding->setText(book ? balanceText(bookEnding_) : QString());
    lblBookTotalDebit->setText(balanceText(J.sum(QStringLiteral("Debit"))));
    lblBookTotalCredit->setText(balanceText(J.sum(QStringLiteral("Credit"))));
}

// Appends the bank lines on the clipboard to the opened statement. The whole text is read before T
// is touched, so one bad line adds nothing.
void TfrmBankStatement::Paste1Click() {
    if (!opened_) return;
    // A row still being typed is posted first, so that the pasted lines follow it and do not
    // interrupt it.
    if (!ui::FinishGridEditing(DBGrid5, T, this)) return;
    QList<StatementLine> lines;
    try {
        lines = ParsePastedLines(QApplication::clipboard()->text(), opened_->FirstDay, opened_->lastDay());
    } catch (const StatementError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    if (lines.isEmpty()) return;
    T.disableControls();
    // The stray flag is worked out only when a statement is loaded, so pasted lines start without
    // it. They are not matched here either.
    for (const StatementLine& l : lines)
        appendBankLine(l, false);
    T.enableControls();
    // Posting to T does not mark the window as changed, so it is done here.
    changes_.markChanged();
    showBalances();
}

// Saves the opened statement. After any failure storedText_ and changes_ stay as they were, so the
// edits still count as unsaved and the save can be repeated.
void TfrmBankStatement::Button8Click() {
    if (!opened_) {
        ui::prompts().error(this, kChooseAFund);
        return;
    }
    if (!ui::FinishGridEditing(DBGrid5, T, this)) return;
    const Currency beginning = edtBankBeginning->value().rounded(2);
    const QList<StatementLine> lines = bankLines();
    try {
        // storedText_ is the text this window last knew. SaveStatement compares it with the stored
        // text and refuses with a StatementError when they differ.
        SaveStatement(IBTransaction1.database(), *opened_, beginning, lines, storedText_);
    } catch (const StatementError& e) {
        ui::prompts().error(this, e.message());
        return;
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
        return;
    }
    // Brings the remembered text up to what was just saved. With the old text left here, the next
    // save from this window would be refused as if someone else had changed the statement.
    storedText_ = FormatStatementText(opened_->FirstDay, beginning, lines);
    changes_.reset();
}

// Imports outstanding checks from the clipboard for the account, year and month selected in the
// lists, which need not be those of the opened statement. An opened statement is not reloaded
// afterwards.
void TfrmBankStatement::Button11Click() {
    const std::optional<FundItem> fund = chosenFund();
    if (!fund) {
        ui::prompts().error(this, kChooseAFund);
        return;
    }
    const int row = ui::currentRow(DBGrid4);
    const std::optional<int> year = ListBox11->selectedYear();
    const int month = ListBox12->selectedMonth();
    if (!year || month == 0) {
        ui::prompts().error(this, kSelectPeriod);
        return;
    }
    if (row < 0 || row >= B.recordCount()) {
        ui::prompts().error(this, kSelectAccount);
        return;
    }
    QList<OutstandingCheck> checks;
    try {
        checks = ParseOutstandingChecks(QApplication::clipboard()->text());
    } catch (const StatementError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    // Storing replaces the month's checks, so an empty list would wipe them; it is refused before
    // the question is asked.
    if (checks.isEmpty()) {
        ui::prompts().error(this, QStringLiteral("The clipboard holds no outstanding checks."));
        return;
    }
    const BankAccountMonth target{fund->FundCode, fund->UnitCode,
                                  B.record(row).asString(QStringLiteral("Code")), QDate(*year, month, 1)};
    // Each arg() call fills the lowest markers left: the count takes %1, the four texts %2 to %5
    // and the year %6. Outside the General Fund the unit is shown as "00".
    const QString question =
        QStringLiteral(
            "Store %1 outstanding check(s) of fund %2, unit %3, account %4 for %5 %6? They replace "
            "the checks stored for that month.")
            .arg(checks.size())
            .arg(target.FundCode, target.generalFund() ? target.UnitCode : QStringLiteral("00"),
                 target.Account, ui::MonthList::monthName(month))
            .arg(*year);
    if (!ui::prompts().confirm(this, question)) return;
    try {
        StoreOutstandingChecks(IBTransaction1.database(), target, checks);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

// Switches the bank grid between selecting whole rows, for sums and matching, and editing single
// cells. The model is made read-only as well as the triggers being removed, because
// handleBankGridKey opens editors on its own and looks only at the model.
void TfrmBankStatement::setBankSelecting(bool selecting) {
    tModel_->setReadOnly(selecting);
    if (selecting) {
        DBGrid5->setSelectionBehavior(QAbstractItemView::SelectRows);
        DBGrid5->setSelectionMode(QAbstractItemView::ExtendedSelection);
        DBGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else {
        // Drops the selected rows on the way to editing; the sums of the selection follow through
        // selectionChanged.
        DBGrid5->clearSelection();
        DBGrid5->setSelectionBehavior(QAbstractItemView::SelectItems);
        DBGrid5->setSelectionMode(QAbstractItemView::SingleSelection);
        DBGrid5->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed);
    }
}

void TfrmBankStatement::CheckBox2Click() {
    // A ticked box means editing, so selecting is its opposite.
    setBankSelecting(!CheckBox2->isChecked());
}

// Handles typed letters and Enter for the grids; true means the key is used up, false leaves it to
// the grid. Enter finishes the cell, completes a date from its day and moves on, which allows a
// statement to be typed without the mouse.
bool TfrmBankStatement::handleBankGridKey(QKeyEvent& key) {
    const QString text = key.text();
    // Only a to z need changing; digits, capitals and signs take the grid's usual way.
    if (text.size() == 1 && text[0] >= QLatin1Char('a') && text[0] <= QLatin1Char('z')) {
        // Letters are typed in capitals.
        if (DBGrid4->hasFocus()) return false;
        const QModelIndex at = DBGrid5->currentIndex();
        if (!at.isValid() || tModel_->isReadOnly()) return false;
        // indexWidget() returns the editor open in the cell, or null when the cell is not being
        // edited.
        auto* edit = qobject_cast<QLineEdit*>(DBGrid5->indexWidget(at));
        if (!edit) {
            DBGrid5->edit(at);
            edit = qobject_cast<QLineEdit*>(DBGrid5->indexWidget(at));
            // The cell did not open, for example because its column cannot be edited, so the key
            // is left to the grid.
            if (!edit) return false;
            // A freshly opened editor holds the cell's old text. Clearing it makes the first
            // letter replace that text, while letters typed into an editor already open go in at
            // the cursor.
            edit->clear();
        }
        edit->insert(text.toUpper());
        return true;
    }
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    // While a cell is edited the focus is on its editor and not on the grid, so both are accepted.
    if (!DBGrid5->hasFocus() && !DBGrid5->isAncestorOf(QApplication::focusWidget())) return false;
    if (!opened_) return true;
    const QModelIndex at = DBGrid5->currentIndex();
    const int dateColumn = tModel_->columnOfField(QStringLiteral("Date"));
    const int creditColumn = tModel_->columnOfField(QStringLiteral("Credit"));
    QWidget* editor = at.isValid() ? DBGrid5->indexWidget(at) : nullptr;
    if (editor && at.column() == dateColumn) {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            const QString day = edit->text().trimmed();
            // A day alone is completed from the opened month: in March 2024, "6" becomes
            // 03/06/2024. Text with a slash is left as typed. A day that does not exist, such as
            // 45, is completed as well and then refused by the date check on posting.
            if (!day.isEmpty() && !day.contains(QLatin1Char('/'))) {
                const QString padded = day.size() == 1 ? QLatin1Char('0') + day : day;
                edit->setText(QStringLiteral("%1/%2/%3")
                                  .arg(opened_->FirstDay.month(), 2, 10, QLatin1Char('0'))
                                  .arg(padded)
                                  .arg(opened_->FirstDay.year()));
            }
        }
    }
    // The second test covers a row that is being edited or added while no cell editor is open. If
    // the row is refused, the cursor stays where it is, so the user can correct it.
    if (editor || T.state() != data::TableState::Browse) {
        if (!ui::FinishGridEditing(DBGrid5, T, this)) return true;
        changes_.markChanged();
    }
    if (!at.isValid()) return true;
    // Enter in the credit of the last line starts a new line at its date. In other lines it moves
    // one column to the right, and in the last column it stays.
    if (at.column() == creditColumn && at.row() == T.recordCount() - 1) {
        T.append(); // the new line is posted once its date is typed
        // The appended row already counts in recordCount(), so it is the last one although it is
        // not posted yet.
        const QModelIndex next = tModel_->index(T.recordCount() - 1, dateColumn);
        DBGrid5->setCurrentIndex(next);
    } else if (at.column() + 1 < tModel_->columnCount()) {
        DBGrid5->setCurrentIndex(tModel_->index(at.row(), at.column() + 1));
    }
    return true;
}

// Matches by hand: marks the selected bank lines with the voucher number of the current book line,
// then ties the selected book lines to one bank line. The marks live in T and J only, and the
// window is not marked as changed by them.
void TfrmBankStatement::Button12Click() {
    const int bookRow = ui::currentRow(DBGrid6);
    const QString jevNum = bookRow >= 0 && bookRow < J.recordCount()
                               ? J.record(bookRow).asString(QStringLiteral("JEVNum"))
                               : QString();
    // Both lists are taken before the first edit, because moving and posting in the tables may
    // disturb the selection.
    const QList<int> bankRows = selectedRows(DBGrid5);
    const QList<int> bookRows = selectedRows(DBGrid6);
    // Used when no whole bank row is selected: the book lines are then tied to the current bank
    // line, which itself is not marked.
    int bankPosition = ui::currentRow(DBGrid5);
    for (int r : bankRows) {
        T.moveTo(r);
        T.edit();
        T.setValue(QStringLiteral("Matched"), kYes);
        T.setValue(QStringLiteral("JevNum"), jevNum);
        try {
            T.post();
        } catch (const data::DataError& e) {
            // Posting runs the date check again. A refused line gets its old values back and the
            // method stops: bank lines marked before it stay marked, and no book line has been
            // touched yet.
            T.cancel();
            ui::prompts().error(this, e.message());
            return;
        }
        // Ends at the lowest selected row on the screen: with records 2 and 5 selected, all book
        // lines get the number of record 5.
        bankPosition = r;
    }
    if (bankPosition < 0) return;
    const int tNum = T.record(bankPosition).asInt(QStringLiteral("No"));
    for (int r : bookRows) {
        J.moveTo(r);
        J.edit();
        J.setValue(QStringLiteral("Reconciled"), kYes);
        J.setValue(QStringLiteral("TNum"), tNum);
        J.post();
    }
}

// Runs on clicks and on selection changes. While cells are edited singly no whole row is selected,
// so both sums show zero.
void TfrmBankStatement::SumSelectedBankLines() {
    Currency debit, credit;
    for (int r : selectedRows(DBGrid5)) {
        const data::Record rec = T.record(r);
        debit += rec.asCurrency(QStringLiteral("Debit"));
        credit += rec.asCurrency(QStringLiteral("Credit"));
    }
    lblBankSelectedDebit->setText(balanceText(debit));
    lblBankSelectedCredit->setText(balanceText(credit));
}

// The book side's counterpart, reading J through the selection in DBGrid6.
void TfrmBankStatement::SumSelectedBookLines() {
    Currency debit, credit;
    for (int r : selectedRows(DBGrid6)) {
        const data::Record rec = J.record(r);
        debit += rec.asCurrency(QStringLiteral("Debit"));
        credit += rec.asCurrency(QStringLiteral("Credit"));
    }
    lblBookSelectedDebit->setText(balanceText(debit));
    lblBookSelectedCredit->setText(balanceText(credit));
}

// Handles the double click in DBGrid6, the book lines. A line without a voucher number, such as a
// carried one, has nothing to open and is passed over silently.
void TfrmBankStatement::DBGrid3DblClick() {
    const int row = ui::currentRow(DBGrid6);
    if (row < 0 || row >= J.recordCount()) return;
    const QString number = J.record(row).asString(QStringLiteral("JEVNum")).trimmed();
    if (!number.isEmpty()) DrillDownJEV(number);
}

} // namespace vantor
