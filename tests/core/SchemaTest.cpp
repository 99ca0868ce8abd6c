/*
 * Creates a new database for each test and checks both its catalogue and the logic that runs
 * inside it. The helpers each work in a transaction of their own and commit it, so a later read
 * sees what an earlier helper wrote. The posting tests insert headers and details in different
 * orders and read back the columns that the database filled in by itself. The balance tests add a
 * small set of vouchers, then run COMPUTEBALANCE for a month and CARRYBALANCE to take its result
 * into the next.
 */
#include "core/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/TempDir.h"
#include "tests/support/schema/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vantor {
namespace {

using db::Database;
using db::Query;
using db::Transaction;
using db::Work;

class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file has to exist before connect, and db stays connected for the whole test. A
        // derived fixture calls this SetUp before it inserts anything.
        path = test::freshDatabase(tmp);
        db.setDatabaseName(path);
        db.setLogin(QStringLiteral("SYSDBA"), QString());
        db.connect();
    }

    // Runs statements in one committed transaction.
    void run(const QList<QString>& statements) {
        // All statements share one transaction, so each sees the effects of those before it. The
        // commit is reached only when none of them threw.
        Work w(db);
        Query q(db, w.tr());
        for (const QString& sql : statements) {
            q.setSql(sql);
            q.exec();
        }
        w.commit();
    }

    bool exists(const QString& sql, const QStringList& args) {
        // A fresh read-only transaction sees everything committed so far. The arguments are bound
        // by position, so their order must follow the question marks in the statement.
        Work w(db, Transaction::Mode::ReadOnly);
        Query q(db, w.tr());
        q.setSql(sql);
        for (int i = 0; i < args.size(); ++i)
            q.bind(i, args[i]);
        q.open();
        // Being at the end right after opening means that the query gave no row; the values
        // themselves don't matter here.
        const bool found = !q.eof();
        q.close();
        w.commit();
        return found;
    }

    bool hasTable(const QString& name) {
        // Firebird stores unquoted names in upper case, so the name must be passed that way. The
        // padding of the system column doesn't disturb the comparison, because trailing spaces are
        // ignored.
        return exists(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {name});
    }
    bool hasColumn(const QString& table, const QString& column) {
        return exists(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS"
                                     " WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
                      {table, column});
    }

    // Members are destroyed in reverse order, so db goes before the directory that holds its file.
    // Keep db declared after tmp.
    test::TempDir tmp;
    QString path;
    Database db;
};

TEST_F(SchemaTest, HasEveryTableOfTheCatalogue) {
    const char* tables[] = {"JEVH",          "TMPJEVH",
                            "JEVD",          "JEVSUBS",
                            "JEVSUBS2",      "JEVCC",
                            "JEVDATACKD",    "JEVDATACOL",
                            "JEVDATACSD",    "JEVDATAGEN",
                            "JEVDATACF",     "JEVDMULTICHK",
                            "INVOICE",       "PO",
                            "LASTCHECKNUM",  "JEVDATAPAY",
                            "JEVDPC",        "TMPLH",
                            "TMPLD",         "SETJEV",
                            "EDITLOCKS",     "CHART",
                            "CHARTSUB100",   "CHARTSUB200",
                            "CHARTSUB400",   "CHARTSUB2",
                            "CONVERSIONMAP", "NEWCHARTDESC",
                            "ECONUNITS",     "COSTCENTER",
                            "OFFICEGROUPS",  "PAYEE",
                            "PAYOR",         "PERSONNEL",
                            "BANKS",         "BANKACCOUNTS",
                            "TRUSTFUNDLIST", "CHECKPURPOSE",
                            "GLSUMMARY",     "SLSUMMARY",
                            "SL2SUMMARY",    "TBOVERRIDE",
                            "PRECLOSINGTB",  "CFTEMPLATE",
                            "CFSUMMARY",     "RRR",
                            "TMP",           "TMPX",
                            "TMPXPREV",      "TMPCF",
                            "TMPCFPREV",     "BANKSTATEMENT",
                            "BANKTRANS",     "BANKSTATEMENTD",
                            "BANKRECON",     "OUTSTANDINGCHECKS",
                            "ADVICEH",       "ADVICED",
                            "ANNUALBUDGET",  "ANNUALREVENUE",
                            "BUDGET",        "SUPPH",
                            "SUPPD",         "ASSETS",
                            "DEPRECIATIONS", "ASSETLEDGER",
                            "CONFIG",        "FILES",
                            "PROGRAM"};
    for (const char* t : tables)
        EXPECT_TRUE(hasTable(QString::fromLatin1(t))) << t;
    // The counter-check: it shows that hasTable can also answer no, without which the loop above
    // would prove little.
    EXPECT_FALSE(hasTable(QStringLiteral("NOSUCHTABLE")));
}

