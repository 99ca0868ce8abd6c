/*
 * Tests the loading of opening balances from an old database file into the current one, with old
 * account codes turned into revised ones, and the change of accumulated accounts to the credit
 * side. Each test starts with two databases: the fixture's own, which also holds the code map, and
 * a new old.fdb. A load reads the old openings, gives its report to a callback, and keeps its
 * changes only if the callback agrees. The tests compare the three opening tables as text before
 * and after, so a leftover or doubled row shows at once.
 */
#include "ledgers/window/OldBeginning.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::ledgers;

namespace {

class OldBeginningTest : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        oldPath = test::freshDatabase(dir, QStringLiteral("old.fdb"));
        // Codes 101 and 102 share one revised code, 104 has two, and 999, used further down, has
        // none. The map is written to the current database, not the old one.
        for (const char* map : {"('101', '10101010')", "('102', '10101010')", "('104', '10104010')",
                                "('104', '10103010')", "('201', '20101010')"})
            exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ") +
                 QString::fromLatin1(map));
    }

    void execOld(const QString& sql) { execOnFile(oldPath, {sql}); }

    // The old database is open only during the call, so a test can write to its file between
    // loads. The callback stands in for the user's reply to the report, and the report stays with
    // the caller to be checked.
    bool load(OldLoadReport& report, bool answer = true) {
        db::Database old;
        OpenOldDatabase(old, database(), oldPath);
        return LoadOldBeginning(database(), old, OldBeginningDate(), report,
                                [&](const OldLoadReport&) { return answer; });
    }

    // Sorted within each table, with the tables in a fixed order, so two results can be compared
    // as plain lists. The two total columns are there to show what a load writes into them.
    QStringList openings() {
        QStringList all =
            rows(QStringLiteral("SELECT FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT, "
                                "TOTALDEBIT, ENDCREDIT FROM GLSUMMARY ORDER BY 1, 2, 3, 4"));
        all << rows(
            QStringLiteral("SELECT FUNDCODE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT "
                           "FROM SLSUMMARY ORDER BY 1, 2, 3, 4"));
        all << rows(QStringLiteral("SELECT FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT, BEGINDEBIT, "
                                   "BEGINCREDIT FROM SL2SUMMARY ORDER BY 1, 2, 3, 4"));
        return all;
    }

    QString oldPath;
};

TEST_F(OldBeginningTest, SumsCodesIntoTheirRevisedCodeListsUnmappedAmountsAndCanRunAgain) {
    const QString gl =
        QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, "
                       "BEGINCREDIT) VALUES ('%1', '%2', '%3', '%4', %5, %6)");
    // Adds up with the next row under 10101010: debit 100.25 + 50.50 = 150.75, credit 0 + 1.00 =
    // 1.00.
    execOld(gl.arg("100", "2016-01-01", "101", "01", "100.25", "0"));
    execOld(gl.arg("100", "2016-01-01", "102", "01", "50.50", "1.00"));
    execOld(gl.arg("100", "2016-01-01", "104", "01", "7", "0"));     // to the lower of two revised codes
    execOld(gl.arg("100", "2016-01-01", "999", "01", "12.34", "0")); // no revised code
    execOld(gl.arg("100", "2017-01-01", "101", "01", "1", "0"));     // another year: not read
    // The blanks after '201 ' and 'S1 ' are deliberate: the code must still find its revised code,
    // and the subsidiary is expected as plain S1.
    execOld(QStringLiteral(
        "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, "
        "BEGINCREDIT) VALUES ('200', '2016-01-01', '201 ', 'S1 ', '00', 0, 30)"));
    execOld(QStringLiteral(
        "INSERT INTO SL2SUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT, "
        "BEGINDEBIT, BEGINCREDIT) VALUES ('100', '2016-01-01', '201', 'S1', 'A', '01', 0, 30)"));
    // The current database's opening rows of 2016 are replaced; those of other years stay.
    exec(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT) "
        "VALUES ('100', '2016-01-01', '10401010', '01', 9, 0)"));
    exec(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT) "
        "VALUES ('100', '2015-01-01', '10401010', '01', 9, 0)"));

    OldLoadReport report;
    ASSERT_TRUE(load(report));
    // The 2015 row ends in two empty totals because it was inserted without them; loaded rows have
    // 0.00 there. The 2016 row of 10401010 is gone, although the old file has nothing for that
    // code.
    const QStringList expected = {
        "100|2015-01-01|10401010|01|9.00|0.00||",
        "100|2016-01-01|10101010|01|150.75|1.00|0.00|0.00",
        "100|2016-01-01|10103010|01|7.00|0.00|0.00|0.00",
        "200|20101010|S1|00|0.00|30.00",
        "100|20101010|S1|A|01|0.00|30.00",
    };
    EXPECT_EQ(openings(), expected);
    // Only 999 is listed. The 2017 row is outside the load and is not reported.
    EXPECT_EQ(report.lines(),
              QStringList{"GLSUMMARY: code 999 has no revised code (1 row, debit 12.34, credit 0.00)"});

    // A second load has to replace the first one's rows. If it added to them, 10101010 would show
    // 301.50.
    OldLoadReport again;
    ASSERT_TRUE(load(again));
    EXPECT_EQ(openings(), expected);
}

