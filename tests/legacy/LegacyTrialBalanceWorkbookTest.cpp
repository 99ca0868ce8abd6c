// The trial balance workbook's two layouts on the March book: laid out from row 9 with each asset followed by
// its accumulated depreciation, or placed beside the codes the template lists.
#include "legacy/LegacyTrialBalanceWorkbook.h"
#include "platform/xlsx/Workbook.h"
#include "tests/legacy/LegacyBook.h"

using namespace vantor;
using namespace vantor::legacy;
using xlsx::CellRef;

namespace {

// Both layouts start from the same computed rows, kept in tb. A test that needs other rows changes
// a copy, so the sheet writer is exercised without touching the stored month.
class LegacyTrialBalanceWorkbookTest : public test::LegacyBook {
protected:
    void SetUp() override {
        LegacyBook::SetUp();
        const LegacyPeriod march{QStringLiteral("100"), 2005, 3};
        // Posting must come before the computation, which reads the totals that posting stores.
        LegacyPostToLedgers(database()).run(march);
        tb = ComputeLegacyTrialBalance(database(), march);
    }
    static QString at(xlsx::Worksheet& s, const char* cell) { return s.text(CellRef::parse(QString::fromLatin1(cell))); }
    LegacyTrialBalance tb;
};

TEST_F(LegacyTrialBalanceWorkbookTest, AutomaticLayoutPutsEachDepreciationAfterItsAsset) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    // The true argument selects the automatic layout, which needs nothing on the sheet beforehand;
    // false makes the writer follow codes already there.
    WriteLegacyTrialBalanceSheet(s, tb.Rows, true, QStringLiteral("PROVINCE OF TESTING"), 2005, 3);
    EXPECT_EQ(at(s, "A1"), QStringLiteral("PROVINCE OF TESTING"));
    EXPECT_EQ(at(s, "A3"), QStringLiteral("MONTH: MARCH, 2005"));
    QStringList codes;
    // Eight accounts fill rows 9 to 16 of column G. Row 17 is read as well, to show that nothing
    // is written after the last one.
    for (int row = 9; row <= 17; ++row)
        codes << s.text({row, 7});
    EXPECT_EQ(codes, QStringList({"101", "110", "221", "321", "401", "431", "631", "801", ""}));
    EXPECT_EQ(at(s, "A9"), QStringLiteral("Account 101"));
    // Amounts go in as plain numbers, without the grouping and decimals of the grid's "6,200.00".
    EXPECT_EQ(at(s, "H9"), QStringLiteral("6200"));
    EXPECT_EQ(at(s, "I9"), QString()); // a zero side stays empty
    // The transfer is off in this book, so 110 stays a negative debit in H.
    EXPECT_EQ(at(s, "H10"), QStringLiteral("-600"));
    EXPECT_EQ(at(s, "I12"), QStringLiteral("2000"));
    EXPECT_EQ(at(s, "H12"), QString());
}

TEST_F(LegacyTrialBalanceWorkbookTest, AnAccumulatedDepreciationWithoutItsAssetIsLeftOut) {
    QList<LegacyTrialBalanceRow> rows = tb.Rows;
    // Without 221 nothing leads to 321, since the automatic layout places accumulated depreciation
    // through its asset. Row 11 therefore holds 401, and 321 leaves no gap.
    rows.removeIf([](const LegacyTrialBalanceRow& r) { return r.AcctCode == QLatin1String("221"); });
    xlsx::Workbook wb = xlsx::Workbook::create();
    WriteLegacyTrialBalanceSheet(wb.sheet(1), rows, true, QStringLiteral("#"), 2005, 3);
    EXPECT_EQ(wb.sheet(1).text({10, 7}), QStringLiteral("110"));
    EXPECT_EQ(wb.sheet(1).text({11, 7}), QStringLiteral("401"));
}

TEST_F(LegacyTrialBalanceWorkbookTest, TemplateLayoutFillsTheListedCodesUpToTheEndMark) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    s.setText(CellRef::parse(u"G9"), QStringLiteral("401"));
    // No trial balance row has the code 999, so this line of the template must come through
    // untouched, including its own text in A10.
    s.setText(CellRef::parse(u"G10"), QStringLiteral("999"));
    s.setText(CellRef::parse(u"A10"), QStringLiteral("as the template has it"));
    s.setText(CellRef::parse(u"G11"), QStringLiteral("/*"));
    s.setText(CellRef::parse(u"G12"), QStringLiteral("101")); // past the end mark
    WriteLegacyTrialBalanceSheet(s, tb.Rows, false, QStringLiteral("#"), 2005, 3);
    EXPECT_EQ(at(s, "A9"), QStringLiteral("Account 401"));
    EXPECT_EQ(at(s, "I9"), QStringLiteral("13000"));
    EXPECT_EQ(at(s, "H9"), QString());
    EXPECT_EQ(at(s, "A10"), QStringLiteral("as the template has it"));
    EXPECT_EQ(at(s, "H10"), QString());
    // 101 does have a balance, so an empty A12 shows that reading stopped at the mark in G11.
    EXPECT_EQ(at(s, "A12"), QString());
    EXPECT_EQ(LegacyTrialBalanceOutputName(2005, 3), QStringLiteral("2005 March Trial Balance.xls"));
}

} // namespace
