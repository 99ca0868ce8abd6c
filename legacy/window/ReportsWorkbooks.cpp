// The report window's workbooks: "Retrieve" of the cash receipts and general journal pages, the "Last row"
// settings of the four journal pages and the "Edit Template" buttons. The work is in
// legacy/LegacyJournalWorkbook.h and journals/JournalWorkbook.h.
#include "core/SharedState.h"
#include "journals/JournalError.h"
#include "journals/JournalTemplates.h"
#include "journals/LastRow.h"
#include "legacy/CashDisbursementExport.h"
#include "legacy/LegacyJournalWorkbook.h"
#include "legacy/ReportSettings.h"
#include "legacy/window/Reports.h"
#include "platform/db/Query.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace vantor {

using ui::named;

namespace {

// Adds the workbook controls to the journal pages and runs their exports. A "Retrieve" click
// builds a request from the selection, and JournalWorkbook calls back with the template's columns
// so that the page's code lists and rows are loaded; the grid is then refreshed and LastWorkbook
// set if a file was written. The "Last row" boxes are loaded from and saved to the CONFIG table
// under these keys. buildWorkbookControls must run after the pages and their layouts exist. The
// cash disbursement handlers share one table, one code list and one grid, so the latest run
// replaces what the earlier one showed.
const QString kCOLLastLine = QStringLiteral("COLLASTLINE");
// Loading and saving a page's last row must use the same key, as it is the PARAMNAME that finds
// the row in CONFIG.
const QString kCKDLastLine = QStringLiteral("CKDLASTLINE");
const QString kCSDLastLine = QStringLiteral("CSDLASTLINE");
const QString kGJLastLine = QStringLiteral("GJLASTLINE");
// The first data row of each journal's sheets: the last row must lie below it.
constexpr int kCOLFirstRow = 10;
// Used for the check disbursement, cash disbursement and general journal pages; the cash receipts
// page alone uses 10.
constexpr int kOtherFirstRow = 9;

// Relies on the page's layout having a horizontal box layout as its first item. The cast is not
// checked, so a page built in another order would break the callers.
QHBoxLayout* controlsOf(QWidget* page) {
    return static_cast<QHBoxLayout*>(page->layout()->itemAt(0)->layout());
}

} // namespace

// The template name is captured by value, because the click comes long after the caller's string
// is gone. The button has no parent until the caller puts it into a layout.
QPushButton* TfrmReports::templateButton(const QString& name, const QString& caption,
                                         const QString& templateName) {
    QPushButton* b = ui::namedButton(name, caption);
    connect(b, &QPushButton::clicked, this, [this, templateName] { EditTemplate(templateName); });
    return b;
}

// Creates a page's "Last row" box and its button and assigns both to the caller's members through
// the references. The slot differs per page because each one saves with its own key and first row.
void TfrmReports::buildLastRow(QWidget* page, QLineEdit*& edit, const QString& editName, QPushButton*& save,
                               const QString& saveName, void (TfrmReports::*slot)()) {
    edit = named(new QLineEdit, editName);
    // Four characters allow rows up to 9999. The box itself accepts other text too; saveLastRow
    // does the checking.
    edit->setMaxLength(4);
    edit->setFixedWidth(50);
    save = ui::namedButton(saveName, QStringLiteral("Save"));
    save->setToolTip(QStringLiteral("Save the last row"));
    connect(save, &QPushButton::clicked, this, slot);
    // The widgets are appended, so they follow whatever the row holds at this moment.
    // buildWorkbookControls therefore adds "Edit Template" before it calls this.
    QHBoxLayout* row = controlsOf(page);
    row->addWidget(new QLabel(QStringLiteral("Last row")));
    row->addWidget(edit);
    row->addWidget(save);
}

