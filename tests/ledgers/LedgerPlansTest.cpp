// The ledger queries read one account's lines of the period through the (account, date) index and reach the
// headers by number, for every unit choice (the condition changes the text).
#include "ledgers/GeneralLedger.h"
#include "ledgers/JournalLedger.h"
#include "ledgers/LedgerSheet.h"
#include "ledgers/SubsidiaryLedger.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/ledgers/LedgerFixture.h"

using namespace vantor;

namespace {

class LedgerPlansTest : public test::LedgerFixture {
protected:
    QString plan(const QString& sql) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        db::Query q(database(), w.tr());
        q.setSql(sql);
        const QString p = q.plan();
        w.commit();
        EXPECT_TRUE(db::AndedInnerStreams(p).isEmpty()) << p.toStdString();
        return p;
    }
};

TEST_F(LedgerPlansTest, LinesAndPostingsDriveFromTheAccountAndDateIndex) {
    for (EconUnitChoice choice : {EconUnitChoice::Proper, EconUnitChoice::Consolidated}) {
        LedgerState s = state(choice, QStringLiteral("02"));
        s.beginLoad();
        for (bool withData : {false, true}) {
            EXPECT_TRUE(plan(JournalLedgerLinesSql(s, withData, withData))
                            .endsWith(QStringLiteral(
                                "PLAN SORT (JOIN (D INDEX (JEVD_ACCT_DATE), H INDEX (JEVH_JEVNUM)))")));
            EXPECT_TRUE(plan(GeneralLedgerLinesSql(s, withData))
                            .endsWith(QStringLiteral(
                                "PLAN SORT (JOIN (D INDEX (JEVD_ACCT_DATE), H INDEX (JEVH_JEVNUM)))")));
        }
        const QString movements = plan(SubsidiaryMovementsSql(s));
        // The postings carry their header's date, fund and unit: no header is read.
        EXPECT_EQ(movements, QStringLiteral("PLAN SORT (S INDEX (JEVSUBS_ACCT_DATE))"));
        const QString postings = plan(SubsidiaryLedgerPostingsSql(s));
        EXPECT_TRUE(postings.endsWith(
            QStringLiteral("PLAN SORT (JOIN (S INDEX (JEVSUBS_ACCT_SUB_DATE), H INDEX (JEVH_JEVNUM)))")))
            << postings.toStdString();
    }
    // The officers and checks of a subsidiary's vouchers: its postings of the period, then each side row by
    // number.
    for (const char* table : {"JEVDATACSD", "JEVDATACKD"})
        EXPECT_EQ(plan(SubsidiaryLedgerSideSql(QString::fromLatin1(table))),
                  QStringLiteral("PLAN JOIN (S INDEX (JEVSUBS_ACCT_SUB_DATE), X INDEX (%1_JEVNUM))")
                      .arg(QLatin1String(table)));
}

TEST_F(LedgerPlansTest, LedgerSheetLinesDriveFromTheAccountAndDateIndex) {
    for (const QString& fund : {QStringLiteral("100"), QStringLiteral("30000")}) {
        LedgerState s = state(EconUnitChoice::Proper, {}, fund);
        s.LedgerEconUnit = s.econUnitOfChoice();
        const QString p = plan(LedgerSheetLinesSql(s));
        EXPECT_TRUE(
            p.endsWith(QStringLiteral("PLAN SORT (JOIN (D INDEX (JEVD_ACCT_DATE), H INDEX (JEVH_JEVNUM)))")))
            << p.toStdString();
        for (const char* index : {"JEVCC_JEVNUM", "JEVDATACOL_JEVNUM", "JEVDATACSD_JEVNUM",
                                  "JEVDATAGEN_JEVNUM", "JEVDATACKD_JEVNUM"})
            EXPECT_TRUE(p.contains(QStringLiteral("X INDEX (%1)").arg(QLatin1String(index)))) << index;
    }
}

} // namespace
