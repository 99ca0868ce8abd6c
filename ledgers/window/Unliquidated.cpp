/*
 * Runs the window of unliquidated advances: it lists them for a fund, an account and an as-of
 * date, and derives aging and monthly views from the list. Refresh (Button2Click) turns the inputs
 * into a query and fills D; the two agings and the monthly view are then computed from D without a
 * query of their own, so they cover the rows of the last Refresh. Matching and removing write to
 * the database first and change D's current row only on success. fundCode_ and subAcctCode_ hold
 * the fund and officer in force, set by Refresh and the name lookup. Pages are hidden tabs
 * switched through showPage.
 */
#include "ledgers/window/Unliquidated.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/window/Lookup.h"
#include "jev/window/JEV.h"
#include "ledgers/window/MatchLiq.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/Printf.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor::ledgers {

namespace {

using ui::named;

const QString kBlankZero = QStringLiteral(",0.00;(,0.00); ");
const QString kDate = QStringLiteral("mm/dd/yyyy");

QString total(Currency c) {
    return report::printfAmount(QStringLiteral("%12.2n"), c);
}

// font() gives no way to change the label's font in place, so a copy is made bold and handed back
// with setFont.
QLabel* boldLabel(QWidget* parent, const QString& name) {
    auto* l = named(new QLabel(parent), name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QTableView* gridOver(QWidget* parent, const QString& name, data::TableModel* model) {
    auto* view = named(new QTableView(parent), name);
    ui::attachTableModel(view, model);
    // The header emits sectionClicked only while its sections are clickable; sorting by a click on
    // a title depends on this.
    view->horizontalHeader()->setSectionsClickable(true);
    return view;
}

// The field a column of a TableModel shows.
QString fieldOf(const data::TableModel* model, int column) {
    // A column outside the model, such as the -1 of an invalid current index, gives an empty name.
    // The title-click handlers test for that, and the double-click handler simply matches no
    // field.
    return column < 0 || column >= model->columnCount() ? QString() : model->column(column).field;
}

// Several liquidating vouchers: the user picks the one to open.
std::optional<QString> pickNumber(QWidget* parent, const QStringList& numbers) {
    // A single number needs no question and is returned without a dialog. openLiquidation never
    // passes an empty list.
    if (numbers.size() == 1) return numbers.first();
    QDialog d(parent);
    d.setObjectName(QStringLiteral("dlgPickLiquidation"));
    d.setWindowTitle(QStringLiteral("JEV of Liquidation"));
    auto* list = named(new QListWidget(&d), QStringLiteral("lbNumbers"));
    list->addItems(numbers);
    // The first number is preselected, so pressing OK at once still returns a voucher.
    list->setCurrentRow(0);
    auto* ok = ui::namedButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), &d);
    auto* cancel = ui::namedButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), &d);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &d, &QDialog::accept);
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(new QLabel(QStringLiteral("Open which voucher?"), &d));
    layout->addWidget(list);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    // Cancelling, or accepting without a current item, gives no value, and the caller then opens
    // nothing.
    if (ui::prompts().exec(d) != QDialog::Accepted || !list->currentItem()) return std::nullopt;
    return list->currentItem()->text();
}

} // namespace

