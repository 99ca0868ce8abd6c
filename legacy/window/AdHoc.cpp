/*
 * Runs the text of the memo through legacy::RunAdHocQuery and shows the copied rows in a grid on a
 * second page. Both Execute buttons go through run(), which wraps each query in its own
 * transaction and always ends it by rolling back. The grid's model reads Result, so rows stay on
 * screen after the transaction is gone. Page changes drive the toolbar state through the stack's
 * signal, and a double-click on a row passes its voucher number to DrillDownJEV.
 */
#include "legacy/window/AdHoc.h"

#include "core/DataModule.h"
#include "jev/window/JEV.h"
#include "legacy/AdHocQuery.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using ui::named;

TfrmAdHoc::TfrmAdHoc(QWidget* parent) : TfrmAdHoc(DataModule1->IBDatabase1, parent) {}

TfrmAdHoc::TfrmAdHoc(db::Database& database, QWidget* parent)
    : QWidget(parent, Qt::Window), IBTransaction1(database, db::Transaction::Mode::ReadOnly) {
    setObjectName(QStringLiteral("frmAdHoc"));
    setWindowTitle(QStringLiteral("AD HOC QUERIES"));
    resize(800, 520);

    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolButton1 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton3 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton3"), QStringLiteral("Execute"));
    ToolButton2 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton4 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton4"), QStringLiteral("Execute"));
    ToolButton3->setToolTip(QStringLiteral("Run the text and show its rows"));
    ToolButton4->setToolTip(QStringLiteral("Run the text without showing its rows"));
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmAdHoc::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmAdHoc::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmAdHoc::ToolButton3Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmAdHoc::ToolButton4Click);

    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    // Both pages are created without a parent; the stack takes ownership when they are added
    // below.
    tsGrid = named(new QWidget, QStringLiteral("tsGrid"));
    Memo1 = named(new QPlainTextEdit(tsGrid), QStringLiteral("Memo1"));
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    (new QVBoxLayout(tsGrid))->addWidget(Memo1);
    tsRecord = named(new QWidget, QStringLiteral("tsRecord"));
    DBGrid1 = named(new QTableView(tsRecord), QStringLiteral("DBGrid1"));
    ui::attachTableModel(DBGrid1, new data::TableModel(Result, tsRecord));
    DBGrid1->setStyleSheet(QStringLiteral("QTableView { background: #ffffe1; }"));
    (new QVBoxLayout(tsRecord))->addWidget(DBGrid1);
    PageControl1->addWidget(tsGrid);
    PageControl1->addWidget(tsRecord);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmAdHoc::DBGrid1DblClick);
    // Connected after both pages were added, so the stack's first page change goes unseen. That is
    // why the constructor calls tsGridShow() itself at the end.
    connect(PageControl1, &QStackedWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == tsGrid)
            tsGridShow();
        else
            tsRecordShow();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);
    tsGridShow();
}

TfrmAdHoc::~TfrmAdHoc() {
    // Clears the global only when it points here, so destroying a second instance leaves the
    // shared one reachable.
    if (frmAdHoc == this) frmAdHoc = nullptr;
}

// Returns true only when the query ran to its end. A refused text or a database error rolls back,
// shows a message and returns false, which keeps the caller on the text page.
bool TfrmAdHoc::run(bool keepRows) {
    try {
        // A transaction still open from before is ended first, so each run starts a fresh one.
        if (IBTransaction1.active()) IBTransaction1.rollback();
        IBTransaction1.start();
        // Receives the rows when the caller does not want them. It is dropped on return, and
        // Result keeps the rows of the last query run with keepRows.
        data::MemTable rows;
        legacy::RunAdHocQuery(IBTransaction1, Memo1->toPlainText(), keepRows ? Result : rows);
        IBTransaction1.rollback(); // nothing typed here is ever kept
        return true;
    } catch (const legacy::AdHocRefused&) {
        if (IBTransaction1.active()) IBTransaction1.rollback();
        ui::prompts().error(this, legacy::kOnlyReadingQueries);
    } catch (const db::DbError& e) {
        if (IBTransaction1.active()) IBTransaction1.rollback();
        ui::prompts().error(this, e.message());
    }
    return false;
}

void TfrmAdHoc::ToolButton3Click() {
    if (run(true)) PageControl1->setCurrentWidget(tsRecord);
}

void TfrmAdHoc::ToolButton4Click() {
    // The page still changes after a successful run, but the grid shows whatever Result held
    // before, because this run's rows were not kept.
    if (run(false)) PageControl1->setCurrentWidget(tsRecord);
}

void TfrmAdHoc::ToolButton2Click() {
    PageControl1->setCurrentWidget(tsGrid);
}

void TfrmAdHoc::ToolButton1Click() {
    close();
}

// Runs on the first show and on each return to the text. ToolButton4 is left alone by both page
// handlers, so it works on either page.
void TfrmAdHoc::tsGridShow() {
    ToolButton2->setEnabled(false);
    ToolButton3->setEnabled(true);
}

void TfrmAdHoc::tsRecordShow() {
    ToolButton2->setEnabled(true);
    ToolButton3->setEnabled(false);
}

void TfrmAdHoc::DBGrid1DblClick() {
    QString field;
    // The column is matched without regard to case and the name is kept as the query spelled it. A
    // result without such a column ignores the double-click.
    for (const data::FieldDef& f : Result.fields())
        if (f.name.compare(QLatin1String("JEVNUM"), Qt::CaseInsensitive) == 0) field = f.name;
    if (field.isEmpty()) return;
    const int row = ui::currentRow(DBGrid1);
    // The row is checked against Result before it is read; with no current row the number stays
    // empty.
    const QString number =
        row >= 0 && row < Result.recordCount() ? Result.record(row).asString(field).trimmed() : QString();
    DrillDownJEV(number);
}

} // namespace vantor
