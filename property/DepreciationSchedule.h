#pragma once
// The straight-line schedule of an asset's monthly depreciation, worked out from the record page's values
// before anything is stored:
//
//     const ScheduleResult s = ComputeDepreciationSchedule(cost, salvage, life, acquired);
//     if (!s.Error.isEmpty()) prompts().error(s.Error);          // nothing computed
//
// The first month is the one after the month of acquisition; every month carries the same amount, the cost
// less the salvage value over the months of the life, to four places and then to the centavo, both halves to
// the even neighbour. The balance runs down from the whole cost, and the last month takes no remainder.
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vantor::property {

struct DepreciationRow {
    int Number = 0; // 1, 2, … for a computed schedule; 0, 1, … for one read back
    int Year = 0;
    int Month = 0;
    Currency Amount;
    Currency Balance;
};

struct ScheduleResult {
    QList<DepreciationRow> Rows;
    QString Error; // a message for the user; no rows then
};

extern const QString kLifeAtLeastOneYear; // "Useful life must be at least one year."
extern const QString kLifeWholeYears;     // "Useful life must be a whole number of years."

// The schedule for the values as typed. `usefulLife` is the currency edit's value: zero, negative or a
// fraction of a year is refused with its message.
ScheduleResult ComputeDepreciationSchedule(Currency cost, Currency salvage, Currency usefulLife,
                                           const QDate& acquired);

// The amount of every month: (cost − salvage) ÷ (years × 12), to four places, then to the centavo, halves
// to even. years must be at least 1.
Currency MonthlyDepreciation(Currency cost, Currency salvage, int years);

// The salvage value proposed for a cost: a tenth of it, to the centavo.
Currency ProposedSalvage(Currency cost);

// The depreciation accounts that go with an asset account: "3" and "9" followed by its second and third
// characters ("221" → "321", "921"). Codes shorter than three characters give nothing.
struct DepreciationAccounts {
    QString Accumulated;
    QString Expense;
};
DepreciationAccounts DerivedDepreciationCodes(const QString& assetAcct);

} // namespace vantor::property
