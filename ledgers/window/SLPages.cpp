// The pages of the ledger window, built in code: controls with their established names and the grids over
// the window's tables. The handlers are connected in SL.cpp.
#include "ledgers/GeneralLedger.h"
#include "ledgers/window/LedgerTabs.h"
#include "ledgers/window/SL.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/TableModel.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace vantor::ledgers {

namespace {

using ui::named;

// Creates a label that its parent deletes. The text is optional because headings such as Label39
// start empty and are filled in later, while fixed captions such as "Beginning" are given here.
QLabel* label(const QString& name, QWidget* parent, const QString& text = {}) {
    return named(new QLabel(text, parent), name);
}

// An amount label: right-aligned in a fixed-pitch font, so the columns of totals line up.
QLabel* amountLabel(const QString& name, QWidget* parent) {
    QLabel* l = label(name, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(QFont(QStringLiteral("Monospace")));
    // Reserves 110 pixels even while the label is empty, so filling in a total does not shift its
    // neighbours. A longer amount can still widen the label, since this is a minimum and not a
    // fixed width.
    l->setMinimumWidth(110);
    return l;
}

// Qt makes radio buttons with the same parent exclude one another, so the parent passed here also
// decides the group. Two independent choices on one page need two parent widgets.
QRadioButton* radio(const QString& name, const QString& caption, QWidget* parent) {
    return named(new QRadioButton(caption, parent), name);
}

// The agreement marker: a small square, red or green.
QFrame* marker(const QString& name, QWidget* parent) {
    auto* f = named(new QFrame(parent), name);
    // A frame with no content has next to no size of its own, so the layout would squeeze it to
    // nothing without this.
    f->setFixedSize(18, 18);
    f->setFrameShape(QFrame::Box);
    // Without this a child widget does not paint its palette's background, and a red or green set
    // through the palette would not show.
    f->setAutoFillBackground(true);
    // The marker starts hidden and with no colour chosen, so it makes no statement before the
    // totals have been compared. The code that sets the colour also has to show it.
    f->hide();
    return f;
}

// Makes a view with no model. The page builders follow it with attachTableModel, which is what
// ties the view to one of the models from defineTables.
QTableView* grid(const QString& name, QWidget* parent) {
    auto* g = named(new QTableView(parent), name);
    return g;
}

// A row of widgets from the left, then a stretch.
QHBoxLayout* leftRow(std::initializer_list<QWidget*> widgets) {
    // The row has no parent yet, so the caller must add it to a layout, which then takes
    // ownership. The widgets should already belong to the page, as a layout without a parent
    // cannot give them one.
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    // The stretch comes last and takes the spare width, so the widgets stay together at the left
    // instead of spreading out.
    row->addStretch();
    return row;
}

// Here mm stands for the month, since the format goes to the table model's columns. Qt's own date
// formats write the month as MM, so do not hand this string to QDate::toString.
const QString kDateShort = QStringLiteral("mm/dd/yy");

} // namespace

// Creates the tool bar as a child of the window with its four buttons in the order Close, Back,
// Print, Export. It sets neither handlers nor enabled states.
void TfrmSL::buildToolBar() {
    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::toolBarButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Close"),
                                    QStyle::SP_DialogCloseButton);
    ToolButton2 = ui::toolBarButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("Back"),
                                    QStyle::SP_ArrowBack);
    ToolButton3 = ui::toolBarButton(ToolBar1, QStringLiteral("ToolButton3"), QStringLiteral("Print"),
                                    QStyle::SP_FileDialogDetailedView);
    ToolButton4 = ui::toolBarButton(ToolBar1, QStringLiteral("ToolButton4"), QStringLiteral("Export"),
                                    QStyle::SP_DialogSaveButton);
}

