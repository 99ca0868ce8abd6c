/*
 * Places the balance of each advance in age buckets and builds two tables from them. A bucket is
 * named by the field that holds it, so the functions that choose a bucket from an age also tell
 * the builders which field to write. The summarized build gathers the advances of one officer code
 * into one line and adds up the lines in a second pass, while the individual build writes one row
 * per advance and sums as it goes. Both walk D by index, order their own table at the end and
 * leave it on its first row.
 */
#include "ledgers/Aging.h"

#include "ledgers/Unliquidated.h"
#include "platform/data/MemTable.h"

namespace vantor {

using data::FieldType;
using data::MemTable;

namespace {

// DayBucket picks from this list by position, and addSums compares the same names as literals, so
// a renamed or reordered bucket has to be changed in all three places.
const QStringList kDayBuckets{QStringLiteral("D30"), QStringLiteral("D60"), QStringLiteral("D90"),
                              QStringLiteral("Greater")};
// From youngest to oldest, as SixWayBucket takes them by position.
const QStringList kSixWay{QStringLiteral("F_lessthan30"), QStringLiteral("F31_90days"),
                          QStringLiteral("F91_365days"),  QStringLiteral("FOver1Year"),
                          QStringLiteral("FOver2Years"),  QStringLiteral("FOver3Years")};
const QStringList kCalendar{QStringLiteral("A_2Months"), QStringLiteral("A_Over2Months"),
                            QStringLiteral("A_1to5Years"), QStringLiteral("A_Over5Years")};

// A name other than the first three counts as Greater. Total grows on every call, so it stays the
// sum of the four buckets.
void addSums(AgingSums& s, const QString& bucket, Currency amount) {
    if (bucket == QLatin1String("D30"))
        s.D30 += amount;
    else if (bucket == QLatin1String("D60"))
        s.D60 += amount;
    else if (bucket == QLatin1String("D90"))
        s.D90 += amount;
    else
        s.Greater += amount;
    s.Total += amount;
}

} // namespace

// The limits belong to the younger bucket: 30 gives D30, 31 gives D60, 90 gives D90 and 91 gives
// Greater. An advance dated after the as-of date has negative days and falls into D30.
QString DayBucket(int days) {
    if (days <= 30) return kDayBuckets[0];
    if (days <= 60) return kDayBuckets[1];
    if (days <= 90) return kDayBuckets[2];
    return kDayBuckets[3];
}

// Years are counted as 365 days without regard to leap years: 365 is still F91_365days, 366 is
// FOver1Year, 731 is FOver2Years and 1096 is FOver3Years.
QString SixWayBucket(int days) {
    if (days <= 30) return kSixWay[0];
    if (days <= 90) return kSixWay[1];
    if (days <= 365) return kSixWay[2];
    if (days <= 730) return kSixWay[3];
    if (days <= 1095) return kSixWay[4];
    return kSixWay[5];
}

// The day on which the months are full already belongs to the older bucket: an advance of January
// 15 is in A_2Months through March 14 and in A_Over2Months from March 15. addMonths stops at the
// last day of a shorter month, so two months after December 31 is the end of February.
QString CalendarBucket(const QDate& advanceDate, const QDate& asOf) {
    if (asOf < advanceDate.addMonths(2)) return kCalendar[0];
    if (asOf < advanceDate.addMonths(12)) return kCalendar[1];
    if (asOf < advanceDate.addMonths(60)) return kCalendar[2];
    return kCalendar[3];
}

void DefineSummarizedAging(MemTable& A) {
    // The builder calls this on every run; when KeepDefinitions returns true, no field is added
    // again.
    if (KeepDefinitions(A)) return;
    A.addField(QStringLiteral("Code"), FieldType::Text, 15);
    A.addField(QStringLiteral("Name"), FieldType::Text, 100);
    A.addField(QStringLiteral("Total"), FieldType::Currency);
    for (const QString& f : kDayBuckets)
        A.addField(f, FieldType::Currency);
}

AgingSums BuildSummarizedAging(const MemTable& D, const QDate& asOf, MemTable& A) {
    DefineSummarizedAging(A);
    for (int i = 0; i < D.recordCount(); ++i) {
        const data::Record r = D.record(i);
        const QString code = r.asString(QStringLiteral("SubAcctCode"));
        const QString bucket = DayBucket(static_cast<int>(r.asDate(QStringLiteral("JEVDate")).daysTo(asOf)));
        // Lines are matched by code and not by name. A hit leaves A on the officer's line, which
        // is the one then edited.
        if (A.locate(QStringLiteral("Code"), code)) {
            A.edit();
        } else {
            A.append();
            A.setValue(QStringLiteral("Code"), code);
            A.setValue(QStringLiteral("Name"), r.asString(QStringLiteral("Name")));
            // The four buckets start at zero because the line below adds to what the bucket
            // already holds.
            for (const QString& f : kDayBuckets)
                A.setValue(f, Currency());
        }
        A.setValue(bucket, A.asCurrency(bucket) + r.asCurrency(QStringLiteral("Balance")));
        A.post();
    }
    AgingSums sums;
    // A line's total can be formed only when the whole of D has been walked, since a later advance
    // may still add to an earlier line.
    for (A.first(); !A.eof(); A.next()) {
        A.edit();
        Currency total;
        for (const QString& f : kDayBuckets)
            total += A.asCurrency(f);
        A.setValue(QStringLiteral("Total"), total);
        A.post();
        sums.D30 += A.asCurrency(QStringLiteral("D30"));
        sums.D60 += A.asCurrency(QStringLiteral("D60"));
        sums.D90 += A.asCurrency(QStringLiteral("D90"));
        sums.Greater += A.asCurrency(QStringLiteral("Greater"));
        sums.Total += total;
    }
    A.sortBy(QStringLiteral("Name"));
    A.first();
    return sums;
}

void DefineIndividualAging(MemTable& Ind) {
    if (KeepDefinitions(Ind)) return;
    Ind.addField(QStringLiteral("JEVDate"), FieldType::Date);
    Ind.addField(QStringLiteral("JEVNum"), FieldType::Text, 25);
    Ind.addField(QStringLiteral("Name"), FieldType::Text, 100);
    Ind.addField(QStringLiteral("Particulars"), FieldType::Text, 500);
    Ind.addField(QStringLiteral("LiqJEVNum"), FieldType::Text, 500); // every number of LiqJEV
    Ind.addField(QStringLiteral("LiqJEVDate"), FieldType::Date);
    for (const char* f :
         {"Balance", "PrBegin", "PrLiqAmt", "PrEnd", "CurGranted", "CurLiqAmt", "CurBalance", "CurTotal"})
        Ind.addField(QString::fromLatin1(f), FieldType::Currency);
    for (const QStringList* set : {&kDayBuckets, &kSixWay, &kCalendar})
        for (const QString& f : *set)
            Ind.addField(f, FieldType::Currency);
}

AgingSums BuildIndividualAging(const MemTable& D, const QDate& asOf, MemTable& Ind) {
    DefineIndividualAging(Ind);
    AgingSums sums;
    for (int i = 0; i < D.recordCount(); ++i) {
        const data::Record r = D.record(i);
        const QDate date = r.asDate(QStringLiteral("JEVDate"));
        const int days = static_cast<int>(date.daysTo(asOf));
        const Currency balance = r.asCurrency(QStringLiteral("Balance"));
        const Currency amount = r.asCurrency(QStringLiteral("Amount"));
        const QString liqJev = r.asString(QStringLiteral("LiqJEV"));
        // Without a liquidation number the advance counts as not liquidated, whatever LiqAmount
        // holds.
        const Currency liquidated = liqJev.isEmpty() ? Currency() : r.asCurrency(QStringLiteral("LiqAmount"));

        Ind.append();
        Ind.setValue(QStringLiteral("JEVDate"), date);
        Ind.setValue(QStringLiteral("JEVNum"), r.asString(QStringLiteral("JEVNum")));
        Ind.setValue(QStringLiteral("Name"), r.asString(QStringLiteral("Name")));
        Ind.setValue(QStringLiteral("Particulars"), r.asString(QStringLiteral("Particulars")));
        Ind.setValue(QStringLiteral("LiqJEVNum"), liqJev);
        // The liquidation date stays unset unless both the number and the date are there.
        if (!liqJev.isEmpty() && !r.isNull(QStringLiteral("LiqDate")))
            Ind.setValue(QStringLiteral("LiqJEVDate"), r.asDate(QStringLiteral("LiqDate")));
        Ind.setValue(QStringLiteral("Balance"), balance);
        // All fourteen bucket fields are zeroed first; further down one field in each of the three
        // sets receives the balance.
        for (const QStringList* set : {&kDayBuckets, &kSixWay, &kCalendar})
            for (const QString& f : *set)
                Ind.setValue(f, Currency());
        // At most one of the two pairs is filled. An advance that neither test accepts keeps four
        // zeros here, yet its balance still goes into the buckets.
        Currency prBegin, prLiq, curGranted, curLiq;
        if (IsPriorYear(date, asOf)) {
            prBegin = amount;
            prLiq = liquidated;
        } else if (IsCurrentYear(date, asOf)) {
            curGranted = amount;
            curLiq = liquidated;
        }
        Ind.setValue(QStringLiteral("PrBegin"), prBegin);
        Ind.setValue(QStringLiteral("PrLiqAmt"), prLiq);
        Ind.setValue(QStringLiteral("PrEnd"), prBegin - prLiq);
        Ind.setValue(QStringLiteral("CurGranted"), curGranted);
        Ind.setValue(QStringLiteral("CurLiqAmt"), curLiq);
        Ind.setValue(QStringLiteral("CurBalance"), curGranted - curLiq);
        // As one pair is zero, this is the remainder of the other: 10,000 granted in a prior year
        // with 4,000 liquidated gives PrEnd 6,000, CurBalance 0 and CurTotal 6,000.
        Ind.setValue(QStringLiteral("CurTotal"), prBegin - prLiq + curGranted - curLiq);
        // The name is kept so that the returned sums use the same bucket as the row. At 45 days
        // the balance goes to D60 and F31_90days.
        const QString bucket = DayBucket(days);
        Ind.setValue(bucket, balance);
        Ind.setValue(SixWayBucket(days), balance);
        Ind.setValue(CalendarBucket(date, asOf), balance);
        Ind.post();
        addSums(sums, bucket, balance);
    }
    // Name has to come first: the payroll export forms its subtotals from neighbouring rows with
    // equal names.
    Ind.sort({data::SortKey{QStringLiteral("Name")}, data::SortKey{QStringLiteral("JEVDate")},
              data::SortKey{QStringLiteral("JEVNum")}});
    Ind.first();
    return sums;
}

} // namespace vantor
