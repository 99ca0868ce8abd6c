// The stored-balance commands: posting a month through COMPUTEBALANCE, forwarding it through CARRYBALANCE,
// the year's pre-closing trial balance, the trial balance read back from the stored rows, failures that store
// nothing, and two workstations posting at once.
#include "statements/TrialBalancePosting.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "tests/statements/TrialBalanceBook.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace vantor::test {
namespace {

using statements::TrialBalanceScope;

// Runs the commands that keep monthly balances in GLSUMMARY and SLSUMMARY, and compares the stored
// rows with worked amounts. Posting a month sums its vouchers into the totals, forwarding carries
// its endings into the next month's beginnings, and loading reads the rows back as a trial balance
// and, for a single unit, stores the netted endings. The usual order is post, forward, post the
// next month; several tests break it on purpose to fix what happens then. The database is the only
// state the commands share, so the tests check it through SQL text rows and whole-table snapshots.
class TrialBalancePostingTest : public TrialBalanceBook {
protected:
    // A new object for each command, so that nothing can pass from one to the next except through
    // the database.
    statements::TrialBalancePosting posting() { return statements::TrialBalancePosting(database()); }

    // Post January, Close, Post February, Close, Post March.
    void chain(const char* fund) {
        // March is posted but not forwarded, so it is the last month with rows and no April is
        // made.
        for (int month = 1; month <= 3; ++month) {
            posting().post(QString::fromLatin1(fund), 2024, month);
            if (month < 3) posting().closeAndForward(QString::fromLatin1(fund), 2024, month);
        }
    }
    // "ACCT|BEGINDEBIT|BEGINCREDIT|TOTALDEBIT|TOTALCREDIT|ENDDEBIT|ENDCREDIT" of one stored month row.
    QString stored(const char* fund, const QDate& start, const char* acct, const char* unit = "00") {
        // The account is field 0, so section(u'|', 1, 2) gives the beginnings, 3 to 4 the totals
        // and 5 to 6 the endings. A missing row gives "none", which tells it apart from a row of
        // zeros.
        const QStringList r =
            rows(QStringLiteral("SELECT ACCTCODE, BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, "
                                "ENDDEBIT, ENDCREDIT FROM GLSUMMARY WHERE FUNDCODE = ? AND "
                                "STARTDATE = ? AND ACCTCODE = ? AND ECONUNIT = ?"),
                 {QString::fromLatin1(fund), start.toString(Qt::ISODate), QString::fromLatin1(acct),
                  QString::fromLatin1(unit)});
        return r.isEmpty() ? QStringLiteral("none") : r.first();
    }
    QStringList preClosing() {
        return rows(QStringLiteral("SELECT ACCTCODE, DEBIT, CREDIT FROM PRECLOSINGTB WHERE FUNDCODE = '200' "
                                   "AND ASOFDATE = '2024-12-31' ORDER BY ACCTCODE"));
    }
    // A snapshot of all three tables that the commands write. Comparing it before and after shows
    // that a refused or failed command left none of them changed.
    QStringList everything() {
        return allGlSummary() +
               rows(QStringLiteral(
                   "SELECT * FROM SLSUMMARY ORDER BY FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE")) +
               rows(QStringLiteral("SELECT * FROM PRECLOSINGTB ORDER BY FUNDCODE, ASOFDATE, ACCTCODE"));
    }
    void particulars(const char* number, const char* text) {
        exec(QStringLiteral("UPDATE JEVH SET PARTICULARS = ? WHERE JEVNUM = ?"),
             {QString::fromLatin1(text), QString::fromLatin1(number)});
    }
};

// January ends 10101010 at 800 + 300 = 1100.00, and that must become February's beginning.
// February takes 50 away, which leaves the 1050 that March ends with, as the account has no
// voucher in March.
TEST_F(TrialBalancePostingTest, PostingAndForwardingTheFirstQuarterGivesTheClosedMarch) {
    // Each month is posted before it is forwarded, and forwarded before the next is posted,
    // because the carried beginnings build on the endings of the month before.
    posting().post("200", 2024, 1);
    posting().closeAndForward("200", 2024, 1);
    const QDate feb(2024, 2, 1);
    EXPECT_EQ(stored("200", feb, "10101010").section(u'|', 1, 2), "1100.00|0.00");
    EXPECT_EQ(stored("200", feb, "10102010").section(u'|', 1, 2), "1200.00|0.00");
    EXPECT_EQ(stored("200", feb, "30101010").section(u'|', 1, 2), "0.00|2000.00");
    EXPECT_EQ(stored("200", feb, "40201010").section(u'|', 1, 2), "0.00|300.00");

    posting().post("200", 2024, 2);
    posting().closeAndForward("200", 2024, 2);
    posting().post("200", 2024, 3);
    const QDate mar(2024, 3, 1);
    // March's totals, the closing voucher included.
    EXPECT_EQ(stored("200", mar, "50201010").section(u'|', 3, 4), "400.00|450.00");
    // The payable's 400.00 balances the 400.00 of expenses. The closing voucher accounts for the
    // rest: 300.00 out of revenue and 150.00 out of equity against 450.00 of expenses.
    EXPECT_EQ(stored("200", mar, "20101010").section(u'|', 3, 4), "0.00|400.00");
    EXPECT_EQ(stored("200", mar, "40201010").section(u'|', 3, 4), "300.00|0.00");
    EXPECT_EQ(stored("200", mar, "30101010").section(u'|', 3, 4), "150.00|0.00");

    // The text from amounts() has six fields parted by spaces, so section(u' ', 4) leaves the two
    // endings. Revenue and expenses end at nothing, and 1050 + 1200 equals 400 + 1850.
    const statements::TrialBalanceResult r = posting().loadFromSummary("200", {}, {}, 2024, 3);
    EXPECT_EQ(amounts(r, "10101010").section(u' ', 4), "1050 0");
    EXPECT_EQ(amounts(r, "10102010").section(u' ', 4), "1200 0");
    EXPECT_EQ(amounts(r, "20101010").section(u' ', 4), "0 400");
    EXPECT_EQ(amounts(r, "30101010").section(u' ', 4), "0 1850");
    EXPECT_EQ(amounts(r, "40201010").section(u' ', 4), "0 0");
    EXPECT_EQ(amounts(r, "50201010").section(u' ', 4), "0 0");
    EXPECT_EQ(r.DebitTotal, Currency::fromPesos(2250));
    EXPECT_EQ(r.CreditTotal, Currency::fromPesos(2250));
    // The closing voucher has to be kept in here. The stored rows include it, and the live totals
    // would otherwise be those from before the closing.
    const statements::TrialBalanceResult live = compute(march("200"), /*leaveOutClosing=*/false);
    EXPECT_EQ(live.DebitTotal, r.DebitTotal);
    EXPECT_EQ(live.CreditTotal, r.CreditTotal);

    // Close March: April begins where March ended.
    posting().closeAndForward("200", 2024, 3);
    EXPECT_EQ(stored("200", QDate(2024, 4, 1), "10101010").section(u'|', 1, 2), "1050.00|0.00");
    EXPECT_EQ(stored("200", QDate(2024, 4, 1), "30101010").section(u'|', 1, 2), "0.00|1850.00");
}

// Posting sets a month's totals anew from its vouchers, so the stale 999 disappears: November
// shows 7.00 and not 1006.00. Only December also fills PRECLOSINGTB.
TEST_F(TrialBalancePostingTest, DecemberKeepsThePreClosingTrialBalanceOtherMonthsDoNot) {
    // November: no pre-closing rows; a stale total is zeroed and recomputed.
    exec(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, TOTALDEBIT, TOTALCREDIT) "
        "VALUES ('200', '2024-11-01', '10101010', '00', 999, 0)"));
    voucher("200-NOV", "200", "00", QDate(2024, 11, 5), {}, {{"10101010", "7", "0"}, {"40201010", "0", "7"}});
    posting().post("200", 2024, 11);
    EXPECT_EQ(stored("200", QDate(2024, 11, 1), "10101010").section(u'|', 3, 4), "7.00|0.00");
    EXPECT_TRUE(preClosing().isEmpty());

    // December: the year's vouchers with particulars, not those "to close" nor those without particulars.
    opening("200", "00", "10301010", "1000.00", "0");
    voucher("200-D1", "200", "00", QDate(2024, 6, 1), {},
            {{"10301010", "300", "0"}, {"40201010", "0", "300"}});
    voucher("200-D2", "200", "00", QDate(2024, 12, 31), {},
            {{"50201010", "100", "0"}, {"10301010", "0", "100"}});
    voucher("200-D3", "200", "00", QDate(2024, 12, 31), {},
            {{"40201010", "5000", "0"}, {"10301010", "0", "5000"}});
    // The particulars decide what enters the pre-closing trial balance. "To Close revenue" is
    // recognised despite its capitals, so its 5000 stays out.
    particulars("200-D1", "Collection of receivables");
    particulars("200-D2", "Write-off");
    particulars("200-D3", "To Close revenue");
    posting().post("200", 2024, 12);
    // For 10301010 the movements are netted and added to the opening: 1000 + 300 - 100 = 1200.00.
    // An opening with both sides keeps them apart, as 1000.00 and 200.00 for 10101010. Revenue
    // shows 300.00 without November's 7, because that voucher has no particulars.
    const QStringList pre = preClosing();
    EXPECT_EQ(pre.size(), 9); // every chart account
    EXPECT_TRUE(pre.contains("10301010|1200.00|0.00")) << pre.join(u'\n').toStdString();
    EXPECT_TRUE(pre.contains("10101010|1000.00|200.00")); // openings only: its vouchers have no particulars
    EXPECT_TRUE(pre.contains("40201010|0.00|300.00"));
    EXPECT_TRUE(pre.contains("101|0.00|0.00"));

    // Posting December again replaces the rows.
    posting().post("200", 2024, 12);
    EXPECT_EQ(preClosing(), pre);
}

