#include "core/Funds.h"

#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/TrustFund.h"
#include "platform/prompts/Prompts.h"

#include <QDialog>

namespace vantor {

FundChoice CurrentFund() {
    return {CurrentFundCode, CurrentFundName};
}

void MakeFundCurrent(const FundChoice& fund) {
    const QString table = SubsidiaryTableName(fund.Code); // checked before anything changes
    CurrentFundCode = fund.Code;
    CurrentFundName = fund.Name;
    SubsidiaryTable = table;
    emit FundEvents::instance().currentFundChanged();
}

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
        MakeFundCurrent(TrustFundFromLine(dlgTrustFund->SelectedLine()));
        return true;
    } catch (const InvalidTableName& e) {
        ui::prompts().error(parent, e.message());
        return false;
    }
}

FundEvents& FundEvents::instance() {
    static FundEvents events;
    return events;
}

} // namespace vantor
