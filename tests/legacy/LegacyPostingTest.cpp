// The month operations of the report window on a small older-chart book: what each writes into the month
// rows, by unit, and that a failure keeps both tables as they were.
#include "legacy/LegacyPosting.h"
#include "platform/db/DbError.h"
#include "tests/legacy/LegacyBook.h"

using namespace vantor;
using namespace vantor::legacy;

namespace {

const LegacyPeriod kMarch{QStringLiteral("100"), 2005, 3};

class LegacyPostingTest : public test::LegacyBook {};

// Account 101 receives 1000 + 200 on top of 5000 and ends at 6200. Account 110 is debit by nature,
// so its credit of 600 is stored as -600 on the debit side. Accounts 221 and 321 have no lines,
// and their ends still have to be filled from the beginnings.
TEST_F(LegacyPostingTest, PostToLedgersNetsEachAccountOnItsNaturalSide) {
    LegacyPostToLedgers(database()).run(kMarch);
    EXPECT_EQ(gl(), QStringList({"01|101|1200.00|0.00|6200.00|0.00", "01|110|-600.00|0.00|-600.00|0.00",
                                 "01|221|0.00|0.00|10000.00|0.00", "01|321|0.00|0.00|0.00|2000.00",
                                 "01|401|0.00|0.00|0.00|13000.00", "01|431|0.00|1000.00|0.00|1000.00",
                                 "01|631|0.00|200.00|0.00|200.00", "01|801|600.00|0.00|600.00|0.00"}));
    // The cashier ends at 5000 + 1000; the 200 of V3 has no subsidiary row and does not appear
    // here.
    EXPECT_EQ(sl(), QStringList({"01|101|CASHIER|1000.00|0.00|6000.00|0.00", "01|110|LBP|-600.00|0.00|-600.00|0.00"}));
}

// The credit of 600 on account 110 stays a positive credit, in the total and in the end, where the
// netting post stores -600 on the debit side. Account 101 has no credits in March, so it comes out
// the same either way.
TEST_F(LegacyPostingTest, GrossPostKeepsSidesApartAndLeavesSubsidiariesAlone) {
    const QStringList slBefore = sl();
    LegacyGrossPost(database()).run(kMarch);
    const QStringList rowsAfter = gl();
    EXPECT_TRUE(rowsAfter.contains("01|110|0.00|600.00|0.00|600.00")) << rowsAfter.join('\n').toStdString();
    EXPECT_TRUE(rowsAfter.contains("01|101|1200.00|0.00|6200.00|0.00"));
    EXPECT_EQ(sl(), slBefore);
}

TEST_F(LegacyPostingTest, UnitsKeepTheirOwnRowsAndMissingRowsAreMadeWithAZeroBeginning) {
    // Unit 03 gets a row for 101 but none for 431, so one voucher covers both an update and an
    // insert. The extra lines on V3 do the same in unit 01 with account 150.
    glRow(QStringLiteral("101"), QStringLiteral("03"), QStringLiteral("100"), QStringLiteral("0"));
    voucher(QStringLiteral("U3"), 12, QStringLiteral("COL"), QStringLiteral("100"), QStringLiteral("03"));
    line(QStringLiteral("U3"), 1, QStringLiteral("101"), QStringLiteral("50"), QStringLiteral("0"));
    line(QStringLiteral("U3"), 2, QStringLiteral("431"), QStringLiteral("0"), QStringLiteral("50"));
    line(QStringLiteral("V3"), 3, QStringLiteral("150"), QStringLiteral("25"), QStringLiteral("0"));
    line(QStringLiteral("V3"), 4, QStringLiteral("101"), QStringLiteral("0"), QStringLiteral("25"));
    LegacyPostToLedgers(database()).run(kMarch);
    const QStringList r = gl();
    // The credit of 25 is netted against the debits: 1200 - 25 = 1175, and 5000 + 1175 = 6175. The
    // 50 of unit 03 stays out of it.
    EXPECT_TRUE(r.contains("01|101|1175.00|0.00|6175.00|0.00")) << r.join('\n').toStdString();
    EXPECT_TRUE(r.contains("03|101|50.00|0.00|150.00|0.00"));
    EXPECT_TRUE(r.contains("03|431|0.00|50.00|0.00|50.00"));
    EXPECT_TRUE(r.contains("01|150|25.00|0.00|25.00|0.00"));
    // The query names neither fund nor unit, so the single expected row also shows that just one
    // was made for account 150.
    EXPECT_EQ(rows(QStringLiteral("SELECT BEGINDEBIT, BEGINCREDIT FROM GLSUMMARY WHERE ACCTCODE = '150'")),
              QStringList{"0.00|0.00"});
}

// Codes below "300" and from "800" upward are debit by nature, and those between are credit. "3"
// counts as debit because it sorts before "300". The spaces around 431 must be trimmed first,
// since a leading space sorts before the digits and would turn the answer round.
TEST_F(LegacyPostingTest, ClassRuleComparesCodesAsText) {
    for (const auto& [code, debit] : {std::pair{"101", true}, {"299", true}, {"3", true}, {"300", false},
                                      {"631", false}, {"799", false}, {"800", true}, {"951", true},
                                      {" 431 ", false}, {"25", true}})
        EXPECT_EQ(IsDebitNatural(QString::fromLatin1(code)), debit) << code;
}

TEST_F(LegacyPostingTest, PostZeroesTheMonthAndLetsTheProcedureFillIt) {
    // Account 221 has no March lines, so this 99 would survive if the totals were not zeroed
    // first.
    exec(QStringLiteral("UPDATE GLSUMMARY SET TOTALDEBIT = 99 WHERE ACCTCODE = '221'"));
    LegacyPost(database()).run(kMarch);
    const QStringList r = gl();
    EXPECT_TRUE(r.contains("01|221|0.00|0.00|10000.00|0.00")) << r.join('\n').toStdString();
    // This operation keeps the month's totals gross, 600 in credit, but nets the end on the
    // natural side as -600. Neither of the other two posts gives that mix.
    EXPECT_TRUE(r.contains("01|110|0.00|600.00|-600.00|0.00"));
}

// The month after December must also move the year on. The end of 321 becomes the beginning debit
// of 1 January 2006, in a row that did not exist before.
TEST_F(LegacyPostingTest, DecemberForwardsIntoJanuaryOfTheNextYear) {
    exec(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT,"
                        " TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                        " VALUES ('100', '2005-12-01', '101', '01', 0, 0, 0, 0, 321, 0)"));
    LegacyForwardBalances(database()).run({QStringLiteral("100"), 2005, 12});
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE, BEGINDEBIT FROM GLSUMMARY WHERE STARTDATE = '2006-01-01'")),
              QStringList{"101|321.00"});
}

TEST_F(LegacyPostingTest, AFailingSubsidiaryUpdateKeepsBothTablesAsTheyWere) {
    exec(QStringLiteral("CREATE EXCEPTION SL_REFUSED 'refused by the test'"));
    {
        // The trigger is created in a transaction of its own, which must be committed and closed
        // before posting starts, so that posting meets the trigger.
        db::Work w(database());
        db::Query q(database(), w.tr());
        q.setParamCheck(false);
        // The fourth update of a subsidiary row fails (each row counts).
        q.setSql(QStringLiteral("CREATE TRIGGER SL_FAIL FOR SLSUMMARY BEFORE UPDATE AS BEGIN"
                                " IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'N') IS NULL) THEN"
                                " RDB$SET_CONTEXT('USER_TRANSACTION', 'N', 0);"
                                " RDB$SET_CONTEXT('USER_TRANSACTION', 'N',"
                                " CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'N') AS INTEGER) + 1);"
                                " IF (CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'N') AS INTEGER) = 4) THEN EXCEPTION SL_REFUSED; END"));
        q.exec();
        w.commit();
    }
    const QStringList glBefore = gl(), slBefore = sl();
    try {
        LegacyPostToLedgers(database()).run(kMarch);
        // ADD_FAILURE does not leave the test, so the comparisons of both tables below still run.
        ADD_FAILURE() << "the refused update was not reported";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("refused by the test")) << e.message().toStdString();
    }
    // The ledger must be back as it was too, even though the error came from the subsidiary table:
    // both are changed in one transaction or not at all.
    EXPECT_EQ(gl(), glBefore);
    EXPECT_EQ(sl(), slBefore);
}

