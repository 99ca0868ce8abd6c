#pragma once
// The base of the tests that need the program's database: a fresh database named in a private INI file, a
// data module of the test's own (logged out, as the program starts; `connect()` logs in as SYSDBA, which owns
// the file), scripted prompts, and the shared state cleared. Folders add their own helpers in a derived
// fixture.
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/TempDir.h"
#include "tests/support/schema/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace vantor::test {

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ini::IniFile::setProgramIniPath(dir.file(QStringLiteral("vantor.ini")));
        dbPath = freshDatabase(dir);
        ini().writeString(QStringLiteral("DATABASE"), QStringLiteral("dbname"), dbPath);
        CurrentUserID.clear();
        CurrentFundCode.clear();
        CurrentFundName.clear();
        SubsidiaryTable.clear();
        ExcelProtect = false;
        ControlMode.clear();
        module = std::make_unique<TDataModule1>();
        DataModule1 = module.get();
    }
    void TearDown() override {
        module.reset();
        DataModule1 = nullptr;
        ini::IniFile::setProgramIniPath({});
    }

    static ini::IniFile ini() { return ini::IniFile::program(); }
    db::Database& database() { return module->IBDatabase1; }

    // Logs the data module in as SYSDBA, as the login does.
    void connect() {
        CurrentUserID = QStringLiteral("SYSDBA");
        module->IBDatabase1.setLogin(QStringLiteral("SYSDBA"), QString());
        module->IBDatabase1.connect();
    }

    // Runs one statement with positional parameters in a transaction of its own.
    void exec(const QString& sql, const QStringList& params = {}) {
        db::Work w(database());
        db::Query q(database(), w.tr());
        q.setSql(sql);
        for (int i = 0; i < params.size(); ++i)
            q.bind(i, params[i]);
        q.exec();
        w.commit();
    }

    // Runs statements as SYSDBA on another database file (a second database a test builds), each in a
    // transaction of its own.
    static void execOnFile(const QString& path, const QStringList& statements) {
        db::Database other;
        other.setDatabaseName(path);
        other.setLogin(QStringLiteral("SYSDBA"), QString());
        other.connect();
        for (const QString& sql : statements) {
            db::Work w(other);
            db::Query q(other, w.tr());
            q.setSql(sql);
            q.exec();
            w.commit();
        }
    }

    // Every row of a select, each row its trimmed columns joined by "|".
    QStringList rows(const QString& sql, const QStringList& params = {}) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        db::Query q(database(), w.tr());
        q.setSql(sql);
        for (int i = 0; i < params.size(); ++i)
            q.bind(i, params[i]);
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            QStringList cols;
            for (int c = 0; c < q.fieldCount(); ++c)
                cols << q.field(c).asString().trimmed();
            out << cols.join(QLatin1Char('|'));
        }
        w.commit();
        return out;
    }

    TempDir dir;
    QString dbPath;
    ui::ScriptedPrompts prompts;
    std::unique_ptr<TDataModule1> module;
};

} // namespace vantor::test
