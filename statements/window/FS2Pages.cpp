// The financial statements window's controls, built in code.
#include "core/DataModule.h"
#include "platform/data/TableModel.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "statements/StatementSetup.h"
#include "statements/window/FS2.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using ui::named;

namespace {

// The semicolons part the formats for positive, negative and zero amounts: 1234.5 shows as
// 1,234.50, -1234.5 as (1,234.50), and zero as a blank cell.
const QString kAmount = QStringLiteral(",0.00;(,0.00); ");
// The same three sections without decimals, for statement line numbers: 1234 shows as 1,234, and
// an account whose line number is 0 shows a blank.
const QString kLineNumber = QStringLiteral(",0;(,0); ");

} // namespace

// DataModule1 is dereferenced here, so it must exist before a window is made this way. The other
// constructor takes the database directly and does not need it.
TfrmFS2::TfrmFS2(QWidget* parent) : TfrmFS2(DataModule1->IBDatabase1, parent) {}

// Builds the toolbar, the tables' fields, the three pages and the status bar in that order, and
// connects the page signal last. Qt::Window keeps this a window of its own even when it has a
// parent; the parent then only owns it.
TfrmFS2::TfrmFS2(db::Database& database, QWidget* parent) : QWidget(parent, Qt::Window), db_(database) {
    setObjectName(QStringLiteral("frmFS2"));
    setWindowTitle(QStringLiteral("Financial Statements"));
    resize(980, 640);

    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolButton1 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    // The window opens on the main page, where there is nothing to go back to.
    ToolButton2->setEnabled(false);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmFS2::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmFS2::ToolButton2Click);

    // The fields are defined before the pages are built, because the setup and review builders put
    // table models over these tables and name the fields as columns.
    statements::DefineSetupFields(T);
    statements::DefineReviewFields(TB, SL, SL2);

    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    // Each builder also fills the public control pointers of its page, so code that uses those
    // controls must run after these calls.
    TabSheet1 = buildMainPage();
    tsSetup = buildSetupPage();
    TabSheet2 = buildReviewPage();
    // The pages come from the builders without a parent; addWidget hands them to the stack, which
    // then deletes them. The first page added becomes the current one.
    for (QWidget* page : {TabSheet1, tsSetup, TabSheet2}) PageControl1->addWidget(page);

    auto* status = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    StatusPanel0 = named(new QLabel, QStringLiteral("StatusPanel0"));
    status->addWidget(StatusPanel0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(status);

    // The signal is connected after the starting page is set, so building the window does not run
    // pageShown. From then on a switch to a different page runs it; setting the page that is
    // already current sends no signal.
    PageControl1->setCurrentWidget(TabSheet1);
    connect(PageControl1, &QStackedWidget::currentChanged, this, [this] { pageShown(PageControl1->currentWidget()); });
}

