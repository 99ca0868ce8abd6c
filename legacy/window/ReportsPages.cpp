// The report window's controls, built in code.
#include "core/DataModule.h"
#include "core/Clock.h"
#include "core/Funds.h"
#include "legacy/window/Reports.h"
#include "platform/data/TableModel.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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

// The lower end of the year list. The upper end moves with the clock: when the current year is
// 2010, the list runs from 2001 to 2011.
constexpr int kFirstYear = 2001;

// Makes a radio button and joins it to `group`, which by default lets only one of its buttons be
// checked. The group does not own the button; the button gets its parent when a layout places it
// on a page.
QRadioButton* radio(const QString& name, const QString& caption, QButtonGroup* group) {
    auto* r = named(new QRadioButton(caption), name);
    group->addButton(r);
    return r;
}

// A line edit of fixed width, so a row's stretch item takes the spare space and not the text
// boxes.
QLineEdit* edit(const QString& name, int width = 120) {
    auto* e = named(new QLineEdit, name);
    e->setFixedWidth(width);
    return e;
}

} // namespace

// Delegates to the constructor below. `DataModule1` is dereferenced at once, so it must exist
// before the window is made this way.
TfrmReports::TfrmReports(QWidget* parent) : TfrmReports(DataModule1->IBDatabase1, parent) {}

