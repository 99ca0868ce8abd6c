/*
 * Runs a page on which an accountant opens, edits and saves one year's opening debits and credits,
 * account by account. The page holds the widgets, while Logic holds the account table, the
 * subsidiary amounts and the scope they were loaded for. Button1Click asks a provider for the
 * current choices, turns them into a scope, loads it and keeps the request for the captions. Later
 * actions work on that loaded scope, so the edit, paste, subsidiary and save handlers depend on a
 * load having succeeded. Posted and deleted rows refresh the totals through table callbacks.
 * AttachBeginningBalances puts the page in the ledger window and wires its button and tab.
 */
#include "ledgers/window/BeginningBalancePage.h"

#include "admin/window/EditPassword.h"
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "core/window/Lookup.h"
#include "jev/JEVAccess.h"
#include "ledgers/window/OpeningGrids.h"
#include "ledgers/window/SL.h"
#include "ledgers/window/SLBegBal.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/TableModel.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/UnsavedChanges.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace vantor {

using data::TableModel;

const QString kBegBalSwitchedOff =
    QStringLiteral("Setting beginning balances is switched off on this workstation (SetBegBalSw).");

namespace {

const QString kAmountFormat = QStringLiteral(",0.00;-,0.00; ");
const QString kAcctCode = QStringLiteral("AcctCode");
const QString kDebit = QStringLiteral("Debit");
const QString kCredit = QStringLiteral("Credit");
const QColor kChanged(Qt::red);

// Serves the constructor that takes no database. Throwing here gives a clear error instead of a
// null dereference when the page is built before the data module exists.
db::Database& moduleDatabase() {
    if (!DataModule1) throw std::logic_error("The beginning-balance page needs the data module");
    return DataModule1->IBDatabase1;
}

QLabel* namedLabel(const QString& name, const QString& text = {}) {
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

void setTextColor(QLabel* label, const QColor& color) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// Tests the same two pairs of fields as the grid's red colouring, so the question about unsaved
// changes and the red cells agree.
bool rowChanged(const data::Record& r) {
    return r.asCurrency(kDebit) != r.asCurrency(QStringLiteral("D")) ||
           r.asCurrency(kCredit) != r.asCurrency(QStringLiteral("C"));
}

} // namespace

// A workstation without the setting counts as switched on, because the default is 1. Any stored
// value other than 1 switches it off, so 0 and 2 have the same effect.
bool BegBalSwitchOn() {
    return ini::IniFile::program().readInteger(QStringLiteral("Switches"), QStringLiteral("SetBegBalSw"),
                                               1) == 1;
}

// Tries the cheapest proof first: SYSDBA passes without a database read, then the accountant's
// user ID is compared, and the lock password is asked of anyone else. A failed read refuses the
// change and does not fall through to the password.
bool MayChangeOpenings(QWidget* parent, db::Database& db) {
    if (CurrentUserID.trimmed().compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0) return true;
    bool accountant = false;
    if (!RunOpeningAction(parent, [&] {
            db::Work work(db, db::Transaction::Mode::ReadOnly);
            accountant = IsAccountantUser(ReadAcctUserID(db, work.tr()), CurrentUserID);
            work.commit();
        }))
        return false;
    // The short circuit spares the accountant the password prompt.
    return accountant || admin::AskLockPassword(parent, QStringLiteral("Lock Password"));
}

BeginningBalancePage::BeginningBalancePage(QWidget* parent)
    : BeginningBalancePage(moduleDatabase(), parent) {}

BeginningBalancePage::BeginningBalancePage(db::Database& database, QWidget* parent)
    : QWidget(parent), Logic(database), db_(database) {
    setObjectName(QStringLiteral("BeginningBalancePage"));

    lblFund = namedLabel(QStringLiteral("lblFund"));
    lblUnit = namedLabel(QStringLiteral("lblUnit"));
    lblYear = namedLabel(QStringLiteral("lblYear"));
    lblTitle = namedLabel(QStringLiteral("lblTitle"), QStringLiteral("Set Beginning Balance"));
    for (QLabel* l : {lblFund, lblTitle}) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        l->setFont(f);
    }

