/*
 * Edits opening debits and credits in two grids over the memory tables Logic.Subs and Logic.Sub2,
 * leaving the reading and writing of the database to Logic. Showing the dialog runs FormShow,
 * which turns the caller's fields into a scope and loads Subs; a row with level-2 accounts then
 * fills Sub2 and opens the panel. Posts in either table refresh the totals through callbacks set
 * in the constructor. Saves and pastes first finish the cell being edited, then run inside
 * RunOpeningAction, and the saves stop on a false result before touching the dialog's state. The
 * flag changed_ decides whether closing asks first.
 */
#include "ledgers/window/SLBegBal.h"

#include "core/DataModule.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "ledgers/window/OpeningGrids.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/TableModel.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/UnsavedChanges.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

namespace vantor {

using data::TableModel;

namespace {

// The parts between semicolons are for positive, negative and zero amounts. The two grids differ
// in the negative one: a minus sign here, parentheses in the level-2 format. Zero shows as blanks
// in both.
const QString kSubsAmountFormat = QStringLiteral(",0.00;-,0.00;  ");
const QString kLevel2AmountFormat = QStringLiteral(",0.00;(,0.00); ");

db::Database& moduleDatabase() {
    // This runs as an argument of the delegated constructor, so without a data module the
    // exception leaves before any part of the dialog is built.
    if (!DataModule1) throw std::logic_error("TfrmSLBegBal needs the data module");
    return DataModule1->IBDatabase1;
}

QLabel* namedLabel(const QString& name, QWidget* parent = nullptr) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

QPushButton* button(const QString& name, const QString& caption) {
    QPushButton* b = ui::namedButton(name, caption);
    // In a dialog an auto-default button is pressed by Enter. Turning that off keeps Enter in the
    // grid from saving or closing.
    b->setAutoDefault(false);
    return b;
}

bool hasLevel2(const data::MemTable& subs) {
    // Looks at the current row only. The empty test comes first because an empty table has no row
    // to read.
    return !subs.isEmpty() && subs.asString(QStringLiteral("Sub2")) == QLatin1String("Y");
}

} // namespace

TfrmSLBegBal::TfrmSLBegBal(QWidget* parent) : TfrmSLBegBal(moduleDatabase(), parent) {}

TfrmSLBegBal::TfrmSLBegBal(db::Database& database, QWidget* parent) : QDialog(parent), Logic(database) {
    setObjectName(QStringLiteral("frmSLBegBal"));
    setWindowTitle(QStringLiteral("Subsidiary Beginning Balance"));

    lblFund = namedLabel(QStringLiteral("lblFund"));
    lblEconUnit = namedLabel(QStringLiteral("lblEconUnit"));
    Label5 = namedLabel(QStringLiteral("Label5"));
    lblAcctCode = namedLabel(QStringLiteral("lblAcctCode"));
    Label4 = namedLabel(QStringLiteral("Label4"));
    for (QLabel* l : {lblFund, lblAcctCode, Label4}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    auto* account = new QHBoxLayout;
    account->addWidget(lblAcctCode);
    account->addSpacing(12);
    account->addWidget(Label4, 1);

    // The models refer to tables inside Logic, which the initializer list has already built. The
    // destructor has to undo this in the opposite order.
    SubsModel = new TableModel(Logic.Subs, this);
    SubsModel->setColumns({
        {.field = QStringLiteral("SubAcctCode"), .title = QStringLiteral("Sub Code"), .width = 100},
        {.field = QStringLiteral("AcctName"), .title = QStringLiteral("Account Name"), .width = 280},
        OpeningAmountColumn(QStringLiteral("Debit"), kSubsAmountFormat),
        OpeningAmountColumn(QStringLiteral("Credit"), kSubsAmountFormat),
    });
    ShowRefusedPosts(this, SubsModel);
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::attachTableModel(DBGrid1, SubsModel,
                         {.readOnly = false, .rowSelect = false, .showRowIndicator = true});
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::DoubleClicked);
    // The view's own sorting stays off and the header click calls the model's sort directly, so
    // one click sorts once. Sections have to be clickable for sectionClicked to be emitted at all.
    DBGrid1->setSortingEnabled(false);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { SubsModel->sort(column); });
    ui::setGridKeyHandler(DBGrid1, [this](QKeyEvent& key) { return DBGrid1KeyPress(key); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    PopupMenu1 = CopyPasteMenu(
        this, {DBGrid1}, QStringLiteral("PopupMenu1"), QStringLiteral("Copy1"), QStringLiteral("Paste1"),
        [this] { Copy1Click(); }, [this] { Paste1Click(); });

    lblTotalDebit = OpeningTotalLabel(QStringLiteral("lblTotalDebit"));
    lblTotalCredit = OpeningTotalLabel(QStringLiteral("lblTotalCredit"));
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(lblTotalDebit);
    totals->addWidget(lblTotalCredit);

    BitBtn1 = button(QStringLiteral("BitBtn1"), QStringLiteral("Save"));
    BitBtn2 = button(QStringLiteral("BitBtn2"), QStringLiteral("Close"));
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSLBegBal::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmSLBegBal::BitBtn2Click);

    // The level-2 panel, hidden until a subsidiary's level-2 accounts are opened.
    Panel1 = new QFrame;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    lblSub2 = namedLabel(QStringLiteral("lblSub2"), Panel1);
    Sub2Model = new TableModel(Logic.Sub2, this);
    Sub2Model->setColumns({
        {.field = QStringLiteral("Code"), .title = QStringLiteral("Code"), .width = 90},
        {.field = QStringLiteral("AcctName"), .title = QStringLiteral("Account Name"), .width = 240},
        OpeningAmountColumn(QStringLiteral("Debit"), kLevel2AmountFormat),
        OpeningAmountColumn(QStringLiteral("Credit"), kLevel2AmountFormat),
    });
    ShowRefusedPosts(this, Sub2Model);
    DBGrid4 = new QTableView(Panel1);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    ui::attachTableModel(DBGrid4, Sub2Model,
                         {.readOnly = false, .rowSelect = false, .showRowIndicator = true});
    DBGrid4->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::DoubleClicked);
    ui::setGridKeyHandler(DBGrid4, [this](QKeyEvent& key) {
        // Enter posts the amount and is used up even when the post is refused; other keys go on to
        // the grid and can start editing.
        if (!IsEnterKey(key)) return false;
        finishEditing(DBGrid4, Logic.Sub2);
        return true;
    });
    PopupMenu2 = CopyPasteMenu(
        this, {DBGrid4}, QStringLiteral("PopupMenu2"), QStringLiteral("Copy2"), QStringLiteral("Paste2"),
        [this] { Copy2Click(); }, [this] { Paste2Click(); });
    DBText1 = OpeningTotalLabel(QStringLiteral("DBText1"), Panel1);
    DBText2 = OpeningTotalLabel(QStringLiteral("DBText2"), Panel1);
    // Made without the local helper, so its auto-default setting is not turned off here.
    // LoadLevel2Balances makes it the default button while the panel is open.
    BitBtn3 = ui::namedButton(QStringLiteral("BitBtn3"), QStringLiteral("OK"), Panel1);
    BitBtn4 = button(QStringLiteral("BitBtn4"), QStringLiteral("Cancel"));
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmSLBegBal::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TfrmSLBegBal::BitBtn4Click);
    auto* panelTotals = new QHBoxLayout;
    panelTotals->addStretch(1);
    panelTotals->addWidget(DBText1);
    panelTotals->addWidget(DBText2);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->addWidget(lblSub2);
    panelLayout->addWidget(DBGrid4, 1);
    panelLayout->addLayout(panelTotals);
    panelLayout->addLayout(ui::buttonRow({BitBtn3, BitBtn4}));
    Panel1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFund);
    layout->addWidget(lblEconUnit);
    layout->addWidget(Label5);
    layout->addLayout(account);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(totals);
    layout->addWidget(Panel1, 1);
    layout->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));

    // Added last because the callbacks write to labels created above. Sub2 also reports a cancel,
    // so the panel's totals follow when an edited row goes back to its old amounts.
    for (auto* list : {&Logic.Subs.afterPost, &Logic.Subs.afterDelete})
        list->add([this] { SubsAfterPost(); });
    for (auto* list : {&Logic.Sub2.afterPost, &Logic.Sub2.afterDelete, &Logic.Sub2.afterCancel})
        list->add([this] { Level2AfterPost(); });
    resize(720, 560);
}

