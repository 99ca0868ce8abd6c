/*
 * Shows the level-2 accounts of one subsidiary on a list page and the entries of a chosen one on a
 * ledger page. Showing the window runs FormShow and fillList, which load the list through
 * selection() into Sub2. Activating a row runs loadLedger, which fills ledger_ and L, and the page
 * changes only if that succeeds. selection() gathers its values from the public fields and from
 * the labels, so the caller has to fill both before the window is shown. Printing works from the
 * ledger_ kept by the last successful load, and a double click on an entry opens its voucher.
 */
#include "ledgers/window/Subs2.h"

#include "core/DataModule.h"
#include "core/SharedState.h"
#include "jev/window/JEV.h"
#include "ledgers/LedgerPrints.h"
#include "ledgers/window/LedgerWindowExports.h"
#include "platform/data/CurrentRowLink.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/Printf.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/ReportPrinting.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor::ledgers {

namespace {

// Three sections for positive, negative and zero amounts: 1234.5 shows as 1,234.50, -1234.5 as
// (1,234.50), and zero as a blank cell.
const QString kListAmountFormat = QStringLiteral(",0.00;(,0.00); ");

using ui::named;

// Builds a read-only grid that selects one whole row at a time. The model needs its columns before
// this call, because the widths are copied here once.
QTableView* grid(QWidget* parent, const QString& name, data::TableModel* model) {
    auto* view = named(new QTableView(parent), name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A column with no positive width keeps the view's default.
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->columnWidth(c) > 0) view->setColumnWidth(c, model->columnWidth(c));
    // Has to follow setModel, which gives the view a new selection model. The click handlers read
    // the table's current record and never ask the view for its row, so the two must stay linked.
    new data::CurrentRowLink(model, view->selectionModel());
    return view;
}

QString total(Currency c) {
    return report::printfAmount(QStringLiteral("%12.2n"), c);
}

// The unit's name for the list's heading: nothing for the consolidated code, else its ECONUNITS name.
QString unitName(const QString& code) {
    // The consolidated code is answered without a query. A code with no row in ECONUNITS also
    // gives an empty name, while a database error passes on to fillList, which reports it.
    if (code.trimmed() == QLatin1String("00") || !DataModule1) return {};
    db::Work w(DataModule1->IBDatabase1, db::Transaction::Mode::ReadOnly);
    db::Query q(DataModule1->IBDatabase1, w.tr());
    q.setSql(QStringLiteral("SELECT FIRST 1 NAME FROM ECONUNITS WHERE CODE = :CODE"));
    q.bind(QStringLiteral("CODE"), code.trimmed());
    q.open();
    const QString name = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    w.commit();
    return name;
}

} // namespace