    sName = new QLineEdit;
    sName->setObjectName(QStringLiteral("sName"));
    connect(sName, &QLineEdit::returnPressed, this, &BeginningBalancePage::sNameKeyPress);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search")));
    search->addWidget(sName, 1);

    // The models are built on tables inside Logic yet are Qt children of the page, which is why
    // the destructor has to delete them itself.
    BegBalModel = new TableModel(Logic.BegBal, this);
    // The account's code and title come from the chart: only the amounts are typed.
    BegBalModel->setColumns({
        {.field = QStringLiteral("AcctName"), .title = QStringLiteral("Account Title"), .width = 320},
        {.field = kAcctCode, .title = kAcctCode, .width = 90},
        OpeningAmountColumn(kDebit, kAmountFormat, 120),
        OpeningAmountColumn(kCredit, kAmountFormat, 120),
    });
    // An amount changed since the last load or save is drawn red.
    BegBalModel->setCellColors([](const data::Record& r, int, int column) {
        TableModel::CellColors c;
        // Columns 2 and 3 are positions in the list passed to setColumns above (0 title, 1 code, 2
        // Debit, 3 Credit). Reordering that list means changing these numbers and the stretched
        // section 0 below.
        if ((column == 2 && r.asCurrency(kDebit) != r.asCurrency(QStringLiteral("D"))) ||
            (column == 3 && r.asCurrency(kCredit) != r.asCurrency(QStringLiteral("C"))))
            c.foreground = kChanged;
        return c;
    });
    ShowRefusedPosts(this, BegBalModel);
    DBGrid6 = new QTableView;
    DBGrid6->setObjectName(QStringLiteral("DBGrid6"));
    ui::attachTableModel(DBGrid6, BegBalModel,
                         {.readOnly = false, .rowSelect = false, .showRowIndicator = true});
    // Typing or the edit key opens a cell. Double-click is left out because it opens the
    // subsidiary dialog.
    DBGrid6->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    DBGrid6->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui::setGridKeyHandler(DBGrid6, [this](QKeyEvent& key) { return DBGrid6KeyPress(key); });
    connect(DBGrid6, &QTableView::clicked, this, [this] { DBGrid6CellClick(); });
    connect(DBGrid6, &QTableView::doubleClicked, this, [this] { DBGrid6DblClick(); });
    DBText2 = OpeningTotalLabel(QStringLiteral("DBText2"));
    DBText3 = OpeningTotalLabel(QStringLiteral("DBText3"));
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(DBText2);
    totals->addWidget(DBText3);

    BSLModel = new TableModel(Logic.BSL, this);
    BSLModel->setColumns({{.field = QStringLiteral("Amount"),
                           .title = QStringLiteral("Amount"),
                           .width = 120,
                           .format = kAmountFormat}});
    DBGrid7 = new QTableView;
    DBGrid7->setObjectName(QStringLiteral("DBGrid7"));
    ui::attachTableModel(DBGrid7, BSLModel);
    DBGrid7->setFixedWidth(170);
    connect(DBGrid7, &QTableView::doubleClicked, this, [this] { DBGrid6DblClick(); });
    DBText1 = OpeningTotalLabel(QStringLiteral("DBText1"));
    auto* subs = new QVBoxLayout;
    subs->addWidget(new QLabel(QStringLiteral("SUBSIDIARY AMOUNTS")));
    subs->addWidget(DBGrid7, 1);
    subs->addWidget(DBText1);