// Builds the whole window in an order that matters: table columns first, then the pages that read
// them, then the controls that go into those pages, and the page-change signal last. `Qt::Window`
// makes it a window of its own even when it has a parent.
TfrmReports::TfrmReports(db::Database& database, QWidget* parent)
    : QWidget(parent, Qt::Window), IBTransaction1(database) {
    setObjectName(QStringLiteral("frmReports"));
    setWindowTitle(QStringLiteral("Reports"));
    resize(960, 620);

    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolButton1 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton3"), QStringLiteral("Print"));
    ToolButton4 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton4"), QStringLiteral("Export"));
    // A toolbar shows and hides its widgets through the actions that hold them, so hiding the
    // button itself would not be reliable. The loop finds the action that holds `ToolButton4` and
    // hides that.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == ToolButton4) a->setVisible(false);
    // The window opens on the main page, so "Back" starts disabled.
    ToolButton2->setEnabled(false);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmReports::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmReports::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmReports::ToolButton3Click);

    // The grid tables start with their fixed columns.
    legacy::DefineCashReceiptsGrid(CashReceipts, COLCodes);
    legacy::DefineCheckDisGrid(CheckDis, CKDCodes);
    legacy::DefineCashDisGrid(CashDis, CSDCodes);
    legacy::DefineGeneralGrid(General);
    legacy::DefineJournalListing(Journal);

    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    tsGrid = buildMainPage();
    tsRecap = buildRecapPage();
    tsJournals = buildJournalsPage();
    // The journal builder also sets the grid member through its reference parameter, so `DBGrid2`
    // to `DBGrid5` are null until these four calls have run.
    tsCashReceipts =
        buildJournalPage(QStringLiteral("tsCashReceipts"), DBGrid2, QStringLiteral("DBGrid2"), CashReceipts);
    tsCheckDis = buildJournalPage(QStringLiteral("tsCheckDis"), DBGrid4, QStringLiteral("DBGrid4"), CheckDis);
    tsCashDis = buildJournalPage(QStringLiteral("tsCashDis"), DBGrid3, QStringLiteral("DBGrid3"), CashDis);
    tsGeneral = buildJournalPage(QStringLiteral("tsGeneral"), DBGrid5, QStringLiteral("DBGrid5"), General);
    // Unlike the other builders this one returns nothing. It has to set `tsTrialBalance` itself,
    // because the loop below adds that page to the stack.
    buildTrialBalancePage();
    tsTB20 = named(new QWidget, QStringLiteral("tsTB20"));
    DBGrid12 = named(new QTableView(tsTB20), QStringLiteral("DBGrid12"));
    (new QVBoxLayout(tsTB20))->addWidget(DBGrid12);
    // The stack takes ownership of the pages here. It makes the first page added the current one,
    // so `tsGrid` has to stay at the head of the list for the window to open on it.
    for (QWidget* page : {tsGrid, tsRecap, tsJournals, tsCashReceipts, tsCheckDis, tsCashDis, tsGeneral,
                          tsTrialBalance, tsTB20})
        PageControl1->addWidget(page);
    // The control builders reach into the layouts of finished pages through `controlsOf`, so they
    // can run only after the journal pages exist.
    buildCashReceiptsControls();
    buildCheckDisControls();
    buildCashDisControls();
    buildGeneralControls();
    buildWorkbookControls();

    // The grids must already exist here, since `connect` needs a real sender. Each grid has a
    // handler of its own, which lets a double click be tied to its journal.
    connect(DBGrid2, &QTableView::doubleClicked, this, &TfrmReports::DBGrid2DblClick);
    connect(DBGrid3, &QTableView::doubleClicked, this, &TfrmReports::DBGrid3DblClick);
    connect(DBGrid4, &QTableView::doubleClicked, this, &TfrmReports::DBGrid4DblClick);
    connect(DBGrid5, &QTableView::doubleClicked, this, &TfrmReports::DBGrid5DblClick);

    auto* status = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    StatusPanel0 = named(new QLabel, QStringLiteral("StatusPanel0"));
    StatusPanel1 = named(new QLabel, QStringLiteral("StatusPanel1"));
    StatusPanel0->setFixedWidth(300);
    StatusPanel1->setMinimumWidth(50);
    status->addWidget(StatusPanel0);
    // The stretch of 1 gives the progress text all the width that the fixed 300 pixels of the fund
    // heading leave.
    status->addWidget(StatusPanel1, 1);

    auto* layout = new QVBoxLayout(this);
    // Without margins the toolbar and the status bar reach the edges of the window.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(status);

    // Connected only after the pages have been added, because adding the first page already
    // changes the current index. An earlier connection would run `pageShown` in the middle of
    // construction.
    connect(PageControl1, &QStackedWidget::currentChanged, this,
            [this] { pageShown(PageControl1->currentWidget()); });
    // `tsGrid` is already current as the first page added, so this emits no `currentChanged` and
    // `pageShown` does not run from here.
    PageControl1->setCurrentWidget(tsGrid);
    ToolButton3->setEnabled(true); // until the main page is first shown
    // The lambda reads the font and width of `Memo1` at each call, so a later change to the text
    // box changes the wrapping too. It captures `this` and must not be used after the window is
    // gone.
    WrapGeneralParticulars = [this](const QString& text) {
        // The text box's own width less its frame and margins.
        const int frame = 2 * Memo1->frameWidth() + 8;
        return legacy::WrapToWidth(text, Memo1->font(), Memo1->width() - frame);
    };
}

