/*
 * Runs the chart maintenance tools against real database files and compares the stored rows before
 * and after: loading charts from an older database, changing a subsidiary's code, storing bank
 * data, marking accounts, renumbering vouchers and migrating subsidiaries from text. Most tests
 * put rows in with exec, call one tool and read the tables back through rows(), which gives one
 * string per row with its columns joined by '|'. Refusals are tested by taking a snapshot first
 * and expecting the same one after the error. The tests of a code change run once for each of
 * three funds, because the funds' chart tables differ in their columns.
 */
#include "masters/ChartTools.h"

#include "core/OldDatabase.h"
#include "masters/ChartAcctLogic.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/masters/ChartAcctFixture.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::masters;

namespace {

// A trust fund's chart is a table of its own, so a test that needs one in the current database has
// to create it first. Unlike CHARTSUB100 it has no ECONUNIT column, and its key is the account
// with the subsidiary.
const QString kTrustChart =
    QStringLiteral("CREATE TABLE CHARTSUB300AB (ACCTCODE CHAR(20) NOT NULL, SUBACCTCODE CHAR(10) NOT NULL, "
                   "ACCTNAME CHAR(100), "
                   "CONTROL CHAR(1), CONSTRAINT PK_CHARTSUB300AB PRIMARY KEY (ACCTCODE, SUBACCTCODE))");

// Adds to the chart fixture an older database to load from and a snapshot of the tables that a
// load writes.
class ChartToolsTest : public test::ChartFixture {
protected:
    // An older database: subsidiaries under three-digit codes, one code without a revised code.
    QString makeOldDatabase() {
        const QString path = test::freshDatabase(dir, QStringLiteral("old.fdb"));
        // Each row leads to a different outcome: 101 converts, 401/S001 lands on a subsidiary
        // already present, 999 cannot be converted, unit 03 is new and unit 01 exists under
        // another name. CHARTSUB300AB is created in the list ahead of its own row, and the
        // level-two row 'A' hangs on 101/PETTY, so its account code has to be converted along with
        // its parent's.
        execOnFile(
            path,
            {
                QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ECONUNIT, ACCTNAME, CONTROL) "
                               "VALUES ('101', 'PETTY', '01', 'Petty Cash', '')"),
                QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ECONUNIT, ACCTNAME, CONTROL) "
                               "VALUES ('401', 'S001', '01', 'Clashes with the new chart', '')"),
                QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ECONUNIT, ACCTNAME, CONTROL) "
                               "VALUES ('999', 'ZZ', '01', 'Nowhere', '')"),
                QStringLiteral("INSERT INTO CHARTSUB200 (ACCTCODE, SUBACCTCODE, ACCTNAME, CONTROL) "
                               "VALUES ('101', 'SEF1', 'SEF Cash', '')"),
                QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('AB', 'Old Trust')"),
                QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('03', 'Waterworks')"),
                QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'Old name of Proper')"),
                kTrustChart,
                QStringLiteral("INSERT INTO CHARTSUB300AB (ACCTCODE, SUBACCTCODE, ACCTNAME, CONTROL) "
                               "VALUES ('101', 'T1', 'Trust cash', '')"),
                QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, NAME, "
                               "ECONUNIT) VALUES ('100', '101', 'PETTY', 'A', 'Drawer A', '01')"),
            });
        return path;
    }

    // The lambda stands in for the user who is shown the list of left-out rows and answers whether
    // to go on. The old database is opened anew on each call and belongs to that call, so one test
    // can load the same path twice.
    bool load(const QString& path, OldLoadReport& report, bool answer = true) {
        db::Database old;
        OpenOldDatabase(old, database(), path);
        return LoadChartsFromOld(database(), old, report, [&](const OldLoadReport&) { return answer; });
    }

    // Needs CHARTSUB300AB in the current database, so call it only after kTrustChart has been run
    // there. The fixed sort orders let two snapshots be compared as plain lists.
    QStringList loadedState() {
        QStringList all = chartState();
        all << rows(QStringLiteral("SELECT CODE, NAME FROM TRUSTFUNDLIST ORDER BY CODE"));
        all << rows(QStringLiteral("SELECT CODE, NAME FROM ECONUNITS ORDER BY CODE"));
        all << rows(
            QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, ACCTNAME FROM CHARTSUB300AB ORDER BY 1, 2"));
        return all;
    }
};

