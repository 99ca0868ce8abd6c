#include "ledgers/window/LedgerWindowExports.h"

#include "core/SharedState.h"
#include "ledgers/LedgerWindowRows.h"
#include "ledgers/window/LedgerExportFiles.h"
#include "ledgers/window/SL.h"
#include "platform/prompts/Prompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <optional>

namespace vantor::ledgers {

namespace {

QList<LedgerAccount> listedAccounts(const TfrmSL& w) {
    QList<LedgerAccount> out;
    out.reserve(w.Accts.recordCount());
    for (int i = 0; i < w.Accts.recordCount(); ++i) {
        const data::Record r = w.Accts.record(i);
        out << LedgerAccount{r.asString(QStringLiteral("AcctCode")).trimmed(),
                             r.asString(QStringLiteral("AcctName")).trimmed(),
                             r.asString(QStringLiteral("DC")).trimmed() == QLatin1String("D")};
    }
    return out;
}

// The heading of a shown grid names the fund and year its rows were loaded for, not what the window (or
// another window's fund change) chose since.
GridExportHeading headingOf(const TfrmSL& w) {
    const LedgerAccount account = w.currentAccount();
    const LedgerSubsidiary sub = w.currentSubsidiary();
    const LedgerState& s = w.stateOfShown(w.PageControl1->currentWidget());
    return {s.FundCode,   account.AcctName, account.AcctCode, QString::number(s.Year),
            sub.AcctName, sub.SubAcctCode};
}

// The fund, year, month and unit the controls choose now, for the exports that read the database; the
// window's own state stays that of the ledger it shows. Nothing, after a message, when no year is chosen.
std::optional<LedgerState> chosenPeriod(TfrmSL& w) {
    const LedgerState shown = w.state();
    w.takeChoices();
    const LedgerState chosen = w.state();
    w.state() = shown;
    if (chosen.Year > 0) return chosen;
    ui::prompts().error(&w, QStringLiteral("Please select a year."));
    return std::nullopt;
}

} // namespace

void ConnectLedgerExports(TfrmSL& w) {
    QObject::connect(w.ToolButton4, &QToolButton::clicked, &w, [&w] { LedgerExportClick(w); });
    QObject::connect(w.BitBtn3, &QAbstractButton::clicked, &w, [&w] { LedgerExportSLClick(w); });
    // "Export" is offered on every page that has an export (the Accounts page and both tabs of the record
    // page included), and on no other.
    const auto offer = [&w] {
        QWidget* page = w.PageControl1->currentWidget();
        w.ToolButton4->setEnabled(page == w.tsGrid || page == w.tsRecord || page == w.tsGLSub ||
                                  page == w.tsSL || page == w.tsSubsSummary);
    };
    QObject::connect(&w, &TfrmSL::pageShown, &w, offer);
    QObject::connect(w.PageControl2, &QTabWidget::currentChanged, &w, offer);
    offer();
}

void LedgerExportClick(TfrmSL& w) {
    QWidget* page = w.PageControl1->currentWidget();
    if (page == w.tsGrid) {
        // The Accounts page exports what its controls choose now; no ledger needs to be loaded first.
        if (const auto chosen = chosenPeriod(w))
            ExportAccountLedgersWorkbook(&w, w.IBTransaction1.database(), *chosen, listedAccounts(w));
    } else if (page == w.tsRecord && w.PageControl2->currentWidget() == w.TabSheet2) {
        const LedgerAccount account = w.currentAccount();
        const LedgerState& s = w.stateOfShown(page);
        ExportSubsidiaryScheduleFile(&w,
                                     {HeadingLine1, HeadingLine2, s.monthEnd(s.Month), w.Label39->text(),
                                      account.AcctCode, account.AcctName},
                                     SubsidiaryRowsOf(w.Subs));
    } else if (page == w.tsRecord) {
        ExportGeneralLedgerGrid(&w, headingOf(w), GeneralLedgerRowsOf(w.G));
    } else if (page == w.tsGLSub) {
        ExportLedgerGridFile(&w, LedgerGrid::JournalLedger, headingOf(w), SubsidiaryLedgerRowsOf(w.S));
    } else if (page == w.tsSL) {
        const LedgerGrid layout = w.CheckBox2->isChecked()   ? LedgerGrid::SubsidiaryLedgerWide2
                                  : w.CheckBox3->isChecked() ? LedgerGrid::SubsidiaryLedgerWide
                                                             : LedgerGrid::SubsidiaryLedger;
        ExportLedgerGridFile(&w, layout, headingOf(w), SubsidiaryLedgerRowsOf(w.S));
    } else if (page == w.tsSubsSummary) {
        ExportLedgerGridFile(&w, LedgerGrid::SubsidiarySummary, headingOf(w), SubsidiaryLedgerRowsOf(w.S));
    }
}

void LedgerExportSLClick(TfrmSL& w) {
    const LedgerAccount account = w.currentAccount();
    if (account.empty()) return;
    const auto chosen = chosenPeriod(w);
    if (!chosen) return;
    // The account's ledger is the one its page shows: of the fund and unit it was loaded for, whatever
    // fund was made current since; the period is the one chosen now.
    LedgerState s = w.state().FundCode.trimmed().isEmpty() ? *chosen : w.state();
    s.Year = chosen->Year;
    s.Month = chosen->Month;
    ExportLedgerSheet(&w, w.IBTransaction1.database(), s, account, w.rbExportFromBeginning->isChecked());
}

} // namespace vantor::ledgers
