#pragma once
// The text an error box shows for an exception caught around the voucher's database and table work.
#include <QString>
#include <exception>

namespace vantor {

// The message of a database error, a refused table name or an in-memory table's error; what() of any other. A
// write that still met another workstation's write after its retries gets WriteConflictMessage(), not the
// engine's text.
QString ErrorMessage(const std::exception& e);

// Plain words for a write that kept meeting another workstation's: nothing was written, try again.
QString WriteConflictMessage();

} // namespace vantor