TEST_F(ChartToolsTest, LoadFromOldConvertsCodesListsWhatItLeavesOutAndIsIdempotent) {
    // With this mapping the old 401/S001 becomes 20101010/S001, which the fixture's chart already
    // holds as Supplier One.
    exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('401', '20101010')"));
    exec(kTrustChart);
    const QString path = makeOldDatabase();

    OldLoadReport report;
    ASSERT_TRUE(load(path, report));
    // The lowest of the two revised codes of 101; the row of 401 meets a subsidiary the chart already has.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT ACCTCODE, ECONUNIT, ACCTNAME FROM CHARTSUB100 WHERE SUBACCTCODE = 'PETTY'")),
              QStringList{"10101010|01|Petty Cash"});
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTNAME FROM CHARTSUB100 WHERE SUBACCTCODE = 'S001'")),
              QStringList{"Supplier One"});
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE FROM CHARTSUB200 WHERE SUBACCTCODE = 'SEF1'")),
              QStringList{"10101010"});
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE, SUBACCTCODE FROM CHARTSUB300AB")),
              QStringList{"10101010|T1"});
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, NAME, ECONUNIT FROM CHARTSUB2")),
              QStringList{"100|10101010|PETTY|A|Drawer A|01"});
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME FROM TRUSTFUNDLIST")), QStringList{"Old Trust"});
    // The unit already there keeps its name.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT CODE, NAME FROM ECONUNITS WHERE CODE IN ('01', '03') ORDER BY CODE")),
        (QStringList{"01|Proper", "03|Waterworks"}));
    // Only a row that finds no place is listed. The clash on S001 and the unit 01 that already
    // exists are passed over without a line, so the single entry is the one for code 999.
    EXPECT_EQ(report.lines(), QStringList{"CHARTSUB100: code 999 has no revised code (1 row)"});

    // After the first load each convertible row is already there, so a second load must find
    // nothing to copy and leave the same state.
    const QStringList once = loadedState();
    OldLoadReport again;
    ASSERT_TRUE(load(path, again));
    EXPECT_EQ(loadedState(), once);
    EXPECT_EQ(again.copiedCount(), 0);
}

TEST_F(ChartToolsTest, LoadFromOldWritesNothingWhenTheUserStopsAtTheList) {
    const QString path = makeOldDatabase();
    // chartState() is used here and not loadedState(), because the latter reads CHARTSUB300AB,
    // which this test leaves out of the current database.
    const QStringList before = chartState();
    OldLoadReport report;
    // The report is filled before the question is put, so its lines and question can still be read
    // after the user has said no.
    EXPECT_FALSE(load(path, report, false));
    EXPECT_EQ(chartState(), before);
    // The trust fund's chart is missing here: its rows are listed, not lost silently.
    EXPECT_TRUE(report.lines().contains(
        QStringLiteral("CHARTSUB300AB 10101010/T1: the current database has no such table")));
    EXPECT_TRUE(report.question().endsWith(QStringLiteral("Go on?")));
}

// ---- Change Sub Account Code -----------------------------------------------------------------------------

struct FundCase {
    // Also the ending of the chart's table name: "300AB" leads to CHARTSUB300AB.
    const char* fund;
    // Only fund 100 keeps its chart by unit; the cases for the other funds use "00".
    const char* unit;
};