// Lays the main page out in one row of five columns: years, months, funds, journals and balances,
// under a heading that spans them all. The page has no parent yet; the constructor hands it to the
// stack.
QWidget* TfrmReports::buildMainPage() {
    auto* page = named(new QWidget, QStringLiteral("tsGrid"));
    ListBox11 = named(new ui::YearList, QStringLiteral("ListBox11"));
    // The older chart's years: from the first year of the program's books to the year after this one.
    ListBox11->setFixedYears(kFirstYear, Today().year() + 1);
    ListBox12 = named(new ui::MonthList, QStringLiteral("ListBox12"));
    ListBox11->setFixedWidth(90);
    ListBox12->setFixedWidth(120);

    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("General Fund"));
    Button33 = ui::namedButton(QStringLiteral("Button33"), QStringLiteral("SEF"));
    Button34 = ui::namedButton(QStringLiteral("Button34"), QStringLiteral("Trust Fund"));
    connect(Button11, &QPushButton::clicked, this, &TfrmReports::Button11Click);
    connect(Button33, &QPushButton::clicked, this, &TfrmReports::Button33Click);
    connect(Button34, &QPushButton::clicked, this, &TfrmReports::Button34Click);
    Label28 = named(new QLabel, QStringLiteral("Label28"));
    // `font()` gives the label's current font, so a copy is changed and set back. This keeps the
    // default family and alters only size and weight.
    QFont big = Label28->font();
    big.setPointSize(14);
    big.setBold(true);
    Label28->setFont(big);
    Label44 = named(new QLabel, QStringLiteral("Label44"));
    Label44->hide();

    auto* journals = named(new QGroupBox(QStringLiteral("Journals")), QStringLiteral("GroupBox1"));
    auto* jl = new QVBoxLayout(journals);
    // Stores the new button in the member passed by reference, connects it and appends it to the
    // group box. The order of the calls below is therefore the order on screen.
    const auto journalButton = [&](QPushButton*& b, const QString& name, const QString& caption,
                                   void (TfrmReports::*slot)()) {
        b = ui::namedButton(name, caption);
        connect(b, &QPushButton::clicked, this, slot);
        jl->addWidget(b);
    };
    journalButton(BitBtn10, QStringLiteral("BitBtn10"), QStringLiteral("Cash Receipts Journal"),
                  &TfrmReports::BitBtn10Click);
    journalButton(BitBtn11, QStringLiteral("BitBtn11"), QStringLiteral("Check Disbursement Journal"),
                  &TfrmReports::BitBtn11Click);
    journalButton(BitBtn12, QStringLiteral("BitBtn12"), QStringLiteral("Cash Disbursement Journal"),
                  &TfrmReports::BitBtn12Click);
    journalButton(BitBtn14, QStringLiteral("BitBtn14"), QStringLiteral("General Journal"),
                  &TfrmReports::BitBtn14Click);
    journalButton(BitBtn2, QStringLiteral("BitBtn2"), QStringLiteral("Journals"), &TfrmReports::BitBtn2Click);
    journalButton(BitBtn3, QStringLiteral("BitBtn3"), QStringLiteral("Recapitulation"),
                  &TfrmReports::BitBtn3Click);
    // An explicit hide outlasts the showing of the page, so these two stay out of sight. They
    // remain connected, and code can still call their `click()`.
    BitBtn2->hide();
    BitBtn3->hide();

    auto* balances = named(new QGroupBox(QStringLiteral("Trial Balance")), QStringLiteral("GroupBox2"));
    auto* bl = new QVBoxLayout(balances);
    BitBtn5 = ui::namedButton(QStringLiteral("BitBtn5"), QStringLiteral("Trial Balance"));
    BitBtn1 = ui::namedButton(QStringLiteral("BitBtn1"), QStringLiteral("Trial Balance (20%)"));
    connect(BitBtn5, &QPushButton::clicked, this, &TfrmReports::BitBtn5Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmReports::BitBtn1Click);
    bl->addWidget(BitBtn5);
    bl->addWidget(BitBtn1);
    // The posting buttons go into the same column as the balance buttons. This must come before
    // the stretch, or they would be pushed to the bottom of the box.
    buildPostingButtons(page, bl);
    bl->addStretch(1);

    Memo1 = named(new QPlainTextEdit(page), QStringLiteral("Memo1"));
    // `Memo1` is put in no layout, so nothing resizes it and `width()` stays at 337 for the
    // wrapping set up in the constructor.
    Memo1->setFixedWidth(337);
    Memo1->hide();

    auto* funds = new QVBoxLayout;
    // The casts give the braced list a single element type. Button and label pointers mixed in one
    // list would not compile.
    for (QWidget* w : {static_cast<QWidget*>(Button11), static_cast<QWidget*>(Button33),
                       static_cast<QWidget*>(Button34), static_cast<QWidget*>(Label44)})
        funds->addWidget(w);
    funds->addStretch(1);

    auto* grid = new QGridLayout(page);
    grid->addWidget(Label28, 0, 0, 1, 5);
    grid->addWidget(ListBox11, 1, 0);
    grid->addWidget(ListBox12, 1, 1);
    grid->addLayout(funds, 1, 2);
    grid->addWidget(journals, 1, 3);
    grid->addWidget(balances, 1, 4);
    // Column 5 and row 2 hold no widgets. They take up the surplus space when the window grows,
    // which keeps the controls together at the top left.
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(2, 1);
    return page;
}

