// The general journal page of the journals window: its controls and handlers. The work is in
// GeneralJournal.h, JournalWorkbook.h and JournalTemplates.h.
#include "core/Deployment.h"
#include "core/SharedState.h"
#include "journals/GeneralJournal.h"
#include "journals/JournalError.h"
#include "journals/JournalTemplates.h"
#include "journals/window/Journals.h"
#include "journals/window/WaitCursor.h"
#include "platform/data/TableModel.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor {

namespace {

using journals::GJChoice;
using ui::named;

} // namespace

// The constructor must have made tsGJ and DBGrid5 with buildJournalPage before this runs. It puts
// two rows of controls above that grid, then defines the general journal's table and gives the
// grid its final columns.
void TfrmJournals::buildGJPage() {
    auto* title = named(new QLabel(QStringLiteral("GENERAL JOURNAL")), QStringLiteral("lblGJTitle"));
    QFont f = title->font();
    f.setPointSize(14);
    f.setBold(true);
    title->setFont(f);
    btnGJRetrieve = ui::namedButton(QStringLiteral("btnGJRetrieve"), QStringLiteral("Retrieve"));
    btnGJFill = ui::namedButton(QStringLiteral("btnGJFill"), QStringLiteral("Retrieve"));
    btnGJFill->hide(); // started only by btnGJRetrieve
    cbGJNoExcel = named(new QCheckBox(QStringLiteral("No Excel")), QStringLiteral("cbGJNoExcel"));
    btnGJRecap = ui::namedButton(QStringLiteral("btnGJRecap"), QStringLiteral("Recap"));
    btnGJEditTemplate = ui::namedButton(QStringLiteral("btnGJEditTemplate"), QStringLiteral("Edit Template"));
    connect(btnGJRetrieve, &QPushButton::clicked, this, &TfrmJournals::btnGJRetrieveClick);
    connect(btnGJFill, &QPushButton::clicked, this, &TfrmJournals::btnGJFillClick);
    connect(btnGJRecap, &QPushButton::clicked, this, &TfrmJournals::btnGJRecapClick);
    connect(btnGJEditTemplate, &QPushButton::clicked, this, &TfrmJournals::btnGJEditTemplateClick);

    // One exclusive group spans both the Order By and the Show rows, so the buttons rule each
    // other out across them: picking Date unchecks Liquidation. A retrieval therefore carries a
    // single GJChoice, not an order plus a filter.
    GJChoices = new QButtonGroup(this);
    GJChoices->setExclusive(true);
    // The enum value becomes the button's id in the group, which lets the handlers cast
    // checkedId() straight back to a GJChoice. A new option must be added the same way.
    auto option = [&](QRadioButton*& rb, const char* name, const QString& caption, GJChoice choice) {
        rb = named(new QRadioButton(caption), QString::fromLatin1(name));
        GJChoices->addButton(rb, static_cast<int>(choice));
    };
    option(rbGJDate, "rbGJDate", QStringLiteral("Date"), GJChoice::Date);
    option(rbGJNumber, "rbGJNumber", QStringLiteral("Number"), GJChoice::Number);
    option(rbGJAll, "rbGJAll", QStringLiteral("All"), GJChoice::All);
    option(rbGJLiquidation, "rbGJLiquidation", QStringLiteral("Liquidation"), GJChoice::Liquidation);
    option(rbGJAdjustment, "rbGJAdjustment", QStringLiteral("Adjustment"), GJChoice::Adjustment);
    option(rbGJToTakeUp, "rbGJToTakeUp", QStringLiteral("To take up"), GJChoice::ToTakeUp);
    // With one button checked from the start, checkedId() does not give -1, Qt's answer for no
    // checked button, which the handlers would cast without a test.
    rbGJAll->setChecked(true);

    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch(1);
    top->addWidget(btnGJRetrieve);
    top->addWidget(btnGJFill);
    top->addWidget(cbGJNoExcel);
    top->addWidget(btnGJRecap);
    top->addWidget(btnGJEditTemplate);
    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("Order By:")));
    options->addWidget(rbGJDate);
    options->addWidget(rbGJNumber);
    options->addSpacing(20);
    options->addWidget(new QLabel(QStringLiteral("Show:")));
    for (QRadioButton* rb : {rbGJAll, rbGJLiquidation, rbGJAdjustment, rbGJToTakeUp})
        options->addWidget(rb);
    options->addStretch(1);
    // The cast is unchecked and holds because buildJournalPage installs a QVBoxLayout. Inserting
    // at 0 and 1 pushes the grid down below the title row and the options row.
    auto* layout = static_cast<QVBoxLayout*>(tsGJ->layout());
    layout->insertLayout(0, top);
    layout->insertLayout(1, options);

    journals::DefineGeneralJournal(GeneralJournal);
    showGeneralJournal();
}