// Defines the fields of the four tables, then builds the six models over them. It has to run once
// and before the page builders, because they attach these models to their grids; a second run
// would add the fields again and replace models that the grids already use.
void TfrmSL::defineTables() {
    using data::FieldType;
    // The accounts grid shows just DispCode and AcctName. The other six fields, AcctCode among
    // them, travel with the row for code to read, so what the user sees in the code column is
    // DispCode and not AcctCode.
    Accts.addField(QStringLiteral("AcctCode"), FieldType::Text, 12);
    Accts.addField(QStringLiteral("AcctName"), FieldType::Text, 200);
    Accts.addField(QStringLiteral("Control"), FieldType::Text, 1);
    Accts.addField(QStringLiteral("Trial"), FieldType::Text, 1);
    Accts.addField(QStringLiteral("Debit"), FieldType::Currency);
    Accts.addField(QStringLiteral("Credit"), FieldType::Currency);
    Accts.addField(QStringLiteral("DC"), FieldType::Text, 1);
    Accts.addField(QStringLiteral("DispCode"), FieldType::Text, 15);

    // The seven fields here all appear in the grid, but in another order: JEVNum is the sixth
    // field and the second column. Columns find their data by field name, so the order of these
    // calls does not set the order on screen.
    G.addField(QStringLiteral("Date"), FieldType::Date);
    G.addField(QStringLiteral("Particulars"), FieldType::Text, 200);
    G.addField(QStringLiteral("Ref"), FieldType::Text, 15);
    G.addField(QStringLiteral("Debit"), FieldType::Currency);
    G.addField(QStringLiteral("Credit"), FieldType::Currency);
    G.addField(QStringLiteral("JEVNum"), FieldType::Text, 30);
    G.addField(QStringLiteral("Balance"), FieldType::Currency);

    // Six of these twelve fields reach the grid. Control, the two beginning amounts, the period's
    // Debit and Credit, and TransCount are held without a column, so removing one as unseen would
    // break code that reads it by name.
    Subs.addField(QStringLiteral("SubAcctCode"), FieldType::Text, 20);
    Subs.addField(QStringLiteral("AcctName"), FieldType::Text, 50);
    Subs.addField(QStringLiteral("Control"), FieldType::Text, 1);
    Subs.addField(QStringLiteral("BeginDebit"), FieldType::Currency);
    Subs.addField(QStringLiteral("BeginCredit"), FieldType::Currency);
    Subs.addField(QStringLiteral("Debit"), FieldType::Currency);
    Subs.addField(QStringLiteral("Credit"), FieldType::Currency);
    Subs.addField(QStringLiteral("EndDebit"), FieldType::Currency);
    Subs.addField(QStringLiteral("EndCredit"), FieldType::Currency);
    Subs.addField(QStringLiteral("Sub"), FieldType::Text, 1);
    Subs.addField(QStringLiteral("EconUnit"), FieldType::Text, 5);
    Subs.addField(QStringLiteral("TransCount"), FieldType::Integer);

    // One table feeds three grids: the subsidiary ledger, the journal ledger and the journal type
    // page. Filling it for one page replaces the rows behind the other two, so a page must be
    // filled again when the user returns to it after another has used the table.
    S.addField(QStringLiteral("Date"), FieldType::Date);
    S.addField(QStringLiteral("JEVNum"), FieldType::Text, 30);
    S.addField(QStringLiteral("Particulars"), FieldType::Text, 200);
    S.addField(QStringLiteral("Debit"), FieldType::Currency);
    S.addField(QStringLiteral("Credit"), FieldType::Currency);
    S.addField(QStringLiteral("JEVType"), FieldType::Text, 3);
    S.addField(QStringLiteral("Balance"), FieldType::Currency);
    // DVNum, Payee and CheckNum have no column in any of the three models over this table.
    S.addField(QStringLiteral("DVNum"), FieldType::Text, 20);
    S.addField(QStringLiteral("Payee"), FieldType::Text, 70);
    S.addField(QStringLiteral("CheckNum"), FieldType::Text, 20);

    // Debit and Credit columns share the first format and the Balance columns use the second, so a
    // change to how balances look leaves the debits and credits as they are.
    const QString amount = data::kAmountBlankZeroFormat;
    const QString balance = kLedgerBalanceFormat;
    using Col = data::TableModel::Column;

    // The window is the parent of the models, not the pages, so a model does not depend on the
    // page whose grid shows it.
    acctsModel_ = new data::TableModel(Accts, this);
    // The grids are for viewing, so this and the other five models are read-only; rows change
    // through the tables, not by typing in a cell.
    acctsModel_->setReadOnly(true);
    acctsModel_->setColumns(
        {Col{.field = QStringLiteral("DispCode"), .title = QStringLiteral("Acct Code"), .width = 110},
         Col{.field = QStringLiteral("AcctName"), .title = QStringLiteral("Account Title"), .width = 420}});

    gModel_ = new data::TableModel(G, this);
    gModel_->setReadOnly(true);
    // A field name here must match one added to the table above exactly; the compiler cannot check
    // the strings. A title is given where the heading should differ from the field name, as with
    // JEVNum.
    gModel_->setColumns(
        {Col{.field = QStringLiteral("Date"), .width = 70, .format = kDateShort},
         Col{.field = QStringLiteral("JEVNum"), .title = QStringLiteral("JEV No."), .width = 130},
         Col{.field = QStringLiteral("Particulars"), .width = 300},
         Col{.field = QStringLiteral("Ref"), .width = 45},
         Col{.field = QStringLiteral("Debit"), .width = 105, .format = amount},
         Col{.field = QStringLiteral("Credit"), .width = 105, .format = amount},
         Col{.field = QStringLiteral("Balance"), .width = 115, .format = balance}});

    subsModel_ = new data::TableModel(Subs, this);
    subsModel_->setReadOnly(true);
    // The unit stands first, ahead of the subsidiary code, and the amounts are the ending ones,
    // EndDebit and EndCredit, not the period's Debit and Credit.
    subsModel_->setColumns(
        {Col{.field = QStringLiteral("EconUnit"), .title = QStringLiteral("Unit"), .width = 60},
         Col{.field = QStringLiteral("SubAcctCode"), .title = QStringLiteral("Sub Code"), .width = 90},
         Col{.field = QStringLiteral("AcctName"), .title = QStringLiteral("Account Name"), .width = 280},
         Col{.field = QStringLiteral("EndDebit"),
             .title = QStringLiteral("End Debit"),
             .width = 110,
             .format = amount},
         Col{.field = QStringLiteral("EndCredit"),
             .title = QStringLiteral("End Credit"),
             .width = 110,
             .format = amount},
         Col{.field = QStringLiteral("Sub"), .width = 40}});

    // The five columns that the three ledger grids have in common, 70 + 130 + 300 + 105 + 105 =
    // 710 pixels wide. A change here reaches all three grids.
    const QList<Col> ledgerColumns{
        Col{.field = QStringLiteral("Date"), .width = 70, .format = kDateShort},
        Col{.field = QStringLiteral("JEVNum"), .title = QStringLiteral("JEV No."), .width = 130},
        Col{.field = QStringLiteral("Particulars"), .width = 300},
        Col{.field = QStringLiteral("Debit"), .width = 105, .format = amount},
        Col{.field = QStringLiteral("Credit"), .width = 105, .format = amount}};
    slModel_ = new data::TableModel(S, this);
    slModel_->setReadOnly(true);
    // Adding the lists makes a new one and leaves ledgerColumns as it was for the next model. With
    // 45 and 115 more pixels this grid's columns come to 870.
    slModel_->setColumns(
        ledgerColumns +
        QList<Col>{Col{.field = QStringLiteral("JEVType"), .title = QStringLiteral("Ref"), .width = 45},
                   Col{.field = QStringLiteral("Balance"), .width = 115, .format = balance}});
    // A second model over the same table, so that this grid can have columns of its own. It takes
    // the five common columns alone and shows neither journal type nor balance.
    journalModel_ = new data::TableModel(S, this);
    journalModel_->setReadOnly(true);
    journalModel_->setColumns(ledgerColumns);
    typeModel_ = new data::TableModel(S, this);
    typeModel_->setReadOnly(true);
    // The same JEVType field that the subsidiary ledger heads "Ref" is headed "Journal" here.
    typeModel_->setColumns(
        ledgerColumns +
        QList<Col>{Col{.field = QStringLiteral("JEVType"), .title = QStringLiteral("Journal"), .width = 60}});
}