// Builds the frame shared by the four journal pages: an empty row for controls above a grid on
// `rows`. The control builders fill that row later through `controlsOf`, so it has to stay the
// first item of the page's layout.
QWidget* TfrmReports::buildJournalPage(const QString& name, QTableView*& grid, const QString& gridName,
                                       data::MemTable& rows) {
    auto* page = named(new QWidget, name);
    grid = named(new QTableView(page), gridName);
    // The page is the model's parent, so the model is deleted together with the page.
    auto* model = new data::TableModel(rows, page);
    ui::attachTableModel(grid, model);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(new QHBoxLayout); // the page's controls
    layout->addWidget(grid, 1);
    // Comes after the model is attached, because `showRows` gets the model back from the grid and
    // does nothing when it finds none.
    showRows(grid, rows);
    return page;
}

namespace {
// Returns the control row of a page made by `buildJournalPage`. The cast is unchecked and counts
// on item 0 being that row; a page laid out in another way, such as the recapitulation, must not
// be passed.
QHBoxLayout* controlsOf(QWidget* page) {
    return static_cast<QHBoxLayout*>(page->layout()->itemAt(0)->layout());
}

// Makes a "Date" and "Number" pair in a button group of its own, so the choice on one journal page
// does not affect another. `owner` owns the group; the returned row has no parent until the caller
// adds it to a layout.
QHBoxLayout* orderButtons(QRadioButton*& byDate, QRadioButton*& byNumber, const QString& dateName,
                          const QString& numberName, QWidget* owner) {
    auto* group = new QButtonGroup(owner);
    byDate = radio(dateName, QStringLiteral("Date"), group);
    byNumber = radio(numberName, QStringLiteral("Number"), group);
    // One button starts checked, and an exclusive group does not let a click clear it, so the user
    // cannot leave the pair without a choice.
    byDate->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addWidget(byDate);
    row->addWidget(byNumber);
    return row;
}
} // namespace

// Fills the control row with the order choice, the hidden grid loader and "Recap". Hiding
// `Button1` leaves its connection in place, so `click()` from code still reaches `Button1Click`.
void TfrmReports::buildCashReceiptsControls() {
    QHBoxLayout* row = controlsOf(tsCashReceipts);
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Retrieve"));
    Button1->hide();
    Button26 = ui::namedButton(QStringLiteral("Button26"), QStringLiteral("Recap"));
    connect(Button1, &QPushButton::clicked, this, &TfrmReports::Button1Click);
    connect(Button26, &QPushButton::clicked, this, &TfrmReports::Button26Click);
    row->addLayout(orderButtons(rbCOLOrderDate, rbCOLOrderNum, QStringLiteral("rbCOLOrderDate"),
                                QStringLiteral("rbCOLOrderNum"), this));
    row->addWidget(Button1);
    row->addWidget(Button26);
    // The stretch at the end keeps the controls to the left at their natural size.
    row->addStretch(1);
}

