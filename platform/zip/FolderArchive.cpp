/*
 * Packs a folder into a zip archive held in memory and unpacks such an archive into a folder,
 * using libzip for the format and Qt for the files. zipFolder adds sorted paths to an archive over
 * a memory buffer, closes it and returns the buffer's bytes. unzipIntoFolder works in two passes:
 * it first checks names, reads contents and looks for clashes over the whole archive, and only
 * then writes files and sets times. Failures are thrown as ZipError, so a refusal in the first
 * pass leaves the target folder as it was.
 */
#include "platform/zip/FolderArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <fcntl.h>
#include <list>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <zip.h>

namespace vantor::zip {
namespace {

QString libzipMessage(zip_error_t* error) {
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

QString archiveMessage(zip_t* za) {
    return QString::fromLocal8Bit(zip_strerror(za));
}

// Names inside the archive use "/"; archives made elsewhere may use "\".
QString normalized(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

// zip_discard frees the archive without writing changes, which suits both an archive opened for
// reading and one given up halfway by an exception.
struct ZipCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// The bytes a buffer source holds after the archive over it was closed.
QByteArray sourceBytes(zip_source_t* source) {
    // Needs a reference to the source that outlives the archive; zipFolder keeps one for this. The
    // size is found by seeking to the end, and the array is then cut to the bytes really read, or
    // to none if reading fails.
    QByteArray out;
    if (zip_source_open(source) < 0) return out;
    zip_source_seek(source, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(source);
    zip_source_seek(source, 0, SEEK_SET);
    if (size > 0) {
        out.resize(static_cast<qsizetype>(size));
        const zip_int64_t read = zip_source_read(source, out.data(), static_cast<zip_uint64_t>(size));
        out.resize(static_cast<qsizetype>(std::max<zip_int64_t>(read, 0)));
    }
    zip_source_close(source);
    return out;
}

// One entry to unpack: where it goes and its time.
struct Planned {
    zip_uint64_t index = 0;
    // The full target path, cleaned and so without a trailing slash; `folder` keeps what the slash
    // said.
    QString path;
    bool folder = false;
    // Empty when the archive gives no time; the time is then left as the writing made it.
    std::optional<time_t> mtime;
    QByteArray data; // a file's contents, read (and its checksum checked) before anything is written
};

// A symbolic link on the way from the folder to `path` (the folder itself not counted) would lead the write
// elsewhere.
bool passesThroughLink(const QString& root, const QString& relative) {
    QString partial = root;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        partial += QLatin1Char('/') + part;
        const QFileInfo info(partial);
        // The link test must come before exists(), which follows links and reports false for a
        // link whose target is missing.
        if (info.isSymLink()) return true;
        // Nothing can exist below a missing part, so the rest of the path need not be looked at.
        if (!info.exists()) return false;
    }
    return false;
}

QByteArray readEntry(zip_t* za, const Planned& entry) {
    zip_file_t* file = zip_fopen_index(za, entry.index, 0);
    if (!file)
        throw ZipError(
            QStringLiteral("\"%1\" cannot be read from the archive: %2").arg(entry.path, archiveMessage(za)));
    QByteArray data;
    char buffer[65536];
    zip_int64_t n;
    // Reading goes on until zip_fread returns 0, because libzip compares the checksum when it
    // reaches the end of the data; a mismatch shows up as a negative result.
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
        data.append(buffer, static_cast<qsizetype>(n));
    const bool failed = n < 0;
    // The message belongs to the open entry, so it is copied before zip_fclose frees it.
    const QString why = failed ? QString::fromLocal8Bit(zip_file_strerror(file)) : QString();
    zip_fclose(file);
    if (failed)
        throw ZipError(QStringLiteral("\"%1\" cannot be read from the archive: %2").arg(entry.path, why));
    return data;
}

// A file of the archive where the archive or the folder has a folder, or a folder of the archive (also one
// implied by a deeper entry) where the archive or the folder has a file, could be written only in part.
void refuseClashes(const QString& root, const std::vector<Planned>& plan) {
    // Example: the entries "a" and "a/b.txt" put "a" among the files and, as the parent of
    // "a/b.txt", among the folders as well, so the archive is refused. The walk up through the
    // parents stops at the root, which is not itself part of the check.
    QSet<QString> files, folders;
    for (const Planned& entry : plan) {
        (entry.folder ? folders : files).insert(QDir::cleanPath(entry.path));
        for (QString up = QFileInfo(QDir::cleanPath(entry.path)).path(); up.size() > root.size();
             up = QFileInfo(up).path())
            folders.insert(up);
    }
    const auto refuse = [&root](const QString& path) {
        return ZipError(QStringLiteral("The archive is refused: \"%1\" would be both a file and a folder in "
                                       "the folder \"%2\".")
                            .arg(path.mid(root.size() + 1), root));
    };
    for (const QString& file : files)
        if (folders.contains(file) || QFileInfo(file).isDir()) throw refuse(file);
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        if (info.exists() && !info.isDir()) throw refuse(folder);
    }
}

void setTimes(const QString& path, time_t seconds) {
    // The first value is the access time, the second the modification time; both get the same
    // whole second.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        throw ZipError(QStringLiteral("The time of \"%1\" cannot be set.").arg(path));
}

} // namespace

// Judges the name alone, without looking at the disk. Backslashes count as separators, so "..\x"
// is refused like "../x", and so are absolute names and drive letters such as "C:x". Only a whole
// part equal to ".." is refused: "a..b" passes.
bool isSafeEntryName(const QString& name) {
    const QString n = normalized(name);
    if (n.isEmpty() || n.startsWith(QLatin1Char('/'))) return false;
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':') && n.at(0).isLetter()) return false;
    if (n.contains(QChar(0))) return false;
    const QStringList parts = n.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return false;
    return std::none_of(parts.begin(), parts.end(),
                        [](const QString& p) { return p == QLatin1String(".."); });
}

