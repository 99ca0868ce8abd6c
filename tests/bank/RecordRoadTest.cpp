// The record road's reads and writes: the account list, a month's record, the record save, the outstanding
// checks, their verification and the record of encashed checks.
#include "bank/RecordRoad.h"
#include "bank/StatementStore.h"
#include "platform/db/DbError.h"
#include "tests/bank/BankFixture.h"

namespace vantor::test {
namespace {

using namespace bank;

// The text must be a valid amount: the optional from parse is dereferenced without a check.
Currency pesos(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// Tests start from a March statement already saved for account 001 and from check 1001 booked
// twice, once as a check and once in the general journal. A test that wants another state changes
// the tables with SQL before it reads.
class RecordRoadTest : public BankFixture {
protected:
    void SetUp() override {
        BankFixture::SetUp();
        // A February general-journal voucher carries check 1001.
        exec("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT)"
             " VALUES ('100-2024-02-0009', '2024-02-20', 'OTH', '100', '01')");
        // Ties check 1001 to the OTH voucher through its JEVNUM. This row, with the voucher's
        // February date, is what keeps 1001 off the outstanding list of March.
        exec("INSERT INTO JEVDATAGEN (JEVNUM, CHECKNUM) VALUES ('100-2024-02-0009', '1001')");
        // Stores the pasted March lines through the real save, so BANKTRANS holds five rows
        // numbered from 1 for the tests to read and alter.
        SaveStatement(database(),
                      {QStringLiteral("100"), QStringLiteral("01"), QStringLiteral("001"), QDate(2024, 3, 1)},
                      Currency::fromPesos(12000),
                      ParsePastedLines(marchPaste(), QDate(2024, 3, 1), QDate(2024, 3, 31)), std::nullopt);
    }
    // Fund, unit, account and month are the same as in SetUp's save; with another value the reads
    // would not find the saved lines.
    RecordScope march() const {
        return {QStringLiteral("100"), QStringLiteral("01"), QStringLiteral("001"),
                QStringLiteral("10102010"), QDate(2024, 3, 1)};
    }
    // Runs f inside a read-only transaction and commits before handing back the result. The result
    // is held by value, so f must not return something that depends on the transaction still being
    // open. If f throws, the commit is skipped and the exception reaches the test.
    template <class F> auto read(F&& f) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        auto result = f(w.tr());
        w.commit();
        return result;
    }
    StatementRecord record(const RecordScope& s) {
        return read([&](db::Transaction& tr) { return LoadStatementRecord(database(), tr, s); });
    }
    // A default scope has an empty FundCode, which stands for March here. The account name stays
    // LBP CURRENT 001 even when another scope is passed.
    QList<ListedCheck> outstanding(bool monthly = false, const RecordScope& s = {}) {
        const RecordScope scope = s.FundCode.isEmpty() ? march() : s;
        return read([&](db::Transaction& tr) {
            return LoadOutstandingChecks(database(), tr, scope, monthly, QStringLiteral("LBP CURRENT 001"));
        });
    }
    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // content.
    static QStringList numbers(const QList<ListedCheck>& checks) {
        QStringList out;
        for (const ListedCheck& c : checks)
            out << c.CheckNum;
        return out;
    }
};

TEST_F(RecordRoadTest, TheAccountListOfAUnit) {
    const QList<BankAccountItem> items = read([&](db::Transaction& tr) {
        return LoadBankAccounts(database(), tr, QStringLiteral("100"), QStringLiteral("01"), kCashInBank);
    });
    // Fatal on purpose: the next line indexes the list.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].text(), "001 LBP CURRENT 001");
    EXPECT_EQ(read([&](db::Transaction& tr) { return UnitCodeByName(database(), tr, "Market"); }), "03");
}

// Encashed is worked out by comparing the book's checks with the saved bank lines. Check 1002 is
// on the pasted statement and is marked; 1003 is not on it and stays unmarked.
TEST_F(RecordRoadTest, AMonthsRecordMarksEncashedChecks) {
    const StatementRecord r = record(march());
    EXPECT_TRUE(r.HasOpening);
    EXPECT_EQ(r.Beginning, pesos("11500"));
    // 11,500 opening + 3,000 deposit - 1,200 for check 1002 - 750 for check 1003 = 12,550.
    EXPECT_EQ(r.Ending, pesos("12550"));
    ASSERT_EQ(r.BankLines.size(), 5);
    // Lines without a check number are in this loop too and must also come out as not stray.
    for (const RecordBankLine& l : r.BankLines)
        EXPECT_FALSE(l.Stray) << l.Line.CheckNum.toStdString();
    EXPECT_EQ(r.BankLines[0].Line.Date, "03/06/2024");
    // The month's own book lines: 1001 belongs to an earlier month and is not among them.
    ASSERT_EQ(r.BookLines.size(), 3);
    EXPECT_EQ(r.BookLines[0].CheckNum, "1002");
    EXPECT_TRUE(r.BookLines[0].Encashed);
    EXPECT_FALSE(r.BookLines[1].Encashed);
    EXPECT_EQ(r.BookLines[2].CheckNum, "1003");
    EXPECT_FALSE(r.BookLines[2].Encashed);

    // Without the SLSUMMARY row the record still loads. The ending drops by that row's 10,000,
    // from 12,550 to 2,550, and HasOpening tells the caller that the opening is absent.
    exec("DELETE FROM SLSUMMARY");
    const StatementRecord noOpening = record(march());
    EXPECT_FALSE(noOpening.HasOpening);
    EXPECT_EQ(noOpening.Ending, pesos("2550"));
}

TEST_F(RecordRoadTest, AStrayCheckOnTheRecordPage) {
    exec("UPDATE BANKTRANS SET CHECKNUM = '9999' WHERE LINENUM = 1");
    const StatementRecord r = record(march());
    EXPECT_TRUE(r.BankLines[0].Stray);
    EXPECT_FALSE(r.BankLines[2].Stray); // no check number: never stray here
}

TEST_F(RecordRoadTest, TheRecordSaveReplacesTheMonthsLines) {
    const StatementRecord r = record(march());
    QList<StatementLine> lines;
    for (const RecordBankLine& l : r.BankLines.mid(0, 2))
        lines << l.Line;
    // The last argument is the number of lines the caller read, here 5. The save compares it with
    // what is stored before it replaces the month's lines.
    SaveStatementRecord(database(), march(), lines, static_cast<int>(r.BankLines.size()));
    EXPECT_EQ(rows("SELECT LINENUM, CHECKNUM FROM BANKTRANS ORDER BY LINENUM"),
              (QStringList{"1|1001", "2|1002"}));
    // Saved elsewhere meanwhile: refused.
    EXPECT_THROW(SaveStatementRecord(database(), march(), lines, 5), StatementError);
    // The refused save must leave the two lines of the first save as they were.
    EXPECT_EQ(rows("SELECT LINENUM FROM BANKTRANS").size(), 2);
}

TEST_F(RecordRoadTest, OutstandingChecksDropThoseOfTheGeneralJournal) {
    // A voucher of fund 200 with the same check number and amount. If the query joined on the
    // check number alone, 1002 would be listed twice or with the wrong voucher.
    voucher("200-2024-03-0001", "2024-03-05", "CKD", "", "1200", "00", "001", "200");
    check("200-2024-03-0001", "1002", "OTHER FUND", "2024-03-05");
    const QList<ListedCheck> checks = outstanding();
    EXPECT_EQ(numbers(checks), (QStringList{"1002", "1003"}));
    EXPECT_EQ(checks[0].Amount, pesos("1200"));
    // Both vouchers are for 1,200, so the voucher number is what proves that the check of fund 100
    // was taken.
    EXPECT_EQ(checks[0].JEVNum, "100-2024-03-0001");
    EXPECT_EQ(checks[1].Payee, "GAMMA");

    // A general-journal voucher of a later month keeps the check listed.
    exec("UPDATE JEVH SET JEVDATE = '2024-04-02' WHERE JEVNUM = '100-2024-02-0009'");
    EXPECT_EQ(numbers(outstanding()), (QStringList{"1001", "1002", "1003"}));
    // The monthly list holds March's own checks, so 1001 is left out whatever the date of its
    // general-journal voucher.
    EXPECT_EQ(numbers(outstanding(true)), (QStringList{"1002", "1003"}));
    // Encashed by the month's end: gone; encashed later: still outstanding then.
    exec("UPDATE JEVDATACKD SET ENCASHED = '2024-03-31' WHERE CHECKNUM = '1002'");
    // March 31 counts as encashed within March and removes 1002. April 30 lies after the month's
    // end, so 1003 remains.
    exec("UPDATE JEVDATACKD SET ENCASHED = '2024-04-30' WHERE CHECKNUM = '1003'");
    EXPECT_EQ(numbers(outstanding(true)), QStringList{"1003"});
}

TEST_F(RecordRoadTest, VerifyNamesStrayChecksAndDiscrepancies) {
    QList<ListedCheck> checks = outstanding();
    // The book has 1,200 for this check, so the raised amount must be reported as a discrepancy.
    checks[0].Amount = pesos("1250");
    // A number the book does not know is reported as stray and must not appear among the
    // discrepancies too.
    checks << ListedCheck{"X", "7777", QDate(2024, 3, 1), "NOBODY", pesos("1")};
    const VerifyResult r =
        read([&](db::Transaction& tr) { return VerifyChecks(database(), tr, kCashInBank, checks); });
    EXPECT_EQ(r.Stray, QStringList{"7777"});
    // The text gives the check number, then the book's amount, then the listed one, in padded
    // columns; the spaces are part of the expected value.
    EXPECT_EQ(r.Discrepancy, QStringList{"1002                   1,200.00        1,250.00"});
}

TEST_F(RecordRoadTest, EncashedChecksAreRecordedOnTheListedVoucherOnly) {
    voucher("200-2024-03-0001", "2024-03-05", "CKD", "", "1200", "00", "001", "200");
    check("200-2024-03-0001", "1002", "OTHER FUND", "2024-03-05");
    // A leftover row for the same year, month and account. Recording replaces the month's rows, so
    // it must be gone afterwards.
    exec("INSERT INTO BANKSTATEMENTD (YY, MM, ACCTNUM, CHECKNUM, AMOUNT) VALUES (2024, 3, 'LBP CURRENT 001', "
         "'OLD', 1)");
    // Passes just the first outstanding check, 1002 of fund 100.
    RecordEncashedChecks(database(), QDate(2024, 3, 1), QStringLiteral("LBP CURRENT 001"),
                         outstanding().mid(0, 1));
    EXPECT_EQ(rows("SELECT YY, MM, ACCTNUM, CHECKNUM, AMOUNT FROM BANKSTATEMENTD"),
              QStringList{"2024|3|LBP CURRENT 001|1002|1200.00"});
    // The encashment date is the last day of the month: 2024-03-01 goes in and 2024-03-31 is
    // stored. The voucher of fund 200 with the same check number stays blank.
    EXPECT_EQ(rows("SELECT JEVNUM, ENCASHED FROM JEVDATACKD WHERE ENCASHED IS NOT NULL"),
              QStringList{"100-2024-03-0001|2024-03-31"});
}

TEST_F(RecordRoadTest, AFailingUpdateRecordsNothing) {
    exec("CREATE EXCEPTION CHECK_REFUSED 'The second check is refused.'");
    // The list is ordered 1002, 1003, so the update of 1002 has gone through by the time the
    // trigger refuses 1003. That makes the test prove a rollback and not merely an early stop.
    exec("CREATE TRIGGER JEVDATACKD_SECOND FOR JEVDATACKD BEFORE UPDATE AS BEGIN"
         " IF (NEW.CHECKNUM = '1003') THEN EXCEPTION CHECK_REFUSED; END");
    EXPECT_THROW(
        RecordEncashedChecks(database(), QDate(2024, 3, 1), QStringLiteral("LBP CURRENT 001"), outstanding()),
        db::DbError);
    // The monthly rows and the encashment dates stand or fall together, so neither table may keep
    // a trace.
    EXPECT_TRUE(rows("SELECT * FROM BANKSTATEMENTD").isEmpty());
    EXPECT_TRUE(rows("SELECT JEVNUM FROM JEVDATACKD WHERE ENCASHED IS NOT NULL").isEmpty());
}

} // namespace
} // namespace vantor::test