TEST_F(SchemaTest, HasTheColumnsTheUpgradeAdds) {
    const std::pair<const char*, const char*> columns[] = {{"JEVH", "CLOSINGJEV"},
                                                           {"JEVH", "APPROVER"},
                                                           {"JEVH", "TFPROJ"},
                                                           {"JEVH", "SIDE"},
                                                           {"TMPJEVH", "CLOSINGJEV"},
                                                           {"TMPJEVH", "APPROVER"},
                                                           {"TMPJEVH", "SIDE"},
                                                           {"JEVSUBS", "ADVANCEJEVNUM"},
                                                           {"BANKSTATEMENT", "FUNDCODE"},
                                                           {"BANKSTATEMENT", "SUBACCTCODE"},
                                                           {"BANKSTATEMENT", "CONTENTS"},
                                                           {"FILES", "FILETIME"},
                                                           {"PROGRAM", "FILEDATE"},
                                                           {"CHARTSUB100", "ECONUNIT"}};
    for (const auto& [table, column] : columns)
        EXPECT_TRUE(hasColumn(QString::fromLatin1(table), QString::fromLatin1(column)))
            << table << "." << column;
    // Only CHARTSUB100 is meant to carry the unit, so the column must be absent here.
    EXPECT_FALSE(hasColumn(QStringLiteral("CHARTSUB200"), QStringLiteral("ECONUNIT")));
}

TEST_F(SchemaTest, HasTheCatalogueIndexes) {
    // This looks up the names alone; an index of the right name over other columns would still
    // pass.
    for (const char* index : {"JEVSUBS_ADV_IX", "JEV_LIQ_IX", "JEVCC_JEVNUM", "JEVCC_ORBNUM", "JEVH_JEVNUM",
                              "JEVH_FUND_DATE", "JEVD_ACCTCODE", "JEVSUBS_ACCT_SUB", "JEVD_ACCT_DATE",
                              "JEVSUBS_ACCT_DATE", "JEVSUBS_ACCT_SUB_DATE", "JEVSUBS2_ACCT_SUB_DATE"})
        EXPECT_TRUE(exists(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"),
                           {QString::fromLatin1(index)}))
            << index;
}

// Each posting carries the date of its approved header, whatever order the rows are written in and whatever
// later happens to the header; a posting without an approved header has none.
TEST_F(SchemaTest, SubsidiaryPostingsKeepTheDateOfTheirApprovedHeader) {
    // The insert names no JEVDATE. Whatever date the row shows later was therefore put there by
    // the database, not by the test.
    const auto post = [](const char* number) {
        return QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                              " VALUES ('%1', '10102010', '001', 1, 0)")
            .arg(QLatin1String(number));
    };
    const auto header = [](const char* table, const char* number, const char* date) {
        return QStringLiteral("INSERT INTO %1 (JEVNUM, JEVDATE, FUNDCODE) VALUES ('%2', '%3', '100')")
            .arg(QLatin1String(table), QLatin1String(number), QLatin1String(date));
    };
    // The order of this list is what is being tested, so don't sort it. For the renumbering, OLD-1
    // starts with a header and a posting, and NEW-1 with a posting alone. Once the header is
    // renamed, OLD-1 must lose its date and NEW-1 must gain 2024-03-10.
    run({header("JEVH", "AFTER-1", "2024-03-05 10:00"),
         post("AFTER-1"), // header first, as a save writes
         post("BEFORE-1"),
         header("JEVH", "BEFORE-1", "2024-03-06 00:00"), // postings first
         header("TMPJEVH", "PEND-1", "2024-03-07 00:00"),
         post("PEND-1"), // pending
         header("TMPJEVH", "APPR-1", "2024-03-08 00:00"),
         post("APPR-1"), // pending, then approved
         QStringLiteral("DELETE FROM TMPJEVH WHERE JEVNUM = 'APPR-1'"),
         header("JEVH", "APPR-1", "2024-03-08 00:00"),
         header("JEVH", "MOVED-1", "2024-03-09 00:00"),
         post("MOVED-1"), // date changed
         QStringLiteral("UPDATE JEVH SET JEVDATE = '2024-04-01 00:00' WHERE JEVNUM = 'MOVED-1'"),
         header("JEVH", "OLD-1", "2024-03-10 00:00"),
         post("OLD-1"),
         post("NEW-1"), // renumbered
         QStringLiteral("UPDATE JEVH SET JEVNUM = 'NEW-1' WHERE JEVNUM = 'OLD-1'"),
         header("JEVH", "GONE-1", "2024-03-11 00:00"),
         post("GONE-1"), // header deleted
         QStringLiteral("DELETE FROM JEVH WHERE JEVNUM = 'GONE-1'"),
         post("ORPHAN-1")});

    const struct {
        const char* number;
        const char* date; // empty: none
    } cases[] = {{"AFTER-1", "2024-03-05T10:00:00"},
                 {"BEFORE-1", "2024-03-06T00:00:00"},
                 {"PEND-1", ""},
                 {"APPR-1", "2024-03-08T00:00:00"},
                 {"MOVED-1", "2024-04-01T00:00:00"},
                 {"OLD-1", ""},
                 {"NEW-1", "2024-03-10T00:00:00"},
                 {"GONE-1", ""},
                 {"ORPHAN-1", ""}};
    Work w(db, Transaction::Mode::ReadOnly);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT JEVDATE FROM JEVSUBS WHERE JEVNUM = ?"));
    // One prepared statement serves all cases, which is why the cursor is closed at the end of
    // each pass before the next values are bound.
    for (const auto& c : cases) {
        q.bind(0, c.number);
        q.open();
        // Without this stop, a posting that was never written could be mistaken for one that has
        // no date.
        ASSERT_FALSE(q.eof()) << c.number;
        // A null date becomes an empty text, which equals the empty text in the table, so "no
        // date" needs no separate check.
        const QString date = q.field(0).isNull() ? QString() : q.field(0).asDateTime().toString(Qt::ISODate);
        EXPECT_EQ(date, QString::fromLatin1(c.date)) << c.number;
        q.close();
    }
    w.commit();
}

