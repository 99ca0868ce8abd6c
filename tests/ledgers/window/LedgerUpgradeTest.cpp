// A database made by an older version (without the dates, funds and units that lines and postings carry,
// their triggers and their indexes) is brought up to date at connect: its ledgers read the same rows before
// and after, the progress names the steps, and a fill that fails is rolled back and told.
#include "core/SchemaUpgrade.h"
#include "core/SchemaUpgradeProgress.h"
#include "ledgers/GeneralLedger.h"
#include "ledgers/JournalLedger.h"
#include "ledgers/LedgerSheet.h"
#include "ledgers/SubsidiaryLedger.h"
#include "tests/ledgers/LedgerFixture.h"

#include "platform/db/Transaction.h"

#include <QApplication>
#include <QDateTime>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vantor;

namespace {

// What the ledgers show of the fixture's book, as text.
struct Ledgers {
    QList<LedgerRow> generalRows;
    QList<SubsidiaryRow> subsidiaries;
    QStringList subsidiaryRows, journalRows, sheetLines;
    bool operator==(const Ledgers&) const = default;
};

class LedgerUpgradeTest : public test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        // Level-2 postings of a voucher of the book, so their dates are filled too.
        exec(QStringLiteral("INSERT INTO JEVSUBS2 (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, SUB2CODE, DEBIT)"
                            " SELECT JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, 'L2', SUM(DEBIT) FROM JEVSUBS"
                            " WHERE ACCTCODE = '10102010' AND LINENUM IS NOT NULL"
                            " GROUP BY JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE"));
    }

    Ledgers read() {
        Ledgers l;
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        for (EconUnitChoice choice : {EconUnitChoice::Proper, EconUnitChoice::Consolidated})
            for (const char* acct : {"10102010", "20101010"}) {
                LedgerState s = state(choice);
                const GeneralLedger gl = LoadGeneralLedger(database(), w.tr(), s, QLatin1String(acct));
                l.generalRows << gl.Rows;
                l.subsidiaries << gl.Subs;
            }
        LedgerState s = state(EconUnitChoice::Proper);
        l.subsidiaryRows = test::ShownRows(
            LoadSubsidiaryLedger(database(), w.tr(), s, QStringLiteral("10102010"), QStringLiteral("B01"))
                .Rows,
            true);
        for (int month : {1, 3})
            l.journalRows << test::ShownRows(
                LoadJournalLedger(database(), w.tr(), s, QStringLiteral("10102010"),
                                  QDate(2026, month, 1).addMonths(1).addDays(-1), QString(), true)
                    .Rows,
                false);
        LedgerState sheet = state(EconUnitChoice::Consolidated);
        sheet.beginLoad();
        db::Query q(database(), w.tr());
        q.setSql(LedgerSheetLinesSql(sheet));
        q.bind(QStringLiteral("ACCT"), QStringLiteral("10102010"));
        q.bind(QStringLiteral("START"), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        q.bind(QStringLiteral("UNTIL"), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
        LedgerSheetCondition(sheet, QStringLiteral("H.FUNDCODE"), QStringLiteral("H.ECONUNIT")).bind(q);
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.field(i).asString().trimmed();
            l.sheetLines << cells.join(QLatin1Char('|'));
        }
        q.close();
        w.commit();
        return l;
    }

    // The database as a version before the copied values left it.
    void makeOlder() {
        for (const char* trigger :
             {"JEVSUBS_JEVDATE", "JEVH_JEVSUBS_DATE", "JEVSUBS_FUND_UNIT", "JEVH_JEVSUBS_FUND_UNIT",
              "JEVD_DATE_FUND", "JEVH_JEVD_DATE_FUND", "JEVSUBS2_JEVDATE", "JEVH_JEVSUBS2_DATE"})
            exec(QStringLiteral("DROP TRIGGER ") + QLatin1String(trigger));
        for (const char* index :
             {"JEVSUBS_ACCT_SUB_DATE", "JEVSUBS_ACCT_DATE", "JEVD_ACCT_DATE", "JEVSUBS2_ACCT_SUB_DATE"})
            exec(QStringLiteral("DROP INDEX ") + QLatin1String(index));
        exec(QStringLiteral("ALTER TABLE JEVD DROP JEVDATE, DROP FUNDCODE"));
        exec(QStringLiteral("ALTER TABLE JEVSUBS DROP JEVDATE, DROP FUNDCODE, DROP ECONUNIT"));
        exec(QStringLiteral("ALTER TABLE JEVSUBS2 DROP JEVDATE"));
    }

    int64_t count(const QString& sql) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        db::Query q(database(), w.tr());
        q.setSql(sql);
        q.open();
        const int64_t n = q.field(0).asInt64();
        q.close();
        w.commit();
        return n;
    }

    bool hasIndex(const char* name) {
        return count(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'")
                         .arg(QLatin1String(name))) == 1;
    }
};