// As for cash receipts, with two filters added, each a checkbox followed by the text it applies
// to. No signal of the filter controls is connected here, so this builder does not make a tick or
// a typed code reload the grid.
void TfrmReports::buildCheckDisControls() {
    QHBoxLayout* row = controlsOf(tsCheckDis);
    Button3 = ui::namedButton(QStringLiteral("Button3"), QStringLiteral("Retrieve"));
    Button3->hide();
    Button25 = ui::namedButton(QStringLiteral("Button25"), QStringLiteral("Recap"));
    connect(Button3, &QPushButton::clicked, this, &TfrmReports::Button3Click);
    connect(Button25, &QPushButton::clicked, this, &TfrmReports::Button25Click);
    cbBank = named(new QCheckBox(QStringLiteral("Per Bank")), QStringLiteral("cbBank"));
    edtBankSubCode = edit(QStringLiteral("edtBankSubCode"), 80);
    CheckBox7 = named(new QCheckBox(QStringLiteral("Select RCI")), QStringLiteral("CheckBox7"));
    sRCI = edit(QStringLiteral("sRCI"));
    row->addLayout(orderButtons(rbCKDOrderDate, rbCKDOrderNum, QStringLiteral("rbCKDOrderDate"),
                                QStringLiteral("rbCKDOrderNum"), this));
    row->addWidget(cbBank);
    row->addWidget(new QLabel(QStringLiteral("Bank Subsidiary Code")));
    row->addWidget(edtBankSubCode);
    row->addWidget(CheckBox7);
    row->addWidget(sRCI);
    row->addWidget(Button3);
    row->addWidget(Button25);
    row->addStretch(1);
}

// Adds the number range and the second filter to the usual controls, then a second row of buttons
// for the journals of one kind.
void TfrmReports::buildCashDisControls() {
    QHBoxLayout* row = controlsOf(tsCashDis);
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Retrieve"));
    Button2->hide();
    Button24 = ui::namedButton(QStringLiteral("Button24"), QStringLiteral("Recap"));
    connect(Button2, &QPushButton::clicked, this, &TfrmReports::Button2Click);
    connect(Button24, &QPushButton::clicked, this, &TfrmReports::Button24Click);
    CheckBox5 = named(new QCheckBox(QStringLiteral("JEV range")), QStringLiteral("CheckBox5"));
    Edit1 = edit(QStringLiteral("Edit1"));
    Edit2 = edit(QStringLiteral("Edit2"));
    CheckBox8 = named(new QCheckBox(QStringLiteral("Select SDO")), QStringLiteral("CheckBox8"));
    sSDO = edit(QStringLiteral("sSDO"));
    row->addLayout(orderButtons(rbCSDOrderDate, rbCSDOrderNum, QStringLiteral("rbCSDOrderDate"),
                                QStringLiteral("rbCSDOrderNum"), this));
    row->addWidget(CheckBox5);
    row->addWidget(new QLabel(QStringLiteral("FROM")));
    row->addWidget(Edit1);
    row->addWidget(new QLabel(QStringLiteral("TO")));
    row->addWidget(Edit2);
    row->addWidget(CheckBox8);
    row->addWidget(sSDO);
    row->addWidget(Button2);
    row->addWidget(Button24);
    row->addStretch(1);
    // The journals of one kind stand on a row of their own, so the page keeps to a laptop's width when
    // SHOWKIND shows them.
    auto* kinds = new QHBoxLayout;
    // Position 1 lies between the control row and the grid. Position 0 would shift the control
    // row, and `controlsOf` would then return `kinds` for this page.
    static_cast<QVBoxLayout*>(tsCashDis->layout())->insertLayout(1, kinds);
    // Only creates and places a button; the click handlers are not connected here. Each caption
    // button is followed directly by its "..." button, so the pairs must be kept together when the
    // calls are reordered.
    const auto kind = [&](QPushButton*& b, const QString& name, const QString& caption) {
        b = ui::namedButton(name, caption);
        kinds->addWidget(b);
    };
    kind(Button19, QStringLiteral("Button19"), QStringLiteral("Wages"));
    kind(SpeedButton11, QStringLiteral("SpeedButton11"), QStringLiteral("..."));
    kind(Button20, QStringLiteral("Button20"), QStringLiteral("Salaries"));
    kind(SpeedButton12, QStringLiteral("SpeedButton12"), QStringLiteral("..."));
    kind(Button21, QStringLiteral("Button21"), QStringLiteral("Petty Cash"));
    kind(SpeedButton13, QStringLiteral("SpeedButton13"), QStringLiteral("..."));
    kind(Button22, QStringLiteral("Button22"), QStringLiteral("Liquidation"));
    kind(SpeedButton14, QStringLiteral("SpeedButton14"), QStringLiteral("..."));
    kinds->addStretch(1);
}

