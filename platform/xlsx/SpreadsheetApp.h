#pragma once
// SpreadsheetApp: the road of every workbook a writer produces. The writer's template (a file of the
// "templates ..." folders beside the program) is read, filled through Workbook, and saved under the
// report's name with ".xlsx" in the folder "reports" beside the program (created when missing); then the
// desktop is asked to open it in the spreadsheet program. Nothing is written before the writer finishes: a
// template that is missing or an output that cannot be written is a message and leaves every file as it was.
//
//     SpreadsheetApp app(this);
//     if (!app.openTemplate(SpreadsheetApp::templatePath("templates " + fund, "journal-col.xls"),
//                           year + " " + month + " journal-col.xls"))
//         return;                                     // the message was shown
//     xlsx::Worksheet& s = app.workbook().sheet("Sheet1");
//     ... fill ...
//     app.finish();                                   // saved, then handed to the desktop
//
// An output still open in the spreadsheet program (its lock file beside it, or the file refusing to be
// opened for writing) is not overwritten: the workbook goes to "name (2).xlsx" (or the next free number) and
// the status bar says so. Messages go through platform/prompts. Tests turn the desktop hand-off off with
// ScopedDesktopOpener.
#include "platform/xlsx/Workbook.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vantor::xlsx {

class SpreadsheetApp {
public:
    explicit SpreadsheetApp(QWidget* parent = nullptr);

    // --- folders beside the program
    // The program's folder (platform/ini/ProgramFolder.h; tests point it elsewhere with setProgramFolder, an
    // empty path restores it).
    static QString programFolder();
    static void setProgramFolder(const QString& folder);
    static QString reportsFolder(); // programFolder()/reports
    // programFolder()/folder/fileName, the name taken to ".xlsx" ("templates 100", "journal-col.xls" gives
    // ".../templates 100/journal-col.xlsx").
    static QString templatePath(const QString& folder, const QString& fileName);
    // A workbook name with ".xlsx": "journal-col.xls" gives "journal-col.xlsx"; other names get ".xlsx" added
    // unless they have it.
    static QString xlsxName(const QString& name);

    // --- the desktop hand-off
    // Opens a file with the desktop's program for it; true when the desktop took it.
    using DesktopOpener = std::function<bool(const QString& path)>;
    // Installs `opener` (an empty one restores QDesktopServices) and returns the one before.
    static DesktopOpener setDesktopOpener(DesktopOpener opener);

    // --- a writer's workbook
    // Reads the template and fixes the output path reports/outputName (".xlsx"). False, after a message,
    // when the template is missing, damaged or carries macros, or the output cannot be written.
    bool openTemplate(const QString& templatePath, const QString& outputName);
    // For writers without a template: a new empty workbook.
    bool openNew(const QString& outputName);
    Workbook& workbook();
    // Where finish() writes ("reports/... .xlsx", or "... (2).xlsx" when the first is open elsewhere).
    QString outputPath() const { return output_; }
    // Saves the workbook atomically and hands it to the desktop, once. False, after a message, when the save
    // failed (the file that stood there is unchanged) — then nothing is handed over.
    bool finish();

    // "Edit Template": the template itself, handed to the desktop. A missing one is the message
    // "Template <path> not found".
    static bool editTemplate(QWidget* parent, const QString& templatePath);

    // True when the file seems open in a spreadsheet program (its lock file is there, or it cannot be opened
    // for writing although it is not marked read-only).
    static bool isOpenElsewhere(const QString& path);

private:
    bool chooseOutput(const QString& outputName);
    QWidget* parent_;
    std::optional<Workbook> book_;
    QString output_;
    QString firstChoice_;
};

// Tests: while it lives, desktop hand-offs are recorded instead of performed (answering `result`).
class ScopedDesktopOpener {
public:
    explicit ScopedDesktopOpener(bool result = true);
    ~ScopedDesktopOpener();
    ScopedDesktopOpener(const ScopedDesktopOpener&) = delete;
    ScopedDesktopOpener& operator=(const ScopedDesktopOpener&) = delete;
    const QStringList& opened() const { return opened_; }

private:
    QStringList opened_;
    SpreadsheetApp::DesktopOpener previous_;
};

} // namespace vantor::xlsx