TEST_F(LedgerUpgradeTest, OlderDatabaseReadsTheSameLedgersAfterTheUpgradeWhichShowsItsSteps) {
    const Ledgers before = read();
    ASSERT_FALSE(before.generalRows.isEmpty());
    ASSERT_FALSE(before.sheetLines.isEmpty());
    const int64_t lines = count(QStringLiteral("SELECT COUNT(*) FROM JEVD"));
    makeOlder();

    // The dialog shows while the work runs on the long-work thread; the event loop keeps turning meanwhile,
    // but another window takes no clicks until it is done.
    QPushButton other(QStringLiteral("OK"));
    int clicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&clicks] { ++clicks; });
    other.show();
    QStringList labels;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&labels, &other] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(w);
                p && p->objectName() == QLatin1String("LongWorkProgress") && p->isVisible() &&
                (labels.isEmpty() || labels.last() != p->labelText()))
                labels << p->labelText();
        QTest::mouseClick(&other, Qt::LeftButton);
    });
    watch.start(5);
    UpgradeSchemaWithProgress(module->xIBSQL1, module->xIBTransaction1, 0);
    watch.stop();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(labels.first().startsWith(QStringLiteral("Updating the database")))
        << labels.first().toStdString();
    EXPECT_TRUE(prompts.shown().empty());

    for (const char* index :
         {"JEVSUBS_ACCT_SUB_DATE", "JEVSUBS_ACCT_DATE", "JEVD_ACCT_DATE", "JEVSUBS2_ACCT_SUB_DATE"})
        EXPECT_TRUE(hasIndex(index)) << index;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JEVD")), lines);
    EXPECT_EQ(read(), before);
    // Every level-2 posting of an approved voucher has its date again.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JEVSUBS2 S WHERE S.JEVDATE IS DISTINCT FROM"
                                   " (SELECT H.JEVDATE FROM JEVH H WHERE H.JEVNUM = S.JEVNUM)")),
              0);

    // A current database runs no fill again: each step is named, none fails.
    QStringList steps;
    EXPECT_TRUE(UpgradeSchema(module->xIBSQL1, module->xIBTransaction1, [&steps](const QString& step) {
                    steps << step;
                }).isEmpty());
    EXPECT_TRUE(steps.contains(QStringLiteral("Filling and indexing JEVD (ACCTCODE, JEVDATE)")));
    EXPECT_TRUE(steps.contains(QStringLiteral("Filling and indexing JEVSUBS (ACCTCODE, JEVDATE)")));
    EXPECT_EQ(read(), before);
}

TEST_F(LedgerUpgradeTest, AFillThatFailsLeavesItsTableAsItWasAndSaysWhy) {
    makeOlder();
    // An older version's own narrower column: the fill cannot write the header's fund into it.
    exec(QStringLiteral("ALTER TABLE JEVD ADD FUNDCODE CHAR(2)"));
    UpgradeSchemaWithProgress(module->xIBSQL1, module->xIBTransaction1, 0);

    const QStringList errors = prompts.texts(ui::PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(
        errors[0].startsWith(QStringLiteral("The database could not be brought up to date. It stays as "
                                            "it was, and the next login tries again.")));
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Filling and indexing JEVD (ACCTCODE, JEVDATE): ")))
        << errors[0].toStdString();
    // The failed step left nothing behind; the others did their work.
    EXPECT_FALSE(hasIndex("JEVD_ACCT_DATE"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM JEVD WHERE JEVDATE IS NOT NULL OR FUNDCODE IS NOT NULL")),
        0);
    EXPECT_TRUE(hasIndex("JEVSUBS_ACCT_DATE"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JEVSUBS WHERE FUNDCODE IS NULL AND JEVNUM IN"
                                   " (SELECT JEVNUM FROM JEVH)")),
              0);
}

} // namespace
