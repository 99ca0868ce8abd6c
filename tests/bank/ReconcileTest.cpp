// The reconciliation of a matched month and its summary: adjustments from the open lines, adjusted balances,
// clipboard texts, and the ledger adjustments kept per month.
#include "bank/Reconcile.h"
#include "bank/BankRecon.h"
#include "tests/bank/BankFixture.h"

namespace vantor::test {
namespace {

using namespace bank;

// A null pointer stands for an absent amount, which is not the same as "0": the bank lines of
// march() below use "0" for the empty side and the book lines use nullopt.
std::optional<Currency> amt(const char* text) {
    if (!text) return std::nullopt;
    return Currency::parse(QString::fromLatin1(text));
}

Currency pesos(const char* text) {
    return *amt(text);
}

// March of the fixture as the statement page leaves it after matching.
Reconciliation march() {
    // The two flags are stray, then matched. The deposit is both, since stray only says that the
    // line has no check data of a voucher. The last two lines are the open ones.
    const QList<ReconBankLine> bank{
        {"03/06/2024", "1001", amt("500"), amt("0"), false, true},
        {"03/08/2024", "1002", amt("1200"), amt("0"), false, true},
        {"03/13/2024", "", amt("0"), amt("3000"), true, true},
        {"03/28/2024", "", amt("50"), amt("0"), true, false},
        {"03/31/2024", "", amt("0"), amt("12.50"), true, false},
    };
    // The last flag is matched; only check 1003 is still open.
    const QList<ReconBookLine> book{
        {QDate(2024, 2, 10), "1001", std::nullopt, amt("500"), "ALPHA", true},
        {QDate(2024, 3, 5), "1002", std::nullopt, amt("1200"), "BETA", true},
        {QDate(2024, 3, 12), "", amt("3000"), std::nullopt, "", true},
        {QDate(2024, 3, 20), "1003", std::nullopt, amt("750"), "GAMMA", false},
    };
    return Reconcile(bank, book, pesos("13262.50"), pesos("12550"));
}

// An open line corrects the other side's balance, and its amount changes columns: the book's
// credit of 750 becomes a debit for the bank, the bank's debit of 50 a credit for the book. So
// 13,262.50 - 750 and 12,550 - 50 + 12.50 both give 12,512.50.
TEST(Reconcile, OpenLinesBecomeTheOtherSidesAdjustments) {
    const Reconciliation r = march();
    ASSERT_EQ(r.BankAdjustments.size(), 1);
    const Adjustment& check = r.BankAdjustments[0];
    EXPECT_EQ(check.Date, "03/20/2024");
    EXPECT_EQ(check.Explanation, "GAMMA");
    EXPECT_EQ(check.CheckNum, "1003");
    EXPECT_EQ(check.Debit, pesos("750"));
    EXPECT_FALSE(check.Credit.has_value());
    ASSERT_EQ(r.BookAdjustments.size(), 2);
    EXPECT_EQ(r.BookAdjustments[0].Credit, pesos("50"));
    EXPECT_EQ(r.BookAdjustments[1].Debit, pesos("12.50"));
    EXPECT_EQ(r.BookAdjustments[1].Explanation, ""); // stray, and its check number is empty
    EXPECT_EQ(r.AdjustedBank, pesos("12512.50"));
    EXPECT_EQ(r.AdjustedBook, pesos("12512.50"));
}

// An open book debit is a deposit in transit, and its number and payee are dropped. A credit shows
// its payee only if it has a check number, so X is lost and OMEGA stays. A stray bank line is
// explained by its check number, one that is not stray by nothing.
TEST(Reconcile, ExplanationsOfOpenBookLines) {
    const QList<ReconBookLine> book{
        {QDate(2024, 3, 1), "77", amt("10"), std::nullopt, "PAYEE", false}, // a debit, even with a number
        {QDate(2024, 3, 2), "", std::nullopt, amt("20"), "X", false},       // a credit without a number
        {QDate(2024, 3, 3), "78", std::nullopt, amt("30"), "OMEGA", false},
    };
    const QList<ReconBankLine> bank{{"03/04/2024", "5", amt("7"), std::nullopt, true, false},
                                    {"03/05/2024", "6", amt("8"), std::nullopt, false, false}};
    const Reconciliation r = Reconcile(bank, book, pesos("100"), pesos("100"));
    EXPECT_EQ(r.BankAdjustments[0].Explanation, kDepositInTransit);
    EXPECT_EQ(r.BankAdjustments[0].CheckNum, "");
    EXPECT_EQ(r.BankAdjustments[1].Explanation, "");
    EXPECT_EQ(r.BankAdjustments[2].Explanation, "OMEGA");
    EXPECT_EQ(r.BookAdjustments[0].Explanation, "5");
    EXPECT_EQ(r.BookAdjustments[1].Explanation, ""); // not stray
    // The credits of 20 and 30 come off the bank balance and the debit of 10 is added, which gives
    // 60. The book side loses both bank debits: 100 - 7 - 8 = 85.
    EXPECT_EQ(r.AdjustedBank, pesos("100") - pesos("50") + pesos("10"));
    EXPECT_EQ(r.AdjustedBook, pesos("85"));
    // Of the three adjustments only the credit with number 78 is an outstanding check; the one
    // without a number is not counted.
    EXPECT_EQ(OutstandingFromAdjustments(r.BankAdjustments).size(), 1);
}

// The function does not force the sides to agree: 5 and 6 stay apart.
TEST(Reconcile, NothingOpenLeavesTheBalancesAsTheyAre) {
    const Reconciliation r = Reconcile({}, {}, pesos("5"), pesos("6"));
    EXPECT_EQ(r.AdjustedBank, pesos("5"));
    EXPECT_EQ(r.AdjustedBook, pesos("6"));
    EXPECT_EQ(CopyAllText(r.BankAdjustments), "");
}

TEST(Reconcile, ClipboardTexts) {
    Reconciliation r = march();
    r.BookAdjustments[0].Explanation = "SERVICE CHARGE";
    // An absent amount leaves its column empty but keeps the TAB, and whole amounts have no
    // decimals.
    EXPECT_EQ(CopyAllText(r.BankAdjustments), "03/20/2024\tGAMMA\t1003\t750\t\r\n");
    EXPECT_EQ(CopyOutstandingText(r.BankAdjustments), "03/20/2024\tGAMMA\t1003\t750\t\r\n");
    // The book text has no check number column, so an amount follows the explanation directly:
    // debit first, then credit.
    EXPECT_EQ(CopyBookText(r.BookAdjustments),
              "03/28/2024\tSERVICE CHARGE\t\t50\r\n03/31/2024\t\t12.5\t\r\n");
    // A deposit in transit is a bank adjustment but not an outstanding check, so the text must
    // stay as it was.
    r.BankAdjustments << Adjustment{"03/12/2024", kDepositInTransit, "", std::nullopt, amt("3000")};
    EXPECT_EQ(CopyOutstandingText(r.BankAdjustments), "03/20/2024\tGAMMA\t1003\t750\t\r\n");
}

class LedgerAdjustmentsTest : public BankFixture {
protected:
    ReconMonth month(int y = 2024, int m = 3) const {
        return {QStringLiteral("100"), QStringLiteral("01"), QStringLiteral("001"), y, m};
    }
    // Puts a row straight into the table, as another month or another desk would have left it. The
    // amount is signed: negative lowers the book balance.
    void stored(int y, int m, const QString& explanation, const QString& amount) {
        exec(QStringLiteral(
                 "INSERT INTO BANKRECON (FUNDCODE, ECONUNIT, SUBACCTCODE, YYYY, MM, EXPLANATION, AMOUNT)"
                 " VALUES ('100', '01', '001', %1, %2, ?, ?)")
                 .arg(y)
                 .arg(m),
             {explanation, amount});
    }
    // StoredRows in the result is the number of rows the month itself had when read. Pass the same
    // object on to SaveLedgerAdjustments, which relies on it.
    LedgerAdjustments load(const ReconMonth& m) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        LedgerAdjustments l = LoadLedgerAdjustments(database(), w.tr(), m);
        w.commit();
        return l;
    }
    // The two open bank lines of March with explanations filled in. The one marked DM is not taken
    // over by AddExplainedAdjustments, as the row count below shows.
    QList<Adjustment> explained() const {
        QList<Adjustment> rj = march().BookAdjustments;
        rj[0].Explanation = "SERVICE CHARGE";
        rj[1].Explanation = "DM";
        return rj;
    }
};

TEST_F(LedgerAdjustmentsTest, MarchCarriesFebruaryAndSavingTwiceStoresNoDuplicates) {
    stored(2024, 2, "BANK CHARGES FEB", "-25");
    LedgerAdjustments l = load(month());
    // February's row is shown in March but not yet stored there, so it does not count.
    EXPECT_EQ(l.StoredRows, 0);
    AddExplainedAdjustments(l.Rows, explained());
    ASSERT_EQ(l.Rows.size(), 2);
    EXPECT_EQ(l.Rows[1].Explanation, "SERVICE CHARGE");
    // A credit of 50 in the adjustments becomes a signed amount of -50 in the ledger rows.
    EXPECT_EQ(l.Rows[1].Amount, pesos("-50"));

    const Reconciliation r = march();
    const ReconSummary s = Summarize(month(), r.BankBalance, r.BookBalance,
                                     OutstandingFromAdjustments(r.BankAdjustments), l.Rows);
    EXPECT_EQ(s.Title, "As of March 31, 2024");
    EXPECT_EQ(s.BankBalance, pesos("13262.50"));
    EXPECT_EQ(s.OutstandingChecks, pesos("750"));
    EXPECT_EQ(s.AdjustedBank, pesos("12512.50"));
    EXPECT_EQ(s.BookBalance, pesos("12550"));
    // -25 carried from February and -50 new give -75, so the book comes to 12,550 - 75 = 12,475.
    // The bank side stands 37.50 higher: the 25 of February and the 12.50 marked DM, which is not
    // among the rows.
    EXPECT_EQ(s.Adjustments, pesos("-75"));
    EXPECT_EQ(s.AdjustedBook, pesos("12475"));

    SaveLedgerAdjustments(database(), month(), l);
    const QString marchRows = "SELECT EXPLANATION, AMOUNT FROM BANKRECON WHERE MM = 3 ORDER BY AMOUNT";
    // Saving March stores the carried row under March too; February's own row is kept out by the
    // condition on MM.
    EXPECT_EQ(rows(marchRows), (QStringList{"SERVICE CHARGE|-50.00", "BANK CHARGES FEB|-25.00"}));

    LedgerAdjustments again = load(month());
    EXPECT_EQ(again.StoredRows, 2);
    // The same explained lines are offered again, yet the table must end with the same two rows.
    AddExplainedAdjustments(again.Rows, explained());
    SaveLedgerAdjustments(database(), month(), again);
    EXPECT_EQ(rows(marchRows), (QStringList{"SERVICE CHARGE|-50.00", "BANK CHARGES FEB|-25.00"}));
}

// The month before January is December of the year before, so both year and month have to step
// back.
TEST_F(LedgerAdjustmentsTest, JanuaryShowsDecembersRows) {
    stored(2023, 12, "INTEREST DEC", "10");
    const LedgerAdjustments l = load(month(2024, 1));
    ASSERT_EQ(l.Rows.size(), 1);
    EXPECT_EQ(l.Rows[0].Explanation, "INTEREST DEC");
}

// The rows were read when none were stored, and one has appeared since. Saving must refuse, or it
// would replace a row that this user never saw.
TEST_F(LedgerAdjustmentsTest, RowsSavedElsewhereSinceTheyWereShownAreKept) {
    const LedgerAdjustments shownHere = load(month());
    stored(2024, 3, "ANOTHER DESK", "1");
    EXPECT_THROW(SaveLedgerAdjustments(database(), month(), shownHere), std::runtime_error);
    EXPECT_EQ(rows("SELECT EXPLANATION FROM BANKRECON"), QStringList{"ANOTHER DESK"});
}

} // namespace
} // namespace vantor::test