// A row of the next month must end at its own beginning plus its own totals, whether or not the
// month before had something to carry. If only the carried accounts were recomputed, 50201010
// would keep its stale 999.
TEST_F(TrialBalancePostingTest, ForwardingEndsEveryRowOfTheNextMonthCarriedOrNot) {
    // February posted before January is forwarded: 50201010 has a February row and no January one.
    posting().post("200", 2024, 2);
    posting().post("200", 2024, 1);
    // A subsidiary row with its unit left empty meets the February row of the same empty unit.
    for (const char* values : {"'2024-01-01', '10101010', '001', NULL, 13, 0, 5, 1, 17, 0",
                               "'2024-02-01', '10101010', '001', NULL, 99, 0, 7, 0, 0, 0",
                               "'2024-02-01', '40201010', '009', '00', 0, 0, 0, 8, 0, 0"})
        exec(QStringLiteral(
                 "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, "
                 "BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT) VALUES ('200', %1)")
                 .arg(QLatin1String(values)));
    // Stale endings, which the forwarding must replace.
    exec(QStringLiteral(
        "UPDATE GLSUMMARY SET ENDDEBIT = 999, ENDCREDIT = 999 WHERE STARTDATE = '2024-02-01'"));
    posting().closeAndForward("200", 2024, 1);
    const QDate feb(2024, 2, 1);
    // The carried 1100.00 less February's 50.00 gives 1050.00. Both the beginning and the ending
    // are replaced, while the totals stay as the posting left them.
    EXPECT_EQ(stored("200", feb, "10101010"), "10101010|1100.00|0.00|0.00|50.00|1050.00|0.00");
    EXPECT_EQ(stored("200", feb, "40201010"), "40201010|0.00|300.00|0.00|0.00|0.00|300.00");
    EXPECT_EQ(stored("200", feb, "50201010"), "50201010|0.00|0.00|50.00|0.00|50.00|0.00"); // nothing carried
    // January's ending of 17 replaces the stale beginning of 99, and 17 + 7 gives 24.00; had the
    // empty units not matched, the 99 would have stayed. The second row has nothing carried and
    // ends at its own total of 8.00.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, BEGINDEBIT, BEGINCREDIT, ENDDEBIT, ENDCREDIT "
                            "FROM SLSUMMARY WHERE STARTDATE = '2024-02-01' ORDER BY ACCTCODE")),
        (QStringList{"10101010|001|17.00|0.00|24.00|0.00", "40201010|009|0.00|0.00|0.00|8.00"}));

    // A January voucher entered later: forwarding January again moves what it changed and keeps the rest.
    voucher("200-JAN-2", "200", "00", QDate(2024, 1, 20), {},
            {{"10102010", "25", "0"}, {"40201010", "0", "25"}});
    // January is posted again first, so that the late voucher is in its stored amounts before they
    // are carried. February's beginnings then rise by 25, to 1225.00 and 325.00, and are not added
    // on top of those carried earlier.
    posting().post("200", 2024, 1);
    posting().closeAndForward("200", 2024, 1);
    EXPECT_EQ(stored("200", feb, "10102010"), "10102010|1225.00|0.00|0.00|0.00|1225.00|0.00");
    EXPECT_EQ(stored("200", feb, "40201010"), "40201010|0.00|325.00|0.00|0.00|0.00|325.00");
    // An account the late voucher did not touch gets the same amounts a second time, so forwarding
    // can be repeated without harm to the rest.
    EXPECT_EQ(stored("200", feb, "10101010"), "10101010|1100.00|0.00|0.00|50.00|1050.00|0.00");
}