// Plants one subsidiary, 20101010/OLD, in the chart of the fund under test and in the level-two,
// opening and posting tables that repeat its code. A change of code has to reach all of these
// together.
class ChangeSubCodeTest : public ChartToolsTest, public ::testing::WithParamInterface<FundCase> {
protected:
    void SetUp() override {
        // The base class has to run first, since the exec calls below need its database.
        ChartToolsTest::SetUp();
        exec(kTrustChart);
        const QString fund = QString::fromLatin1(GetParam().fund);
        const QString unit = QString::fromLatin1(GetParam().unit);
        table = QStringLiteral("CHARTSUB") + fund;
        // CHARTSUB100 takes a unit with each subsidiary. The other charts have no unit to give, so
        // their insert leaves the column out.
        if (fund == QStringLiteral("100"))
            exec(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) "
                                "VALUES ('20101010', 'OLD', 'Old code', ?)"),
                 {unit});
        else
            exec(QStringLiteral("INSERT INTO ") + table +
                 QStringLiteral(" (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES ('20101010', 'OLD', 'Old code')"));
        exec(QStringLiteral(
                 "INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT, NAME) "
                 "VALUES (?, '20101010', 'OLD', 'L2', ?, 'Level two')"),
             {fund, unit});
        exec(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, "
                            "BEGINDEBIT, BEGINCREDIT) VALUES (?, '2024-01-01', '20101010', 'OLD', ?, 0, 5)"),
             {fund, unit});
        exec(QStringLiteral(
                 "INSERT INTO SL2SUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT, "
                 "BEGINDEBIT, BEGINCREDIT) VALUES (?, '2024-01-01', '20101010', 'OLD', 'L2', ?, 0, 5)"),
             {fund, unit});
        // Vouchers of JEVH and TMPJEVH share the posting tables JEVSUBS and JEVSUBS2, where a
        // posting carries only its voucher number. Fund and unit stand in the header alone, so a
        // change of code must go through both header tables to find its postings.
        for (const char* header : {"JEVH", "TMPJEVH"}) {
            // Gives JEVH-1 and TMPJEVH-1. Sorted by number, OTHER falls between them, and the
            // expected lists further down rely on that order.
            const QString num = QString::fromLatin1(header) + QStringLiteral("-1");
            exec(QStringLiteral("INSERT INTO ") + QString::fromLatin1(header) +
                     QStringLiteral(" (JEVNUM, JEVDATE, FUNDCODE, ECONUNIT) VALUES (?, '2024-03-01', ?, ?)"),
                 {num, fund, unit});
            exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, CREDIT, LINENUM) "
                                "VALUES (?, '20101010', 'OLD', 5, 1)"),
                 {num});
            exec(QStringLiteral(
                     "INSERT INTO JEVSUBS2 (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, SUB2CODE, CREDIT) "
                     "VALUES (?, 1, '20101010', 'OLD', 'L2', 5)"),
                 {num});
        }
        // Another fund's voucher under the same codes stays as it is.
        exec(QStringLiteral(
            "INSERT INTO JEVH (JEVNUM, JEVDATE, FUNDCODE, ECONUNIT) VALUES ('OTHER', '2024-03-01', "
            "'400', '00')"));
        exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, CREDIT, LINENUM) "
                            "VALUES ('OTHER', '20101010', 'OLD', 5, 1)"));
    }

    // Every place that holds the subsidiary's code, with the code it holds.
    QStringList codes() {
        QStringList all;
        // The filter on the name keeps out other subsidiaries of the same account, such as S001 or
        // the TAKEN row that one test adds, so this gives exactly one row.
        all << rows(QStringLiteral("SELECT SUBACCTCODE FROM ") + table +
                    QStringLiteral(" WHERE ACCTCODE = '20101010' "
                                   "AND ACCTNAME = 'Old code'"));
        // Read without a filter: these tables hold only the rows that SetUp put in, one each, so a
        // row left behind or doubled shows up as a difference.
        for (const char* t : {"CHARTSUB2", "SLSUMMARY", "SL2SUMMARY"})
            all << rows(QStringLiteral("SELECT SUBACCTCODE FROM ") + QString::fromLatin1(t));
        all << rows(QStringLiteral("SELECT JEVNUM, SUBACCTCODE FROM JEVSUBS ORDER BY JEVNUM"));
        all << rows(QStringLiteral("SELECT JEVNUM, SUBACCTCODE FROM JEVSUBS2 ORDER BY JEVNUM"));
        return all;
    }

    SubCodeChange change(const QString& to) const {
        return {QString::fromLatin1(GetParam().fund), QString::fromLatin1(GetParam().unit),
                QStringLiteral("20101010"), QStringLiteral("OLD"), to};
    }

    // Name of the chart table of the fund under test, such as CHARTSUB200; set in SetUp before its
    // first use there.
    QString table;
};