QByteArray zipFolder(const QString& folder) {
    const QFileInfo root(folder);
    if (!root.isDir()) throw ZipError(QStringLiteral("The folder \"%1\" does not exist.").arg(folder));
    const QDir dir(root.absoluteFilePath());

    // Symbolic links are left out: they could carry files from outside the folder into the archive.
    QStringList paths;
    QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    // The iterator promises no order. Sorting makes the entry order repeatable and puts a folder
    // before what it contains, since its path is a prefix of theirs.
    std::sort(paths.begin(), paths.end());

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) throw ZipError(QStringLiteral("The archive cannot be made: ") + libzipMessage(&error));
    // The opened archive takes over one reference and drops it when closed. This second one keeps
    // the buffer alive for sourceBytes, and the guard releases it on every way out.
    zip_source_keep(buffer);
    const auto freeBuffer = qScopeGuard([buffer] { zip_source_free(buffer); });
    ZipHandle za(zip_open_from_source(buffer, ZIP_TRUNCATE, &error));
    if (!za) throw ZipError(QStringLiteral("The archive cannot be made: ") + libzipMessage(&error));

    // libzip does not copy these bytes, so they must stay in place until zip_close.
    std::list<QByteArray> contents; // the archive reads them when it is closed
    for (const QString& path : paths) {
        const QFileInfo info(path);
        const QByteArray name = dir.relativeFilePath(path).toUtf8();
        zip_int64_t index;
        if (info.isDir()) {
            index = zip_dir_add(za.get(), name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw ZipError(QStringLiteral("\"%1\" cannot be read: %2").arg(path, file.errorString()));
            contents.push_back(file.readAll());
            zip_source_t* source =
                zip_source_buffer(za.get(), contents.back().constData(), contents.back().size(), 0);
            index = source ? zip_file_add(za.get(), name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
            // zip_file_add takes over the source only when it succeeds; after a failure it still
            // has to be freed here.
            if (source && index < 0) zip_source_free(source);
            if (index >= 0) zip_set_file_compression(za.get(), index, ZIP_CM_DEFLATE, 0);
        }
        if (index < 0 ||
            zip_file_set_mtime(za.get(), index, static_cast<time_t>(info.lastModified().toSecsSinceEpoch()),
                               0) < 0)
            throw ZipError(QStringLiteral("\"%1\" cannot be added to the archive: %2")
                               .arg(path, archiveMessage(za.get())));
    }
    // The contents are read and compressed at this point, not when they are added. If closing
    // fails the archive stays open, so its message can still be read and the handle then discards
    // it.
    if (zip_close(za.get()) < 0)
        throw ZipError(QStringLiteral("The archive cannot be made: ") + archiveMessage(za.get()));
    za.release(); // zip_close freed it
    return sourceBytes(buffer);
}

void unzipIntoFolder(const QByteArray& archive, const QString& folder) {
    // An absolute, cleaned root is needed for the prefix comparison made for each entry below.
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    zip_error_t error;
    zip_error_init(&error);
    ZipHandle za;
    if (!archive.isEmpty()) { // an empty folder makes an empty archive: nothing to unpack
        zip_source_t* source = zip_source_buffer_create(archive.constData(), archive.size(), 0, &error);
        if (source) {
            // A successful open hands the source to the archive; a failed one leaves it to be
            // freed here. The source refers to the caller's bytes without copying them.
            za.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
            if (!za) zip_source_free(source);
        }
        if (!za) throw ZipError(QStringLiteral("The archive cannot be opened: ") + libzipMessage(&error));
    }

    // Every name is checked before anything is written.
    std::vector<Planned> plan;
    const zip_int64_t count = za ? zip_get_num_entries(za.get(), 0) : 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(za.get(), index, ZIP_FL_ENC_GUESS);
        // A missing name becomes an empty one, which isSafeEntryName refuses.
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!isSafeEntryName(name))
            throw ZipError(QStringLiteral("The archive is refused: the entry \"%1\" would be written outside "
                                          "the folder \"%2\".")
                               .arg(name, root));
        const QString relative = normalized(name);
        const QString path = QDir::cleanPath(root + QLatin1Char('/') + relative);
        // The slash is part of the comparison so that a root "/data/out" does not accept
        // "/data/out2/x". The link test covers what the name cannot show: folders already on the
        // disk.
        if (!path.startsWith(root + QLatin1Char('/')) || passesThroughLink(root, relative))
            throw ZipError(QStringLiteral("The archive is refused: the entry \"%1\" would be written outside "
                                          "the folder \"%2\".")
                               .arg(name, root));
        // A trailing slash marks a folder entry. It is read from `relative` because cleanPath has
        // removed it from `path`.
        Planned entry{index, path, relative.endsWith(QLatin1Char('/')), std::nullopt, {}};
        zip_stat_t stat;
        if (zip_stat_index(za.get(), index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_MTIME))
            entry.mtime = stat.mtime;
        // Reading here, and not in the writing loop, lets a damaged entry stop the work before the
        // disk is touched, at the price of holding all contents in memory.
        if (!entry.folder) entry.data = readEntry(za.get(), entry);
        plan.push_back(std::move(entry));
    }
    refuseClashes(root, plan);

    // Also done for an empty archive, so the folder exists afterwards in that case too.
    if (!QDir().mkpath(root)) throw ZipError(QStringLiteral("The folder \"%1\" cannot be made.").arg(root));
    for (const Planned& entry : plan) {
        // A file's parent is made even if the archive has no entry for it; mkpath also succeeds
        // when the folder already exists.
        const QString dirPath = entry.folder ? entry.path : QFileInfo(entry.path).path();
        if (!QDir().mkpath(dirPath))
            throw ZipError(QStringLiteral("The folder \"%1\" cannot be made.").arg(dirPath));
        if (entry.folder) continue;
        // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
        // leaves an existing file unchanged.
        QSaveFile file(entry.path);
        if (!file.open(QIODevice::WriteOnly) || file.write(entry.data) != entry.data.size() || !file.commit())
            throw ZipError(
                QStringLiteral("\"%1\" cannot be written: %2").arg(entry.path, file.errorString()));
        // The time can be set only after commit, when the new file stands under its final name.
        if (entry.mtime) setTimes(entry.path, *entry.mtime);
    }
    // Folders last, the deepest first: writing into a folder changes its time.
    std::vector<const Planned*> folders;
    for (const Planned& entry : plan)
        if (entry.folder && entry.mtime) folders.push_back(&entry);
    // Path length serves as depth, since a folder's path is longer than its parent's: "/r/a/b"
    // comes before "/r/a".
    std::sort(folders.begin(), folders.end(),
              [](const Planned* a, const Planned* b) { return a->path.size() > b->path.size(); });
    for (const Planned* entry : folders)
        setTimes(entry->path, *entry->mtime);
}

// Fractions of a second in `time` are dropped.
void setFileTimes(const QString& path, const QDateTime& time) {
    setTimes(path, static_cast<time_t>(time.toSecsSinceEpoch()));
}

} // namespace vantor::zip
