// The check disbursement page of the journals window: its controls and handlers. The work is in
// CheckDisbursementJournal.h, JournalWorkbook.h and JournalTemplates.h.
#include "core/Deployment.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/window/Lookup.h"
#include "journals/CheckDisbursementJournal.h"
#include "journals/JournalError.h"
#include "journals/JournalTemplates.h"
#include "journals/LastRow.h"
#include "journals/window/Journals.h"
#include "journals/window/WaitCursor.h"
#include "platform/data/TableModel.h"
#include "platform/db/Query.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace vantor {

namespace {

using ui::named;

// Both the template name used without MULTI and the last argument Button13Click hands to
// EditableTemplate in either mode.
const QString kCKDTemplate = QStringLiteral("journal-ckd.xls");
// The two row numbers Convert2Click passes to convertTemplate; they have to agree with the layout
// of the template file.
constexpr int kCKDCodeRow = 9;
constexpr int kCKDHeadingRow = 7;

// The box is created without a parent; it gets one when its layout is inserted into the page at
// the end of buildCKDPage.
QCheckBox* checkBox(const QString& name, const QString& caption) {
    return named(new QCheckBox(caption), name);
}

} // namespace

// Creates the controls, connects them, then lays them out in three rows above the grid. ComboBox1
// is only placed here, not created, so it must exist beforehand, and so must tsCKD with its
// layout.
void TfrmJournals::buildCKDPage() {
    auto* title =
        named(new QLabel(QStringLiteral("CHECK DISBURSEMENT JOURNAL")), QStringLiteral("lblCKDTitle"));
    QFont f = title->font();
    f.setPointSize(14);
    f.setBold(true);
    title->setFont(f);
    Button9 = ui::namedButton(QStringLiteral("Button9"), QStringLiteral("Retrieve"));
    Button3 = ui::namedButton(QStringLiteral("Button3"), QStringLiteral("Retrieve"));
    Button3->hide(); // started only by Button9
    CheckBox1 = checkBox(QStringLiteral("CheckBox1"), QStringLiteral("No Excel"));
    Button25 = ui::namedButton(QStringLiteral("Button25"), QStringLiteral("Recap"));
    cbBank = checkBox(QStringLiteral("cbBank"), QStringLiteral("Per Bank"));
    edtBankSubCode = named(new QLineEdit, QStringLiteral("edtBankSubCode"));
    edtBankSubCode->setPlaceholderText(QStringLiteral("Bank Subsidiary Code"));
    edtBankSubCode->setMaxLength(15);
    SpeedButton2 = ui::namedButton(QStringLiteral("SpeedButton2"), QStringLiteral("..."));
    SpeedButton2->setToolTip(QStringLiteral("Show List of matching numbers"));
    CheckBox7 = checkBox(QStringLiteral("CheckBox7"), QStringLiteral("Select RCI"));
    sRCI = named(new QLineEdit, QStringLiteral("sRCI"));
    sRCI->setMaxLength(30);
    CheckBox6 = checkBox(QStringLiteral("CheckBox6"), QStringLiteral("Select Resp Center"));
    CheckBox10 = checkBox(QStringLiteral("CheckBox10"), QStringLiteral("Per Disbursement Type"));
    auto* types = named(new QWidget, QStringLiteral("gbCKDTypes")); // one group of option buttons
    auto* typeBox = new QHBoxLayout(types);
    typeBox->setContentsMargins(0, 0, 0, 0);
    // The table holds the addresses of the member pointers, so the loop can create each button and
    // store it in its member. The second entry, for example, becomes RadioButton2 with the caption
    // "MOOE", and CKDFilters later hands out that caption as the type. Changing a caption
    // therefore changes the filter value.
    const std::pair<QRadioButton**, const char*> typeButtons[] = {
        {&RadioButton1, "PS"}, {&RadioButton2, "MOOE"}, {&RadioButton3, "CO"}, {&RadioButton4, "TF"}};
    int n = 0;
    for (const auto& [button, caption] : typeButtons) {
        *button =
            named(new QRadioButton(QString::fromLatin1(caption)), QStringLiteral("RadioButton%1").arg(++n));
        // The layout makes the button a child of gbCKDTypes. Radio buttons exclude each other
        // among the children of one parent, so the separate widget keeps this choice independent
        // of other radio buttons on the page.
        typeBox->addWidget(*button);
    }
    Button13 = ui::namedButton(QStringLiteral("Button13"), QStringLiteral("Edit Template"));
    auto* menu = named(new QMenu(Button13), QStringLiteral("PopupMenu2"));
    Convert2 = named(menu->addAction(QStringLiteral("Convert")), QStringLiteral("Convert2"));
    Button13->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position relative to the button, while popup needs screen coordinates,
    // hence the mapping.
    connect(Button13, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(Button13->mapToGlobal(at)); });
    // Check boxes rather than radio buttons, so all three can be off, which means no order is
    // requested. orderChosen keeps two from staying on together.
    cbByDate = checkBox(QStringLiteral("cbByDate"), QStringLiteral("Date"));
    cbByJEVNum = checkBox(QStringLiteral("cbByJEVNum"), QStringLiteral("JEV No."));
    cbByCheckNum = checkBox(QStringLiteral("cbByCheckNum"), QStringLiteral("Check No."));
    CheckBox11 = checkBox(QStringLiteral("CheckBox11"), QStringLiteral("Merge Payee"));
    CheckBox13 = checkBox(QStringLiteral("CheckBox13"), QStringLiteral("Particulars"));

    connect(Button9, &QPushButton::clicked, this, &TfrmJournals::Button9Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmJournals::Button3Click);
    connect(Button25, &QPushButton::clicked, this, &TfrmJournals::Button25Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmJournals::SpeedButton2Click);
    connect(Button13, &QPushButton::clicked, this, &TfrmJournals::Button13Click);
    connect(Convert2, &QAction::triggered, this, &TfrmJournals::Convert2Click);
    connect(cbByDate, &QCheckBox::toggled, this, &TfrmJournals::cbByDateClick);
    connect(cbByJEVNum, &QCheckBox::toggled, this, &TfrmJournals::cbByJEVNumClick);
    connect(cbByCheckNum, &QCheckBox::toggled, this, &TfrmJournals::cbByCheckNumClick);

    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch(1);
    top->addWidget(Button9);
    top->addWidget(Button3);
    top->addWidget(CheckBox1);
    top->addWidget(Button25);
    top->addWidget(Button13);
    auto* filters = new QHBoxLayout;
    filters->addWidget(cbBank);
    filters->addWidget(new QLabel(QStringLiteral("Bank Subsidiary Code")));
    filters->addWidget(edtBankSubCode);
    filters->addWidget(SpeedButton2);
    filters->addSpacing(12);
    filters->addWidget(CheckBox7);
    filters->addWidget(sRCI);
    filters->addSpacing(12);
    filters->addWidget(CheckBox6);
    filters->addWidget(ComboBox1);
    filters->addStretch(1);
    auto* options = new QHBoxLayout;
    options->addWidget(CheckBox10);
    options->addWidget(types);
    options->addSpacing(12);
    options->addWidget(new QLabel(QStringLiteral("Order By:")));
    options->addWidget(cbByDate);
    options->addWidget(cbByJEVNum);
    options->addWidget(cbByCheckNum);
    options->addSpacing(12);
    options->addWidget(CheckBox11);
    options->addWidget(CheckBox13);
    options->addStretch(1);
    // The cast relies on tsCKD having a QVBoxLayout. Inserting at 0, 1 and 2 puts the rows above
    // whatever the page already contains, in this order.
    auto* layout = static_cast<QVBoxLayout*>(tsCKD->layout());
    layout->insertLayout(0, top);
    layout->insertLayout(1, filters);
    layout->insertLayout(2, options);
}