TEST_P(ChangeSubCodeTest, EveryTableFollowsInOneTransaction) {
    const QStringList before = codes();
    // A failure at the last table undoes the others.
    exec(QStringLiteral("CREATE EXCEPTION REFUSED 'refused'"));
    // The trigger refuses every update of JEVSUBS2, so the change fails after it has begun work on
    // other tables. If those updates were committed on their own, codes() would show NEW in some
    // places and OLD in others.
    exec(QStringLiteral(
        "CREATE TRIGGER REFUSE_SUBS2 FOR JEVSUBS2 BEFORE UPDATE AS BEGIN EXCEPTION REFUSED; END"));
    EXPECT_THROW(ChangeSubAcctCode(database(), change(QStringLiteral("NEW"))), db::DbError);
    EXPECT_EQ(codes(), before);
    exec(QStringLiteral("DROP TRIGGER REFUSE_SUBS2"));

    ChangeSubAcctCode(database(), change(QStringLiteral("NEW")));
    // The first four values come from the chart, CHARTSUB2, SLSUMMARY and SL2SUMMARY; then follow
    // three rows of JEVSUBS and two of JEVSUBS2. OTHER has no level-two posting and keeps OLD,
    // because its header belongs to fund 400.
    EXPECT_EQ(codes(), (QStringList{"NEW", "NEW", "NEW", "NEW", "JEVH-1|NEW", "OTHER|OLD", "TMPJEVH-1|NEW",
                                    "JEVH-1|NEW", "TMPJEVH-1|NEW"}));
}

TEST_P(ChangeSubCodeTest, RefusesACodeTakenEmptyOrTooLong) {
    const QStringList before = codes();
    // The row is given no unit even for fund 100, and the code must still count as taken there.
    exec(QStringLiteral("INSERT INTO ") + table +
         QStringLiteral(" (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES ('20101010', 'TAKEN', 'Other')"));
    // ELEVENCHARS is 11 characters long, one more than the CHAR(10) of SUBACCTCODE. OLD is the
    // subsidiary's present code, so changing it to itself is refused too. The refusal has to
    // arrive as a ChartAcctError and not as a database error.
    for (const QString& to :
         {QStringLiteral("TAKEN"), QStringLiteral(" "), QStringLiteral("ELEVENCHARS"), QStringLiteral("OLD")})
        EXPECT_THROW(ChangeSubAcctCode(database(), change(to)), ChartAcctError) << to.toStdString();
    EXPECT_EQ(codes(), before);
}

TEST_P(ChangeSubCodeTest, VouchersWhosePostingsChangeCountAsChangedOnOtherWorkstations) {
    // A workstation holding one of these vouchers must not save the old code back over the new one: the
    // vouchers changed read as changed since it retrieved them; others keep their time of last save.
    for (const char* header : {"JEVH", "TMPJEVH"})
        exec(QStringLiteral("UPDATE ") + QString::fromLatin1(header) +
             QStringLiteral(" SET TRANDATE = '2024-03-01 10:00:00'"));
    // ORDER BY 1 sorts the whole union by voucher number, so the positions are fixed: JEVH-1,
    // OTHER, TMPJEVH-1.
    const auto saved = [&] {
        return rows(QStringLiteral("SELECT JEVNUM, TRANDATE FROM JEVH UNION ALL "
                                   "SELECT JEVNUM, TRANDATE FROM TMPJEVH ORDER BY 1"));
    };
    const QStringList before = saved();
    ChangeSubAcctCode(database(), change(QStringLiteral("NEW")));
    const QStringList after = saved();
    // Stops the test here if the count is wrong, since the checks below index the list directly.
    ASSERT_EQ(after.size(), 3);
    EXPECT_NE(after[0], before[0]); // JEVH-1
    EXPECT_EQ(after[1], before[1]); // OTHER, another fund
    EXPECT_NE(after[2], before[2]); // TMPJEVH-1
}

