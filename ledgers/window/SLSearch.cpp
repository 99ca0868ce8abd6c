// Finding accounts and subsidiaries in the ledger window: the digits typed into the account grid, the search
// box (an account code, an old code of the earlier chart, or words of a title) and the subsidiary search.
#include "core/TableNames.h"
#include "core/window/Lookup.h"
#include "ledgers/LedgerUnits.h"
#include "ledgers/window/SL.h"
#include "masters/ChartSearch.h"
#include "platform/data/TableModel.h"
#include "platform/db/Query.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/GridHelpers.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace vantor::ledgers {

std::optional<QString> TfrmSL::pickFromLookup(const std::function<void(db::Query&)>& prepare,
                                              const QString& searchField, const QString& returnField) {
    if (!frmLookup) frmLookup = new TfrmLookup(); // the start-up makes it; a stand-in otherwise
    frmLookup->IBQuery1.close();
    prepare(frmLookup->IBQuery1);
    frmLookup->SearchString = searchField;
    frmLookup->ReturnField = returnField;
    if (ui::prompts().exec(*frmLookup) != QDialog::Accepted) return std::nullopt;
    const QString code = frmLookup->SearchString.trimmed();
    if (code.isEmpty()) return std::nullopt;
    return code;
}

// ---- The account grid's type-ahead
// ---------------------------------------------------------------------------

void TfrmSL::DBGrid1KeyPress(QChar key) {
    if (key == QLatin1Char('\r')) {
        LoadGeneralLedger();
        showPage(tsRecord);
        return;
    }
    if (key < QLatin1Char('0') || key > QLatin1Char('9')) return;
    SearchDigits += key;
    Label3->setText(SearchDigits);
    if (Accts.locatePrefix(QStringLiteral("AcctCode"), SearchDigits))
        ui::selectRow(DBGrid1, Accts.currentRow());
}

void TfrmSL::DBGrid1Backspace() {
    SearchDigits.chop(1);
    Label3->setText(SearchDigits);
    if (Accts.locatePrefix(QStringLiteral("AcctCode"), SearchDigits))
        ui::selectRow(DBGrid1, Accts.currentRow());
}

// ---- The search box
// ------------------------------------------------------------------------------------------

void TfrmSL::Edit1KeyPress() {
    const QString text = Edit1->text().trimmed();
    switch (masters::ClassifyChartSearch(text)) {
    case masters::ChartSearchKind::AccountCode:
        if (!Accts.locate(QStringLiteral("AcctCode"), text)) {
            ui::prompts().error(this, QStringLiteral("Account Code not found."));
            return;
        }
        ui::selectRow(DBGrid1, Accts.currentRow());
        DBGrid1->setFocus();
        return;
    case masters::ChartSearchKind::OldCode:
        BitBtn2Click();
        return;
    case masters::ChartSearchKind::Name:
        break;
    }
    const auto code = pickFromLookup(
        [&](db::Query& q) {
            q.setSql(
                QStringLiteral("SELECT ACCTNAME, ACCTCODE, RCREQUIRED FROM CHART"
                               " WHERE POSITION(UPPER(CAST(:TEXT AS VARCHAR(100))) IN UPPER(ACCTNAME)) > 0"
                               " AND LVL = 8 ORDER BY ACCTNAME"));
            q.bind(QStringLiteral("TEXT"), text);
        },
        QStringLiteral("ACCTCODE"), QStringLiteral("ACCTCODE"));
    if (!code || !Accts.locate(QStringLiteral("AcctCode"), *code)) return;
    ui::selectRow(DBGrid1, Accts.currentRow());
    DBGrid1DblClick();
}

// "Old Acct Code": the current codes an old code maps to; the chosen one is selected, no ledger opens.
void TfrmSL::BitBtn2Click() {
    const QString text = Edit1->text();
    const auto code = pickFromLookup([&](db::Query& q) { masters::PrepareOldCodeLookup(q, text); },
                                     QStringLiteral("RCACODE"), QStringLiteral("RCACODE"));
    if (!code) return;
    if (Accts.locate(QStringLiteral("AcctCode"), *code)) ui::selectRow(DBGrid1, Accts.currentRow());
    DBGrid1->setFocus();
}

// ---- The subsidiary list
// -------------------------------------------------------------------------------------

// The subsidiaries of the list's account whose name holds the text, under the unit rule the list was loaded
// with (the last load's fund and choice), so the search finds what the list shows.
void TfrmSL::SpeedButton1Click() {
    const LedgerAccount account = currentAccount();
    if (account.empty() || state_.FundCode.isEmpty()) return;
    const QString text = sSub->text().trimmed();
    const UnitCondition unit =
        LedgerUnitCondition(state_, QStringLiteral("ECONUNIT"), UnitScope::SubsidiaryChart);
    std::optional<QString> code;
    try {
        QString sql =
            QStringLiteral("SELECT SUBACCTCODE, ACCTNAME FROM %1 WHERE ACCTCODE = :ACCT"
                           " AND POSITION(UPPER(CAST(:TEXT AS VARCHAR(100))) IN UPPER(ACCTNAME)) > 0")
                .arg(SubsidiaryTableName(state_.FundCode));
        sql += unit.sql + QStringLiteral(" ORDER BY ACCTNAME");
        code = pickFromLookup(
            [&](db::Query& q) {
                q.setSql(sql);
                q.bind(QStringLiteral("ACCT"), account.AcctCode);
                q.bind(QStringLiteral("TEXT"), text);
                unit.bind(q);
            },
            QStringLiteral("SUBACCTCODE"), QStringLiteral("SUBACCTCODE"));
    } catch (const InvalidTableName& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    if (code && Subs.locate(QStringLiteral("SubAcctCode"), *code)) ui::selectRow(DBGrid2, Subs.currentRow());
}

void TfrmSL::DBGrid2TitleClick(int column) {
    if (column < 0 || column >= subsModel_->columnCount()) return;
    Subs.sortBy(subsModel_->column(column).field);
}

} // namespace vantor::ledgers