// Creates the controls without a parent, connects them, then places them in layouts. Installing
// the layouts on the page is what gives the controls their parent, so a new control must also be
// put in a layout, or it is neither shown on the page nor deleted with it.
QWidget* TfrmFS2::buildMainPage() {
    auto* page = named(new QWidget, QStringLiteral("TabSheet1"));
    Label28 = named(new QLabel, QStringLiteral("Label28"));
    // This is a copy of the label's font; the size and weight take effect only when setFont puts
    // it back.
    QFont big = Label28->font();
    big.setPointSize(16);
    big.setBold(true);
    Label28->setFont(big);
    Label28->setStyleSheet(QStringLiteral("color: navy"));
    Label44 = named(new QLabel, QStringLiteral("Label44"));
    // An explicit hide outlasts showing the page, so the label stays out of sight until code shows
    // it.
    Label44->hide();

    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("General Fund"));
    Button33 = ui::namedButton(QStringLiteral("Button33"), QStringLiteral("SEF"));
    Button34 = ui::namedButton(QStringLiteral("Button34"), QStringLiteral("Trust Fund"));
    Button9 = ui::namedButton(QStringLiteral("Button9"), QStringLiteral("SHF"));
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Provident Fund"));
    // The hidden button is still connected and still placed in the fund column. A Qt layout gives
    // a hidden widget no room, so there is no gap, and showing it later needs no change to the
    // layout.
    Button1->hide();
    connect(Button11, &QPushButton::clicked, this, &TfrmFS2::Button11Click);
    connect(Button33, &QPushButton::clicked, this, &TfrmFS2::Button33Click);
    connect(Button34, &QPushButton::clicked, this, &TfrmFS2::Button34Click);
    connect(Button9, &QPushButton::clicked, this, &TfrmFS2::Button9Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmFS2::Button1Click);

    ListBox11 = named(new ui::YearList, QStringLiteral("ListBox11"));
    ListBox12 = named(new ui::MonthList, QStringLiteral("ListBox12"));
    ListBox11->setFixedWidth(90);
    ListBox12->setFixedWidth(120);
    // itemClicked comes from the mouse only, so selecting a row in code does not run the handler.
    // On a double click Qt sends itemClicked first, so ListBox11Click has already run when
    // ListBox11DblClick starts.
    connect(ListBox11, &QListWidget::itemClicked, this, &TfrmFS2::ListBox11Click);
    connect(ListBox11, &QListWidget::itemDoubleClicked, this, &TfrmFS2::ListBox11DblClick);
    connect(ListBox12, &QListWidget::itemClicked, this, &TfrmFS2::ListBox12Click);

    rbConsolidated = named(new QRadioButton(QStringLiteral("Consolidated")), QStringLiteral("rbConsolidated"));
    rbProper = named(new QRadioButton(QStringLiteral("Proper")), QStringLiteral("rbProper"));
    rbEnterprise = named(new QRadioButton(QStringLiteral("Enterprise")), QStringLiteral("rbEnterprise"));
    // The signal is clicked rather than toggled, so setChecked in code does not run these
    // handlers. The three buttons exclude one another without a button group, because radio
    // buttons with the same parent do so by default.
    connect(rbConsolidated, &QRadioButton::clicked, this, &TfrmFS2::rbConsolidatedClick);
    connect(rbProper, &QRadioButton::clicked, this, &TfrmFS2::rbProperClick);
    connect(rbEnterprise, &QRadioButton::clicked, this, &TfrmFS2::rbEnterpriseClick);
    cbEconUnit = named(new QComboBox, QStringLiteral("cbEconUnit"));
    cbEconUnit->setMinimumWidth(220);
    cbEconUnit->hide();
    // activated is sent when the user picks an entry, even the one already chosen, and not when
    // code fills the list or sets its index.
    connect(cbEconUnit, &QComboBox::activated, this, &TfrmFS2::cbEconUnitSelect);

    CheckBox1 = named(new QCheckBox(QStringLiteral("Comparative Balance Sheet")), QStringLiteral("CheckBox1"));
    CheckBox2 = named(new QCheckBox(QStringLiteral("T-Accounts Approach")), QStringLiteral("CheckBox2"));
    CheckBox3 = named(new QCheckBox(QStringLiteral("In thousands")), QStringLiteral("CheckBox3"));
    connect(CheckBox1, &QCheckBox::clicked, this, &TfrmFS2::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TfrmFS2::CheckBox2Click);
    auto* method = named(new QGroupBox(QStringLiteral("Select Method")), QStringLiteral("GroupBox1"));
    // Qt leaves check boxes in a group box independent, unlike radio buttons, so both methods can
    // be ticked unless a click handler prevents it.
    auto* methodLayout = new QVBoxLayout(method);
    methodLayout->addWidget(CheckBox1);
    methodLayout->addWidget(CheckBox2);

    BitBtn16 = ui::namedButton(QStringLiteral("BitBtn16"), QStringLiteral("Generate"));
    connect(BitBtn16, &QPushButton::clicked, this, &TfrmFS2::BitBtn16Click);
    SpeedButton21 = named(new QToolButton, QStringLiteral("SpeedButton21"));
    SpeedButton21->setText(QStringLiteral("Template"));
    // This mode splits the button: the main part runs SpeedButton21Click and the arrow opens the
    // menu.
    SpeedButton21->setPopupMode(QToolButton::MenuButtonPopup);
    // setMenu does not take ownership, so the button is made the menu's parent and deletes it.
    TemplateMenu = named(new QMenu(SpeedButton21), QStringLiteral("PopupMenu2"));
    UploadTemplates = TemplateMenu->addAction(QStringLiteral("Upload Templates to Database"));
    DownloadTemplates = TemplateMenu->addAction(QStringLiteral("Download Templates from Database"));
    UploadTemplates->setEnabled(false);
    DownloadTemplates->setEnabled(false);
    SpeedButton21->setMenu(TemplateMenu);
    connect(SpeedButton21, &QToolButton::clicked, this, &TfrmFS2::SpeedButton21Click);
    Button7 = ui::namedButton(QStringLiteral("Button7"), QStringLiteral("Notes"));
    connect(Button7, &QPushButton::clicked, this, &TfrmFS2::Button7Click);
    Button3 = ui::namedButton(QStringLiteral("Button3"), QStringLiteral("Setup"));
    connect(Button3, &QPushButton::clicked, this, &TfrmFS2::Button3Click);

    Memo4 = named(new QPlainTextEdit, QStringLiteral("Memo4"));
    Memo5 = named(new QPlainTextEdit, QStringLiteral("Memo5"));
    Memo4->setReadOnly(true);
    Memo5->setReadOnly(true);
    Button6 = ui::namedButton(QStringLiteral("Button6"), QStringLiteral("Button6"));
    Button5 = ui::namedButton(QStringLiteral("Button5"), QStringLiteral("Button5"));
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Button2"));
    for (QWidget* w : std::initializer_list<QWidget*>{Button6, Button5, Button2}) w->hide();
    connect(Button2, &QPushButton::clicked, this, &TfrmFS2::Button2Click);
    cbCondensed = named(new QCheckBox(QStringLiteral("Include Condensed")), QStringLiteral("cbCondensed"));
    cbCondensed->hide();
    cbPayables = named(new QCheckBox(QStringLiteral("Ignore Payables")), QStringLiteral("cbPayables"));
    Button8 = ui::namedButton(QStringLiteral("Button8"), QStringLiteral("Consolidated ALL FUNDS"));
    Button8->setEnabled(false);

    auto* funds = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Button11, Button33, Button34, Button9, Button1}) funds->addWidget(w);
    funds->addSpacing(8);
    // The list type is spelled out because radio buttons and a combo box are different pointer
    // types, from which a bare braced list could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{rbConsolidated, rbProper, rbEnterprise, cbEconUnit})
        funds->addWidget(w);
    funds->addStretch(1);

    auto* options = new QVBoxLayout;
    options->addWidget(method);
    options->addWidget(CheckBox3);
    options->addWidget(cbCondensed);
    options->addWidget(cbPayables);
    options->addSpacing(8);
    // The order here is the order on screen. The hidden buttons stand last and take no room until
    // shown.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn16, SpeedButton21, Button7, Button3, Button8, Button6,
                                                       Button5, Button2})
        options->addWidget(w);
    options->addStretch(1);

    auto* memos = new QVBoxLayout;
    memos->addWidget(Memo4, 1);
    memos->addWidget(Memo5, 1);

    auto* grid = new QGridLayout(page);
    auto* title = new QHBoxLayout;
    title->addWidget(Label28);
    title->addWidget(Label44);
    title->addStretch(1);
    // The title row spans the five columns, so a long fund caption does not widen the year list
    // below it.
    grid->addLayout(title, 0, 0, 1, 5);
    grid->addLayout(funds, 1, 0);
    grid->addWidget(ListBox11, 1, 1);
    grid->addWidget(ListBox12, 1, 2);
    grid->addLayout(options, 1, 3);
    grid->addLayout(memos, 1, 4);
    // Only the trace boxes' column stretches, so extra window width goes to them and the lists and
    // buttons keep their size.
    grid->setColumnStretch(4, 1);
    return page;
}

