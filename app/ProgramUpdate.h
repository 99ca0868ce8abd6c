#pragma once
// Keeping workstations on the current build through the database: the about box uploads the running program
// into the table PROGRAM (one row per program file name: NAME, BIN the image, FILEDATE its build number, SIG
// its detached signature), and the main window's close installs a stored build that is newer than the running
// one and whose signature verifies (UpdateSignature.h). The new build runs from the next start.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace vantor::db {
class Transaction;
}

namespace vantor {

// The program file an update replaces or an upload reads: the running program by default, a file of their own
// in tests.
struct ProgramFile {
    QString path;  // full path of the program file
    int build = 0; // the build it carries

    // QCoreApplication::applicationFilePath() with the data module's build.
    static ProgramFile running();
    // The PROGRAM row's NAME: the file's name with its extension, upper-cased ("VANTOR").
    QString rowName() const;
    // The detached signature beside the program: its base name with ".sig" ("vantor.sig").
    QString signaturePath() const;
};

// The stored build number as update and upload compare it: a missing row counts as 0, and so does a number
// above 30000 (earlier versions stored a date there, not a build).
int StoredBuildNumber(std::optional<int> filedate);

enum class UpdateOutcome {
    NothingNewer,  // no row, or its build is not above the running one
    NoPublicKey,   // a newer build, but the installation has no UpdatePublicKey: never installed
    Unsigned,      // a newer build without a signature
    BadSignature,  // a newer build whose signature does not verify
    Installed,     // the new image replaced the program file ("Application has been updated")
    ReplaceFailed, // the program file could not be replaced and is back in place ("Error replacing executable
                   // file.")
};

// Writes a program image to `path` and makes it executable; false when it cannot.
using ImageWriter = std::function<bool(const QString& path, const QByteArray& image)>;
bool WriteExecutable(const QString& path, const QByteArray& image);

// Replaces the program file: moves it aside under its full name followed by the build number ("vantor2116"),
// writes the image in its place (executable). When the write fails the partial file is removed and the old
// file moved back. Returns false when the file could not be replaced (and is then as it was).
bool InstallProgramImage(const QString& path, int runningBuild, const QByteArray& image,
                         const ImageWriter& write = WriteExecutable);

// The update step of the main window's close, on `tr` (rolled back if active, started, committed): reads the
// program's row; when its build is above the running one and its signature verifies against `publicKey` (raw
// Ed25519 bytes, see UpdateSignature.h), installs it. Database errors are thrown (db::DbError) after rolling
// back.
UpdateOutcome RunProgramUpdate(db::Transaction& tr, const ProgramFile& program, const QByteArray& publicKey,
                               const ImageWriter& write = WriteExecutable);

// The about box's upload, on `tr` (rolled back if active, started, committed): adds the columns FILEDATE and
// SIG to PROGRAM when missing; when the stored build is below the running one, replaces the row with the
// program's bytes, its build and the signature file beside it (NULL when there is none). Returns true when a
// row was written. Throws db::DbError after rolling back; throws std::runtime_error when the program file
// cannot be read.
bool UploadProgram(db::Transaction& tr, const ProgramFile& program);

} // namespace vantor
