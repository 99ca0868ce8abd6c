// Several workstations saving at once, each on its own connection: blank and typed numbers, the same typed
// number on several, re-saves of one voucher retrieved everywhere. Run on the embedded engine (connections of
// one process) and, when a test server is named in VANTOR_TEST_SERVER (e.g. "localhost/PORT") with the SYSDBA
// password in VANTOR_TEST_SERVER_PASSWORD, through that server.
#include "jev/ErrorMessage.h"
#include "jev/JEVApprove.h"
#include "jev/JEVRecord.h"
#include "jev/JEVRetrieve.h"
#include "jev/JEVSave.h"
#include "jev/window/JEVDelete.h"
#include "jev/window/JEVSaveAction.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/jev/window/JEVSaveFixture.h"
#include "tests/support/TestServer.h"
#include "tests/support/schema/TestDatabase.h"

#include <QDialog>
#include <QFileInfo>
#include <QSet>
#include <mutex>
#include <thread>

using namespace vantor;
using test::centavosOfPesos;

namespace {

constexpr int kWorkstations = 8;
constexpr int kRounds = 6;
const QString kShared = QStringLiteral("SHARED-1");

QString changedMessage() {
    return QStringLiteral("This JEV was changed on another workstation since you retrieved it. Nothing was "
                          "saved; retrieve it again to see the changes.");
}

// What every workstation saw, gathered under a lock.
struct Outcomes {
    std::mutex lock;
    QStringList savedNew;         // numbers of the new vouchers saved
    QList<QDateTime> resavedFrom; // TRANDATE each successful re-save of the shared voucher replaced
    QStringList refusals;         // messages of refused writes
    QStringList errors;           // anything else (must stay empty)
    void add(QStringList& list, const QString& s) {
        std::lock_guard<std::mutex> g(lock);
        list << s;
    }
};

// No voucher fixture: the server's test process never loads the embedded engine, whose file handling must not
// meet the client's sockets; each test makes its database file and connects to it itself.
class JEVWorkstations : public ::testing::Test {
protected:
    static JEVActionContext context() {
        return JEVActionContext{nullptr, QStringLiteral("100"), QStringLiteral("SYSDBA"), {}};
    }

    // A new two-line voucher of that workstation and round: cash receipts, or a check voucher whose cash-in-
    // bank line records its check number. Built in memory only: the workstations' threads share nothing.
    static void newVoucher(JEVRecord& v, int station, int round, const QString& number) {
        JEVAddDefaults d;
        d.Today = QDate(2024, 3, 15);
        d.UserID = QStringLiteral("SYSDBA");
        d.EconUnitIndex = 0;
        d.EconUnitName = QStringLiteral("PROPER");
        v.EconUnitNames = {d.EconUnitName};
        v.Add(d);
        const bool check = round % 2;
        v.Header.JEVType = check ? kJournalCKD : kJournalCOL;
        v.Header.JEVNum = number;
        v.Header.Particulars = QStringLiteral("station %1 round %2").arg(station).arg(round);
        v.Header.CKD.CheckNum = QStringLiteral("%1%2").arg(station).arg(round, 3, 10, QLatin1Char('0'));
        const Currency amount = Currency::fromCentavos(centavosOfPesos(100 + station * 10 + round));
        v.AppendLine(check ? QStringLiteral("50201010") : QStringLiteral("10101010"), QStringLiteral("Debit"),
                     amount, {});
        v.AppendLine(check ? QStringLiteral("10102010") : QStringLiteral("40101010"),
                     QStringLiteral("Credit"), {}, amount);
        if (check) {
            v.Tmp.edit();
            v.Tmp.setValue(QStringLiteral("WithSubs"), true);
            v.Tmp.post();
            v.Subs.append();
            v.Subs.setValue(QStringLiteral("SubAcctCode"), QStringLiteral("001"));
            v.Subs.setValue(QStringLiteral("Credit"), QVariant::fromValue(amount));
            v.Subs.post();
        }
    }

