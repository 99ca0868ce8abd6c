// The unliquidated-advance list, its matching and removal writes, the monthly view and the aging tables, on
// the small book of AdvanceFixture.
#include "ledgers/Unliquidated.h"
#include "ledgers/Aging.h"
#include "platform/data/MemTable.h"
#include "tests/ledgers/AdvanceFixture.h"

using namespace vantor;

namespace {

// Tests the list of open advances and what is built on it. RefreshUnliquidated fills a memory
// table D from a query, and the matching step, the monthly view and the two aging tables then work
// on D, so each test refreshes first. Writes go to the voucher headers' advance link, which the
// tests read back with linkOf, while ApplyMatchToRow changes the current row of D alone. The
// helpers turn rows and amounts into plain text for comparison, with the thousands commas removed.
QString money(Currency c) {
    return c.format().remove(QLatin1Char(','));
}

// A row of D as "JEVNum|LiqJEV|LiqAmount|RefJEV|RefAmount|LiqDate|Balance|Name".
QStringList listed(const data::MemTable& D) {
    // A null liquidation date formats as an empty string, so an advance without liquidation shows
    // a blank between the bars.
    QStringList out;
    for (int i = 0; i < D.recordCount(); ++i) {
        const data::Record r = D.record(i);
        out << QStringList{r.asString("JEVNum"),
                           r.asString("LiqJEV"),
                           money(r.asCurrency("LiqAmount")),
                           r.asString("RefJEV"),
                           money(r.asCurrency("RefAmount")),
                           r.asDate("LiqDate").toString(Qt::ISODate),
                           money(r.asCurrency("Balance")),
                           r.asString("Name")}
                   .join(QLatin1Char('|'));
    }
    return out;
}

class UnliquidatedTest : public test::AdvanceFixture {};

TEST_F(UnliquidatedTest, ListsTheOpenAdvancesWithTheirLiquidations) {
    data::MemTable D;
    const UnliquidatedList list = RefreshUnliquidated(database(), query(), D);
    // A1 was 10000.00: its 7000.00 liquidated already includes the 1000.00 of R1, which is not
    // taken off a second time, so 3000.00 remains. A4 is fully settled but still listed, because
    // its last liquidation falls in the year of the as-of date.
    EXPECT_EQ(listed(D), (QStringList{
                             "A1|L1; R1|7000.00|R1|1000.00|2024-01-10|3000.00|ANA REYES",
                             "A4|L4|2000.00||0.00|2024-03-01|0.00|ANA REYES",
                             "A5|L-12; L-1|800.00||0.00|2024-02-20|700.00|BEN SANTOS",
                             "A2||0.00||0.00||60000.00|BEN SANTOS",
                         }));
    // Total adds the original advances, 10000 + 2000 + 1500 + 60000. Balance adds what is left of
    // them, 3000 + 0 + 700 + 60000.
    EXPECT_EQ(money(list.Total), "73500.00");
    EXPECT_EQ(money(list.Balance), "63700.00");
    EXPECT_EQ(list.AccountName, "Advances to Officers and Employees");

    // Only the large balances.
    UnliquidatedQuery large = query();
    large.OnlyLarge = true;
    // D is reused for each query: a refresh replaces the rows of the one before, so the counts
    // below are not cumulative.
    RefreshUnliquidated(database(), large, D);
    EXPECT_EQ(D.recordCount(), 1);
    EXPECT_EQ(D.record(0).asString("JEVNum"), "A2");

    // One officer.
    UnliquidatedQuery ana = query();
    ana.SubAcctCode = QStringLiteral("E01");
    RefreshUnliquidated(database(), ana, D);
    EXPECT_EQ(D.recordCount(), 2);

    // Before L1, A1 is whole; the liquidations after the date do not count.
    RefreshUnliquidated(database(), query(QDate(2024, 1, 9)), D);
    ASSERT_TRUE(D.locate("JEVNum", "A1"));
    EXPECT_EQ(money(D.asCurrency("Balance")), "10000.00");
    EXPECT_EQ(D.asString("LiqJEV"), "");
}

// A zero balance leaves the list when its last liquidation lies in an earlier year or has no date,
// and stays when it lies in the as-of year. With the large-balance filter on, 50000.00 itself
// stays and 49999.99 drops. A negative balance stays however old it is, since more was liquidated
// than advanced.
TEST_F(UnliquidatedTest, TheDropRule) {
    const QDate asOf(2024, 3, 31);
    struct Case {
        const char* balance;
        QDate liqDate;
        bool onlyLarge;
        bool drops;
    };
    for (const Case& c :
         {Case{"0", QDate(2023, 6, 1), false, true}, Case{"0", QDate(2024, 3, 1), false, false},
          Case{"0", QDate(), false, true}, Case{"50000.00", QDate(), true, false},
          Case{"49999.99", QDate(), true, true}, Case{"49999.99", QDate(), false, false},
          Case{"-5.00", QDate(2023, 1, 1), false, false}})
        EXPECT_EQ(
            DropsFromList(*Currency::parse(QString::fromLatin1(c.balance)), c.liqDate, asOf, c.onlyLarge),
            c.drops)
            << c.balance << " " << c.liqDate.toString(Qt::ISODate).toStdString();

    // The current year ends at the as-of date: with 2024-03-31, 1 January counts and 1 April does
    // not. A later date of the same year is not an "other" year either; that starts with 1 January
    // 2025.
    EXPECT_TRUE(IsCurrentYear(QDate(2024, 1, 1), asOf));
    EXPECT_FALSE(IsCurrentYear(QDate(2024, 4, 1), asOf));
    EXPECT_TRUE(IsPriorYear(QDate(2023, 12, 31), asOf));
    EXPECT_FALSE(IsPriorYear(QDate(2024, 1, 1), asOf));
    EXPECT_TRUE(IsOtherYear(QDate(2025, 1, 1), asOf));
    EXPECT_FALSE(IsOtherYear(QDate(2024, 12, 31), asOf));
}

TEST_F(UnliquidatedTest, TheFundAndUnitChooseTheAdvances) {
    data::MemTable D;
    UnliquidatedQuery market = query();
    market.UnitCode = QStringLiteral("03");
    RefreshUnliquidated(database(), market, D);
    // An advance whose subsidiary has no name in the list's lookup is still listed, with "not
    // found" in the name column.
    EXPECT_EQ(listed(D), QStringList{"D3||0.00||0.00||777.00|not found"});

    UnliquidatedQuery sef = query();
    sef.FundCode = QStringLiteral("200");
    RefreshUnliquidated(database(), sef, D);
    EXPECT_EQ(listed(D), QStringList{"D200||0.00||0.00||999.00|not found"});

    // Every trust fund together.
    voucher("T1", "2024-02-01", "CSD", {}, "", "30001");
    posting("T1", 1, "E01", "10", "0");
    voucher("T2", "2024-02-02", "CSD", {}, "", "30002");
    posting("T2", 1, "E01", "20", "0");
    UnliquidatedQuery trust = query();
    // Code 300 stands for the whole group, so the advances of 30001 and 30002 come back together.
    trust.FundCode = QStringLiteral("300");
    RefreshUnliquidated(database(), trust, D);
    EXPECT_EQ(D.recordCount(), 2);

    // Bad input reads nothing.
    for (UnliquidatedQuery bad : {query(), query(QDate()), query()}) {
        // A query with a valid date and fund 100 loses its account code, while the one with the
        // null date keeps it, so each refusal has a single cause.
        if (bad.AsOf.isValid() && bad.FundCode == "100") bad.AcctCode.clear();
        EXPECT_FALSE(UnliquidatedQueryProblem(bad).isEmpty());
        RefreshUnliquidated(database(), bad, D);
        // The trust query before the loop left two rows in D, so a refused query also has to clear
        // the table.
        EXPECT_EQ(D.recordCount(), 0);
    }
    UnliquidatedQuery noFund = query();
    noFund.FundCode.clear();
    EXPECT_FALSE(UnliquidatedQueryProblem(noFund).isEmpty());
}

TEST_F(UnliquidatedTest, MatchingLinksAVoucherStillUnlinked) {
    data::MemTable D;
    RefreshUnliquidated(database(), query(), D);
    ASSERT_TRUE(D.locate("JEVNum", "A2"));

    // The candidates are unlinked vouchers of the same account and subsidiary, from the given date
    // on.
    const QList<MatchCandidate> candidates =
        LoadMatchCandidates(database(), kAcct, "E02", QDate(2024, 2, 10));
    QStringList numbers;
    for (const MatchCandidate& c : candidates)
        numbers << c.JevNum + "=" + money(c.Amount);
    EXPECT_EQ(numbers, (QStringList{"L-12=500.00", "M1=4000.00"})); // not MN (NULL), not L-1 (linked)

    // value() returns a default candidate if the list is too short, so the expectations fail
    // instead of the index asserting.
    const MatchCandidate m1 = candidates.value(1);
    // Writes the link to M1's header in the database. D is not touched until ApplyMatchToRow
    // below.
    ASSERT_TRUE(MatchLiquidation(database(), m1.JevNum, "A2"));
    EXPECT_EQ(linkOf("M1"), "A2");
    // Works on the row the cursor stands on, here A2 from the locate above: 60000.00 - 4000.00 =
    // 56000.00. The result false means the row stays in the list.
    EXPECT_FALSE(ApplyMatchToRow(D, m1, asOf()));
    EXPECT_EQ(D.asString("LiqJEV"), "M1");
    EXPECT_EQ(money(D.asCurrency("Balance")), "56000.00");
    EXPECT_EQ(D.asDate("LiqDate"), QDate(2024, 3, 20));
    // Reading the list again must give the same balance, which shows that the change in memory and
    // the stored link agree.
    RefreshUnliquidated(database(), query(), D);
    ASSERT_TRUE(D.locate("JEVNum", "A2"));
    EXPECT_EQ(money(D.asCurrency("Balance")), "56000.00");

    // Matching a second number appends it after ";".
    ASSERT_TRUE(D.locate("JEVNum", "A2"));
    // L-12 is dated 15 February, before M1's 20 March, so the row keeps the later of the two
    // liquidation dates.
    ApplyMatchToRow(D, MatchCandidate{"L-12", QDate(2024, 2, 15), {}, Currency::fromPesos(500)}, asOf());
    EXPECT_EQ(D.asString("LiqJEV"), "M1;L-12");
    EXPECT_EQ(D.asDate("LiqDate"), QDate(2024, 3, 20));
}

TEST_F(UnliquidatedTest, MatchingWritesNothingWhenAnotherWorkstationLinkedFirst) {
    // Sets the link through the database file, outside the call under test, as if someone else had
    // matched M1 after the candidates were listed.
    execOnFile(dbPath, {QStringLiteral("UPDATE JEVH SET ADVANCEJEV = 'A5' WHERE JEVNUM = 'M1'")});
    // The match is written on condition that the voucher is still unlinked. False tells the caller
    // that nothing was written, and the first link, A5, stays; a voucher number that does not
    // exist gives false as well.
    EXPECT_FALSE(MatchLiquidation(database(), "M1", "A2"));
    EXPECT_EQ(linkOf("M1"), "A5");
    EXPECT_FALSE(MatchLiquidation(database(), "NOSUCH", "A2"));
}

TEST_F(UnliquidatedTest, AMatchThatSettlesAnOldAdvanceDropsIt) {
    voucher("A0", "2022-05-02", "CSD");
    posting("A0", 1, "E02", "100", "0");
    voucher("A0L", "2022-06-01", "CSD");
    // A0L carries no link, so A0 still shows its full 100 after the refresh.
    posting("A0L", 1, "E02", "0", "100");
    data::MemTable D;
    RefreshUnliquidated(database(), query(), D);
    ASSERT_TRUE(D.locate("JEVNum", "A0"));
    const int before = D.recordCount();
    // 100 - 100 leaves zero with a liquidation date in 2022, which the drop rule removes. True
    // reports that the row has gone from D, so the cursor no longer stands on A0.
    EXPECT_TRUE(
        ApplyMatchToRow(D, MatchCandidate{"A0L", QDate(2022, 6, 1), {}, Currency::fromPesos(100)}, asOf()));
    EXPECT_EQ(D.recordCount(), before - 1);
}

TEST_F(UnliquidatedTest, NullLinksAreRepairedOnRequest) {
    data::MemTable D;
    RefreshUnliquidated(database(), query(), D);
    // A header whose link is NULL is neither listed as an advance nor offered as a candidate; both
    // need an empty string.
    EXPECT_FALSE(D.locate("JEVNum", "DN"));
    // Two headers hold NULL, DN and MN. Once they are set to an empty string, a second run finds
    // nothing to change and returns 0.
    EXPECT_EQ(UpdateNullAdvanceLinks(database()), 2);
    EXPECT_EQ(linkOf("DN"), "");
    RefreshUnliquidated(database(), query(), D);
    EXPECT_TRUE(D.locate("JEVNum", "DN"));
    // Starting from 21 March leaves out M1, dated the day before, so MN is the one candidate.
    const QList<MatchCandidate> c = LoadMatchCandidates(database(), kAcct, "E02", QDate(2024, 3, 21));
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].JevNum, "MN");
    EXPECT_EQ(UpdateNullAdvanceLinks(database()), 0);
}

