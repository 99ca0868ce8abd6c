/*
 * Runs the statements window with its choice, review and setup pages. FormShow restores the stored
 * settings with signals blocked, and the click handlers write changes back to the INI file as they
 * happen. ChosenRun turns the widgets into a StatementRun, which Generate, the scratch cash flows
 * and the notes workbook start from. After a saved Generate the balances stay in Balances and feed
 * the review tables in a chain: TB's current account fills SL, and SL's current row fills SL2. The
 * setup page edits its lines in T and stores them when Button4Click runs.
 */
#include "statements/window/FS2.h"

#include "core/SharedState.h"
#include "core/WindowWork.h"
#include "core/window/FundButtons.h"
#include "core/window/Lookup.h"
#include "platform/data/TableModel.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "statements/CashFlowsScratch.h"
#include "statements/FSGenerate.h"
#include "statements/NotesWorkbook.h"
#include "statements/StatementSetup.h"
#include "statements/TrialBalanceSelection.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace vantor {

namespace {

const QString kSave = QStringLiteral("Save");
// Values of FSCFMETHOD. FormShow compares with COMPBS alone, so any other stored text selects the
// second check box.
const QString kCompBS = QStringLiteral("COMPBS");
const QString kTAccounts = QStringLiteral("TAAPPROACH");

} // namespace

// Lets go of the shared pointer only when it points here, so destroying a separate instance does
// not disturb the shared one.
TfrmFS2::~TfrmFS2() {
    if (frmFS2 == this) frmFS2 = nullptr;
}

// Only a show made by the program reloads the settings. Doing it when the system restores the
// window would also empty and refill the unit list and reset the scope buttons.
void TfrmFS2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// Saves the year and month rows once more, which covers a selection changed without a click. The
// other settings were already written by their own handlers.
void TfrmFS2::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmFS2::writeSetting(const QString& key, const QString& value) {
    WriteProgramSetting(this, kSave, key, value);
}

// ---- Show and close
// ------------------------------------------------------------------------------------------