// Openings under the new code (its subsidiary was removed from the chart, its openings kept): the two codes'
// openings of one period become one row holding their sum, as their postings become one subsidiary's; an
// opening of another period keeps its own amount. No key violation reaches the user.
TEST_P(ChangeSubCodeTest, OpeningsAlreadyUnderTheNewCodeTakeTheOldCodesAmounts) {
    const QString fund = QString::fromLatin1(GetParam().fund);
    const QString unit = QString::fromLatin1(GetParam().unit);
    // Only the old code's opening exists at this point, so the update needs no filter. That row
    // now begins at 0 and 5, with totals of 1 and 2 and ends of 0 and 6.
    exec(QStringLiteral("UPDATE SLSUMMARY SET TOTALDEBIT = 1, TOTALCREDIT = 2, ENDDEBIT = 0, ENDCREDIT = 6"));
    exec(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, "
                        "BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT) "
                        "VALUES (?, '2024-01-01', '20101010', 'NEW', ?, 0, 100, NULL, 10, NULL, NULL)"),
         {fund, unit});
    // The old code has no opening in 2025, so nothing may be added to this row.
    exec(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, "
                        "BEGINDEBIT, BEGINCREDIT) VALUES (?, '2025-01-01', '20101010', 'NEW', ?, 0, 40)"),
         {fund, unit});
    exec(QStringLiteral(
             "INSERT INTO SL2SUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, SUB2CODE, "
             "ECONUNIT, BEGINDEBIT, BEGINCREDIT) VALUES (?, '2024-01-01', '20101010', 'NEW', 'L2', ?, "
             "3, 100)"),
         {fund, unit});
    ChangeSubAcctCode(database(), change(QStringLiteral("NEW")));
    // For 2024 the credits add up as 5 + 100 = 105 at the beginning and 2 + 10 = 12 in the total.
    // A NULL counts as zero beside an amount: the total debit is 1 + NULL = 1, and the ends stay 0
    // and 6. The 2025 row is not merged, so its NULLs remain and read as empty fields.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT STARTDATE, SUBACCTCODE, BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, "
                            "TOTALCREDIT, ENDDEBIT, ENDCREDIT FROM SLSUMMARY ORDER BY STARTDATE")),
        (QStringList{"2024-01-01|NEW|0.00|105.00|1.00|12.00|0.00|6.00", "2025-01-01|NEW|0.00|40.00||||"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT SUBACCTCODE, SUB2CODE, BEGINDEBIT, BEGINCREDIT FROM SL2SUMMARY")),
              QStringList{"NEW|L2|3.00|105.00"});
}

TEST_F(ChartToolsTest, ThePostingsChangeReachesEachHeaderByItsNumberOnly) {
    // The optimizer picks indexes by their statistics, so the plan is checked both with the
    // statistics as created and after they are recomputed from the data. It has to hold in both
    // states.
    for (bool statistics : {false, true}) {
        if (statistics)
            for (const char* index : {"JEVH_JEVNUM", "JEVH_FUND_DATE", "TMPJEVH_JEVNUM", "TMPJEVH_FUND_DATE",
                                      "JEVSUBS_ACCT_SUB", "JEVSUBS2_ACCT_SUB"})
                exec(QStringLiteral("SET STATISTICS INDEX ") + QString::fromLatin1(index));
        for (const char* table : {"JEVSUBS", "JEVSUBS2"})
            for (bool byUnit : {false, true}) {
                // Only the plan is asked for and the update is not executed, so a read-only
                // transaction is enough.
                db::Work w(database(), db::Transaction::Mode::ReadOnly);
                db::Query q(database(), w.tr());
                q.setSql(QStringLiteral("UPDATE ") + QString::fromLatin1(table) +
                         SubCodeVoucherUpdate(byUnit));
                const QString plan = q.plan();
                EXPECT_TRUE(db::AndedInnerStreams(plan).isEmpty()) << plan.toStdString();
                // The closing bracket matters: a plan that combined indexes, such as (JEVH_JEVNUM,
                // JEVH_FUND_DATE), would not contain this text. NATURAL in the check below is
                // Firebird's word for reading a table from end to end.
                EXPECT_TRUE(plan.contains(QStringLiteral("H INDEX (JEVH_JEVNUM)"))) << plan.toStdString();
                EXPECT_FALSE(plan.contains(QStringLiteral("S NATURAL"))) << plan.toStdString();
                w.commit();
            }
    }
}

