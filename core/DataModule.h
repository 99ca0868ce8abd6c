#pragma once
// The data module: the one connection to the database, the three shared statements with their shared
// transaction, and the version. Created first at start-up and freed last; reached through `DataModule1`.
//
// A user of the shared statements follows one pattern: roll back xIBTransaction1 when active, start it, run
// the statements, commit; on an exception roll back and show the message. They serve one operation at a time.
#include "core/AppVersion.h"
#include "core/IndexStatistics.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor {

class MainWindowLink;

// The shared statements, published so that windows reach them without naming the data module.
struct SharedSQLRefs {
    db::Query* xIBSQL1 = nullptr;
    db::Query* xIBSQL2 = nullptr;
    db::Query* xIBSQL3 = nullptr;
    db::Transaction* xIBTransaction1 = nullptr;
};
inline SharedSQLRefs SharedSQL;

class TDataModule1 {
public:
    TDataModule1();  // DataModuleCreate
    ~TDataModule1(); // DataModuleDestroy
    TDataModule1(const TDataModule1&) = delete;
    TDataModule1& operator=(const TDataModule1&) = delete;

    db::Database IBDatabase1;
    db::Transaction xIBTransaction1;
    db::Query xIBSQL1;
    db::Query xIBSQL2;
    db::Query xIBSQL3;
    TAppVersion AppVersion1;

    // The main window registers itself here so the connect handlers can update it.
    void setMainWindow(MainWindowLink* link) { mainWindow_ = link; }

    // Whether the last connect found that the session before it on this local database ended without a clean
    // disconnect (SessionMarker); the main window then has the books checked.
    bool LastSessionEndedUncleanly = false;

    void IBDatabase1BeforeConnect();
    void IBDatabase1AfterConnect();
    void IBDatabase1AfterDisconnect();

private:
    MainWindowLink* mainWindow_ = nullptr;

public:
    // The login's background refresh of the index statistics. Declared last: it is waited for first.
    BackgroundStatisticsRefresh StatisticsRefresh;
};

inline TDataModule1* DataModule1 = nullptr;

// The trimmed PARAMVALUE of the CONFIG row of that name, or an empty text. A database error is shown in an
// error box and gives an empty text. Runs in a transaction of its own.
QString GetConfigParam(const QString& paramName);
// Stores a CONFIG value: updates the row of that name, or inserts one when none was updated (also when
// another workstation inserts the same name at that moment). Runs on the given transaction (the caller
// commits); throws db::DbError.
void SetConfigParam(db::Transaction& tr, const QString& paramName, const QString& value);

} // namespace vantor
