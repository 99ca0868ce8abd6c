// The cash receipts code row and the placement of a collection's lines into its rows.
#include "journals/CashReceiptsJournal.h"
#include "journals/JournalColumns.h"
#include "platform/xlsx/Workbook.h"

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::journals;

namespace {

// A code row E10 onwards from `codes`, read as the export reads it.
JournalColumns columns(const QStringList& codes) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    for (int i = 0; i < codes.size(); ++i)
        s.setText({10, 5 + i}, codes[i]);
    return ParseJournalColumns(xlsx::readCodeRow(s, 10, 5), 2, 15);
}

Currency pesos(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

ReceiptLine line(const char* acct, const char* debit, const char* credit, int n) {
    return {QString::fromLatin1(acct), QStringLiteral("name"), pesos(debit), pesos(credit), n};
}

const QStringList kTemplate = {QString(),
                               QStringLiteral("DC10101010"),
                               QStringLiteral("DD10102010"),
                               QStringLiteral("CC40201010"),
                               QStringLiteral("CACCTCODE"),
                               QStringLiteral("CDEBIT"),
                               QStringLiteral("CCREDIT"),
                               QStringLiteral("DACCTCODE"),
                               QStringLiteral("DDEBIT"),
                               QStringLiteral("DCREDIT"),
                               QStringLiteral("*")};

} // namespace

TEST(CashReceiptsColumns, CodeRowParsed) {
    const JournalColumns c =
        columns({QString(), QStringLiteral("DC10101010"), QStringLiteral("dd10102010"),
                 QStringLiteral("CC40201010"), QStringLiteral("DC10301010-005"), QStringLiteral("CACCTCODE"),
                 QStringLiteral(" DC99999999"), QString(), QStringLiteral("*")});
    EXPECT_EQ(c.LastColumn, 12);
    EXPECT_EQ(c.DebitColumns, (QStringList{"DC10101010", "DD10102010", "DC10301010-005"}));
    EXPECT_EQ(c.CreditColumns, QStringList{"CC40201010"});
    EXPECT_EQ(c.Breakdown, QStringList{"10301010"});
    EXPECT_EQ(c.DebitList, QStringLiteral(" DC10101010  DD10102010  DC10301010-005 "));
    EXPECT_EQ(c.Code(10), QStringLiteral("CACCTCODE"));  // a field, not an account column
    EXPECT_EQ(c.Code(11), QStringLiteral("DC99999999")); // a leading blank names no account column
    EXPECT_TRUE(c.HasDebitColumn(QStringLiteral("DC10301010-005")));
    EXPECT_FALSE(c.HasDebitColumn(QStringLiteral("DC10301010")));
    EXPECT_FALSE(c.HasCreditColumn(QStringLiteral("DC10101010")));
    EXPECT_EQ(c.MainAccount(QStringLiteral("DC10301010-005")), QStringLiteral("10301010"));

    // No "*" from E to BR: refused, the row left as it was.
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    s.setText({10, 6}, QStringLiteral("DC10101010"));
    s.setText({10, 71}, QStringLiteral("*")); // BS: beyond the code table
    EXPECT_THROW(xlsx::readCodeRow(s, 10, 5), xlsx::XlsxError);
    EXPECT_EQ(s.text({10, 6}), QStringLiteral("DC10101010"));
}

TEST(CashReceiptsPlacement, LinesGoToTheirColumnsOrTheSundryFields) {
    const JournalColumns cols = columns(kTemplate);
    {
        // The worked example: one row.
        const auto rows = PlaceCollection({line("10101010", "1500", "0", 1), line("40201010", "0", "1000", 2),
                                           line("20201010", "0", "500", 3)},
                                          cols);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Amounts.value("DC10101010"), pesos("1500"));
        EXPECT_EQ(rows[0].Amounts.value("CC40201010"), pesos("1000"));
        EXPECT_EQ(rows[0].CAcctCode, QStringLiteral("20201010"));
        EXPECT_EQ(rows[0].CCredit, pesos("500"));
    }
    {
        // A bank line first: every line is of kind D; the revenue credit has no kind-D column.
        const auto rows =
            PlaceCollection({line("10102010", "800", "0", 1), line("40201010", "0", "800", 2)}, cols);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Amounts.value("DD10102010"), pesos("800"));
        EXPECT_EQ(rows[0].DAcctCode, QStringLiteral("40201010"));
        EXPECT_EQ(rows[0].DCredit, pesos("800"));
        EXPECT_TRUE(rows[0].Amounts.value("CC40201010").isZero());
    }
    {
        // A bank line second: line 1 keeps kind C.
        const auto rows =
            PlaceCollection({line("40201010", "0", "300", 1), line("10102010", "300", "0", 2)}, cols);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Amounts.value("CC40201010"), pesos("300"));
        EXPECT_EQ(rows[0].Amounts.value("DD10102010"), pesos("300"));
    }
    {
        // Two debits to one account take rows 1 and 2; a zero line goes nowhere.
        const auto rows = PlaceCollection({line("10101010", "100", "0", 1), line("10101010", "250", "0", 2),
                                           line("40201010", "0", "350", 3), line("20201010", "0", "0", 4)},
                                          cols);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].Amounts.value("DC10101010"), pesos("100"));
        EXPECT_EQ(rows[1].Amounts.value("DC10101010"), pesos("250"));
        EXPECT_TRUE(rows[0].CAcctCode.isEmpty());
    }
    {
        // 101 debit lines to one column: 101 rows, nothing dropped.
        std::vector<ReceiptLine> lines;
        for (int i = 1; i <= 101; ++i)
            lines.push_back(line("10101010", "1", "0", i));
        lines.push_back(line("40201010", "0", "101", 102));
        const auto rows = PlaceCollection(lines, cols);
        ASSERT_EQ(rows.size(), 101u);
        EXPECT_EQ(rows[100].Amounts.value("DC10101010"), pesos("1"));
    }
    {
        // Lines are taken in line order, whatever order they came in.
        const auto rows =
            PlaceCollection({line("40201010", "0", "5", 2), line("10102010", "5", "0", 1)}, cols);
        EXPECT_EQ(rows[0].DAcctCode, QStringLiteral("40201010"));
    }
    // No voucher lines: still one row.
    EXPECT_EQ(PlaceCollection({}, cols).size(), 1u);
}