// Builds the toolbar, both pages and their tables. Nothing is read from the database here; loading
// waits until the window is shown.
TfrmSubs2::TfrmSubs2(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmSubs2"));
    setWindowTitle(QStringLiteral("Level 2 Subsidiary Ledger"));
    resize(900, 600);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::textToolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(bar, QStringLiteral("ToolButton3"), QStringLiteral("Print"));
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmSubs2::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmSubs2::ToolButton3Click);

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    // With the tabs hidden, the user can change pages only through code that calls showPage, which
    // keeps the buttons in step with the page.
    PageControl1->tabBar()->hide();
    tsList = named(new QWidget, QStringLiteral("tsList"));
    tsLedger = named(new QWidget, QStringLiteral("tsLedger"));
    PageControl1->addTab(tsList, QString());
    PageControl1->addTab(tsLedger, QString());

    using data::FieldType;
    // fillList appends records by position, so this field order must match the values it passes.
    Sub2.addField(QStringLiteral("Code"), FieldType::Text, 20);
    Sub2.addField(QStringLiteral("Name"), FieldType::Text, 60);
    Sub2.addField(QStringLiteral("Debit"), FieldType::Currency);
    Sub2.addField(QStringLiteral("Credit"), FieldType::Currency);
    listModel_ = new data::TableModel(Sub2, this);
    listModel_->setReadOnly(true);
    listModel_->addColumn(QStringLiteral("Code"), QStringLiteral("Code"), {}, 90);
    listModel_->addColumn(QStringLiteral("Name"), QStringLiteral("Name"), {}, 319);
    listModel_->addColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), kListAmountFormat, 120);
    listModel_->addColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), kListAmountFormat, 120);

    // loadLedger also appends by position: seven values in this order, with an empty one for Ref.
    // A field added or moved here needs the same change there.
    L.addField(QStringLiteral("Date"), FieldType::Date);
    L.addField(QStringLiteral("Particulars"), FieldType::Text, 200);
    L.addField(QStringLiteral("Ref"), FieldType::Text, 15);
    L.addField(QStringLiteral("Debit"), FieldType::Currency);
    L.addField(QStringLiteral("Credit"), FieldType::Currency);
    L.addField(QStringLiteral("JEVNum"), FieldType::Text, 20);
    L.addField(QStringLiteral("Balance"), FieldType::Currency);
    ledgerModel_ = new data::TableModel(L, this);
    ledgerModel_->setReadOnly(true);
    ledgerModel_->addColumn(QStringLiteral("Date"), QStringLiteral("Date"), QStringLiteral("mm/dd/yy"), 70);
    ledgerModel_->addColumn(QStringLiteral("Particulars"), QStringLiteral("Particulars"), {}, 240);
    ledgerModel_->addColumn(QStringLiteral("Ref"), QStringLiteral("Ref"), {}, 50);
    ledgerModel_->addColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), data::kAmountBlankZeroFormat,
                            100);
    ledgerModel_->addColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), data::kAmountBlankZeroFormat,
                            100);
    ledgerModel_->addColumn(QStringLiteral("JEVNum"), QStringLiteral("JEV No."), {}, 130);
    ledgerModel_->addColumn(QStringLiteral("Balance"), QStringLiteral("Balance"), data::kAmountFormat, 100);

    // The list page: the account and unit, the level-2 accounts, their totals.
    for (auto [label, name] :
         {std::pair{&lblFundCode, "lblFundCode"}, std::pair{&lblCode, "lblCode"},
          std::pair{&lblName, "lblName"}, std::pair{&lblSubCode, "lblSubCode"},
          std::pair{&lblSubName, "lblSubName"}, std::pair{&lblEconUnitCode, "lblEconUnitCode"},
          std::pair{&lblEconUnitName, "lblEconUnitName"}, std::pair{&lblDebit, "lblDebit"},
          std::pair{&lblCredit, "lblCredit"}})
        *label = named(new QLabel(tsList), QLatin1String(name));
    DBGrid1 = grid(tsList, QStringLiteral("DBGrid1"), listModel_);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    // Header clicks sort the list only. The ledger grid has no such connection, so its entries
    // stay in the order they were loaded.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { listModel_->sort(column); });
    // A double click, or Enter from the keyboard (a double click activates the row too: one signal, one run).
    connect(DBGrid1, &QTableView::activated, this, [this] { DBGrid1DblClick(); });
    auto* list = new QGridLayout(tsList);
    const auto caption = [&](const char* text, int row) {
        list->addWidget(new QLabel(QLatin1String(text), tsList), row, 0);
    };
    caption("Fund", 0);
    list->addWidget(lblFundCode, 0, 1);
    caption("Econ Unit", 1);
    list->addWidget(lblEconUnitCode, 1, 1);
    list->addWidget(lblEconUnitName, 1, 2);
    caption("GL Acct", 2);
    list->addWidget(lblCode, 2, 1);
    list->addWidget(lblName, 2, 2);
    caption("SL Acct", 3);
    list->addWidget(lblSubCode, 3, 1);
    list->addWidget(lblSubName, 3, 2);
    list->addWidget(DBGrid1, 4, 0, 1, 4);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(lblDebit);
    totals->addWidget(lblCredit);
    list->addLayout(totals, 5, 0, 1, 4);
    // The names' column takes the spare width when the window grows.
    list->setColumnStretch(2, 1);

    // The ledger page.
    lblSub2 = named(new QLabel(tsLedger), QStringLiteral("lblSub2"));
    lblTotalDebit = named(new QLabel(tsLedger), QStringLiteral("lblTotalDebit"));
    lblTotalCredit = named(new QLabel(tsLedger), QStringLiteral("lblTotalCredit"));
    DBGrid2 = grid(tsLedger, QStringLiteral("DBGrid2"), ledgerModel_);
    connect(DBGrid2, &QTableView::activated, this, [this] { DBGrid2DblClick(); });
    auto* ledgerPage = new QVBoxLayout(tsLedger);
    auto* head = new QHBoxLayout;
    head->addWidget(lblSub2, 1);
    head->addWidget(lblTotalDebit);
    head->addWidget(lblTotalCredit);
    ledgerPage->addLayout(head);
    ledgerPage->addWidget(DBGrid2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    // Needs the page control and the Back and Print buttons, so it comes after they are made.
    showPage(tsList);
    // Comes last so that the exports are given a window whose widgets and models all exist.
    ConnectLevel2Exports(*this);
}

TfrmSubs2::~TfrmSubs2() {
    // The global is cleared only if it still points here, so destroying another instance leaves
    // the current one reachable.
    if (frmSubs2 == this) frmSubs2 = nullptr;
}

// The list is read again at each show, so a caller can change the account or period and show the
// same window again.
void TfrmSubs2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// The account, subsidiary and unit come from the label texts; the fund, normal balance and dates
// come from the fields. The labels are therefore input to the queries as well as display, and
// reformatting their text would change what is loaded.
Level2Selection TfrmSubs2::selection() const {
    Level2Selection s;
    s.FundCode = FUNDCODE;
    s.AcctCode = lblCode->text();
    s.AcctName = lblName->text();
    s.SubCode = lblSubCode->text();
    s.SubName = lblSubName->text();
    s.EconUnit = lblEconUnitCode->text();
    s.NormalBalance = NormalBalance;
    s.StartDate = StartDate;
    s.EndDate = EndDate;
    return s;
}

