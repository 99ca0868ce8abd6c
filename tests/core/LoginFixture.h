#pragma once
// A data module over a fresh database named in a private INI file, logged out, as the program starts. Shared
// by the tests of the login, the lookup and the trust-fund choice.
#include "core/CapsLock.h"
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/TempDir.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace vantor::test {

class LoggedOutFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        CipherKey = QByteArray::fromHex("8f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0");
        setCapsLockQuery([this] { return capsLock; });
    }
    void TearDown() override {
        setCapsLockQuery({});
        CipherKey.clear();
        ProgramFixture::TearDown();
    }

    // Runs one statement as SYSDBA on a connection of its own, with positional values.
    void exec(const QString& sql, const QVariantList& values = {}) {
        db::Database db;
        db.setDatabaseName(dbPath);
        db.setLogin(QStringLiteral("SYSDBA"), QString());
        db.connect();
        db::Work w(db);
        db::Query q(db, w.tr());
        q.setSql(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bind(i, values[i].toString());
        q.exec();
        w.commit();
    }
    // The CONFIG values of that name, in no particular order.
    QStringList configValues(const QString& name) {
        db::Database db;
        db.setDatabaseName(dbPath);
        db.setLogin(QStringLiteral("SYSDBA"), QString());
        db.connect();
        db::Work w(db, db::Transaction::Mode::ReadOnly);
        db::Query q(db, w.tr());
        q.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = ?"));
        q.bind(0, name);
        QStringList values;
        for (q.open(); !q.eof(); q.next())
            values << q.field(0).asString();
        return values;
    }

    bool capsLock = false;
};

// The same, connected as SYSDBA (the lookup and trust-fund tests).
class ConnectedFixture : public LoggedOutFixture {
protected:
    void SetUp() override {
        LoggedOutFixture::SetUp();
        module->IBDatabase1.setLogin(QStringLiteral("SYSDBA"), QString());
        module->IBDatabase1.connect();
    }
};

} // namespace vantor::test
