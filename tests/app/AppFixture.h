#pragma once
// The fixtures of the program's window tests: a fresh database named in a private INI file, a data module of
// the test's own (logged out, with SYSDBA as its login), scripted prompts; and, for the window tests, the
// long-lived windows as the start-up creates them.
#include "app/Main.h"
#include "app/Startup.h"
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/TempDir.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace vantor::test {

class AppTest : public ProgramFixture {
protected:
    // Runs one statement with its values bound by position, in a transaction of its own.
    template <class... V> void exec(const QString& sql, const V&... values) {
        db::Work work(module->IBDatabase1);
        db::Query q(module->IBDatabase1, work.tr());
        q.setSql(sql);
        int i = 0;
        (q.bind(i++, values), ...);
        q.exec();
        work.commit();
    }
    // The same on a connection of its own, leaving the data module (and the main window) as they are.
    template <class... V> void execElsewhere(const QString& sql, const V&... values) {
        db::Database other;
        other.setDatabaseName(dbPath);
        other.setLogin(QStringLiteral("SYSDBA"), QString());
        other.connect();
        db::Work work(other);
        db::Query q(other, work.tr());
        q.setSql(sql);
        int i = 0;
        (q.bind(i++, values), ...);
        q.exec();
        work.commit();
    }
    // The first column of every row of a select, as text.
    QStringList column(const QString& sql) {
        db::Work work(module->IBDatabase1, db::Transaction::Mode::ReadOnly);
        db::Query q(module->IBDatabase1, work.tr());
        q.setSql(sql);
        QStringList values;
        for (q.open(); !q.eof(); q.next())
            values << q.field(0).asString();
        work.commit();
        return values;
    }
    void setConfig(const QString& name, const QString& value) {
        exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES (?, ?)"), name, value);
    }

    // A file of the test's folder with these bytes.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.file(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The long-lived windows over that database; the main window's program file is a file of the test's folder.
class WindowTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        CreateForms();
        programPath = writeFile(QStringLiteral("vantor"), QByteArray("running build"));
        frmMain->Program = ProgramFile{programPath, module->AppVersion1.Build()};
    }
    void TearDown() override {
        FreeForms();
        AppTest::TearDown();
    }

    // Queues the login dialog's answer: the user ID and a password typed, OK clicked.
    void answerLogin(const QString& userId = QStringLiteral("sysdba")) {
        prompts.answerModal([userId](QDialog& d) {
            auto* user = d.findChild<QLineEdit*>(QStringLiteral("edtUserID"));
            user->clear();
            QTest::keyClicks(user, userId);
            QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("edtPassword")),
                             QStringLiteral("secret"));
            d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
            return QDialog::Rejected;
        });
    }
    // Shows the main window and logs in through its Login button and the login dialog.
    void login(const QString& userId = QStringLiteral("sysdba")) {
        frmMain->show();
        answerLogin(userId);
        frmMain->ToolButton7->click();
    }

    QString programPath;
};

} // namespace vantor::test