// The models are children of the dialog and would otherwise be deleted by the base class, after
// the member Logic and its tables are gone. Each view lets go of its model first, so that it never
// holds a deleted one. The global pointer is cleared only if it names this dialog, as another one
// may have taken its place.
TfrmSLBegBal::~TfrmSLBegBal() {
    if (frmSLBegBal == this) frmSLBegBal = nullptr;
    for (QTableView* grid : {DBGrid1, DBGrid4}) {
        QAbstractItemModel* model = grid->model();
        grid->setModel(nullptr);
        delete model;
    }
}

void TfrmSLBegBal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window system also sends show events, for example when a minimized window is restored.
    // Reloading on those would throw away amounts typed but not yet saved.
    if (!event->spontaneous()) FormShow();
}

void TfrmSLBegBal::FormShow() {
    Panel1->hide();
    changed_ = false;
    // A fund set by the caller wins; the program's current fund is used only when the field is
    // empty. The code below follows the same rule, so caption and rows belong together when the
    // caller sets both fields.
    lblFund->setText(FundName.isEmpty() ? CurrentFundName : FundName);
    lblAcctCode->setText(AcctCode);
    lblTotalDebit->setText(Currency().format());
    lblTotalCredit->setText(Currency().format());
    BegBalScope scope;
    SubsidiaryOpenings::Loaded loaded;
    // Holds SubsAfterPost back while load fills Subs, so the totals are not summed again for each
    // row. The flag is reset after the action whether it succeeded or not.
    loading_ = true;
    const bool ok = RunOpeningAction(this, [&] {
        scope.FundCode = (FundCode.isEmpty() ? CurrentFundCode : FundCode).trimmed();
        scope.SubsidiaryTable = SubsidiaryTableName(scope.FundCode);
        scope.Year = StartDate.year();
        // FundCode has to be set before generalFund() is asked. With unit "02" the general fund
        // loads "02", any other fund loads "00", and so does the general fund when no unit was
        // given.
        scope.EconUnit = scope.generalFund() && !EconUnit.isEmpty() ? EconUnit : QStringLiteral("00");
        // Proper is tested first and so wins if both fields hold "Y"; with neither set the scope
        // is Consolidated.
        scope.Choice = rbProper == QLatin1String("Y")       ? EconUnitChoice::Proper
                       : rbEnterprise == QLatin1String("Y") ? EconUnitChoice::Enterprise
                                                            : EconUnitChoice::Consolidated;
        loaded = Logic.load(scope, AcctCode);
    });
    loading_ = false;
    lblEconUnit->setText(loaded.UnitName);
    // The test of ok keeps a failed load from also complaining about the normal balance, which was
    // then never read.
    if (ok && !loaded.NormalBalanceSet) ui::prompts().error(this, kNormalBalanceNotSet);
    SubsAfterPost();
    DBGrid1->setFocus();
}