// One case for each shape of chart: fund 100 with a unit, fund 200 without, and a trust fund whose
// table the test creates itself.
INSTANTIATE_TEST_SUITE_P(Funds, ChangeSubCodeTest,
                         ::testing::Values(FundCase{"100", "02"}, FundCase{"200", "00"},
                                           FundCase{"300AB", "00"}));

// ---- Bank data, RC setup, renumbering, migration ---------------------------------------------------------

TEST_F(ChartToolsTest, BankDataIsStoredUnderTheFundUnitAndSubsidiary) {
    // The code is fund, unit and subsidiary run together: 100 + 01 + LBP. For fund 200 the unit
    // passed in is replaced by 00, which gives 20000LBP whatever unit the caller had.
    EXPECT_EQ(BankDataCode(QStringLiteral("100"), QStringLiteral("01"), QStringLiteral("LBP")),
              QStringLiteral("10001LBP"));
    EXPECT_EQ(BankDataCode(QStringLiteral("200"), QStringLiteral("01"), QStringLiteral("LBP")),
              QStringLiteral("20000LBP"));
    // Fund and subsidiary alone make 5 + 16 = 21 characters here; a code this long is refused and
    // not cut short.
    EXPECT_THROW(BankDataCode(QStringLiteral("300AB"), {}, QStringLiteral("ABCDEFGHIJKLMNOP")),
                 ChartAcctError);
    EXPECT_FALSE(ReadBankData(database(), QStringLiteral("10001LBP")).has_value());
    // Without a fourth argument the data is written with no comparison to what was shown. The
    // second write replaces the first, so the table ends with one row.
    WriteBankData(database(), QStringLiteral("10001LBP"),
                  {QStringLiteral("Land Bank"), QStringLiteral("Town"), QStringLiteral("1")});
    WriteBankData(database(), QStringLiteral("10001LBP"),
                  {QStringLiteral("Land Bank"), QStringLiteral("City"), QStringLiteral("2")});
    EXPECT_EQ(ReadBankData(database(), QStringLiteral("10001LBP")),
              (BankData{QStringLiteral("Land Bank"), QStringLiteral("City"), QStringLiteral("2")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM BANKS")), QStringList{"1"});
}

// The dialog showed a bank's data (or none); another workstation, on its own connection, then stores other
// data under the code. OK writes nothing over that and says why in plain words.
TEST_F(ChartToolsTest, BankDataChangedOnAnotherWorkstationSinceItWasShownIsNotOverwritten) {
    const QString code = QStringLiteral("10001LBP");
    // A connection of its own makes the change a separate, committed transaction, as it would be
    // from another workstation.
    db::Database other;
    other.setDatabaseName(database().databaseName());
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    const auto elsewhere = [&](const char* sql) {
        db::Work w(other);
        db::Query q(other, w.tr());
        q.setSql(QString::fromLatin1(sql));
        q.exec();
        w.commit();
    };
    const BankData mine{QStringLiteral("Land Bank"), QStringLiteral("Mine"), QStringLiteral("1")};
    const QString changed =
        QStringLiteral("The bank data of 10001LBP was changed on another workstation since "
                       "it was shown; nothing was saved. Open it again to see the changes.");
    // The order counts: the insert creates the row that the update alters and the delete removes.
    // Together they cover data that appeared, data that changed and data that vanished since it
    // was shown.
    const char* changes[] = {
        "INSERT INTO BANKS (CODE, NAME, ADDRESS, ACCTNUM) VALUES ('10001LBP', 'Land Bank', 'Theirs', '9')",
        "UPDATE BANKS SET ADDRESS = 'Theirs again'",
        "DELETE FROM BANKS",
    };
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        // Read before the other workstation writes, so it holds the outdated view. On the first
        // pass it is empty, which means "no data was shown" and is compared like any other value.
        const std::optional<BankData> shown = ReadBankData(database(), code);
        elsewhere(change);
        const QStringList before = rows(QStringLiteral("SELECT CODE, NAME, ADDRESS, ACCTNUM FROM BANKS"));
        try {
            WriteBankData(database(), code, mine, &shown);
            ADD_FAILURE() << "saved";
        } catch (const ChartAcctError& e) {
            EXPECT_EQ(e.message(), changed);
        }
        // After the delete this also proves that the refused save did not bring the row back.
        EXPECT_EQ(rows(QStringLiteral("SELECT CODE, NAME, ADDRESS, ACCTNUM FROM BANKS")), before);
    }
    // Shown again, it saves, and saves again over its own data.
    std::optional<BankData> shown = ReadBankData(database(), code);
    WriteBankData(database(), code, mine, &shown);
    // The data must be read again after a save: the earlier value was empty, while the table now
    // holds a row, so a second save with it would be refused as changed.
    shown = ReadBankData(database(), code);
    WriteBankData(database(), code, {mine.name, QStringLiteral("Mine again"), mine.acctNum}, &shown);
    EXPECT_EQ(rows(QStringLiteral("SELECT CODE, NAME, ADDRESS, ACCTNUM FROM BANKS")),
              QStringList{"10001LBP|Land Bank|Mine again|1"});
    other.disconnect();
}

TEST_F(ChartToolsTest, RCSetupMarksExactlyTheListedAccounts) {
    const QStringList& list = RCRequiredAcctCodes();
    EXPECT_EQ(list.size(), 231);
    // A set drops duplicates, so an equal size shows that no code is listed twice.
    EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), 231);
    // Every code of the listed five-digit groups, listed or not, and one marked by hand elsewhere.
    db::Work w(database());
    db::Query q(database(), w.tr());
    // Some of these accounts may already be in the chart; matching on ACCTCODE updates them where
    // a plain insert would break the key.
    q.setSql(QStringLiteral(
        "UPDATE OR INSERT INTO CHART (ACCTCODE, ACCTNAME) VALUES (?, 'x') MATCHING (ACCTCODE)"));
    QSet<QString> groups;
    for (const QString& code : list)
        groups.insert(code.left(5));
    // Fills each group with 100 accounts ending in 000, 010 and so on up to 990; group 50214 with
    // 40 gives 50214040. The listed accounts then have unlisted neighbours, so marking a whole
    // group by its prefix would be noticed.
    for (const QString& group : groups)
        for (int last = 0; last <= 990; last += 10) {
            q.bind(0, group + QStringLiteral("%1").arg(last, 3, 10, QLatin1Char('0')));
            q.exec();
        }
    w.commit();
    exec(QStringLiteral("UPDATE CHART SET RCREQUIRED = 'Y' WHERE ACCTCODE = '10101010'"));

    // The result counts the listed accounts only. The table shows 232 because 10101010, marked by
    // hand, is not on the list and keeps its mark.
    EXPECT_EQ(SetupRCRequiredAccts(database()), 231);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM CHART WHERE RCREQUIRED = 'Y'")), QStringList{"232"});
    // Both codes are in the same group, but only 50214990 is listed; its neighbour stays unmarked.
    EXPECT_EQ(rows(QStringLiteral("SELECT RCREQUIRED FROM CHART WHERE ACCTCODE IN ('50214040', '50214990') "
                                  "ORDER BY ACCTCODE")),
              (QStringList{"", "Y"}));
}

