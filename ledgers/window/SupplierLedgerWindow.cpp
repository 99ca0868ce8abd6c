/*
 * Lists the suppliers and shows the details and entries of one of them, which can then be printed,
 * exported or followed to a voucher. Each show of the window runs FormShow, which restores the
 * year selection and reloads the names into Supplier. A double click in the list and the payee
 * search both end in LoadSupplierLedger, which fills the detail labels and the Ledger table and
 * opens the record page. Print and Export take their rows from that table without another query,
 * so they give what was last loaded.
 */
#include "ledgers/window/SupplierLedgerWindow.h"

#include "core/DataModule.h"
#include "core/window/Lookup.h"
#include "jev/window/JEV.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/ReportPrinting.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/XlsxError.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor::ledgers {

using ui::named;

namespace {
// Section and key of the remembered year selection. FormShow reads it and ListBox11Click writes
// it, so both must use the same pair.
const QString kSave = QStringLiteral("SAVE");
const QString kYearKey = QStringLiteral("SUPPLIERLEDGER");
} // namespace

// Builds the toolbar and both pages without touching the database; the names are read when the
// window is shown.
TfrmSupplierLedger::TfrmSupplierLedger(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmSupplierLedger"));
    setWindowTitle(QStringLiteral("Supplier Ledger"));
    resize(960, 620);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::textToolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(bar, QStringLiteral("ToolButton3"), QStringLiteral("Print"));
    ToolButton4 = ui::textToolBarButton(bar, QStringLiteral("ToolButton4"), QStringLiteral("Export"));
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmSupplierLedger::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmSupplierLedger::ToolButton3Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmSupplierLedger::ToolButton4Click);

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    // The tabs are hidden so that pages change through showPage, which also sets the buttons.
    PageControl1->tabBar()->hide();
    tsGrid = named(new QWidget, QStringLiteral("tsGrid"));
    tsRecord = named(new QWidget, QStringLiteral("tsRecord"));
    PageControl1->addTab(tsGrid, QStringLiteral("List"));
    PageControl1->addTab(tsRecord, QStringLiteral("Record"));

    // The list page: the year list, the search and the suppliers.
    ListBox11 = named(new ui::YearList(tsGrid), QStringLiteral("ListBox11"));
    sSub = named(new QLineEdit(tsGrid), QStringLiteral("sSub"));
    // The same length as the Name field of the supplier table.
    sSub->setMaxLength(100);
    SpeedButton1 = named(new QToolButton(tsGrid), QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    DBGrid1 = named(new QTableView(tsGrid), QStringLiteral("DBGrid1"));
    Label3 = named(new QLabel(tsGrid), QStringLiteral("Label3"));
    connect(ListBox11, &QListWidget::itemClicked, this, &TfrmSupplierLedger::ListBox11Click);
    // The signal carries the item, but the handler wants its row, so the lambda converts it.
    connect(ListBox11, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ListBox11DblClick(ListBox11->row(item)); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmSupplierLedger::SpeedButton1Click);
    auto* list = new QGridLayout(tsGrid);
    list->addWidget(new QLabel(QStringLiteral("Year"), tsGrid), 0, 0);
    list->addWidget(ListBox11, 1, 0, 2, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(sSub, 1);
    search->addWidget(SpeedButton1);
    list->addLayout(search, 0, 1);
    list->addWidget(DBGrid1, 1, 1);
    list->addWidget(Label3, 2, 1);
    list->setColumnStretch(1, 1);
    list->setRowStretch(1, 1);

    Supplier.addField(QStringLiteral("Name"), data::FieldType::Text, 100);
    suppliers_ = new data::TableModel(Supplier, this);
    suppliers_->addColumn(QStringLiteral("Name"), QStringLiteral("Name"), {}, 420);
    // DBGrid1DblClick uses the grid's row as the record number in Supplier, so the model has to
    // show the records in table order. The same holds for DBGrid2 and Ledger.
    ui::attachTableModel(DBGrid1, suppliers_);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmSupplierLedger::DBGrid1DblClick);

    // The record page: the supplier's details and the ledger.
    lblSupplier = named(new QLabel(tsRecord), QStringLiteral("lblSupplier"));
    lblAddress = named(new QLabel(tsRecord), QStringLiteral("lblAddress"));
    lblContactNum = named(new QLabel(tsRecord), QStringLiteral("lblContactNum"));
    lblVATCode = named(new QLabel(tsRecord), QStringLiteral("lblVATCode"));
    lblTIN = named(new QLabel(tsRecord), QStringLiteral("lblTIN"));
    DBGrid2 = named(new QTableView(tsRecord), QStringLiteral("DBGrid2"));
    auto* details = new QFormLayout;
    details->addRow(QStringLiteral("Supplier"), lblSupplier);
    details->addRow(QStringLiteral("Address"), lblAddress);
    details->addRow(QStringLiteral("Contact No."), lblContactNum);
    details->addRow(QStringLiteral("VAT/Non-VAT"), lblVATCode);
    details->addRow(QStringLiteral("TIN"), lblTIN);
    auto* record = new QVBoxLayout(tsRecord);
    record->addLayout(details);
    record->addWidget(DBGrid2, 1);

    // The fields must exist before the model's columns name them and before
    // FillSupplierLedgerTable adds rows.
    DefineSupplierLedgerFields(Ledger);
    ledger_ = new data::TableModel(Ledger, this);
    // Positive, negative and zero sections: -1234.5 shows as -1,234.50 and zero as a blank, so an
    // entry with only a debit leaves its credit cell empty.
    const QString amount = QStringLiteral(",0.00;-,0.00; ");
    ledger_->addColumn(QStringLiteral("JEVNum"), QStringLiteral("JEV No."), {}, 150);
    ledger_->addColumn(QStringLiteral("JEVDate"), QStringLiteral("JEV Date"), QStringLiteral("mm/dd/yyyy"),
                       80);
    ledger_->addColumn(QStringLiteral("CheckNum"), QStringLiteral("Check No."), {}, 90);
    ledger_->addColumn(QStringLiteral("CheckDate"), QStringLiteral("Check Date"),
                       QStringLiteral("mm/dd/yyyy"), 80);
    ledger_->addColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), amount, 100);
    ledger_->addColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), amount, 100);
    ledger_->addColumn(QStringLiteral("DVNum"), QStringLiteral("DV #"), {}, 90);
    ledger_->addColumn(QStringLiteral("RCINum"), QStringLiteral("RCI #"), {}, 90);
    ledger_->addColumn(QStringLiteral("Particulars"), QStringLiteral("Particulars"), {}, 300);
    ui::attachTableModel(DBGrid2, ledger_);
    connect(DBGrid2, &QTableView::doubleClicked, this, &TfrmSupplierLedger::DBGrid2DblClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    // Last, because it uses the page control, three of the buttons and the supplier grid.
    showPage(tsGrid);
}

