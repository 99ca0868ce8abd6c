// The accountant's advice: the pending checks by bank account, numbering, storing with the marks on the
// checks, all or nothing, reading back, and the print.
#include "checks/AdviceStore.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportOutput.h"
#include "tests/checks/AdviceFixture.h"
#include "tests/support/report/ReportTestSupport.h"

#include <gtest/gtest.h>

namespace vantor::test {
namespace {

using checks::Advice;
using checks::AdviceLine;
using checks::PendingChecks;

// Tests the advice store against the seeded checks without a window. draft takes the place of the
// user's ticking: it refreshes the pending checks and copies the wanted lines of the first bank
// account into an Advice, which SaveAdvice numbers, stores and marks on the checks. A stored check
// no longer counts as pending, and LoadAdvice and FindAdvicesByPayee read the advice back. After a
// refused save the tests look at the tables or sequences to show that nothing stays half done.
class AdviceStoreTest : public AdviceFixture {
protected:
    static QStringList numbersOf(const PendingChecks& p, const checks::BankAccountRow& a) {
        QStringList out;
        for (const checks::PendingCheck& c : p.Checks)
            if (a.holds(c)) out << c.CheckNum;
        return out;
    }
    // Lines follow the pending list and not the order of checkNumbers, and a number that is not
    // pending is left out without an error. The accountant stays unset, for SaveAdvice to fill in
    // from CONFIG.
    Advice draft(const QStringList& checkNumbers) {
        const PendingChecks p = checks::RefreshPendingChecks(database(), Today());
        Advice a;
        a.Bank = QStringLiteral("10001001");
        a.AccountNum = QStringLiteral("0012-3456-78");
        a.Representative = QStringLiteral("JUAN DELA CRUZ");
        for (const AdviceLine& l : checks::AdviceLinesOf(database(), p, p.BankAccounts.first(), a.AccountNum))
            if (checkNumbers.contains(l.CheckNum)) a.Lines << l;
        return a;
    }
};

TEST_F(AdviceStoreTest, PendingChecksByBankAccountOfTheirOwnUnit) {
    // Both accounts are fund 100 and subsidiary 001; the unit alone keeps check 2008 away from
    // 2001 to 2003.
    const PendingChecks p = checks::RefreshPendingChecks(database(), Today());
    ASSERT_EQ(p.BankAccounts.size(), 2);
    EXPECT_EQ(p.BankAccounts[0].FundCode + "/" + p.BankAccounts[0].EconUnit + "/" +
                  p.BankAccounts[0].SubAcctCode,
              "100/01/001");
    EXPECT_EQ(p.BankAccounts[0].AccountName, "LBP Main Branch");
    EXPECT_EQ(numbersOf(p, p.BankAccounts[0]), (QStringList{"2001", "2002", "2003"}));
    EXPECT_EQ(p.BankAccounts[1].FundCode + "/" + p.BankAccounts[1].EconUnit + "/" +
                  p.BankAccounts[1].SubAcctCode,
              "100/03/001");
    EXPECT_EQ(numbersOf(p, p.BankAccounts[1]), QStringList{"2008"});
    EXPECT_EQ(p.Checks[1].Amount, *Currency::parse(u"234.50"));
    EXPECT_EQ(p.Checks[1].CheckDate, QDate(2023, 5, 21));

    const QList<AdviceLine> lines = checks::AdviceLinesOf(database(), p, p.BankAccounts[0], "0012-3456-78");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].Particulars, "Payment to ACME SUPPLY");
    EXPECT_EQ(lines[0].AcctNum, "0012-3456-78");
}

TEST_F(AdviceStoreTest, StoresTheTickedChecksUnderTheNextNumber) {
    const Advice stored = checks::SaveAdvice(database(), "100", draft({"2001", "2002"}), Today());
    // Fund, then year and month of the given day, then a number padded to four digits.
    EXPECT_EQ(stored.AdviceNum, "100-2024-03-0001");
    EXPECT_EQ(rows("SELECT ADVICENUM, ADVICEDATE, BANK, ACCOUNTNUM, ACCOUNTANT, REPRESENTATIVE,"
                   " ACCOUNTANTDESIGNATION FROM ADVICEH"),
              QStringList{"100-2024-03-0001|2024-03-15|10001001|0012-3456-78|MARIA CRUZ|JUAN DELA CRUZ|"
                          "Municipal Accountant"});
    EXPECT_EQ(rows("SELECT LINENUM, CHECKNUM, AMOUNT, PAYEE FROM ADVICED ORDER BY LINENUM"),
              (QStringList{"1|2001|1000.00|ACME SUPPLY", "2|2002|234.50|J CRUZ"}));
    EXPECT_EQ(rows("SELECT JEVNUM FROM JEVDATACKD WHERE ADVICENUM = '100-2024-03-0001' ORDER BY JEVNUM"),
              (QStringList{"V-2001", "V-2002"}));
    const PendingChecks left = checks::RefreshPendingChecks(database(), Today());
    EXPECT_EQ(numbersOf(left, left.BankAccounts.first()), QStringList{"2003"});

    // The print date is a day after the advice date, so Mar 16 in the text has to come from this
    // argument. The total is 1,000.00 + 234.50 = 1,234.50.
    const report::PageModel pages = checks::LayoutAdvice(
        stored, {QStringLiteral("MUNICIPALITY OF ARGAO"), QStringLiteral("PROVINCE OF CEBU"),
                 QStringLiteral("LAND BANK"), QStringLiteral("Argao, Cebu"), QDate(2024, 3, 16)});
    EXPECT_EQ(pages.setup.paperKind, report::PaperKind::A4);
    const QString pdf = dir.file(QStringLiteral("advice.pdf"));
    ASSERT_TRUE(report::writePdf(pages, pdf));
    // Runs of white space become single blanks, so a line break within the amount in words does
    // not spoil the match.
    const QString text = pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("1,234.50"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("ONE THOUSAND TWO HUNDRED THIRTY FOUR PESOS AND 50/100 ONLY")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("100-2024-03-0001")));
    EXPECT_TRUE(text.contains(QStringLiteral("Mar 16, 2024")));
}

