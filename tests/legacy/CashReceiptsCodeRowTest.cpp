// The older chart's cash receipts code row: which cells name account columns, what they match and which
// accounts they break down.
#include "legacy/LegacyJournalWorkbook.h"
#include "platform/xlsx/CodeRow.h"
#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/XlsxError.h"

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::legacy;

namespace {

// Lays the codes out from E10 to the right and reads them back with AX (column 50) as the last
// column allowed. The list must contain the "*" end mark, because a row without one by AX makes
// readCodeRow throw.
LegacyCodeLists read(const QStringList& codes) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    for (int i = 0; i < codes.size(); ++i)
        s.setText({10, 5 + i}, codes[i]);
    return CashReceiptsCodeLists(xlsx::readCodeRow(s, 10, 5, 50));
}

TEST(CashReceiptsCodeRow, SidesSectionsSubsidiariesAndSundryColumns) {
    // The first letter gives the side and the second the section, so CD101 is a credit column of
    // section D. Lower case is raised, and the blank cell before DC110-0001 does not end the row.
    const LegacyCodeLists lists = read({"dc101", "CC431", "CACCTCODE", "CDEBIT", "CCREDIT", "DD110-01",
                                        "CD101", "DACCTCODE", "DDEBIT", "DCREDIT", "", "DC110-0001", "*"});
    EXPECT_EQ(lists.DebitColumns(), QStringList({"DC101", "DD110-01", "DC110-0001"}));
    EXPECT_EQ(lists.CreditColumns(), QStringList({"CC431", "CD101"}));
    // Two codes break down account 110, yet it is listed once; 101 has no dashed code and stays
    // out.
    EXPECT_EQ(lists.Exclusion(), QStringList{"110"});
    EXPECT_TRUE(lists.HasDebitColumn(QStringLiteral("DD110-01")));
    // Nine characters are matched: a longer code never receives an amount.
    EXPECT_FALSE(lists.HasDebitColumn(QStringLiteral("DC110-0001")));
    // DACCTCODE has nine characters and would fit the matching width, so it is turned down as a
    // sundry heading and not for its length.
    EXPECT_FALSE(lists.HasDebitColumn(QStringLiteral("DACCTCODE")));
}

TEST(CashReceiptsCodeRow, AnEndMarkPastColumnAXIsRefusedNamingTheRow) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    s.setText({10, 5}, QStringLiteral("DC101"));
    s.setText({10, 51}, QStringLiteral("*")); // AY
    try {
        xlsx::readCodeRow(s, 10, 5, 50);
        // Reached when nothing was thrown; FAIL records the failure and leaves the test.
        FAIL() << "no end mark by AX";
    } catch (const xlsx::XlsxError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("code row 10"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("AX")));
    }
}

} // namespace
