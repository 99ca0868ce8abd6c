/*
 * Compares build numbers to decide which way a program image travels: an upload replaces the
 * PROGRAM row only when the row's build is lower, an update takes it only when that build is
 * higher. Both read the number through storedFiledate and StoredBuildNumber, so they judge an
 * absent or odd value alike. An update ends its database work before it checks the signature, and
 * only verified bytes reach InstallProgramImage. Both roll back what is open on the caller's
 * transaction before they use it.
 */
#include "app/ProgramUpdate.h"

#include "app/UpdateSignature.h"
#include "core/DataModule.h"
#include "platform/crypto/Ed25519.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace vantor {
namespace {

// Earlier versions stored a date stamp in FILEDATE; any such number is taken as "no build".
constexpr int kHighestBuildNumber = 30000;

void restart(db::Transaction& tr) {
    if (tr.active()) tr.rollback();
    tr.start();
}

// Adds a column to PROGRAM in a transaction of its own; a failure (the column is there already) is ignored.
void addColumnIfMissing(db::Database& database, const QString& ddl) {
    db::Transaction ddlTr(database);
    try {
        ddlTr.start();
        db::Query q(database, ddlTr);
        q.setParamCheck(false);
        q.setSql(ddl);
        q.exec();
        ddlTr.commit();
    } catch (const db::DbError&) {
        // Every DbError ends here, not just an existing column. If the column is really absent,
        // the later statement in UploadProgram that names it fails, and that error does reach the
        // caller.
        ddlTr.rollback();
    }
}

// Lets RunProgramUpdate read a table to which no upload has added SIG yet. The catalogue holds
// unquoted names in upper case, hence the spelling.
bool hasSignatureColumn(db::Transaction& tr) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS "
                            "WHERE RDB$RELATION_NAME = 'PROGRAM' AND RDB$FIELD_NAME = 'SIG'"));
    q.open();
    return !q.eof();
}

// No row and a NULL number both give nullopt, which StoredBuildNumber turns into 0.
std::optional<int> storedFiledate(db::Transaction& tr, const QString& rowName) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT FILEDATE FROM PROGRAM WHERE NAME = :NAME"));
    q.bind(QStringLiteral("NAME"), rowName);
    q.open();
    if (q.eof() || q.field(0).isNull()) return std::nullopt;
    return q.field(0).asInt();
}

} // namespace

ProgramFile ProgramFile::running() {
    return ProgramFile{QCoreApplication::applicationFilePath(),
                       DataModule1 ? DataModule1->AppVersion1.Build() : 0};
}

// The queries use this as the row's key; upper-casing makes vantor.exe and Vantor.EXE share one
// row.
QString ProgramFile::rowName() const {
    return QFileInfo(path).fileName().toUpper();
}

// Only the last extension is dropped: vantor.2.exe looks for vantor.2.sig in the same directory.
QString ProgramFile::signaturePath() const {
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".sig"));
}

// 30000 still passes but 30001 becomes 0, so the next upload of build 1 or higher replaces that
// row.
int StoredBuildNumber(std::optional<int> filedate) {
    if (!filedate || *filedate > kHighestBuildNumber) return 0;
    return *filedate;
}