// Needs the journal, trial balance and main pages with their layouts, and also the buttons it just
// connects: SpeedButton11 to SpeedButton14, Button19 to Button22 and ToolButton4.
void TfrmReports::buildWorkbookControls() {
    Button5 = ui::namedButton(QStringLiteral("Button5"), QStringLiteral("Retrieve"));
    CheckBox4 = named(new QCheckBox(QStringLiteral("No Excel")), QStringLiteral("CheckBox4"));
    Button6 = templateButton(QStringLiteral("Button6"), QStringLiteral("Edit Template"),
                             QStringLiteral("journal-col.xls"));
    connect(Button5, &QPushButton::clicked, this, &TfrmReports::Button5Click);
    QHBoxLayout* col = controlsOf(tsCashReceipts);
    // Both inserts go to index 0, so the later one ends up first: "Retrieve", then "No Excel",
    // then the controls already there. The other journal pages use the same order of calls.
    col->insertWidget(0, CheckBox4);
    col->insertWidget(0, Button5);
    col->addWidget(Button6);
    buildLastRow(tsCashReceipts, edtcollastline, QStringLiteral("edtcollastline"), SpeedButton23,
                 QStringLiteral("SpeedButton23"), &TfrmReports::SpeedButton23Click);

    Button9 = ui::namedButton(QStringLiteral("Button9"), QStringLiteral("Retrieve"));
    CheckBox1 = named(new QCheckBox(QStringLiteral("No Excel")), QStringLiteral("CheckBox1"));
    connect(Button9, &QPushButton::clicked, this, &TfrmReports::Button9Click);
    controlsOf(tsCheckDis)->insertWidget(0, CheckBox1);
    controlsOf(tsCheckDis)->insertWidget(0, Button9);
    Button13 = templateButton(QStringLiteral("Button13"), QStringLiteral("Edit Template"),
                              QStringLiteral("journal-ckd.xls"));
    controlsOf(tsCheckDis)->addWidget(Button13);
    buildLastRow(tsCheckDis, edtckdlastline, QStringLiteral("edtckdlastline"), SpeedButton24,
                 QStringLiteral("SpeedButton24"), &TfrmReports::SpeedButton24Click);

    Button8 = ui::namedButton(QStringLiteral("Button8"), QStringLiteral("Retrieve"));
    CheckBox3 = named(new QCheckBox(QStringLiteral("No Excel")), QStringLiteral("CheckBox3"));
    connect(Button8, &QPushButton::clicked, this, &TfrmReports::Button8Click);
    controlsOf(tsCashDis)->insertWidget(0, CheckBox3);
    controlsOf(tsCashDis)->insertWidget(0, Button8);
    Button12 = templateButton(QStringLiteral("Button12"), QStringLiteral("Edit Template"),
                              QStringLiteral("journal-csd.xls"));
    controlsOf(tsCashDis)->addWidget(Button12);
    buildLastRow(tsCashDis, edtCSDLastline, QStringLiteral("edtCSDLastline"), SpeedButton22,
                 QStringLiteral("SpeedButton22"), &TfrmReports::SpeedButton22Click);
    // The array copies the button pointers as they are now, so these buttons must have been
    // created before. Each one opens its own template, and the name is turned into a QString held
    // by the slot.
    const std::pair<QPushButton*, const char*> kinds[] = {{SpeedButton11, "journal-csdW.xls"},
                                                          {SpeedButton12, "journal-csdS.xls"},
                                                          {SpeedButton13, "journal-csdP.xls"},
                                                          {SpeedButton14, "journal-csdL.xls"}};
    for (const auto& [button, name] : kinds)
        connect(button, &QPushButton::clicked, this,
                [this, name = QString::fromLatin1(name)] { EditTemplate(name); });
    // Four buttons share KindJournalClick and differ just in the letter they pass, which selects
    // both the layout and the rows to load.
    for (const auto& [button, kind] : {std::pair{Button19, u'W'}, {Button20, u'S'}, {Button21, u'P'},
                                       {Button22, u'L'}})
        connect(button, &QPushButton::clicked, this, [this, kind] { KindJournalClick(QChar(kind)); });
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmReports::ToolButton4Click);

    Button7 = ui::namedButton(QStringLiteral("Button7"), QStringLiteral("Retrieve"));
    CheckBox2 = named(new QCheckBox(QStringLiteral("No Excel")), QStringLiteral("CheckBox2"));
    Button14 = templateButton(QStringLiteral("Button14"), QStringLiteral("Edit Template"),
                              QStringLiteral("journal-gen.xls"));
    connect(Button7, &QPushButton::clicked, this, &TfrmReports::Button7Click);
    QHBoxLayout* gj = controlsOf(tsGeneral);
    gj->insertWidget(0, CheckBox2);
    gj->insertWidget(0, Button7);
    gj->addWidget(Button14);
    buildLastRow(tsGeneral, edtGJlastline, QStringLiteral("edtGJlastline"), SpeedButton25,
                 QStringLiteral("SpeedButton25"), &TfrmReports::SpeedButton25Click);

    Button15 = templateButton(QStringLiteral("Button15"), QStringLiteral("Edit Template"),
                              QStringLiteral("Trial Balance.xls"));
    // The page's layout comes from buildTrialBalancePage, so that must have run. The button lands
    // below the totals row.
    tsTrialBalance->layout()->addWidget(Button15);

    // The statements' template buttons of the main page; all but "Template" stay hidden.
    SpeedButton21 =
        templateButton(QStringLiteral("SpeedButton21"), QStringLiteral("Template"), QStringLiteral("fs.xls"));
    // This button and the four created after it have no caption and are hidden in the loop below.
    SpeedButton3 = templateButton(QStringLiteral("SpeedButton3"), {}, QStringLiteral("Balance Sheet.xls"));
    SpeedButton6 = templateButton(QStringLiteral("SpeedButton6"), {}, QStringLiteral("Income.xls"));
    SpeedButton7 = templateButton(QStringLiteral("SpeedButton7"), {}, QStringLiteral("CashFlows.xls"));
    SpeedButton19 =
        templateButton(QStringLiteral("SpeedButton19"), {}, QStringLiteral("Balance Sheet P.xls"));
    SpeedButton20 =
        templateButton(QStringLiteral("SpeedButton20"), {}, QStringLiteral("Balance Sheet C.xls"));
    auto* statements = new QHBoxLayout;
    statements->addWidget(new QLabel(QStringLiteral("Financial Statements")));
    // Called before the template buttons are added, so the statement buttons stand to their left.
    buildStatementButtons(statements);
    for (QPushButton* b :
         {SpeedButton21, SpeedButton3, SpeedButton6, SpeedButton7, SpeedButton19, SpeedButton20}) {
        statements->addWidget(b);
        if (b != SpeedButton21) b->hide();
    }
    statements->addStretch(1);
    auto* main = static_cast<QGridLayout*>(tsGrid->layout());
    // The row of statements takes grid row 2 and spans the six columns 0 to 5.
    main->addLayout(statements, 2, 0, 1, 6);
    main->setRowStretch(2, 0);
    // Row 3 takes the spare height, so the row of statement buttons keeps its natural height.
    main->setRowStretch(3, 1);
}