// Every line and posting carries its approved header's date, fund and unit (the columns each table keeps:
// JEVD date and fund, JEVSUBS date, fund and unit, JEVSUBS2 date), through the voucher's edit (its header
// rewritten, its details written again), approval (pending header moved to JEVH) and delete.
TEST_F(SchemaTest, LinesAndPostingsKeepTheDateFundAndUnitOfTheirApprovedHeader) {
    // Gives one row for each of the three detail tables. None of the inserts mentions date, fund
    // or unit, so those can only come from the header.
    const auto details = [](const char* number) {
        const QString n = QLatin1String(number);
        return QList<QString>{
            QStringLiteral(
                "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT) VALUES ('%1', 1, '10102010', 1)")
                .arg(n),
            QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, LINENUM)"
                           " VALUES ('%1', '10102010', '001', 1, 1)")
                .arg(n),
            QStringLiteral("INSERT INTO JEVSUBS2 (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, SUB2CODE, DEBIT)"
                           " VALUES ('%1', 1, '10102010', '001', 'A', 1)")
                .arg(n)};
    };
    // Removes the details and leaves the header alone; a script that needs the header gone has to
    // delete it separately, as the edit below does.
    const auto clear = [](const char* number) {
        QList<QString> out;
        for (const char* table : {"JEVD", "JEVSUBS", "JEVSUBS2"})
            out << QStringLiteral("DELETE FROM %1 WHERE JEVNUM = '%2'")
                       .arg(QLatin1String(table), QLatin1String(number));
        return out;
    };
    // The same insert serves JEVH and TMPJEVH, so an approved and a pending voucher differ only in
    // the table that holds the header.
    const auto header = [](const char* table, const char* number, const char* date, const char* fund,
                           const char* unit) {
        return QStringLiteral(
                   "INSERT INTO %1 (JEVNUM, JEVDATE, FUNDCODE, ECONUNIT) VALUES ('%2', '%3', '%4', '%5')")
            .arg(QLatin1String(table), QLatin1String(number), QLatin1String(date), QLatin1String(fund),
                 QLatin1String(unit));
    };
    // All scenarios are collected in one list and run in a single transaction. Each uses voucher
    // numbers of its own, so none can change the outcome of another.
    QList<QString> script;
    // Saved: header first, then its details.
    script << header("JEVH", "SAVED-1", "2024-03-05 10:00", "100", "01") << details("SAVED-1");
    // Edited as a save does it: details and header deleted, the header written again with another date,
    // fund and unit, then the details.
    script << header("JEVH", "EDIT-1", "2024-03-06 00:00", "100", "01") << details("EDIT-1")
           << clear("EDIT-1") << QStringLiteral("DELETE FROM JEVH WHERE JEVNUM = 'EDIT-1'")
           << header("JEVH", "EDIT-1", "2024-05-07 00:00", "200", "00") << details("EDIT-1");
    // Changed in place: the header's date, fund and unit updated.
    script << header("JEVH", "MOVED-1", "2024-03-09 00:00", "100", "01") << details("MOVED-1")
           << QStringLiteral("UPDATE JEVH SET JEVDATE = '2024-04-01 00:00', FUNDCODE = '200', ECONUNIT = '00'"
                             " WHERE JEVNUM = 'MOVED-1'");
    // Pending, then approved.
    script << header("TMPJEVH", "PEND-1", "2024-03-07 00:00", "100", "01") << details("PEND-1")
           << header("TMPJEVH", "APPR-1", "2024-03-08 00:00", "100", "02") << details("APPR-1")
           << QStringLiteral("DELETE FROM TMPJEVH WHERE JEVNUM = 'APPR-1'")
           << header("JEVH", "APPR-1", "2024-03-08 00:00", "100", "02");
    // Deleted header with its details kept (another program), and renumbered lines.
    script << header("JEVH", "GONE-1", "2024-03-11 00:00", "100", "01") << details("GONE-1")
           << QStringLiteral("DELETE FROM JEVH WHERE JEVNUM = 'GONE-1'");
    // The details are first written under ORPHAN-1, which has no header, and then moved to
    // TARGET-1, which has one. They must pick up 2024-06-01, fund 100 and unit 03 through the
    // change of number alone.
    script << header("JEVH", "TARGET-1", "2024-06-01 00:00", "100", "03") << details("ORPHAN-1");
    for (const char* table : {"JEVD", "JEVSUBS", "JEVSUBS2"})
        script << QStringLiteral("UPDATE %1 SET JEVNUM = 'TARGET-1' WHERE JEVNUM = 'ORPHAN-1'")
                      .arg(QLatin1String(table));
    // New details under the old number check that it is once more without a header and that
    // nothing of TARGET-1 clings to it.
    script << details("ORPHAN-1");
    run(script);

    const struct {
        const char* number;
        const char* date; // empty: none
        const char* fund;
        const char* unit;
    } cases[] = {
        {"SAVED-1", "2024-03-05T10:00:00", "100", "01"},  {"EDIT-1", "2024-05-07T00:00:00", "200", "00"},
        {"MOVED-1", "2024-04-01T00:00:00", "200", "00"},  {"PEND-1", "", "", ""},
        {"APPR-1", "2024-03-08T00:00:00", "100", "02"},   {"GONE-1", "", "", ""},
        {"TARGET-1", "2024-06-01T00:00:00", "100", "03"}, {"ORPHAN-1", "", "", ""}};
    // Null and blank both come out as an empty text, and padding is trimmed, so the comparison
    // covers the code itself and not how the column stores it.
    const auto text = [](const db::Field& f) { return f.isNull() ? QString() : f.asString().trimmed(); };
    const auto day = [](const db::Field& f) {
        return f.isNull() ? QString() : f.asDateTime().toString(Qt::ISODate);
    };
    Work w(db, Transaction::Mode::ReadOnly);
    for (const auto& c : cases) {
        const QString n = QLatin1String(c.number);
        // Each table gets its own query because each keeps different columns: JEVD has no unit to
        // check, and JEVSUBS2 has the date only. The table name in the message tells which of the
        // three failed.
        Query d(db, w.tr());
        d.setSql(QStringLiteral("SELECT JEVDATE, FUNDCODE FROM JEVD WHERE JEVNUM = ?"));
        d.bind(0, n);
        d.open();
        ASSERT_FALSE(d.eof()) << c.number;
        EXPECT_EQ(day(d.field(0)), QLatin1String(c.date)) << "JEVD " << c.number;
        EXPECT_EQ(text(d.field(1)), QLatin1String(c.fund)) << "JEVD " << c.number;
        Query s(db, w.tr());
        s.setSql(QStringLiteral("SELECT JEVDATE, FUNDCODE, ECONUNIT FROM JEVSUBS WHERE JEVNUM = ?"));
        s.bind(0, n);
        s.open();
        ASSERT_FALSE(s.eof()) << c.number;
        EXPECT_EQ(day(s.field(0)), QLatin1String(c.date)) << "JEVSUBS " << c.number;
        EXPECT_EQ(text(s.field(1)), QLatin1String(c.fund)) << "JEVSUBS " << c.number;
        EXPECT_EQ(text(s.field(2)), QLatin1String(c.unit)) << "JEVSUBS " << c.number;
        Query s2(db, w.tr());
        s2.setSql(QStringLiteral("SELECT JEVDATE FROM JEVSUBS2 WHERE JEVNUM = ?"));
        s2.bind(0, n);
        s2.open();
        ASSERT_FALSE(s2.eof()) << c.number;
        EXPECT_EQ(day(s2.field(0)), QLatin1String(c.date)) << "JEVSUBS2 " << c.number;
    }
    w.commit();
}