// Builds the page of accounts: lists and buttons at the left, the grid with its search row at the
// right. The page has no parent, so the caller must put it into a container that takes ownership.
// It needs acctsModel_ from defineTables.
QWidget* TfrmSL::buildAccountsPage() {
    auto* page = named(new QWidget, QStringLiteral("tsGrid"));
    Button10 = ui::namedButton(QStringLiteral("Button10"), QStringLiteral("General Fund"), page);
    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("SEF"), page);
    Button12 = ui::namedButton(QStringLiteral("Button12"), QStringLiteral("Trust Fund"), page);
    Button13 = ui::namedButton(QStringLiteral("Button13"), QStringLiteral("Provident Fund"), page);
    Button19 = ui::namedButton(QStringLiteral("Button19"), QStringLiteral("SHF"), page);
    Label39 = label(QStringLiteral("Label39"), page);
    // The heading's font is copied, changed and set again, because font() gives read access alone.
    // The size follows the default: 9 points become 11.
    QFont big = Label39->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    Label39->setFont(big);
    Label40 = label(QStringLiteral("Label40"), page);
    // Hidden widgets take no room in a layout, so Label40 can keep its place beside the heading
    // without leaving a gap.
    Label40->hide();
    // These three are the radio buttons placed directly on the page, so they form one group. None
    // is checked here, so until code selects one there is no choice to read.
    rbProper = radio(QStringLiteral("rbProper"), QStringLiteral("Proper"), page);
    rbEnterprise = radio(QStringLiteral("rbEnterprise"), QStringLiteral("Enterprise"), page);
    rbConsolidated = radio(QStringLiteral("rbConsolidated"), QStringLiteral("Consolidated"), page);
    cbEconUnit = named(new QComboBox(page), QStringLiteral("cbEconUnit"));
    // The combo box starts empty and hidden. It keeps its place under the radio buttons for when
    // it is shown.
    cbEconUnit->hide();
    ListBox11 = named(new ui::YearList(page), QStringLiteral("ListBox11"));
    ListBox12 = named(new ui::MonthList(page), QStringLiteral("ListBox12"));
    ListBox11->setMaximumWidth(90);
    ListBox12->setMaximumWidth(110);
    DBGrid1 = grid(QStringLiteral("DBGrid1"), page);
    ui::attachTableModel(DBGrid1, acctsModel_);
    Label3 = label(QStringLiteral("Label3"), page);
    Edit1 = named(new QLineEdit(page), QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("Account code or title"));
    BitBtn2 = ui::namedButton(QStringLiteral("BitBtn2"), QStringLiteral("Old Acct Code"), page);
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Set Beginning Balance"), page);
    Button18 = ui::namedButton(QStringLiteral("Button18"), QStringLiteral("Print All"), page);
    Button14 = ui::namedButton(QStringLiteral("Button14"), QStringLiteral("Reset"), page);
    // Reset stays hidden until code shows it. Showing it grants nothing: Button14Click again
    // requires ResetBtn to be 1 in the Switches section and checks the user's right before it asks
    // for confirmation and the lock password.
    Button14->hide();

    Panel1 = named(new QFrame(page), QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    // The memo is a child of Panel1, so hiding or showing the panel does the same to the memo.
    Memo1 = named(new QPlainTextEdit(Panel1), QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto* panel = new QVBoxLayout(Panel1);
    panel->addWidget(Memo1);
    Panel1->hide();

    auto* funds = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Button10, Button11, Button12, Button13, Button19})
        funds->addWidget(w);
    funds->addSpacing(12);
    // The list type is spelled out because radio buttons and a combo box have different pointer
    // types, from which a bare braced list cannot deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{rbProper, rbEnterprise, rbConsolidated, cbEconUnit})
        funds->addWidget(w);
    funds->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button18, Button14})
        funds->addWidget(w);

    auto* lists = new QHBoxLayout;
    lists->addWidget(ListBox11);
    lists->addWidget(ListBox12);

    auto* left = new QVBoxLayout;
    // The factor 1 gives spare height to the year and month lists, and the fund buttons below keep
    // their natural height.
    left->addLayout(lists, 1);
    left->addLayout(funds);

    auto* right = new QVBoxLayout;
    right->addLayout(leftRow({Label39, Label40}));
    right->addWidget(DBGrid1, 1);
    right->addWidget(Panel1);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search:"), page));
    search->addWidget(Edit1, 1);
    search->addWidget(BitBtn2);
    search->addWidget(Label3);
    right->addLayout(search);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    // Width gained by enlarging the window goes to the grid side, and the left column stays
    // narrow.
    layout->addLayout(right, 1);
    return page;
}