// ---- Retrieve

void TfrmReports::Button5Click() {
    // Cleared before the period is checked, so a cancelled or failed run does not leave the path
    // of an earlier workbook. The other export handlers begin the same way.
    LastWorkbook.clear();
    journals::JournalSelection s;
    if (!chosen(s)) return;
    s.FundTitle = StatusPanel0->text();
    const journals::JournalExport request{s,     HeadingLine1,    CheckBox4->isChecked(),
                                          false, LimitPages != 0, {}};
    journals::JournalWorkbook book(legacy::LegacyCashReceiptsLayout(s.FundCode), IBTransaction1, this);
    // Export calls this back with the columns it found in the template. The code lists are set
    // from them before the rows are filled, and the returned bool tells Export whether the fill
    // succeeded.
    const bool written = book.Export(request, CashReceipts, Recap, [&](const journals::JournalColumns& cols) {
        COLCodes = legacy::CashReceiptsCodeLists(cols);
        return fillCashReceipts(s);
    });
    // The grid is refreshed whether or not a workbook was written, so the rows can be seen with
    // "No Excel" ticked as well.
    showRows(DBGrid2, CashReceipts);
    // With "No Excel" ticked there is no file to point to, so LastWorkbook stays empty even when
    // the export reports success.
    if (written && !request.NoExcel) LastWorkbook = book.OutputPath();
}

void TfrmReports::Button7Click() {
    LastWorkbook.clear();
    journals::JournalSelection s;
    if (!chosen(s)) return;
    s.FundTitle = StatusPanel0->text();
    // The headings are read again: the third one heads this journal.
    if (!inTransaction([&] { ReportHeadings = legacy::ReadReportHeadings(IBTransaction1); })) return;
    // value(2) gives an empty heading when fewer than three are stored, where plain indexing would
    // run past the end. The reread list stays in ReportHeadings, which StatementClick uses too.
    const journals::JournalExport request{s,     ReportHeadings.value(2), CheckBox2->isChecked(),
                                          false, LimitPages != 0,         {}};
    journals::JournalWorkbook book(legacy::LegacyGeneralJournalLayout(), IBTransaction1, this);
    // The columns are ignored: this journal keeps no code lists, so the callback just fills the
    // rows.
    const bool written = book.Export(request, General, Recap,
                                     [&](const journals::JournalColumns&) { return fillGeneralJournal(s); });
    showRows(DBGrid5, General);
    if (written && !request.NoExcel) LastWorkbook = book.OutputPath();
}

