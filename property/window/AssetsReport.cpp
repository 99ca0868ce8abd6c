/*
 * Runs a two-page window: the first page lists the property accounts, read again at each showing,
 * and the second the assets of the account picked there. Picking an account counts its assets as
 * of today and keeps the result twice, as rows of Assets for the grid and as Counted for the
 * printed report. Account, Counted and Assets therefore belong together and are filled only in
 * DBGrid1DblClick, once the count has succeeded. Back leaves them in place, and Print works from
 * the kept result without a new count.
 */
#include "property/window/AssetsReport.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/ReportPrinting.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor::property {

using data::FieldType;
using ui::named;

namespace {
// The part after the semicolon is for negative amounts, which show in parentheses: -1234.5 becomes
// (1,234.50).
const QString kMoney = QStringLiteral(",0.00;(,0.00)");
}

// DataModule1 is dereferenced here, so it must exist before this constructor is called.
TfrmAssetsReport::TfrmAssetsReport(QWidget* parent) : TfrmAssetsReport(DataModule1->IBDatabase1, parent) {}

// The window keeps only a reference to the database, which must outlive it. The fields are
// declared before build() because the models made there name them as columns, and their order is
// the order in which the appendRecord calls list the values.
TfrmAssetsReport::TfrmAssetsReport(db::Database& database, QWidget* parent)
    : QWidget(parent, Qt::Window), db_(database) {
    setObjectName(QStringLiteral("frmAssetsReport"));
    setWindowTitle(QStringLiteral("Report on the Physical Count of Property, Plant and Equipment"));
    Accts.addField(QStringLiteral("Code"), FieldType::Text, 15);
    Accts.addField(QStringLiteral("Name"), FieldType::Text, 100);
    Assets.addField(QStringLiteral("Number"), FieldType::Text, 15);
    Assets.addField(QStringLiteral("Name"), FieldType::Text, 60);
    Assets.addField(QStringLiteral("PurchaseCost"), FieldType::Currency);
    Assets.addField(QStringLiteral("Depr"), FieldType::Currency);
    Assets.addField(QStringLiteral("BookValue"), FieldType::Currency);
    Assets.addField(QStringLiteral("Date"), FieldType::Date);
    Assets.addField(QStringLiteral("UsefulLife"), FieldType::Integer);
    Assets.addField(QStringLiteral("UsedLife"), FieldType::Integer);
    build();
}

TfrmAssetsReport::~TfrmAssetsReport() {
    // Another instance may be the registered one, so the global pointer is cleared only when it
    // points to this window.
    if (frmAssetsReport == this) frmAssetsReport = nullptr;
}

void TfrmAssetsReport::build() {
    resize(900, 560);
    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::toolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"),
                                    QStyle::SP_DialogCloseButton);
    ToolButton2 =
        ui::toolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"), QStyle::SP_ArrowBack);
    ToolButton6 = ui::toolBarButton(bar, QStringLiteral("ToolButton6"), QStringLiteral("Print"),
                                    QStyle::SP_FileDialogDetailedView);
    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    tsSelect = named(new QWidget, QStringLiteral("tsSelect"));
    tsRecord = named(new QWidget, QStringLiteral("tsRecord"));
    PageControl1->addWidget(tsSelect);
    PageControl1->addWidget(tsRecord);

    DBGrid1 = named(new QTableView(tsSelect), QStringLiteral("DBGrid1"));
    auto* accts = new data::TableModel(Accts, this);
    accts->setColumns({{QStringLiteral("Code"), QStringLiteral("Code"), 100},
                       {QStringLiteral("Name"), QStringLiteral("Name"), 420}});
    ui::attachTableModel(DBGrid1, accts);
    (new QVBoxLayout(tsSelect))->addWidget(DBGrid1);

    DBGrid2 = named(new QTableView(tsRecord), QStringLiteral("DBGrid2"));
    auto* assets = new data::TableModel(Assets, this);
    // The Date column shows just the year of the full date kept in Assets.
    assets->setColumns({{QStringLiteral("Number"), QStringLiteral("Number"), 80},
                        {QStringLiteral("Name"), QStringLiteral("Name"), 260},
                        {QStringLiteral("PurchaseCost"), QStringLiteral("Acquisition Cost"), 110, {}, kMoney},
                        {QStringLiteral("Depr"), QStringLiteral("Depr."), 100, {}, kMoney},
                        {QStringLiteral("BookValue"), QStringLiteral("Net Book Value"), 110, {}, kMoney},
                        {QStringLiteral("Date"), QStringLiteral("Year"), 50, {}, QStringLiteral("yyyy")},
                        {QStringLiteral("UsefulLife"), QStringLiteral("Useful Life"), 70},
                        {QStringLiteral("UsedLife"), QStringLiteral("Used Life"), 70}});
    ui::attachTableModel(DBGrid2, assets);
    (new QVBoxLayout(tsRecord))->addWidget(DBGrid2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    showPage(tsSelect);

    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, [this] { ToolButton2Click(); });
    connect(ToolButton6, &QToolButton::clicked, this, [this] { ToolButton6Click(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // Return and Enter open the current account like a double click; false leaves other keys to
    // the grid.
    ui::setGridKeyHandler(DBGrid1, [this](QKeyEvent& key) {
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
        DBGrid1DblClick();
        return true;
    });
}

// Page changes go through here so that Back and Print are enabled on the asset page only.
void TfrmAssetsReport::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    const bool record = page == tsRecord;
    ToolButton2->setEnabled(record);
    ToolButton6->setEnabled(record);
}

void TfrmAssetsReport::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimized window, and
    // must not reload the list and lose the current row.
    if (!event->spontaneous()) FormShow();
}

void TfrmAssetsReport::FormShow() {
    try {
        // Read before the table is emptied, so that a database error leaves the old list on
        // screen.
        const QList<PropertyAccount> list = PropertyAccounts(db_);
        Accts.emptyTable();
        for (const PropertyAccount& a : list)
            Accts.appendRecord({a.Code, a.Name});
        Accts.first();
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

void TfrmAssetsReport::DBGrid1DblClick() {
    if (Accts.isEmpty()) return;
    // Held in a local until the count succeeds: on an error Account, Counted and the grid still
    // describe the previous account, and the page does not change.
    const PropertyAccount account{Accts.asString(QStringLiteral("Code")), Accts.asString(QStringLiteral("Name"))};
    try {
        Counted = CountAssets(db_, account.Code, Today());
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    Account = account;
    Assets.emptyTable();
    for (const CountedAsset& a : Counted)
        Assets.appendRecord({a.Number, a.Name, QVariant::fromValue(a.PurchaseCost), QVariant::fromValue(a.Depr),
                             QVariant::fromValue(a.BookValue), a.Date, a.UsefulLife, a.UsedLife});
    Assets.first();
    showPage(tsRecord);
}

void TfrmAssetsReport::ToolButton2Click() {
    showPage(tsSelect);
}

PhysicalCountReport TfrmAssetsReport::rptList() const {
    return LayoutPhysicalCount(Account, Counted, HeadingLine1, HeadingLine2);
}

void TfrmAssetsReport::ToolButton6Click() {
    // The button is disabled on the account page, but the method is public and can be called
    // there, perhaps before anything was counted.
    if (PageControl1->currentWidget() != tsRecord) return;
    const PhysicalCountReport r = rptList();
    report::previewReport(r.Report.layout(), r.Report.title, this);
}

} // namespace vantor::property
