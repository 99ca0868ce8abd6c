#pragma once
// A folder tree as one zip archive in memory, and back. The archive holds every file and subfolder under its
// path relative to the folder ("/" between names), deflate-compressed, with each entry's last-write time (to
// the two seconds a zip entry keeps).
//
// Unpacking checks the whole archive before it writes anything: a name that is absolute ("/etc/x", "\x"),
// carries a drive letter ("C:x") or climbs out with ".." is refused, and so is a path that would lead out of
// the folder through a symbolic link already there, a name that would be a file and a folder at once (in the
// archive, or against what the folder holds), and an entry that cannot be read back whole (a damaged entry
// fails its checksum). A refused archive leaves the folder as it was. Files are written whole (a temporary
// file renamed into place), so a file is either the old one or the new one.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace vantor::zip {

// An archive that cannot be made, read or unpacked; the message says which file and why.
class ZipError : public std::runtime_error {
public:
    explicit ZipError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// The archive of `folder`. Throws ZipError when the folder does not exist or a file cannot be read.
QByteArray zipFolder(const QString& folder);

// Extracts `archive` into `folder` (made when missing): files of the same name are overwritten, other files
// stay. Each file and subfolder gets its entry's last-write time. Throws ZipError, having written nothing,
// for an archive that cannot be read or is refused (above); a write that the disk refuses later names its
// file.
void unzipIntoFolder(const QByteArray& archive, const QString& folder);

// Sets the last-access and last-write times of a file or folder (the system keeps no settable creation time).
// Throws ZipError when it cannot.
void setFileTimes(const QString& path, const QDateTime& time);

// The entry-name rule on its own: true for a relative name that stays inside the folder.
bool isSafeEntryName(const QString& name);

} // namespace vantor::zip