void TfrmReports::Button9Click() {
    LastWorkbook.clear();
    journals::JournalSelection s;
    if (!chosen(s)) return;
    s.FundTitle = StatusPanel0->text();
    const journals::JournalExport request{s,     HeadingLine1,    CheckBox1->isChecked(),
                                          false, LimitPages != 0, {}};
    journals::JournalWorkbook book(legacy::LegacyCheckDisbursementLayout(s.FundCode), IBTransaction1, this);
    // Same course as the cash receipts export, with the check disbursement table and CKDCodes; the
    // layout depends on the fund code.
    const bool written = book.Export(request, CheckDis, Recap, [&](const journals::JournalColumns& cols) {
        CKDCodes = legacy::CheckDisbursementCodeLists(cols);
        return fillCheckDisbursements(s);
    });
    showRows(DBGrid4, CheckDis);
    if (written && !request.NoExcel) LastWorkbook = book.OutputPath();
}

void TfrmReports::Button8Click() {
    LastWorkbook.clear();
    journals::JournalSelection s;
    if (!chosen(s)) return;
    s.FundTitle = StatusPanel0->text();
    const journals::JournalExport request{s,     HeadingLine1,    CheckBox3->isChecked(),
                                          false, LimitPages != 0, {}};
    journals::JournalLayout layout = legacy::LegacyCashDisbursementLayout(s.FundCode);
    // Replaces the layout's column parser so that the status panel can show progress when parsing
    // starts. It has to be set before the layout is moved into the workbook object below.
    layout.ParseColumns = [this](const xlsx::CodeRow& row) {
        StatusPanel1->setText(QStringLiteral("Loading account codes..."));
        return journals::ParseJournalColumns(row, 1, 13);
    };
    // Shown before the workbook object is created; the parser above replaces the text once the
    // template's code row has been read.
    StatusPanel1->setText(QStringLiteral("Reading excel template..."));
    journals::JournalWorkbook book(std::move(layout), IBTransaction1, this);
    const bool written = book.Export(request, CashDis, Recap, [&](const journals::JournalColumns& cols) {
        CSDCodes = legacy::CashDisbursementCodeLists(cols);
        // Loads with the letter A, as ToolButton4Click does, where KindJournalClick passes the
        // letter of its button.
        return LoadCashDisbursements(u'A');
    });
    showRows(DBGrid3, CashDis);
    if (written && !request.NoExcel) LastWorkbook = book.OutputPath();
}

// Exports the cash disbursements of one kind. It fills the same CashDis table, CSDCodes and
// DBGrid3 as Button8Click and obeys the same "No Excel" box.
void TfrmReports::KindJournalClick(QChar kind) {
    LastWorkbook.clear();
    journals::JournalSelection s;
    if (!chosen(s)) return;
    s.FundTitle = StatusPanel0->text();
    // Fixed pages: LimitPages does not apply here.
    const journals::JournalExport request{s, HeadingLine1, CheckBox3->isChecked(), false, false, {}};
    journals::JournalWorkbook book(legacy::LegacyKindJournalLayout(kind), IBTransaction1, this);
    const bool written = book.Export(request, CashDis, Recap, [&](const journals::JournalColumns& cols) {
        CSDCodes = legacy::CashDisbursementCodeLists(cols);
        return LoadCashDisbursements(kind);
    });
    showRows(DBGrid3, CashDis);
    if (written && !request.NoExcel) LastWorkbook = book.OutputPath();
}