// Texts are copied whether or not their check box is ticked; the flags beside them tell whether
// they were asked for. With no type button checked, Type keeps its initial value.
journals::CheckDisbursementFilters TfrmJournals::CKDFilters() const {
    journals::CheckDisbursementFilters f;
    f.PerBank = cbBank->isChecked();
    f.BankSubCode = edtBankSubCode->text();
    f.BankAcctCode = JournalBankAcctCode;
    f.SelectRCI = CheckBox7->isChecked();
    f.RCI = sRCI->text();
    f.SelectCenter = CheckBox6->isChecked();
    f.Center = ComboBox1->currentText();
    f.PerType = CheckBox10->isChecked();
    for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        if (b->isChecked()) f.Type = b->text();
    // The first ticked box wins. This matters only for the moment when a newly ticked box has not
    // yet switched the former one off.
    f.Order = cbByDate->isChecked()       ? journals::CheckOrder::Date
              : cbByJEVNum->isChecked()   ? journals::CheckOrder::JEVNum
              : cbByCheckNum->isChecked() ? journals::CheckOrder::CheckNum
                                          : journals::CheckOrder::None;
    return f;
}

// ---- Page, order
// -------------------------------------------------------------------------------------------------

void TfrmJournals::tsCKDShow() {
    // Both values are read in one transaction, and after an error the field and the account stay
    // as they were. An empty last row also leaves the field alone, while an empty bank account is
    // replaced by a default. The account set here takes the place of the one FormShow read and is
    // used by CKDFilters and Button13Click.
    QString stored;
    QString bank;
    if (!inTransaction([&] {
            stored = journals::ConfigText(IBTransaction1, QStringLiteral("CKDLASTLINE"));
            bank = journals::ConfigText(IBTransaction1, QStringLiteral("BANKACCTCODE"));
        }))
        return;
    if (!stored.isEmpty()) edtckdlastline->setText(stored);
    JournalBankAcctCode = bank.isEmpty() ? QStringLiteral("10102020") : bank;
}