TEST_F(SchemaTest, SequencesStartAtOne) {
    Work w(db);
    Query q(db, w.tr());
    // GEN_ID adds its second argument and returns the result, so a new generator answers 1 to a
    // step of 1. The step of 0 for ADVICENUM_GENR only reads the value, which is still 0.
    q.setSql(
        QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, 1), GEN_ID(ADVICENUM_GENR, 0), GEN_ID(ADVICENUM_GENR1, 1),"
                       " GEN_ID(ADVICENUM_GENR2, 1), GEN_ID(ADVICENUM_GENR3, 1) FROM RDB$DATABASE"));
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 1);
    EXPECT_EQ(q.field(1).asInt(), 0);
    EXPECT_EQ(q.field(2).asInt(), 1);
    EXPECT_EQ(q.field(3).asInt(), 1);
    EXPECT_EQ(q.field(4).asInt(), 1);
    q.close();
    // Setting the text again and reopening draws another number; the 2 shows that the first call
    // really moved the generator.
    q.setSql(QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, 1) FROM RDB$DATABASE"));
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 2);
    q.close();
    w.commit();
}

TEST_F(SchemaTest, TextIsStoredAsUnicode) {
    // The letter ñ lies outside ASCII, so a wrong character set in the source text, the connection
    // or the column would change the name on its way there and back.
    run({QStringLiteral("INSERT INTO PAYEE (NAME) VALUES ('Niño Peñaranda')")});
    Work w(db, Transaction::Mode::ReadOnly);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT NAME FROM PAYEE"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("Niño Peñaranda"));
    q.close();
    w.commit();
}