TEST_F(UnliquidatedTest, RemovingAnAdvanceMarksItsHeader) {
    // An empty refusal text means the advance may be removed.
    EXPECT_EQ(ExcludeAdvanceRefusal(database(), "A4"), "");
    ASSERT_TRUE(ExcludeAdvance(database(), "A4"));
    // The mark "X" goes into the same header column that holds a liquidation's link. That is why a
    // voucher already linked to another advance is refused below: the mark would overwrite its
    // link to A3.
    EXPECT_EQ(linkOf("A4"), "X");
    data::MemTable D;
    RefreshUnliquidated(database(), query(), D);
    EXPECT_FALSE(D.locate("JEVNum", "A4"));
    EXPECT_FALSE(ExcludeAdvance(database(), "A4")); // already marked: nothing more

    // An advance voucher that also liquidates another advance by header keeps its link.
    voucher("AL", "2024-03-12", "CSD", "A3");
    posting("AL", 1, "E01", "250", "0");
    // The refusal names the advance the voucher is linked to; the test looks for A3 rather than
    // the full wording.
    EXPECT_NE(ExcludeAdvanceRefusal(database(), "AL").indexOf("A3"), -1);
    EXPECT_FALSE(ExcludeAdvance(database(), "AL"));
    EXPECT_EQ(linkOf("AL"), "A3");
}

