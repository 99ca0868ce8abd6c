// The journals window's controls, built in code.
#include "core/DataModule.h"
#include "core/Funds.h"
#include "journals/JournalColumns.h"
#include "journals/window/Journals.h"
#include "platform/data/TableModel.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

namespace {

using ui::named;

// The box is made without a parent, so nothing owns it until the caller places it in a layout that
// belongs to a widget.
QComboBox* dropDownList(const QString& name) {
    auto* c = named(new QComboBox, name);
    c->setEditable(false);
    return c;
}

} // namespace

// Uses the shared data module's database, so DataModule1 must exist before the window is made this
// way. The other constructor takes any database handed to it.
TfrmJournals::TfrmJournals(QWidget* parent) : TfrmJournals(DataModule1->IBDatabase1, parent) {}

// The order of the steps matters: the tables get a field, the pages are built on the tables, the
// journal pages receive their extra controls, and only then are the signals connected and the
// first page announced.
TfrmJournals::TfrmJournals(db::Database& database, QWidget* parent)
    : QWidget(parent, Qt::Window), IBTransaction1(database) {
    setObjectName(QStringLiteral("frmJournals"));
    setWindowTitle(QStringLiteral("Journals"));
    resize(900, 600);

    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolButton1 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton3"), QStringLiteral("Print"));
    // A QToolBar shows and hides an added widget through the action that wraps it. The loop
    // therefore looks up the action whose widget is ToolButton4 and hides that, since hiding the
    // button itself is not the way Qt supports.
    ToolButton4 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton4"), QStringLiteral("Export"));
    // Export has no action: it is never offered.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == ToolButton4) a->setVisible(false);
    // Back starts disabled, as the window opens on the selection page and there is no earlier page
    // to return to.
    ToolButton2->setEnabled(false);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmJournals::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmJournals::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmJournals::ToolButton3Click);

    // This must come before the buildJournalPage calls, which make one grid column for each field
    // they find. A table without fields would give a grid without columns.
    for (data::MemTable* rows : {&CashReceipts, &CheckDisbursements, &CashDisbursements, &GeneralJournal})
        rows->addField(QStringLiteral("JEVNUM"), data::FieldType::Text, 30);

    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    // Each builder returns a page without a parent and fills in the member pointers for its
    // controls. PageControl1 becomes the owner when the pages are added below.
    tsSelect = buildSelectPage();
    tsCOL = buildJournalPage(QStringLiteral("tsCOL"), DBGrid2, QStringLiteral("DBGrid2"), CashReceipts);
    tsCKD = buildJournalPage(QStringLiteral("tsCKD"), DBGrid4, QStringLiteral("DBGrid4"), CheckDisbursements);
    tsCSD = buildJournalPage(QStringLiteral("tsCSD"), DBGrid3, QStringLiteral("DBGrid3"), CashDisbursements);
    tsGJ = buildJournalPage(QStringLiteral("tsGJ"), DBGrid5, QStringLiteral("DBGrid5"), GeneralJournal);
    tsRecap = buildRecapPage();
    for (QWidget* page : {tsSelect, tsCOL, tsCKD, tsCSD, tsGJ, tsRecap})
        PageControl1->addWidget(page);

    // Button26 goes into the page's layout right after buildJournalPage has put the grid there, so
    // it starts out below the grid. This happens before buildCOLPage works on the same page.
    Button26 = named(new QPushButton(QStringLiteral("Recap")), QStringLiteral("Button26"));
    tsCOL->layout()->addWidget(Button26);
    connect(Button26, &QPushButton::clicked, this, &TfrmJournals::Button26Click);
    buildCOLPage();
    buildGJPage();
    buildLastRowEditors();
    // Created ahead of buildCKDPage, just as ComboBox2 and the row of kind buttons are created
    // ahead of buildCSDPage. Keep this order, so that the members are set when those builders run.
    ComboBox1 = dropDownList(QStringLiteral("ComboBox1"));
    buildCKDPage();
    ComboBox2 = dropDownList(QStringLiteral("ComboBox2"));
    auto* kinds = new QHBoxLayout;
    // The button pointer is taken by reference so that the member itself is set. The buttons get
    // their parent once the row they are added to is placed on a page; the row is handed to
    // buildCSDPage below.
    auto kindButton = [&](QPushButton*& b, const QString& name, const QString& caption) {
        b = named(new QPushButton(caption), name);
        kinds->addWidget(b);
    };
    kindButton(Button19, QStringLiteral("Button19"), QStringLiteral("Wages"));
    kindButton(SpeedButton11, QStringLiteral("SpeedButton11"), QStringLiteral("..."));
    kindButton(Button20, QStringLiteral("Button20"), QStringLiteral("Salaries"));
    kindButton(SpeedButton12, QStringLiteral("SpeedButton12"), QStringLiteral("..."));
    kindButton(Button21, QStringLiteral("Button21"), QStringLiteral("Petty Cash"));
    kindButton(SpeedButton13, QStringLiteral("SpeedButton13"), QStringLiteral("..."));
    kindButton(Button22, QStringLiteral("Button22"), QStringLiteral("Liquidation"));
    kindButton(SpeedButton14, QStringLiteral("SpeedButton14"), QStringLiteral("..."));
    kinds->addStretch(1);
    buildCSDPage(kinds);

    connect(DBGrid2, &QTableView::doubleClicked, this, &TfrmJournals::DBGrid2DblClick);
    connect(DBGrid4, &QTableView::doubleClicked, this, &TfrmJournals::DBGrid4DblClick);
    connect(DBGrid3, &QTableView::doubleClicked, this, &TfrmJournals::DBGrid3DblClick);
    connect(DBGrid5, &QTableView::doubleClicked, this, &TfrmJournals::DBGrid5DblClick);

    auto* status = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    StatusPanel0 = named(new QLabel, QStringLiteral("StatusPanel0"));
    StatusPanel1 = named(new QLabel, QStringLiteral("StatusPanel1"));
    status->addWidget(StatusPanel0, 1);
    status->addWidget(StatusPanel1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(status);

    // Connected after the pages are added, because QStackedWidget makes the first added page
    // current and emits currentChanged for it. An earlier connection would call pageShown while
    // the window is half built.
    connect(PageControl1, &QStackedWidget::currentChanged, this,
            [this] { pageShown(PageControl1->currentWidget()); });
    PageControl1->setCurrentWidget(tsSelect);
    // Called directly because tsSelect, the first page added, is already current: setCurrentWidget
    // then emits no signal, and pageShown would not run for the opening page.
    pageShown(tsSelect);
    // The title shows the fund a journal button would take, whichever window made it current.
    connect(&FundEvents::instance(), &FundEvents::currentFundChanged, this, &TfrmJournals::showFundTitle);
}

