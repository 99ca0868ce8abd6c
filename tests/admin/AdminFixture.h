#pragma once
// A data module connected as SYSDBA to a fresh database named in a private INI file, with scripted prompts,
// and small helpers to read and write CONFIG.
#include "core/DataModule.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/TempDir.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QMap>
#include <gtest/gtest.h>
#include <memory>

namespace vantor::admin::test {

class AdminFixture : public vantor::test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
    }

    db::Database& db() { return module->IBDatabase1; }

    // Runs one statement (PSQL bodies allowed) in a committed transaction.
    void run(const QString& sql) {
        db::Work w(db());
        db::Query q(db(), w.tr());
        q.setParamCheck(false);
        q.setSql(sql);
        q.exec();
        w.commit();
    }
    void setConfig(const QString& key, const QString& value) {
        db::Work w(db());
        SetConfigParam(w.tr(), key, value);
        w.commit();
    }
    // Every CONFIG row, key to trimmed value.
    QMap<QString, QString> config() {
        db::Work w(db(), db::Transaction::Mode::ReadOnly);
        db::Query q(db(), w.tr());
        q.setSql(QStringLiteral("SELECT PARAMNAME, PARAMVALUE FROM CONFIG"));
        QMap<QString, QString> rows;
        for (q.open(); !q.eof(); q.next())
            rows.insert(q.field(0).asString().trimmed(), q.field(1).asString().trimmed());
        q.close();
        w.commit();
        return rows;
    }
    qint64 sequence(const QString& name) {
        db::Work w(db(), db::Transaction::Mode::ReadOnly);
        db::Query q(db(), w.tr());
        q.setSql(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(name));
        q.open();
        const qint64 value = q.field(0).asInt64();
        q.close();
        w.commit();
        return value;
    }
};

} // namespace vantor::admin::test
