/*
 * Pins Now() and Today() with two nested ScopedClock objects, leaves their scopes one by one, and
 * checks that each exit restores the time source that was in force before.
 */
#include "core/Clock.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(ClockTest, AFixedClockHoldsWhileItLivesAndNestedOnesGiveBackTheOuter) {
    const QDateTime outer(QDate(2024, 3, 15), QTime(9, 30));
    const QDateTime inner(QDate(2023, 12, 31), QTime(23, 59));
    {
        ScopedClock a(outer);
        EXPECT_EQ(Now(), outer);
        EXPECT_EQ(Today(), QDate(2024, 3, 15));
        {
            ScopedClock b(inner);
            EXPECT_EQ(Today(), QDate(2023, 12, 31));
        }
        EXPECT_EQ(Now(), outer);
    }
    // The system's clock again.
    const QDate system = QDate::currentDate();
    // The system date is read first, so a midnight between the two reads can only put Today() one
    // day ahead.
    const QDate today = Today();
    EXPECT_TRUE(today == system || today == system.addDays(1));
}