    void workstation(const QString& database, const QString& password, int station, Outcomes& out) {
        db::Database conn;
        conn.setDatabaseName(database);
        conn.setLogin(QStringLiteral("SYSDBA"), password);
        try {
            conn.connect();
        } catch (const db::DbError& e) {
            out.add(out.errors, e.message());
            return;
        }
        const JEVActionContext ctx = context();
        for (int round = 0; round < kRounds; ++round) {
            // A blank number, then one of four typed numbers every workstation tries.
            for (const QString& number : {QString(), QStringLiteral("TYPED-%1").arg(round % 4)}) {
                JEVRecord v;
                newVoucher(v, station, round, number);
                try {
                    SaveNewJEV(conn, v, ctx);
                    out.add(out.savedNew, v.Header.JEVNum);
                } catch (const JEVWriteRefused& e) {
                    out.add(out.refusals, e.message());
                } catch (const std::exception& e) {
                    out.add(out.errors, ErrorMessage(e));
                }
            }
            // The shared voucher: retrieve, change, save.
            JEVRecord shared;
            shared.EconUnitNames = {QStringLiteral("PROPER")};
            try {
                if (!LoadJEV(conn, shared, kShared, false, ctx.UserID)) {
                    out.add(out.errors, QStringLiteral("shared voucher not found"));
                    continue;
                }
                const QDateTime from = shared.LoadedTranDate;
                shared.Header.Particulars =
                    QStringLiteral("changed by station %1 round %2").arg(station).arg(round);
                SaveChangedJEV(conn, shared, ctx);
                std::lock_guard<std::mutex> g(out.lock);
                out.resavedFrom << from;
            } catch (const JEVWriteRefused& e) {
                out.add(out.refusals, e.message());
            } catch (const std::exception& e) {
                out.add(out.errors, ErrorMessage(e));
            }
        }
        conn.disconnect();
    }

    // Runs the workstations against the database and checks the books through `check`.
    void runAndCheck(const QString& database, const QString& password, db::Database& check) {
        JEVRecord shared;
        newVoucher(shared, kWorkstations, 0, kShared);
        prepare(check, shared);
        Outcomes out;
        std::vector<std::thread> threads;
        for (int i = 0; i < kWorkstations; ++i)
            threads.emplace_back([&, i] { workstation(database, password, i, out); });
        for (std::thread& t : threads)
            t.join();

        EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join(" | ").toStdString();
        const QSet<QString> plain{ExistingNumberMessage(false), changedMessage(), WriteConflictMessage()};
        for (const QString& m : out.refusals)
            EXPECT_TRUE(plain.contains(m)) << m.toStdString();

        auto value = [&](const QString& sql) {
            db::Work w(check, db::Transaction::Mode::ReadOnly);
            db::Query q(check, w.tr());
            q.setSql(sql);
            q.open();
            const QString v = q.eof() ? QString() : q.field(0).asString().trimmed();
            q.close();
            w.commit();
            return v;
        };
        // Every number saved once, each typed number by exactly one workstation, no header twice.
        EXPECT_EQ(QSet<QString>(out.savedNew.begin(), out.savedNew.end()).size(), out.savedNew.size());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out.savedNew.count(QStringLiteral("TYPED-%1").arg(i)), 1) << i;
        const int vouchers = static_cast<int>(out.savedNew.size()) + 1;
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JEVH")), QString::number(vouchers));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(DISTINCT JEVNUM) FROM JEVH")),
                  QString::number(vouchers));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JEVNUMS")), QString::number(vouchers));
        // No merged voucher: two lines each, one side row each.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM (SELECT JEVNUM FROM JEVD GROUP BY JEVNUM"
                                       " HAVING COUNT(*) <> 2)")),
                  QStringLiteral("0"));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JEVD")), QString::number(2 * vouchers));
        EXPECT_EQ(value(QStringLiteral("SELECT (SELECT COUNT(*) FROM JEVDATACOL) + (SELECT COUNT(*) FROM"
                                       " JEVDATACKD) FROM RDB$DATABASE")),
                  QString::number(vouchers));
        // The counter counts every new voucher the workstations saved.
        EXPECT_EQ(value(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'LASTJEVNUM'")),
                  QString::number(out.savedNew.size()));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE PARAMNAME = 'LASTJEVNUM'")),
                  QStringLiteral("1"));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM LASTCHECKNUM")), QStringLiteral("1"));
        // No silent overwrite: every successful re-save replaced a version no other one replaced.
        ASSERT_FALSE(out.resavedFrom.isEmpty());
        EXPECT_EQ(QSet<QDateTime>(out.resavedFrom.begin(), out.resavedFrom.end()).size(),
                  out.resavedFrom.size());
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JEVD WHERE JEVNUM = 'SHARED-1'")),
                  QStringLiteral("2"));
        // Every refusal of the same typed number left the winner's voucher as it was saved.
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(value(QStringLiteral("SELECT PARTICULARS FROM JEVH WHERE JEVNUM = 'TYPED-%1'").arg(i))
                            .startsWith(QStringLiteral("station")));
    }

    // The voucher every workstation re-saves (`shared`), saved through `check`; the counter's row removed, so
    // that the workstations' first saves insert it at the same moment.
    void prepare(db::Database& check, JEVRecord& shared) {
        SaveNewJEV(check, shared, context());
        db::Work w(check);
        db::Query q(check, w.tr());
        q.setSql(QStringLiteral("DELETE FROM CONFIG WHERE PARAMNAME = 'LASTJEVNUM'"));
        q.exec();
        w.commit();
    }

    // Workstation A retrieved a pending voucher; B, on its own connection, approves it; A then deletes. A
    // deletes nothing and says so; the approved voucher keeps every line.
    void deleteAfterApprovalElsewhere(const QString& database, const QString& password) {
        ui::ScriptedPrompts prompts;
        db::Database a, b;
        for (db::Database* conn : {&a, &b}) {
            conn->setDatabaseName(database);
            conn->setLogin(QStringLiteral("SYSDBA"), password);
            conn->connect();
        }
        {
            db::Work w(a);
            db::Query q(a, w.tr());
            q.setSql(
                QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'SYSDBA')"));
            q.exec();
            w.commit();
        }
        JEVActionContext controlled = context();
        controlled.ControlMode = QStringLiteral("Y");
        JEVRecord v;
        newVoucher(v, 1, 1, QStringLiteral("APPROVED-1"));
        SaveNewJEV(a, v, controlled);
        JEVRecord onA, onB;
        onA.EconUnitNames = onB.EconUnitNames = {QStringLiteral("PROPER")};
        ASSERT_TRUE(LoadJEV(a, onA, QStringLiteral("APPROVED-1"), true, controlled.UserID));
        ASSERT_TRUE(LoadJEV(b, onB, QStringLiteral("APPROVED-1"), true, controlled.UserID));
        ASSERT_TRUE(ApproveJEV(b, onB, controlled));
        const auto lines = [&] {
            db::Work w(a, db::Transaction::Mode::ReadOnly);
            db::Query q(a, w.tr());
            q.setSql(
                QStringLiteral("SELECT (SELECT COUNT(*) FROM JEVD WHERE JEVNUM = 'APPROVED-1'),"
                               " (SELECT COUNT(*) FROM JEVSUBS WHERE JEVNUM = 'APPROVED-1'),"
                               " (SELECT COUNT(*) FROM JEVH WHERE JEVNUM = 'APPROVED-1') FROM RDB$DATABASE"));
            q.open();
            return QStringLiteral("%1 %2 %3")
                .arg(q.field(0).asInt())
                .arg(q.field(1).asInt())
                .arg(q.field(2).asInt());
        };
        const QString before = lines();
        EXPECT_EQ(before, QStringLiteral("2 1 1"));

        prompts.answerConfirm(true);
        prompts.answerModal(QDialog::Accepted); // the lock password
        EXPECT_EQ(DeleteJEV(a, onA, controlled), JEVDeleteResult::Refused);
        EXPECT_EQ(
            prompts.texts(ui::PromptKind::Error),
            QStringList{QStringLiteral("This JEV was approved on another workstation since you retrieved "
                                       "it. Nothing was deleted.")});
        EXPECT_EQ(lines(), before);
    }

    test::TempDir dir;
};

} // namespace

