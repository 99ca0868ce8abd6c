#pragma once
// Makes a folder refuse new files for the lifetime of the object, as a program folder the user cannot write
// does: its mode loses the write bits and, where that does not stop the test's user (root), the folder is
// made immutable. Files already in it stay readable and writable in place. ok() says whether it worked; tests
// that need it skip otherwise.
#include <QString>

namespace vantor::test {

class UnwritableFolder {
public:
    explicit UnwritableFolder(QString path);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool ok() const { return ok_; }

private:
    bool refusesNewFiles() const;

    QString path_;
    bool immutable_ = false;
    bool ok_ = false;
};

} // namespace vantor::test