// A lock counts for the month when its date is not before the month's first day: 28 February
// leaves March open and 1 March closes it. The period names no unit, so a lock on unit 03 alone
// closes the month for the whole fund, while fund 200 stays open.
TEST_F(LegacyPostingTest, TheQuestionAndTheLockOfTheMonth) {
    EXPECT_EQ(LegacyPostQuestion(kMarch, QStringLiteral("GENERAL FUND")),
              QStringLiteral("Post March 2005 of GENERAL FUND?"));
    EXPECT_FALSE(LegacyPeriodLock(database(), kMarch));
    exec(QStringLiteral("INSERT INTO EDITLOCKS (FUNDCODE, ECONUNIT, LOCKDATE) VALUES ('100', '02', '2005-02-28')"));
    EXPECT_FALSE(LegacyPeriodLock(database(), kMarch));
    exec(QStringLiteral("INSERT INTO EDITLOCKS (FUNDCODE, ECONUNIT, LOCKDATE) VALUES ('100', '03', '2005-03-01')"));
    EXPECT_EQ(LegacyPeriodLock(database(), kMarch), QDate(2005, 3, 1));
    EXPECT_FALSE(LegacyPeriodLock(database(), {QStringLiteral("200"), 2005, 3}));
    // A year of 0 is refused with an exception instead of being posted as an empty month.
    EXPECT_THROW(LegacyPost(database()).run({QStringLiteral("100"), 0, 3}), LegacyPeriodError);
}

} // namespace
