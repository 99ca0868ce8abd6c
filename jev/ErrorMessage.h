#pragma once
// The text an error box shows for an exception caught around the voucher's database and table work.
#include <QString>
#include <exception>

namespace vantor {

// The message of a database error, a refused table name or an in-memory table's error; what() of any other.
QString ErrorMessage(const std::exception& e);

} // namespace vantor