bool WriteExecutable(const QString& path, const QByteArray& image) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // QFile buffers its output, so a full disk may show only at the flush.
    const bool written = out.write(image) == image.size() && out.flush();
    out.close();
    if (!written) return false;
    // A refused permission change also returns false, which sends InstallProgramImage back to the
    // old file.
    return out.setPermissions(out.permissions() | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

bool InstallProgramImage(const QString& path, int runningBuild, const QByteArray& image,
                         const ImageWriter& write) {
    const QString aside = path + QString::number(runningBuild);
    // QFile::rename does not overwrite, so a leftover under this name would block the move below.
    if (QFile::exists(aside)) QFile::remove(aside); // left by an earlier update of the same build
    if (!QFile::rename(path, aside)) return false;
    if (write(path, image)) return true;
    // The partial file must go first, or the rename back would find the name taken.
    QFile::remove(path);
    QFile::rename(aside, path);
    return false;
}

UpdateOutcome RunProgramUpdate(db::Transaction& tr, const ProgramFile& program, const QByteArray& publicKey,
                               const ImageWriter& write) {
    QByteArray image;
    QByteArray signature;
    try {
        restart(tr);
        const int stored = StoredBuildNumber(storedFiledate(tr, program.rowName()));
        // With build 2116 running, a stored 2116 stops here and 2117 goes on.
        if (program.build >= stored) {
            tr.commit();
            return UpdateOutcome::NothingNewer;
        }
        if (publicKey.isEmpty()) {
            tr.commit();
            return UpdateOutcome::NoPublicKey;
        }
        db::Query q(tr.database(), tr);
        // Both forms return a SIG column, so the read by name below works with either table
        // layout.
        q.setSql(hasSignatureColumn(tr)
                     ? QStringLiteral("SELECT BIN, SIG FROM PROGRAM WHERE NAME = :NAME")
                     : QStringLiteral("SELECT BIN, CAST(NULL AS BLOB SUB_TYPE 0) AS SIG FROM PROGRAM "
                                      "WHERE NAME = :NAME"));
        q.bind(QStringLiteral("NAME"), program.rowName());
        q.open();
        // Without a row both arrays stay empty and the outcome is Unsigned.
        if (!q.eof()) {
            image = q.field(QStringLiteral("BIN")).asBytes();
            signature = q.field(QStringLiteral("SIG")).asBytes();
        }
        q.close();
        // The bytes are in local arrays by now, so verifying and writing the file hold no
        // transaction open.
        tr.commit();
    } catch (const db::DbError&) {
        tr.rollback();
        throw;
    }
    // Nothing on disk changes before the image is known to be the publisher's.
    if (signature.isEmpty()) return UpdateOutcome::Unsigned;
    if (!crypto::Ed25519::verify(publicKey, image, signature)) return UpdateOutcome::BadSignature;
    return InstallProgramImage(program.path, program.build, image, write) ? UpdateOutcome::Installed
                                                                          : UpdateOutcome::ReplaceFailed;
}

// The program file is read before any database work, so an unreadable one leaves the caller's
// transaction as it was.
bool UploadProgram(db::Transaction& tr, const ProgramFile& program) {
    QFile file(program.path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot read %1: %2").arg(program.path, file.errorString()).toStdString());
    const QByteArray image = file.readAll();
    file.close();
    QByteArray signature;
    QFile sigFile(program.signaturePath());
    if (sigFile.open(QIODevice::ReadOnly)) signature = sigFile.readAll();

    db::Database& database = tr.database();
    if (tr.active()) tr.rollback();
    addColumnIfMissing(database, QStringLiteral("ALTER TABLE PROGRAM ADD FILEDATE INTEGER"));
    addColumnIfMissing(database, QStringLiteral("ALTER TABLE PROGRAM ADD SIG BLOB SUB_TYPE 0"));
    try {
        tr.start();
        bool written = false;
        // Equal builds write nothing and return false; with no row the stored build is 0, so build
        // 1 is enough.
        if (StoredBuildNumber(storedFiledate(tr, program.rowName())) < program.build) {
            db::Query q(database, tr);
            // Delete and insert share one transaction, so a failed insert brings the old row back
            // on rollback.
            q.setSql(QStringLiteral("DELETE FROM PROGRAM WHERE NAME = :NAME"));
            q.bind(QStringLiteral("NAME"), program.rowName());
            q.exec();
            q.setSql(QStringLiteral("INSERT INTO PROGRAM (NAME, BIN, FILEDATE, SIG) "
                                    "VALUES (:NAME, :BIN, :FILEDATE, :SIG)"));
            q.bind(QStringLiteral("NAME"), program.rowName());
            q.bind(QStringLiteral("BIN"), image);
            q.bind(QStringLiteral("FILEDATE"), program.build);
            if (signature.isEmpty())
                q.bindNull(QStringLiteral("SIG"));
            else
                q.bind(QStringLiteral("SIG"), signature);
            q.exec();
            written = true;
        }
        tr.commit();
        return written;
    } catch (const db::DbError&) {
        tr.rollback();
        throw;
    }
}

} // namespace vantor