// The general journal page gets no order buttons and no filters, only the hidden loader and
// "Recap".
void TfrmReports::buildGeneralControls() {
    QHBoxLayout* row = controlsOf(tsGeneral);
    Button4 = ui::namedButton(QStringLiteral("Button4"), QStringLiteral("Retrieve"));
    Button4->hide();
    Button28 = ui::namedButton(QStringLiteral("Button28"), QStringLiteral("Recap"));
    connect(Button4, &QPushButton::clicked, this, &TfrmReports::Button4Click);
    connect(Button28, &QPushButton::clicked, this, &TfrmReports::Button28Click);
    row->addWidget(Button4);
    row->addWidget(Button28);
    row->addStretch(1);
}

// Shows the main accounts and the subsidiary accounts side by side, each grid on its own table of
// `Recap`. The title and the totals start empty here.
QWidget* TfrmReports::buildRecapPage() {
    auto* page = named(new QWidget, QStringLiteral("tsRecap"));
    Label35 = named(new QLabel, QStringLiteral("Label35"));
    QFont f = Label35->font();
    f.setPointSize(14);
    f.setBold(true);
    Label35->setFont(f);
    // Both grids share the same three columns, set by field name, so both tables must have
    // `AcctCode`, `Debit` and `Credit`. Only the code width differs: the columns add up to 57 + 94
    // + 94 = 245 pixels on the left and 83 + 94 + 94 = 271 on the right.
    const auto grid = [&](QTableView*& view, const QString& name, data::MemTable& table, int codeWidth) {
        view = named(new QTableView(page), name);
        auto* model = new data::TableModel(table, page);
        model->setColumns(
            {{.field = QStringLiteral("AcctCode"), .title = QStringLiteral("AcctCode"), .width = codeWidth},
             {.field = QStringLiteral("Debit"), .width = 94, .format = journals::kRecapAmountFormat},
             {.field = QStringLiteral("Credit"), .width = 94, .format = journals::kRecapAmountFormat}});
        ui::attachTableModel(view, model);
    };
    grid(DBGrid1, QStringLiteral("DBGrid1"), Recap.RecapDisp, 57);
    grid(DBGrid10, QStringLiteral("DBGrid10"), Recap.SubsRecapDisp, 83);
    Label33 = named(new QLabel, QStringLiteral("Label33"));
    Label34 = named(new QLabel, QStringLiteral("Label34"));
    // In a fixed-pitch font every digit has the same width, so the totals do not shift as their
    // figures change.
    for (QLabel* l : {Label33, Label34})
        l->setFont(QFont(QStringLiteral("Monospace")));
    auto* layout = new QGridLayout(page);
    layout->addWidget(Label35, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("MAIN ACCOUNT")), 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("SUBSIDIARY ACCOUNTS")), 1, 1);
    layout->addWidget(DBGrid1, 2, 0);
    layout->addWidget(DBGrid10, 2, 1);
    auto* totals = new QHBoxLayout;
    totals->addWidget(Label33);
    totals->addWidget(Label34);
    totals->addStretch(1);
    // The totals stand in column 0 only, under the main account grid.
    layout->addLayout(totals, 3, 0);
    return page;
}

