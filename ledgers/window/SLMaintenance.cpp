// "Transfer" (the account line's context menu) and "Reset" (the Accounts page) of the ledger window: the
// questions and the lock password here, the work in LedgerMaintenance.h, in one transaction each.
#include "admin/window/EditPassword.h"
#include "core/SharedState.h"
#include "core/WindowWork.h"
#include "jev/ErrorMessage.h"
#include "ledgers/LedgerMaintenance.h"
#include "ledgers/window/SL.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"

namespace vantor::ledgers {

namespace {

// Runs a bulk change (in a transaction of its own, retried briefly when another workstation writes the same
// rows); a refusal or an error is shown and nothing of it is kept.
bool runChange(QWidget* parent, const std::function<void()>& change) {
    try {
        change();
        return true;
    } catch (const MaintenanceRefused& e) {
        ui::prompts().error(parent, e.message());
    } catch (const std::exception& e) {
        ui::prompts().error(parent, ErrorMessage(e));
    }
    return false;
}

} // namespace

void TfrmSL::ransfer1Click() {
    const QString source = currentAccount().AcctCode;
    if (source.isEmpty()) return;
    const auto answer = ui::prompts().input(this, QStringLiteral("Transfer Account"),
                                            QStringLiteral("Enter target Account Code "));
    if (!answer) return;
    const QString target = answer->trimmed();
    if (target.isEmpty() || target == source) {
        ui::prompts().error(this, QStringLiteral("Enter an Account Code other than %1.").arg(source));
        return;
    }
    if (!ui::prompts().confirm(
            this, QStringLiteral("Move every voucher line and balance of %1 to %2?").arg(source, target)))
        return;
    if (!admin::AskLockPassword(this, QStringLiteral("Lock Password"))) return;
    if (runChange(this, [&] { TransferOnSnapshot(IBTransaction1.database(), source, target); }))
        ui::prompts().information(this, QStringLiteral("OK."));
}

void TfrmSL::Button14Click() {
    // The switch and the right are checked again here, not only when the button is drawn.
    if (ini::IniFile::program().readInteger(QStringLiteral("Switches"), QStringLiteral("ResetBtn"), 0) != 1)
        return;
    bool allowed = false;
    if (!RunInTransaction(this, IBTransaction1,
                          [&] { allowed = MayResetVouchers(IBTransaction1, CurrentUserID); }))
        return;
    if (!allowed) {
        ui::prompts().error(this, QStringLiteral("Only the accountant may delete every voucher."));
        return;
    }
    if (!ui::prompts().confirm(this, QStringLiteral("Every voucher will be deleted. Are you sure?"))) return;
    if (!admin::AskLockPassword(this, QStringLiteral("Lock Password"))) return;
    if (runChange(this, [&] {
            db::WriteWithRetries(IBTransaction1.database(), [&](db::Transaction& tr) {
                ResetVouchers(tr, CurrentUserID);
                return true;
            });
        }))
        ui::prompts().information(this, QStringLiteral("OK."));
}

} // namespace vantor::ledgers
