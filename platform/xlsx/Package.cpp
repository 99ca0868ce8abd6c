/*
 * Moves a workbook between its zipped form and a set of named byte strings in memory, and puts
 * finished bytes on disk. Reading, from a path or from bytes, opens an archive and hands it to
 * readArchive, which copies the parts out, so the archive can be let go at once. toZip goes the
 * other way and builds the zip in a memory buffer without touching a file. writeFileAtomically
 * takes finished bytes and asks writeBlocker first. Failures of libzip or of the file system are
 * turned into XlsxError.
 */
#include "platform/xlsx/Package.h"

#include "platform/xlsx/XlsxError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <memory>
#include <zip.h>

namespace vantor::xlsx {

namespace {

QString zipErrorText(zip_error_t* err) {
    return QString::fromUtf8(zip_error_strerror(err));
}

Package readArchive(zip_t* za, const QString& name) {
    Package pkg;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, i, 0, &st) != 0) continue;
        const std::string entry = st.name;
        if (!entry.empty() && entry.back() == '/') continue; // folder entries carry nothing
        // The pointer closes the entry on every way out, the throws below included.
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(za, i, 0), zip_fclose);
        if (!f)
            throw XlsxError(
                QStringLiteral("The workbook %1 is damaged (%2).").arg(name, QString::fromStdString(entry)));
        std::string data(st.size, '\0');
        // zip_fread may return less than asked, so it is called until the size stated for the
        // entry is reached. An entry that ends early leaves got short and counts as damage.
        zip_int64_t got = 0;
        while (got < static_cast<zip_int64_t>(st.size)) {
            const zip_int64_t r = zip_fread(f.get(), data.data() + got, st.size - got);
            if (r <= 0) break;
            got += r;
        }
        if (got != static_cast<zip_int64_t>(st.size))
            throw XlsxError(
                QStringLiteral("The workbook %1 is damaged (%2).").arg(name, QString::fromStdString(entry)));
        pkg.set(entry, std::move(data));
    }
    return pkg;
}

} // namespace

Package Package::read(const QString& path) {
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!za) {
        zip_error_t err;
        zip_error_init_with_code(&err, code);
        // The text belongs to err, so it is copied into a QString before zip_error_fini releases
        // it.
        const QString why = QFileInfo::exists(path) ? zipErrorText(&err) : QStringLiteral("file not found");
        zip_error_fini(&err);
        throw XlsxError(
            QStringLiteral("The workbook %1 cannot be opened: %2.").arg(QDir::toNativeSeparators(path), why));
    }
    try {
        Package p = readArchive(za, QDir::toNativeSeparators(path));
        // Nothing was changed, so the archive is discarded rather than closed with a write; p
        // holds its own copies of the data.
        zip_discard(za);
        return p;
    } catch (...) {
        zip_discard(za);
        throw;
    }
}

Package Package::fromBytes(const QByteArray& zip, const QString& nameForMessages) {
    zip_error_t err;
    zip_error_init(&err);
    // The 0 leaves the buffer with the caller: libzip reads straight from zip, which has to stay
    // alive until the archive is discarded below.
    zip_source_t* src = zip_source_buffer_create(zip.constData(), zip.size(), 0, &err);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &err) : nullptr;
    if (!za) {
        // An opened archive owns src and frees it; only when opening fails does src still belong
        // to this function.
        if (src) zip_source_free(src);
        const QString why = zipErrorText(&err);
        zip_error_fini(&err);
        throw XlsxError(QStringLiteral("The workbook %1 cannot be opened: %2.").arg(nameForMessages, why));
    }
    try {
        Package p = readArchive(za, nameForMessages);
        zip_discard(za);
        return p;
    } catch (...) {
        zip_discard(za);
        throw;
    }
}

// The reference points into the map: setting the same name again changes what it shows, and
// removing the name leaves it dangling.
const std::string& Package::part(const std::string& name) const {
    const auto it = parts_.find(name);
    if (it == parts_.end())
        throw XlsxError(QStringLiteral("The workbook lacks its part %1.").arg(QString::fromStdString(name)));
    return it->second;
}

// Keeps order_ listing each key of parts_ exactly once; a replaced part therefore keeps its place.
void Package::set(const std::string& name, std::string data) {
    auto [it, added] = parts_.insert_or_assign(name, std::move(data));
    if (added) order_.push_back(name);
}