TEST_F(AdviceStoreTest, NumbersByFundAndStoresAllOrNothing) {
    // Fund 200 draws on GENR2 and 30001 on GENR3. After 12344 comes 12345, which keeps its five
    // digits; after 4 comes 5, padded to 0005. An advice without lines is stored as well.
    exec(QStringLiteral("ALTER SEQUENCE ADVICENUM_GENR2 RESTART WITH 12344"));
    Advice none;
    EXPECT_EQ(checks::SaveAdvice(database(), "200", none, Today()).AdviceNum, "200-2024-03-12345");
    exec(QStringLiteral("ALTER SEQUENCE ADVICENUM_GENR3 RESTART WITH 4"));
    EXPECT_EQ(checks::SaveAdvice(database(), "30001", none, Today()).AdviceNum, "30001-2024-03-0005");

    // GEN_ID with step 0 reads a sequence without moving it. Sequences do not roll back, so equal
    // values show that fund 400 was refused before a number was drawn from these two.
    const QStringList before =
        rows("SELECT GEN_ID(ADVICENUM_GENR1, 0), GEN_ID(ADVICENUM_GENR2, 0) FROM RDB$DATABASE");
    try {
        checks::SaveAdvice(database(), "400", draft({"2001"}), Today());
        ADD_FAILURE() << "stored";
    } catch (const checks::AdviceError& e) {
        EXPECT_EQ(e.message(), "Fund 400 has no advice numbers.");
    }
    EXPECT_EQ(rows("SELECT GEN_ID(ADVICENUM_GENR1, 0), GEN_ID(ADVICENUM_GENR2, 0) FROM RDB$DATABASE"),
              before);

    exec(QStringLiteral("CREATE EXCEPTION ADVICE_TEST_REFUSED 'refused by the test'"));
    // Fails on the second of three lines, when the header and the first line may be written
    // already; the zero counts below show that they are taken back.
    exec(QStringLiteral("CREATE TRIGGER ADVICE_TEST_REFUSE FOR ADVICED BEFORE INSERT AS BEGIN"
                        " IF (NEW.LINENUM = 2) THEN EXCEPTION ADVICE_TEST_REFUSED; END"));
    EXPECT_THROW(checks::SaveAdvice(database(), "100", draft({"2001", "2002", "2003"}), Today()),
                 db::DbError);
    // Restricted to '100-' because the advices saved above for funds 200 and 30001 remain in the
    // table.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ADVICEH WHERE ADVICENUM STARTING '100-'"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM JEVDATACKD WHERE ADVICENUM STARTING '100-'"), QStringList{"0"});
}

TEST_F(AdviceStoreTest, ACheckTakenMeanwhileIsRefused) {
    const Advice a = draft({"2001", "2002"});
    // Another advice takes 2002 between draft and save. The save has to learn this from the
    // database, as the draft still lists both checks, and 2001 must not keep a mark either.
    exec(QStringLiteral("UPDATE JEVDATACKD SET ADVICENUM = 'OTHER' WHERE JEVNUM = 'V-2002'"));
    EXPECT_THROW(checks::SaveAdvice(database(), "100", a, Today()), checks::AdviceError);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ADVICEH"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT ADVICENUM FROM JEVDATACKD WHERE JEVNUM = 'V-2001'"), QStringList{""});
}

TEST_F(AdviceStoreTest, RetrievesByNumberOrPayee) {
    const Advice stored = checks::SaveAdvice(database(), "100", draft({"2001", "2002"}), Today());
    const std::optional<Advice> back = checks::LoadAdvice(database(), stored.AdviceNum);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->AdviceDate, QDate(2024, 3, 15));
    EXPECT_EQ(back->Bank, "10001001");
    EXPECT_EQ(back->Accountant, "MARIA CRUZ");
    ASSERT_EQ(back->Lines.size(), 2);
    EXPECT_EQ(back->Lines[1].CheckNum, "2002");
    EXPECT_EQ(back->Lines[1].Amount, *Currency::parse(u"234.50"));
    EXPECT_FALSE(checks::LoadAdvice(database(), "100-2024-03-9999").has_value());

    // Part of the name in lower case finds ACME SUPPLY, while '%' finds nothing: it is taken as a
    // plain character and not as a wildcard.
    const auto found = checks::FindAdvicesByPayee(database(), "acme");
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].first, stored.AdviceNum);
    EXPECT_TRUE(checks::FindAdvicesByPayee(database(), "%").isEmpty());
}

} // namespace
} // namespace vantor::test