// Builds the page that lists journal lines by date range and journal type. Both dates start at
// today, so the range covers a single day until the user changes it.
QWidget* TfrmReports::buildJournalsPage() {
    auto* page = named(new QWidget, QStringLiteral("tsJournals"));
    dpJFrom = named(new QDateEdit(Today()), QStringLiteral("dpJFrom"));
    dpJTo = named(new QDateEdit(Today()), QStringLiteral("dpJTo"));
    for (QDateEdit* d : {dpJFrom, dpJTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    // The group makes the four types exclude one another. None is checked here, so code that reads
    // them has to allow for no choice at all.
    auto* group = new QButtonGroup(page);
    RadioButton3 = radio(QStringLiteral("RadioButton3"), QStringLiteral("Collection"), group);
    RadioButton4 = radio(QStringLiteral("RadioButton4"), QStringLiteral("Check Disbursement"), group);
    RadioButton5 = radio(QStringLiteral("RadioButton5"), QStringLiteral("Cash Disbursement"), group);
    RadioButton6 = radio(QStringLiteral("RadioButton6"), QStringLiteral("Others"), group);
    BitBtn13 = ui::namedButton(QStringLiteral("BitBtn13"), QStringLiteral("Retrieve"));
    connect(BitBtn13, &QPushButton::clicked, this, &TfrmReports::BitBtn13Click);
    DBGrid8 = named(new QTableView(page), QStringLiteral("DBGrid8"));
    auto* model = new data::TableModel(Journal, page);
    // The columns are fixed here rather than taken from the table by `showRows`, which gives
    // control over their order and widths. The widths add up to 730 pixels, which fits the
    // window's initial 960.
    model->setColumns(
        {{.field = QStringLiteral("JEVDate"), .width = 70, .format = QStringLiteral("dd")},
         {.field = QStringLiteral("JevNum"), .width = 150},
         {.field = QStringLiteral("AcctCode"), .width = 61},
         {.field = QStringLiteral("Account"), .width = 287},
         {.field = QStringLiteral("Debit"), .width = 83, .format = legacy::kLegacyAmountFormat},
         {.field = QStringLiteral("Credit"), .width = 79, .format = legacy::kLegacyAmountFormat}});
    ui::attachTableModel(DBGrid8, model);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("From")));
    row->addWidget(dpJFrom);
    row->addWidget(new QLabel(QStringLiteral("To")));
    row->addWidget(dpJTo);
    // As on the main page, the casts give radio buttons and push button one common pointer type
    // for the list.
    for (QWidget* w : {static_cast<QWidget*>(RadioButton3), static_cast<QWidget*>(RadioButton4),
                       static_cast<QWidget*>(RadioButton5), static_cast<QWidget*>(RadioButton6),
                       static_cast<QWidget*>(BitBtn13)})
        row->addWidget(w);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addWidget(DBGrid8, 1);
    return page;
}

// Rebuilds a grid's columns from the fields its table has now, in field order. It has to run again
// whenever a table is given other fields, or the grid would keep the old columns.
void TfrmReports::showRows(QTableView* grid, const data::MemTable& rows) {
    // The cast gives null both for a grid without a model and for one whose model is of another
    // class; such a grid is left as it is.
    auto* model = qobject_cast<data::TableModel*>(grid->model());
    if (!model) return;
    QList<data::TableModel::Column> columns;
    for (const data::FieldDef& f : rows.fields()) {
        data::TableModel::Column c{.field = f.name};
        // The name is compared with case, so a field spelled `JevNum` would not get this width.
        if (f.name == QLatin1String("JEVNum")) c.width = 140;
        // Amounts are recognised by field type and not by name, so the columns that come from a
        // template's codes get the same width and format as the fixed ones. Fields that match
        // neither test keep the defaults of `Column`.
        if (f.type == data::FieldType::Currency) {
            c.width = 70;
            c.format = legacy::kLegacyAmountFormat;
        }
        columns << c;
    }
    model->setColumns(columns);
    // The widths are applied after `setColumns`, so that they come from the new columns and not
    // from the ones just replaced.
    ui::applyColumnWidthHints(grid);
}

} // namespace vantor