void TfrmFS2::FormShow() {
    const ini::IniFile ini = ini::IniFile::program();
    // The start year has to be loaded before the row is selected, since the stored row counts from
    // it: with a first year of 2010, row 3 is 2013.
    ListBox11->loadStartYear();
    ListBox11->selectIndex(ini.readInteger(kSave, QStringLiteral("FSYear"), 0));
    ListBox12->selectIndex(ini.readInteger(kSave, QStringLiteral("FSMM"), 0));

    {
        // The handlers of these boxes uncheck the other box and write the method. Blocking signals
        // keeps a restore from being taken for a user's choice. Exactly one box ends up checked,
        // CheckBox1 when the key is missing.
        const QSignalBlocker b1(CheckBox1), b2(CheckBox2);
        const QString method = ini.readString(kSave, QStringLiteral("FSCFMETHOD"), kCompBS);
        CheckBox1->setChecked(method == kCompBS);
        CheckBox2->setChecked(method != kCompBS);
    }

    // Starts from everything hidden, because the fund may have changed since the last show; the
    // General Fund branch then brings the three scope buttons back.
    for (QWidget* w : std::initializer_list<QWidget*>{rbConsolidated, rbProper, rbEnterprise, cbEconUnit}) w->hide();
    const QString code = CurrentFundCode.left(3);
    if (code == QLatin1String("100")) {
        setFundCaption(QStringLiteral("GENERAL FUND"));
        for (QWidget* w : std::initializer_list<QWidget*>{rbConsolidated, rbProper, rbEnterprise}) w->show();
    } else if (code == QLatin1String("300")) {
        setFundCaption(QStringLiteral("TRUST FUND - ") + CurrentFundName);
    } else if (code == QLatin1String("200")) {
        setFundCaption(QStringLiteral("SPECIAL EDUCATION FUND"));
    } else if (code == QLatin1String("400")) {
        // Fund 400 is the health fund or the provident fund: the name made current says which.
        setFundCaption(CurrentFundName.isEmpty() ? QStringLiteral("SPECIAL HEALTH FUND") : CurrentFundName);
    }

    {
        // Emptying a combo box changes its current index. Blocked, that change cannot reach a slot
        // that would store it over the saved unit.
        const QSignalBlocker quiet(cbEconUnit);
        cbEconUnit->clear();
    }
    db::Transaction tr(db_, db::Transaction::Mode::ReadOnly);
    RunInTransaction(this, tr, [&] {
        statements::ReadEnterpriseUnitNames(tr, [this](const QString& name) { cbEconUnit->addItem(name); });
    });
    {
        // The index can be restored only after the names are in: Qt answers an index beyond the
        // last item by selecting nothing. The setting is a position, so 2 means the third unit in
        // reading order.
        const QSignalBlocker quiet(cbEconUnit);
        cbEconUnit->setCurrentIndex(ini.readInteger(kSave, QStringLiteral("EconUnit"), 0));
    }
    const QString scope = ini.readString(kSave, QStringLiteral("ENTERPRISE"));
    {
        const QSignalBlocker q1(rbConsolidated), q2(rbProper), q3(rbEnterprise);
        // Qt refuses to uncheck the checked button of an auto-exclusive group. Turning exclusivity
        // off lets all three end unchecked, as when "ENTERPRISE" is stored but the fund is "200".
        // It is turned on again afterwards so that clicks stay exclusive.
        rbConsolidated->setAutoExclusive(false);
        rbProper->setAutoExclusive(false);
        rbEnterprise->setAutoExclusive(false);
        rbConsolidated->setChecked(scope == QLatin1String("CONSOLIDATED"));
        rbProper->setChecked(scope == QLatin1String("PROPER"));
        // The stored enterprise is restored only for the General Fund itself.
        rbEnterprise->setChecked(scope == QLatin1String("ENTERPRISE") && CurrentFundCode == QLatin1String("100"));
        rbConsolidated->setAutoExclusive(true);
        rbProper->setAutoExclusive(true);
        rbEnterprise->setAutoExclusive(true);
    }
    cbEconUnit->setVisible(rbEnterprise->isChecked() && CurrentFundCode == QLatin1String("100"));
}

