/*
 * Connects the fund buttons to MakeFundCurrent and turns a refused fund code into an error box and
 * a false answer.
 */
#include "core/window/FundButtons.h"

#include "core/TableNames.h"
#include "core/window/TrustFund.h"
#include "platform/prompts/Prompts.h"

#include <QDialog>

namespace vantor {

bool UseFundButton(QWidget* parent, const FundChoice& fund) {
    try {
        MakeFundCurrent(fund);
        return true;
    } catch (const InvalidTableName& e) {
        ui::prompts().error(parent, e.message());
        return false;
    }
}

bool ChooseTrustFund(QWidget* parent) {
    if (!dlgTrustFund) dlgTrustFund = new TdlgTrustFund(); // the start-up makes it; a stand-in otherwise
    if (ui::prompts().exec(*dlgTrustFund) != QDialog::Accepted) return false;
    try {
        // Both calls stand inside the try, so an InvalidTableName from reading the line or from
        // making the fund current is reported alike.
        MakeFundCurrent(TrustFundFromLine(dlgTrustFund->SelectedLine()));
        return true;
    } catch (const InvalidTableName& e) {
        ui::prompts().error(parent, e.message());
        return false;
    }
}

} // namespace vantor
