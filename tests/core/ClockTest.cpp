// The program's clock: the system's, or the moment a test fixes, restored in turn.
#include "core/Clock.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(Clock, AFixedMomentHoldsUntilItGoesAndTheOneBeforeReturns) {
    const QDate system = QDate::currentDate();
    EXPECT_LE(std::abs(Today().daysTo(system)), 1);
    {
        ScopedClock outer(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
        EXPECT_EQ(Today(), QDate(2024, 3, 15));
        {
            ScopedClock inner(QDateTime(QDate(2016, 12, 31), QTime(23, 59)));
            EXPECT_EQ(Now(), QDateTime(QDate(2016, 12, 31), QTime(23, 59)));
        }
        EXPECT_EQ(Now(), QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    }
    EXPECT_LE(std::abs(Today().daysTo(QDate::currentDate())), 1);
}

} // namespace
} // namespace vantor
