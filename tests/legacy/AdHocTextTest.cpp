// Which typed texts would step a sequence, whatever a rollback undoes.
#include "legacy/AdHocQuery.h"

#include <gtest/gtest.h>

using namespace vantor::legacy;

namespace {

// The cases pair SQL that really calls a generator with SQL that merely mentions one inside a
// literal, a comment or a quoted name. An increment of 0 still counts as a step. The doubled quote
// in 'it''s' must not hide the call after it, and MYGEN_ID must not match by its tail.
TEST(AdHocText, StepsASequenceOnlyInItsCode) {
    const struct {
        const char* sql;
        bool steps;
    } cases[] = {
        {"SELECT GEN_ID(JEVNUM_GENR, 1) FROM RDB$DATABASE", true},
        {"select gen_id (jevnum_genr, 0) from rdb$database", true},
        {"SELECT NEXT VALUE FOR JEVNUM_GENR FROM RDB$DATABASE", true},
        {"select next\n value  for x from rdb$database", true},
        {"SELECT 'GEN_ID(' FROM RDB$DATABASE", false},
        {"SELECT 1 FROM RDB$DATABASE -- GEN_ID(X, 1)", false},
        {"SELECT 1 /* NEXT VALUE FOR X */ FROM RDB$DATABASE", false},
        {"SELECT \"GEN_ID(\" FROM T", false},
        {"SELECT 'it''s' || GEN_ID(X, 1) FROM RDB$DATABASE", true},
        {"SELECT MYGEN_ID(1) FROM RDB$DATABASE", false},
        {"SELECT JEVNUM FROM JEVH", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdvancesSequence(QString::fromLatin1(c.sql)), c.steps) << c.sql;
}

} // namespace