TfrmSupplierLedger::~TfrmSupplierLedger() {
    // Clears the global only when it refers to this window, so another instance's pointer
    // survives.
    if (frmSupplierLedger == this) frmSupplierLedger = nullptr;
}

void TfrmSupplierLedger::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// Back, Print and Export work on an opened supplier, so they are enabled on the record page only.
// Going back to the list puts the focus in the grid, ready for the next choice.
void TfrmSupplierLedger::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    const bool record = page == tsRecord;
    ToolButton2->setEnabled(record);
    ToolButton3->setEnabled(record);
    ToolButton4->setEnabled(record);
    if (!record) DBGrid1->setFocus();
}

void TfrmSupplierLedger::FormShow() {
    Label3->clear();
    // The years are loaded before one is selected, since the saved value is a position in the list
    // and not a year. With nothing saved, position 0 is used.
    ListBox11->loadStartYear();
    ListBox11->selectIndex(ini::IniFile::program().readInteger(kSave, kYearKey, 0));
    // The year list is already set up at this point, so it works without a connection; only the
    // supplier names are skipped.
    if (!DataModule1 || !DataModule1->IBDatabase1.connected()) return;
    try {
        // Read in full before the table is emptied, so a failed query leaves the earlier names in
        // the grid.
        const QStringList names = LoadSupplierNames(DataModule1->IBDatabase1);
        Supplier.emptyTable();
        for (const QString& n : names)
            Supplier.appendRecord({n});
        Supplier.first();
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

// Shows one supplier's ledger, with the name as the key. It returns true once the record page is
// open, and false without a database module or after reporting a database error, in which case the
// page does not change.
bool TfrmSupplierLedger::LoadSupplierLedger(const QString& name) {
    if (!DataModule1) return false;
    try {
        // The namespace is needed because this method has the same name as the function and would
        // hide it. The labels are set only after the call returns, so a query that fails here
        // leaves the previous supplier's details in place.
        const SupplierLedger l = ledgers::LoadSupplierLedger(DataModule1->IBDatabase1, name);
        lblSupplier->setText(l.Details.Name);
        lblAddress->setText(l.Details.Address);
        lblContactNum->setText(l.Details.ContactNum);
        lblVATCode->setText(l.Details.VATCode);
        lblTIN->setText(l.Details.TIN);
        FillSupplierLedgerTable(Ledger, l);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return false;
    }
    showPage(tsRecord);
    return true;
}

void TfrmSupplierLedger::DBGrid1DblClick() {
    const int row = ui::currentRow(DBGrid1);
    // Covers a double click with no current row or with a row beyond the records.
    if (row < 0 || row >= Supplier.recordCount()) return;
    LoadSupplierLedger(Supplier.record(row).asString(QStringLiteral("Name")));
}

void TfrmSupplierLedger::DBGrid2DblClick() {
    const int row = ui::currentRow(DBGrid2);
    if (row < 0 || row >= Ledger.recordCount()) return;
    const QString number = Ledger.record(row).asString(QStringLiteral("JEVNum")).trimmed();
    // Entries without a voucher number are ignored.
    if (!number.isEmpty()) DrillDownJEV(number);
}

// Saved at each click, so the choice survives even if the window is never closed normally.
void TfrmSupplierLedger::ListBox11Click() {
    ini::IniFile::program().writeInteger(kSave, kYearKey, ListBox11->selectedIndex());
}

void TfrmSupplierLedger::ListBox11DblClick(int row) {
    ListBox11->scrollAt(row);
}

// Finds a payee by part of the name and opens that ledger. It queries the JEVDATACKD records
// directly and does not look in the loaded supplier list.
void TfrmSupplierLedger::SpeedButton1Click() {
    // Holds a lookup window made for this call when there is no shared one. It has to live until
    // the end of the method, because the chosen value is read from the window after the dialog
    // closes.
    std::unique_ptr<TfrmLookup> own;
    TfrmLookup& lookup = ui::sharedOrOwn(frmLookup, own, this);
    // CONTAINING ignores case and matches anywhere, so "trad" finds "ABC Trading"; an empty search
    // box matches every payee that is not null. DISTINCT lists a payee once however many records
    // name it.
    lookup.IBQuery1.setSql(
        QStringLiteral("SELECT DISTINCT PAYEE FROM JEVDATACKD WHERE PAYEE CONTAINING :TEXT ORDER BY PAYEE"));
    lookup.IBQuery1.bind(QStringLiteral("TEXT"), sSub->text().trimmed());
    // SearchString works in both directions: it names the field to search going in, and holds the
    // chosen value once the dialog is accepted.
    lookup.SearchString = QStringLiteral("PAYEE");
    lookup.ReturnField = QStringLiteral("PAYEE");
    if (ui::prompts().exec(lookup) != QDialog::Accepted) return;
    const QString payee = lookup.SearchString.trimmed();
    // A blank choice is dropped here, so no ledger is loaded for an empty name.
    if (!payee.isEmpty()) LoadSupplierLedger(payee);
}

void TfrmSupplierLedger::ToolButton2Click() {
    showPage(tsGrid);
}

// The rows and the supplier's name were set together by LoadSupplierLedger, so the heading matches
// the entries.
void TfrmSupplierLedger::ToolButton3Click() {
    report::previewReport(LayoutSupplierLedger(Ledger, lblSupplier->text()),
                          QStringLiteral("Supplier Ledger"), this);
}

void TfrmSupplierLedger::ToolButton4Click() {
    // Copied before the spreadsheet is started, so the text can be pasted even if the workbook
    // cannot be opened or written. It replaces whatever the clipboard held.
    QApplication::clipboard()->setText(SupplierLedgerClipboardText(Ledger));
    try {
        xlsx::SpreadsheetApp app(this);
        // If no workbook opens, the export ends here without a message of its own; errors thrown
        // while opening, writing or finishing are reported below.
        if (!app.openNew(kSupplierLedgerWorkbook)) return;
        WriteSupplierLedgerSheet(app.workbook().sheet(1), Ledger);
        app.finish();
    } catch (const xlsx::XlsxError& e) {
        ui::prompts().error(this, e.message());
    }
}

} // namespace vantor::ledgers
