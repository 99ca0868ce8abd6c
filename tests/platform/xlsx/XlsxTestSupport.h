#pragma once
// Shared pieces of the workbook layer's tests: the generated sample template, a scratch folder, and reading
// a workbook back with our reader and with openpyxl.
#include "IndependentReaders.h"
#include "platform/xlsx/Workbook.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace vantor::test {

// The template xlsxgen makes from templates/templates 100/layer-sample.json, as it lies beside the program.
inline QString sampleTemplate() {
    return QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/layer-sample.xlsx");
}

inline xlsx::CellRef at(const char* address) {
    return xlsx::CellRef::parse(QString::fromLatin1(address));
}
inline xlsx::Range range(const char* address) {
    return xlsx::Range::parse(QString::fromLatin1(address));
}

// openpyxl's view of one cell of one sheet.
inline QJsonObject pyCell(const QJsonObject& book, const QString& sheet, const char* address) {
    return book[QStringLiteral("sheet")][sheet][QStringLiteral("cells")][QString::fromLatin1(address)]
        .toObject();
}
inline QJsonObject pySheet(const QJsonObject& book, const QString& sheet) {
    return book[QStringLiteral("sheet")][sheet].toObject();
}

// A file's bytes (empty when it cannot be read).
inline QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace vantor::test