// A null database is allowed: db() then falls back to the shared connection of DataModule1.
// Qt::Window makes this a top-level window even when it has a parent, which still owns it.
TfrmUnliquidated::TfrmUnliquidated(db::Database* database, QWidget* parent)
    : QWidget(parent, Qt::Window), database_(database) {
    setObjectName(QStringLiteral("frmUnliquidated"));
    setWindowTitle(QStringLiteral("Unliquidated Advances"));
    resize(1000, 620);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::textToolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(bar, QStringLiteral("ToolButton3"), QStringLiteral("Print"));
    ToolButton4 = ui::textToolBarButton(bar, QStringLiteral("ToolButton4"), QStringLiteral("Export"));
    ToolButton5 = ui::textToolBarButton(bar, QStringLiteral("ToolButton5"), QStringLiteral("FDP Form 12"));
    ToolButton6 = ui::textToolBarButton(bar, QStringLiteral("ToolButton6"), QStringLiteral("Payroll Fund"));
    // Both buttons belong to the individual aging: Button4Click enables them and showPage disables
    // them on the way back to the selection page.
    ToolButton5->setEnabled(false);
    ToolButton6->setEnabled(false);
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmUnliquidated::ToolButton2Click);
    // Called once the tool buttons exist but before the pages and their grids are created, so it
    // must not touch those.
    buildOutputs();

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    // Without a visible tab bar the user can't change pages directly; every change goes through
    // showPage, which keeps the tool buttons in step.
    PageControl1->tabBar()->hide();
    // Each pair holds the address of a page member and its object name, so the loop creates the
    // page and stores it in the member. The pages must exist before the widgets below take them as
    // parents.
    for (auto [page, name] : {std::pair{&tsSelect, "tsSelect"}, std::pair{&tsRecord, "tsRecord"},
                              std::pair{&tsList, "tsList"}, std::pair{&tsAging, "tsAging"},
                              std::pair{&tsIndividual, "tsIndividual"}, std::pair{&tsMonthly, "tsMonthly"}}) {
        *page = named(new QWidget, QLatin1String(name));
        PageControl1->addTab(*page, QString());
    }

    // ---- The selection page
    DefineAdvanceTable(D);
    // The field names given to the columns are also what fieldOf returns. DBGrid4DblClick compares
    // them with JEVNum, Name and LiqJEV, so renaming a field here silently disables its
    // double-click action.
    listModel_ = new data::TableModel(D, this);
    listModel_->setReadOnly(true);
    listModel_->addColumn(QStringLiteral("JEVDate"), QStringLiteral("Date"), kDate, 80);
    listModel_->addColumn(QStringLiteral("JEVNum"), QStringLiteral("JEV of Advance"), {}, 130);
    listModel_->addColumn(QStringLiteral("Name"), QStringLiteral("Name"), {}, 160);
    listModel_->addColumn(QStringLiteral("Particulars"), QStringLiteral("Particulars"), {}, 220);
    listModel_->addColumn(QStringLiteral("Amount"), QStringLiteral("Amount"), data::kAmountFormat, 100);
    listModel_->addColumn(QStringLiteral("LiqJEV"), QStringLiteral("JEV of Liquidation"), {}, 150);
    listModel_->addColumn(QStringLiteral("LiqAmount"), QStringLiteral("LiqAmount"), data::kAmountFormat, 100);

    cbFundCode = named(new QComboBox(tsSelect), QStringLiteral("cbFundCode"));
    cbFundCode->addItems(UnliquidatedFundTexts());
    // An editable combo accepts a text that is not among its items, which lets FormShow restore
    // whatever fund text was saved.
    cbFundCode->setEditable(true);
    cbEconUnit = named(new QComboBox(tsSelect), QStringLiteral("cbEconUnit"));
    sDate = named(new QDateEdit(tsSelect), QStringLiteral("sDate"));
    sDate->setCalendarPopup(true);
    sDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    cbAcctCode = named(new QComboBox(tsSelect), QStringLiteral("cbAcctCode"));
    cbAcctCode->setEditable(true);
    // With this policy Qt builds the context menu from the actions added to the widget, so no menu
    // handler is needed.
    cbAcctCode->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* updateNulls =
        named(new QAction(QStringLiteral("Update NULLs"), cbAcctCode), QStringLiteral("UpdateNULLs1"));
    cbAcctCode->addAction(updateNulls);
    connect(updateNulls, &QAction::triggered, this, &TfrmUnliquidated::UpdateNULLs1Click);
    sName = named(new QLineEdit(tsSelect), QStringLiteral("sName"));
    SpeedButton2 = named(new QToolButton(tsSelect), QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("..."));
    SpeedButton2->setToolTip(QStringLiteral("Show List of matching numbers"));
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Refresh"), tsSelect);
    Button3 = ui::namedButton(QStringLiteral("Button3"), QStringLiteral("Aging (Summarized)"), tsSelect);
    Button4 = ui::namedButton(QStringLiteral("Button4"), QStringLiteral("Aging (Individual)"), tsSelect);
    Button5 = ui::namedButton(QStringLiteral("Button5"), QStringLiteral("By Month"), tsSelect);
    btnAll = ui::namedButton(QStringLiteral("btnAll"), QStringLiteral("ALL"), tsSelect);
    btnAll->hide();
    CheckBox1 =
        named(new QCheckBox(QStringLiteral("Greater than 50,000"), tsSelect), QStringLiteral("CheckBox1"));
    DBGrid4 = gridOver(tsSelect, QStringLiteral("DBGrid4"), listModel_);
    DBGrid4->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* remove =
        named(new QAction(QStringLiteral("Remove from List"), DBGrid4), QStringLiteral("RemovefromList1"));
    DBGrid4->addAction(remove);
    connect(remove, &QAction::triggered, this, &TfrmUnliquidated::RemovefromList1Click);
    lblTotal = boldLabel(tsSelect, QStringLiteral("lblTotal"));
    lblBalance = boldLabel(tsSelect, QStringLiteral("lblBalance"));

    Subs.addField(QStringLiteral("SubAcctCode"), data::FieldType::Text, 20);
    Subs.addField(QStringLiteral("AcctName"), data::FieldType::Text, 80);
    subsModel_ = new data::TableModel(Subs, this);
    subsModel_->setReadOnly(true);
    subsModel_->addColumn(QStringLiteral("SubAcctCode"), QStringLiteral("Code"), {}, 80);
    subsModel_->addColumn(QStringLiteral("AcctName"), QStringLiteral("Name"), {}, 200);
    DBGrid1 = gridOver(tsSelect, QStringLiteral("DBGrid1"), subsModel_);
    DBGrid1->hide();

    // Connected after the fund texts were added, so filling the combo does not call the handler;
    // by now cbEconUnit, which the handler uses, exists too.
    connect(cbFundCode, &QComboBox::currentTextChanged, this, [this] { cbFundCodeChange(); });
    connect(Button2, &QPushButton::clicked, this, &TfrmUnliquidated::Button2Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmUnliquidated::SpeedButton2Click);
    // Enter in the filter box does the same as the "..." button: look up the officer, then
    // refresh.
    connect(sName, &QLineEdit::returnPressed, this, &TfrmUnliquidated::SpeedButton2Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmUnliquidated::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmUnliquidated::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TfrmUnliquidated::Button5Click);
    connect(btnAll, &QPushButton::clicked, this, &TfrmUnliquidated::btnAllClick);
    // The lambda drops the index that activated passes; the handler reads the grid's current index
    // instead.
    connect(DBGrid4, &QTableView::activated, this, [this] { DBGrid4DblClick(); });
    connect(DBGrid4->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmUnliquidated::DBGrid4TitleClick);
    connect(DBGrid1, &QTableView::activated, this, [this] { DBGrid1DblClick(); });

    auto* sel = new QGridLayout(tsSelect);
    const auto caption = [&](const char* text, int row, int col) {
        sel->addWidget(new QLabel(QLatin1String(text), tsSelect), row, col);
    };
    caption("Fund", 0, 0);
    sel->addWidget(cbFundCode, 0, 1);
    sel->addWidget(cbEconUnit, 0, 2);
    caption("As of", 1, 0);
    sel->addWidget(sDate, 1, 1);
    caption("Account Code", 2, 0);
    sel->addWidget(cbAcctCode, 2, 1);
    caption("Filter", 3, 0);
    auto* filter = new QHBoxLayout;
    filter->addWidget(sName, 1);
    filter->addWidget(SpeedButton2);
    sel->addLayout(filter, 3, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Button2, Button3, Button4, Button5, btnAll, CheckBox1})
        buttons->addWidget(w);
    buttons->addStretch();
    sel->addLayout(buttons, 4, 0, 1, 4);
    sel->addWidget(DBGrid4, 5, 0, 1, 4);
    sel->addWidget(DBGrid1, 6, 0, 1, 4);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total"), tsSelect));
    totals->addWidget(lblTotal);
    totals->addWidget(new QLabel(QStringLiteral("Balance"), tsSelect));
    totals->addWidget(lblBalance);
    sel->addLayout(totals, 7, 0, 1, 4);
    // Row 5, the list of advances, takes the spare height, and column 3, which holds no input
    // field, takes the spare width so the fields stay compact.
    sel->setRowStretch(5, 1);
    sel->setColumnStretch(3, 1);

    // ---- The hidden pages: one officer's unlinked debits, every officer's
    for (data::MemTable* t : {&R, &LST}) {
        // Both tables get the same five fields in this order. DBGrid1DblClick and btnAllClick
        // append their values by position, so a field added or moved here must be changed there as
        // well.
        t->addField(QStringLiteral("JEVNum"), data::FieldType::Text, 25);
        t->addField(QStringLiteral("JEVDate"), data::FieldType::Date);
        t->addField(QStringLiteral("Name"), data::FieldType::Text, 80);
        t->addField(QStringLiteral("Particulars"), data::FieldType::Text, 500);
        t->addField(QStringLiteral("Debit"), data::FieldType::Currency);
    }
    recordModel_ = new data::TableModel(R, this);
    allModel_ = new data::TableModel(LST, this);
    for (data::TableModel* m : {recordModel_, allModel_}) {
        m->setReadOnly(true);
        m->addColumn(QStringLiteral("JEVNum"), QStringLiteral("JEV No."), {}, 130);
        m->addColumn(QStringLiteral("JEVDate"), QStringLiteral("Date"), kDate, 80);
        // Only the list of every officer needs the name; on the record page all rows belong to the
        // one subsidiary that was opened.
        if (m == allModel_) m->addColumn(QStringLiteral("Name"), QStringLiteral("Name"), {}, 160);
        m->addColumn(QStringLiteral("Particulars"), QStringLiteral("Particulars"), {}, 240);
        m->addColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), QStringLiteral(",0.00;(,0.00);0.00"),
                     100);
    }
    DBGrid2 = gridOver(tsRecord, QStringLiteral("DBGrid2"), recordModel_);
    DBGrid3 = gridOver(tsList, QStringLiteral("DBGrid3"), allModel_);
    (new QVBoxLayout(tsRecord))->addWidget(DBGrid2);
    (new QVBoxLayout(tsList))->addWidget(DBGrid3);
    // The guard is needed because an empty table has no current row to take a voucher number from.
    connect(DBGrid2, &QTableView::activated, this, [this] {
        if (!R.isEmpty()) DrillDownJEV(R.asString(QStringLiteral("JEVNum")));
    });
    connect(DBGrid3, &QTableView::activated, this, [this] {
        if (!LST.isEmpty()) DrillDownJEV(LST.asString(QStringLiteral("JEVNum")));
    });

    // ---- The summarized aging
    DefineSummarizedAging(A);
    agingModel_ = new data::TableModel(A, this);
    agingModel_->setReadOnly(true);
    agingModel_->addColumn(QStringLiteral("Code"), QStringLiteral("Code"), {}, 80);
    agingModel_->addColumn(QStringLiteral("Name"), QStringLiteral("Name"), {}, 220);
    agingModel_->addColumn(QStringLiteral("D30"), QStringLiteral("<30 Days"), kBlankZero, 100);
    agingModel_->addColumn(QStringLiteral("D60"), QStringLiteral("<60 Days"), kBlankZero, 100);
    agingModel_->addColumn(QStringLiteral("D90"), QStringLiteral("<90 Days"), kBlankZero, 100);
    agingModel_->addColumn(QStringLiteral("Greater"), QStringLiteral("Greater than 90"), kBlankZero, 100);
    agingModel_->addColumn(QStringLiteral("Total"), QStringLiteral("Total"), kBlankZero, 110);
    DBGrid5 = gridOver(tsAging, QStringLiteral("DBGrid5"), agingModel_);
    connect(DBGrid5->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmUnliquidated::DBGrid5TitleClick);
    auto* aging = new QVBoxLayout(tsAging);
    aging->addWidget(DBGrid5, 1);
    auto* agingTotals = new QHBoxLayout;
    agingTotals->addStretch();
    // The same pattern as for the pages: the loop creates each label and stores it through the
    // member's address. The labels run in the order of the amount columns above them.
    for (auto [label, name] :
         {std::pair{&lblAging30, "lblAging30"}, std::pair{&lblAging60, "lblAging60"},
          std::pair{&lblAging90, "lblAging90"}, std::pair{&lblAgingGreater, "lblAgingGreater"},
          std::pair{&lblAgingTotal, "lblAgingTotal"}}) {
        *label = boldLabel(tsAging, QLatin1String(name));
        agingTotals->addWidget(*label);
    }
    aging->addLayout(agingTotals);

    // ---- The individual aging
    DefineIndividualAging(Ind);
    indModel_ = new data::TableModel(Ind, this);
    indModel_->setReadOnly(true);
    indModel_->addColumn(QStringLiteral("JEVDate"), QStringLiteral("Date"), kDate, 80);
    indModel_->addColumn(QStringLiteral("JEVNum"), QStringLiteral("JEV No."), {}, 130);
    indModel_->addColumn(QStringLiteral("Name"), QStringLiteral("Name"), {}, 160);
    indModel_->addColumn(QStringLiteral("Particulars"), QStringLiteral("Particulars"), {}, 200);
    indModel_->addColumn(QStringLiteral("CurGranted"), QStringLiteral("Amount"), kBlankZero, 100);
    indModel_->addColumn(QStringLiteral("D30"), QStringLiteral("30 Days"), kBlankZero, 90);
    indModel_->addColumn(QStringLiteral("D60"), QStringLiteral("60 Days"), kBlankZero, 90);
    indModel_->addColumn(QStringLiteral("D90"), QStringLiteral("90 Days"), kBlankZero, 90);
    indModel_->addColumn(QStringLiteral("Greater"), QStringLiteral("Greater"), kBlankZero, 90);
    DBGrid6 = gridOver(tsIndividual, QStringLiteral("DBGrid6"), indModel_);
    connect(DBGrid6->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmUnliquidated::DBGrid6TitleClick);
    connect(DBGrid6, &QTableView::activated, this, [this] { DBGrid6DblClick(); });
    auto* individual = new QVBoxLayout(tsIndividual);
    individual->addWidget(DBGrid6, 1);
    auto* indTotals = new QHBoxLayout;
    indTotals->addStretch();
    for (auto [label, name] :
         {std::pair{&lblInd30, "lblInd30"}, std::pair{&lblInd60, "lblInd60"},
          std::pair{&lblInd90, "lblInd90"}, std::pair{&lblIndGreater, "lblIndGreater"}}) {
        *label = boldLabel(tsIndividual, QLatin1String(name));
        indTotals->addWidget(*label);
    }
    individual->addLayout(indTotals);

    // ---- The monthly view
    DefineMonthlyTable(M);
    monthModel_ = new data::TableModel(M, this);
    monthModel_->setReadOnly(true);
    monthModel_->addColumn(QStringLiteral("Date"), QStringLiteral("Date"), kDate, 80);
    monthModel_->addColumn(QStringLiteral("Name"), QStringLiteral("Name"), {}, 180);
    monthModel_->addColumn(QStringLiteral("JEVNum"), QStringLiteral("JEV No."), {}, 130);
    monthModel_->addColumn(QStringLiteral("Amount"), QStringLiteral("Amount"), kBlankZero, 100);
    monthModel_->addColumn(QStringLiteral("LiqJEVNum"), QStringLiteral("Liquidation"), {}, 130);
    monthModel_->addColumn(QStringLiteral("LiqAmount"), QStringLiteral("Liquidated"), kBlankZero, 100);
    monthModel_->addColumn(QStringLiteral("RefundJevNum"), QStringLiteral("Refund"), {}, 130);
    monthModel_->addColumn(QStringLiteral("RefundAmount"), QStringLiteral("Refunded"), kBlankZero, 100);
    monthModel_->addColumn(QStringLiteral("Balance"), QStringLiteral("Balance"), kBlankZero, 100);
    DBGrid7 = gridOver(tsMonthly, QStringLiteral("DBGrid7"), monthModel_);
    connect(DBGrid7, &QTableView::activated, this, [this] { DBGrid7DblClick(); });
    (new QVBoxLayout(tsMonthly))->addWidget(DBGrid7);

    // One match dialog is created with the window and reused for every row; matchCurrentRow sets
    // its inputs before each run. It gets database_ as it is, which may be null.
    MatchLiq = new TfrmMatchLiq(database_, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    // Must come last: showPage uses the page control and the tool buttons. Starting on the
    // selection page leaves "Back" disabled.
    showPage(tsSelect);
}