// Builds the page for one account, with a heading above two tabs: the general ledger lines and the
// subsidiaries. It needs gModel_ and subsModel_, and its caller takes ownership of the returned
// page.
QWidget* TfrmSL::buildRecordPage() {
    auto* page = named(new QWidget, QStringLiteral("tsRecord"));
    Label1 = label(QStringLiteral("Label1"), page);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    // With this policy a right-click on the heading opens nothing by itself; the label just emits
    // customContextMenuRequested, and a handler has to open PopupMenu3 at that point.
    Label1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu3 = named(new QMenu(Label1), QStringLiteral("PopupMenu3"));
    // No pointer to the action is kept here, so its object name is how other code finds it. The
    // name ransfer1 pairs with the handler ransfer1Click; changing the spelling on one side alone
    // would part them.
    PopupMenu3->addAction(QStringLiteral("Transfer"))->setObjectName(QStringLiteral("ransfer1"));

    auto* tabs = named(new ColouredTabWidget(page), QStringLiteral("PageControl2"));
    PageControl2 = tabs;
    // The two sheets are created without a parent and pass to the tab widget when they are added
    // below.
    TabSheet1 = named(new QWidget, QStringLiteral("TabSheet1"));
    TabSheet2 = named(new QWidget, QStringLiteral("TabSheet2"));
    tabs->addColouredTab(TabSheet1, QStringLiteral("GL"), QColor(55, 234, 234));
    tabs->addColouredTab(TabSheet2, QStringLiteral("Subsidiaries"), QColor(196, 252, 169));

    // "GL"
    DBGrid4 = grid(QStringLiteral("DBGrid4"), TabSheet1);
    ui::attachTableModel(DBGrid4, gModel_);
    Label7 = amountLabel(QStringLiteral("Label7"), TabSheet1);
    Label8 = amountLabel(QStringLiteral("Label8"), TabSheet1);
    // Both labels have a place in the footer but start hidden, so at first the footer shows the
    // balance alone, with no gap before it.
    Label7->hide();
    Label8->hide();
    Label14 = amountLabel(QStringLiteral("Label14"), TabSheet1);
    Shape16 = marker(QStringLiteral("Shape16"), TabSheet1);
    rbGLShort = radio(QStringLiteral("rbGLShort"), QStringLiteral("Short"), TabSheet1);
    rbGLLong = radio(QStringLiteral("rbGLLong"), QStringLiteral("Long"), TabSheet1);
    rbGLA4 = radio(QStringLiteral("rbGLA4"), QStringLiteral("A4"), TabSheet1);
    rbGLShort->setChecked(true);
    edtStartLine = named(new QLineEdit(TabSheet1), QStringLiteral("edtStartLine"));
    edtStartLine->setMaximumWidth(60);
    BitBtn3 = ui::namedButton(QStringLiteral("BitBtn3"), QStringLiteral("Export SL"), TabSheet1);
    auto* exportPeriod = new QWidget(TabSheet1); // its own group: the paper buttons are another
    rbExportFromBeginning =
        radio(QStringLiteral("rbExportFromBeginning"), QStringLiteral("From beginning"), exportPeriod);
    rbExportMonth = radio(QStringLiteral("rbExportMonth"), QStringLiteral("Month"), exportPeriod);
    // Because exportPeriod is a separate parent, this button and rbGLShort can be checked
    // together. Each group thus starts with a valid choice.
    rbExportFromBeginning->setChecked(true);
    auto* periodRow = new QHBoxLayout(exportPeriod);
    // A nested layout brings its own margins; at zero the radio buttons line up with the other
    // controls of the footer.
    periodRow->setContentsMargins(0, 0, 0, 0);
    periodRow->addWidget(rbExportFromBeginning);
    periodRow->addWidget(rbExportMonth);
    auto* paper = new QWidget(TabSheet1);
    auto* paperRow = new QHBoxLayout(paper);
    paperRow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{rbGLShort, rbGLLong, rbGLA4}) {
        // Moves the paper buttons from the sheet into their own container, which becomes their
        // group from then on. Short keeps the check mark it was given above.
        w->setParent(paper);
        paperRow->addWidget(w);
    }
    auto* gl = new QVBoxLayout(TabSheet1);
    // The grid is the one item with a stretch factor, so it takes the extra height and the footer
    // stays one row high.
    gl->addWidget(DBGrid4, 1);
    auto* glFoot = new QHBoxLayout;
    glFoot->addWidget(paper);
    glFoot->addWidget(new QLabel(QStringLiteral("Start at line"), TabSheet1));
    glFoot->addWidget(edtStartLine);
    glFoot->addSpacing(12);
    glFoot->addWidget(BitBtn3);
    glFoot->addWidget(exportPeriod);
    glFoot->addStretch();
    glFoot->addWidget(Label7);
    glFoot->addWidget(Label8);
    glFoot->addWidget(new QLabel(QStringLiteral("Balance"), TabSheet1));
    glFoot->addWidget(Label14);
    glFoot->addWidget(Shape16);
    gl->addLayout(glFoot);

    // "Subsidiaries"
    DBGrid2 = grid(QStringLiteral("DBGrid2"), TabSheet2);
    ui::attachTableModel(DBGrid2, subsModel_);
    sSub = named(new QLineEdit(TabSheet2), QStringLiteral("sSub"));
    SpeedButton1 = ui::namedButton(QStringLiteral("SpeedButton1"), QStringLiteral("..."), TabSheet2);
    SpeedButton1->setMaximumWidth(30);
    // The first two labels stand after "Total" and the third after "Balance", so the order of
    // creation matches the screen and not the numbers in the names.
    Label45 = amountLabel(QStringLiteral("Label45"), TabSheet2);
    Label46 = amountLabel(QStringLiteral("Label46"), TabSheet2);
    Label44 = amountLabel(QStringLiteral("Label44"), TabSheet2);
    Shape15 = marker(QStringLiteral("Shape15"), TabSheet2);
    Button8 = ui::namedButton(QStringLiteral("Button8"), QStringLiteral("Subsidiary Summary"), TabSheet2);
    Button17 = ui::namedButton(QStringLiteral("Button17"), QStringLiteral("Print Schedule"), TabSheet2);
    CheckBox1 = named(new QCheckBox(QStringLiteral("Include with transactions"), TabSheet2),
                      QStringLiteral("CheckBox1"));
    edtPreparedBy = named(new QLineEdit(TabSheet2), QStringLiteral("edtPreparedBy"));
    edtPreparedPosn = named(new QLineEdit(TabSheet2), QStringLiteral("edtPreparedPosn"));
    BitBtn1 = ui::namedButton(QStringLiteral("BitBtn1"), QStringLiteral("Save"), TabSheet2);
    auto* subs = new QVBoxLayout(TabSheet2);
    auto* subsSearch = new QHBoxLayout;
    subsSearch->addWidget(new QLabel(QStringLiteral("Search:"), TabSheet2));
    subsSearch->addWidget(sSub, 1);
    subsSearch->addWidget(SpeedButton1);
    subs->addLayout(subsSearch);
    subs->addWidget(DBGrid2, 1);
    auto* totals = new QHBoxLayout;
    // Here the stretch comes first, which pushes the totals to the right edge.
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total"), TabSheet2));
    totals->addWidget(Label45);
    totals->addWidget(Label46);
    totals->addWidget(new QLabel(QStringLiteral("Balance"), TabSheet2));
    totals->addWidget(Label44);
    totals->addWidget(Shape15);
    subs->addLayout(totals);
    auto* prepared = new QHBoxLayout;
    prepared->addWidget(new QLabel(QStringLiteral("Prepared By"), TabSheet2));
    prepared->addWidget(edtPreparedBy);
    prepared->addWidget(edtPreparedPosn);
    prepared->addWidget(BitBtn1);
    prepared->addStretch();
    prepared->addWidget(CheckBox1);
    prepared->addWidget(Button17);
    prepared->addWidget(Button8);
    subs->addLayout(prepared);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label1);
    layout->addWidget(PageControl2, 1);
    return page;
}