// December is posted first, so the refusal is due to the month itself and not to missing rows. It
// comes as an input error and leaves all three tables unchanged.
TEST_F(TrialBalancePostingTest, DecemberIsNeverForwarded) {
    posting().post("200", 2024, 12);
    const QStringList before = everything();
    try {
        posting().closeAndForward("200", 2024, 12);
        ADD_FAILURE() << "December was forwarded";
    } catch (const statements::TrialBalanceInputError& e) {
        EXPECT_EQ(e.message(),
                  "December Balances are not forwarded to Next year. You must set up beginning balance.");
    }
    EXPECT_EQ(everything(), before);
}

// The ending of a credit account is 500 + 100 - 800 = -200. It stays negative on the credit side
// unless TRANSFER_NEGATIVE moves it to the debit side as 200. Each view also stores what it shows,
// so the stored row follows the settings from one call to the next.
TEST_F(TrialBalancePostingTest, StoredViewNetsTransfersAndWritesTheEndingBack) {
    exec(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT, "
        "TOTALDEBIT, TOTALCREDIT) VALUES ('200', '2024-05-01', '20101010', '00', 0, 500, 800, 100)"));
    // Loads anew on every call, so that each check sees the settings inserted just before it. The
    // stored row has to be read after the call, since it is the load that writes the ending.
    const auto view = [this] { return posting().loadFromSummary("200", {}, {}, 2024, 5); };
    const QDate may(2024, 5, 1);
    EXPECT_EQ(amounts(view(), "20101010"), "0 500 800 100 0 -200");
    EXPECT_EQ(stored("200", may, "20101010").section(u'|', 5, 6), "0.00|-200.00");
    EXPECT_EQ(amounts(view(), "10101010"), "0 0 0 0 0 0"); // no stored row: zeros, and none is made
    EXPECT_EQ(stored("200", may, "10101010"), "none");

    // The blanks around TRUE are deliberate: the value must count as set in spite of them.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('TRANSFER_NEGATIVE', ' TRUE ')"));
    EXPECT_EQ(amounts(view(), "20101010"), "0 500 800 100 200 0");
    EXPECT_EQ(stored("200", may, "20101010").section(u'|', 5, 6), "200.00|0.00");

    // A list of accounts parted by semicolons. An account on it keeps its negative balance on its
    // own side even while the transfer is on, so the ending goes back to -200.
    exec(QStringLiteral(
        "INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('NOTRANSFERACCTS', '30101020;20101010')"));
    EXPECT_EQ(amounts(view(), "20101010"), "0 500 800 100 0 -200");
    EXPECT_EQ(stored("200", may, "20101010").section(u'|', 5, 6), "0.00|-200.00");
}

