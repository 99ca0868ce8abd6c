/*
 * Sets up the database connection and runs what belongs to a session's start and end. The
 * constructor hooks three handlers into the connection: before a connect the database name is read
 * afresh; after it the session is marked, the fund and headings are loaded, the main window is
 * told and the schema is upgraded; after a disconnect the mark is ended and the fund saved for the
 * next login. GetConfigParam reads in a transaction of its own and so leaves the shared one alone,
 * while SetConfigParam joins its caller's.
 */
#include "core/DataModule.h"

#include "core/Funds.h"
#include "core/MainWindowLink.h"
#include "core/SchemaUpgradeProgress.h"
#include "core/SessionEvents.h"
#include "core/SessionMarker.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "platform/db/DbError.h"
#include "platform/db/Services.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"

namespace vantor {

using ini::IniFile;

TDataModule1::TDataModule1()
    : xIBTransaction1(IBDatabase1), xIBSQL1(IBDatabase1, xIBTransaction1),
      xIBSQL2(IBDatabase1, xIBTransaction1), xIBSQL3(IBDatabase1, xIBTransaction1) {
    HeadingLine1 = QStringLiteral("#");
    HeadingLine2 = QStringLiteral("#");
    const IniFile ini = IniFile::program();
    LimitPages =
        static_cast<uint8_t>(ini.readInteger(QStringLiteral("Switches"), QStringLiteral("LimitPages"), 0));
    IBDatabase1.setDatabaseName(ini.readString(QStringLiteral("DATABASE"), QStringLiteral("dbname")));
    // The handlers capture this object's address, which stays good because the class cannot be
    // copied.
    IBDatabase1.beforeConnect = [this] { IBDatabase1BeforeConnect(); };
    IBDatabase1.afterConnect = [this] { IBDatabase1AfterConnect(); };
    IBDatabase1.afterDisconnect = [this] { IBDatabase1AfterDisconnect(); };
    SharedSQL = {&xIBSQL1, &xIBSQL2, &xIBSQL3, &xIBTransaction1};
}

TDataModule1::~TDataModule1() {
    SharedSQL = {};
    if (DataModule1 == this) DataModule1 = nullptr;
}

void TDataModule1::IBDatabase1BeforeConnect() {
    // A name chosen in the login dialog takes effect at the next connect.
    IBDatabase1.setDatabaseName(
        IniFile::program().readString(QStringLiteral("DATABASE"), QStringLiteral("dbname")));
}

namespace {

// The connect and disconnect handlers note the session in the INI file. A program folder the user cannot
// write must not cost the session: the failure is told and the handler goes on.
void writeSetting(const QString& section, const QString& key, const QString& value) {
    try {
        IniFile::program().writeString(section, key, value);
    } catch (const ini::IniError& e) {
        ui::prompts().error(nullptr, QString::fromUtf8(e.what()));
    }
}

// A local file keeps what a save committed, also when the machine stops right after: forced writes on. (A
// server's database is its administrator's to set.) A failure is told; the session goes on.
void ensureForcedWrites(db::Database& database) {
    const QString name = database.databaseName();
    if (SessionMarker::pathFor(name).isEmpty()) return;
    try {
        db::Work work(database, db::Transaction::Mode::ReadOnly);
        db::Query q(database, work.tr());
        q.setSql(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE"));
        q.open();
        const bool on = q.field(0).asInt64() != 0;
        q.close();
        work.commit();
        // The query is closed and its transaction ended before the service is called; a database
        // that already has forced writes on is left untouched.
        if (!on) db::setForcedWrites(db::ServiceLogin{}, name, true);
    } catch (const db::DbError& e) {
        ui::prompts().error(
            nullptr,
            QStringLiteral("Forced writes could not be turned on for %1: %2").arg(name, e.message()));
    }
}

} // namespace

void TDataModule1::IBDatabase1AfterConnect() {
    LastSessionEndedUncleanly = SessionMarker::begin(IBDatabase1.databaseName());
    ensureForcedWrites(IBDatabase1);
    writeSetting(QStringLiteral("LASTUSER"), QStringLiteral("USERID"), IBDatabase1.userName());
    const IniFile ini = IniFile::program();

    // The code IBDatabase1AfterDisconnect saved; a first session gets "100".
    const QString fundCode =
        ini.readString(QStringLiteral("SAVE"), QStringLiteral("FUNDCODE"), QStringLiteral("100"));
    // The INI file keeps the code without its name. Codes beginning with "100" or "200" are named
    // from it; any other keeps the name in CurrentFundName.
    QString fundName = CurrentFundName;
    if (fundCode.left(3) == QLatin1String("100"))
        fundName = kGeneralFund.Name;
    else if (fundCode.left(3) == QLatin1String("200"))
        fundName = kSpecialEducationFund.Name;
    // MakeFundCurrent checks the code before it changes anything, so the fallback starts from the
    // untouched old fund.
    try {
        MakeFundCurrent({fundCode, fundName});
    } catch (const InvalidTableName&) {
        MakeFundCurrent(kGeneralFund); // an INI value that names no fund
    }

    // The report heading lines are the installation's, kept in CONFIG and read at each login.
    HeadingLine1 = GetConfigParam(QStringLiteral("HEADING1"));
    HeadingLine2 = GetConfigParam(QStringLiteral("HEADING2"));

    if (mainWindow_) mainWindow_->showConnected(IBDatabase1.databaseName(), CurrentUserID, CurrentFundCode);

    // Runs last, on the shared statement and transaction. The rollback frees that transaction for
    // the next user, and a failed upgrade does not end the session here.
    try {
        UpgradeSchemaWithProgress(xIBSQL1, xIBTransaction1);
    } catch (const db::DbError& e) {
        xIBTransaction1.rollback();
        ui::prompts().error(nullptr, e.message());
    }
}

void TDataModule1::IBDatabase1AfterDisconnect() {
    // The name is still the one connected to, since this class reads it again only before the next
    // connect; the marker must end under the name it began with.
    SessionMarker::end(IBDatabase1.databaseName());
    writeSetting(QStringLiteral("SAVE"), QStringLiteral("FUNDCODE"), CurrentFundCode);
    if (mainWindow_) mainWindow_->showDisconnected();
    // Sent last, so listeners find the marker, the INI file and the main window already settled.
    emit SessionEvents::instance().sessionEnded();
}

QString GetConfigParam(const QString& paramName) {
    if (!DataModule1) return {};
    db::Transaction tr(DataModule1->IBDatabase1, db::Transaction::Mode::ReadOnly);
    try {
        tr.start();
        db::Query q(DataModule1->IBDatabase1, tr);
        q.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = :NAME"));
        q.bind(QStringLiteral("NAME"), paramName);
        q.open();
        // A missing row and a blank value both come back empty; the caller cannot tell them apart.
        const QString value = q.eof() ? QString() : q.field(0).asString().trimmed();
        q.close();
        tr.commit();
        return value;
    } catch (const db::DbError& e) {
        // The query was destroyed on leaving the try block, so it no longer uses the transaction
        // rolled back here.
        tr.rollback();
        ui::prompts().error(nullptr, e.message());
        return {};
    }
}

void SetConfigParam(db::Transaction& tr, const QString& paramName, const QString& value) {
    db::Query update(tr.database(), tr);
    update.setSql(QStringLiteral("UPDATE CONFIG SET PARAMVALUE = :VALUE WHERE PARAMNAME = :NAME"));
    update.bind(QStringLiteral("VALUE"), value);
    update.bind(QStringLiteral("NAME"), paramName);
    db::Query insert(tr.database(), tr);
    insert.setSql(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES (:NAME, :VALUE)"));
    insert.bind(QStringLiteral("NAME"), paramName);
    insert.bind(QStringLiteral("VALUE"), value);
    db::UpdateElseInsert(update, insert);
}

} // namespace vantor