TEST_F(JEVWorkstations, EightEmbeddedConnectionsSaveWithoutDuplicatesMergesOrOverwrites) {
    const QString path = test::freshDatabase(dir);
    db::Database check;
    check.setDatabaseName(path);
    check.setLogin(QStringLiteral("SYSDBA"), QString());
    check.connect();
    runAndCheck(path, QString(), check);
    check.disconnect();
}

TEST_F(JEVWorkstations, EightServerConnectionsSaveWithoutDuplicatesMergesOrOverwrites) {
    const auto server = test::testServer();
    if (!server) GTEST_SKIP() << test::kNoTestServer;
    const QString remote = server->databaseName(test::freshDatabase(dir));
    db::Database check;
    check.setDatabaseName(remote);
    check.setLogin(QStringLiteral("SYSDBA"), server->password);
    check.connect();
    runAndCheck(remote, server->password, check);
    check.disconnect();
}

TEST_F(JEVWorkstations, ADeleteAfterAnApprovalElsewhereDeletesNothingEmbedded) {
    deleteAfterApprovalElsewhere(test::freshDatabase(dir), QString());
}

TEST_F(JEVWorkstations, ADeleteAfterAnApprovalElsewhereDeletesNothingThroughTheServer) {
    const auto server = test::testServer();
    if (!server) GTEST_SKIP() << test::kNoTestServer;
    deleteAfterApprovalElsewhere(server->databaseName(test::freshDatabase(dir)), server->password);
}
