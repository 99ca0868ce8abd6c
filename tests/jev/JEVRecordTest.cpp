/*
 * Checks the voucher record in memory, without a window or a database. Add turns whatever the
 * record holds into an empty new voucher, filled from a JEVAddDefaults. Lines go into Tmp, and the
 * nested tables Subs, Sub2 and CC show just the rows of the line they belong to, so moving in Tmp
 * changes what they contain. Posting a line also adjusts the indent of its account name. The
 * remaining tests cover the functions that classify account codes and tidy text.
 */
#include "jev/JEVRecord.h"

#include <gtest/gtest.h>

using namespace vantor;

namespace {

Currency pesos(int64_t p) {
    return Currency::fromPesos(p);
}

// Every value differs from an empty or zero default, so a field that Add fails to copy shows up in
// the tests.
JEVAddDefaults defaults(int choice = 0) {
    JEVAddDefaults d;
    d.Today = QDate(2024, 5, 20);
    d.JournalChoice = choice;
    d.UserID = QStringLiteral("CLERK");
    d.EconUnitIndex = 1;
    d.EconUnitName = QStringLiteral("PROPER");
    d.PreparedBy = QStringLiteral("ANA CRUZ");
    d.ApprovedBy = QStringLiteral("BEN REYES");
    d.PreparedPosition = QStringLiteral("Bookkeeper");
    d.ApprovedPosition = QStringLiteral("Accountant");
    return d;
}

} // namespace

TEST(JEVRecord, AddProposesTodayUntilANewVoucherWasSavedThenThatDate) {
    JEVRecord v;
    v.Add(defaults());
    EXPECT_EQ(v.Header.JEVDate, QDate(2024, 5, 20));
    // Set by hand in place of a real save. Both calls to Add get the same Today of 20 May, so the
    // second result, 31 March, can only come from this field.
    v.LastNewJEVDate = QDate(2024, 3, 31);
    v.Add(defaults());
    EXPECT_EQ(v.Header.JEVDate, QDate(2024, 3, 31));
}

TEST(JEVRecord, AddTakesTheJournalTypeFromTheBrowseChoice) {
    const struct {
        int choice;
        // Choices 0 and 1 both give COL. JournalTypeOfChoice(0) is empty, so Add has to supply COL
        // itself when no single journal is chosen.
        QString type;
    } cases[] = {{0, kJournalCOL}, {1, kJournalCOL}, {2, kJournalCKD}, {3, kJournalCSD}, {4, kJournalOTH}};
    // One record serves all cases, so each Add must also replace the type left by the one before.
    JEVRecord v;
    for (const auto& c : cases) {
        v.Add(defaults(c.choice));
        EXPECT_EQ(v.Header.JEVType, c.type) << c.choice;
    }
}

TEST(JEVRecord, AddStartsAnEmptyNewVoucherWithTheSignatoriesAndKeepsTheSide) {
    JEVRecord v;
    // Everything from here to the call of Add dirties the record: header fields, status, a line
    // and rows in five more tables. A part that Add forgets to reset then keeps its old value and
    // fails below.
    v.Header.JEVNum = QStringLiteral("100-2024-05-00001");
    v.Header.Particulars = QStringLiteral("old");
    v.Header.Side = QStringLiteral("C");
    v.Header.CKD.Payee = QStringLiteral("old payee");
    v.Header.Closing = true;
    v.JEVStatus = QStringLiteral("PENDING");
    v.JEVEditMode = QStringLiteral("UPDATE");
    // The line comes first because the rows appended to Subs next belong to the current line.
    v.AppendLine(QStringLiteral("10101010"), QStringLiteral("Cash"), pesos(100), {});
    v.Subs.append();
    v.Subs.setValue(QStringLiteral("SubAcctCode"), QStringLiteral("001"));
    v.Subs.post();
    v.CF.appendRecord({1, QStringLiteral("x"), QVariant::fromValue(pesos(5))});
    v.Multi.appendRecord({QStringLiteral("123"), QVariant::fromValue(pesos(5)), QStringLiteral("P")});
    v.Invoices.appendRecord({QStringLiteral("INV1"), QDate(2024, 1, 1)});
    v.PO.appendRecord({QStringLiteral("PO1"), QDate(2024, 1, 1)});

    v.Add(defaults());

    const JEVHeader& h = v.Header;
    EXPECT_TRUE(h.JEVNum.isEmpty());
    EXPECT_TRUE(h.Particulars.isEmpty());
    EXPECT_TRUE(h.CKD.Payee.isEmpty());
    EXPECT_FALSE(h.Closing);
    // Side is the one header value set above that must outlive Add.
    EXPECT_EQ(h.Side, QStringLiteral("C"));
    EXPECT_EQ(h.UserID, QStringLiteral("CLERK"));
    EXPECT_EQ(h.PreparedBy, QStringLiteral("ANA CRUZ"));
    EXPECT_EQ(h.ApprovedBy, QStringLiteral("BEN REYES"));
    EXPECT_EQ(h.PreparedPosition, QStringLiteral("Bookkeeper"));
    EXPECT_EQ(h.ApprovedPosition, QStringLiteral("Accountant"));
    EXPECT_EQ(h.EconUnitIndex, 1);
    // The total is kept as display text, so an empty voucher shows 0.00 and not a blank.
    EXPECT_EQ(h.DebitText, QStringLiteral("0.00"));
    // Check date and payment date start at Today as well, not empty.
    EXPECT_EQ(h.CKD.CheckDate, QDate(2024, 5, 20));
    EXPECT_EQ(h.CSD.DatePaid, QDate(2024, 5, 20));
    EXPECT_EQ(v.JEVEditMode, QStringLiteral("ADD"));
    EXPECT_TRUE(v.JEVStatus.isEmpty());
    EXPECT_TRUE(v.Tmp.isEmpty());
    EXPECT_TRUE(v.Subs.isEmpty());
    EXPECT_TRUE(v.CF.isEmpty());
    EXPECT_TRUE(v.Multi.isEmpty());
    EXPECT_TRUE(v.Invoices.isEmpty());
    EXPECT_TRUE(v.PO.isEmpty());
}