// Shows T in a grid where the code and name are fixed and the four line number columns can be
// typed in. Edits go to T through the model; Button4Click is the handler behind "Save".
QWidget* TfrmFS2::buildSetupPage() {
    auto* page = named(new QWidget, QStringLiteral("tsSetup"));
    DBGrid1 = named(new QTableView, QStringLiteral("DBGrid1"));
    setup_ = new data::TableModel(T, this);
    setup_->setColumns({{.field = QStringLiteral("AcctCode"), .width = 90},
                        {.field = QStringLiteral("AcctName"), .width = 320},
                        {.field = QStringLiteral("LineNumIn"), .title = QStringLiteral("IN"), .width = 70,
                         .format = kLineNumber, .editable = true},
                        {.field = QStringLiteral("LineNumOut"), .title = QStringLiteral("OUT"), .width = 70,
                         .format = kLineNumber, .editable = true},
                        {.field = QStringLiteral("Performance"), .width = 90, .format = kLineNumber, .editable = true},
                        {.field = QStringLiteral("Position"), .width = 90, .format = kLineNumber, .editable = true}});
    // The model is attached before the edit triggers below are set, so those have the last word on
    // how an edit starts.
    ui::attachTableModel(DBGrid1, setup_);
    // A double click picks a cash-flow line from the captions; typing edits the number itself.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // doubleClicked is sent whatever the edit triggers are, so leaving double click out of them
    // frees it for this handler without opening the cell's editor.
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmFS2::DBGrid1DblClick);
    SetupMenu = named(new QMenu(DBGrid1), QStringLiteral("PopupMenu1"));
    Copy1 = SetupMenu->addAction(QStringLiteral("Copy"));
    Paste1 = SetupMenu->addAction(QStringLiteral("Paste"));
    Copy1->setObjectName(QStringLiteral("Copy1"));
    Paste1->setObjectName(QStringLiteral("Paste1"));
    connect(Copy1, &QAction::triggered, this, &TfrmFS2::Copy1Click);
    connect(Paste1, &QAction::triggered, this, &TfrmFS2::Paste1Click);
    // With this policy Qt sends customContextMenuRequested instead of a context menu event, and
    // the connection below opens the menu. For a table view the position is relative to the
    // viewport; mapping it through the grid itself would shift the menu by the size of the
    // headers.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { SetupMenu->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    Button4 = ui::namedButton(QStringLiteral("Button4"), QStringLiteral("Save"));
    connect(Button4, &QPushButton::clicked, this, &TfrmFS2::Button4Click);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(ui::buttonRow({Button4}));
    return page;
}

