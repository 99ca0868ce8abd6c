// The physical count: the accounts offered, the estimate per asset and the print.
#include "platform/report/ReportOutput.h"
#include "property/PhysicalCount.h"
#include "tests/property/PropertyFixture.h"
#include "tests/support/report/ReportTestSupport.h"

namespace vantor::test {
namespace {

using namespace vantor::property;

class PhysicalCountTest : public PropertyFixture {
protected:
    // The useful life is fixed at 10 years, which differs from the 20 years the estimate uses, so
    // the two cannot be confused in the results.
    void asset(const QString& number, const QString& acct, const QString& cost, const QString& date) {
        exec("INSERT INTO ASSETS (ASSETNUMBER, ASSETNAME, ASSETACCTCODE, PURCHASECOST, PURCHASEDATE, USEFULLIFE)"
             " VALUES (?, ?, ?, ?, ?, 10)",
             {number, "Asset " + number, acct, cost, date});
    }
};

// Each rejected code breaks the pattern in its own way: 10601010 lies below 107, 10705021 ends in
// 1, and 1070502, 1099 and 108 are too short. 10990000 has the right length and a final zero and
// is still left out, so those two conditions alone are not enough.
TEST_F(PhysicalCountTest, OffersTheEightDigitPropertyAccountsWithZeroAsEighthCharacter) {
    for (const char* code : {"10601010", "10701010", "10705020", "10705021", "1070502", "10990000", "1099", "108"})
        chart(code, QStringLiteral("Account %1").arg(code));
    QStringList codes;
    for (const PropertyAccount& a : PropertyAccounts(database()))
        codes << a.Code;
    EXPECT_EQ(codes, (QStringList{"10701010", "10705020"}));
}

// A year's estimate is the cost less a tenth, spread over 20 years: 9,000 / 20 = 450 for a cost of
// 10,000. Five years make 2,250, twenty reach the cap of 9,000 exactly, and later years add
// nothing.
TEST(PhysicalCountEstimate, UsesTwentyYearsAndATenthLeftCappedAtNineTenths) {
    const QDate today(2024, 3, 15);
    const struct {
        QDate acquired;
        int used;
        const char* depr;
    } cases[] = {
        {QDate(2019, 3, 14), 5, "2250"},
        {QDate(1999, 1, 10), 25, "9000"}, // 11,250.00 uncapped: the book value would be negative
        {QDate(2004, 3, 15), 20, "9000"},
        {QDate(2023, 3, 17), 0, "0"},     // under a year (365.25 days)
        {QDate(2029, 3, 16), 5, "2250"},  // a date after today counts the same way
    };
    // Used years are whole years of 365.25 days, with the fraction dropped. From 15 March 2004 to
    // the test date is 7,305 days, exactly 20 years; from 17 March 2023 it is 364 days, which
    // gives 0.
    for (const auto& c : cases) {
        EXPECT_EQ(UsedYears(c.acquired, today), c.used) << c.acquired.toString().toStdString();
        EXPECT_EQ(EstimatedDepreciation(Currency::fromPesos(10000), c.used),
                  Currency::parse(QString::fromLatin1(c.depr)).value())
            << c.acquired.toString().toStdString();
    }
}

TEST_F(PhysicalCountTest, ListsTheAccountsAssetsWithTheEstimateAndPrintsTheTotal) {
    // The assets are inserted out of order and come back by number, so 000001 is expected first.
    asset("000002", "10705020", "10000", "2019-03-14");
    asset("000001", "10705020", "10000", "1999-01-10");
    asset("000003", "10705020", "5000", "2024-01-02");
    asset("000009", "10601010", "777", "2020-01-01"); // another account
    const QList<CountedAsset> list = CountAssets(database(), "10705020", QDate(2024, 3, 15));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].Number, "000001");
    EXPECT_EQ(list[0].Depr, cur("9000"));
    EXPECT_EQ(list[0].BookValue, cur("1000"));
    // The stored life of 10 years is reported but takes no part in the estimate; with it, five
    // years would give 4,500.00 instead of 2,250.00.
    EXPECT_EQ(list[1].UsedLife, 5);
    EXPECT_EQ(list[1].Depr, cur("2250"));
    EXPECT_EQ(list[1].BookValue, cur("7750"));
    EXPECT_EQ(list[2].Depr, cur("0"));
    EXPECT_EQ(list[2].BookValue, cur("5000"));
    EXPECT_EQ(list[2].UsefulLife, 10);

    PhysicalCountReport r = LayoutPhysicalCount({"10705020", "Office Equipment"}, list, "PROVINCE OF VESTRA",
                                                "Capital Town");
    const QString pdf = dir.file("count.pdf");
    ASSERT_TRUE(report::writePdf(r.Report.layout(), pdf));
    const QString text = pdfText(pdf);
    // The text is read back from the written PDF. 13,750.00 is the total of the book values:
    // 1,000.00 + 7,750.00 + 5,000.00.
    for (const char* expected : {"PROVINCE OF VESTRA", "REPORT ON THE PHYSICAL COUNT OF PROPERTY, PLANT AND EQUIPMENT",
                                 "10705020", "Office Equipment", "Net Book Value", "7,750.00", "13,750.00", "1999"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// With no asset rows to print, the 0.00 looked for can come only from the total line.
TEST_F(PhysicalCountTest, AnAccountWithoutAssetsPrintsTheHeadingsAndAZeroTotal) {
    PhysicalCountReport r = LayoutPhysicalCount({"10705020", "Office Equipment"}, {}, "PROVINCE", "Town");
    const QString pdf = dir.file("empty.pdf");
    ASSERT_TRUE(report::writePdf(r.Report.layout(), pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Acquisition Cost"));
    EXPECT_TRUE(text.contains("0.00"));
}

} // namespace
} // namespace vantor::test
