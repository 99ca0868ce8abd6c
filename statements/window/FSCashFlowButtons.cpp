// The hidden cash-flow commands of the earlier statements window, and the steps that follow Generate.
//
// Generate ends with the cash-flow statement from balances and the monthly summary, in its own transaction
// and on its own workbook. Called by themselves, the three statements fill the workbook that the last
// Generate saved and save it again; "Mark Cash Flow JEVs" and "Setup" ask for the lock password first.
#include "statements/window/FS.h"

#include "admin/window/EditPassword.h"
#include "core/SharedState.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/XlsxError.h"
#include "statements/CashFlowSummary.h"
#include "statements/OldCashFlowMarks.h"
#include "statements/OldCashFlows.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace vantor {

namespace {

QString messageOf(const std::exception& e) {
    if (const auto* d = dynamic_cast<const db::DbError*>(&e)) return d->message();
    if (const auto* x = dynamic_cast<const xlsx::XlsxError*>(&e)) return QString::fromUtf8(x->what());
    return QString::fromUtf8(e.what());
}

statements::OldCashFlowRun cashFlowRun(const statements::OldStatementChoice& c, const QString& accountant) {
    statements::OldCashFlowRun r;
    r.Year = c.Year;
    r.Month = c.Month;
    r.FundCode = c.FundCode;
    r.FundCaption = c.FundCaption;
    r.HeadingLine1 = HeadingLine1;
    r.AccountantName = accountant;
    return r;
}

} // namespace

void TfrmFS::wireCashFlowSteps() {
    GenerateFollowUp = [](db::Transaction& tr, xlsx::Workbook& wb, const statements::OldStatementRun& run) {
        statements::OldCashFlowRun cf;
        cf.Year = run.StatementMonth.year();
        cf.Month = run.StatementMonth.month();
        cf.FundCode = run.FundCode;
        cf.FundCaption = run.FundCaption;
        cf.HeadingLine1 = HeadingLine1;
        cf.AccountantName = run.AccountantName;
        statements::OldCashFlowsFromBalances(tr, wb, cf);

        statements::CashFlowSummaryRun s;
        s.Year = cf.Year;
        s.Month = cf.Month;
        s.FundCode = run.FundCode;
        s.CashAcctCode = run.CashAcctCode;
        s.MdsAcctCode = run.MdsAcctCode;
        statements::StoreCashFlowSummary(tr, wb, s);
    };
}

// Runs one statement on the workbook the last Generate saved for the chosen month, in the window's
// transaction, and saves the workbook when the statement went through; on any error the file stays as it was.
static void fillLastWorkbook(TfrmFS& w, const statements::OldStatementChoice& choice,
                             const std::function<void(db::Transaction&, xlsx::Workbook&)>& build) {
    const QString monthName =
        QFileInfo(statements::OldStatementsOutputName(choice.Year, choice.Month)).completeBaseName();
    if (w.LastOutput.isEmpty() || !QFileInfo::exists(w.LastOutput) ||
        !QFileInfo(w.LastOutput).fileName().startsWith(monthName)) {
        ui::prompts().error(&w, QStringLiteral("Generate the statements first."));
        return;
    }
    try {
        xlsx::Workbook wb = xlsx::Workbook::open(w.LastOutput);
        if (w.IBTransaction1.active()) w.IBTransaction1.rollback();
        w.IBTransaction1.start();
        build(w.IBTransaction1, wb);
        w.IBTransaction1.commit();
        wb.save(w.LastOutput);
        ui::showStatus(&w, QStringLiteral("Saved %1").arg(QDir::toNativeSeparators(w.LastOutput)));
    } catch (const std::exception& e) {
        if (w.IBTransaction1.active()) w.IBTransaction1.rollback();
        ui::prompts().error(&w, messageOf(e));
    }
}

void TfrmFS::Button2Click() {
    const auto choice = Choice();
    if (!choice) return;
    fillLastWorkbook(*this, *choice, [&](db::Transaction& tr, xlsx::Workbook& wb) {
        statements::OldCashFlowsFromMarks(tr, wb, cashFlowRun(*choice, AccountantName));
    });
}

void TfrmFS::Button3Click() {
    const auto choice = Choice();
    if (!choice) return;
    if (!admin::AskLockPassword(this, QStringLiteral("Lock Password"))) return;
    try {
        if (IBTransaction1.active()) IBTransaction1.rollback();
        const int marked =
            statements::MarkCashFlowVouchers(db_, choice->Year, choice->Month, choice->FundCode);
        ui::showStatus(this, QStringLiteral("%1 cash vouchers marked").arg(marked));
    } catch (const std::exception& e) {
        ui::prompts().error(this, messageOf(e));
    }
}

void TfrmFS::Button4Click() {
    const auto choice = Choice();
    if (!choice) return;
    QStringList unsignedAccounts;
    fillLastWorkbook(*this, *choice, [&](db::Transaction& tr, xlsx::Workbook& wb) {
        unsignedAccounts = statements::OldCashFlowsFromSigns(tr, wb, cashFlowRun(*choice, AccountantName));
    });
    if (!unsignedAccounts.isEmpty()) ui::prompts().warning(this, unsignedAccounts.join(QLatin1Char('\n')));
}

void TfrmFS::Button5Click() {
    if (!admin::AskLockPassword(this, QStringLiteral("Lock Password"))) return;
    try {
        if (IBTransaction1.active()) IBTransaction1.rollback();
        statements::SetupCashFlowSigns(db_);
        ui::showStatus(this, QStringLiteral("Cash-flow signs set"));
    } catch (const std::exception& e) {
        ui::prompts().error(this, messageOf(e));
    }
}

void TfrmFS::Button6Click() {
    const auto choice = Choice();
    if (!choice) return;
    fillLastWorkbook(*this, *choice, [&](db::Transaction& tr, xlsx::Workbook& wb) {
        statements::OldCashFlowsFromBalances(tr, wb, cashFlowRun(*choice, AccountantName));
    });
}

} // namespace vantor
