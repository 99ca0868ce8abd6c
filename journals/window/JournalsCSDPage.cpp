// The cash disbursement page of the journals window: its controls and handlers. The work is in
// CashDisbursementJournal.h (grid fill, recapitulation), JournalWorkbook.h (the journal workbook),
// WagesWorkbook.h (the wages workbook) and JournalTemplates.h.
#include "core/Deployment.h"
#include "core/SharedState.h"
#include "journals/CashDisbursementJournal.h"
#include "journals/JournalError.h"
#include "journals/JournalTemplates.h"
#include "journals/window/Journals.h"
#include "journals/window/WaitCursor.h"
#include "journals/WagesWorkbook.h"
#include "platform/ui/DialogParts.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor {

namespace {

using ui::named;

// The template's code row and heading row for the conversion. They lie two rows apart, unlike the
// cash receipts template, so neither can be worked out from the other by that page's rule.
constexpr int kCSDCodeRow = 9;
constexpr int kCSDHeadingRow = 7;

} // namespace

// Creates most of the page's controls but only connects or places Button19, SpeedButton11 to
// SpeedButton14 and ComboBox2, which must therefore exist before the call. The caller's kinds
// layout becomes part of the page's layout, which then owns it.
void TfrmJournals::buildCSDPage(QHBoxLayout* kinds) {
    auto* title =
        named(new QLabel(QStringLiteral("CASH DISBURSEMENT JOURNAL")), QStringLiteral("lblCSDTitle"));
    QFont f = title->font();
    f.setPointSize(14);
    f.setBold(true);
    title->setFont(f);
    Button8 = ui::namedButton(QStringLiteral("Button8"), QStringLiteral("Retrieve"));
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Retrieve"));
    Button2->hide(); // started only by Button8
    CheckBox3 = named(new QCheckBox(QStringLiteral("No Excel")), QStringLiteral("CheckBox3"));
    Button24 = ui::namedButton(QStringLiteral("Button24"), QStringLiteral("Recap"));

    CheckBox8 = named(new QCheckBox(QStringLiteral("Select SDO")), QStringLiteral("CheckBox8"));
    sSDO = named(new QLineEdit, QStringLiteral("sSDO"));
    sSDO->setMaxLength(30);
    CheckBox5 = named(new QCheckBox(QStringLiteral("JEV range")), QStringLiteral("CheckBox5"));
    Edit1 = named(new QLineEdit, QStringLiteral("Edit1"));
    Edit2 = named(new QLineEdit, QStringLiteral("Edit2"));
    for (QLineEdit* e : {Edit1, Edit2})
        e->setMaxLength(30);
    CheckBox9 = named(new QCheckBox(QStringLiteral("Select Resp Center")), QStringLiteral("CheckBox9"));
    CheckBox12 = named(new QCheckBox(QStringLiteral("Per Disbursement Type")), QStringLiteral("CheckBox12"));
    // The captions of these four are data as well as labels: CSDFiltersChosen passes the checked
    // button's text on as the type. Rewording or translating one changes the filter value.
    cbCSDPS = named(new QRadioButton(QStringLiteral("PS")), QStringLiteral("cbCSDPS"));
    cbCSDMOOE = named(new QRadioButton(QStringLiteral("MOOE")), QStringLiteral("cbCSDMOOE"));
    cbCSDCO = named(new QRadioButton(QStringLiteral("CO")), QStringLiteral("cbCSDCO"));
    cbCSDTF = named(new QRadioButton(QStringLiteral("TF")), QStringLiteral("cbCSDTF"));
    // The type and the order are two choices of their own: picking one leaves the other as it was.
    CSDTypeGroup = new QButtonGroup(this);
    // None of the four is checked at the start, so no type is chosen until the user picks one.
    for (QRadioButton* b : {cbCSDPS, cbCSDMOOE, cbCSDCO, cbCSDTF})
        CSDTypeGroup->addButton(b);
    rbCSDOrderDate = named(new QRadioButton(QStringLiteral("Date")), QStringLiteral("rbCSDOrderDate"));
    rbCSDOrderNum = named(new QRadioButton(QStringLiteral("Number")), QStringLiteral("rbCSDOrderNum"));
    // The window owns the group, so a local pointer is enough here; the order is later read from
    // rbCSDOrderNum itself and not through the group.
    auto* order = new QButtonGroup(this);
    order->addButton(rbCSDOrderDate);
    order->addButton(rbCSDOrderNum);
    rbCSDOrderDate->setChecked(true);

    Button12 = ui::namedButton(QStringLiteral("Button12"), QStringLiteral("Edit Template"));
    auto* menu = named(new QMenu(Button12), QStringLiteral("PopupMenu3"));
    cONVERT3 = named(menu->addAction(QStringLiteral("Convert")), QStringLiteral("cONVERT3"));
    // Makes a right-click emit the signal that opens the Convert menu; a left click still runs
    // Button12Click.
    Button12->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Button12, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(Button12->mapToGlobal(at)); });

    connect(Button8, &QPushButton::clicked, this, &TfrmJournals::Button8Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmJournals::Button2Click);
    connect(Button19, &QPushButton::clicked, this, &TfrmJournals::Button19Click);
    connect(Button24, &QPushButton::clicked, this, &TfrmJournals::Button24Click);
    connect(Button12, &QPushButton::clicked, this, &TfrmJournals::Button12Click);
    connect(cONVERT3, &QAction::triggered, this, &TfrmJournals::cONVERT3Click);
    connect(SpeedButton11, &QPushButton::clicked, this, &TfrmJournals::SpeedButton11Click);
    connect(SpeedButton12, &QPushButton::clicked, this, &TfrmJournals::SpeedButton12Click);
    connect(SpeedButton13, &QPushButton::clicked, this, &TfrmJournals::SpeedButton13Click);
    connect(SpeedButton14, &QPushButton::clicked, this, &TfrmJournals::SpeedButton14Click);
    // "Salaries", "Petty Cash" and "Liquidation" have no action.

    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch(1);
    top->addWidget(Button8);
    top->addWidget(Button2);
    top->addWidget(CheckBox3);
    top->addWidget(Button24);
    auto* filters = new QHBoxLayout;
    filters->addWidget(CheckBox8);
    filters->addWidget(sSDO);
    filters->addSpacing(12);
    filters->addWidget(CheckBox5);
    filters->addWidget(new QLabel(QStringLiteral("FROM")));
    filters->addWidget(Edit1);
    filters->addWidget(new QLabel(QStringLiteral("TO")));
    filters->addWidget(Edit2);
    filters->addSpacing(12);
    filters->addWidget(CheckBox9);
    filters->addWidget(ComboBox2);
    filters->addStretch(1);
    auto* types = new QHBoxLayout;
    types->addWidget(CheckBox12);
    for (QRadioButton* b : {cbCSDPS, cbCSDMOOE, cbCSDCO, cbCSDTF})
        types->addWidget(b);
    types->addSpacing(20);
    types->addWidget(new QLabel(QStringLiteral("Order By:")));
    types->addWidget(rbCSDOrderDate);
    types->addWidget(rbCSDOrderNum);
    types->addStretch(1);
    types->addWidget(Button12);
    auto* layout = static_cast<QVBoxLayout*>(tsCSD->layout());
    // The order of the insertions matters. The three rows take places 0 to 2 and push the grid
    // from 0 to 3, so place 4 for kinds is directly below the grid. Adding or removing a row above
    // means changing that 4.
    layout->insertLayout(0, top);
    layout->insertLayout(1, filters);
    layout->insertLayout(2, types);
    layout->insertLayout(4, kinds); // below the grid, above "Last row"
}

