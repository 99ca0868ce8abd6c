// The level-2 window's exports, attached by its constructor (ConnectLevel2Exports, LedgerWindowExports.h).
#include "ledgers/window/LedgerExportFiles.h"
#include "ledgers/window/LedgerWindowExports.h"
#include "ledgers/window/Subs2.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace vantor::ledgers {

namespace {

// Both exports build their heading here, so the two files carry the same selection, code, name and
// unit. The unit name is taken from the label's text at the moment of the click.
Level2ExportHeading headingOf(const TfrmSubs2& w) {
    return {w.selection(), w.sub2Code(), w.sub2Name(), w.lblEconUnitName->text()};
}

} // namespace

// Needs the window's toolbar, list tab and page control to exist already, because it looks them up
// or uses them without creating them.
void ConnectLevel2Exports(TfrmSubs2& w) {
    auto* bar = w.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    auto* exportButton = new QToolButton(bar);
    exportButton->setObjectName(QStringLiteral("ToolButton4"));
    exportButton->setText(QStringLiteral("Export"));
    bar->addWidget(exportButton);
    QObject::connect(exportButton, &QToolButton::clicked, &w, [&w] { Level2ExportClick(w); });

    auto* listButton = new QPushButton(QStringLiteral("Export List"), w.tsList);
    listButton->setObjectName(QStringLiteral("btnExportList"));
    // rowCount() is one past the last row, so in a grid with rows 0 and 1 the button goes into row
    // 2, below what is there.
    if (auto* grid = qobject_cast<QGridLayout*>(w.tsList->layout()))
        grid->addWidget(listButton, grid->rowCount(), 0);
    QObject::connect(listButton, &QPushButton::clicked, &w, [&w] { Level2ExportListClick(w); });

    // "Export" belongs to the ledger page, as "Print" does.
    const auto offer = [&w, exportButton] {
        exportButton->setEnabled(w.PageControl1->currentWidget() == w.tsLedger);
    };
    QObject::connect(w.PageControl1, &QTabWidget::currentChanged, &w, offer);
    // currentChanged fires only on a change of tab, so this call sets the button for the tab shown
    // at the start.
    offer();
}

void Level2ExportClick(TfrmSubs2& w) {
    if (w.sub2Code().isEmpty()) return; // no ledger loaded yet
    ExportLevel2LedgerFile(&w, headingOf(w), w.ledger().Rows);
}

// An empty list still reaches the export, with no rows.
void Level2ExportListClick(TfrmSubs2& w) {
    QList<Level2Account> rows;
    for (int i = 0; i < w.Sub2.recordCount(); ++i) { // in the list's current order
        const data::Record r = w.Sub2.record(i);
        rows << Level2Account{r.asString(QStringLiteral("Code")), r.asString(QStringLiteral("Name")),
                              r.asCurrency(QStringLiteral("Debit")), r.asCurrency(QStringLiteral("Credit"))};
    }
    ExportLevel2ListFile(&w, headingOf(w), rows);
}

} // namespace vantor::ledgers