// Each unit of the fund has rows of its own under its code: 500 for "01" and 120 for "03". The
// consolidated view adds them up to 620.
TEST_F(TrialBalancePostingTest, GeneralFundUnitsKeepTheirOwnRows) {
    chain("100");
    const statements::TrialBalanceResult proper =
        posting().loadFromSummary("100", TrialBalanceScope::Proper, {}, 2024, 3);
    EXPECT_EQ(amounts(proper, "10101010").section(u' ', 4), "500 0");
    const statements::TrialBalanceResult market =
        posting().loadFromSummary("100", TrialBalanceScope::Enterprise, "MARKET", 2024, 3);
    EXPECT_EQ(amounts(market, "10101010").section(u' ', 4), "120 0");
    EXPECT_EQ(stored("100", QDate(2024, 3, 1), "10101010", "01").section(u'|', 5, 6), "500.00|0.00");
    EXPECT_EQ(stored("100", QDate(2024, 3, 1), "10101010", "03").section(u'|', 5, 6), "120.00|0.00");

    // Taken after the two single-unit views, because those store their endings. Only the
    // consolidated one may leave the table untouched: its amounts belong to no single unit's row.
    const QStringList before = allGlSummary();
    const statements::TrialBalanceResult all =
        posting().loadFromSummary("100", TrialBalanceScope::Consolidated, {}, 2024, 3);
    EXPECT_EQ(amounts(all, "10101010").section(u' ', 4), "620 0");
    EXPECT_EQ(allGlSummary(), before); // a sum writes nothing back
}