// Builds the page for one subsidiary account over slModel_, with four journal buttons above the
// grid and the paper choice and totals below. The returned page has no parent yet.
QWidget* TfrmSL::buildSubsidiaryLedgerPage() {
    auto* page = named(new QWidget, QStringLiteral("tsSL"));
    Label2 = label(QStringLiteral("Label2"), page);
    Label4 = label(QStringLiteral("Label4"), page);
    QFont bold = Label2->font();
    bold.setBold(true);
    // Both headings get the same copied font, so they match in size and weight.
    Label2->setFont(bold);
    Label4->setFont(bold);
    DBGrid3 = grid(QStringLiteral("DBGrid3"), page);
    ui::attachTableModel(DBGrid3, slModel_);
    Button4 = ui::namedButton(QStringLiteral("Button4"), QStringLiteral("Cash Receipts"), page);
    Button5 = ui::namedButton(QStringLiteral("Button5"), QStringLiteral("Check Disbursements"), page);
    Button6 = ui::namedButton(QStringLiteral("Button6"), QStringLiteral("Cash Disbursements"), page);
    Button7 = ui::namedButton(QStringLiteral("Button7"), QStringLiteral("General Journal"), page);
    Label11 = amountLabel(QStringLiteral("Label11"), page);
    Label12 = amountLabel(QStringLiteral("Label12"), page);
    Label19 = amountLabel(QStringLiteral("Label19"), page);
    // The paper buttons get their container as parent from the start, so unlike on the GL tab they
    // need no move later.
    auto* paper = new QWidget(page);
    rbShort = radio(QStringLiteral("rbShort"), QStringLiteral("Short"), paper);
    rbLong = radio(QStringLiteral("rbLong"), QStringLiteral("Long"), paper);
    rbA4 = radio(QStringLiteral("rbA4"), QStringLiteral("A4"), paper);
    rbShort->setChecked(true);
    auto* paperRow = new QHBoxLayout(paper);
    paperRow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{rbShort, rbLong, rbA4})
        paperRow->addWidget(w);
    // A plain text field with no validator set here, so the code that reads the starting line has
    // to deal with an empty or non-numeric entry.
    edtSLStartLine = named(new QLineEdit(page), QStringLiteral("edtSLStartLine"));
    edtSLStartLine->setMaximumWidth(60);
    // Check boxes do not exclude one another, so the two can be on, off or mixed, and both start
    // off.
    CheckBox2 = named(new QCheckBox(QStringLiteral("Tavro"), page), QStringLiteral("CheckBox2"));
    CheckBox3 = named(new QCheckBox(QStringLiteral("Korvanel"), page), QStringLiteral("CheckBox3"));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label2);
    layout->addWidget(Label4);
    layout->addLayout(leftRow({Button4, Button5, Button6, Button7}));
    layout->addWidget(DBGrid3, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(paper);
    foot->addWidget(new QLabel(QStringLiteral("Start at line"), page));
    foot->addWidget(edtSLStartLine);
    foot->addWidget(CheckBox2);
    foot->addWidget(CheckBox3);
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("Total"), page));
    foot->addWidget(Label11);
    foot->addWidget(Label12);
    foot->addWidget(new QLabel(QStringLiteral("Balance"), page));
    foot->addWidget(Label19);
    layout->addLayout(foot);
    return page;
}