// Collects the filter controls as they stand at the moment of the call. Each value is copied even
// if its box is not ticked; the matching Per flag travels with it to tell whether the box was.
journals::CSDFilters TfrmJournals::CSDFiltersChosen() const {
    journals::CSDFilters f;
    f.PerSDO = CheckBox8->isChecked();
    f.SDO = sSDO->text();
    f.PerRange = CheckBox5->isChecked();
    f.From = Edit1->text();
    f.To = Edit2->text();
    f.PerCenter = CheckBox9->isChecked();
    f.Center = ComboBox2->currentText();
    f.PerType = CheckBox12->isChecked();
    // checkedButton() returns null while no type is picked, and Type then keeps its initial value.
    if (QAbstractButton* type = CSDTypeGroup->checkedButton()) f.Type = type->text();
    f.Order = rbCSDOrderNum->isChecked() ? journals::CSDOrder::Number : journals::CSDOrder::Date;
    return f;
}

// Unlike templateUnit, it does not look at the unit choice: any General Fund selection passes its
// economic unit. Button12Click and cONVERT3Click share it so that both ask for the same file.
QString TfrmJournals::csdTemplateUnit(const journals::JournalSelection& s) const {
    // The General Fund keeps a cash disbursement template per unit; the other funds one each.
    return s.IsGeneralFund() ? s.EconUnit : QString();
}

