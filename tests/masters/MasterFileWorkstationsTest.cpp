// Two workstations change the same supplier at the same moment, each on its own connection: a rename against
// a new address, a delete against an edit. In every round exactly one is told "done", the other gets a plain
// message (never the engine's text), and the stored supplier is the winner's. Run on the embedded engine
// and, when a test server is named in VANTOR_TEST_SERVER, through that server.
#include "masters/MasterFile.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServer.h"
#include "tests/support/schema/TestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace vantor::masters {
namespace {

const MasterTableDefinition& suppliers() {
    static const MasterTableDefinition d{.table = QStringLiteral("PAYEE"),
                                         .columns = {QStringLiteral("NAME"), QStringLiteral("ADDRESS"),
                                                     QStringLiteral("CONTACTNUM"), QStringLiteral("VATCODE"),
                                                     QStringLiteral("TIN")},
                                         .listed = {QStringLiteral("NAME")},
                                         .recordName = QStringLiteral("Supplier"),
                                         .keyCaption = QStringLiteral("name")};
    return d;
}

const MasterRecord kOpened{"Mabuhay Printing", "Tagum", "0917", "VAT", "111"};

// What one workstation did: nothing yet, "done", or the message it was shown.
struct Outcome {
    bool done = false;
    QString message;
    QString error; // anything but a plain refusal: must stay empty
};

class MasterFileWorkstations : public ::testing::Test {
protected:
    void connect(db::Database& db) {
        db.setDatabaseName(name);
        db.setLogin(QStringLiteral("SYSDBA"), password);
        db.connect();
    }
    void setUpDatabase(bool throughServer) {
        const QString path = test::freshDatabase(dir, QStringLiteral("masters.fdb"));
        if (throughServer) {
            const auto server = test::testServer();
            name = server->databaseName(path);
            password = server->password;
        } else {
            name = path;
        }
    }