// Builds the page that shows the shared ledger rows through journalModel_, with a block of totals
// in four rows beneath. It depends on defineTables in the same way as the other pages.
QWidget* TfrmSL::buildJournalLedgerPage() {
    auto* page = named(new QWidget, QStringLiteral("tsGLSub"));
    Label5 = label(QStringLiteral("Label5"), page);
    Label6 = label(QStringLiteral("Label6"), page);
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    Label6->setFont(bold);
    DBGrid5 = grid(QStringLiteral("DBGrid5"), page);
    ui::attachTableModel(DBGrid5, journalModel_);
    Label9 = amountLabel(QStringLiteral("Label9"), page);
    Label10 = amountLabel(QStringLiteral("Label10"), page);
    Label31 = label(QStringLiteral("Label31"), page, QStringLiteral("Beginning"));
    Label32 = amountLabel(QStringLiteral("Label32"), page);
    Label33 = amountLabel(QStringLiteral("Label33"), page);
    Label36 = label(QStringLiteral("Label36"), page, QStringLiteral("Ending"));
    Label34 = amountLabel(QStringLiteral("Label34"), page);
    Label35 = amountLabel(QStringLiteral("Label35"), page);
    Label41 = label(QStringLiteral("Label41"), page, QStringLiteral("Balance"));
    Label37 = amountLabel(QStringLiteral("Label37"), page);
    Label38 = amountLabel(QStringLiteral("Label38"), page);

    auto* totals = new QGridLayout;
    // The empty column 0 takes the spare width and so pushes captions and amounts to the right,
    // where a plain row would use a leading stretch.
    totals->setColumnStretch(0, 1);
    // Places one row of the totals: caption in column 1, debit in column 2, credit in column 3.
    // The grid keeps the amounts of the four rows under one another, whatever the length of the
    // captions.
    const auto line = [&](int row, QWidget* caption, QLabel* debit, QLabel* credit) {
        totals->addWidget(caption, row, 1);
        totals->addWidget(debit, row, 2);
        totals->addWidget(credit, row, 3);
    };
    // "Total" is a fixed caption that no member points to. The captions of rows 1 to 3 are
    // members, so code can change or hide them along with their amounts.
    line(0, new QLabel(QStringLiteral("Total"), page), Label9, Label10);
    line(1, Label31, Label32, Label33);
    line(2, Label36, Label34, Label35);
    line(3, Label41, Label37, Label38);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label5);
    layout->addWidget(Label6);
    layout->addWidget(DBGrid5, 1);
    layout->addLayout(totals);
    return page;
}