    PopupMenu1 = CopyPasteMenu(
        this, {DBGrid6, DBGrid7}, QStringLiteral("PopupMenu1"), QStringLiteral("Copy1"),
        QStringLiteral("Paste1"), [this] { Copy1Click(); }, [this] { Paste1Click(); });

    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Save"));
    Button9 = ui::namedButton(QStringLiteral("Button9"), QStringLiteral("Load from Chart"));
    // Inside a dialog Qt would let Enter press an auto-default button, but on this page Enter ends
    // a cell edit or starts the search.
    for (QPushButton* b : {Button2, Button9})
        b->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &BeginningBalancePage::Button2Click);
    connect(Button9, &QPushButton::clicked, this, &BeginningBalancePage::Button9Click);

    auto* grid = new QVBoxLayout;
    grid->addLayout(search);
    grid->addWidget(DBGrid6, 1);
    grid->addLayout(totals);
    auto* body = new QHBoxLayout;
    body->addLayout(grid, 1);
    body->addLayout(subs);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFund);
    layout->addWidget(lblUnit);
    layout->addWidget(lblYear);
    layout->addWidget(lblTitle);
    layout->addLayout(body, 1);
    layout->addLayout(ui::buttonRow({Button9, Button2}));

    // Capturing the page is sound because both callback lists belong to Logic, a member of the
    // page, and go away with it.
    for (auto* list : {&Logic.BegBal.afterPost, &Logic.BegBal.afterDelete})
        list->add([this] { BegBalAfterPost(); });
    // Fills the totals at once, before any row has been posted.
    BegBalAfterPost();
}

// Members are destroyed before the QWidget base deletes its children, so models left to Qt would
// outlive the Logic tables they were built on. Each grid is detached from its model first and the
// model is deleted while Logic still exists.
BeginningBalancePage::~BeginningBalancePage() {
    for (QTableView* grid : {DBGrid6, DBGrid7}) {
        QAbstractItemModel* model = grid->model();
        grid->setModel(nullptr);
        delete model;
    }
}

bool BeginningBalancePage::finishEditing() {
    return ui::FinishGridEditing(DBGrid6, Logic.BegBal, this);
}

// Returns true when a new scope is loaded, which tells the window to show the page. Each check
// that fails, and each question answered no, returns before Logic.load, so the amounts on screen
// stay as they were. The order matters: the choices are validated before the user is asked to
// discard changes or to give a password.
bool BeginningBalancePage::Button1Click() {
    if (!provider_) return false;
    if (!BegBalSwitchOn()) {
        ui::prompts().error(this, kBegBalSwitchedOff);
        return false;
    }
    const BegBalRequest request = provider_();
    BegBalScope scope;
    if (!RunOpeningAction(this, [&] { scope = BegBalScopeOf(request.State); })) return false;
    if (!mayDiscardChanges() || !MayChangeOpenings(this, db_)) return false;
    if (!RunOpeningAction(this, [&] { Logic.load(scope); })) return false;
    // Stored after the load has succeeded, because the captions and the subsidiary dialog combine
    // request_ with Logic.scope(). Storing it earlier would label the old amounts with the new
    // fund when a load fails.
    request_ = request;
    // The subsidiary rows belong to an account clicked under the previous scope.
    Logic.BSL.emptyTable();
    BegBalAfterPost();
    tsBegBalShow();
    return true;
}

// Runs after a load and again whenever the tab is shown; it just copies state into widgets, so
// repeating it is harmless. Loading from the chart is offered while the table has no rows. The
// unit line shows for the General Fund alone, and a choice that is neither Proper nor Enterprise
// reads as CONSOLIDATED.
void BeginningBalancePage::tsBegBalShow() {
    const BegBalScope& scope = Logic.scope();
    Button9->setVisible(Logic.BegBal.isEmpty());
    lblYear->setText(scope.valid() ? QString::number(scope.Year) : QString());
    lblFund->setText(request_.FundCaption);
    lblUnit->setVisible(scope.generalFund());
    if (scope.Choice == EconUnitChoice::Proper)
        lblUnit->setText(QStringLiteral("PROPER"));
    else if (scope.Choice == EconUnitChoice::Enterprise)
        lblUnit->setText(request_.UnitCaption);
    else if (scope.generalFund())
        lblUnit->setText(QStringLiteral("CONSOLIDATED"));
}

// The open cell is posted first so that its amount is part of the save. The switch and the user's
// right are checked again here, although Button1Click checked both before loading.
void BeginningBalancePage::Button2Click() {
    if (!finishEditing()) return;
    if (!BegBalSwitchOn()) {
        ui::prompts().error(this, kBegBalSwitchedOff);
        return;
    }
    if (!Logic.scope().valid()) return;
    if (!MayChangeOpenings(this, db_)) return;
    RunOpeningAction(this, [this] { Logic.save(); });
    // Red depends on comparing fields within each row, so the grid is repainted to show that
    // comparison as it stands after the save.
    DBGrid6->viewport()->update();
}