TEST(JEVRecord, PostingIndentsACreditLineAndUnindentsItWhenItBecomesADebit) {
    JEVRecord v;
    v.AppendLine(QStringLiteral("20101010"), QStringLiteral("Accounts Payable"), {}, pesos(500));
    // A line with a credit gets two blanks in front of its account name when it is posted.
    EXPECT_EQ(v.Tmp.asString(QStringLiteral("Acct")), QStringLiteral("  Accounts Payable"));

    // The same line moves from credit to debit. The name is adjusted at post(), and the two blanks
    // added earlier must come off again.
    v.Tmp.edit();
    v.Tmp.setValue(QStringLiteral("Debit"), pesos(500));
    v.Tmp.setValue(QStringLiteral("Credit"), Currency());
    v.Tmp.post();
    EXPECT_EQ(v.Tmp.asString(QStringLiteral("Acct")), QStringLiteral("Accounts Payable"));

    // With neither amount the single leading blank stays one blank: it is not stripped as on a
    // debit line nor widened to two as on a credit line.
    v.AppendLine(QStringLiteral(""), QStringLiteral(" explanation"), {}, {});
    EXPECT_EQ(v.Tmp.asString(QStringLiteral("Acct")),
              QStringLiteral(" explanation")); // neither side: as typed
    // The 500 moved from credit to debit, so the credit total falls back to zero; the explanation
    // line adds nothing to either.
    EXPECT_EQ(v.TotalDebit(), pesos(500));
    EXPECT_EQ(v.TotalCredit(), Currency());
}

TEST(JEVRecord, NestedRowsFollowTheirLine) {
    JEVRecord v;
    v.AppendLine(QStringLiteral("10102010"), QStringLiteral("Cash in Bank"), pesos(300), {});
    v.Subs.append();
    v.Subs.setValue(QStringLiteral("SubAcctCode"), QStringLiteral("001"));
    v.Subs.setValue(QStringLiteral("Debit"), pesos(300));
    v.Subs.post();
    v.Sub2.append();
    v.Sub2.setValue(QStringLiteral("Code"), QStringLiteral("A"));
    v.Sub2.post();
    v.CC.append();
    v.CC.setValue(QStringLiteral("Code"), QStringLiteral("0101"));
    v.CC.post();
    // The new line becomes the current one, so the tables nested under it look empty although the
    // first line's rows still exist.
    v.AppendLine(QStringLiteral("40101010"), QStringLiteral("Revenue"), {}, pesos(300));
    EXPECT_TRUE(v.Subs.isEmpty());
    EXPECT_TRUE(v.CC.isEmpty());

    // Going back to the first line brings its rows back, and with them the level below, Sub2,
    // which follows the current row of Subs.
    v.Tmp.first();
    ASSERT_EQ(v.Subs.recordCount(), 1);
    EXPECT_EQ(v.Subs.aggregate(QStringLiteral("TotalDebit")).value<Currency>(), pesos(300));
    EXPECT_EQ(v.Sub2.recordCount(), 1);
    EXPECT_EQ(v.CC.asString(QStringLiteral("Code")), QStringLiteral("0101"));

    // EmptySubs clears the subsidiaries of the current line but leaves its CC rows.
    v.EmptySubs();
    EXPECT_TRUE(v.Subs.isEmpty());
    EXPECT_EQ(v.CC.recordCount(), 1);
}

TEST(JEVRecord, AccountClassTests) {
    // The first digit alone decides: a code starting with 2 is payable at any length, and an empty
    // code is not.
    EXPECT_TRUE(IsPayableAcctCode(QStringLiteral("2")));
    EXPECT_TRUE(IsPayableAcctCode(QStringLiteral("20101010")));
    EXPECT_TRUE(IsPayableAcctCode(QStringLiteral("29999999")));
    EXPECT_FALSE(IsPayableAcctCode(QStringLiteral("10305010")));
    EXPECT_FALSE(IsPayableAcctCode(QStringLiteral("3")));
    EXPECT_FALSE(IsPayableAcctCode(QString()));
    // Just these four codes count as advances. 10305050 has the same first five digits and is
    // refused below, so a test on the prefix would be wrong.
    for (const char* code : {"10305010", "10305020", "10305030", "10305040"})
        EXPECT_TRUE(IsAdvanceAcctCode(QString::fromLatin1(code))) << code;
    EXPECT_FALSE(IsAdvanceAcctCode(QStringLiteral("10301010")));
    EXPECT_FALSE(IsAdvanceAcctCode(QStringLiteral("10305050")));
}

TEST(JEVRecord, TextHelpers) {
    EXPECT_EQ(StripDashesAndBlanks(QStringLiteral(" 1-01-01-010 ")), QStringLiteral("10101010"));
    // An empty text passes as all digits, so a caller that needs a number must check for empty
    // separately.
    EXPECT_TRUE(IsAllDigits(QString()));
    EXPECT_TRUE(IsAllDigits(QStringLiteral("0123")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("12a")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral(" 12")));
    EXPECT_EQ(JournalTypeOfChoice(0), QString());
    EXPECT_EQ(JournalTypeOfChoice(3), kJournalCSD);
}
