/*
 * Hands a saved workbook to outside programs and turns their output into Qt values that tests can
 * compare. Python scripts print JSON, which is parsed from their standard output, while
 * LibreOffice goes through one shared conversion whose results are picked up from an output folder
 * by file name. Each call starts its own process and waits for it, and nothing is kept between
 * calls. A failed read or conversion is recorded as a test failure and gives an empty or false
 * result, so the calling test runs on; the check for missing programs only returns their names,
 * for a test to skip with.
 */
#include "IndependentReaders.h"

#include "platform/xlsx/CellRef.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace vantor::test {

// How long an outside reader may take: generous, since a loaded machine runs many of them at once and a slow
// reader is not a wrong workbook.
constexpr int kReaderWait = 240000;

QJsonObject openpyxlRead(const QString& path) {
    const QString python = QStringLiteral("/usr/bin/python3");
    // Looked up first so that a missing interpreter gets its own message and is not reported as an
    // unreadable workbook.
    if (!QFileInfo::exists(python)) {
        ADD_FAILURE() << "the system python3 is missing (scripts/install-deps.sh installs python3-openpyxl)";
        return {};
    }
    QProcess p;
    p.start(python, {QStringLiteral(VANTOR_XLSX_TEST_DIR "/read_openpyxl.py"), path});
    // waitForFinished is also false when the process never started or ran out of time, so the exit
    // code is only asked of a process that ended.
    if (!p.waitForFinished(kReaderWait) || p.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl cannot read " << path.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

namespace {
// RFC 4180 fields: quoted fields may hold commas, quotes ("") and line breaks.
Csv parseCsv(const QString& text) {
    // Walks the text once, with `quoted` telling whether a comma or line break is data or a
    // separator. For example 1,"a,""b""" becomes the two fields 1 and a,"b".
    Csv rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote has to be tested before a single one, or its first half would end
            // the field. The extra step skips the second half.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
        } else if (c != u'\r') {
            // A carriage return outside quotes is dropped, so CRLF ends a row just as LF does.
            field += c;
        }
    }
    // Adds a last row that has no line break after it. When the text ends with one, both are empty
    // and no blank row appears.
    if (!field.isEmpty() || !row.isEmpty()) rows << (row << field);
    return rows;
}
} // namespace

namespace {
// LibreOffice converting `path` into `outFolder`; false (after a test failure) when it cannot.
bool libreOfficeConvert(const QString& path, const QString& filter, const QString& outFolder,
                        const TempDir& profile) {
    QProcess p;
    // A profile of its own, so that tests running side by side do not share LibreOffice's user folder.
    p.start(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=file://") + profile.file(QStringLiteral("profile")),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"),
             outFolder, path});
    // Starting is waited for separately, so a missing program is reported as such within ten
    // seconds and not as a failed conversion.
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE()
            << "LibreOffice (soffice) is missing; scripts/install-deps.sh installs libreoffice-calc-nogui";
        return false;
    }
    if (!p.waitForFinished(180000) || p.exitCode() != 0) {
        ADD_FAILURE() << "LibreOffice cannot convert " << path.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return false;
    }
    return true;
}
} // namespace

QString libreOfficeResave(const QString& path, const QString& outFolder) {
    TempDir profile;
    if (!libreOfficeConvert(path, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), outFolder, profile))
        return {};
    // LibreOffice names its output after the source: book.xlsx becomes book.xlsx in outFolder. The
    // folder must therefore not be the source's own.
    const QString out =
        QDir(outFolder).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".xlsx"));
    if (!QFileInfo::exists(out)) ADD_FAILURE() << "LibreOffice wrote no " << out.toStdString();
    return out;
}

// `script` is a file name in the test folder. Its standard output is not passed on, so a script
// that checks something has to answer with its exit code.
bool runPython(const QString& script, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral(VANTOR_XLSX_TEST_DIR "/") + script} + args);
    if (!p.waitForFinished(kReaderWait) || p.exitCode() != 0) {
        ADD_FAILURE() << script.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

QMap<QString, Csv> libreOfficeCsv(const QString& path) {
    QMap<QString, Csv> sheets;
    TempDir dir;
    // The filter options must give what parseCsv and fromUtf8 expect: commas, double quotes and
    // UTF-8, with one file per sheet. Output and profile use separate subfolders of the one
    // temporary folder.
    if (!libreOfficeConvert(
            path,
            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"),
            dir.file(QStringLiteral("out")), dir))
        return sheets;
    const QString stem = QFileInfo(path).completeBaseName();
    const QDir out(dir.file(QStringLiteral("out")));
    for (const QString& f : out.entryList({QStringLiteral("*.csv")})) {
        QFile file(out.filePath(f));
        if (!file.open(QIODevice::ReadOnly)) continue;
        // For "formats-Sheet1.csv" the stem has 7 characters, so the name starts at 8 and is 18 -
        // 7 - 5 = 6 long: "Sheet1". The 5 is the hyphen and ".csv".
        const QString sheet = f.mid(stem.size() + 1, f.size() - stem.size() - 5); // "<stem>-<sheet>.csv"
        sheets.insert(sheet, parseCsv(QString::fromUtf8(file.readAll())));
    }
    if (sheets.isEmpty()) ADD_FAILURE() << "LibreOffice wrote no CSV for " << path.toStdString();
    return sheets;
}

QString csvCell(const Csv& csv, const QString& address) {
    // Addresses count from 1 and the lists from 0. Rows can differ in length, so the column is
    // checked against its own row.
    const xlsx::CellRef at = xlsx::CellRef::parse(address);
    if (at.row > csv.size()) return {};
    const QStringList& row = csv[at.row - 1];
    return at.column > row.size() ? QString() : row[at.column - 1];
}

} // namespace vantor::test

namespace vantor::test {

std::optional<QString> libreOfficePdfText(const QString& path) {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    TempDir profile;
    TempDir out;
    // An empty string, not nullopt: the programs are there, so the failure must not look like a
    // reason to skip.
    if (!libreOfficeConvert(path, QStringLiteral("pdf"), out.path(), profile)) return QString();
    const QString pdf =
        QDir(out.path()).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".pdf"));
    QProcess p;
    // The "-" sends the text to standard output, and -layout keeps it placed as on the page.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(kReaderWait) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext cannot read " << pdf.toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace vantor::test

namespace vantor::test {

QString missingOutsideReaders() {
    QStringList missing;
    QProcess p;
    // Importing the module is the real test, since Python can be installed without openpyxl.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    if (!p.waitForFinished(kReaderWait) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        missing << QStringLiteral("openpyxl (python3-openpyxl)");
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        missing << QStringLiteral("LibreOffice (libreoffice-calc-nogui)");
    return missing.join(QStringLiteral(", "));
}

// Works as openpyxlRead does, but through a script of its own that reports fonts and fills.
QJsonObject openpyxlFonts(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(VANTOR_XLSX_TEST_DIR "/read_fonts_openpyxl.py"), path});
    if (!p.waitForFinished(kReaderWait) || p.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl cannot read " << path.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace vantor::test
