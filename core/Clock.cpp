#include "core/Clock.h"

namespace vantor {

namespace {
QDateTime& fixed() {
    static QDateTime moment; // invalid: the system clock
    return moment;
}
} // namespace

QDateTime Now() {
    return fixed().isValid() ? fixed() : QDateTime::currentDateTime();
}

QDate Today() {
    return Now().date();
}

ScopedClock::ScopedClock(const QDateTime& now) : previous_(fixed()) {
    fixed() = now;
}

ScopedClock::~ScopedClock() {
    fixed() = previous_;
}

} // namespace vantor