// Back and Print are enabled on the ledger page only, since both act on an opened ledger.
void TfrmSubs2::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    const bool ledger = page == tsLedger;
    ToolButton2->setEnabled(ledger);
    ToolButton3->setEnabled(ledger);
}

void TfrmSubs2::FormShow() {
    lblFundCode->setText(FUNDCODE);
    fillList();
}

// Reads the list and the unit's name first and touches the table afterwards, so a database error
// leaves the earlier rows and totals in place. The unit code in the selection is the label's,
// while the name is looked up from EconUnit, so the caller must give both the same code.
void TfrmSubs2::fillList() {
    // Without a database module or with either date unset there is nothing to ask for, and the
    // list stays as it is without a message.
    if (!DataModule1 || !StartDate.isValid() || !EndDate.isValid()) return;
    try {
        // Declared outside the block so that the rows outlive the transaction, which ends before
        // unitName starts its own.
        Level2List list;
        {
            db::Work w(DataModule1->IBDatabase1, db::Transaction::Mode::ReadOnly);
            list = LoadLevel2List(DataModule1->IBDatabase1, w.tr(), selection());
            w.commit();
        }
        lblEconUnitName->setText(unitName(EconUnit));
        Sub2.emptyTable();
        for (const Level2Account& a : list.Rows)
            Sub2.appendRecord({a.Code, a.Name, QVariant::fromValue(a.Debit), QVariant::fromValue(a.Credit)});
        // Puts the current record on the first account, so that loadLedger has one to read before
        // the user selects a row.
        Sub2.first();
        lblDebit->setText(total(list.TotalDebit));
        lblCredit->setText(total(list.TotalCredit));
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

// Loads the ledger of the list's current account and returns true only when the page is ready to
// show. An empty list or missing module returns false silently; a load error is shown first.
bool TfrmSubs2::loadLedger() {
    if (!DataModule1 || Sub2.isEmpty()) return false;
    const QString code = Sub2.asString(QStringLiteral("Code"));
    try {
        db::Work w(DataModule1->IBDatabase1, db::Transaction::Mode::ReadOnly);
        Level2Ledger l = LoadLevel2Ledger(DataModule1->IBDatabase1, w.tr(), selection(), code);
        w.commit();
        // Replaced only after the load and commit succeed. On failure ledger_, the code, the name
        // and the rows of L all still belong to the previous account.
        ledger_ = std::move(l);
    } catch (const MissingNormalBalance& e) {
        ui::prompts().error(this, e.message());
        return false;
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return false;
    }
    sub2Code_ = code;
    sub2Name_ = Sub2.asString(QStringLiteral("Name"));
    // From here on nothing reads the database: the grid, heading and totals are all filled from
    // the ledger just stored.
    L.emptyTable();
    for (const Level2LedgerRow& r : ledger_.Rows)
        L.appendRecord({r.Date, r.Particulars, QVariant(), QVariant::fromValue(r.Debit),
                        QVariant::fromValue(r.Credit), r.JEVNum, QVariant::fromValue(r.Balance)});
    L.first();
    lblSub2->setText(sub2Code_ + QStringLiteral(" - ") + sub2Name_);
    lblTotalDebit->setText(data::formatNumber(data::kAmountFormat, ledger_.TotalDebit));
    lblTotalCredit->setText(data::formatNumber(data::kAmountFormat, ledger_.TotalCredit));
    return true;
}

void TfrmSubs2::DBGrid1DblClick() {
    // The ledger page opens only on a ledger that loaded; otherwise the window stays as it was.
    if (loadLedger()) showPage(tsLedger);
}

void TfrmSubs2::ToolButton2Click() {
    showPage(tsList);
}

// The entries come from ledger_, but the account and period in the heading are read from the
// labels and fields now, so those must still be the ones the ledger was loaded with.
void TfrmSubs2::ToolButton3Click() {
    Level2PrintHeading h;
    h.Heading1 = HeadingLine1;
    h.Selection = selection();
    h.Sub2Code = sub2Code_;
    h.Sub2Name = sub2Name_;
    report::previewReport(LayoutLevel2Ledger(ledger_, h), QStringLiteral("Level 2 Subsidiary Ledger"), this);
}

void TfrmSubs2::DBGrid2DblClick() {
    if (L.isEmpty()) return;
    const QString number = L.asString(QStringLiteral("JEVNum")).trimmed();
    // An entry without a voucher number has nothing to open, so the double click does nothing.
    if (number.isEmpty()) return;
    // Passes on the opener's callback, so that returning from the voucher leads to the ledger
    // window and not to this one.
    DrillDownJEV(number, DrillDownReturn::Ledgers, ReturnToLedgers);
}

} // namespace vantor::ledgers
