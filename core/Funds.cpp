/*
 * Switches the current fund as a unit: the subsidiary table name is worked out first, since that
 * throws on a bad code, then the shared state is set, and the signal goes out last so listeners
 * read matching values.
 */
#include "core/Funds.h"

#include "core/SharedState.h"
#include "core/TableNames.h"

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

FundChoice TrustFundFromLine(const QString& line) {
    // "07LIBRARY" gives the code "30007" and the name "LIBRARY".
    const FundChoice choice{QStringLiteral("300") + line.left(2), line.mid(2, 40).trimmed()};
    if (!IsValidFundCode(choice.Code))
        throw InvalidTableName(QStringLiteral("\"%1\" is not a trust fund code.").arg(line.left(2)));
    return choice;
}

FundEvents& FundEvents::instance() {
    static FundEvents events;
    return events;
}

} // namespace vantor