TfrmUnliquidated::~TfrmUnliquidated() {
    // The global pointer is cleared only if it points to this window, so destroying another
    // instance does not lose the one in use.
    if (frmUnliquidated == this) frmUnliquidated = nullptr;
}

db::Database& TfrmUnliquidated::db() const {
    return database_ ? *database_ : DataModule1->IBDatabase1;
}

QDate TfrmUnliquidated::asOf() const {
    return sDate->date();
}

void TfrmUnliquidated::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    // "Back" has somewhere to go only from a page other than the selection page.
    ToolButton2->setEnabled(page != tsSelect);
    // The buttons that open the other pages sit on the selection page, so switching these two off
    // here is enough to keep them off until the individual aging is opened again.
    if (page == tsSelect) {
        ToolButton5->setEnabled(false);
        ToolButton6->setEnabled(false);
    }
}

void TfrmUnliquidated::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Skipping them keeps the chosen date and fund from being reset; only a show() by
    // the program reloads the inputs.
    if (!event->spontaneous()) FormShow();
}

void TfrmUnliquidated::closeEvent(QCloseEvent* event) {
    // The text is stored, not the fund code, because FormShow puts it straight back into the
    // combo.
    ini::IniFile::program().writeString(QStringLiteral("Save"), QStringLiteral("UnliquidateFUND"),
                                        cbFundCode->currentText());
    QWidget::closeEvent(event);
}