TEST_F(UnliquidatedTest, SelectionLists) {
    EXPECT_EQ(AdvanceAccountCodes(database()), (QStringList{"10305010", "10305020", "10306020"}));
    QStringList units;
    for (const EconUnitName& u : AdvanceEconUnits(database()))
        units << u.Code + "=" + u.Name;
    EXPECT_EQ(units, (QStringList{"01=PROPER", "03=MARKET"}));
    QStringList found;
    for (const SubsidiaryChoice& s : FindAdvanceSubsidiaries(database(), "100", kAcct, "an"))
        found << s.Code;
    // The search matches inside names without regard to case: "an" is in ANA REYES and in SANTOS.
    EXPECT_EQ(found, (QStringList{"E01", "E02"}));
    EXPECT_TRUE(FindAdvanceSubsidiaries(database(), "100", kAcct, "zzz").isEmpty());
    EXPECT_EQ(UnliquidatedFundCode("TRUST FUND"), "300");
    // An unknown fund caption gives an empty code, which UnliquidatedQueryProblem refuses as a
    // query without fund.
    EXPECT_EQ(UnliquidatedFundCode("OTHER"), "");
}

TEST_F(UnliquidatedTest, TheMonthlyViewHeadsEachMonth) {
    data::MemTable D, M;
    RefreshUnliquidated(database(), query(), D);
    BuildMonthlyView(D, asOf(), M);
    QStringList out;
    for (int i = 0; i < M.recordCount(); ++i)
        out << M.record(i).asString("Name") + "|" + M.record(i).asString("JEVNum");
    // Month headings are rows of their own, with the month in Name and no voucher number. A1
    // stands in D but appears under no month here, while the settled A4 is shown.
    EXPECT_EQ(out, (QStringList{"January 2024|", "ANA REYES|A4", "BEN SANTOS|A5", "February 2024|",
                                "BEN SANTOS|A2"}));
}

