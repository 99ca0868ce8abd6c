#pragma once
// The readers that check our workbooks from outside: openpyxl (run with the system Python, whatever python
// comes first on PATH) and LibreOffice converting every sheet to CSV. Both are installed by the install
// script; a missing one fails the test with the reason.
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace vantor::test {

// What openpyxl reads: {"sheets": [...], "active": name, "sheet": {name: {"cells": {"A1": {"value", "format",
// "bold", "align", "borders"}}, "merges", "widths", "heights", "page", "printTitleRows", "printArea",
// "protection"}}}. An empty object (after a test failure) when it cannot read the file.
QJsonObject openpyxlRead(const QString& path);

// Every sheet as LibreOffice converts it to CSV (values recalculated), by sheet name: rows of fields.
using Csv = QList<QStringList>;
QMap<QString, Csv> libreOfficeCsv(const QString& path);
// One field of a CSV sheet by cell address ("F12"); empty when outside.
QString csvCell(const Csv& csv, const QString& address);

} // namespace vantor::test

namespace vantor::test {
// The workbook as LibreOffice saves it again as .xlsx (with the formulas' results stored): a workbook written
// by another program, for our reader. Empty (after a test failure) when the conversion fails.
QString libreOfficeResave(const QString& path, const QString& outFolder);
// Runs a Python script with the system Python and openpyxl; false (after a test failure) when it fails.
bool runPython(const QString& script, const QStringList& args);
} // namespace vantor::test

namespace vantor::test {
// The text LibreOffice prints of the workbook (every sheet, through its PDF and pdftotext); nullopt when
// LibreOffice or pdftotext is not installed, so a caller can skip.
std::optional<QString> libreOfficePdfText(const QString& path);
} // namespace vantor::test

namespace vantor::test {
// What of the outside readers is not installed ("openpyxl", "LibreOffice"), empty when both are: a test
// that needs them skips with this reason (CI installs both).
QString missingOutsideReaders();
// openpyxl's fonts and fills of every styled cell: {sheet: {cell: {"name", "size", "color", "bold",
// "italic", "underline", "fill"}}}.
QJsonObject openpyxlFonts(const QString& path);
} // namespace vantor::test