// Builds the page where the user picks year, month, fund and unit and then a journal. The choices
// stay in the controls here; the click handlers connected below act on them.
QWidget* TfrmJournals::buildSelectPage() {
    auto* page = named(new QWidget, QStringLiteral("tsSelect"));
    ListBox11 = named(new ui::YearList, QStringLiteral("ListBox11"));
    ListBox12 = named(new ui::MonthList, QStringLiteral("ListBox12"));
    ListBox11->setFixedWidth(90);
    ListBox12->setFixedWidth(120);

    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("General Fund"));
    Button33 = ui::namedButton(QStringLiteral("Button33"), QStringLiteral("SEF"));
    Button34 = ui::namedButton(QStringLiteral("Button34"), QStringLiteral("Trust Fund"));
    Button15 = ui::namedButton(QStringLiteral("Button15"), QStringLiteral("SHF"));
    Button10 = ui::namedButton(QStringLiteral("Button10"), QStringLiteral("Provident Fund"));
    Button10->hide(); // nothing offers it
    connect(Button11, &QPushButton::clicked, this, &TfrmJournals::Button11Click);
    connect(Button33, &QPushButton::clicked, this, &TfrmJournals::Button33Click);
    connect(Button34, &QPushButton::clicked, this, &TfrmJournals::Button34Click);
    connect(Button15, &QPushButton::clicked, this, &TfrmJournals::Button15Click);
    connect(Button10, &QPushButton::clicked, this, &TfrmJournals::Button10Click);

    lblFundTitle = named(new QLabel, QStringLiteral("lblFundTitle"));
    QFont big = lblFundTitle->font();
    big.setPointSize(16);
    big.setBold(true);
    lblFundTitle->setFont(big);
    lblFundTitle->setStyleSheet(QStringLiteral("color: navy"));
    lblTrustCode = named(new QLabel, QStringLiteral("lblTrustCode"));
    lblTrustCode->hide();

    rbConsolidated =
        named(new QRadioButton(QStringLiteral("Consolidated")), QStringLiteral("rbConsolidated"));
    rbProper = named(new QRadioButton(QStringLiteral("Proper")), QStringLiteral("rbProper"));
    rbEnterprise = named(new QRadioButton(QStringLiteral("Enterprise")), QStringLiteral("rbEnterprise"));
    cbEconUnit = dropDownList(QStringLiteral("cbEconUnit"));
    cbEconUnit->hide();
    // The clicked signal comes from the user or from click(), not from setChecked(), so code can
    // set these buttons without running the handlers. The activated signal of cbEconUnit likewise
    // leaves out changes made by code.
    connect(rbConsolidated, &QRadioButton::clicked, this, &TfrmJournals::rbConsolidatedClick);
    connect(rbProper, &QRadioButton::clicked, this, &TfrmJournals::rbProperClick);
    connect(rbEnterprise, &QRadioButton::clicked, this, &TfrmJournals::rbEnterpriseClick);
    connect(cbEconUnit, &QComboBox::activated, this, &TfrmJournals::cbEconUnitSelect);

    BitBtn10 = ui::namedButton(QStringLiteral("BitBtn10"), QStringLiteral("Cash Receipts Journal"));
    BitBtn11 = ui::namedButton(QStringLiteral("BitBtn11"), QStringLiteral("Check Disbursement Journal"));
    BitBtn12 = ui::namedButton(QStringLiteral("BitBtn12"), QStringLiteral("Cash Disbursement Journal"));
    BitBtn14 = ui::namedButton(QStringLiteral("BitBtn14"), QStringLiteral("General Journal"));
    connect(BitBtn10, &QPushButton::clicked, this, &TfrmJournals::BitBtn10Click);
    connect(BitBtn11, &QPushButton::clicked, this, &TfrmJournals::BitBtn11Click);
    connect(BitBtn12, &QPushButton::clicked, this, &TfrmJournals::BitBtn12Click);
    connect(BitBtn14, &QPushButton::clicked, this, &TfrmJournals::BitBtn14Click);

    auto* funds = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{(Button11), Button33, Button34, Button15, Button10})
        funds->addWidget(w);
    funds->addStretch(1);
    auto* units = new QVBoxLayout;
    // The list type has to be written out: radio buttons and a combo box have different pointer
    // types, from which a plain braced list could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{(rbConsolidated), rbProper, rbEnterprise, cbEconUnit})
        units->addWidget(w);
    units->addStretch(1);
    auto* journals = new QVBoxLayout;
    for (QWidget* w : {BitBtn10, BitBtn11, BitBtn12, BitBtn14})
        journals->addWidget(w);
    journals->addStretch(1);

    // The controls have no parent until their layouts join this grid, which is installed on the
    // page. The page then owns them, and the three radio buttons exclude one another because Qt
    // groups radio buttons that share a parent.
    auto* grid = new QGridLayout(page);
    auto* title = new QHBoxLayout;
    title->addWidget(lblFundTitle);
    title->addWidget(lblTrustCode);
    title->addStretch(1);
    // The title row spans all five columns. The row below holds, from left to right, years,
    // months, funds, units and journals.
    grid->addLayout(title, 0, 0, 1, 5);
    grid->addWidget(ListBox11, 1, 0);
    grid->addWidget(ListBox12, 1, 1);
    grid->addLayout(funds, 1, 2);
    grid->addLayout(units, 1, 3);
    grid->addLayout(journals, 1, 4);
    return page;
}