void TfrmJournals::orderChosen(QCheckBox* box) {
    // Unticking another box below emits its toggled signal and enters this method again for that
    // box. The test ends that inner call at once. With Date ticked, ticking JEV No. unticks Date,
    // whose handler returns here, and JEV No. stays on.
    if (!box->isChecked()) return;
    for (QCheckBox* other : {cbByDate, cbByJEVNum, cbByCheckNum})
        if (other != box) other->setChecked(false);
}

void TfrmJournals::cbByDateClick() {
    orderChosen(cbByDate);
}

void TfrmJournals::cbByJEVNumClick() {
    orderChosen(cbByJEVNum);
}

void TfrmJournals::cbByCheckNumClick() {
    orderChosen(cbByCheckNum);
}

// ---- Export, grid fill, recapitulation
// -------------------------------------------------------------------------------------------------

void TfrmJournals::Button9Click() {
    // Exports the journal. The payee style picks the layout, and the filters pick the template
    // name and header. The workbook then calls back with its columns so that the grid can be
    // filled through Button3. The filters are taken once, so template name and header agree.
    const journals::JournalSelection s = pageSelection_.value(tsCKD);
    if (s.Year == 0) return; // the page is reached through its journal button only
    const journals::CheckDisbursementFilters f = CKDFilters();
    const bool multi = CKDMultiTemplates();
    // "Merge Payee" counts only together with "Particulars". Both ticked gives Merged,
    // "Particulars" alone gives PayeeAndParticulars, and "Merge Payee" alone gives the plain Payee
    // style, the same as neither.
    const auto payee = CheckBox11->isChecked() && CheckBox13->isChecked() ? journals::PayeeStyle::Merged
                       : CheckBox13->isChecked() ? journals::PayeeStyle::PayeeAndParticulars
                                                 : journals::PayeeStyle::Payee;
    journals::JournalLayout layout = journals::CheckDisbursementLayout(payee);
    // The name is settled before the workbook is created, so a filter combination that allows no
    // template ends here with a message and the grid keeps its rows.
    try {
        layout.TemplateName = journals::CheckDisbursementTemplateName(multi, f);
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    journals::SetCheckDisbursementHeader(layout, multi, f);
    WaitCursor wait;
    journals::JournalWorkbook book(layout, IBTransaction1, this);
    journals::JournalExport request;
    request.Selection = s;
    request.Heading = HeadingLine1;
    request.NoExcel = CheckBox1->isChecked();
    request.Protect = ExcelProtect;
    request.LimitPages = LimitPages != 0;
    request.Password = ExcelProtect ? deployment::sheetProtectionPassword() : QString();
    // The order inside this callback matters. The columns must be stored before the click because
    // Button3Click fills with them. The flag starts as false, so a click that does not reach the
    // handler counts as a failure. click runs the handler before it returns and works on a hidden
    // button, so the result is ready on the next line.
    book.Export(request, CheckDisbursements, Recap, [this](const journals::JournalColumns& cols) {
        CKDColumns = cols;
        fillSucceeded_ = false;
        Button3->click();
        return fillSucceeded_;
    });
    // Export received the table by reference, so the grid columns are set up again from the table
    // as it now stands.
    showCheckDisbursements();
    // This has to come last, because the grid fill clears the same panel through showRecapTotals
    // and would wipe the notice.
    StatusPanel1->setText(book.Notice());
}

// Reads the filters afresh but takes the columns from CKDColumns, which Button9Click sets just
// before. Rows and recapitulation are filled in the same transaction, and the outcome goes back to
// the export through fillSucceeded_.
void TfrmJournals::Button3Click() {
    const journals::JournalSelection s = pageSelection_.value(tsCKD);
    const journals::CheckDisbursementFilters f = CKDFilters();
    fillSucceeded_ = inTransaction([&] {
        journals::FillCheckDisbursementsAndRecap(IBTransaction1, s, f, CKDColumns, CheckDisbursements, Recap);
    });
    // After an error the table is emptied, so the grid cannot show a partly filled journal as if
    // it were complete.
    if (!fillSucceeded_) CheckDisbursements.emptyTable();
    showRecapTotals();
    showCheckDisbursements();
}

// Builds the grid columns from the fields the table has at this moment, so the grid follows when a
// fill changes them. Currency fields get a fixed width and the amount format; other fields keep
// the column defaults.
void TfrmJournals::showCheckDisbursements() {
    auto* model = qobject_cast<data::TableModel*>(DBGrid4->model());
    if (!model) return;
    QList<data::TableModel::Column> columns;
    for (const data::FieldDef& f : CheckDisbursements.fields()) {
        data::TableModel::Column c{.field = f.name, .title = journals::JournalColumnTitle(f.name)};
        if (f.type == data::FieldType::Currency) {
            c.width = 70;
            c.format = journals::kRecapAmountFormat;
        }
        columns << c;
    }
    model->setColumns(columns);
    // Width hints belong to the column list, so they are applied after the new columns are set.
    ui::applyColumnWidthHints(DBGrid4);
}

// Uses the filters as the page shows them now. If they changed after the last "Retrieve", the
// recapitulation follows the new ones while the grid still shows the old rows. Recap is shared by
// the journals, so this replaces the one summarised before.
void TfrmJournals::Button25Click() {
    const journals::JournalSelection s = pageSelection_.value(tsCKD);
    const journals::CheckDisbursementFilters f = CKDFilters();
    const bool ok = inTransaction([&] { journals::BuildCKDRecap(IBTransaction1, s, f, Recap); });
    showRecapTotals();
    if (!ok) return;
    lblRecapTitle->setText(QStringLiteral("Check Disbursement Recapitulation"));
    // Set before the switch, because Back and the print find the journal through it.
    returnPage_ = tsCKD;
    PageControl1->setCurrentWidget(tsRecap);
}

// ---- Bank picker, template
// -------------------------------------------------------------------------------------------------

void TfrmJournals::SpeedButton2Click() {
    pickBankSubsidiary(tsCKD, QStringLiteral("10102010"), edtBankSubCode);
}

// Finds the template's name, gets an editable file for the fund and unit, remembers its path for
// "Convert" and opens it. Without MULTI the name is fixed; with MULTI the user first picks a bank
// sub-account, and the name is made from it and the filters.
void TfrmJournals::Button13Click() {
    const journals::JournalSelection s = pageSelection_.value(tsCKD);
    if (s.Year == 0) return;
    // Every unit of the General Fund keeps its own folder; the folder is the selection's as it stands.
    const QString unit = s.IsGeneralFund() ? JournalEconUnit : QString();
    QString name = kCKDTemplate;
    if (CKDMultiTemplates()) {
        QString table;
        try {
            // A table name cannot be a bound parameter, so it becomes part of the SQL text and has
            // to come from SubsidiaryTableName, which throws for a name it rejects. Account and
            // unit are bound as values.
            table = SubsidiaryTableName(s.FundCode.trimmed());
        } catch (const InvalidTableName& e) {
            ui::prompts().error(this, e.message());
            return;
        }
        // The shared lookup window is used when there is one; otherwise a temporary one is made.
        // The owner is declared outside the inner block because the window must outlive the dialog
        // and the reading of its answer.
        std::unique_ptr<TfrmLookup> own;
        TfrmLookup* lookup = frmLookup;
        if (!lookup) {
            own = std::make_unique<TfrmLookup>(IBTransaction1.database(), this);
            lookup = own.get();
        }
        // A copy, so that the unit can be set for the condition without touching the page's
        // selection.
        journals::JournalSelection unitOf = s;
        unitOf.EconUnit = JournalEconUnit;
        const journals::SqlCondition condition =
            journals::EconUnitCondition(unitOf, QStringLiteral("ECONUNIT"));
        // The condition's text is appended straight after the account test, so it has to continue
        // the WHERE clause by itself or be empty.
        lookup->IBQuery1.setSql(
            QStringLiteral("SELECT SUBACCTCODE, ACCTNAME FROM %1 WHERE ACCTCODE = :ACCT").arg(table) +
            condition.Sql + QStringLiteral(" ORDER BY SUBACCTCODE"));
        lookup->IBQuery1.bind(QStringLiteral("ACCT"), JournalBankAcctCode);
        // An empty condition leaves no UNIT parameter in the statement, so there is nothing to
        // bind.
        if (!condition.Sql.isEmpty()) lookup->IBQuery1.bind(QStringLiteral("UNIT"), condition.Unit);
        // SearchString works in both directions: it holds the column name before the dialog runs
        // and is read as the chosen sub-account code afterwards. Cancelling ends the method with
        // the remembered path unchanged.
        lookup->SearchString = QStringLiteral("SUBACCTCODE");
        lookup->ReturnField = QStringLiteral("SUBACCTCODE");
        if (ui::prompts().exec(*lookup) != QDialog::Accepted) return;
        try {
            name = journals::CheckDisbursementEditName(lookup->SearchString.trimmed(), CKDFilters());
        } catch (const journals::JournalError& e) {
            ui::prompts().error(this, e.message());
            return;
        }
    }
    try {
        const QString path = journals::EditableTemplate(s.FundCode.trimmed(), unit, name, kCKDTemplate);
        // Remembered only once EditableTemplate has delivered a path; if it throws, "Convert"
        // keeps working on the template opened before.
        ckdTemplatePath_ = path;
        xlsx::SpreadsheetApp::editTemplate(this, path);
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
    }
}

void TfrmJournals::Convert2Click() {
    // Convert works on the template "Edit Template" opened (with MULTI, the bank's own).
    if (ckdTemplatePath_.isEmpty()) {
        ui::prompts().error(this, QStringLiteral("Open the template with \"Edit Template\" first."));
        return;
    }
    // The arguments are the code row 9, the heading row 7 and a prefix length of 1.
    convertTemplate(ckdTemplatePath_, kCKDCodeRow, kCKDHeadingRow, 1);
}

} // namespace vantor
