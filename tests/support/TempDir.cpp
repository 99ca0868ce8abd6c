/*
 * Makes the parent folder first, because QTemporaryDir creates only the last, randomly named level
 * and fails under a missing one.
 */
#include "tests/support/TempDir.h"

#include <QDir>

namespace vantor::test {
namespace {
QString baseTemplate() {
    QString base = qEnvironmentVariable("VANTOR_TEST_TMP");
    if (base.isEmpty()) base = QDir::tempPath();
    QDir().mkpath(base);
    return base + QStringLiteral("/vantor-XXXXXX");
}
} // namespace

TempDir::TempDir() : dir_(baseTemplate()) {}

} // namespace vantor::test
