#pragma once
// Zip archives made by hand, as someone could craft them: one small file per name, whatever the name.
#include <QByteArray>
#include <QStringList>
#include <zip.h>

namespace vantor::test {

inline QByteArray craftedArchive(const QStringList& names) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    static const char kText[] = "x";
    for (const QString& name : names)
        zip_file_add(za, name.toUtf8().constData(), zip_source_buffer(za, kText, 1, 0), ZIP_FL_ENC_UTF_8);
    zip_close(za);
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    QByteArray out(static_cast<qsizetype>(zip_source_tell(buffer)), '\0');
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(out.size()));
    zip_source_close(buffer);
    zip_source_free(buffer);
    return out;
}

} // namespace vantor::test
