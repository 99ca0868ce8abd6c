/*
 * Builds a top-level window in its constructor: a tool bar above five pages whose tab bar is
 * hidden, so pages can only be switched from code through PageControl1. The first page gets the
 * filter, date, account and fund controls in a grid; the other four get just a heading. Qt parents
 * own the widgets, and the public pointers are borrowed views of them. The destructor keeps the
 * global frmPayableSched from dangling.
 */
#include "ledgers/window/PayableSched.h"

#include "core/Clock.h"
#include "platform/ui/DialogParts.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor::ledgers {

using ui::named;

// Qt::Window keeps this a separate window even when a parent is given; the parent then only owns
// it.
TfrmPayableSched::TfrmPayableSched(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmPayableSched"));
    setWindowTitle(QStringLiteral("Schedule of Payables"));
    resize(820, 600);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::textToolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(bar, QStringLiteral("ToolButton3"), QStringLiteral("Print"));
    ToolButton4 = ui::textToolBarButton(bar, QStringLiteral("ToolButton4"), QStringLiteral("Export"));
    ToolButton5 = ui::textToolBarButton(bar, QStringLiteral("ToolButton5"), QStringLiteral("FDP Form 12"));
    ToolButton6 = ui::textToolBarButton(bar, QStringLiteral("ToolButton6"), QStringLiteral("Payroll Fund"));

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    tsSelect = named(new QWidget, QStringLiteral("tsSelect"));
    tsRecord = named(new QWidget, QStringLiteral("tsRecord"));
    tsList = named(new QWidget, QStringLiteral("tsList"));
    tsAging = named(new QWidget, QStringLiteral("tsAging"));
    tsIndividual = named(new QWidget, QStringLiteral("tsIndividual"));
    // addTab takes ownership of the parentless pages, and this order fixes their indexes, from
    // tsSelect at 0 to tsIndividual at 4. The titles can be empty because the tab bar is hidden.
    for (QWidget* page : {tsSelect, tsRecord, tsList, tsAging, tsIndividual})
        PageControl1->addTab(page, QString());
    PageControl1->tabBar()->hide();

    edtFilter = named(new QLineEdit(tsSelect), QStringLiteral("edtFilter"));
    btnAll = ui::namedButton(QStringLiteral("btnAll"), QStringLiteral("ALL"), tsSelect);
    btnRefresh = ui::namedButton(QStringLiteral("btnRefresh"), QStringLiteral("Refresh"), tsSelect);
    btnAgingSum =
        ui::namedButton(QStringLiteral("btnAgingSum"), QStringLiteral("Aging (Summarized)"), tsSelect);
    btnAgingInd =
        ui::namedButton(QStringLiteral("btnAgingInd"), QStringLiteral("Aging (Individual)"), tsSelect);
    dpAsOf = named(new QDateEdit(Today(), tsSelect), QStringLiteral("dpAsOf"));
    dpAsOf->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    lbAccounts = named(new QListWidget(tsSelect), QStringLiteral("lbAccounts"));
    // Both ends are included, giving 47 rows. A row is the code minus 103, so 110 sits at row 7.
    for (int code = 103; code <= 149; ++code)
        lbAccounts->addItem(QString::number(code));
    cbFund = named(new QComboBox(tsSelect), QStringLiteral("cbFund"));
    auto* select = new QGridLayout(tsSelect);
    select->addWidget(edtFilter, 0, 0);
    select->addWidget(btnAll, 0, 1);
    select->addWidget(btnRefresh, 0, 2);
    select->addWidget(dpAsOf, 1, 0);
    // Spans two columns so that the row lines up with the three-column filter row above.
    select->addWidget(cbFund, 1, 1, 1, 2);
    select->addWidget(lbAccounts, 2, 0, 1, 3);
    select->addWidget(btnAgingSum, 3, 1);
    select->addWidget(btnAgingInd, 3, 2);

    // tsSelect is left out because it already has its grid layout, and a widget accepts only one
    // layout.
    for (QWidget* page : {tsRecord, tsList, tsAging, tsIndividual}) {
        auto* l = new QVBoxLayout(page);
        l->addWidget(new QLabel(QStringLiteral("UNLIQUIDATED CASH ADVANCES"), page));
        l->addStretch();
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    PageControl1->setCurrentWidget(tsSelect);
}

TfrmPayableSched::~TfrmPayableSched() {
    // The check matters when a second instance is destroyed: the global must keep pointing at the
    // one it names.
    if (frmPayableSched == this) frmPayableSched = nullptr;
}

} // namespace vantor::ledgers
