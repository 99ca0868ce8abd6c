#pragma once
// Readable failure messages for the Qt and currency values the tests compare.
#include "platform/db/Currency.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace vantor {
inline void PrintTo(Currency c, std::ostream* os) {
    *os << c.toPlainString().toStdString();
}
} // namespace vantor
