/*
 * Checks the typed life and date, then builds one row a month with a fixed amount and the balance
 * left after it. The first check that fails sets Error and returns no rows. The salvage and
 * account proposals work independently of the schedule.
 */
#include "property/DepreciationSchedule.h"

#include "core/Rounding.h"
#include "core/SharedRoutines.h"

namespace vantor::property {

const QString kLifeAtLeastOneYear = QStringLiteral("Useful life must be at least one year.");
const QString kLifeWholeYears = QStringLiteral("Useful life must be a whole number of years.");

Currency MonthlyDepreciation(Currency cost, Currency salvage, int years) {
    // A cost of 1,000.00 with 100.00 salvage over 7 years gives 900 / 84 = 10.7143, then 10.71; 84
    // such months leave a balance of 100.36.
    const Currency fourPlaces = DivideEven(cost - salvage, static_cast<int64_t>(years) * 12);
    return RoundCentavosEven(fourPlaces);
}

ScheduleResult ComputeDepreciationSchedule(Currency cost, Currency salvage, Currency usefulLife,
                                           const QDate& acquired) {
    ScheduleResult out;
    if (usefulLife < Currency::fromPesos(1)) {
        out.Error = kLifeAtLeastOneYear;
        return out;
    }
    if (usefulLife.raw() % Currency::kScale != 0) {
        out.Error = kLifeWholeYears;
        return out;
    }
    if (!acquired.isValid()) {
        out.Error = QStringLiteral("Please enter the date acquired.");
        return out;
    }
    const int64_t years = usefulLife.raw() / Currency::kScale;
    // The limit also keeps the casts to int below in range and the rows to 1,200 at most.
    if (years > 100) {
        out.Error = QStringLiteral("Useful life must be at most 100 years.");
        return out;
    }
    const Currency amount = MonthlyDepreciation(cost, salvage, static_cast<int>(years));
    // Starting on the first of a month, addMonths never has to shorten a day such as the 31st.
    QDate month = LastDayOfMonth(acquired).addDays(1);
    Currency balance = cost;
    const int months = static_cast<int>(years) * 12;
    out.Rows.reserve(months);
    for (int k = 1; k <= months; ++k) {
        balance -= amount;
        out.Rows.append({k, month.year(), month.month(), amount, balance});
        month = month.addMonths(1);
    }
    return out;
}

Currency ProposedSalvage(Currency cost) {
    return RoundCentavos(MulDivEven(cost, 1, 10));
}

DepreciationAccounts DerivedDepreciationCodes(const QString& assetAcct) {
    const QString code = assetAcct.trimmed();
    if (code.size() < 3) return {};
    // "10705020" gives "07", so the accounts are "307" and "907".
    const QString s = code.mid(1, 2);
    return {QStringLiteral("3") + s, QStringLiteral("9") + s};
}

} // namespace vantor::property