TEST_F(SchemaTest, ScratchTablesKeepRowsForTheConnectionOnly) {
    run({QStringLiteral("INSERT INTO TMPX (JEVNUM) VALUES ('A-1')")});
    // Takes the connection as a parameter, because the same question must get different answers
    // from two connections to one file.
    auto count = [](Database& d) {
        Work w(d, Transaction::Mode::ReadOnly);
        Query q(d, w.tr());
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM TMPX"));
        q.open();
        const int n = q.field(0).asInt();
        q.close();
        w.commit();
        return n;
    };
    EXPECT_EQ(count(db), 1); // still there after the commit
    // The second connection opens the same path while the first is still connected and holds its
    // row. The 0 therefore comes from the separation of connections and not from the row having
    // been removed.
    Database other;
    other.setDatabaseName(path);
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    EXPECT_EQ(count(other), 0);
}

TEST_F(SchemaTest, CreateDatabaseLeavesAnExistingFileAlone) {
    const QString file = tmp.file(QStringLiteral("existing.fdb"));
    {
        // The inner scope closes the file, so its content is on disk before CreateDatabase meets
        // it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    // An existing path must raise an error. The content is read again afterwards, as a call that
    // throws could still have truncated the file.
    EXPECT_THROW(CreateDatabase(file), db::DbError);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not a database"));
}

TEST_F(SchemaTest, ScriptErrorNamesTheStatementAndKeepsEarlierOnes) {
    const QString script = QStringLiteral("CREATE TABLE T1 (A INTEGER);\n"
                                          "CREATE TABLE T2 (B NOSUCHTYPE);\n"
                                          "CREATE TABLE T3 (C INTEGER);\n");
    // The second statement uses an unknown type. FAIL() covers the case in which nothing is
    // thrown, which would otherwise pass without a check.
    try {
        RunSqlScript(db, script);
        FAIL() << "the bad statement was accepted";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CREATE TABLE T2"))) << e.message().toStdString();
    }
    // T1 remains and T3 is missing: the script stops at the first error and doesn't undo the
    // statements that had already succeeded.
    EXPECT_TRUE(hasTable(QStringLiteral("T1")));
    EXPECT_FALSE(hasTable(QStringLiteral("T3")));
}

// A small General Fund book for the stored-balance procedures: cash (debit-normal) and revenue
// (credit-normal), March vouchers of two economic units, one April voucher, one voucher of another fund and
// one still pending.
class BalanceProcedureTest : public SchemaTest {
protected:
    // The summary rows are inserted before any voucher. Cash begins with 1000.00 on the debit
    // side, revenue with 300.00 on the credit side. Revenue also gets totals of 999, which a
    // correct computation has to replace.
    void SetUp() override {
        SchemaTest::SetUp();
        run({
            QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC) VALUES ('10101010', 'Cash', 'D')"),
            QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC) VALUES ('40101010', 'Revenue', 'C')"),
            QStringLiteral(
                "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT,"
                " TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                " VALUES ('100', '2024-03-01', '10101010', '01', 1000, 0, 0, 0, 0, 0)"),
            QStringLiteral(
                "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT,"
                " TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                " VALUES ('100', '2024-03-01', '40101010', '01', 0, 300, 999, 999, 0, 0)"),
        });
        // Amounts are in centavos, so A-1 is 1000.00 and A-2 is 250.25. These two make up the
        // March total of 1250.25 for fund 100, unit 01. Each voucher has its own subsidiary code,
        // so a row in SLSUMMARY can be traced to one voucher.
        voucher("JEVH", "A-1", "2024-03-04 09:30", "100", "01", 100000, "1");
        // A-2 late on 31 March and A-4 at midnight on 1 April sit on either side of the month's
        // end: a bound at the start of the last day would lose the first, and one that includes 1
        // April would take in the second.
        voucher("JEVH", "A-2", "2024-03-31 17:45", "100", "01", 25025, "2");
        voucher("JEVH", "A-3", "2024-03-15 10:00", "100", "02", 5000, "3");
        voucher("JEVH", "A-4", "2024-04-01 00:00", "100", "01", 70000, "4");
        voucher("JEVH", "S-1", "2024-03-10 00:00", "200", "01", 80000, "5");
        voucher("TMPJEVH", "P-1", "2024-03-20 00:00", "100", "01", 90000, "6");
    }

    // One voucher: cash debit, revenue credit, and the cash line's subsidiary posting.
    void voucher(const char* table, const char* num, const char* date, const char* fund, const char* unit,
                 int64_t centavos, const char* sub) {
        const Currency amount = Currency::fromCentavos(centavos);
        // Header, lines and posting are committed together, so no other transaction sees a voucher
        // half written.
        Work w(db);
        Query q(db, w.tr());
        // A table name can't be bound as a parameter, so it is put into the text; all the values
        // are bound.
        q.setSql(QStringLiteral(
                     "INSERT INTO %1 (JEVNUM, JEVDATE, FUNDCODE, ECONUNIT, AMOUNT) VALUES (?, ?, ?, ?, ?)")
                     .arg(QString::fromLatin1(table)));
        q.bind(0, num);
        q.bind(1, QDateTime::fromString(QString::fromLatin1(date), QStringLiteral("yyyy-MM-dd HH:mm")));
        q.bind(2, fund);
        q.bind(3, unit);
        q.bind(4, amount);
        q.exec();
        q.setSql(QStringLiteral(
            "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, ?, ?, ?, ?)"));
        q.bind(0, num);
        q.bind(1, 1);
        q.bind(2, "10101010");
        q.bind(3, amount);
        q.bind(4, Currency());
        q.exec();
        // The prepared insert is used again for the second line with the amount on the credit
        // side, which keeps the voucher in balance.
        q.bind(0, num);
        q.bind(1, 2);
        q.bind(2, "40101010");
        q.bind(3, Currency());
        q.bind(4, amount);
        q.exec();
        // Only the cash line gets a posting. SLSUMMARY should therefore hold rows for the cash
        // account alone.
        q.setSql(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                                " VALUES (?, 1, '10101010', ?, ?, 0)"));
        q.bind(0, num);
        q.bind(1, sub);
        q.bind(2, amount);
        q.exec();
        w.commit();
    }

    // The amounts are zero when no row was found, so found is what separates a missing row from
    // one with zero balances. Check it wherever the expected amount is zero.
    struct Row {
        Currency beginDebit, beginCredit, totalDebit, totalCredit, endDebit, endCredit;
        bool found = false;
    };

    Row gl(const char* fund, const QDate& start, const char* acct, const char* unit) {
        return read(
            QStringLiteral("SELECT BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT"
                           " FROM GLSUMMARY WHERE FUNDCODE = ? AND STARTDATE = ? AND ACCTCODE = ?"
                           " AND ECONUNIT = ?"),
            fund, start, acct, unit);
    }

    // The account isn't part of the condition. That is enough here because the fixture writes
    // postings for one account only; a second account with the same subsidiary code would make the
    // result ambiguous.
    Row sl(const char* fund, const QDate& start, const char* sub, const char* unit) {
        return read(
            QStringLiteral("SELECT BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT"
                           " FROM SLSUMMARY WHERE FUNDCODE = ? AND STARTDATE = ? AND SUBACCTCODE = ?"
                           " AND ECONUNIT = ?"),
            fund, start, sub, unit);
    }

    // Serves both summary tables, so their queries must select the six amounts in the order of
    // Row's members and take fund, start date, code and unit in that order. Only the first row is
    // read.
    Row read(const QString& sql, const char* fund, const QDate& start, const char* code, const char* unit) {
        Work w(db, Transaction::Mode::ReadOnly);
        Query q(db, w.tr());
        q.setSql(sql);
        q.bind(0, fund);
        q.bind(1, start);
        q.bind(2, code);
        q.bind(3, unit);
        q.open();
        Row r;
        if (!q.eof()) {
            r = {q.field(0).asCurrency(),
                 q.field(1).asCurrency(),
                 q.field(2).asCurrency(),
                 q.field(3).asCurrency(),
                 q.field(4).asCurrency(),
                 q.field(5).asCurrency(),
                 true};
        }
        q.close();
        w.commit();
        return r;
    }

    // As the trial balance calls them: the fund code and the dates as quoted 'mm/dd/yyyy' literals.
    void call(const QString& statement) { run({statement}); }

    static Currency c(int64_t centavos) { return Currency::fromCentavos(centavos); }

    // These are the first days of the months, the values under which STARTDATE identifies a
    // summary row.
    const QDate march{2024, 3, 1};
    const QDate april{2024, 4, 1};
};

