/*
 * Keeps the template folders of the program folder and their zipped copies in the FILES table in
 * step, one folder at a time. list() builds a row per fund, with the time of the stored copy and
 * the time of the folder on this machine. upload() and download() take such a row, move the folder
 * one way or the other and update the row once the work has succeeded. Database work goes through
 * inTransaction, while zipping and unzipping happen outside it, so no transaction stays open
 * during file work.
 */
#include "admin/TemplateStore.h"

#include "core/TableNames.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/zip/FolderArchive.h"

#include <QDir>
#include <QFileInfo>

namespace vantor::admin {
namespace {

// Rolls back and rethrows when the work fails; commits when it ends.
template <class F> void inTransaction(db::Transaction& tr, F&& work) {
    // Work still open on tr is given up, so callers must have committed whatever they want to
    // keep.
    if (tr.active()) tr.rollback();
    tr.start();
    try {
        work();
        tr.commit();
    } catch (...) {
        tr.rollback();
        throw;
    }
}

// The (code, name) rows of a code list, trimmed, in code order.
QList<std::pair<QString, QString>> codesAndNames(db::Transaction& tr, const QString& table) {
    // A table name cannot be a bound parameter, so it goes into the text; the callers here pass
    // fixed names only.
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT CODE, NAME FROM %1 ORDER BY CODE").arg(table));
    QList<std::pair<QString, QString>> rows;
    for (q.open(); !q.eof(); q.next())
        rows.append({q.field(0).asString().trimmed(), q.field(1).asString().trimmed()});
    q.close();
    return rows;
}

// Drops the fraction of a second, so 10:15:30.750 becomes 10:15:30 and two times of the same
// second compare equal. An invalid time is passed through, since it means that there is none.
QDateTime toSeconds(const QDateTime& t) {
    return t.isValid() ? QDateTime::fromSecsSinceEpoch(t.toSecsSinceEpoch()) : t;
}

} // namespace

TemplateStore::TemplateStore(db::Transaction& tr, QString programFolder)
    : tr_(tr), programFolder_(std::move(programFolder)) {}

QList<TemplateFolder> TemplateStore::list() {
    QList<TemplateFolder> rows;
    // The folder's expected name goes in twice: one stays as the name to look for, the other gives
    // way to the name found on disk. Both times start out invalid.
    const auto add = [&rows](const QString& code, const QString& name, const QString& folder) {
        rows.append({code, name, folder, folder, {}, {}});
    };
    // The order of these calls is the order of the list: each fund is followed by its own units or
    // trust funds.
    inTransaction(tr_, [&] {
        add(QString(), QStringLiteral("ALL"), QStringLiteral("templates"));
        add(QStringLiteral("100"), QStringLiteral("GENERAL FUND"), QStringLiteral("templates 100"));
        for (const auto& [code, name] : codesAndNames(tr_, QStringLiteral("ECONUNITS")))
            if (IsValidUnitFundCode(QStringLiteral("100") + code))
                add(QStringLiteral("100") + code, name, QStringLiteral("templates 100") + code);
        add(QStringLiteral("200"), QStringLiteral("SEF"), QStringLiteral("templates 200"));
        add(QStringLiteral("300"), QStringLiteral("TRUST FUND"), QStringLiteral("templates 300"));
        for (const auto& [code, name] : codesAndNames(tr_, QStringLiteral("TRUSTFUNDLIST")))
            if (IsValidFundCode(QStringLiteral("300") + code))
                add(QStringLiteral("300") + code, name, QStringLiteral("templates 300") + code);
        // Needs the finished list and the transaction that is still open. The folder times below
        // need only the disk and are read after the commit.
        readServerTimes(rows);
    });
    readStationTimes(rows);
    return rows;
}

// Runs inside the caller's transaction. One query is bound anew for each row and closed before the
// next; a missing row or a null time both give an invalid time.
void TemplateStore::readServerTimes(QList<TemplateFolder>& rows) {
    db::Query q(tr_.database(), tr_);
    q.setSql(QStringLiteral("SELECT FILETIME FROM FILES WHERE NAME = :NAME"));
    for (TemplateFolder& row : rows) {
        q.bind(QStringLiteral("NAME"), row.FundCode);
        q.open();
        row.ServerTimeStamp = q.eof() || q.field(0).isNull() ? QDateTime() : q.field(0).asDateTime();
        q.close();
    }
}

void TemplateStore::readStationTimes(QList<TemplateFolder>& rows) const {
    // Folders only, no links; a name that differs from the row's only in case still counts.
    const QFileInfoList found =
        QDir(programFolder_)
            .entryInfoList({QStringLiteral("templates*")}, QDir::Dirs | QDir::NoDotAndDotDot,
                           QDir::Name | QDir::IgnoreCase);
    for (TemplateFolder& row : rows) {
        for (const QFileInfo& info : found) {
            // The whole name is compared because the pattern also lets through longer names such
            // as "templates 100 old".
            if (info.isSymLink() || info.fileName().compare(row.TemplateName, Qt::CaseInsensitive) != 0)
                continue;
            row.FolderName = info.fileName();
            row.StationTimeStamp = toSeconds(info.lastModified());
            // The first match in name order wins where the disk holds two names that differ only
            // in case. A row without a match keeps its expected name and an invalid time.
            break;
        }
    }
}

// The name found on disk comes first, so a folder that differs in case is used as it is instead of
// a second one being created beside it.
QString TemplateStore::folderPath(const TemplateFolder& row) const {
    return QDir(programFolder_).filePath(row.FolderName.isEmpty() ? row.TemplateName : row.FolderName);
}

void TemplateStore::upload(TemplateFolder& row) {
    // Zipped before the transaction, so a folder that cannot be read leaves the stored copy
    // untouched.
    const QByteArray archive = zip::zipFolder(folderPath(row));
    inTransaction(tr_, [&] {
        db::Query q(tr_.database(), tr_);
        // Deleting and inserting replaces a copy or adds the first one alike. Both are in one
        // transaction, so a failed insert brings the old copy back.
        q.setSql(QStringLiteral("DELETE FROM FILES WHERE NAME = :NAME"));
        q.bind(QStringLiteral("NAME"), row.FundCode);
        q.exec();
        q.setSql(QStringLiteral("INSERT INTO FILES (NAME, DATA, FILETIME) VALUES (:NAME, :DATA, :TIME)"));
        q.bind(QStringLiteral("NAME"), row.FundCode);
        q.bind(QStringLiteral("DATA"), archive);
        q.bind(QStringLiteral("TIME"), row.StationTimeStamp);
        q.exec();
    });
    // Set only after the commit; a failed upload leaves the row showing the old time.
    row.ServerTimeStamp = row.StationTimeStamp;
}

void TemplateStore::download(TemplateFolder& row) {
    // Filled inside the transaction and used after it, so the folder is written only once the read
    // has been committed.
    QByteArray archive;
    QDateTime stored;
    bool found = false;
    inTransaction(tr_, [&] {
        db::Query q(tr_.database(), tr_);
        q.setSql(QStringLiteral("SELECT FILETIME, DATA FROM FILES WHERE NAME = :NAME"));
        q.bind(QStringLiteral("NAME"), row.FundCode);
        q.open();
        if (!q.eof()) {
            found = true;
            stored = q.field(0).isNull() ? QDateTime() : q.field(0).asDateTime();
            archive = q.field(1).asBytes();
        }
        q.close();
    });
    // Thrown before anything is written to disk, so the local folder stays as it is.
    if (!found)
        throw AdminError(
            QStringLiteral("No copy of the folder \"%1\" is stored in the database.").arg(row.TemplateName));
    const QString folder = folderPath(row);
    zip::unzipIntoFolder(archive, folder);
    if (stored.isValid()) {
        // Must follow the unzipping, which gives the files new times. With the stored time put on
        // them, the folder shows the same time as its copy.
        zip::setFileTimes(folder, stored);
        row.StationTimeStamp = toSeconds(stored);
    } else {
        row.StationTimeStamp = toSeconds(QFileInfo(folder).lastModified());
    }
    row.FolderName = QFileInfo(folder).fileName();
}

} // namespace vantor::admin
