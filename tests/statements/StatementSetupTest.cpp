// The setup page's engine: reading and saving the statement line numbers, their copy and paste, and the
// seeding of the cash-flow captions.
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "statements/StatementData.h"
#include "statements/StatementSetup.h"
#include "tests/statements/StatementBook.h"

#include <QThread>
#include <future>
#include <gtest/gtest.h>

namespace vantor::test {

using namespace statements;

class StatementSetupTest : public StatementBook {
protected:
    // Reads the four numbers straight from the table, past the engine under test, as one string
    // per account with the columns joined by a bar. Index 1 is 10101010 and index 5 is 40201010,
    // as in the list from ReadStatementSetup().
    QStringList lineNumbers() {
        return rows("SELECT ACCTCODE, CASHINFLOWLINE, CASHOUTFLOWLINE, PERFORMANCELINE, POSITIONLINE FROM CHART "
                    "ORDER BY ACCTCODE");
    }
};

// A number that was never entered reads as an empty optional, and saving turns it into 0. Only two
// numbers are set, 13 in the table and 37 in the list, so the other columns of the two checked
// rows must come back as 0.
TEST_F(StatementSetupTest, SaveWritesEveryRowAndEmptyNumbersAsZero) {
    exec("UPDATE CHART SET CASHINFLOWLINE = 13 WHERE ACCTCODE = '40201010'");
    QList<SetupLine> lines = ReadStatementSetup(database());
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[5].AcctCode, "40201010");
    EXPECT_EQ(lines[5].LineNumIn, 13);
    EXPECT_FALSE(lines[5].LineNumOut.has_value());
    lines[1].LineNumOut = 37;
    SaveStatementSetup(database(), lines);
    EXPECT_EQ(lineNumbers()[1], "10101010|0|37|0|0");
    EXPECT_EQ(lineNumbers()[5], "40201010|13|0|0|0");
}

// A save that goes through the list in order has updated four accounts when the trigger refuses
// 30101010. The chart can equal its earlier state only if those four updates are undone with the
// failed one.
TEST_F(StatementSetupTest, AFailingUpdateLeavesTheChartAsItWas) {
    exec("CREATE EXCEPTION E_REFUSED 'refused by the test'");
    exec("CREATE TRIGGER CHART_REFUSE FOR CHART BEFORE UPDATE AS BEGIN "
         "IF (NEW.ACCTCODE = '30101010') THEN EXCEPTION E_REFUSED; END"); // the fifth row in code order
    const QStringList before = lineNumbers();
    QList<SetupLine> lines = ReadStatementSetup(database());
    // Each row gets a new value, so even one update left behind would show in the comparison.
    for (SetupLine& l : lines) l.Performance = 7;
    EXPECT_THROW(SaveStatementSetup(database(), lines), db::DbError);
    EXPECT_EQ(lineNumbers(), before);
}

TEST_F(StatementSetupTest, CopyAndPaste) {
    QList<SetupLine> lines = ReadStatementSetup(database());
    lines[1].LineNumIn = 31;
    // Five fields parted by tabs: code, inflow, outflow, performance, position. A missing number
    // is written as 0, and the last line ends with a newline too.
    EXPECT_TRUE(CopySetupText(lines).startsWith("101\t0\t0\t0\t0\n10101010\t31\t0\t0\t0\n"));
    EXPECT_TRUE(CopySetupText(lines).endsWith("50201010\t0\t0\t0\t0\n"));

    // Dashes drop out of the code, so 1-01-01-010 is 10101010; the empty line is passed over, both
    // line endings work, and blanks around a number are ignored. A known account is changed in
    // place and keeps its name, while the unknown 99999 is appended without one.
    PasteSetupText(lines, "1-01-01-010\t11\t0\t0\t0\r\n\r\n99-999\t1\t2\t3\t 4 \n");
    EXPECT_EQ(lines[1].AcctCode, "10101010");
    EXPECT_EQ(lines[1].LineNumIn, 11);
    EXPECT_EQ(lines[1].AcctName, "Cash in Vault");
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.last().AcctCode, "99999");
    EXPECT_EQ(lines.last().Position, 4);
    EXPECT_TRUE(lines.last().AcctName.isEmpty());

    // A field that is no whole number names its line; nothing of that paste is applied.
    const QList<SetupLine> kept = lines;
    try {
        // The first line is good and would set 12. The 11 of the earlier paste must survive, so
        // the whole text has to be checked before the list is touched.
        PasteSetupText(lines, "10101010\t12\t0\t0\t0\n10301010\t1\tx\t0\t0\n");
        ADD_FAILURE() << "no error";
    } catch (const SetupPasteError& e) {
        EXPECT_TRUE(e.message().contains("Line 2")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("10301010")) << e.message().toStdString();
    }
    EXPECT_EQ(lines[1].LineNumIn, kept[1].LineNumIn);
}