TEST_F(UnliquidatedTest, AgingOfTheList) {
    data::MemTable D, A, Ind;
    RefreshUnliquidated(database(), query(), D);
    const AgingSums s = BuildSummarizedAging(D, asOf(), A);
    QStringList a;
    for (int i = 0; i < A.recordCount(); ++i) {
        const data::Record r = A.record(i);
        a << QStringList{r.asString("Code"),          r.asString("Name"),
                         money(r.asCurrency("D30")),  money(r.asCurrency("D60")),
                         money(r.asCurrency("D90")),  money(r.asCurrency("Greater")),
                         money(r.asCurrency("Total"))}
                 .join('|');
    }
    // One row per officer, with each open balance in the column of its age. A4's zero adds nothing
    // to ANA REYES; BEN SANTOS has A2's 60000.00 and A5's 700.00 in different columns.
    EXPECT_EQ(a, (QStringList{"E01|ANA REYES|0.00|0.00|0.00|3000.00|3000.00",
                              "E02|BEN SANTOS|0.00|60000.00|700.00|0.00|60700.00"}));
    EXPECT_EQ(money(s.D60), "60000.00");
    EXPECT_EQ(money(s.D90), "700.00");
    EXPECT_EQ(money(s.Greater), "3000.00");
    // The aging total must equal the balance of the list it was built from, 63700.00.
    EXPECT_EQ(money(s.Total), "63700.00");

    // This table has a row per advance instead of per officer, and the total must not change with
    // the grouping.
    const AgingSums si = BuildIndividualAging(D, asOf(), Ind);
    EXPECT_EQ(money(si.Total), "63700.00");
    ASSERT_TRUE(Ind.locate("JEVNum", "A1"));
    EXPECT_EQ(money(Ind.asCurrency("PrBegin")), "10000.00");
    EXPECT_EQ(money(Ind.asCurrency("PrLiqAmt")), "7000.00");
    EXPECT_EQ(money(Ind.asCurrency("PrEnd")), "3000.00");
    EXPECT_EQ(money(Ind.asCurrency("CurTotal")), "3000.00");
    // The same balance is sorted by three separate scales, so 3000.00 appears once in each. Adding
    // columns across the scales would count it more than once.
    EXPECT_EQ(money(Ind.asCurrency("F91_365days")), "3000.00");
    EXPECT_EQ(money(Ind.asCurrency("A_Over2Months")), "3000.00");
    EXPECT_EQ(money(Ind.asCurrency("Greater")), "3000.00");
    ASSERT_TRUE(Ind.locate("JEVNum", "A2"));
    EXPECT_EQ(money(Ind.asCurrency("CurGranted")), "60000.00");
    EXPECT_EQ(money(Ind.asCurrency("PrBegin")), "0.00");
    EXPECT_EQ(money(Ind.asCurrency("D60")), "60000.00");
    EXPECT_EQ(money(Ind.asCurrency("A_2Months")), "60000.00");
    Ind.first();
    EXPECT_EQ(Ind.asString("JEVNum"), "A1"); // by name, date and number
}

