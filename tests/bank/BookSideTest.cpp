// The book side of a bank account's month, the fund list, and the stored statements and outstanding checks,
// against a real database.
#include "bank/BookLines.h"
#include "bank/StatementStore.h"
#include "core/FundItems.h"
#include "platform/db/DbError.h"
#include "tests/bank/BankFixture.h"

namespace vantor::test {
namespace {

using namespace bank;

// The text must be one that Currency::parse accepts, because its optional result is dereferenced
// at once.
Currency pesos(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// Each test starts from a book that BankFixture has filled anew. The helpers open and commit their
// own read-only transaction, so a test can mix them freely with exec() and the storing functions.
class BookSideTest : public BankFixture {
protected:
    // The key of the month: fund 100, unit 01, the bank account and the month's first day. Tests
    // for another unit or month copy it and change UnitCode or FirstDay.
    BankAccountMonth march(const QString& sub = QStringLiteral("001")) const {
        return {QStringLiteral("100"), QStringLiteral("01"), sub, QDate(2024, 3, 1)};
    }
    // The whole side is read within one read-only transaction, so balances and lines come from the
    // same state of the book. The result is used only after the commit.
    BookSide read(const BankAccountMonth& m) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        BookSide side = ReadBookSide(database(), w.tr(), m);
        w.commit();
        return side;
    }
    // Besides the lines, the result holds StoredText, which a later SaveStatement takes back as
    // proof of what its caller had seen.
    LoadedStatement load(const BankAccountMonth& m) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        LoadedStatement st = LoadStatement(database(), w.tr(), m);
        w.commit();
        return st;
    }
    // Both ends of March are passed as the range for the pasted dates. The result is the five
    // lines of marchPaste, in the order pasted.
    QList<StatementLine> marchLines() const {
        return ParsePastedLines(marchPaste(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    }
};

// The beginning is 10,000 + 2,000 - 500 = 11,500 and the ending 11,500 + 3,000 - 1,200 - 750 =
// 12,550. The carried check is listed but not taken off again, since its voucher already lowered
// the beginning. Counting a decoy would raise the ending by 999 or 444.
TEST_F(BookSideTest, MarchOfTheProperCarriesFebruarysCheckAndLeavesDecoysOut) {
    const BookSide side = read(march());
    EXPECT_EQ(side.Beginning, pesos("11500"));
    EXPECT_EQ(side.Ending, pesos("12550"));
    QStringList shown;
    for (const BookLine& l : side.Lines)
        shown << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(l.Date.toString(Qt::ISODate), l.JEVNum, l.JEVType, l.checkNumText(),
                          l.Debit ? l.Debit->toPlainString() : "-",
                          l.Credit ? l.Credit->toPlainString() : "-");
    // The carried check comes from OUTSTANDINGCHECKS, so its voucher number and type are empty and
    // it stands first with its February date. The deposit was stored as COL and is read back as
    // CRJ.
    EXPECT_EQ(shown, (QStringList{"2024-02-10|||1001|-|500", "2024-03-05|100-2024-03-0001|CKD|1002|-|1200",
                                  "2024-03-12|100-2024-03-0002|CRJ||3000|-",
                                  "2024-03-20|100-2024-03-0003|CKD|1003|-|750"}));
    EXPECT_EQ(side.Lines[0].Payee, "ALPHA");
    EXPECT_TRUE(side.Lines[0].Carried);
    EXPECT_EQ(side.Lines[3].Payee, "GAMMA");
}

// The extra checks go to one voucher of March and one of February. If each check repeated its
// voucher's posting, the second check of March would take another 750 off the ending, and
// February's another 500 off the beginning.
TEST_F(BookSideTest, AVoucherWithSeveralChecksIsOneLineAndCountsOnce) {
    check("100-2024-03-0003", "1004", "DELTA", "2024-03-20");
    check("100-2024-02-0001", "0999", "ALPHA", "2024-02-10");
    const BookSide side = read(march());
    EXPECT_EQ(side.Beginning, pesos("11500"));
    EXPECT_EQ(side.Ending, pesos("12550"));
    // ASSERT rather than EXPECT, because the next line indexes the list and must not run on a
    // shorter one.
    ASSERT_EQ(side.Lines.size(), 4);
    EXPECT_EQ(side.Lines[3].CheckNums, (QStringList{"1003", "1004"}));
}

// The beginning falls back to 2,000 - 500 = 1,500, and March's net of 1,050 brings the ending to
// 2,550. A missing opening row counts as zero and does not drop the earlier movements.
TEST_F(BookSideTest, WithoutAnOpeningRowTheBeginningIsTheMovementsAlone) {
    exec("DELETE FROM SLSUMMARY");
    const BookSide side = read(march());
    EXPECT_EQ(side.Beginning, pesos("1500"));
    EXPECT_EQ(side.Ending, pesos("2550"));
}

// Account 002 has no opening, voucher or outstanding check, so both balances must come back as
// zero even where there are no rows to sum.
TEST_F(BookSideTest, AQuietAccountHasEqualBalancesAndNoLines) {
    const BookSide side = read(march(QStringLiteral("002")));
    EXPECT_TRUE(side.Lines.isEmpty());
    EXPECT_EQ(side.Beginning, Currency());
    EXPECT_EQ(side.Ending, Currency());
}

// The market voucher is posted on the same account code 001, so only the unit keeps the two books
// apart. The opening and check 1001 are stored for unit 01 and must not show here, which leaves
// 444 alone.
TEST_F(BookSideTest, TheMarketsMonthHoldsOnlyItsOwnVoucher) {
    BankAccountMonth m = march();
    m.UnitCode = QStringLiteral("03");
    const BookSide side = read(m);
    ASSERT_EQ(side.Lines.size(), 1);
    EXPECT_EQ(side.Lines[0].JEVNum, "100-2024-03-0005");
    EXPECT_EQ(side.Ending, pesos("444"));
}

// The general fund gives an item for each unit except 00, keyed by fund and unit together: 100 and
// 03 make 10003. Trust fund 07 becomes 30007 and comes last. Names show in capitals even where the
// table has them otherwise, as with Market and Library.
TEST_F(BookSideTest, FundItemsKeepTheirUnitsAndKeys) {
    exec("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('07', 'Library')");
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    const QList<FundItem> items = LoadFundItems(database(), w.tr());
    w.commit();
    QStringList shown;
    for (const FundItem& i : items)
        shown << i.Text + "|" + StatementFundKey(i) + "|" + BudgetFundKey(i);
    EXPECT_TRUE(shown.contains("GENERAL FUND PROPER|10001|10001"));
    EXPECT_TRUE(shown.contains("GENERAL FUND MARKET|10003|10003"));
    EXPECT_TRUE(shown.contains("SEF|200|200"));
    EXPECT_EQ(shown.last(), "TRUST FUND LIBRARY|30007|30007");
    EXPECT_FALSE(shown.join(",").contains("CONSOLIDATED"));
    EXPECT_LT(shown.indexOf("GENERAL FUND MARKET|10003|10003"), shown.indexOf("SEF|200|200"));
}

// The two tables key the same account differently: BANKSTATEMENT by the joined key 10001,
// BANKTRANS by fund 100 and unit 01 in separate columns.
TEST_F(BookSideTest, SavedStatementIsStoredInBothTablesAndReadsBackTheSame) {
    // The last argument is the stored text as the caller last read it; nullopt says that there was
    // none.
    SaveStatement(database(), march(), pesos("12000"), marchLines(), std::nullopt);
    const QStringList stored = rows("SELECT FUNDCODE, SUBACCTCODE, YYYY, MM, CONTENTS FROM BANKSTATEMENT");
    ASSERT_EQ(stored.size(), 1);
    // The beginning balance is kept as a first line of code BB, dated the first of the month, with
    // the amount in the debit column. An empty amount is written as 0.
    EXPECT_TRUE(stored[0].startsWith("10001|001|2024|3|03/01/2024\tBB\t\t12000\t0\r\n"
                                     "03/06/2024\tCHK\t1001\t500\t0\r\n"));
    // The text drops the trailing zero of 12.50, while the numeric column of BANKTRANS below keeps
    // two decimals.
    EXPECT_TRUE(stored[0].contains("\t0\t12.5"));
    // LINENUM counts from 1 over the bank's own lines; the BB line gets no row here.
    EXPECT_EQ(rows("SELECT FUNDCODE, ECONUNIT, ACCTNUM, YY, MM, LINENUM, TRANDATE, TRANCODE, CHECKNUM, DEBIT,"
                   " CREDIT FROM BANKTRANS ORDER BY LINENUM"),
              (QStringList{"100|01|001|2024|3|1|2024-03-06|CHK|1001|500.00|0.00",
                           "100|01|001|2024|3|2|2024-03-08|CHK|1002|1200.00|0.00",
                           "100|01|001|2024|3|3|2024-03-13|DEP||0.00|3000.00",
                           "100|01|001|2024|3|4|2024-03-28|SC||50.00|0.00",
                           "100|01|001|2024|3|5|2024-03-31|INT||0.00|12.50"}));

    const LoadedStatement st = load(march());
    EXPECT_EQ(st.Beginning, pesos("12000"));
    ASSERT_EQ(st.Lines.size(), 5);
    // 12,000 - 500 - 1,200 + 3,000 - 50 + 12.50 = 13,262.50. The BB line has become Beginning and
    // is not among the five lines, or it would count twice.
    EXPECT_EQ(BankEnding(*st.Beginning, st.Lines), pesos("13262.50"));
    // Stray: no voucher carries a check 1001? It does (February's); only lines without check data are stray.
    EXPECT_EQ(st.Stray, (QList<bool>{false, false, true, true, true}));
}

// The second save must remove the five rows of the first, not merely add none. The text keeps its
// BB line, so the month still counts as having a statement.
TEST_F(BookSideTest, AnEmptyStatementStoresOnlyItsBeginningAndClearsTheLines) {
    SaveStatement(database(), march(), pesos("12000"), marchLines(), std::nullopt);
    // The second save has to hand in the text as it now stands; nullopt would no longer be true
    // after the first save.
    const std::optional<QString> asRead = load(march()).StoredText;
    SaveStatement(database(), march(), pesos("12000"), {}, asRead);
    EXPECT_EQ(rows("SELECT CONTENTS FROM BANKSTATEMENT"), QStringList{"03/01/2024\tBB\t\t12000\t0"});
    EXPECT_TRUE(rows("SELECT * FROM BANKTRANS").isEmpty());
}

TEST_F(BookSideTest, AFailingLineInsertLeavesBothTablesAsTheyWere) {
    SaveStatement(database(), march(), pesos("100"), {}, std::nullopt);
    const std::optional<QString> asRead = load(march()).StoredText;
    exec("CREATE EXCEPTION BANKTRANS_REFUSED 'The third line is refused.'");
    exec("CREATE TRIGGER BANKTRANS_THIRD FOR BANKTRANS BEFORE INSERT AS BEGIN"
         " IF (NEW.LINENUM = 3) THEN EXCEPTION BANKTRANS_REFUSED; END");
    EXPECT_THROW(SaveStatement(database(), march(), pesos("12000"), marchLines(), asRead), db::DbError);
    EXPECT_EQ(rows("SELECT CONTENTS FROM BANKSTATEMENT"), QStringList{"03/01/2024\tBB\t\t100\t0"});
    EXPECT_TRUE(rows("SELECT * FROM BANKTRANS").isEmpty());
}

// Both saves hand in the same nullopt. The first is right to do so; by the second a text is
// stored, so the save must throw and leave the 500 in place.
TEST_F(BookSideTest, AStatementSavedElsewhereSinceItWasOpenedIsNotOverwritten) {
    const std::optional<QString> openedHere = load(march()).StoredText; // nothing stored yet
    SaveStatement(database(), march(), pesos("500"), {}, openedHere);   // another workstation
    try {
        SaveStatement(database(), march(), pesos("12000"), marchLines(), openedHere);
        FAIL() << "saved over it";
    } catch (const StatementError& e) {
        EXPECT_EQ(e.message(), kStatementChanged);
    }
    EXPECT_EQ(rows("SELECT CONTENTS FROM BANKSTATEMENT"), QStringList{"03/01/2024\tBB\t\t500\t0"});
}

// With no earlier statement there is no beginning at all, which is not the same as zero. Once
// February is stored, March opens at its ending: 1,000 - 500 + 2.50 = 502.50.
TEST_F(BookSideTest, AMonthWithoutAStatementStartsFromTheStoredEndingBefore) {
    EXPECT_FALSE(load(march()).Beginning.has_value());
    BankAccountMonth feb = march();
    feb.FirstDay = QDate(2024, 2, 1);
    SaveStatement(database(), feb, pesos("1000"),
                  ParsePastedLines("02/10/2024\tCHK\t1001\t500\t\n02/29/2024\tINT\t\t\t2.5", feb.FirstDay,
                                   feb.lastDay()),
                  std::nullopt);
    const LoadedStatement st = load(march());
    // The beginning is only proposed from February. StoredText stays empty, so the first save of
    // March still passes nullopt.
    EXPECT_FALSE(st.StoredText.has_value());
    EXPECT_EQ(st.Beginning, pesos("502.50"));
    EXPECT_TRUE(st.Lines.isEmpty());
}

// A trust fund's code is already the full key, so 30007 goes into both tables as it is and unit 00
// is not joined to it.
TEST_F(BookSideTest, TrustFundStatementsAreKeyedByTheTrustFund) {
    const BankAccountMonth trust{QStringLiteral("30007"), QStringLiteral("00"), QStringLiteral("T1"),
                                 QDate(2024, 3, 1)};
    SaveStatement(database(), trust, pesos("1"), marchLines().mid(0, 1), std::nullopt);
    EXPECT_EQ(rows("SELECT FUNDCODE, SUBACCTCODE FROM BANKSTATEMENT"), QStringList{"30007|T1"});
    EXPECT_EQ(rows("SELECT FUNDCODE, ECONUNIT, ACCTNUM FROM BANKTRANS"), QStringList{"30007|00|T1"});
}

// The fixture's check 1001 of ALPHA for 500 gives way to the imported one for 1,500, though the
// number is the same. The columns are payee, number, date and amount, and the amount may have a
// thousands comma.
TEST_F(BookSideTest, ImportedChecksReplaceTheMonthsChecksOfTheAccount) {
    BankAccountMonth feb = march();
    feb.FirstDay = QDate(2024, 2, 1);
    StoreOutstandingChecks(database(), feb, ParseOutstandingChecks("ACME\t1001\t02/10/2024\t1,500.00\r\n"));
    EXPECT_EQ(rows("SELECT FUNDCODE, ECONUNIT, SUBACCTCODE, YYYY, MM, CHECKNUM, CHECKDATE, PAYEE, AMOUNT"
                   " FROM OUTSTANDINGCHECKS"),
              QStringList{"100|01|001|2024|2|1001|2024-02-10|ACME|1500.00"});
    // March carries the checks stored for February, so the new amount shows in its first line.
    const BookSide side = read(march());
    EXPECT_EQ(side.Lines[0].Credit, pesos("1500"));
}

// The second case has a good first line and still throws, so the caller gets no partial list that
// it could store. Messages count lines from 1.
TEST_F(BookSideTest, ImportLinesAreAllReadBeforeAnythingIsStored) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"ACME\t1001\tnext week\t100", "Line 1: 'next week' is not a valid date."},
        {"ACME\t1001\t02/10/2024\t100\nBETA\t1002\t02/11/2024\tmuch",
         "Line 2: 'much' is not a valid amount."},
    };
    for (const Case& c : cases) {
        try {
            ParseOutstandingChecks(QString::fromLatin1(c.text));
            ADD_FAILURE() << c.text;
        } catch (const StatementError& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
        }
    }
    // A line without TABs is an amount alone.
    const QList<OutstandingCheck> bare = ParseOutstandingChecks("250");
    ASSERT_EQ(bare.size(), 1);
    EXPECT_TRUE(bare[0].CheckNum.isEmpty());
    EXPECT_FALSE(bare[0].CheckDate.isValid());
    EXPECT_EQ(bare[0].Amount, pesos("250"));
}

} // namespace
} // namespace vantor::test