// Prepares the inputs on each show by the program: the saved fund, today's date, and the unit and
// account lists from the database. It doesn't load the advances; D stays as it was until Refresh.
void TfrmUnliquidated::FormShow() {
    cbFundCode->setCurrentText(
        ini::IniFile::program().readString(QStringLiteral("Save"), QStringLiteral("UnliquidateFUND")));
    sDate->setDate(Today());
    try {
        loadSubsidiaries();
        cbEconUnit->clear();
        // unitCodes_ runs parallel to the combo's items and must be cleared and filled with them,
        // since query() finds the code by position: the third unit has index 2 and its code is
        // unitCodes_[2].
        unitCodes_.clear();
        for (const EconUnitName& u : AdvanceEconUnits(db())) {
            cbEconUnit->addItem(u.Name);
            unitCodes_ << u.Code;
        }
        // clear() also empties the edit text of the combo, so the account code is saved first and
        // put back after the list is rebuilt.
        const QString typed = cbAcctCode->currentText();
        cbAcctCode->clear();
        cbAcctCode->addItems(AdvanceAccountCodes(db()));
        if (!typed.isEmpty()) cbAcctCode->setCurrentText(typed);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
    // Called explicitly because restoring an unchanged fund text emits no signal, and only now are
    // the units loaded so that one can be selected. It stands after the try block, so the unit
    // combo is shown or hidden correctly even when loading failed.
    cbFundCodeChange();
}

// The table is emptied before the query runs, so a database error leaves it empty rather than
// showing another account's officers. The exception passes to the caller, which reports it.
void TfrmUnliquidated::loadSubsidiaries() {
    Subs.emptyTable();
    for (const SubsidiaryChoice& s : AdvanceAccountSubsidiaries(db(), fundCode_, cbAcctCode->currentText()))
        Subs.appendRecord({s.Code, s.Name});
    Subs.first();
}

void TfrmUnliquidated::cbFundCodeChange() {
    const bool general = cbFundCode->currentText() == QLatin1String("GENERAL FUND");
    cbEconUnit->setVisible(general);
    // An index below zero would give query() an empty unit code, so the first unit is chosen. With
    // no units loaded yet, as when FormShow restores the fund on first show, nothing is selected.
    if (general && cbEconUnit->count() > 0 && cbEconUnit->currentIndex() < 0) cbEconUnit->setCurrentIndex(0);
}

// Takes the fund and officer from fundCode_ and subAcctCode_, not from the visible texts.
// Button2Click therefore has to bring both up to date before calling it.
UnliquidatedQuery TfrmUnliquidated::query() const {
    UnliquidatedQuery q;
    q.FundCode = fundCode_;
    // Only fund code 100 is narrowed to a unit; for other funds UnitCode stays unset. value()
    // returns an empty string for an index of -1 instead of reading out of range.
    if (fundCode_ == QLatin1String("100")) q.UnitCode = unitCodes_.value(cbEconUnit->currentIndex());
    q.AcctCode = cbAcctCode->currentText().trimmed();
    q.AsOf = asOf();
    q.SubAcctCode = subAcctCode_;
    q.OnlyLarge = CheckBox1->isChecked();
    return q;
}

// Settles the fund and officer, checks the query, then loads D and shows its totals. A problem is
// reported as a warning before the database is asked for the list.
void TfrmUnliquidated::Button2Click() {
    const QString code = UnliquidatedFundCode(cbFundCode->currentText());
    // A text that gives no fund code leaves the previous fund in force.
    if (!code.isEmpty()) fundCode_ = code;
    // Emptying the name box is how the user returns to all officers; otherwise the officer of an
    // earlier lookup would still filter the list.
    if (sName->text().trimmed().isEmpty()) subAcctCode_.clear();
    const UnliquidatedQuery q = query();
    QString problem = UnliquidatedQueryProblem(q);
    // A typed name is not a filter by itself: only the lookup sets subAcctCode_. Without this
    // check, a name that was never looked up would list every officer as if it had been applied.
    if (problem.isEmpty() && !sName->text().trimmed().isEmpty() && subAcctCode_.isEmpty())
        problem =
            QStringLiteral("No officer of this account is named like \"%1\".").arg(sName->text().trimmed());
    if (!problem.isEmpty()) {
        ui::prompts().warning(this, problem);
        return;
    }
    try {
        // If this throws, list_ and both labels keep the figures of the previous successful load.
        list_ = RefreshUnliquidated(db(), q, D);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    lblTotal->setText(total(list_.Total));
    lblBalance->setText(total(list_.Balance));
}

// Finds the officer in three steps: check that the typed text matches someone, let the user choose
// in the lookup dialog, then refresh with the chosen code. An empty text skips the check and opens
// the lookup unfiltered by a name.
void TfrmUnliquidated::SpeedButton2Click() {
    // Until a Refresh has set fundCode_, the fund is worked out from the combo's text.
    const QString fund = fundCode_.isEmpty() ? UnliquidatedFundCode(cbFundCode->currentText()) : fundCode_;
    const QString typed = sName->text().trimmed();
    try {
        if (!typed.isEmpty() &&
            FindAdvanceSubsidiaries(db(), fund, cbAcctCode->currentText(), typed).isEmpty()) {
            // The officer chosen earlier no longer fits the text in the box, so the code is
            // dropped before the warning.
            subAcctCode_.clear();
            ui::prompts().warning(
                this, QStringLiteral("No officer of this account is named like \"%1\".").arg(typed));
            return;
        }
        const QStringList tables = AdvanceSubsidiaryTables(db(), fund);
        if (!tables.isEmpty()) {
            // The lookup window is shared through a global and created on first use. Its query may
            // still be open from an earlier search, so it is closed before it gets new SQL.
            if (!frmLookup) frmLookup = new TfrmLookup(db());
            frmLookup->IBQuery1.close();
            frmLookup->IBQuery1.setSql(AdvanceSubsidiarySearchSql(tables));
            frmLookup->IBQuery1.bind(QStringLiteral("ACCT"), cbAcctCode->currentText().trimmed());
            // The name is passed in upper case as a bound parameter, so an apostrophe in it needs
            // no escaping.
            frmLookup->IBQuery1.bind(QStringLiteral("NAME"), typed.toUpper());
            // SearchString works both ways: it goes in as the name of the field to search and,
            // once the dialog is accepted, holds the chosen value of ReturnField. It must be set
            // again before each run.
            frmLookup->SearchString = QStringLiteral("ACCTNAME");
            frmLookup->ReturnField = QStringLiteral("SUBACCTCODE");
            if (ui::prompts().exec(*frmLookup) == QDialog::Accepted &&
                !frmLookup->SearchString.trimmed().isEmpty()) {
                subAcctCode_ = frmLookup->SearchString.trimmed();
                // The full name replaces the typed fragment, so the box shows the officer whose
                // code was just stored.
                sName->setText(frmLookup->currentString(QStringLiteral("ACCTNAME")).trimmed());
            }
        }
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    // Also reached when the lookup was cancelled or there were no tables to search. If a name is
    // typed but no officer is in force, Button2Click ends in its warning instead of loading.
    Button2Click();
}

// The column decides the action: JEVNum opens the advance, Name starts matching, LiqJEV opens a
// liquidating voucher. Other columns do nothing.
void TfrmUnliquidated::DBGrid4DblClick() {
    if (D.isEmpty()) return;
    const QString field = fieldOf(listModel_, DBGrid4->currentIndex().column());
    if (field == QLatin1String("JEVNum"))
        DrillDownJEV(D.asString(QStringLiteral("JEVNum")));
    else if (field == QLatin1String("Name"))
        matchCurrentRow();
    else if (field == QLatin1String("LiqJEV"))
        openLiquidation();
}

// One advance can have several liquidating vouchers, kept in one field and separated by
// semicolons. "A-1; A-2" gives two trimmed numbers and a choice, while "A-1;" gives one, because
// the empty part is skipped, and opens at once.
void TfrmUnliquidated::openLiquidation() {
    QStringList numbers;
    for (const QString& part : D.asString(QStringLiteral("LiqJEV")).split(QLatin1Char(';')))
        if (!part.trimmed().isEmpty()) numbers << part.trimmed();
    if (numbers.isEmpty()) return;
    if (const std::optional<QString> number = pickNumber(this, numbers)) DrillDownJEV(*number);
}

// Lets the user link a liquidating voucher to the current advance, saves the link, then updates
// the row in place so the list needs no reload.
void TfrmUnliquidated::matchCurrentRow() {
    MatchLiq->AcctCode = cbAcctCode->currentText().trimmed();
    // The officer comes from the row, not from subAcctCode_, which is empty when the list covers
    // all officers.
    MatchLiq->SubAcctCode = D.asString(QStringLiteral("SubAcctCode"));
    MatchLiq->JEVDate = D.asDate(QStringLiteral("JEVDate"));
    // Accepting with no candidates in the dialog counts as a cancel, since chosen() would have no
    // row to read.
    if (ui::prompts().exec(*MatchLiq) != QDialog::Accepted || MatchLiq->L.isEmpty()) return;
    const MatchCandidate chosen = MatchLiq->chosen();
    const QString advance = D.asString(QStringLiteral("JEVNum"));
    try {
        // The liquidating voucher comes first and the advance second; both are strings, so
        // swapping them would still compile. A false result means the voucher was linked elsewhere
        // while the dialog was open, and the row is left alone.
        if (!MatchLiquidation(db(), chosen.JevNum, advance)) {
            ui::prompts().warning(this,
                                  QStringLiteral("JEV %1 was linked to an advance on another workstation "
                                                 "meanwhile; nothing was changed. Refresh the list.")
                                      .arg(chosen.JevNum));
            return;
        }
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    // Done only after the link is saved, so the list never shows a match the database refused.
    ApplyMatchToRow(D, chosen, asOf());
}

void TfrmUnliquidated::DBGrid4TitleClick(int column) {
    const QString field = fieldOf(listModel_, column);
    // Sorts the table itself rather than just the grid's view of it.
    if (!field.isEmpty()) D.sortBy(field);
}

// Excludes the current advance permanently. Reasons for refusal are checked before the question,
// so the user is not asked to confirm something that can't be done.
void TfrmUnliquidated::RemovefromList1Click() {
    if (D.isEmpty()) return;
    const QString number = D.asString(QStringLiteral("JEVNum"));
    try {
        const QString refusal = ExcludeAdvanceRefusal(db(), number);
        if (!refusal.isEmpty()) {
            ui::prompts().warning(this, refusal);
            return;
        }
        if (!ui::prompts().confirm(
                this, QStringLiteral("Remove the advance JEV %1 from the list for good?").arg(number)))
            return;
        // The check above may be outdated by the time the user has answered. A false result
        // reports such a change, and the row stays in the list.
        if (!ExcludeAdvance(db(), number)) {
            ui::prompts().warning(this, QStringLiteral("JEV %1 was changed on another workstation meanwhile; "
                                                       "nothing was changed. Refresh the list.")
                                            .arg(number));
            return;
        }
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    // Reached only after the database accepted the exclusion; every earlier exit leaves the row in
    // place.
    D.remove();
}

void TfrmUnliquidated::UpdateNULLs1Click() {
    // The change is not limited to the fund or account on screen, which is why the question says
    // so before anything is written.
    if (!ui::prompts().confirm(this,
                               QStringLiteral("Turn every empty (NULL) advance link of the vouchers into "
                                              "a blank link, in every fund?")))
        return;
    try {
        const int n = UpdateNullAdvanceLinks(db());
        ui::prompts().information(this, QStringLiteral("%1 voucher header(s) changed.").arg(n));
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

void TfrmUnliquidated::Button3Click() {
    showPage(tsAging);
    // Fills A from the rows in D and returns the column sums for the labels, so grid and totals
    // come from the same pass.
    const AgingSums s = BuildSummarizedAging(D, asOf(), A);
    lblAging30->setText(total(s.D30));
    lblAging60->setText(total(s.D60));
    lblAging90->setText(total(s.D90));
    lblAgingGreater->setText(total(s.Greater));
    lblAgingTotal->setText(total(s.Total));
}

void TfrmUnliquidated::Button4Click() {
    showPage(tsIndividual);
    // Has to follow the switch to this page; these buttons act on the individual aging, the only
    // page that enables them.
    ToolButton5->setEnabled(true);
    ToolButton6->setEnabled(true);
    const AgingSums s = BuildIndividualAging(D, asOf(), Ind);
    lblInd30->setText(total(s.D30));
    lblInd60->setText(total(s.D60));
    lblInd90->setText(total(s.D90));
    lblIndGreater->setText(total(s.Greater));
}

void TfrmUnliquidated::Button5Click() {
    showPage(tsMonthly);
    BuildMonthlyView(D, asOf(), M);
}

void TfrmUnliquidated::DBGrid5TitleClick(int column) {
    const QString field = fieldOf(agingModel_, column);
    if (field.isEmpty()) return;
    // Tells the two text columns from the amounts, because sortBy gets a different flag for each:
    // a click on Name passes false, a click on D30 passes true.
    const bool text = field == QLatin1String("Code") || field == QLatin1String("Name");
    A.sortBy(field, !text);
}

void TfrmUnliquidated::DBGrid6TitleClick(int column) {
    const QString field = fieldOf(indModel_, column);
    if (!field.isEmpty()) Ind.sortBy(field);
}

void TfrmUnliquidated::DBGrid6DblClick() {
    if (!Ind.isEmpty()) DrillDownJEV(Ind.asString(QStringLiteral("JEVNum")));
}

void TfrmUnliquidated::DBGrid7DblClick() {
    // A monthly row can have an empty voucher number; a double-click on it does nothing.
    if (!M.isEmpty() && !M.asString(QStringLiteral("JEVNum")).isEmpty())
        DrillDownJEV(M.asString(QStringLiteral("JEVNum")));
}

// Opens one subsidiary's unlinked debits. The page changes only after loading succeeds, so an
// error leaves the user on the selection page.
void TfrmUnliquidated::DBGrid1DblClick() {
    if (Subs.isEmpty()) return;
    try {
        R.emptyTable();
        // The values follow the field order set in the constructor. The amount is wrapped with
        // fromValue because Currency is not one of QVariant's built-in types.
        for (const UnlinkedDebit& d : LoadUnlinkedDebits(db(), fundCode_, cbAcctCode->currentText(),
                                                         Subs.asString(QStringLiteral("SubAcctCode"))))
            R.appendRecord({d.JevNum, d.JevDate, d.Name, d.Particulars, QVariant::fromValue(d.Debit)});
        R.first();
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    showPage(tsRecord);
}

void TfrmUnliquidated::btnAllClick() {
    try {
        LST.emptyTable();
        // The empty last argument stands for no particular officer, so the debits of all of them
        // are loaded.
        for (const UnlinkedDebit& d : LoadUnlinkedDebits(db(), fundCode_, cbAcctCode->currentText(), {}))
            LST.appendRecord({d.JevNum, d.JevDate, d.Name, d.Particulars, QVariant::fromValue(d.Debit)});
        LST.first();
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    showPage(tsList);
}

// Only changes the page: D is neither emptied nor queried again, so the user returns to the same
// list.
void TfrmUnliquidated::ToolButton2Click() {
    showPage(tsSelect);
}

} // namespace vantor::ledgers