TEST_F(BalanceProcedureTest, ComputeBalanceFillsTheMonthTotalsOfApprovedVouchers) {
    call(QStringLiteral("EXECUTE PROCEDURE COMPUTEBALANCE('100', '03/01/2024', '03/31/2024')"));

    // Unit 01: A-1 and A-2 (the last day's voucher counts; April's, the other fund's and the pending one do
    // not).
    const Row cash = gl("100", march, "10101010", "01");
    ASSERT_TRUE(cash.found);
    EXPECT_EQ(cash.totalDebit, c(125025));
    EXPECT_EQ(cash.totalCredit, c(0));
    // The beginning balance of 1000.00 plus the month's 1250.25 gives an end of 2250.25 on the
    // debit side.
    EXPECT_EQ(cash.endDebit, c(100000 + 125025));
    EXPECT_EQ(cash.endCredit, c(0));

    // The stale totals of the revenue row are replaced; a credit-normal account ends on the credit side.
    const Row revenue = gl("100", march, "40101010", "01");
    EXPECT_EQ(revenue.totalDebit, c(0));
    EXPECT_EQ(revenue.totalCredit, c(125025));
    EXPECT_EQ(revenue.endDebit, c(0));
    // For the credit-normal account it is 300.00 plus 1250.25, so 1550.25 on the credit side.
    EXPECT_EQ(revenue.endCredit, c(30000 + 125025));

    // Unit 02 had no row: it is created with a zero beginning balance.
    const Row other = gl("100", march, "10101010", "02");
    ASSERT_TRUE(other.found);
    EXPECT_EQ(other.beginDebit, c(0));
    EXPECT_EQ(other.totalDebit, c(5000));
    EXPECT_EQ(other.endDebit, c(5000));

    // Subsidiary rows from the vouchers' subsidiary postings.
    const Row sub1 = sl("100", march, "1", "01");
    ASSERT_TRUE(sub1.found);
    EXPECT_EQ(sub1.totalDebit, c(100000));
    EXPECT_EQ(sub1.endDebit, c(100000));
    // Code 6 belongs to the pending voucher P-1, so it must have no row at all. Fund 200 has an
    // approved March voucher but gets no row either, because the procedure was called for fund 100
    // only.
    EXPECT_FALSE(sl("100", march, "6", "01").found);
    EXPECT_FALSE(gl("200", march, "10101010", "00").found);
}

