/*
 * Drives a window of three stacked pages: a list of responsibility centers with fund, year and
 * month choices, one center's ledger, and one center's charges per account. A double click or a
 * button checks that a center and a period are there and switches the page; the page change then
 * calls pageShown, which loads the data. Rows pass from the statements functions into the tables
 * CC, Trans and L behind the grids. What the last ledger was loaded for is kept apart from the
 * lists, so the workbook's heading stays with its rows.
 */
#include "statements/window/CCBalances.h"

#include "core/Funds.h"
#include "core/SharedState.h"
#include "core/WindowWork.h"
#include "core/window/FundButtons.h"
#include "jev/window/JEV.h"
#include "platform/data/DisplayFormat.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/Printf.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "statements/CCWorkbooks.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace vantor {

namespace {

const QString kSave = QStringLiteral("Save");
const QString kCaption = QStringLiteral("Responsibility Center Balances");
const QString kHiddenAmount = QStringLiteral("%12.2n");

QString totalText(Currency amount) {
    return data::formatNumber(data::kAmountParensFormat, amount);
}

} // namespace

// The global is cleared only when it points at this window, so destroying a second instance leaves
// frmCCBalances usable.
TfrmCCBalances::~TfrmCCBalances() {
    if (frmCCBalances == this) frmCCBalances = nullptr;
}

// Spontaneous show events come from the window system, for example on restoring a minimized
// window. Without the test each of them would reload the lists and put the selection back on the
// first center.
void TfrmCCBalances::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmCCBalances::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

// ---- Show and close
// ------------------------------------------------------------------------------------------