// Loads the last row but leaves CashDisbursements alone, where tsCOLShow empties its table, so
// rows already retrieved stay when the page is shown again.
void TfrmJournals::tsCSDShow() {
    loadLastRow(edtCSDLastline, QStringLiteral("CSDLASTLINE"));
}

// ---- Export, wages and grid fill
// -------------------------------------------------------------------------------

namespace {

// Shared by the journal export and the wages export, so both workbooks get the same heading,
// protection and page limit. What differs between them is the workbook class and the fill.
journals::JournalExport exportRequest(const journals::JournalSelection& s, bool noExcel) {
    journals::JournalExport request;
    request.Selection = s;
    request.Heading = HeadingLine1;
    request.NoExcel = noExcel;
    request.Protect = ExcelProtect;
    request.LimitPages = LimitPages != 0;
    // Fetched only when protection is on; without it the password stays empty.
    request.Password = ExcelProtect ? deployment::sheetProtectionPassword() : QString();
    return request;
}

} // namespace

// Export calls back for the data once it has the columns: the callback stores them, clicks the
// hidden Button2 and returns the success that Button2Click left in fillSucceeded_.
void TfrmJournals::Button8Click() {
    const journals::JournalSelection s = pageSelection_.value(tsCSD);
    if (s.Year == 0) return; // the page is reached through its journal button only
    WaitCursor wait;
    journals::JournalWorkbook book(journals::CashDisbursementLayout(), IBTransaction1, this);
    book.Export(exportRequest(s, CheckBox3->isChecked()), CashDisbursements, Recap,
                [this](const journals::JournalColumns& cols) {
                    // Must be set before the click, because fillCashDisbursements reads the
                    // columns from this member.
                    CSDColumns = cols;
                    // Reset first, so an earlier success is not reported if the click does not
                    // reach its handler.
                    fillSucceeded_ = false;
                    Button2->click();
                    return fillSucceeded_;
                });
    showRows(DBGrid3, CashDisbursements);
    // Replaces the "Loading records..." text that the fill put in the panel.
    StatusPanel1->setText(book.Notice());
}

void TfrmJournals::Button2Click() {
    fillSucceeded_ = fillCashDisbursements(journals::kAllKinds);
}

// The common fill behind both exports: Button2Click asks for all kinds and Button19Click for "W"
// alone. It reads the selection and the filters afresh, takes the columns from CSDColumns, which
// the caller must have set, and returns whether the transaction succeeded.
bool TfrmJournals::fillCashDisbursements(const QString& kind) {
    const journals::JournalSelection s = pageSelection_.value(tsCSD);
    const journals::CSDFilters f = CSDFiltersChosen();
    StatusPanel1->setText(QStringLiteral("Loading records..."));
    const bool ok = inTransaction(
        [&] { journals::FillCSDAndRecap(IBTransaction1, s, f, kind, CSDColumns, CashDisbursements, Recap); });
    // After a failure the table may hold part of the rows, so it is emptied before the grid is
    // shown.
    if (!ok) CashDisbursements.emptyTable();
    showRecapTotals();
    showRows(DBGrid3, CashDisbursements);
    return ok;
}

// Runs the wages workbook through the same request as Button8Click, including the "No Excel" box.
// The callback calls the fill directly and returns its result, so neither the hidden button nor
// fillSucceeded_ takes part.
void TfrmJournals::Button19Click() {
    const journals::JournalSelection s = pageSelection_.value(tsCSD);
    if (s.Year == 0) return;
    WaitCursor wait;
    journals::WagesWorkbook book(IBTransaction1, this);
    book.Export(exportRequest(s, CheckBox3->isChecked()), CashDisbursements, Recap,
                [this](const journals::JournalColumns& cols) {
                    CSDColumns = cols;
                    return fillCashDisbursements(QStringLiteral("W"));
                });
    showRows(DBGrid3, CashDisbursements);
}