TEST_F(BalanceProcedureTest, ComputeBalanceRunTwiceGivesTheSameTotals) {
    // A second run must replace the totals. If it added to them, cash would show 2500.50 instead
    // of 1250.25. The arguments are bound as values here, so both ways of calling the procedure
    // are covered.
    for (int i = 0; i < 2; ++i) {
        Work w(db);
        Query q(db, w.tr());
        q.setSql(QStringLiteral("EXECUTE PROCEDURE COMPUTEBALANCE(?, ?, ?)"));
        q.bind(0, "100");
        q.bind(1, march);
        q.bind(2, QDate(2024, 3, 31));
        q.exec();
        w.commit();
    }
    EXPECT_EQ(gl("100", march, "10101010", "01").totalDebit, c(125025));
    EXPECT_EQ(sl("100", march, "2", "01").totalDebit, c(25025));
}

TEST_F(BalanceProcedureTest, OtherFundsUseUnitZeroAndAllTrustFundsAddUp) {
    // T-1 is stored with unit 01 although its fund isn't 100; its amount must still appear under
    // unit 00. T-2 has letters in its fund code, so the trust funds can't be picked out by a
    // numeric range.
    voucher("JEVH", "T-1", "2024-03-02 00:00", "30001", "01", 1000, "7");
    voucher("JEVH", "T-2", "2024-03-03 00:00", "300AB", "", 2000, "8");
    voucher("JEVH", "H-1", "2024-03-03 00:00", "400", "", 4000, "9");
    call(QStringLiteral("EXECUTE PROCEDURE COMPUTEBALANCE('200', '03/01/2024', '03/31/2024')"));
    call(QStringLiteral("EXECUTE PROCEDURE COMPUTEBALANCE('30001', '03/01/2024', '03/31/2024')"));
    call(QStringLiteral("EXECUTE PROCEDURE COMPUTEBALANCE('30000', '03/01/2024', '03/31/2024')"));

    // S-1 was entered with unit 01, yet its 800.00 belongs to the row of unit 00, and no row for
    // unit 01 may exist beside it.
    EXPECT_EQ(gl("200", march, "10101010", "00").totalDebit, c(80000));
    EXPECT_FALSE(gl("200", march, "10101010", "01").found);
    EXPECT_EQ(gl("30001", march, "10101010", "00").totalDebit, c(1000));
    // Fund code 30000 stands for the trust funds together: 10.00 from 30001 and 20.00 from 300AB
    // make 30.00.
    EXPECT_EQ(gl("30000", march, "10101010", "00").totalDebit,
              c(3000)); // the "400" voucher is not a trust fund
}

