/*
 * Carries a workbook from a template or a blank start to a saved report that the desktop is asked
 * to open. openTemplate or openNew fills book_ and lets chooseOutput settle firstChoice_ and
 * output_; the caller then edits through workbook(), and finish saves to output_ and empties
 * book_. An empty book_ means nothing is in progress: workbook() throws and finish returns false.
 * Desktop hand-offs go through one process-wide opener, which ScopedDesktopOpener swaps for a
 * recorder while it lives.
 */
#include "platform/xlsx/SpreadsheetApp.h"

#include "platform/ini/ProgramFolder.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/Package.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace vantor::xlsx {

namespace {

// Built on first use; the returned reference lets setDesktopOpener replace the same value that
// handOff reads.
SpreadsheetApp::DesktopOpener& opener() {
    static SpreadsheetApp::DesktopOpener o;
    return o;
}

bool handOff(const QString& path) {
    if (opener()) return opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

SpreadsheetApp::SpreadsheetApp(QWidget* parent) : parent_(parent) {}

QString SpreadsheetApp::programFolder() {
    return ini::programFolder();
}

void SpreadsheetApp::setProgramFolder(const QString& folder) {
    ini::setProgramFolder(folder);
}

QString SpreadsheetApp::reportsFolder() {
    return ini::reportsFolder();
}

// The two endings cannot both match, since "a.xlsx" does not end in ".xls". The case of the given
// ending is kept: "A.XLS" becomes "A.XLSx". Whichever branch is taken, the extension is five
// characters long, which chooseOutput relies on.
QString SpreadsheetApp::xlsxName(const QString& name) {
    if (name.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) return name + u'x';
    if (name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) return name;
    return name + QStringLiteral(".xlsx");
}

QString SpreadsheetApp::templatePath(const QString& folder, const QString& fileName) {
    return QDir(QDir(programFolder()).filePath(folder)).filePath(xlsxName(fileName));
}

SpreadsheetApp::DesktopOpener SpreadsheetApp::setDesktopOpener(DesktopOpener o) {
    // A moved-from std::function has no specified content, so the slot is assigned again at once.
    DesktopOpener before = std::move(opener());
    opener() = std::move(o);
    return before;
}

bool SpreadsheetApp::isOpenElsewhere(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    const QDir dir = info.absoluteDir();
    const QString name = info.fileName();
    // LibreOffice's lock file, and the owner file Excel leaves (it drops the first two characters of long
    // names).
    if (dir.exists(QStringLiteral(".~lock.") + name + u'#')) return true;
    if (dir.exists(QStringLiteral("~$") + name)) return true;
    // For "journal-col.xlsx" this looks for "~$urnal-col.xlsx". The length check keeps a one- or
    // two-character name from shrinking to a bare "~$".
    if (name.size() > 2 && dir.exists(QStringLiteral("~$") + name.mid(2))) return true;
    // Must come before the attempt to open: a read-only file would fail that too and count as
    // open, and chooseOutput would move on to "(2)" instead of reporting the blocker.
    if (!writeBlocker(path).isEmpty()) return false; // read-only: not open, just not writable
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return true; // a program holds it (Windows refuses sharing)
    return false;
}

bool SpreadsheetApp::chooseOutput(const QString& outputName) {
    const QString folder = reportsFolder();
    if (!QDir().mkpath(folder)) {
        ui::prompts().error(parent_, QStringLiteral("The folder %1 cannot be created.").arg(shown(folder)));
        return false;
    }
    const QString name = xlsxName(outputName);
    firstChoice_ = QDir(folder).filePath(name);
    output_ = firstChoice_;
    const QString base = name.left(name.size() - 5); // without ".xlsx"
    // Tries the plain name, then "(2)" to "(99)". Each pass tests the name set by the one before,
    // so n is 100 when "(99)" is found open. A numbered file that exists but is not open ends the
    // search and is the one saved over.
    for (int n = 2; isOpenElsewhere(output_); ++n) {
        if (n > 99) {
            ui::prompts().error(parent_,
                                QStringLiteral("%1 is open in another program; close it and try again.")
                                    .arg(shown(firstChoice_)));
            return false;
        }
        output_ = QDir(folder).filePath(QStringLiteral("%1 (%2).xlsx").arg(base).arg(n));
    }
    const QString blocker = writeBlocker(output_);
    if (!blocker.isEmpty()) {
        ui::prompts().error(parent_,
                            QStringLiteral("%1 cannot be written: %2.").arg(shown(output_), blocker));
        return false;
    }
    return true;
}

bool SpreadsheetApp::openTemplate(const QString& templatePath, const QString& outputName) {
    // Dropped first, so that a failed call leaves no earlier workbook behind for workbook() or
    // finish().
    book_.reset();
    if (!QFileInfo(templatePath).isFile()) {
        ui::prompts().error(parent_, QStringLiteral("Template %1 not found").arg(shown(templatePath)));
        return false;
    }
    try {
        book_.emplace(Workbook::open(templatePath));
    } catch (const XlsxError& e) {
        ui::prompts().error(parent_, e.message());
        return false;
    }
    // Templates are plain workbooks: a file that carries macros is not filled, whatever its name says.
    if (book_->hasMacros()) {
        book_.reset();
        ui::prompts().error(
            parent_, QStringLiteral("Template %1 holds macros; a template must be a workbook without macros.")
                         .arg(shown(templatePath)));
        return false;
    }
    // Comes last because it may create the reports folder; a rejected template does not get that
    // far.
    if (!chooseOutput(outputName)) {
        book_.reset();
        return false;
    }
    return true;
}

bool SpreadsheetApp::openNew(const QString& outputName) {
    book_.emplace(Workbook::create());
    if (!chooseOutput(outputName)) {
        book_.reset();
        return false;
    }
    return true;
}

Workbook& SpreadsheetApp::workbook() {
    if (!book_) throw XlsxError(QStringLiteral("No workbook is open."));
    return *book_;
}

bool SpreadsheetApp::finish() {
    if (!book_) return false;
    try {
        // On failure book_ stays filled, so finish can be called again with the same output path.
        book_->save(output_);
    } catch (const XlsxError& e) {
        ui::prompts().error(parent_, e.message());
        return false;
    }
    book_.reset(); // handed over once
    if (output_ != firstChoice_)
        ui::showStatus(parent_, QStringLiteral("%1 is open in another program; the workbook was saved as %2.")
                                    .arg(QFileInfo(firstChoice_).fileName(), QFileInfo(output_).fileName()));
    // The save has succeeded by now, so a refused hand-off is only a warning and the result stays
    // true.
    if (!handOff(output_)) {
        ui::prompts().warning(
            parent_,
            QStringLiteral("The workbook was saved as %1, but no program opened it.").arg(shown(output_)));
    }
    return true;
}

bool SpreadsheetApp::editTemplate(QWidget* parent, const QString& templatePath) {
    if (!QFileInfo(templatePath).isFile()) {
        ui::prompts().error(parent, QStringLiteral("Template %1 not found").arg(shown(templatePath)));
        return false;
    }
    if (!handOff(templatePath)) {
        ui::prompts().warning(parent, QStringLiteral("No program opened %1.").arg(shown(templatePath)));
        return false;
    }
    return true;
}

ScopedDesktopOpener::ScopedDesktopOpener(bool result) {
    // The lambda holds this, so the recorder must stay at its address until the destructor takes
    // the lambda out.
    previous_ = SpreadsheetApp::setDesktopOpener([this, result](const QString& path) {
        opened_ << path;
        return result;
    });
}

ScopedDesktopOpener::~ScopedDesktopOpener() {
    // Puts back the opener found at construction, so nested recorders must end in reverse order of
    // creation.
    SpreadsheetApp::setDesktopOpener(std::move(previous_));
}

} // namespace vantor::xlsx
