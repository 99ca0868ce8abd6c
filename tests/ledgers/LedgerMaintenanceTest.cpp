// "Transfer" while other workstations save vouchers: the move sees the voucher tables as of one moment, so a
// voucher saved while it runs is moved whole or not at all, never split between the two codes.
#include "ledgers/LedgerMaintenance.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/ledgers/LedgerFixture.h"

using namespace vantor;

namespace {

class LedgerMaintenanceTest : public test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        exec(QStringLiteral(
            "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('10102020', 'Cash 2', 'D', 8)"));
        other.setDatabaseName(dbPath);
        other.setLogin(QStringLiteral("SYSDBA"), QString());
        other.connect();
    }

    // Another workstation saves (or re-saves) a voucher with a line and a subsidiary posting of the account.
    void saveElsewhere(const QString& number) {
        db::Work w(other);
        db::Query q(other, w.tr());
        for (const char* table : {"JEVD", "JEVSUBS"}) {
            q.setSql(QStringLiteral("DELETE FROM %1 WHERE JEVNUM = ?").arg(QLatin1String(table)));
            q.bind(0, number);
            q.exec();
        }
        q.setSql(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT)"
                                " VALUES (?, 1, '10102010', 40, 0)"));
        q.bind(0, number);
        q.exec();
        q.setSql(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                                " VALUES (?, 1, '10102010', 'B01', 40, 0)"));
        q.bind(0, number);
        q.exec();
        w.commit();
    }

    // Vouchers whose lines and subsidiary postings of the two codes disagree: a line on one code with its
    // postings on the other.
    QStringList split() {
        return rows(
            QStringLiteral("SELECT DISTINCT D.JEVNUM FROM JEVD D JOIN JEVSUBS S ON S.JEVNUM = D.JEVNUM"
                           " AND S.LINENUM = D.LINENUM WHERE D.ACCTCODE IN ('10102010', '10102020')"
                           " AND S.ACCTCODE IN ('10102010', '10102020') AND S.ACCTCODE <> D.ACCTCODE"));
    }

    db::Database other;
};

} // namespace

// Another workstation saves a voucher of the account between the move's statements: after the lines moved,
// before the subsidiary postings do. The move leaves that voucher whole on the old code (it was saved after
// the moment the move sees) and moves every other one whole.
TEST_F(LedgerMaintenanceTest, AVoucherSavedWhileTheTransferRunsIsNeverSplit) {
    ASSERT_EQ(split(), QStringList{});
    bool saved = false;
    ledgers::TransferOnSnapshot(database(), QStringLiteral("10102010"), QStringLiteral("10102020"),
                                [&](const QString& table) {
                                    if (saved || table != QLatin1String("JEVD")) return;
                                    saved = true;
                                    saveElsewhere(QStringLiteral("NEW-1"));
                                });
    EXPECT_TRUE(saved);
    EXPECT_EQ(split(), QStringList{});
    EXPECT_EQ(rows(QStringLiteral("SELECT D.ACCTCODE, S.ACCTCODE FROM JEVD D JOIN JEVSUBS S"
                                  " ON S.JEVNUM = D.JEVNUM WHERE D.JEVNUM = 'NEW-1'")),
              QStringList{"10102010|10102010"});
    EXPECT_EQ(
        rows(QStringLiteral("SELECT COUNT(*) FROM JEVD WHERE ACCTCODE = '10102010' AND JEVNUM <> 'NEW-1'")),
        QStringList{"0"});

    // Run again with nobody saving, the voucher saved meanwhile moves too.
    ledgers::TransferOnSnapshot(database(), QStringLiteral("10102010"), QStringLiteral("10102020"));
    EXPECT_EQ(rows(QStringLiteral("SELECT D.ACCTCODE, S.ACCTCODE FROM JEVD D JOIN JEVSUBS S"
                                  " ON S.JEVNUM = D.JEVNUM WHERE D.JEVNUM = 'NEW-1'")),
              QStringList{"10102020|10102020"});
}
