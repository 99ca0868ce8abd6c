#pragma once
// The embedded database a fresh installation starts with: "vantor.fdb" beside the program.
#include <QString>

namespace vantor {

// Creates the default database beside the program when it is missing, and names it in the INI file
// ([DATABASE] dbname) when no name is set there. A database made new also starts the year lists at the
// current year ([SETTINGS] STARTYEAR), unless the INI file sets that already. Returns the default database's
// path. Throws on failure.
QString InitDefaultDatabase();

} // namespace vantor