// Builds the part the journal pages have in common: a grid over one in-memory table. The grid
// parameter is a reference to the window's own pointer, so DBGrid2 to DBGrid5 are set here and
// must not be used earlier.
QWidget* TfrmJournals::buildJournalPage(const QString& name, QTableView*& grid, const QString& gridName,
                                        data::MemTable& rows) {
    auto* page = named(new QWidget, name);
    grid = named(new QTableView(page), gridName);
    auto* model = new data::TableModel(rows, page);
    // The columns are a snapshot of the fields the table has now. A field added later gets a
    // column only when setColumns is called again, as showGeneralJournal does for the general
    // journal.
    QList<data::TableModel::Column> columns;
    for (const data::FieldDef& f : rows.fields())
        columns << data::TableModel::Column{.field = f.name, .title = journals::JournalColumnTitle(f.name)};
    model->setColumns(columns);
    ui::attachTableModel(grid, model);
    // buildGJPage casts this layout to QVBoxLayout and inserts rows above the grid, so a change of
    // layout type here must be carried over there.
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid, 1);
    return page;
}

// Builds the recapitulation page over the two tables inside Recap. The title is left blank because
// the handler that opens the page sets it, as btnGJRecapClick does.
QWidget* TfrmJournals::buildRecapPage() {
    auto* page = named(new QWidget, QStringLiteral("tsRecap"));
    lblRecapTitle = named(new QLabel, QStringLiteral("lblRecapTitle"));
    QFont f = lblRecapTitle->font();
    f.setPointSize(14);
    f.setBold(true);
    lblRecapTitle->setFont(f);

    // Main and subsidiary accounts use the same columns and amount format, so one helper makes
    // both models. The page is passed in as the models' parent and deletes them with itself.
    auto amounts = [](data::MemTable& t, QObject* parent) {
        auto* m = new data::TableModel(t, parent);
        m->setColumns(
            {{.field = QStringLiteral("AcctCode"), .title = QStringLiteral("Account"), .width = 130},
             {.field = QStringLiteral("Debit"), .width = 110, .format = journals::kRecapAmountFormat},
             {.field = QStringLiteral("Credit"), .width = 110, .format = journals::kRecapAmountFormat}});
        return m;
    };
    recapModel_ = amounts(Recap.RecapDisp, page);
    subsRecapModel_ = amounts(Recap.SubsRecapDisp, page);
    grdRecap = named(new QTableView(page), QStringLiteral("grdRecap"));
    grdSubsRecap = named(new QTableView(page), QStringLiteral("grdSubsRecap"));
    ui::attachTableModel(grdRecap, recapModel_);
    ui::attachTableModel(grdSubsRecap, subsRecapModel_);

    // The style hint makes Qt choose a typewriter font when no family called Monospace is
    // installed, so the digits of the two totals keep equal widths.
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    lblTotalDebit = named(new QLabel, QStringLiteral("lblTotalDebit"));
    lblTotalCredit = named(new QLabel, QStringLiteral("lblTotalCredit"));
    for (QLabel* l : {lblTotalDebit, lblTotalCredit})
        l->setFont(mono);

    auto* grid = new QGridLayout(page);
    grid->addWidget(lblRecapTitle, 0, 0, 1, 2);
    grid->addWidget(named(new QLabel(QStringLiteral("MAIN ACCOUNT")), QStringLiteral("lblMainAccount")), 1,
                    0);
    grid->addWidget(named(new QLabel(QStringLiteral("SUBSIDIARY ACCOUNTS")), QStringLiteral("lblSubsidiary")),
                    1, 1);
    grid->addWidget(grdRecap, 2, 0);
    grid->addWidget(grdSubsRecap, 2, 1);
    // The totals sit in column 0 only, below the main account grid. btnGJFillClick also writes
    // both amount labels, so they can change while this page is not showing.
    auto* totals = new QHBoxLayout;
    totals->addWidget(named(new QLabel(QStringLiteral("TOTALS")), QStringLiteral("lblTotals")));
    totals->addWidget(lblTotalDebit);
    totals->addWidget(lblTotalCredit);
    totals->addStretch(1);
    grid->addLayout(totals, 3, 0);
    return page;
}

} // namespace vantor