// A false result means the entry could not be finished. Enter, save and paste then stop and leave
// the grid as it is.
bool TfrmSLBegBal::finishEditing(QTableView* grid, data::MemTable& table) {
    return ui::FinishGridEditing(grid, table, this);
}

// True means the key is used up. Typing 5 on a row with level-2 accounts opens the panel and the 5
// is dropped; on another row the result is false and the grid starts editing with it. Enter first
// posts the cell and, if that is refused, goes no further. Arrow keys have no printable text, so
// they still move through rows with level-2 accounts.
bool TfrmSLBegBal::DBGrid1KeyPress(QKeyEvent& key) {
    const bool enter = IsEnterKey(key);
    if (enter && !finishEditing(DBGrid1, Logic.Subs)) return true;
    // A subsidiary with level-2 accounts takes its amounts from them: any key typed opens its panel.
    const QString text = key.text();
    if (hasLevel2(Logic.Subs) && (enter || (!text.isEmpty() && text[0].isPrint()))) {
        LoadLevel2Balances();
        return true;
    }
    return enter;
}

void TfrmSLBegBal::DBGrid1DblClick() {
    if (hasLevel2(Logic.Subs)) LoadLevel2Balances();
}

void TfrmSLBegBal::LoadLevel2Balances() {
    if (Logic.Subs.isEmpty()) return;
    // If the load fails, the panel is not opened and the focus stays where it was.
    if (!RunOpeningAction(this, [this] { Logic.loadLevel2(); })) return;
    lblSub2->setText(Logic.level2Subsidiary() + QStringLiteral("  ") +
                     Logic.Subs.asString(QStringLiteral("AcctName")));
    // Called directly so that the totals are also right for a subsidiary without level-2 rows,
    // where no post would refresh them.
    Level2AfterPost();
    Panel1->show();
    BitBtn3->setDefault(true);
    DBGrid4->setFocus();
    // Column 2 is Debit, after Code and Account Name, so typing can begin at once. Changing the
    // column order means changing this index.
    if (!Logic.Sub2.isEmpty()) DBGrid4->setCurrentIndex(Sub2Model->index(0, 2));
}

