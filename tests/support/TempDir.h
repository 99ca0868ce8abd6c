#pragma once
// A private temporary folder for one test, removed when the test ends. Under $VANTOR_TEST_TMP when set (the build
// tree), else the system's temporary folder.
#include <QString>
#include <QTemporaryDir>

namespace vantor::test {

class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

} // namespace vantor::test
