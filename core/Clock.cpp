/*
 * Holds one optional fixed time that Now() prefers over the system clock; nested ScopedClock
 * objects must end in reverse order to restore it.
 */
#include "core/Clock.h"

namespace vantor {

namespace {
QDateTime& fixedAt() {
    static QDateTime at; // invalid: the system's clock
    return at;
}
} // namespace

QDateTime Now() {
    return fixedAt().isValid() ? fixedAt() : QDateTime::currentDateTime();
}

QDate Today() {
    return Now().date();
}

ScopedClock::ScopedClock(const QDateTime& at) : previous_(fixedAt()) {
    fixedAt() = at;
}

ScopedClock::~ScopedClock() {
    fixedAt() = previous_;
}

} // namespace vantor