TEST_F(ChartToolsTest, RenumberPrefixesFundAndMonthEverywhereTheNumberIsNamed) {
    exec(
        QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, FUNDCODE) VALUES ('00017', '2024-03-15', '100')"));
    exec(QStringLiteral(
        "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT) VALUES ('00017', 1, '10101010', 5)"));
    exec(QStringLiteral("INSERT INTO JEVDATACF (JEVNUM, LINENUM, AMOUNT) VALUES ('00017', 1, 5)"));
    exec(QStringLiteral("INSERT INTO INVOICE (JEVNUM, INVNUM) VALUES ('00017', 'INV-1')"));
    // A pending voucher that settles it keeps pointing at it.
    exec(QStringLiteral(
        "INSERT INTO TMPJEVH (JEVNUM, JEVDATE, FUNDCODE, ADVANCEJEV) VALUES ('P1', '2024-04-01', "
        "'100', '00017')"));
    exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, ADVANCEJEVNUM) VALUES ('P1', "
                        "'10305010', 'E1', '00017')"));

    // A number that would not fit the column leaves everything as it was.
    exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, FUNDCODE) VALUES ('0123456789012345678901', "
                        "'2024-05-01', '100')"));
    // This number has 22 characters before any prefix is added. The failure concerns another
    // voucher, yet 00017 has to keep its old number too, so the whole run is one unit of work.
    EXPECT_THROW(RenumberJEVs(database()), db::DbError);
    EXPECT_EQ(rows(QStringLiteral("SELECT JEVNUM FROM JEVD")), QStringList{"00017"});
    exec(QStringLiteral("DELETE FROM JEVH WHERE JEVNUM = '0123456789012345678901'"));

    // Counts vouchers, not rows touched: 00017 is the only one left in JEVH once the long number
    // is deleted. The new number is built from the fund, the year and month of JEVDATE and the old
    // number.
    EXPECT_EQ(RenumberJEVs(database()), 1);
    const QString renumbered = QStringLiteral("100-2024-03-00017");
    for (const char* table : {"JEVH", "JEVD", "JEVDATACF", "INVOICE"})
        EXPECT_EQ(rows(QStringLiteral("SELECT JEVNUM FROM ") + QString::fromLatin1(table)),
                  QStringList{renumbered})
            << table;
    // The pending voucher keeps its own number P1; only its reference to the renumbered voucher
    // follows.
    EXPECT_EQ(rows(QStringLiteral("SELECT JEVNUM, ADVANCEJEV FROM TMPJEVH")),
              QStringList{"P1|" + renumbered});
    EXPECT_EQ(rows(QStringLiteral("SELECT JEVNUM, ADVANCEJEVNUM FROM JEVSUBS")),
              QStringList{"P1|" + renumbered});
}