void TfrmFS2::FormClose() {
    try {
        ini::IniFile ini = ini::IniFile::program();
        ini.writeInteger(kSave, QStringLiteral("FSYear"), ListBox11->selectedIndex());
        ini.writeInteger(kSave, QStringLiteral("FSMM"), ListBox12->selectedIndex());
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

void TfrmFS2::ToolButton1Click() {
    close();
}

// ---- Pages
// ---------------------------------------------------------------------------------------------------

void TfrmFS2::pageShown(QWidget* page) {
    // ToolButton2 leads back to TabSheet1, so the page methods disable it there and enable it on
    // the review and setup pages.
    if (page == TabSheet1)
        TabSheet1Show();
    else if (page == TabSheet2)
        TabSheet2Show();
    else if (page == tsSetup)
        tsSetupShow();
}

void TfrmFS2::TabSheet1Show() {
    ToolButton2->setEnabled(false);
}

void TfrmFS2::TabSheet2Show() {
    ToolButton2->setEnabled(true);
}

void TfrmFS2::ToolButton2Click() {
    PageControl1->setCurrentWidget(TabSheet1);
}

void TfrmFS2::Button3Click() {
    PageControl1->setCurrentWidget(tsSetup);
}

// ---- Fund and scope
// ------------------------------------------------------------------------------------------

void TfrmFS2::setFundCaption(const QString& caption, bool toStatus) {
    // Label28 is more than display: BitBtn16Click and Button2Click read their fund caption from
    // it.
    Label28->setText(caption);
    if (toStatus) StatusPanel0->setText(caption);
}

// Call after the new fund is current, since the caption and the trust code come from the shared
// fund variables. Hiding the scope buttons does not uncheck them, so the earlier scope is still
// chosen when the General Fund comes back.
void TfrmFS2::useFund(bool general, bool trust) {
    setFundCaption(trust ? QStringLiteral("TRUST FUND - ") + CurrentFundName : CurrentFundName);
    for (QWidget* w : std::initializer_list<QWidget*>{rbConsolidated, rbProper, rbEnterprise}) w->setVisible(general);
    cbEconUnit->setVisible(general && rbEnterprise->isChecked());
    Label44->setVisible(trust);
    if (trust) Label44->setText(CurrentFundCode.mid(3));
}

void TfrmFS2::Button11Click() {
    if (UseFundButton(this, kGeneralFund)) useFund(true, false);
}

void TfrmFS2::Button33Click() {
    if (UseFundButton(this, kSpecialEducationFund)) useFund(false, false);
}

void TfrmFS2::Button34Click() {
    if (ChooseTrustFund(this)) useFund(false, true);
}

void TfrmFS2::Button9Click() {
    if (UseFundButton(this, kSpecialHealthFund)) useFund(false, false);
}

void TfrmFS2::Button1Click() {
    if (!UseFundButton(this, kProvidentFund)) return;
    useFund(false, false);
    // useFund has put CurrentFundName in both places; this replaces the caption alone and leaves
    // the status bar as it is.
    setFundCaption(kProvidentFund.Name, false);
}

void TfrmFS2::rbConsolidatedClick() {
    cbEconUnit->hide();
    // The three scope words must stay the same as those FormShow compares with, or the scope is
    // not restored on the next show.
    writeSetting(QStringLiteral("ENTERPRISE"), QStringLiteral("CONSOLIDATED"));
}

void TfrmFS2::rbProperClick() {
    cbEconUnit->hide();
    writeSetting(QStringLiteral("ENTERPRISE"), QStringLiteral("PROPER"));
}

void TfrmFS2::rbEnterpriseClick() {
    cbEconUnit->show();
    writeSetting(QStringLiteral("ENTERPRISE"), QStringLiteral("ENTERPRISE"));
}

void TfrmFS2::cbEconUnitSelect() {
    writeSetting(QStringLiteral("EconUnit"), QString::number(cbEconUnit->currentIndex()));
}

void TfrmFS2::CheckBox1Click() {
    // Without the block, unchecking the other box could run its handler, which would uncheck this
    // one and store the other method.
    const QSignalBlocker quiet(CheckBox2);
    CheckBox2->setChecked(false);
    writeSetting(QStringLiteral("FSCFMETHOD"), kCompBS);
}

void TfrmFS2::CheckBox2Click() {
    const QSignalBlocker quiet(CheckBox1);
    CheckBox1->setChecked(false);
    writeSetting(QStringLiteral("FSCFMETHOD"), kTAccounts);
}

void TfrmFS2::ListBox11Click() {
    writeSetting(QStringLiteral("FSYear"), QString::number(ListBox11->selectedIndex()));
}

// Double-clicking the first or last row slides the range by one year. With a first year of 2010,
// row 0 moves the start to 2009 and row 11 moves it to 2011. The same row is selected again, so
// the chosen year moves with the range: row 11 goes from 2021 to 2022.
void TfrmFS2::ListBox11DblClick() {
    const int index = ListBox11->selectedIndex();
    if (index != 0 && index != 11) return;
    ListBox11->setFirstYear(ListBox11->firstYear() + (index == 0 ? -1 : 1));
    ListBox11->selectIndex(index);
    WriteProgramSetting(this, QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"),
                        QString::number(ListBox11->firstYear()));
}

void TfrmFS2::ListBox12Click() {
    writeSetting(QStringLiteral("FSMM"), QString::number(ListBox12->selectedIndex()));
}

// ---- The run
// -------------------------------------------------------------------------------------------------

std::optional<statements::StatementRun> TfrmFS2::ChosenRun(bool tell) {
    // Returns nothing unless both a year and a month are chosen; a month below 1 means no
    // selection. Pass false for `tell` to test this without a message.
    const std::optional<int> year = ListBox11->selectedYear();
    const int month = ListBox12->selectedMonth();
    if (!year || month < 1) {
        if (tell) ui::prompts().error(this, QStringLiteral("Select a year and a month."));
        return std::nullopt;
    }
    statements::StatementRun run;
    run.Year = *year;
    run.Month = month;
    run.FundCode = CurrentFundCode.trimmed();
    // With no button checked, Scope keeps the default that StatementRun gives it.
    if (rbConsolidated->isChecked())
        run.Scope = statements::StatementScope::Consolidated;
    else if (rbProper->isChecked())
        run.Scope = statements::StatementScope::Proper;
    else if (rbEnterprise->isChecked())
        run.Scope = statements::StatementScope::Enterprise;
    run.EconUnitName = cbEconUnit->currentText();
    run.InThousands = CheckBox3->isChecked();
    run.ComparativeBalanceSheet = CheckBox1->isChecked();
    run.TAccounts = CheckBox2->isChecked();
    // Read from the INI file for each run, so a changed setting counts without reopening the
    // window.
    run.ComparativeMode =
        ini::IniFile::program().readString(QStringLiteral("SETTINGS"), QStringLiteral("MERLOVAMODE"), QStringLiteral("N"));
    return run;
}

void TfrmFS2::BitBtn16Click() {
    const std::optional<statements::StatementRun> run = ChosenRun();
    if (!run) return;
    const statements::StatementHeadings headings{Label28->text(), HeadingLine1, HeadingLine2};
    statements::StatementBalances used;
    // The run pumps events to repaint its progress, so the button is disabled to keep a second run
    // from starting inside the first.
    BitBtn16->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = statements::GenerateStatements(this, db_, *run, headings, &used, [this](const QString& step) {
        StatusPanel0->setText(step);
        // Repaints the status text between steps. User input is held back, not dropped, so clicks
        // made meanwhile are handled after the run rather than in the middle of it.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QApplication::restoreOverrideCursor();
    BitBtn16->setEnabled(true);
    StatusPanel0->setText(Label28->text());
    // A run that saved nothing leaves the previous Balances, review tables and cash-flow settings
    // in place.
    if (!saved) return;
    // Unknown codes are reported but do not stop the method; the statements are already saved and
    // the review still opens.
    if (!used.UnknownCodes.isEmpty())
        ui::prompts().error(this, QStringLiteral("Account Code not in chart: ") +
                                      used.UnknownCodes.join(QStringLiteral(", ")));
    // These fields must be copied before `used` is moved into Balances below, because its contents
    // cannot be relied on after the move.
    statements::CashFlowSettings last;
    last.CashCutoffCode = used.CashCutoffCode;
    last.EconScopeCode = used.EconScopeCode;
    last.AccountantName = used.AccountantName;
    LastCashFlowSettings = last;
    Balances = std::move(used);
    // Balances must hold the new run first: the table lists its accounts, and showSubs looks them
    // up there by code.
    statements::FillReviewAccounts(TB, Balances);
    ui::selectRow(DBGrid2, TB.isEmpty() ? -1 : 0);
    showSubs();
    PageControl1->setCurrentWidget(TabSheet2);
}

// The cash flows from scratch tables: created hidden, and nothing shows or clicks the button.
void TfrmFS2::Button2Click() {
    const std::optional<statements::StatementRun> run = ChosenRun();
    if (!run) return;
    statements::CashFlowSettings base;
    base.HeadingLine1 = HeadingLine1;
    base.FundCaption = Label28->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The settings of the last saved Generate go along when there are any; before the first one
    // the pointer is null.
    statements::RunCashFlowsFromScratch(this, db_, *run, base,
                                        LastCashFlowSettings ? &*LastCashFlowSettings : nullptr);
    QApplication::restoreOverrideCursor();
}

void TfrmFS2::SpeedButton21Click() {
    statements::EditStatementsTemplate(this);
}

// Looks up the account of TB's current row in Balances and passes null when TB is empty. The
// pointer leads into Balances and is not kept, since the next Generate replaces them. Ending with
// showSub2 keeps the third table in step with the second.
void TfrmFS2::showSubs() {
    const statements::StatementAccount* a =
        TB.isEmpty() ? nullptr : Balances.find(TB.asString(QStringLiteral("AcctCode")));
    statements::FillReviewSubs(SL, a);
    ui::selectRow(DBGrid3, SL.isEmpty() ? -1 : 0);
    showSub2();
}

void TfrmFS2::showSub2() {
    // Finds the account again instead of taking it from showSubs, so this can run alone when just
    // the row in SL changes. Without an account or a row in SL, the sub is null.
    const statements::StatementAccount* a =
        TB.isEmpty() ? nullptr : Balances.find(TB.asString(QStringLiteral("AcctCode")));
    const statements::StatementSub* s =
        (a && !SL.isEmpty()) ? a->findSub(SL.asString(QStringLiteral("SubAcctCode"))) : nullptr;
    statements::FillReviewSub2(SL2, s);
}

void TfrmFS2::Button7Click() {
    const std::optional<statements::StatementRun> run = ChosenRun();
    if (!run) return;
    statements::WriteNotesWorkbook(this, db_, run->Year, run->Month);
}

// ---- Setup page
// ----------------------------------------------------------------------------------------------

void TfrmFS2::tsSetupShow() {
    ToolButton2->setEnabled(true);
    try {
        // The setup is read again each time the page is shown, so edits in T that were not saved
        // are replaced. If reading fails, the fill never starts and T keeps its lines.
        statements::FillSetupTable(T, statements::ReadStatementSetup(db_));
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

void TfrmFS2::Button4Click() {
    try {
        // The step that stores T's lines. Pasting and picking line numbers change the table alone
        // until this runs.
        statements::SaveStatementSetup(db_, statements::SetupLinesOf(T));
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

void TfrmFS2::Copy1Click() {
    QGuiApplication::clipboard()->setText(statements::CopySetupText(statements::SetupLinesOf(T)));
}

void TfrmFS2::Paste1Click() {
    // The paste works on a copy of the lines, so text that cannot be taken leaves T untouched.
    QList<statements::SetupLine> lines = statements::SetupLinesOf(T);
    try {
        statements::PasteSetupText(lines, QGuiApplication::clipboard()->text());
    } catch (const statements::SetupPasteError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    // Refilling the table can lose the current row, so it is noted first and selected again
    // afterwards.
    const int row = ui::currentRow(DBGrid1);
    statements::FillSetupTable(T, lines);
    ui::selectRow(DBGrid1, row);
}

void TfrmFS2::DBGrid1DblClick() {
    if (T.isEmpty()) return;
    try {
        // Has to succeed before the lookup opens, because the query below reads CFTEMPLATE.
        statements::SeedCashFlowTemplate(db_);
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
        return;
    }
    // The cell is noted before the dialog opens, so the chosen number goes to the cell that was
    // double-clicked.
    const int row = ui::currentRow(DBGrid1);
    const int column = DBGrid1->currentIndex().column();
    // Holds a lookup made just for this call, so the reference stays valid until the method
    // returns.
    std::unique_ptr<TfrmLookup> own;
    TfrmLookup& lookup = ui::sharedOrOwn(frmLookup, own, this);
    lookup.IBQuery1.setSql(QStringLiteral("SELECT LINENUM, TEXT FROM CFTEMPLATE ORDER BY LINENUM"));
    // SearchString works both ways: it goes in as a column name and comes back holding the picked
    // value, which is parsed below.
    lookup.SearchString = QStringLiteral("LINENUM");
    lookup.ReturnField = QStringLiteral("LINENUM");
    if (ui::prompts().exec(lookup) != QDialog::Accepted) return;
    // An empty or non-numeric result ends here without an edit, as does a grid with no current
    // row.
    bool ok = false;
    const int line = lookup.SearchString.trimmed().toInt(&ok);
    if (!ok || row < 0) return;
    const QString field = setup_->column(column).field;
    T.moveTo(row);
    // The picked number is written only into these two columns; a double-click on another column
    // ends with the row made current and nothing changed.
    if (field != QLatin1String("LineNumIn") && field != QLatin1String("LineNumOut")) return;
    T.edit();
    T.setValue(field, line);
    T.post();
}

} // namespace vantor