// Builds the recapitulation straight from the selection and the filters, without a workbook and
// without refilling the grid, so it needs no earlier retrieval.
void TfrmJournals::Button24Click() {
    const journals::JournalSelection s = pageSelection_.value(tsCSD);
    const journals::CSDFilters f = CSDFiltersChosen();
    const bool ok = inTransaction([&] { journals::BuildCSDRecap(IBTransaction1, s, f, Recap); });
    showRecapTotals();
    // After a failure the user stays on this page.
    if (!ok) return;
    lblRecapTitle->setText(QStringLiteral("Cash Disbursement Recapitulation"));
    // Set before the page is switched, so that anything run by the change of page already finds
    // the title and the page to return to.
    returnPage_ = tsCSD;
    PageControl1->setCurrentWidget(tsRecap);
}

// ---- Templates
// -----------------------------------------------------------------------------------------------

void TfrmJournals::Button12Click() {
    const journals::JournalSelection s = pageSelection_.value(tsCSD);
    try {
        // Throws a JournalError when it cannot give a template, and then no editor is opened.
        const QString path = journals::EditableTemplate(s.FundCode.trimmed(), csdTemplateUnit(s),
                                                        journals::CashDisbursementLayout().TemplateName);
        xlsx::SpreadsheetApp::editTemplate(this, path);
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
    }
}

// Takes the same steps as convertTemplate, with this journal's own rows: find the template, refuse
// it if it is open elsewhere, convert it in a transaction, then open it for editing.
void TfrmJournals::cONVERT3Click() {
    const journals::JournalSelection s = pageSelection_.value(tsCSD);
    QString path;
    try {
        path = journals::EditableTemplate(s.FundCode.trimmed(), csdTemplateUnit(s),
                                          journals::CashDisbursementLayout().TemplateName);
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    // Checked before the transaction starts, so a refused file is left unconverted.
    if (xlsx::SpreadsheetApp::isOpenElsewhere(path)) {
        ui::prompts().error(this, QStringLiteral("Close %1 in the spreadsheet program before converting it.")
                                      .arg(QDir::toNativeSeparators(path)));
        return;
    }
    QString failure;
    const bool ok = inTransaction([&] {
        // Catching the error here keeps it from inTransaction, which then sees a normal end; the
        // message is kept for the test after it.
        try {
            // The prefix length is 1 here and 2 for cash receipts.
            journals::ConvertTemplateCodes(IBTransaction1, path, kCSDCodeRow, kCSDHeadingRow, 1);
        } catch (const xlsx::XlsxError& e) {
            failure = e.message();
        }
    });
    // Must come before the test of ok, which may be true even though the conversion threw.
    if (!failure.isEmpty()) {
        ui::prompts().error(this, failure);
        return;
    }
    if (ok) xlsx::SpreadsheetApp::editTemplate(this, path);
}

// Opens the template of one kind of disbursement. The letter becomes part of the file name, so "W"
// gives journal-csdW.xls; the empty unit means that even the General Fund is asked for no unit's
// template here.
void TfrmJournals::openKindTemplate(const QString& letter) {
    const journals::JournalSelection s = pageSelection_.value(tsCSD);
    try {
        // The fund's own folder only; nothing is copied.
        const journals::TemplateChoice t = journals::ChooseTemplate(
            s.FundCode.trimmed(), QString(), QStringLiteral("journal-csd") + letter + QStringLiteral(".xls"));
        // A missing file is reported through the result and not by an exception, so it needs this
        // test besides the catch below.
        if (!t.Exists) {
            ui::prompts().error(this, t.NotFoundMessage());
            return;
        }
        xlsx::SpreadsheetApp::editTemplate(this, t.Path);
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
    }
}

// The letters in these four handlers must match the template file names exactly. "W" is also the
// kind Button19Click fills for the wages workbook.
void TfrmJournals::SpeedButton11Click() {
    openKindTemplate(QStringLiteral("W"));
}

void TfrmJournals::SpeedButton12Click() {
    openKindTemplate(QStringLiteral("S"));
}

void TfrmJournals::SpeedButton13Click() {
    openKindTemplate(QStringLiteral("P"));
}

void TfrmJournals::SpeedButton14Click() {
    openKindTemplate(QStringLiteral("L"));
}

} // namespace vantor