TEST_F(UnliquidatedTest, Buckets) {
    // Upper limits belong to the lower bucket: 30 days is still D30 and 31 is D60. Day 0 falls in
    // the first bucket.
    for (const auto& [days, bucket] :
         {std::pair{30, "D30"}, std::pair{31, "D60"}, std::pair{60, "D60"}, std::pair{61, "D90"},
          std::pair{90, "D90"}, std::pair{91, "Greater"}, std::pair{0, "D30"}})
        EXPECT_EQ(DayBucket(days), bucket) << days;
    // The year limits are counted in days, 365, 730 and 1095, with no regard to leap years.
    for (const auto& [days, bucket] :
         {std::pair{30, "F_lessthan30"}, std::pair{31, "F31_90days"}, std::pair{90, "F31_90days"},
          std::pair{91, "F91_365days"}, std::pair{365, "F91_365days"}, std::pair{366, "FOver1Year"},
          std::pair{730, "FOver1Year"}, std::pair{731, "FOver2Years"}, std::pair{1095, "FOver2Years"},
          std::pair{1096, "FOver3Years"}})
        EXPECT_EQ(SixWayBucket(days), bucket) << days;
    // Here whole calendar months and years count, and reaching the same day already moves the
    // advance up. From 31 January to 31 March is 60 days, which DayBucket puts in D60, but it is
    // two full months and so "A_Over2Months"; a day earlier is not.
    EXPECT_EQ(CalendarBucket(QDate(2024, 1, 31), QDate(2024, 3, 31)), "A_Over2Months");
    EXPECT_EQ(CalendarBucket(QDate(2024, 1, 31), QDate(2024, 3, 30)), "A_2Months");
    EXPECT_EQ(CalendarBucket(QDate(2023, 3, 31), QDate(2024, 3, 31)), "A_1to5Years");
    // One day short of five years; the exact anniversary in the next line goes to the bucket
    // above.
    EXPECT_EQ(CalendarBucket(QDate(2019, 4, 1), QDate(2024, 3, 31)), "A_1to5Years");
    EXPECT_EQ(CalendarBucket(QDate(2019, 3, 31), QDate(2024, 3, 31)), "A_Over5Years");
}

} // namespace