TEST_F(StatementSetupTest, SeedingOnceWithFortyNineCaptions) {
    EXPECT_TRUE(SeedCashFlowTemplate(database()));
    EXPECT_FALSE(SeedCashFlowTemplate(database()));
    const QStringList seeded = rows("SELECT LINENUM FROM CFTEMPLATE ORDER BY LINENUM");
    ASSERT_EQ(seeded.size(), 49);
    EXPECT_EQ(seeded.front(), "9");
    EXPECT_EQ(seeded.back(), "57");
    // The texts as stored: leading blanks and a final TAB kept.
    const auto text = [this](int line) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        db::Query q(database(), w.tr());
        q.setSql("SELECT TEXT FROM CFTEMPLATE WHERE LINENUM = ?");
        q.bind(0, line);
        q.open();
        const QString t = q.field(0).asString();
        q.close();
        w.commit();
        return t;
    };
    EXPECT_EQ(text(31), "     Proceeds from Sale of Non-Current Investments");
    EXPECT_EQ(text(11), "     Collection from taxpayers\t");
    EXPECT_EQ(text(30), "            Equipment\t");
    // The marker row is there only while a seeding runs.
    EXPECT_TRUE(rows("SELECT PARAMNAME FROM CONFIG WHERE PARAMNAME = 'CFTEMPLATE SEEDING'").isEmpty());
}

TEST_F(StatementSetupTest, TwoWorkstationsSeedingAtOnceLeaveOneSet) {
    // The other workstation is in the middle of its seeding: it holds the marker and has written its rows.
    db::Database other;
    other.setDatabaseName(dbPath);
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    // Stays open until the commit near the end, so the marker and the captions are still
    // uncommitted when the second seeding starts.
    db::Transaction tr(other);
    tr.start();
    {
        db::Query q(other, tr);
        q.setSql("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('CFTEMPLATE SEEDING', 'Y')");
        q.exec();
        db::Query ins(other, tr);
        ins.setSql("INSERT INTO CFTEMPLATE (LINENUM, TEXT) VALUES (?, ?)");
        for (const CashFlowCaption& c : CashFlowCaptions()) {
            ins.bind(0, c.LineNum);
            ins.bind(1, c.Text);
            ins.exec();
        }
    }
    // std::launch::async forces a separate thread; a deferred task would not run at the same time,
    // and wait_for() would not report a timeout. Until get() returns, this thread works only with
    // the other connection.
    std::future<bool> ours = std::async(std::launch::async, [this] { return SeedCashFlowTemplate(database()); });
    EXPECT_EQ(ours.wait_for(std::chrono::milliseconds(400)), std::future_status::timeout); // it waits
    {
        // The marker goes in the same transaction that added it, so the commit brings only the
        // captions into view.
        db::Query q(other, tr);
        q.setSql("DELETE FROM CONFIG WHERE PARAMNAME = 'CFTEMPLATE SEEDING'");
        q.exec();
    }
    tr.commit();
    // Once the commit lets it go on, the waiting call must find the captions and write none; a
    // second set would make the count 98.
    EXPECT_FALSE(ours.get());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM CFTEMPLATE"), QStringList{"49"});
}

} // namespace vantor::test
