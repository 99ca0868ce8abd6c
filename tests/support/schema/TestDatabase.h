#pragma once
// Fresh databases with the full schema for tests. The schema is built once per version of the script into a
// template file under $VANTOR_TEST_TMP (shared by the test processes of a run, which take turns through a
// lock file) and each test gets its own copy, so a new database costs a file copy.
#include "tests/support/TempDir.h"

#include <QString>

namespace vantor::test {

// The path of a new database file named name in dir, holding every table, sequence, index and procedure of
// the schema and no rows.
QString freshDatabase(const TempDir& dir, const QString& name = QStringLiteral("test.fdb"));

} // namespace vantor::test