// finishEditing is tested here first because mayDiscardChanges calls it too but ignores its
// result; a refused edit must stop the load.
void BeginningBalancePage::Button9Click() {
    if (!finishEditing() || !mayDiscardChanges()) return;
    RunOpeningAction(this, [this] { Logic.loadFromChart(); });
}

// Loads the subsidiary amounts behind the current account and shows their sum. If the load fails,
// the previous sum stays. An account for which loadSubsidiaryAmounts returns false brings up a
// message, and the sum is still refreshed.
void BeginningBalancePage::DBGrid6CellClick() {
    if (Logic.BegBal.isEmpty() || !Logic.scope().valid()) return;
    const QString acct = Logic.BegBal.asString(kAcctCode);
    bool inChart = true;
    if (!RunOpeningAction(this, [&] { inChart = Logic.loadSubsidiaryAmounts(acct); })) return;
    if (!inChart) ui::prompts().error(this, kNormalBalanceNotSet);
    DBText1->setText(Logic.BSL.sum(QStringLiteral("Amount")).format());
}

// Prefers the application's shared dialog when there is one; otherwise the page creates its own on
// first use and keeps it for later calls.
TfrmSLBegBal& BeginningBalancePage::subsidiaryDialog() {
    if (frmSLBegBal) return *frmSLBegBal;
    if (!ownDialog_) ownDialog_ = std::make_unique<TfrmSLBegBal>(db_, this);
    return *ownDialog_;
}

// Double-click on either grid ends here, and the account is the current row of the upper table,
// BegBal, in both cases. The dialog is reused between calls, so its inputs are all set again
// before it runs.
void BeginningBalancePage::DBGrid6DblClick() {
    if (Logic.BegBal.isEmpty() || !Logic.scope().valid() || !finishEditing()) return;
    const BegBalScope& scope = Logic.scope();
    TfrmSLBegBal& d = subsidiaryDialog();
    const QString acct = Logic.BegBal.asString(kAcctCode).trimmed();
    d.Label5->setText(request_.MonthName + QStringLiteral(" ") + QString::number(scope.Year));
    d.AcctCode = acct;
    d.Label4->setText(Logic.BegBal.asString(QStringLiteral("AcctName")));
    d.BegBalDate = scope.date();
    d.StartDate = scope.date();
    // The dialog works on the page's own table through this pointer; ownership stays with Logic.
    d.Accts = &Logic.BegBal;
    d.EconUnit = scope.EconUnit;
    // The two choices travel as "Y" or empty text. Proper gives "Y" and empty, Enterprise gives
    // empty and "Y", and a consolidated scope leaves both empty.
    d.rbProper = scope.Choice == EconUnitChoice::Proper ? QStringLiteral("Y") : QString();
    d.rbEnterprise = scope.Choice == EconUnitChoice::Enterprise ? QStringLiteral("Y") : QString();
    d.FundCode = scope.FundCode;
    d.FundName = request_.FundCaption;
    ui::prompts().exec(d);
    DBGrid6->setFocus();
}

// Posts the open cell so the copied text includes it. The copy goes ahead even if that edit is
// refused, whereas Paste1Click stops, since it changes the table.
void BeginningBalancePage::Copy1Click() {
    finishEditing();
    QApplication::clipboard()->setText(Logic.copyText());
}

void BeginningBalancePage::Paste1Click() {
    if (!finishEditing()) return;
    RunOpeningAction(this,
                     [this] { ShowOpeningPaste(this, Logic.paste(QApplication::clipboard()->text())); });
}

// The comparison uses the formatted texts, so the colour agrees with what the reader sees: equal
// totals are black, different ones red. An imbalance is only shown here; Button2Click does not
// test for it.
void BeginningBalancePage::BegBalAfterPost() {
    const QString debit = Logic.BegBal.sum(kDebit).format();
    const QString credit = Logic.BegBal.sum(kCredit).format();
    DBText2->setText(debit);
    DBText3->setText(credit);
    const QColor color = debit == credit ? QColor(Qt::black) : QColor(Qt::red);
    setTextColor(DBText2, color);
    setTextColor(DBText3, color);
}

