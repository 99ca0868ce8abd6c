/*
 * Blocks file creation in two stages and judges each by really trying to create a file, since mode
 * bits alone do not stop root. The constructor records whether the attribute was set, and the
 * destructor undoes just that.
 */
#include "tests/support/UnwritableFolder.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::test {
namespace {

// Sets or clears the immutable attribute; false when the file system or the user does not allow it.
bool setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    // The flags are read first so that the folder's other attributes survive the change.
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

UnwritableFolder::UnwritableFolder(QString path) : path_(std::move(path)) {
    ::chmod(QFile::encodeName(path_).constData(), 0555);
    if (!refusesNewFiles()) immutable_ = setImmutable(path_, true);
    ok_ = refusesNewFiles();
}

UnwritableFolder::~UnwritableFolder() {
    // Must come before the chmod: an immutable folder refuses a change of mode.
    if (immutable_) setImmutable(path_, false);
    ::chmod(QFile::encodeName(path_).constData(), 0755);
}

bool UnwritableFolder::refusesNewFiles() const {
    QFile probe(QDir(path_).filePath(QStringLiteral(".probe")));
    if (!probe.open(QIODevice::WriteOnly)) return true;
    probe.close();
    probe.remove();
    return false;
}

} // namespace vantor::test
