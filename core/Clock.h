#pragma once
// The program's "today" and "now". Everything that dates a record or a period by the calendar asks here, so a
// test can fix the day:
//
//     ScopedClock clock(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
//     ... Today() is 2024-03-15 until `clock` goes ...
#include <QDate>
#include <QDateTime>

namespace vantor {

QDate Today();
QDateTime Now();

// While it lives, Today() and Now() answer its moment; the clock before it comes back when it goes.
class ScopedClock {
public:
    explicit ScopedClock(const QDateTime& now);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    QDateTime previous_;
};

} // namespace vantor