// Returning true consumes Enter, so the grid does not act on it as well, even when the edit is
// refused. Other keys return false and keep their usual effect.
bool BeginningBalancePage::DBGrid6KeyPress(QKeyEvent& key) {
    if (!IsEnterKey(key)) return false;
    finishEditing();
    return true;
}

// Eight characters that read as a number are taken as an account code and located directly, so
// "10305010" skips the lookup. Anything else, such as "1030501" with seven digits or "cash", is
// searched for within the account names.
void BeginningBalancePage::sNameKeyPress() {
    const QString text = sName->text().trimmed();
    bool number = false;
    text.toLongLong(&number);
    if (text.size() == 8 && number) {
        Logic.locate(text);
    } else {
        // Holds a lookup made for this call when no shared one exists. It is destroyed at the end
        // of the block, so the chosen code must be read before then.
        std::unique_ptr<TfrmLookup> own;
        TfrmLookup& lookup = frmLookup ? *frmLookup : *(own = std::make_unique<TfrmLookup>(db_, this));
        lookup.IBQuery1.setSql(QStringLiteral("SELECT ACCTNAME, ACCTCODE, RCREQUIRED FROM CHART"
                                              " WHERE LVL = 8 AND UPPER(ACCTNAME) CONTAINING :TEXT"
                                              " ORDER BY ACCTNAME"));
        lookup.IBQuery1.bind(QStringLiteral("TEXT"), text.toUpper());
        // SearchString goes in as a column name and, once the dialog is accepted, comes back
        // holding the chosen account code.
        lookup.SearchString = QStringLiteral("ACCTCODE");
        lookup.ReturnField = QStringLiteral("ACCTCODE");
        if (ui::prompts().exec(lookup) != QDialog::Accepted) return;
        Logic.locate(lookup.SearchString.trimmed());
    }
    DBGrid6->setFocus();
}

// Stops at the first differing row. An empty table has no changes, so the first load asks no
// question.
bool BeginningBalancePage::changed() const {
    for (int row = 0; row < Logic.BegBal.recordCount(); ++row)
        if (rowChanged(Logic.BegBal.record(row))) return true;
    return false;
}

// Posts the open cell first, so that an amount still being typed counts as a change. True means
// the caller may replace the rows.
bool BeginningBalancePage::mayDiscardChanges() {
    finishEditing();
    if (!changed()) return true;
    return ui::prompts().confirm(this, ui::DiscardChangesQuestion());
}

// Creates the page inside the window's container, which owns it as its Qt parent. The lambdas may
// hold the window by reference because the page lives within it, and connections made with the
// page as context end when the page is destroyed.
BeginningBalancePage* AttachBeginningBalances(ledgers::TfrmSL& window) {
    QWidget* container = window.beginningBalancePage();
    auto* page = new BeginningBalancePage(window.IBTransaction1.database(), container);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    // What the Accounts page shows now; the window's own state stays that of its last ledger.
    page->setRequestProvider([&window] {
        // takeChoices writes the controls into the window's state, so that state is saved first
        // and put back once the request has been built. Restoring it before building the request
        // would hand over the last ledger's choices instead.
        const LedgerState kept = window.state();
        window.takeChoices();
        BegBalRequest r{window.state(), window.Label39->text(),
                        window.rbEnterprise->isChecked() ? window.cbEconUnit->currentText() : QString(),
                        ui::MonthList::monthName(window.state().Month)};
        window.state() = kept;
        return r;
    });
    // The tab is opened when a load succeeds; after a refusal or a cancelled prompt the window
    // stays on its current page.
    QObject::connect(window.Button1, &QPushButton::clicked, page, [page, &window] {
        if (page->Button1Click()) window.showPage(window.tsBegBal);
    });
    QObject::connect(&window, &ledgers::TfrmSL::pageShown, page, [page, &window](QWidget* shown) {
        if (shown == window.tsBegBal) page->tsBegBalShow();
    });
    return page;
}

// Finds the page through the container's children, and returns null when none has been attached.
BeginningBalancePage* BeginningBalancesOf(const ledgers::TfrmSL& window) {
    return window.beginningBalancePage()->findChild<BeginningBalancePage*>();
}

} // namespace vantor
