#pragma once
// Splits an isql-style SQL script into the statements the database runs one at a time. Statements end at the
// terminator (";" at first); "SET TERM <new> <old>" changes it, so that procedure bodies, whose inner
// statements end with ";", travel whole. Terminators inside string literals, quoted names and comments do not
// count. The statements come back without their terminators, trimmed, with comments before a statement left
// out (comments inside a statement stay); a statement that is only blanks and comments is dropped.
#include <QString>
#include <QStringList>

namespace vantor {

// Throws std::invalid_argument for a string literal, quoted name or comment left open at the end of the text,
// or a SET TERM without a terminator.
QStringList SplitSqlScript(const QString& script);

} // namespace vantor