TEST_F(OldBeginningTest, StoppingAtTheListOrAnEmptyAmountChangesNothing) {
    exec(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT) "
        "VALUES ('100', '2016-01-01', '10401010', '01', 9, 0)"));
    // A code without a revised one, so the report has something to list when the callback
    // declines.
    execOld(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT) "
        "VALUES ('100', '2016-01-01', '999', '01', 5, 0)"));
    const QStringList before = openings();
    OldLoadReport report;
    EXPECT_FALSE(load(report, false));
    // The current row of 10401010 must survive as well, so nothing may be deleted for good before
    // the answer.
    EXPECT_EQ(openings(), before);

    // BEGINCREDIT is left out and so is NULL. Code 101 has a revised code, so the empty amount is
    // what stops this load.
    execOld(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT) "
                           "VALUES ('100', '2016-01-01', '101', '01', 5)"));
    OldLoadReport failed;
    // The callback would agree this time; the exception alone has to keep the tables as they were.
    EXPECT_THROW(load(failed), OldBeginningError);
    EXPECT_EQ(openings(), before);
}

TEST_F(OldBeginningTest, FixAccumMakesAccumulatedAccountsCreditNormal) {
    exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC) VALUES ('10605011', "
                        "'Accumulated Depreciation - Land Improvements', 'D')"));
    // The word stands inside the name and in mixed case, so neither its position nor its case may
    // matter. The third account lacks it and keeps its D.
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC) VALUES ('90000000', 'less aCcUmUlated x', 'D')"));
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC) VALUES ('10605010', 'Land Improvements', 'D')"));
    // The result is the number of accounts changed.
    EXPECT_EQ(FixAccum(database()), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE, DC FROM CHART ORDER BY ACCTCODE")),
              (QStringList{"10605010|D", "10605011|C", "90000000|C"}));
}

TEST_F(OldBeginningTest, ThePagesMenuRunsFixAccumAfterTheLockPassword) {
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC) VALUES ('10605011', 'Accumulated x', 'D')"));
    QWidget page;
    InstallOldBeginningMenu(&page);
    InstallOldBeginningMenu(&page); // once only
    ASSERT_EQ(page.findChildren<QMenu*>().size(), 1);
    const QList<QAction*> actions = page.findChild<QMenu*>()->actions();
    // Asserted because both actions are reached by index below.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Load Old Beginning Main"));
    // The answer is set before the trigger, since the dialog is modal and the test gets no turn
    // while it is open. A rejected dialog must leave the account at D.
    prompts.answerModal(QDialog::Rejected);
    actions[1]->trigger();
    EXPECT_EQ(rows(QStringLiteral("SELECT DC FROM CHART")), QStringList{"D"});
    prompts.answerModal(QDialog::Accepted);
    // The same action again, now accepted: the change to C shows that the refusal before did not
    // disable it.
    actions[1]->trigger();
    EXPECT_EQ(rows(QStringLiteral("SELECT DC FROM CHART")), QStringList{"C"});
}

} // namespace