void TfrmReports::ToolButton4Click() {
    LastWorkbook.clear();
    journals::JournalSelection s;
    if (!chosen(s)) return;
    try {
        // The template is looked up under the trimmed fund code, so spaces around a stored code do
        // not spoil the folder name.
        const journals::TemplateChoice t =
            journals::ChooseTemplate(s.FundCode.trimmed(), {}, legacy::kOldChartFolder + QStringLiteral("/journal-csd.xls"));
        if (!t.Exists) {
            ui::prompts().error(this, t.NotFoundMessage());
            return;
        }
        xlsx::SpreadsheetApp app(this);
        if (!app.openTemplate(t.Path, journals::JournalOutputName(s.Year, s.Month,
                                                                  QStringLiteral("journal-csd export.xls"))))
            return;
        // The template must contain a sheet named "Sheet1"; both the codes and the rows use it.
        xlsx::Worksheet& sheet = app.workbook().sheet(QStringLiteral("Sheet1"));
        // The codes are read from the sheet itself, as no JournalWorkbook parses the columns here.
        // They are set before the rows are loaded, the same order as in the other handlers.
        CSDCodes = legacy::CashDisbursementExportCodes(sheet);
        // The outcome is kept so that the grid is refreshed first in either case. After a failed
        // load the return comes before anything is written to the sheet, and finish is not
        // reached.
        const bool loaded = LoadCashDisbursements(u'A');
        showRows(DBGrid3, CashDis);
        if (!loaded) return;
        legacy::WriteCashDisbursementExport(sheet, CashDis);
        if (app.finish()) LastWorkbook = app.outputPath();
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
    }
}

// ---- Last row

void TfrmReports::loadLastRow(QLineEdit* edit, const QString& key) {
    inTransaction([&] {
        // A key without a stored value leaves the box as it is instead of clearing it.
        if (const std::optional<QString> value = legacy::ReadConfig(IBTransaction1, key))
            edit->setText(*value);
    });
}

void TfrmReports::saveLastRow(QLineEdit* edit, const QString& key, int firstDataRow) {
    QString value;
    try {
        // The check runs before the transaction, so a rejected entry is shown as an error and
        // CONFIG is not touched. The first data row is passed in because the limit differs: 10 for
        // cash receipts, 9 for the others.
        value = journals::LastRowToStore(edit->text(), firstDataRow);
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    inTransaction([&] {
        db::Query q(IBTransaction1.database(), IBTransaction1);
        // MATCHING makes the statement update the row with this PARAMNAME, or insert one if there
        // is none. Saving COLLASTLINE twice thus leaves one row with the second value, and the
        // first save needs no prepared row.
        q.setSql(QStringLiteral("UPDATE OR INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES (?, ?)"
                                " MATCHING (PARAMNAME)"));
        // Positions count from 0 in the order of the question marks: key first, then value.
        q.bind(0, key);
        q.bind(1, value);
        q.exec();
    });
}

void TfrmReports::tsCashReceiptsShow() {
    // Read again at each showing, so a typed but unsaved number gives way to the stored one.
    loadLastRow(edtcollastline, kCOLLastLine);
}

void TfrmReports::tsCashDisShow() {
    // Uses the key that SpeedButton22Click saves under.
    loadLastRow(edtCSDLastline, kCSDLastLine);
}

void TfrmReports::tsGeneralShow() {
    // Uses the key that SpeedButton25Click saves under.
    loadLastRow(edtGJlastline, kGJLastLine);
}

void TfrmReports::SpeedButton23Click() {
    // The one page whose data starts at row 10, so it passes its own limit. Box, key and limit
    // belong together; mixing them would store one journal's row under another's key.
    saveLastRow(edtcollastline, kCOLLastLine, kCOLFirstRow);
}

void TfrmReports::SpeedButton24Click() {
    // Same limit as the two slots below, but its own box and key.
    saveLastRow(edtckdlastline, kCKDLastLine, kOtherFirstRow);
}

void TfrmReports::SpeedButton22Click() {
    saveLastRow(edtCSDLastline, kCSDLastLine, kOtherFirstRow);
}

void TfrmReports::SpeedButton25Click() {
    saveLastRow(edtGJlastline, kGJLastLine, kOtherFirstRow);
}

// ---- Edit template

void TfrmReports::EditTemplate(const QString& templateName) {
    try {
        // The older chart's templates have no fallback folder: the fund's own is edited or nothing.
        const journals::TemplateChoice t = journals::ChooseTemplate(
            CurrentFundCode.trimmed(), {}, legacy::kOldChartFolder + u'/' + templateName);
        // The lookup uses the window's current fund and not the month selection, so a template can
        // be edited without choosing a period. A missing file ends here with the message from the
        // lookup.
        if (!t.Exists) {
            ui::prompts().error(this, t.NotFoundMessage());
            return;
        }
        // Opens the template at its own path and not a copy under an output name, so saved changes
        // affect later exports that use it.
        xlsx::SpreadsheetApp::editTemplate(this, t.Path);
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
    }
}

} // namespace vantor