TEST_F(ChartToolsTest, MigrationParsesHeadingsAndWritesEachRowToTheChartItsNameNames) {
    // The sample mixes both kinds of line end, a blank line, a trailing space after a heading and
    // a doubled space in a name. Lines whose code has no dash are headings; they give no row, but
    // their text is taken off the front of the names below them.
    const QString text =
        QStringLiteral("101\tCASH\r\n101-1\tCASH Petty Cash\r\n\r\n101-2\tCASH 20% Fund Cash\n"
                       "102\tSEF \n102-3\tSEF  SEF Bank\n");
    const QList<SubsidiaryRow> parsed = ParseMigrationText(text, 50);
    ASSERT_EQ(parsed.size(), 3);
    EXPECT_EQ(parsed[0], (SubsidiaryRow{QStringLiteral("101-1"), QStringLiteral("Petty Cash"), QString()}));
    // The heading is removed only once, so "SEF  SEF Bank" under the heading SEF keeps its second
    // SEF. The next step needs that word to choose the chart.
    EXPECT_EQ(parsed[2].name, QStringLiteral("SEF Bank"));

    // The code splits at the dash and its second part is padded to two digits: 101-1 becomes
    // account 101, subsidiary 01. The name decides the rest: "20%" gives unit 20, a plain name
    // unit 01, and "SEF" sends the row to CHARTSUB200.
    WriteMigratedSubsidiaries(database(), parsed);
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, ECONUNIT, ACCTNAME FROM CHARTSUB100 "
                                  "WHERE ACCTCODE = '101' ORDER BY SUBACCTCODE")),
              (QStringList{"101|01|01|Petty Cash", "101|02|20|20% Fund Cash"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE, SUBACCTCODE FROM CHARTSUB200 WHERE ACCTCODE = '102'")),
              QStringList{"102|03"});
    // A row for the trust funds names no chart this program keeps: nothing of the list is written.
    const QStringList before = chartState();
    // The acceptable row stands first on purpose: if rows were committed one by one, 101-9 would
    // already be in the chart when the second row is refused.
    EXPECT_THROW(
        WriteMigratedSubsidiaries(database(), {{QStringLiteral("101-9"), QStringLiteral("New")},
                                               {QStringLiteral("101-8"), QStringLiteral("TF Cash")}}),
        ChartAcctError);
    EXPECT_EQ(chartState(), before);
}

} // namespace
