#pragma once
// The program's "today" and "now". Every date a window offers as today, every printed time and every
// "as of today" comes from here, so a test can fix the day and a report's run date is the same throughout.
//
//     const QDate today = Today();
//     ScopedClock fixed(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));   // tests: until `fixed` ends
#include <QDate>
#include <QDateTime>

namespace vantor {

QDate Today();
QDateTime Now();

// Fixes Today() and Now() at `at` while it lives; the previous clock (fixed or the system's) comes back after.
class ScopedClock {
public:
    explicit ScopedClock(const QDateTime& at);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    QDateTime previous_;
};

} // namespace vantor
