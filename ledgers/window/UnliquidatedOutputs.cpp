// The unliquidated-advances window's prints and workbooks: "Print" previews the print of the page shown,
// "Export" writes its workbook, "FDP Form 12" and "Payroll Fund" write the two forms from the individual
// aging, and the buttons' menus open the templates for editing.
#include "core/SharedState.h"
#include "ledgers/AdvancePrints.h"
#include "ledgers/AdvanceWorkbooks.h"
#include "ledgers/window/LedgerExportFiles.h"
#include "ledgers/window/Unliquidated.h"
#include "platform/report/PageModel.h"
#include "platform/ui/ReportPrinting.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace vantor::ledgers {

namespace {

// A menu of one item on a tool button; the button itself keeps its own click.
QAction* menuItem(QToolButton* button, const QString& menuName, const QString& itemName,
                  const QString& text) {
    // The button is the menu's parent because QToolButton::setMenu takes no ownership; this way Qt
    // deletes the menu and its item together with the button.
    auto* menu = new QMenu(button);
    menu->setObjectName(menuName);
    QAction* item = menu->addAction(text);
    item->setObjectName(itemName);
    button->setMenu(menu);
    // MenuButtonPopup splits the button: the arrow opens the menu, and the rest still emits
    // clicked, which buildOutputs connects to the export. With InstantPopup a press would open the
    // menu and the button's own action would not run.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    return item;
}

// The workbook of a template of "templates", filled on its first sheet and saved under "reports".
bool writeAdvanceWorkbook(QWidget* parent, const QString& templateName,
                          const std::function<void(xlsx::Worksheet&)>& fill) {
    return WriteLedgerWorkbook(
        parent, templateName, templateName,
        [&](xlsx::Workbook& book) {
            // Sheets are numbered from one here. The filler has no way to report a failure, so the
            // callback answers true once it returns.
            fill(book.sheet(1));
            return true;
        },
        true);
}

// Resolves the name in the ledgers' template folder, so what is edited is the template itself and
// the change shows in later exports, not in workbooks already written.
void editTemplate(QWidget* parent, const QString& templateName) {
    xlsx::SpreadsheetApp::editTemplate(
        parent, xlsx::SpreadsheetApp::templatePath(kLedgerTemplatesFolder, templateName));
}

} // namespace

// Needs the tool buttons to exist, and must run once: a second call would connect the clicks again
// and run each export twice. The three menus come before the connects because the EditTemplate
// pointers are null until menuItem returns them.
void TfrmUnliquidated::buildOutputs() {
    EditTemplate1 = menuItem(ToolButton4, QStringLiteral("PopupMenu2"), QStringLiteral("EditTemplate1"),
                             QStringLiteral("Edit Template"));
    EditTemplate2 = menuItem(ToolButton5, QStringLiteral("PopupMenu3"), QStringLiteral("EditTemplate2"),
                             QStringLiteral("Edit Template"));
    EditTemplates1 = menuItem(ToolButton6, QStringLiteral("PopupMenu4"), QStringLiteral("EditTemplates1"),
                              QStringLiteral("Edit Templates"));
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmUnliquidated::ToolButton3Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmUnliquidated::ToolButton4Click);
    connect(ToolButton5, &QToolButton::clicked, this, &TfrmUnliquidated::ToolButton5Click);
    connect(ToolButton6, &QToolButton::clicked, this, &TfrmUnliquidated::ToolButton6Click);
    connect(EditTemplate1, &QAction::triggered, this, &TfrmUnliquidated::EditTemplate1Click);
    connect(EditTemplate2, &QAction::triggered, this, &TfrmUnliquidated::EditTemplate2Click);
    connect(EditTemplates1, &QAction::triggered, this, &TfrmUnliquidated::EditTemplates1Click);
}

AdvanceHeading TfrmUnliquidated::heading() const {
    return AdvanceHeading::of(list_, asOf(), HeadingLine1);
}

// The page shown picks both the layout and the in-memory table it reads, so a print shows the rows
// the window holds at that moment and reads no advances itself.
std::optional<report::PageModel> TfrmUnliquidated::printOfShownPage() const {
    QWidget* page = PageControl1->currentWidget();
    if (page == tsSelect) return LayoutUnliquidatedList(D, heading());
    if (page == tsAging) return LayoutAgingSchedule(A, heading());
    if (page == tsIndividual) return LayoutCashAdvanceStatus(Ind, heading());
    return std::nullopt;
}

void TfrmUnliquidated::ToolButton3Click() {
    // A page without a print gives an empty optional, and the click then does nothing.
    if (const std::optional<report::PageModel> pages = printOfShownPage())
        report::previewReport(*pages, windowTitle(), this);
}

void TfrmUnliquidated::ToolButton4Click() {
    QWidget* page = PageControl1->currentWidget();
    // Taken once, before the template is opened. The fillers below hold it and the tables by
    // reference, so they must run before this handler returns; a filler kept for later would read
    // a dead heading.
    const AdvanceHeading h = heading();
    if (page == tsSelect)
        writeAdvanceWorkbook(this, kUnliquidatedListTemplate,
                             [&](xlsx::Worksheet& s) { ExportUnliquidatedList(s, h, D); });
    else if (page == tsIndividual)
        writeAdvanceWorkbook(this, kCashAdvanceStatusTemplate,
                             [&](xlsx::Worksheet& s) { ExportCashAdvanceStatus(s, h, Ind); });
    else if (page == tsAging || page == tsRecord || page == tsList) {
        // These three pages have no layout of their own: ExportGridToExcel takes whichever table
        // is on show, and they share the cash advance status template. The monthly page matches no
        // branch and exports nothing.
        const data::MemTable& shown = page == tsAging ? A : page == tsRecord ? R : LST;
        writeAdvanceWorkbook(this, kCashAdvanceStatusTemplate,
                             [&](xlsx::Worksheet& s) { ExportGridToExcel(s, h, shown); });
    }
}

void TfrmUnliquidated::ToolButton5Click() {
    // The form is filled from Ind, the table behind this page, so on the other pages the click
    // does nothing.
    if (PageControl1->currentWidget() != tsIndividual) return;
    const AdvanceHeading h = heading();
    writeAdvanceWorkbook(this, kForm12Template, [&](xlsx::Worksheet& s) { ExportFDPForm12(s, h, Ind); });
}

void TfrmUnliquidated::ToolButton6Click() {
    // The same condition as for "FDP Form 12": both forms are built from the individual aging.
    if (PageControl1->currentWidget() != tsIndividual) return;
    const AdvanceHeading h = heading();
    writeAdvanceWorkbook(this, kPayrollFormTemplate,
                         [&](xlsx::Worksheet& s) { ExportPayrollFund(s, h, Ind); });
}

void TfrmUnliquidated::EditTemplate1Click() {
    // Four pages export through this template (individual and summarized aging, tsRecord and
    // tsList), so an edit changes all four workbooks. The unliquidated list uses a template of its
    // own.
    editTemplate(this, kCashAdvanceStatusTemplate);
}

void TfrmUnliquidated::EditTemplate2Click() {
    editTemplate(this, kForm12Template);
}

void TfrmUnliquidated::EditTemplates1Click() {
    editTemplate(this, kPayrollFormTemplate);
}

} // namespace vantor::ledgers
