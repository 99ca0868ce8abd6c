#include "core/LoginSteps.h"

#include "core/BackupPassword.h"
#include "core/DataModule.h"
#include "core/Funds.h"
#include "core/IndexStatistics.h"
#include "core/SharedState.h"
#include "platform/db/DbError.h"

#include <QFileInfo>

namespace vantor {
namespace {

QString messageOf(const std::exception& e) {
    if (const auto* db = dynamic_cast<const db::DbError*>(&e)) return db->message();
    return QString::fromUtf8(e.what());
}

// The sheet-protection switch of the Excel writers: on exactly when CONFIG says "YES".
void readExcelProtect(TDataModule1& dm) {
    ExcelProtect = false;
    db::Query& q = dm.xIBSQL1;
    q.close();
    q.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = :NAME"));
    q.bind(QStringLiteral("NAME"), QStringLiteral("EXCELPROTECT"));
    q.open();
    if (!q.eof()) ExcelProtect = q.field(0).asString().trimmed() == QLatin1String("YES");
    q.close();
}

} // namespace

LoginOutcome LoginToDatabase(TDataModule1& dm, const QString& userId, const QString& password) {
    LoginOutcome outcome;
    const QString user = userId.toUpper();

    // A login always opens a connection of its own with the credentials just typed.
    if (dm.IBDatabase1.connected()) dm.IBDatabase1.disconnect();
    dm.IBDatabase1.clearLogin();
    dm.IBDatabase1.setLogin(user, password);
    CurrentUserID = user;
    MakeFundCurrent(kGeneralFund);

    try {
        dm.IBDatabase1.connect();
    } catch (const std::exception& e) {
        outcome.connectError = messageOf(e);
        // A connect handler that failed after the attach leaves no half-prepared session behind.
        if (dm.IBDatabase1.connected()) dm.IBDatabase1.disconnect();
        return outcome;
    }
    outcome.connected = true;
    CurrentUserID = user;

    db::Transaction& tr = dm.xIBTransaction1;
    try {
        if (tr.active()) tr.commit();
        tr.start();
        readExcelProtect(dm);
        if (CurrentUserID == QLatin1String("SYSDBA")) StoreBackupPassword(dm.xIBTransaction1, password);
        tr.commit();
    } catch (const std::exception& e) {
        tr.rollback();
        outcome.settingsError = messageOf(e);
    }

    // Every login starts in the General Fund, whatever the connect handler read from the INI.
    MakeFundCurrent(kGeneralFund);
    // Index statistics computed again once a day, on a connection of their own: the login goes on at once.
    dm.StatisticsRefresh.start(dm.IBDatabase1);
    return outcome;
}

bool IsServerDatabaseName(const QString& name) {
    // "host:path" or "host/port:path": a colon before the path's first slash. A local path has none there.
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    if (colon <= 0) return false;
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    const qsizetype portSlash = name.left(colon).indexOf(QLatin1Char('/'));
    return slash < 0 || slash > colon || portSlash > 0;
}

QString DatabaseNameProblem(const QString& name) {
    if (name.trimmed().isEmpty()) return QStringLiteral("Missing database name.");
    if (!IsServerDatabaseName(name) && !QFileInfo(name).isFile())
        return QStringLiteral("Incorrect database name.");
    return {};
}

} // namespace vantor