void Package::remove(const std::string& name) {
    // An unknown name is ignored. For a known one the find succeeds because set() keeps both
    // containers in step; erasing the end iterator would be undefined.
    if (parts_.erase(name)) order_.erase(std::find(order_.begin(), order_.end(), name));
}

QByteArray Package::toZip() const {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!src) throw XlsxError(QStringLiteral("The workbook cannot be built: %1.").arg(zipErrorText(&err)));
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &err);
    if (!za) {
        zip_source_free(src);
        throw XlsxError(QStringLiteral("The workbook cannot be built: %1.").arg(zipErrorText(&err)));
    }
    // The archive gives up its own reference to src in zip_close; this second one keeps the buffer
    // readable afterwards.
    zip_source_keep(src);
    // The message is read first because it goes with za, then both references to src are released.
    // This always throws, so nothing after a call to it runs.
    auto fail = [&]() {
        const QString why = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        zip_source_free(src);
        throw XlsxError(QStringLiteral("The workbook cannot be built: %1.").arg(why));
    };
    // 1 January 1980, the earliest time a zip can hold: the same workbook gives the same bytes.
    constexpr time_t kFixedTime = 315532800 + 12 * 3600;
    for (const std::string& name : order_) {
        const std::string& data = parts_.at(name);
        // No copy is made: the bytes are read from parts_ when zip_close compresses them, so they
        // must stay unchanged until then.
        zip_source_t* s = zip_source_buffer(za, data.data(), data.size(), 0);
        if (!s) fail();
        const zip_int64_t idx = zip_file_add(za, name.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            // Ownership of s passes to the archive only when zip_file_add succeeds.
            zip_source_free(s);
            fail();
        }
        // The stamp is noon UTC, so a time zone some hours behind UTC still lands on 1 January
        // 1980 and not in 1979, which a zip cannot express.
        zip_file_set_mtime(za, idx, kFixedTime, 0);
        zip_set_file_compression(za, idx, ZIP_CM_DEFLATE, 6);
    }
    if (zip_close(za) != 0) fail();
    QByteArray out;
    // A failed open or a short read leaves out empty, and the check at the end turns both into one
    // error.
    if (zip_source_open(src) == 0) {
        zip_source_seek(src, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(src);
        zip_source_seek(src, 0, SEEK_SET);
        out.resize(size);
        const zip_int64_t got = zip_source_read(src, out.data(), size);
        zip_source_close(src);
        if (got != size) out.clear();
    }
    zip_source_free(src);
    if (out.isEmpty()) throw XlsxError(QStringLiteral("The workbook cannot be built."));
    return out;
}

// The answer is a clause without a full stop because writeFileAtomically puts it after "cannot be
// written:". The folder is tested first, since the temporary file is created and renamed in it.
QString writeBlocker(const QString& path) {
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("the folder %1 does not exist")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    // The owner's permission bit, not only access(): a file or folder marked read-only stays untouched
    // whoever runs us (an administrator included, as on Windows).
    constexpr auto kWrite = QFile::WriteOwner;
    if (!(folder.permissions() & kWrite) || !folder.isWritable())
        return QStringLiteral("the folder %1 is read-only").arg(QDir::toNativeSeparators(folder.filePath()));
    // A file that does not exist yet is no obstacle once the folder has passed.
    if (file.exists()) {
        if (file.isDir()) return QStringLiteral("a folder of that name is in the way");
        if (!(file.permissions() & kWrite) || !file.isWritable())
            return QStringLiteral("the file is read-only");
    }
    return {};
}

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
    const QString shown = QDir::toNativeSeparators(path);
    const QString blocker = writeBlocker(path);
    if (!blocker.isEmpty()) throw XlsxError(QStringLiteral("%1 cannot be written: %2.").arg(shown, blocker));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw XlsxError(QStringLiteral("%1 cannot be written: %2.").arg(shown, out.errorString()));
    qint64 written = 0;
    // A write may take only part of the bytes; a zero or negative count ends the loop and shows as
    // a shortfall below. Empty input skips the loop and commits an empty file.
    while (written < bytes.size()) {
        const qint64 n = out.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) break;
        written += n;
    }
    if (written != bytes.size()) {
        // Fetched before cancelWriting, while it still describes the failed write.
        const QString why = out.errorString();
        out.cancelWriting();
        throw XlsxError(QStringLiteral("%1 cannot be written: %2.").arg(shown, why));
    }
    if (!out.commit())
        throw XlsxError(QStringLiteral("%1 cannot be written: %2.").arg(shown, out.errorString()));
}

} // namespace vantor::xlsx