    void reset(db::Database& db) {
        db::Work w(db);
        db::Query q(db, w.tr());
        q.setSql(QStringLiteral("DELETE FROM PAYEE"));
        q.exec();
        q.setSql(QStringLiteral(
            "INSERT INTO PAYEE (NAME, ADDRESS, CONTACTNUM, VATCODE, TIN) VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < kOpened.size(); ++i)
            q.bind(i, kOpened[i]);
        q.exec();
        w.commit();
    }

    static QStringList stored(db::Database& db) {
        db::Work w(db, db::Transaction::Mode::ReadOnly);
        db::Query q(db, w.tr());
        q.setSql(QStringLiteral("SELECT NAME, ADDRESS, CONTACTNUM, VATCODE, TIN FROM PAYEE"));
        QStringList rows;
        for (q.open(); !q.eof(); q.next()) {
            QStringList row;
            for (int i = 0; i < q.fieldCount(); ++i)
                row << q.field(i).asString().trimmed();
            rows << row.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Runs both writes at once, each on its own connection and thread, from the same opened record.
    static std::pair<Outcome, Outcome> race(db::Database& a, db::Database& b,
                                            const std::function<void(MasterFileLogic&)>& writeA,
                                            const std::function<void(MasterFileLogic&)>& writeB) {
        std::atomic<int> ready{0};
        auto run = [&ready](db::Database& db, const std::function<void(MasterFileLogic&)>& write,
                            Outcome& out) {
            MasterFileLogic logic(db, suppliers());
            ++ready;
            while (ready.load() < 2)
                std::this_thread::yield();
            try {
                write(logic);
                out.done = true;
            } catch (const MasterFileRefused& e) {
                out.message = e.message();
            } catch (const db::DbError& e) {
                out.error = e.message();
            }
        };
        Outcome outA, outB;
        std::thread ta(run, std::ref(a), std::cref(writeA), std::ref(outA));
        std::thread tb(run, std::ref(b), std::cref(writeB), std::ref(outB));
        ta.join();
        tb.join();
        return {outA, outB};
    }

    void raceRounds() {
        db::Database a, b;
        connect(a);
        connect(b);
        const MasterRecord renamed{"Mabuhay Printing Corp.", "Tagum", "0917", "VAT", "111"};
        const MasterRecord moved{"Mabuhay Printing", "Tagum City", "0917", "VAT", "111"};
        struct Case {
            const char* name;
            std::function<void(MasterFileLogic&)> first, second;
            QStringList firstWins, secondWins; // what is stored when that one was told "done"
        } cases[] = {
            {"rename against a new address",
             [&](MasterFileLogic& l) { l.update(kOpened, renamed); },
             [&](MasterFileLogic& l) { l.update(kOpened, moved); },
             {renamed.join('|')},
             {moved.join('|')}},
            {"delete against an edit",
             [&](MasterFileLogic& l) { l.remove(kOpened); },
             [&](MasterFileLogic& l) { l.update(kOpened, moved); },
             {},
             {moved.join('|')}},
        };
        constexpr int kRounds = 12;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            for (int round = 0; round < kRounds; ++round) {
                reset(a);
                const auto [first, second] = race(a, b, c.first, c.second);
                EXPECT_EQ(first.error, QString());
                EXPECT_EQ(second.error, QString());
                ASSERT_NE(first.done, second.done) << "round " << round << ": " << first.message.toStdString()
                                                   << " / " << second.message.toStdString();
                const Outcome& loser = first.done ? second : first;
                EXPECT_TRUE(
                    loser.message.contains(QStringLiteral("another workstation"), Qt::CaseInsensitive))
                    << loser.message.toStdString();
                EXPECT_EQ(stored(a), first.done ? c.firstWins : c.secondWins) << "round " << round;
            }
        }
    }

    test::TempDir dir;
    QString name;
    QString password;
};

TEST_F(MasterFileWorkstations, OneOfTwoSimultaneousChangesWinsAndTheOtherIsToldInPlainWords) {
    setUpDatabase(false);
    raceRounds();
}

TEST_F(MasterFileWorkstations, OneOfTwoSimultaneousChangesWinsThroughTheServer) {
    if (!test::testServer()) GTEST_SKIP() << test::kNoTestServer;
    setUpDatabase(true);
    raceRounds();
}

// The same, one after the other: the later write finds the record changed or gone and writes nothing.
TEST_F(MasterFileWorkstations, AChangeOverARecordChangedOrDeletedSinceItWasOpenedIsRefused) {
    setUpDatabase(false);
    db::Database a, b;
    connect(a);
    connect(b);
    MasterFileLogic la(a, suppliers()), lb(b, suppliers());
    const MasterRecord moved{"Mabuhay Printing", "Tagum City", "0917", "VAT", "111"};
    const MasterRecord renamed{"Mabuhay Printing Corp.", "Tagum", "0917", "VAT", "111"};

    reset(a);
    lb.update(kOpened, moved);
    try {
        la.remove(kOpened); // the delete would take B's new address with it
        ADD_FAILURE() << "deleted";
    } catch (const MasterFileRefused& e) {
        EXPECT_EQ(e.opened(), MasterFileRefused::Opened::Changed);
        EXPECT_EQ(e.message(), QStringLiteral("Supplier name \"Mabuhay Printing\" was changed on another "
                                              "workstation since it was opened; nothing was deleted. It is "
                                              "shown again as stored now."));
    }
    EXPECT_EQ(stored(a), QStringList{moved.join('|')});

    reset(a);
    lb.update(kOpened, renamed);
    try {
        la.update(kOpened, moved);
        ADD_FAILURE() << "saved";
    } catch (const MasterFileRefused& e) {
        EXPECT_EQ(e.opened(), MasterFileRefused::Opened::Gone);
    }
    EXPECT_EQ(stored(a), QStringList{renamed.join('|')});

    // A record another workstation deleted is deleted: nothing to refuse.
    reset(a);
    lb.remove(kOpened);
    EXPECT_NO_THROW(la.remove(kOpened));
}

} // namespace
} // namespace vantor::masters