// Lays out three read-only grids side by side, each one narrowing the one before: a new current
// row in TB runs showSubs, and a new current row in SL runs showSub2. SL2 is the last level and
// drives nothing.
QWidget* TfrmFS2::buildReviewPage() {
    auto* page = named(new QWidget, QStringLiteral("TabSheet2"));
    DBGrid2 = named(new QTableView, QStringLiteral("DBGrid2"));
    tb_ = new data::TableModel(TB, this);
    tb_->setColumns({{.field = QStringLiteral("AcctCode"), .width = 90},
                     {.field = QStringLiteral("Debit"), .width = 120, .format = kAmount},
                     {.field = QStringLiteral("Credit"), .width = 120, .format = kAmount},
                     {.field = QStringLiteral("NormalBalance"), .title = QStringLiteral("DrCr"), .width = 50}});
    // The review page only displays balances; the same is set on the other two models.
    tb_->setReadOnly(true);
    ui::attachTableModel(DBGrid2, tb_);
    DBGrid3 = named(new QTableView, QStringLiteral("DBGrid3"));
    sl_ = new data::TableModel(SL, this);
    sl_->setColumns({{.field = QStringLiteral("SubAcctCode"), .width = 80},
                     {.field = QStringLiteral("Debit"), .width = 95, .format = kAmount},
                     {.field = QStringLiteral("Credit"), .width = 95, .format = kAmount}});
    sl_->setReadOnly(true);
    ui::attachTableModel(DBGrid3, sl_);
    DBGrid4 = named(new QTableView, QStringLiteral("DBGrid4"));
    sl2_ = new data::TableModel(SL2, this);
    sl2_->setColumns({{.field = QStringLiteral("S2Code"), .width = 80},
                      {.field = QStringLiteral("Debit"), .width = 95, .format = kAmount},
                      {.field = QStringLiteral("Credit"), .width = 95, .format = kAmount}});
    sl2_->setReadOnly(true);
    ui::attachTableModel(DBGrid4, sl2_);
    // Each grid shows the rows under the current row of the one before.
    connect(tb_, &data::TableModel::currentRowChanged, this, [this] { showSubs(); });
    connect(sl_, &data::TableModel::currentRowChanged, this, [this] { showSub2(); });

    auto* layout = new QHBoxLayout(page);
    // The stretch factors share the width 4:3:3, so 1000 pixels would give about 400, 300 and 300.
    layout->addWidget(DBGrid2, 4);
    layout->addWidget(DBGrid3, 3);
    layout->addWidget(DBGrid4, 3);
    return page;
}

} // namespace vantor