// Builds the page that shows the shared ledger rows through typeModel_, with a Journal column and
// two totals. The buttons for choosing a journal are on the subsidiary ledger page, not here.
QWidget* TfrmSL::buildJournalTypePage() {
    auto* page = named(new QWidget, QStringLiteral("tsSLType"));
    Label20 = label(QStringLiteral("Label20"), page);
    Label21 = label(QStringLiteral("Label21"), page);
    QFont bold = Label20->font();
    bold.setBold(true);
    Label20->setFont(bold);
    Label21->setFont(bold);
    DBGrid8 = grid(QStringLiteral("DBGrid8"), page);
    // The grid emits customContextMenuRequested instead of opening a menu. For a table view the
    // position in that signal is relative to the viewport, so a handler must map it from there, or
    // the menu opens off by the size of the headers.
    DBGrid8->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu4 = named(new QMenu(DBGrid8), QStringLiteral("PopupMenu4"));
    // As with Transfer, the action is reachable by its object name, Copy2, and has no shortcut or
    // handler set here.
    PopupMenu4->addAction(QStringLiteral("Copy"))->setObjectName(QStringLiteral("Copy2"));
    Label22 = amountLabel(QStringLiteral("Label22"), page);
    Label23 = amountLabel(QStringLiteral("Label23"), page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label20);
    layout->addWidget(Label21);
    layout->addWidget(DBGrid8, 1);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("Total"), page));
    foot->addWidget(Label22);
    foot->addWidget(Label23);
    layout->addLayout(foot);
    return page;
}

} // namespace vantor::ledgers
