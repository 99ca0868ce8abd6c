/*
 * Runs the selection page, the page switching and the recapitulation of the monthly journals
 * window. FormShow restores the last choices from the program settings and loads lists and
 * switches from the database. The fund buttons change the shared current fund, and the unit
 * buttons store their choice at once. A journal button goes through openJournal, which checks the
 * choices, looks up the economic unit and keeps a copy in pageSelection_ under the page it opens.
 * Recapitulation and print start from that copy. returnPage_ links the recapitulation page to its
 * journal, so it has to be set before that page is used.
 */
#include "journals/window/Journals.h"

#include "core/EconUnits.h"
#include "core/Funds.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/WindowWork.h"
#include "core/window/FundButtons.h"
#include "jev/window/JEV.h"
#include "journals/RecapPrint.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/ReportPrinting.h"
#include "platform/ui/YearList.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <optional>

namespace vantor {

using journals::UnitChoice;

namespace {

const QString kSave = QStringLiteral("Save");

// A CONFIG value, trimmed; nullopt when the row is missing.
std::optional<QString> configValue(db::Transaction& tr, const QString& name) {
    // An empty string means the row exists but holds only blanks. Callers that use value_or
    // replace a missing row, not a blank one.
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 PARAMVALUE FROM CONFIG WHERE PARAMNAME = ?"));
    q.bind(0, name);
    q.open();
    std::optional<QString> value;
    if (!q.eof()) value = q.field(0).asString().trimmed();
    q.close();
    return value;
}

} // namespace

// The global pointer is cleared only when it refers to this object, so destroying a second
// instance leaves the shared one reachable.
TfrmJournals::~TfrmJournals() {
    if (frmJournals == this) frmJournals = nullptr;
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. They are skipped because FormShow would put the saved choices back over the ones the
// user has made since.
void TfrmJournals::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmJournals::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

bool TfrmJournals::inTransaction(const std::function<void()>& work) {
    return RunInTransaction(this, IBTransaction1, work);
}

void TfrmJournals::writeSetting(const QString& key, const QString& value) {
    WriteProgramSetting(this, kSave, key, value);
}

// ---- Show and close
// ------------------------------------------------------------------------------------------

void TfrmJournals::FormShow() {
    // Year and month are saved as list positions, so the year list has to be loaded before its
    // saved position can be selected. The month list is restored by position too, and 0 is the
    // default for both.
    const ini::IniFile ini = ini::IniFile::program();
    ListBox11->loadStartYear();
    ListBox11->selectIndex(ini.readInteger(kSave, QStringLiteral("JournalsYear"), 0));
    ListBox12->selectIndex(ini.readInteger(kSave, QStringLiteral("JournalsMM"), 0));
    showFundTitle();

    inTransaction([&] {
        // The kind buttons and their template buttons appear only when SHOWKIND is exactly "Y". A
        // missing row, "N" or a lower-case "y" hides them.
        const bool showKind =
            configValue(IBTransaction1, QStringLiteral("SHOWKIND")).value_or(QString()) == QLatin1String("Y");
        for (QWidget* w :
             std::initializer_list<QWidget*>{(Button19), Button20, Button21, Button22, SpeedButton11,
                                             SpeedButton12, SpeedButton13, SpeedButton14})
            w->setVisible(showKind);

        QStringList centers;
        db::Query q(IBTransaction1.database(), IBTransaction1);
        q.setSql(QStringLiteral("SELECT CENTERCODE FROM COSTCENTER ORDER BY CENTERCODE"));
        for (q.open(); !q.eof(); q.next())
            centers << q.field(0).asString().trimmed();
        q.close();
        // This runs at every show, so the old items are cleared first or the centres would pile
        // up. Index -1 leaves no centre chosen, and currentText is then empty.
        for (QComboBox* c : {ComboBox1, ComboBox2}) {
            c->clear();
            c->addItems(centers);
            c->setCurrentIndex(-1);
        }

        CKDTemplateMode = configValue(IBTransaction1, QStringLiteral("CKDJCOUNT")).value_or(QString());
        JournalBankAcctCode =
            configValue(IBTransaction1, QStringLiteral("BANKACCTCODE")).value_or(QStringLiteral("10101010"));

        // Only enterprise units are listed, in code order, so a position in this box counts those
        // units and not the rows of ECONUNITS.
        cbEconUnit->clear();
        q.setSql(QStringLiteral("SELECT CODE, NAME FROM ECONUNITS ORDER BY CODE"));
        for (q.open(); !q.eof(); q.next())
            if (IsEnterpriseUnit(q.field(0).asString()))
                cbEconUnit->addItem(q.field(1).asString().trimmed().toUpper());
        q.close();
        // Hidden by default; the "ENTERPRISE" branch below shows it again through
        // rbEnterpriseClick.
        cbEconUnit->hide();

        // The saved position can only be applied once the box is filled. Position 2, for instance,
        // is the third enterprise unit by code, so a new unit with a lower code shifts what a
        // saved position means.
        cbEconUnit->setCurrentIndex(ini.readInteger(kSave, QStringLiteral("EconUnit"), 0));
        const QString unit = ini.readString(kSave, QStringLiteral("ENTERPRISE"));
        // setChecked does not emit clicked, so the handler is called directly to show or hide the
        // unit box. It also writes the same setting back. With no stored value no button is
        // touched here.
        if (unit == QLatin1String("CONSOLIDATED")) {
            rbConsolidated->setChecked(true);
            rbConsolidatedClick();
        } else if (unit == QLatin1String("PROPER")) {
            rbProper->setChecked(true);
            rbProperClick();
        } else if (unit == QLatin1String("ENTERPRISE")) {
            rbEnterprise->setChecked(true);
            rbEnterpriseClick();
        }
    });
}

void TfrmJournals::FormClose() {
    try {
        // Stores the positions that FormShow reads back. A settings error is shown and goes no
        // further, so closeEvent still passes the event on and no exception leaves a Qt event
        // handler.
        ini::IniFile ini = ini::IniFile::program();
        ini.writeInteger(kSave, QStringLiteral("JournalsYear"), ListBox11->selectedIndex());
        ini.writeInteger(kSave, QStringLiteral("JournalsMM"), ListBox12->selectedIndex());
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

void TfrmJournals::ToolButton1Click() {
    close();
}

// ---- Fund and unit
// -------------------------------------------------------------------------------------------

void TfrmJournals::showFundTitle() {
    // The first three characters of the fund code decide the title, and a trust fund carries its
    // own code after them: "30015" is read as "300". Any other prefix leaves the former title
    // standing.
    const QString code = CurrentFundCode.left(3);
    QString title;
    if (code == QLatin1String("100"))
        title = QStringLiteral("GENERAL FUND");
    else if (code == QLatin1String("300"))
        title = QStringLiteral("TRUST FUND - ") + CurrentFundName;
    else if (code == QLatin1String("200"))
        title = QStringLiteral("SPECIAL EDUCATION FUND");
    else if (code == QLatin1String("400"))
        title = CurrentFundName.isEmpty() ? QStringLiteral("SPECIAL HEALTH FUND") : CurrentFundName;
    else
        return;
    lblFundTitle->setText(title);
    StatusPanel0->setText(title);
}

void TfrmJournals::Button11Click() {
    // The comma operator puts both calls under the if, so the trust code and the title change only
    // when UseFundButton answers true. The other fund buttons without a sub-code work the same
    // way.
    if (UseFundButton(this, kGeneralFund)) lblTrustCode->hide(), showFundTitle();
}

void TfrmJournals::Button33Click() {
    if (UseFundButton(this, kSpecialEducationFund)) lblTrustCode->hide(), showFundTitle();
}

void TfrmJournals::Button15Click() {
    if (UseFundButton(this, kSpecialHealthFund)) lblTrustCode->hide(), showFundTitle();
}

void TfrmJournals::Button10Click() {
    if (UseFundButton(this, kProvidentFund)) lblTrustCode->hide(), showFundTitle();
}

void TfrmJournals::Button34Click() {
    if (!ChooseTrustFund(this)) return;
    // Shows what follows the three-character prefix, so "30015" gives "15".
    lblTrustCode->setText(CurrentFundCode.mid(3));
    lblTrustCode->show();
    showFundTitle();
}

void TfrmJournals::rbConsolidatedClick() {
    cbEconUnit->hide();
    writeSetting(QStringLiteral("ENTERPRISE"), QStringLiteral("CONSOLIDATED"));
}

void TfrmJournals::rbProperClick() {
    cbEconUnit->hide();
    writeSetting(QStringLiteral("ENTERPRISE"), QStringLiteral("PROPER"));
}

void TfrmJournals::rbEnterpriseClick() {
    cbEconUnit->show();
    writeSetting(QStringLiteral("ENTERPRISE"), QStringLiteral("ENTERPRISE"));
}

void TfrmJournals::cbEconUnitSelect() {
    writeSetting(QStringLiteral("EconUnit"), QString::number(cbEconUnit->currentIndex()));
}

// Consolidated is also the answer when none of the three buttons is checked.
UnitChoice TfrmJournals::UnitChosen() const {
    if (rbProper->isChecked()) return UnitChoice::Proper;
    if (rbEnterprise->isChecked()) return UnitChoice::Enterprise;
    return UnitChoice::Consolidated;
}

journals::JournalSelection TfrmJournals::CurrentChoices() const {
    journals::JournalSelection s;
    // Year 0 stands for "none selected"; openJournal refuses it, as it does month 0.
    s.Year = ListBox11->selectedYear().value_or(0);
    s.Month = ListBox12->selectedMonth();
    s.FundCode = CurrentFundCode.trimmed();
    s.FundTitle = lblFundTitle->text();
    s.SubsidiaryTable = SubsidiaryTable;
    s.Unit = UnitChosen();
    return s;
}

// ---- Journal buttons and pages
// -------------------------------------------------------------------------------

void TfrmJournals::openJournal(QWidget* page) {
    // The steps run from cheap checks to the database lookup, and nothing is stored until all have
    // passed. After a refusal or a failed lookup the window stays on its page and the page's
    // earlier selection remains.
    journals::JournalSelection s = CurrentChoices();
    if (s.Year == 0 || s.Month == 0) {
        ui::prompts().error(this, QStringLiteral("Select a year and a month."));
        return;
    }
    if (!IsValidFundCode(s.FundCode)) {
        ui::prompts().error(this, QStringLiteral("Select a fund."));
        return;
    }
    CurrentFundCode = CurrentFundCode.trimmed();
    const bool ok = inTransaction([&] {
        s.EconUnit =
            journals::EconUnitOfSelection(IBTransaction1, s.FundCode, s.Unit, cbEconUnit->currentText());
    });
    if (!ok) return;
    // The selection is filed before the page is switched, so whatever runs when the page appears
    // already finds it.
    JournalEconUnit = s.EconUnit;
    pageSelection_.insert(page, s);
    PageControl1->setCurrentWidget(page);
}

void TfrmJournals::BitBtn10Click() {
    openJournal(tsCOL);
}

void TfrmJournals::BitBtn11Click() {
    openJournal(tsCKD);
}

void TfrmJournals::BitBtn12Click() {
    openJournal(tsCSD);
}

void TfrmJournals::BitBtn14Click() {
    openJournal(tsGJ);
}

// Back has no target on the selection page, and Print serves the recapitulation page alone.
void TfrmJournals::pageShown(QWidget* page) {
    ToolButton2->setEnabled(page != tsSelect);
    ToolButton3->setEnabled(page == tsRecap);
    if (page == tsCOL) tsCOLShow();
    if (page == tsCKD) tsCKDShow();
    if (page == tsCSD) tsCSDShow();
}

// Back goes one step up: from the recapitulation to the journal it was built from, and from a
// journal to the selection page.
void TfrmJournals::ToolButton2Click() {
    if (PageControl1->currentWidget() == tsRecap && returnPage_)
        PageControl1->setCurrentWidget(returnPage_);
    else
        PageControl1->setCurrentWidget(tsSelect);
}

void TfrmJournals::drillDown(QTableView* grid) {
    // The grid's row number is used directly as the table's row number, so the grid must show the
    // table in its own order. With another kind of model, such as a sorting proxy, the cast gives
    // null and the double-click does nothing.
    auto* model = qobject_cast<data::TableModel*>(grid->model());
    const int row = ui::currentRow(grid);
    if (!model || row < 0) return;
    const QString number = model->table()->record(row).asString(QStringLiteral("JEVNUM")).trimmed();
    if (number.isEmpty()) return; // a voucher's continuation row
    DrillDownJEV(number);
}

void TfrmJournals::DBGrid2DblClick() {
    drillDown(DBGrid2);
}

void TfrmJournals::DBGrid4DblClick() {
    drillDown(DBGrid4);
}

void TfrmJournals::DBGrid3DblClick() {
    drillDown(DBGrid3);
}

void TfrmJournals::DBGrid5DblClick() {
    drillDown(DBGrid5);
}

// ---- Recapitulation
// ------------------------------------------------------------------------------------------

void TfrmJournals::Button26Click() {
    const journals::JournalSelection s = pageSelection_.value(tsCOL);
    const bool ok = inTransaction([&] { journals::BuildCOLRecap(IBTransaction1, s, Recap); });
    // The totals are refreshed even after a failure, so the labels match what Recap now holds;
    // only the switch to the recapitulation page depends on success.
    showRecapTotals();
    if (!ok) return;
    lblRecapTitle->setText(QStringLiteral("Cash Receipts Recapitulation"));
    returnPage_ = tsCOL;
    PageControl1->setCurrentWidget(tsRecap);
}

void TfrmJournals::showRecapTotals() {
    lblTotalDebit->setText(Recap.TotalDebitText());
    lblTotalCredit->setText(Recap.TotalCreditText());
    StatusPanel1->clear();
}

void TfrmJournals::ToolButton3Click() {
    if (PageControl1->currentWidget() == tsRecap) PrintRecap();
}

// Month and year come from the selection of the journal in returnPage_, not from the lists on the
// selection page, which may have moved on since. FillRecapPrt has to work on Recap before
// LayoutRecap receives it.
void TfrmJournals::PrintRecap() {
    journals::FillRecapPrt(Recap);
    const journals::JournalSelection s = pageSelection_.value(returnPage_);
    const journals::RecapHeading heading{HeadingLine1, QString(), lblRecapTitle->text(),
                                         ui::MonthList::monthName(s.Month) + QLatin1Char(' ') +
                                             QString::number(s.Year)};
    report::previewReport(journals::LayoutRecap(Recap, heading), heading.Title, this);
}

} // namespace vantor
