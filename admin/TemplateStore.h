#pragma once
// The template store: each template folder beside the program ("templates", "templates 100", "templates 100"
// plus an economic-unit code, "templates 200", "templates 300", "templates 300" plus a trust-fund code) kept
// in the database as one zip archive in FILES, so that one workstation publishes its templates and the others
// fetch them. NAME is the folder's fund code (empty for "templates"), FILETIME the folder's last-write time
// on the workstation that uploaded it.
//
// Folder names are made only from codes that pass the fund-code check; a unit or trust fund whose code does
// not is left out of the list.
#include "admin/AdminError.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vantor::db {
class Transaction;
}

namespace vantor::admin {

struct TemplateFolder {
    QString FundCode;           // the FILES row's NAME
    QString FundName;           // the label shown
    QString TemplateName;       // the folder's name beside the program
    QString FolderName;         // the folder as found on this workstation (its name may differ in case)
    QDateTime StationTimeStamp; // the folder's last-write time here; invalid when there is no such folder
    QDateTime ServerTimeStamp;  // FILETIME of the stored copy; invalid when there is none
};

class TemplateStore {
public:
    // Works on tr's database in short transactions on tr (one still active is rolled back); a database error
    // rolls tr back and propagates as db::DbError. programFolder holds the template folders.
    TemplateStore(db::Transaction& tr, QString programFolder);

    // The rows: "ALL", "GENERAL FUND", each economic unit in code order, "SEF", "TRUST FUND", each trust fund
    // in code order, with the times of the stored copies and of the folders here.
    QList<TemplateFolder> list();

    // Zips the row's folder and stores it in place of the stored copy, with the folder's time; the row's
    // server time becomes its station time. Throws zip::ZipError (nothing is written) when the folder is
    // missing or cannot be read.
    void upload(TemplateFolder& row);

    // Extracts the stored copy into the row's folder (made when missing; files of the same name overwritten,
    // others kept) and gives the folder the stored time, which becomes the row's station time. Throws
    // AdminError when nothing is stored under the row's code, zip::ZipError when the archive is
    // refused (nothing written then) or cannot be unpacked.
    void download(TemplateFolder& row);

    // Where the row's folder is: the folder found for it, else its template name, in the program's folder.
    QString folderPath(const TemplateFolder& row) const;

private:
    void readServerTimes(QList<TemplateFolder>& rows);
    void readStationTimes(QList<TemplateFolder>& rows) const;

    db::Transaction& tr_;
    QString programFolder_;
};

} // namespace vantor::admin