// Replaces the columns that buildJournalPage derived from the table's fields with a fixed list. It
// is called again after a fill and after an export, and does nothing when the grid has no
// TableModel.
void TfrmJournals::showGeneralJournal() {
    auto* model = qobject_cast<data::TableModel*>(DBGrid5->model());
    if (!model) return;
    model->setColumns({
        {.field = QStringLiteral("Date"), .width = 80},
        {.field = QStringLiteral("JEVNum"), .title = QStringLiteral("JEV No."), .width = 130},
        {.field = QStringLiteral("Particulars"), .width = 320},
        {.field = QStringLiteral("AcctCode"), .title = QStringLiteral("Account"), .width = 90},
        {.field = QStringLiteral("Debit"), .width = 100, .format = journals::kRecapAmountFormat},
        {.field = QStringLiteral("Credit"), .width = 100, .format = journals::kRecapAmountFormat},
    });
    ui::applyColumnWidthHints(DBGrid5);
}

// The export drives the fill: Export receives a callback that loads GeneralJournal and Recap
// through the hidden button and answers whether that worked. The page's options and the protection
// settings are copied into the request first.
void TfrmJournals::btnGJRetrieveClick() {
    const journals::JournalSelection s = pageSelection_.value(tsGJ);
    if (s.Year == 0) return; // the page is reached through its journal button only
    WaitCursor wait;
    journals::JournalWorkbook book(journals::GeneralJournalLayout(), IBTransaction1, this);
    journals::JournalExport request;
    request.Selection = s;
    request.Heading = HeadingLine1;
    request.NoExcel = cbGJNoExcel->isChecked();
    request.Protect = ExcelProtect;
    request.LimitPages = LimitPages != 0;
    request.Password = ExcelProtect ? deployment::sheetProtectionPassword() : QString();
    book.Export(request, GeneralJournal, Recap, [this](const journals::JournalColumns&) {
        // The flag is cleared first because click() returns nothing. The clicked signal runs
        // btnGJFillClick to its end before click() returns, so the next line reads the fresh
        // result; a hidden button still reacts, and if the handler did not run, false would stand.
        fillSucceeded_ = false;
        btnGJFill->click();
        return fillSucceeded_;
    });
    showGeneralJournal();
    StatusPanel1->setText(book.Notice());
}

// Leaves its outcome in fillSucceeded_ for the callback in btnGJRetrieveClick. The rows and the
// recapitulation are loaded in two separate inTransaction calls, and the && skips the second when
// the first has failed.
void TfrmJournals::btnGJFillClick() {
    const journals::JournalSelection s = pageSelection_.value(tsGJ);
    const auto choice = static_cast<GJChoice>(GJChoices->checkedId());
    fillSucceeded_ = inTransaction([&] {
        // The style is read inside the same inTransaction call as the rows it is used for, so a
        // failure in either one counts as a failed fill.
        const QString style = journals::GJStyle(IBTransaction1);
        journals::FillGeneralJournal(IBTransaction1, s, choice, style, GeneralJournal);
    });
    // The recapitulation always follows the grid's selection.
    fillSucceeded_ =
        fillSucceeded_ && inTransaction([&] { journals::BuildGJRecap(IBTransaction1, s, choice, Recap); });
    lblTotalDebit->setText(Recap.TotalDebitText());
    lblTotalCredit->setText(Recap.TotalCreditText());
    showGeneralJournal();
}

// Builds the recapitulation anew from the page's selection and the checked option, so it does not
// depend on an earlier Retrieve. When that fails, the user stays on the journal page.
void TfrmJournals::btnGJRecapClick() {
    const journals::JournalSelection s = pageSelection_.value(tsGJ);
    const auto choice = static_cast<GJChoice>(GJChoices->checkedId());
    const bool ok = inTransaction([&] { journals::BuildGJRecap(IBTransaction1, s, choice, Recap); });
    showRecapTotals();
    if (!ok) return;
    lblRecapTitle->setText(QStringLiteral("General Journal Recapitulation"));
    // Set before the page changes, because setCurrentWidget emits currentChanged at once and
    // pageShown runs inside that call.
    returnPage_ = tsGJ;
    PageControl1->setCurrentWidget(tsRecap);
}

// Finding the template and opening it both sit inside the try, so a JournalError from either step
// becomes a prompt. Exceptions of other types pass through.
void TfrmJournals::btnGJEditTemplateClick() {
    const journals::JournalSelection s = pageSelection_.value(tsGJ);
    try {
        // The general journal keeps one template per fund, never an enterprise's own.
        const QString path = journals::EditableTemplate(s.FundCode.trimmed(), QString(),
                                                        journals::GeneralJournalLayout().TemplateName);
        xlsx::SpreadsheetApp::editTemplate(this, path);
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
    }
}

} // namespace vantor