void TfrmSLBegBal::BitBtn3Click() {
    if (!finishEditing(DBGrid4, Logic.Sub2)) return;
    // A failure keeps the panel open with its rows; the level-2 rows in the database stay as they were.
    if (!RunOpeningAction(this, [this] { Logic.saveLevel2(); })) return;
    // The level-2 rows are written by now, but the subsidiaries' own rows and the account's totals
    // still wait for Save, so closing asks first.
    changed_ = true;
    Panel1->hide();
    BitBtn3->setDefault(false);
    DBGrid1->setFocus();
}

void TfrmSLBegBal::BitBtn4Click() {
    // The pending edit is dropped before the rows are removed, so it cannot be posted on the way
    // out. Nothing goes to the database here.
    Logic.Sub2.cancel();
    Logic.Sub2.emptyTable();
    Panel1->hide();
    BitBtn3->setDefault(false);
    DBGrid1->setFocus();
}

void TfrmSLBegBal::SubsAfterPost() {
    if (loading_) return;
    lblTotalDebit->setText(Logic.totalDebit().format());
    lblTotalCredit->setText(Logic.totalCredit().format());
    if (isVisible() && !Logic.Subs.controlsDisabled()) changed_ = true;
}

void TfrmSLBegBal::Level2AfterPost() {
    DBText1->setText(Logic.Sub2.sum(QStringLiteral("Debit")).format());
    DBText2->setText(Logic.Sub2.sum(QStringLiteral("Credit")).format());
}

// The order is finish the cell, write the database, then update the caller's row. Accts is left on
// the account's row by locate, and its edit and post put both totals in together. The code comes
// from Logic, which is the account actually loaded, not from the public field.
void TfrmSLBegBal::BitBtn1Click() {
    if (!finishEditing(DBGrid1, Logic.Subs)) return;
    // The page's row takes the totals only once they are written: a failed save hands nothing over.
    if (!RunOpeningAction(this, [this] { Logic.save(); })) return;
    SubsAfterPost();
    // An account without subsidiaries keeps the amounts typed on the page: there are no totals to hand over.
    if (Accts && !Logic.Subs.isEmpty() && Accts->locate(QStringLiteral("AcctCode"), Logic.acctCode())) {
        Accts->edit();
        Accts->setValue(QStringLiteral("Debit"), Logic.totalDebit());
        Accts->setValue(QStringLiteral("Credit"), Logic.totalCredit());
        Accts->post();
    }
    // Has to come after SubsAfterPost, which can set the flag again.
    changed_ = false;
    accept();
}

void TfrmSLBegBal::BitBtn2Click() {
    reject();
}

// The Close button, Escape and the window's own close button all end here, so the question is
// asked for each of them. The open cell is finished first so that an amount still being typed
// counts as a change. Save leaves through accept and is not asked.
void TfrmSLBegBal::reject() {
    ui::FinishGridEditing(DBGrid1, Logic.Subs, this);
    if (changed_ && !ui::prompts().confirm(this, ui::DiscardChangesQuestion())) return;
    changed_ = false;
    QDialog::reject();
}

void TfrmSLBegBal::Copy1Click() {
    // Puts a half-typed amount into the table before copying. A refused entry does not stop the
    // copy, which then takes the rows as the table holds them.
    finishEditing(DBGrid1, Logic.Subs);
    QApplication::clipboard()->setText(Logic.copySubs());
}

void TfrmSLBegBal::Paste1Click() {
    if (!finishEditing(DBGrid1, Logic.Subs)) return;
    RunOpeningAction(this,
                     [this] { ShowOpeningPaste(this, Logic.pasteSubs(QApplication::clipboard()->text())); });
}

void TfrmSLBegBal::Copy2Click() {
    finishEditing(DBGrid4, Logic.Sub2);
    QApplication::clipboard()->setText(Logic.copySub2());
}

void TfrmSLBegBal::Paste2Click() {
    // An open edit in the level-2 grid has to be finished before the paste changes the rows under
    // it.
    if (!finishEditing(DBGrid4, Logic.Sub2)) return;
    RunOpeningAction(this,
                     [this] { ShowOpeningPaste(this, Logic.pasteSub2(QApplication::clipboard()->text())); });
}

} // namespace vantor
