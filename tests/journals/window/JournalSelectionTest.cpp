/*
 * Checks how a fund and a unit choice become an economic unit code and an SQL condition, and how a
 * year and month become date bounds. In the unit cases EconUnitOfSelection finds the code first,
 * and EconUnitCondition then builds the condition from the selection that holds it. The period
 * case needs no database.
 */
#include "journals/JournalSelection.h"
#include "platform/db/Transaction.h"
#include "tests/journals/window/JournalsFixture.h"

namespace vantor::test {
namespace {

using journals::JournalSelection;
using journals::UnitChoice;

class JournalSelectionTest : public JournalsTest {};

TEST_F(JournalSelectionTest, UnitCodeAndConditionFollowTheFundAndTheChoice) {
    addEconUnit(QStringLiteral("00"), QStringLiteral("CONSOLIDATED"));
    addEconUnit(QStringLiteral("01"), QStringLiteral("PROPER"));
    addEconUnit(QStringLiteral("02"), QStringLiteral("ENTERPRISE"));
    addEconUnit(QStringLiteral("03"), QStringLiteral("PUBLIC MARKET"));
    // ENTERPRISE gives code 02, yet its condition is > 01, which takes in 02 and 03 together;
    // PUBLIC MARKET is matched alone by = 03. Fund 200 with that same choice gives 00 and no
    // condition. An unknown name also gives 00 but keeps the condition = 00, so it does not widen
    // to every unit as Consolidated does.
    struct Case {
        const char* fund;
        UnitChoice unit;
        const char* enterprise;
        const char* code;
        const char* sql;
        const char* value;
    } cases[] = {
        {"100", UnitChoice::Consolidated, "", "00", "", ""},
        {"100", UnitChoice::Proper, "", "01", " AND H.ECONUNIT = :UNIT", "01"},
        {"100", UnitChoice::Enterprise, "ENTERPRISE", "02", " AND H.ECONUNIT > :UNIT", "01"},
        {"100", UnitChoice::Enterprise, "PUBLIC MARKET", "03", " AND H.ECONUNIT = :UNIT", "03"},
        {"200", UnitChoice::Enterprise, "PUBLIC MARKET", "00", "", ""},
        {"100", UnitChoice::Enterprise, "NO SUCH UNIT", "00", " AND H.ECONUNIT = :UNIT", "00"},
    };
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fund) + " " + c.enterprise);
        JournalSelection s;
        s.FundCode = QString::fromLatin1(c.fund);
        s.Unit = c.unit;
        s.EconUnit =
            journals::EconUnitOfSelection(w.tr(), s.FundCode, c.unit, QString::fromLatin1(c.enterprise));
        EXPECT_EQ(s.EconUnit, QString::fromLatin1(c.code));
        const journals::SqlCondition cond = journals::EconUnitCondition(s, QStringLiteral("H.ECONUNIT"));
        EXPECT_EQ(cond.Sql, QString::fromLatin1(c.sql));
        EXPECT_EQ(cond.Unit, QString::fromLatin1(c.value));
    }
}

TEST(JournalSelectionPeriod, IsAHalfOpenMonth) {
    JournalSelection s;
    s.Year = 2024;
    s.Month = 12;
    EXPECT_EQ(s.PeriodStart(), QDate(2024, 12, 1));
    // December rolls over into the next year. The end is the first day outside the period, so
    // dates are compared with < and not <=.
    EXPECT_EQ(s.PeriodEnd(), QDate(2025, 1, 1));
}

} // namespace
} // namespace vantor::test
