#pragma once
// A fresh embedded database per test, connected, with a helper to run DDL in its own committed transaction.
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace vantor::db::test {

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override {
        path = tmp.file(QStringLiteral("test.fdb"));
        Database::create(path);
        db.setDatabaseName(path);
        db.setLogin(QStringLiteral("SYSDBA"), QString());
        db.connect();
    }

    // Runs each statement (DDL or data) in a transaction of its own and commits it: Firebird lets a table be
    // used only once the transaction that created it has committed.
    void run(std::initializer_list<const char*> statements) {
        for (const char* sql : statements) {
            Work w(db);
            Query q(db, w.tr());
            q.setParamCheck(false);
            q.setSql(QString::fromUtf8(sql));
            q.exec();
            w.commit();
        }
    }

    vantor::test::TempDir tmp;
    QString path;
    Database db;
};

} // namespace vantor::db::test
