// The schedule builders on a small book: what each schedule lists, by fund, unit and month; the rows a build
// leaves out; the failure of a build; and the plans of its selects.
#include "statements/ScheduleBuilders.h"
#include "core/TableNames.h"
#include "platform/data/MemTable.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/statements/ScheduleFixture.h"

#include <gtest/gtest.h>

namespace vantor::test {
namespace {

using statements::Schedule;
using statements::ScheduleKind;
using statements::ScheduleRequest;

// Sends a request to the builder of its kind, so that one table of cases can cover the four
// schedules. Each builder turns a fund, year, month and unit into a Schedule, whose rows the
// fixture's shown() writes as short text for comparison. The other tests call the builders
// directly to look at single fields, a failing build, the trip through a table and the plans of
// the selects. They work on the fixture's small book, and some change it first, so their expected
// amounts depend on its entries.
Schedule run(db::Database& db, ScheduleKind kind, const ScheduleRequest& r) {
    switch (kind) {
    case ScheduleKind::Receivables:
        return statements::BuildReceivablesSchedule(db, r);
    case ScheduleKind::Payables:
        return statements::BuildPayablesSchedule(db, r);
    case ScheduleKind::Subsidiary:
        return statements::BuildSubsidiarySchedules(db, r);
    case ScheduleKind::Consolidated:
        return statements::BuildConsolidatedSchedules(db, r);
    }
    // Reached only for a value outside the four kinds, which then gives an empty schedule.
    return {};
}

class ScheduleBuildersTest : public ScheduleFixture {};

TEST_F(ScheduleBuildersTest, ListsEachScheduleAsOfTheMonthsEnd) {
    // In the expected rows an account reads "code = balance (total of its subsidiaries)" and a
    // subsidiary "code/subsidiary = amount", with "@unit" added where the unit is shown. The two
    // account figures may differ: 20201010 has 200.00, but its subsidiaries come to 50.00.
    const struct {
        const char* what;
        ScheduleKind kind;
        const char* fund;
        // The month sets the cut-off, so neighbouring months show single vouchers. Account
        // 20101010 of fund 200 stands at 1,000.00 in February and at 600.00 in March, after the
        // payment of 400.00.
        int month;
        const char* unit;
        const char* title;
        // The order of the rows counts. In the consolidated schedule the units add up to their
        // account: 500.00 + 120.00 + 30.00 = 650.00 in March, and 500.00 + 100.00 = 600.00 in
        // February, when unit 04 has no row yet.
        QStringList rows;
    } cases[] = {
        {"receivables: an account without an opening row keeps its subsidiary; a zero subsidiary goes",
         ScheduleKind::Receivables,
         "200",
         3,
         "",
         "SCHEDULE OF RECEIVABLES",
         {"10301010 = 500.00 (500.00)", "10301010/001 = 300.00", "10301010/002 = 200.00",
          "10302010/001 = 70.00"}},
        {"payables as of March: the payment of March-15 counts, April's and last year's do not",
         ScheduleKind::Payables,
         "200",
         3,
         "",
         "SCHEDULE OF PAYABLES",
         {"20101010 = 600.00 (600.00)", "20101010/001 = 600.00", "20201010 = 200.00 (50.00)",
          "20201010/001 = 50.00"}},
        {"payables as of February",
         ScheduleKind::Payables,
         "200",
         2,
         "",
         "SCHEDULE OF PAYABLES",
         {"20101010 = 1,000.00 (1,000.00)", "20101010/001 = 1,000.00", "20201010 = 200.00 (50.00)",
          "20201010/001 = 50.00"}},
        {"payables as of January: February's debit not yet",
         ScheduleKind::Payables,
         "200",
         1,
         "",
         "SCHEDULE OF PAYABLES",
         {"20101010 = 1,000.00 (1,000.00)", "20101010/001 = 1,000.00", "20201010 = 300.00 (50.00)",
          "20201010/001 = 50.00"}},
        {"every account with its subsidiaries, by each account's normal side",
         ScheduleKind::Subsidiary,
         "200",
         3,
         "",
         "SUBSIDIARY SCHEDULES",
         {"10301010 = 500.00 (500.00)", "10301010/001 = 300.00", "10301010/002 = 200.00",
          "10302010/001 = 70.00", "20101010 = 600.00 (600.00)", "20101010/001 = 600.00",
          "20201010 = 200.00 (50.00)", "20201010/001 = 50.00"}},
        {"consolidated General Fund: a unit with movements and no opening row gets its own row",
         ScheduleKind::Consolidated,
         "100",
         3,
         "CONSOLIDATED",
         "SUBSIDIARY SCHEDULES",
         {"10101010 = 650.00 (650.00)", "10101010/01 = 500.00", "10101010/03 = 120.00", "10101010/04 = 30.00",
          "10301010 = 340.00 (340.00)", "10301010/01 = 300.00", "10301010/03 = 40.00",
          "20101010 = 1,200.00 (1,200.00)", "20101010/01 = 1,000.00", "20101010/03 = 200.00"}},
        {"consolidated as of February: March's vouchers not yet",
         ScheduleKind::Consolidated,
         "100",
         2,
         "CONSOLIDATED",
         "SUBSIDIARY SCHEDULES",
         {"10101010 = 600.00 (600.00)", "10101010/01 = 500.00", "10101010/03 = 100.00",
          "10301010 = 340.00 (340.00)", "10301010/01 = 300.00", "10301010/03 = 40.00",
          "20101010 = 1,200.00 (1,200.00)", "20101010/01 = 1,000.00", "20101010/03 = 200.00"}},
        {"General Fund payables under CONSOLIDATED take every unit",
         ScheduleKind::Payables,
         "100",
         3,
         "CONSOLIDATED",
         "SCHEDULE OF PAYABLES",
         {"20101010 = 1,200.00 (1,200.00)"}},
        {"General Fund receivables under CONSOLIDATED: each unit's own balance, the total not doubled",
         ScheduleKind::Receivables,
         "100",
         3,
         "CONSOLIDATED",
         "SCHEDULE OF RECEIVABLES",
         {"10301010 = 340.00 (340.00)", "10301010/001 = 300.00 @01", "10301010/001 = 40.00 @03"}},
        {"General Fund receivables of the proper",
         ScheduleKind::Receivables,
         "100",
         3,
         "PROPER",
         "SCHEDULE OF RECEIVABLES",
         {"10301010 = 300.00 (300.00)", "10301010/001 = 300.00 @01"}},
        {"an enterprise found by its name in any case; its subsidiaries are listed under another unit",
         ScheduleKind::Subsidiary,
         "100",
         3,
         "MARKET",
         "SUBSIDIARY SCHEDULES",
         {"10101010 = 120.00 (120.00)", "10301010 = 40.00 (40.00)", "20101010 = 200.00 (200.00)"}},
        {"a fund with nothing in the year",
         ScheduleKind::Subsidiary,
         "400",
         12,
         "",
         "SUBSIDIARY SCHEDULES",
         {}},
    };
    for (const auto& c : cases) {
        // Adds the description to any failure below, since the cases share the same checks.
        SCOPED_TRACE(c.what);
        const Schedule s = run(database(), c.kind,
                               {QString::fromLatin1(c.fund), 2024, c.month, QString::fromLatin1(c.unit)});
        EXPECT_EQ(s.Title, QString::fromLatin1(c.title));
        EXPECT_EQ(s.YearStart, QDate(2024, 1, 1));
        // The last day is found as the first of the next month less one day. That gives February
        // 29 for 2024 and also works for December, where the next month lies in another year.
        EXPECT_EQ(s.AsOf, QDate(2024, c.month, 1).addMonths(1).addDays(-1));
        EXPECT_EQ(shown(s.Rows), c.rows);
    }
}

TEST_F(ScheduleBuildersTest, RowsCarryNamesSidesAndDifferences) {
    const Schedule s = statements::BuildSubsidiarySchedules(database(), {"200", 2024, 3, {}});
    // The row numbers used below rest on these eight rows, so a different count must stop the test
    // here.
    ASSERT_EQ(s.Rows.size(), 8);
    const statements::ScheduleRow& account = s.Rows[0];
    EXPECT_EQ(account.Name, "Accounts Receivable");
    EXPECT_EQ(account.DC, "D");
    EXPECT_EQ(account.BreakCode, "10301010");
    EXPECT_FALSE(account.differs());
    const statements::ScheduleRow& sub = s.Rows[1];
    // A subsidiary row leaves its code blank, indents its name by two spaces and has no account
    // balance, as opposed to a balance of zero.
    EXPECT_EQ(sub.Code, "");
    EXPECT_EQ(sub.Name, "  Juan Cruz");
    EXPECT_FALSE(sub.Balance.has_value());
    EXPECT_EQ(s.Rows[6].Code, "20201010");
    // Row 6 is the account with 200.00 against 50.00 in subsidiaries, whereas row 0 has 500.00 on
    // both sides.
    EXPECT_TRUE(s.Rows[6].differs());

    const Schedule units =
        statements::BuildConsolidatedSchedules(database(), {"100", 2024, 3, "CONSOLIDATED"});
    // Rows 0 to 3 are read below: the account and its units 01, 03 and 04.
    ASSERT_GE(units.Rows.size(), 4);
    EXPECT_EQ(units.Rows[0].SubCode, " ");
    // Unlike a subsidiary row, a unit's row repeats the account's code and puts the unit's name
    // beside it.
    EXPECT_EQ(units.Rows[2].Code, "10101010");
    EXPECT_EQ(units.Rows[2].Name, "Market");
    EXPECT_EQ(units.Rows[3].Name, "SLAUGHTERHOUSE");
    for (const statements::ScheduleRow& r : units.Rows)
        EXPECT_FALSE(r.differs()) << qPrintable(r.BreakCode);
}

TEST_F(ScheduleBuildersTest, AccountWhoseSubsidiariesComeToZeroKeepsItsRowAndDiffers) {
    // Takes away the opening credit behind the 50.00 of 20201010. Its subsidiary then comes to
    // zero and loses its row, but the account keeps its own 200.00 and must still be listed so
    // that the difference can be seen.
    exec(QStringLiteral(
        "UPDATE SLSUMMARY SET BEGINCREDIT = 0 WHERE FUNDCODE = '200' AND ACCTCODE = '20201010'"));
    const Schedule s = statements::BuildPayablesSchedule(database(), {"200", 2024, 3, {}});
    EXPECT_EQ(shown(s.Rows), (QStringList{"20101010 = 600.00 (600.00)", "20101010/001 = 600.00",
                                          "20201010 = 200.00 (0.00)"}));
    EXPECT_TRUE(s.Rows[2].differs());
}

TEST_F(ScheduleBuildersTest, FailedBuildThrowsAndGivesNoRows) {
    // Renaming a column of the fund's subsidiary chart makes a select of the build fail. The error
    // must reach the caller and not end in a schedule that is only partly filled.
    exec(QStringLiteral("ALTER TABLE CHARTSUB200 ALTER COLUMN ACCTNAME TO ACCTNAME_GONE"));
    EXPECT_THROW(statements::BuildSubsidiarySchedules(database(), {"200", 2024, 3, {}}), db::DbError);
    // A fund code that cannot name a subsidiary chart is refused before any SQL.
    EXPECT_THROW(statements::BuildPayablesSchedule(database(), {"200; DROP", 2024, 3, {}}), InvalidTableName);
}

TEST_F(ScheduleBuildersTest, TableKeepsTheRowsInOrder) {
    data::MemTable acct;
    // The fields have to be defined before the rows are filled in.
    statements::DefineScheduleFields(acct);
    const Schedule s = statements::BuildPayablesSchedule(database(), {"200", 2024, 3, {}});
    statements::FillScheduleTable(acct, s);
    ASSERT_EQ(acct.recordCount(), s.Rows.size());
    // Filling leaves the cursor on the first row, so whoever shows the table starts at the top.
    EXPECT_EQ(acct.currentRow(), 0);
    QList<statements::ScheduleRow> back;
    // Each record is turned back into a row and compared with the original, which shows a lost
    // value as well as a changed order.
    for (int i = 0; i < acct.recordCount(); ++i)
        back << statements::ScheduleRowOf(acct.record(i));
    EXPECT_EQ(shown(back), shown(s.Rows));
    // This reads the current row, the account 20101010. The missing subsidiary amount must stay
    // null in the table and not turn into 0.
    EXPECT_TRUE(acct.isNull(QStringLiteral("SubBalance")));
}

// Every select of every build names the voucher indexes it needs and reads no voucher table whole.
TEST_F(ScheduleBuildersTest, SelectsReadTheVouchersThroughThePeriod) {
    for (ScheduleKind kind : {ScheduleKind::Receivables, ScheduleKind::Payables, ScheduleKind::Subsidiary,
                              ScheduleKind::Consolidated}) {
        // Both a fund with units and one without are tried, since their selects may differ.
        for (const char* fund : {"100", "200"}) {
            for (const statements::ScheduleStatement& s :
                 statements::ScheduleStatements(kind, {QString::fromLatin1(fund), 2024, 3, {}}, "01")) {
                SCOPED_TRACE(qPrintable(s.Name + QStringLiteral(": ") + s.Sql));
                db::Work w(database(), db::Transaction::Mode::ReadOnly);
                db::Query q(database(), w.tr());
                q.setSql(s.Sql);
                // Only the plan is asked for. The select is never executed, so the small size of
                // the test book does not matter.
                const QString plan = q.plan();
                for (const char* table : {"JEVH", "JEVD", "JEVSUBS", "GLSUMMARY", "SLSUMMARY"}) {
                    // NATURAL in a plan means that the table is read from end to end without an
                    // index, which would grow slower with each year of vouchers.
                    EXPECT_FALSE(plan.contains(QStringLiteral("%1 NATURAL").arg(QLatin1String(table))))
                        << qPrintable(plan);
                }
                // Only selects that read the voucher headers can use the index on fund and date.
                // One that reads just the opening balances is left out of this check.
                if (s.Sql.contains(QStringLiteral("JEVH"))) {
                    EXPECT_TRUE(plan.contains(QStringLiteral("JEVH_FUND_DATE"))) << qPrintable(plan);
                }
                w.commit();
            }
        }
    }
}

} // namespace
} // namespace vantor::test