// With nothing forwarded the beginnings are zero, so expenses end at 400 - 450 = -50.00, which is
// only March's own movement. The live computation then corrects the endings from the whole year.
TEST_F(TrialBalancePostingTest, PostWithoutCloseAndTheLiveComputationAfterIt) {
    posting().post("200", 2024, 3);
    // No March rows before: the procedure makes them from nothing, ending at the March totals.
    EXPECT_EQ(stored("200", QDate(2024, 3, 1), "50201010").section(u'|', 3, 6), "400.00|450.00|-50.00|0.00");
    compute(march("200"));
    // 10101010 has no voucher in March, so the posting made no row for it; the live computation
    // adds one. For 50201010 it keeps the posted totals and sets the ending to 50 + 400 = 450.00,
    // with the closing voucher left out.
    EXPECT_EQ(stored("200", QDate(2024, 3, 1), "10101010").section(u'|', 5, 6), "1050.00|0.00");
    EXPECT_EQ(stored("200", QDate(2024, 3, 1), "50201010").section(u'|', 3, 6), "400.00|450.00|450.00|0.00");
}

// December is used because its posting writes all three tables. The trigger stops the insert into
// SLSUMMARY, and whatever went into the others by then must be undone as well.
TEST_F(TrialBalancePostingTest, AFailureStoresNothingOfTheCommand) {
    voucher("200-DEC", "200", "00", QDate(2024, 12, 10), {},
            {{"10101010", "10", "0"}, {"40201010", "0", "10"}});
    // Without a subsidiary line in the month the posting would have no row to insert into
    // SLSUMMARY, and the trigger would never fire.
    exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT, LINENUM) "
                        "VALUES ('200-DEC', '10101010', '001', 10, 0, 1)"));
    exec(QStringLiteral("CREATE EXCEPTION SL_REFUSED 'refused by the test'"));
    {
        // The trigger is committed in a transaction of its own, and the block ends that
        // transaction before the posting starts.
        db::Work w(database());
        db::Query q(database(), w.tr());
        q.setParamCheck(false);
        q.setSql(QStringLiteral(
            "CREATE TRIGGER SL_FAIL FOR SLSUMMARY BEFORE INSERT AS BEGIN EXCEPTION SL_REFUSED; END"));
        q.exec();
        w.commit();
    }
    const QStringList before = everything();
    try {
        posting().post("200", 2024, 12);
        ADD_FAILURE() << "the refused insert was not reported";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("refused by the test")) << e.message().toStdString();
    }
    EXPECT_EQ(everything(), before);
}

TEST_F(TrialBalancePostingTest, TwoWorkstationsPostingOneMonthNeverDoubleTheTotals) {
    const QString path = database().databaseName();
    std::atomic<int> conflicts{0}, others{0};
    // Each thread opens its own connection, as a separate workstation would. Four rounds each make
    // it likely that the postings overlap.
    auto workstation = [&] {
        db::Database conn;
        conn.setDatabaseName(path);
        conn.setLogin(QStringLiteral("SYSDBA"), QString());
        conn.connect();
        for (int i = 0; i < 4; ++i) {
            try {
                statements::TrialBalancePosting(conn).post(QStringLiteral("200"), 2024, 3);
            } catch (const statements::PostingConflict& e) {
                EXPECT_TRUE(e.message().startsWith("Another workstation is posting"));
                // A conflict is an accepted outcome and is only counted. Its handler stands before
                // the general one, which would otherwise take it and report a failure.
                ++conflicts;
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                ++others;
            }
        }
        conn.disconnect();
    };
    std::thread a(workstation), b(workstation);
    a.join();
    b.join();
    EXPECT_EQ(others.load(), 0);
    // This also proves that at least one of the eight postings went through, since with conflicts
    // alone there would be no row to read.
    EXPECT_EQ(stored("200", QDate(2024, 3, 1), "50201010").section(u'|', 3, 4), "400.00|450.00");
    EXPECT_EQ(stored("200", QDate(2024, 3, 1), "20101010").section(u'|', 3, 4), "0.00|400.00");
    // Counts the rows as well, because a second set of rows for the same accounts would leave the
    // totals of the first one looking right.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT COUNT(*) FROM GLSUMMARY WHERE FUNDCODE = '200' AND STARTDATE = '2024-03-01'")),
              QStringList{"4"}); // one row per account with movements
}

} // namespace
} // namespace vantor::test