void TfrmCCBalances::FormShow() {
    // The first three characters choose the caption; with a code other than these three the label
    // keeps its text.
    const QString fund = CurrentFundCode.left(3);
    if (fund == QLatin1String("100"))
        Label39->setText(QStringLiteral("GENERAL FUND"));
    else if (fund == QLatin1String("300"))
        Label39->setText(QStringLiteral("TRUST FUND - ") + CurrentFundName);
    else if (fund == QLatin1String("200"))
        Label39->setText(QStringLiteral("SPECIAL EDUCATION FUND"));

    const ini::IniFile ini = ini::IniFile::program();
    // The years have to be in the list before a position in it can be selected. The settings hold
    // list positions, not the year or month itself, and 0 is the fallback when nothing was saved.
    ListBox11->loadStartYear();
    ListBox11->selectIndex(ini.readInteger(kSave, QStringLiteral("CCBalancesYear"), 0));
    ListBox12->selectIndex(ini.readInteger(kSave, QStringLiteral("CCMonth"), 0));

    // Both lists in one go: a failure is one message and leaves what the lists held.
    try {
        const QStringList entries = statements::ReadCenterFundEntries(db_);
        const QList<statements::CenterCode> centers = statements::ReadCenters(db_);
        cbFund->clear();
        cbFund->addItems(entries);
        cbFund->setCurrentIndex(0);
        statements::FillCentersTable(CC, centers);
        ui::selectRow(DBGrid1, CC.isEmpty() ? -1 : 0);
    } catch (const std::exception& e) {
        // The message ends the failure here because this runs inside showEvent, and Qt does not
        // support exceptions leaving an event handler.
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

// Saves the positions that FormShow restores. A failed write is only reported, and closeEvent then
// goes on closing the window.
void TfrmCCBalances::FormClose() {
    try {
        ini::IniFile ini = ini::IniFile::program();
        ini.writeInteger(kSave, QStringLiteral("CCBalancesYear"), ListBox11->selectedIndex());
        ini.writeInteger(kSave, QStringLiteral("CCMonth"), ListBox12->selectedIndex());
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

// The year is saved at the click under the key FormShow reads; the month waits for FormClose.
void TfrmCCBalances::ListBox11Click() {
    WriteProgramSetting(this, kSave, QStringLiteral("CCBalancesYear"),
                        QString::number(ListBox11->selectedIndex()));
}

void TfrmCCBalances::ToolButton1Click() {
    close();
}

// ---- Funds
// ---------------------------------------------------------------------------------------------------

void TfrmCCBalances::Button10Click() {
    // The caption changes only when UseFundButton answers true; otherwise it goes on naming the
    // previous fund.
    if (UseFundButton(this, kGeneralFund)) Label39->setText(kGeneralFund.Name);
}

void TfrmCCBalances::Button11Click() {
    if (UseFundButton(this, kSpecialEducationFund)) Label39->setText(kSpecialEducationFund.Name);
}

// ---- Pages
// ---------------------------------------------------------------------------------------------------

std::optional<statements::CenterPeriod> TfrmCCBalances::ChosenPeriod(bool tell) {
    // Month 0 stands for no selection. The page loaders pass tell = false because they raise the
    // same text as an exception themselves, and the user would otherwise get the message twice.
    const std::optional<int> year = ListBox11->selectedYear();
    const int month = ListBox12->selectedMonth();
    if (!year || month == 0) {
        if (tell) ui::prompts().error(this, QStringLiteral("Select a year and a month."));
        return std::nullopt;
    }
    return statements::CenterPeriodOf(*year, month, RadioButton2->isChecked());
}

// Reads the current record of CC, so the selected row decides: code "1011" and name "Treasury"
// give "1011  Treasury". An empty table gives an empty label.
QString TfrmCCBalances::centerLabel() const {
    if (CC.isEmpty()) return {};
    return CC.asString(QStringLiteral("Code")) + QStringLiteral("  ") + CC.asString(QStringLiteral("Name"));
}

// Runs from the stack's currentChanged signal, so choosing a page is what loads it. Setting the
// page that is already current emits nothing and reloads nothing.
void TfrmCCBalances::pageShown(QWidget* page) {
    if (page == tsGrid)
        tsGridShow();
    else if (page == tsSL)
        tsSLShow();
    else if (page == tsSummary)
        tsSummaryShow();
}

void TfrmCCBalances::tsGridShow() {
    ToolButton2->setEnabled(false);
    ToolButton3->setEnabled(false);
}

// With no centers this returns silently, as the empty test comes first; with no period
// ChosenPeriod tells the user. The ledger itself is read by tsSLShow once the page has changed.
void TfrmCCBalances::DBGrid1DblClick() {
    if (CC.isEmpty() || !ChosenPeriod()) return;
    PageControl1->setCurrentWidget(tsSL);
}

void TfrmCCBalances::Button2Click() {
    if (CC.isEmpty() || !ChosenPeriod()) return;
    PageControl1->setCurrentWidget(tsSummary);
}

void TfrmCCBalances::ToolButton2Click() {
    PageControl1->setCurrentWidget(tsGrid);
}

// ---- The ledger
// ----------------------------------------------------------------------------------------------

void TfrmCCBalances::tsSLShow() {
    ToolButton2->setEnabled(true);
    ToolButton3->setEnabled(true);
    const std::optional<statements::CenterPeriod> period = ChosenPeriod(false);
    const QString entry = cbFund->currentText();
    lblFund->setText(entry);
    // An entry that yields no fund leaves the current fund as it is. A failure to switch is
    // reported, and the ledger is still read, since the query takes the entry itself.
    if (const std::optional<FundChoice> fund = statements::FundOfEntry(entry)) {
        try {
            MakeFundCurrent(*fund);
        } catch (const std::exception& e) {
            ui::prompts().error(this, QString::fromUtf8(e.what()));
        }
    }
    const QString center = CC.isEmpty() ? QString() : CC.asString(QStringLiteral("Code"));
    Label4->setText(centerLabel());

    // A new ledger starts unfiltered, with no account list until its lines are read.
    CheckBox1->setChecked(false);
    // setChecked emits no clicked signal, so CheckBox1Click does not run and the filter and the
    // title must be reset here.
    Trans.clearFilter();
    setWindowTitle(kCaption);
    Trans.emptyTable();
    AccountCodes.clear();
    {
        // Clearing the list changes its index, which would call cbCodeChange in the middle of the
        // load.
        const QSignalBlocker quiet(cbCode);
        cbCode->clear();
    }
    // These three are what ToolButton3Click prints from. They are copies because Label4 and the
    // lists can change later while Trans keeps its rows.
    ledgerLoaded_ = true;
    ledgerCenter_ = Label4->text();
    ledgerPeriod_ = period.value_or(statements::CenterPeriod{});
    try {
        // Thrown so that a missing period takes the same way out as a failed read: one message,
        // then the selection and totals of the emptied table.
        if (!period) throw std::runtime_error("Select a year and a month.");
        const statements::CenterLedger ledger = statements::LoadCenterLedger(db_, center, entry, *period);
        statements::FillCenterLedgerTable(Trans, ledger);
        AccountCodes = ledger.Accounts;
        Label11->setText(report::printfAmount(kHiddenAmount, Trans.sum(QStringLiteral("Debit"))));
        Label12->setText(report::printfAmount(kHiddenAmount, Trans.sum(QStringLiteral("Credit"))));
        Label1->setText(report::printfAmount(kHiddenAmount, ledger.YearDebit));
        Label3->setText(report::printfAmount(kHiddenAmount, ledger.YearCredit));
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
    {
        const QSignalBlocker quiet(cbCode);
        cbCode->addItems(AccountCodes);
    }
    ui::selectRow(DBGrid2, Trans.isEmpty() ? -1 : 0);
    showTotals();
}

// Refreshes the totals of both pages at once. It has to follow each load or filter change, or the
// labels would go on showing the sums of the earlier rows.
void TfrmCCBalances::showTotals() {
    lblSLDebit->setText(totalText(Trans.sum(QStringLiteral("Debit"))));
    lblSLCredit->setText(totalText(Trans.sum(QStringLiteral("Credit"))));
    lblSumDebit->setText(totalText(L.sum(QStringLiteral("Debit"))));
    lblSumCredit->setText(totalText(L.sum(QStringLiteral("Credit"))));
}

void TfrmCCBalances::applyFilter() {
    if (CheckBox1->isChecked()) {
        const QString code = cbCode->currentText();
        // The code is captured by value because the filter outlives this call. The comparison is
        // exact: "761" keeps the lines of 761 and drops those of 7611.
        Trans.setFilter(
            [code](const data::Record& r) { return r.asString(QStringLiteral("AcctCode")) == code; });
        setWindowTitle(kCaption + QStringLiteral(" - filtered"));
    } else {
        Trans.clearFilter();
        setWindowTitle(kCaption);
    }
    ui::selectRow(DBGrid2, Trans.isEmpty() ? -1 : 0);
    showTotals();
}

void TfrmCCBalances::CheckBox1Click() {
    applyFilter();
}

void TfrmCCBalances::cbCodeChange() {
    // While the box is not ticked, a new choice only prepares the code for the next tick.
    if (CheckBox1->isChecked()) applyFilter();
}

void TfrmCCBalances::DBGrid2DblClick() {
    if (!ledgerLoaded_ || Trans.isEmpty()) return;
    // A line whose voucher number is blank after trimming has nothing to open.
    const QString number = Trans.asString(QStringLiteral("JEVNum")).trimmed();
    if (number.isEmpty()) return;
    DrillDownJEV(number);
}

// ---- The summary
// ---------------------------------------------------------------------------------------------

void TfrmCCBalances::tsSummaryShow() {
    ToolButton2->setEnabled(true);
    ToolButton3->setEnabled(true);
    const std::optional<statements::CenterPeriod> period = ChosenPeriod(false);
    const QString entry = cbFund->currentText();
    Label13->setText(entry);
    if (const std::optional<FundChoice> fund = statements::FundOfEntry(entry)) {
        try {
            MakeFundCurrent(*fund);
        } catch (const std::exception& e) {
            ui::prompts().error(this, QString::fromUtf8(e.what()));
        }
    }
    const QString center = CC.isEmpty() ? QString() : CC.asString(QStringLiteral("Code"));
    Label14->setText(centerLabel());
    // Only L is replaced. Trans, AccountCodes and the ledger's stored heading stay, so "Print" on
    // this page still writes the last ledger loaded.
    L.emptyTable();
    try {
        if (!period) throw std::runtime_error("Select a year and a month.");
        statements::FillCenterSummaryTable(L, statements::LoadCenterSummary(db_, center, entry, *period));
        Label11->setText(report::printfAmount(kHiddenAmount, L.sum(QStringLiteral("Debit"))));
        Label12->setText(report::printfAmount(kHiddenAmount, L.sum(QStringLiteral("Credit"))));
        // The hidden labels are shared with the ledger page; a summary has no separate year
        // totals, so zeros replace those of the last ledger.
        Label1->setText(report::printfAmount(kHiddenAmount, Currency()));
        Label3->setText(report::printfAmount(kHiddenAmount, Currency()));
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
    ui::selectRow(DBGrid3, L.isEmpty() ? -1 : 0);
    showTotals();
}

// ---- Workbooks
// -----------------------------------------------------------------------------------------------

void TfrmCCBalances::ToolButton3Click() {
    const QString fund = CurrentFundCode.trimmed();
    // Before any ledger was loaded the workbook gets its headings only, for the chosen period.
    statements::CenterPeriod period = ledgerPeriod_;
    QString center = ledgerCenter_;
    if (!ledgerLoaded_ || period.Year == 0) {
        const std::optional<statements::CenterPeriod> chosen = ChosenPeriod();
        if (!chosen) return;
        period = *chosen;
        // Label4 may have been filled by Button1Click without a ledger being loaded, which gives
        // the heading its center.
        if (!ledgerLoaded_) center = Label4->text();
    }
    try {
        statements::ExportCenterLedgerWorkbook(this, fund, Trans, AccountCodes, center, period);
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

// Works from the centers page without leaving it, and enables "Print" there too.
void TfrmCCBalances::Button1Click() {
    ToolButton2->setEnabled(true);
    ToolButton3->setEnabled(true);
    const std::optional<statements::CenterPeriod> period = ChosenPeriod();
    if (!period) return;
    // ToolButton3Click takes this text as the center when no ledger has been loaded yet.
    Label4->setText(centerLabel());
    // The fund is the program's current one, not the entry chosen in cbFund that the ledger and
    // summary go by.
    const QString fund = CurrentFundCode.trimmed();
    try {
        statements::ExportAccumulatedWorkbook(this, db_, fund, *period);
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

} // namespace vantor