// The month's totals of every summary row against one GROUP BY of the same approved vouchers, with units
// stored in several forms (blank, missing, padded) that must land in the unit's one row.
TEST_F(BalanceProcedureTest, ComputeBalanceTotalsEqualTheGroupByOfTheMonthsRows) {
    voucher("JEVH", "U-1", "2024-03-05 00:00", "100", "", 700, "1");
    voucher("JEVH", "U-2", "2024-03-06 00:00", "100", "00", 800, "1");
    voucher("JEVH", "U-3", "2024-03-07 00:00", "100", " 02", 900, "3");
    // voucher() binds a text for the unit in every case, so a null can only be made by this
    // update. It has to happen before the procedure runs.
    run({QStringLiteral("UPDATE JEVH SET ECONUNIT = NULL WHERE JEVNUM = 'U-2'")});
    call(QStringLiteral("EXECUTE PROCEDURE COMPUTEBALANCE('100', '03/01/2024', '03/31/2024')"));

    // Brings the unit to one form in three steps: trim it, turn a blank into null, and turn null
    // into 00. So " 02" counts as 02, and U-1 and U-2 both count as 00.
    const QString unit = QStringLiteral("COALESCE(NULLIF(TRIM(H.ECONUNIT), ''), '00')");
    // The upper bound excludes 1 April, so the voucher of 31 March at 17:45 is still counted.
    const QString month = QStringLiteral(" WHERE H.FUNDCODE = '100' AND H.JEVDATE >= '2024-03-01'"
                                         " AND H.JEVDATE < '2024-04-01'");
    struct Case {
        const char* what;
        QString groupBy;
        QString summary;
    } cases[] = {
        {"lines",
         QStringLiteral("SELECT D.ACCTCODE, ") + unit +
             QStringLiteral(", SUM(D.DEBIT), SUM(D.CREDIT) FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM") +
             month + QStringLiteral(" GROUP BY 1, 2 ORDER BY 1, 2"),
         QStringLiteral("SELECT ACCTCODE, ECONUNIT, TOTALDEBIT, TOTALCREDIT FROM GLSUMMARY"
                        " WHERE FUNDCODE = '100' AND STARTDATE = '2024-03-01' ORDER BY 1, 2")},
        {"subsidiaries",
         QStringLiteral("SELECT S.ACCTCODE || '/' || S.SUBACCTCODE, ") + unit +
             QStringLiteral(
                 ", SUM(S.DEBIT), SUM(S.CREDIT) FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM") +
             month + QStringLiteral(" GROUP BY 1, 2 ORDER BY 1, 2"),
         QStringLiteral(
             "SELECT ACCTCODE || '/' || SUBACCTCODE, ECONUNIT, TOTALDEBIT, TOTALCREDIT FROM SLSUMMARY"
             " WHERE FUNDCODE = '100' AND STARTDATE = '2024-03-01' ORDER BY 1, 2")},
    };
    // Turns each row into one line of text with two keys and two amounts, so every query passed in
    // must give four columns in that order. The lists are compared position by position, which is
    // why both sides sort by the same keys.
    auto rows = [this](const QString& sql) {
        Work w(db, Transaction::Mode::ReadOnly);
        Query q(db, w.tr());
        q.setSql(sql);
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                            q.field(2).asCurrency().toPlainString(), q.field(3).asCurrency().toPlainString());
        w.commit();
        return out;
    };
    for (const Case& c : cases) {
        // Both sides are read after the procedure has run, and the grouped query works directly on
        // the vouchers, so it gives a result independent of the procedure.
        const QStringList expected = rows(c.groupBy);
        EXPECT_EQ(rows(c.summary), expected) << c.what;
        EXPECT_GE(expected.size(), 3) << c.what; // the fixture reaches units 00, 01 and 02
    }
    // U-1 and U-2 add up to 15.00 in unit 00. In unit 02, A-3 and the padded U-3 add up to 59.00.
    EXPECT_EQ(gl("100", march, "10101010", "00").totalDebit, c(700 + 800));
    EXPECT_EQ(gl("100", march, "10101010", "02").totalDebit, c(5000 + 900));
}

TEST_F(BalanceProcedureTest, CarryBalanceMakesTheMonthEndTheNextMonthsBeginning) {
    // CARRYBALANCE starts from March's end balances, which are still zero in the fixture's rows
    // until this call fills them.
    call(QStringLiteral("EXECUTE PROCEDURE COMPUTEBALANCE('100', '03/01/2024', '03/31/2024')"));
    // The beginning balances of 5 are there to be overwritten, while the total of 700.00 has to
    // survive. The end of 0 must be worked out again from the two.
    run({QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT,"
        " TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
        " VALUES ('100', '2024-04-01', '10101010', '01', 5, 5, 700, 0, 0, 0)")});
    // After the fund comes the month that receives the balances, then the month they are taken
    // from.
    call(QStringLiteral("EXECUTE PROCEDURE CARRYBALANCE('100', '04/01/2024', '03/01/2024')"));

    // An existing April row gets March's end as its beginning; its own totals stay and its end follows.
    const Row cash = gl("100", april, "10101010", "01");
    EXPECT_EQ(cash.beginDebit, c(225025));
    EXPECT_EQ(cash.beginCredit, c(0));
    EXPECT_EQ(cash.totalDebit, c(70000));
    // The carried 2250.25 plus April's own 700.00 gives 2950.25.
    EXPECT_EQ(cash.endDebit, c(225025 + 70000));

    // Missing April rows are created from March's end with zero totals.
    const Row revenue = gl("100", april, "40101010", "01");
    ASSERT_TRUE(revenue.found);
    EXPECT_EQ(revenue.beginCredit, c(155025));
    // A-4 is an approved April voucher with a revenue credit of 700.00, yet the total stays zero:
    // carrying moves balances and doesn't count vouchers.
    EXPECT_EQ(revenue.totalCredit, c(0));
    EXPECT_EQ(revenue.endCredit, c(155025));
    // The carry covers the other unit's row too, and the subsidiary balances along with the
    // general ones.
    EXPECT_EQ(gl("100", april, "10101010", "02").beginDebit, c(5000));
    EXPECT_EQ(sl("100", april, "1", "01").beginDebit, c(100000));

    // March itself is left as it was.
    EXPECT_EQ(gl("100", march, "10101010", "01").beginDebit, c(100000));
}

} // namespace
} // namespace vantor
