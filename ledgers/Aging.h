#pragma once
// The aging of the unliquidated advances (the list D of ledgers/Unliquidated.h) as of a date: the summarized
// table A (one row per officer, four day buckets) and the individual table Ind (one row per advance: prior
// and current year amounts and three sets of buckets). Every bucket holds the advance's balance; ages are
// whole days, or for the calendar buckets whole months added to the advance's date.
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

namespace vantor::data {
class MemTable;
}

namespace vantor {

// "D30" (up to 30 days), "D60" (31 to 60), "D90" (61 to 90), "Greater" (over 90).
QString DayBucket(int days);
// "F_lessthan30" (up to 30), "F31_90days", "F91_365days", "FOver1Year" (to 730), "FOver2Years" (to 1095),
// "FOver3Years".
QString SixWayBucket(int days);
// By whole months from the advance's date: asOf before date + 2 months "A_2Months", before + 12 months
// "A_Over2Months", before + 60 months "A_1to5Years", else "A_Over5Years".
QString CalendarBucket(const QDate& advanceDate, const QDate& asOf);

struct AgingSums {
    Currency D30, D60, D90, Greater, Total;
};

// Defines A: Code, Name, Total, D30, D60, D90, Greater.
void DefineSummarizedAging(data::MemTable& A);
// Rebuilds A from D (walked in its current order; an officer's line takes the name of the first of his
// advances), ordered by name; returns the column sums.
AgingSums BuildSummarizedAging(const data::MemTable& D, const QDate& asOf, data::MemTable& A);

// Defines Ind: JEVDate, JEVNum, Name, Particulars, LiqJEVNum, LiqJEVDate, Balance, PrBegin, PrLiqAmt, PrEnd,
// CurGranted, CurLiqAmt, CurBalance, CurTotal, the day, six-way and calendar buckets.
void DefineIndividualAging(data::MemTable& Ind);
// Rebuilds Ind from D, ordered by name, date and number, on its first row; returns the sums of the day
// buckets (Total their sum).
AgingSums BuildIndividualAging(const data::MemTable& D, const QDate& asOf, data::MemTable& Ind);

} // namespace vantor
