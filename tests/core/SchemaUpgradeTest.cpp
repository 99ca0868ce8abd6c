/*
 * Checks that the upgrade run at each connect brings databases of different ages to the current
 * schema, keeps their rows, and then leaves a current database untouched. A typical test creates a
 * Firebird file in a temporary directory, shapes it with short committed statements, runs the
 * upgrade on the shared statement and transaction, and reads the outcome from the system tables.
 * Those reads use transactions of their own, so they see only what the upgrade has committed. A
 * test has to connect before it does anything else, except the last one, which relies on having no
 * connection.
 */
#include "core/SchemaUpgrade.h"
#include "core/RepeatedOpenings.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/TempDir.h"
#include "tests/support/schema/TestDatabase.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using db::Database;
using db::Query;
using db::Transaction;
using db::Work;

// googletest builds a new fixture object for each test, so every test has its own directory,
// connection and shared transaction, and no schema change leaks from one test into the next.
class SchemaUpgradeTest : public ::testing::Test {
protected:
    // The shared transaction and statement are constructed on db before it has a database name.
    // They can do work only after this has run.
    void connect(const QString& path) {
        db.setDatabaseName(path);
        db.setLogin(QStringLiteral("SYSDBA"), QString());
        db.connect();
    }

    // A database as an older version left it: only what the statements below name.
    void connectEmpty() {
        // Creating the file and connecting to it are separate steps: create() is static and is
        // given only the path, while db is what the rest of the test works through.
        const QString path = tmp.file(QStringLiteral("old.fdb"));
        Database::create(path);
        connect(path);
    }

    // Runs each statement in a transaction of its own and commits it before the next one starts. A
    // list can therefore create a table and then insert into it, since Firebird makes a new table
    // usable for rows only after the commit. If a statement throws, those before it stay committed
    // and those after it are not run; the refusal checks pass a single statement for that reason.
    void ddl(std::initializer_list<const char*> statements) {
        for (const char* sql : statements) {
            Work w(db);
            Query q(db, w.tr());
            q.setParamCheck(false);
            q.setSql(QString::fromUtf8(sql));
            q.exec();
            w.commit();
        }
    }

    // Runs the upgrade as the connect handler does: the shared statement on the shared transaction.
    void upgrade() { UpgradeSchema(sharedSql, sharedTr); }

    // Returns the first column of the first row, or -1 when the query finds no row, so a lookup in
    // a system table can tell "not there" from a stored 0. Arguments are bound by position from 0,
    // in the order of the question marks. The transaction is new for each call, which is why it
    // sees what upgrade() committed but not what is still open elsewhere.
    int64_t value(const QString& sql, const QStringList& args = {}) {
        Work w(db, Transaction::Mode::ReadOnly);
        Query q(db, w.tr());
        q.setSql(sql);
        for (int i = 0; i < args.size(); ++i)
            q.bind(i, args[i]);
        q.open();
        const int64_t v = q.eof() ? -1 : q.field(0).asInt64();
        q.close();
        w.commit();
        return v;
    }

    // Firebird stores unquoted identifiers in capitals, so both names must be given in capitals.
    // The system columns are blank-padded, which does not matter here because SQL comparison of
    // CHAR values ignores trailing blanks.
    bool hasColumn(const char* table, const char* column) {
        return value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS"
                                    " WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
                     {QString::fromLatin1(table), QString::fromLatin1(column)}) == 1;
    }

    // Index names are unique in the whole database, so the name alone is enough and the table is
    // not asked for. The answer covers existence only, not which columns the index has.
    bool hasIndex(const char* name) {
        return value(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"),
                     {QString::fromLatin1(name)}) == 1;
    }

    // The column's type as RDB$FIELDS has it: type code, character length, precision, scale.
    std::tuple<int, int, int, int> columnType(const char* table, const char* column) {
        Work w(db, Transaction::Mode::ReadOnly);
        Query q(db, w.tr());
        // A column's type is not stored with the column: RDB$RELATION_FIELDS names a field source,
        // and the row of that name in RDB$FIELDS holds the type. Hence the join.
        q.setSql(QStringLiteral("SELECT F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION,"
                                " F.RDB$FIELD_SCALE FROM RDB$RELATION_FIELDS RF"
                                " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                                " WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$FIELD_NAME = ?"));
        q.bind(0, table);
        q.bind(1, column);
        q.open();
        // There is no eof() check, so the column has to exist when this is called. An attribute
        // that does not apply to the type is expected as 0: a character column gives precision 0,
        // and AMOUNT gives character length 0.
        std::tuple<int, int, int, int> t{q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt(),
                                         q.field(3).asInt()};
        q.close();
        w.commit();
        return t;
    }

    // How many times TMPJEVH's definition has been changed: its format versions, and the version of its row
    // in the system table, which every change of the table rewrites.
    std::pair<int64_t, int64_t> tmpjevhChanges() {
        // The two numbers complement each other. A change that leaves the record layout alone need
        // not add a format, but it still rewrites the row in RDB$RELATIONS, and RDB$RECORD_VERSION
        // then shows the newer transaction. Formats are worth counting because Firebird allows a
        // table only 255 of them before a backup and restore is needed, so one spent at each
        // connect would run out.
        return {value(QStringLiteral("SELECT COUNT(*) FROM RDB$FORMATS F JOIN RDB$RELATIONS R"
                                     " ON R.RDB$RELATION_ID = F.RDB$RELATION_ID"
                                     " WHERE R.RDB$RELATION_NAME = 'TMPJEVH'")),
                value(QStringLiteral("SELECT RDB$RECORD_VERSION FROM RDB$RELATIONS"
                                     " WHERE RDB$RELATION_NAME = 'TMPJEVH'"))};
    }

    // The order of these members matters. Each is built from those above it, and destruction runs
    // the other way: statement, transaction, connection, and the directory holding the database
    // file last.
    test::TempDir tmp;
    Database db;
    Transaction sharedTr{db};
    Query sharedSql{db, sharedTr};
};

TEST_F(SchemaUpgradeTest, ListsTheStatementsOnce) {
    const auto& list = SchemaUpgradeStatements();
    // ASSERT rather than EXPECT, because the positions 8 and 13 used below mean something only for
    // a list of this length. They count from 0, so inserting or removing a statement ahead of them
    // moves them.
    ASSERT_EQ(list.size(), 32);
    QStringList texts;
    for (const auto& s : list)
        texts << s.sql;
    // removeDuplicates() returns how many entries it removed, so 0 means that no text occurs
    // twice.
    EXPECT_EQ(texts.removeDuplicates(), 0);
    // Only the two type changes carry a check: the others fail by themselves on a current database.
    for (int i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].skipWhenCurrent.isEmpty(), i != 8 && i != 13) << i;
}

TEST_F(SchemaUpgradeTest, CurrentDatabaseIsLeftAsItWasAndTheWorkIsCommitted) {
    connect(test::freshDatabase(tmp));
    // Work still open on the shared transaction is committed first, not lost.
    sharedTr.start();
    // Left uncommitted on purpose, so that the upgrade meets a shared transaction with work in it.
    sharedSql.setSql(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('X', 'Y')"));
    sharedSql.exec();

    const auto before = tmpjevhChanges();
    // Repeated to show that a current database stays as it is over several connects and not just
    // the first. The first round meets the open transaction, the later ones meet none.
    for (int i = 0; i < 3; ++i)
        EXPECT_NO_THROW(upgrade());
    EXPECT_FALSE(sharedTr.active());
    // This read runs in another transaction, so finding the row proves that it was committed and
    // not merely still pending.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE PARAMNAME = 'X'")), 1);
    // No format version is spent and the table's definition is not rewritten at each connect.
    EXPECT_EQ(tmpjevhChanges(), before);
    EXPECT_EQ(columnType("TMPJEVH", "PARTICULARS"), std::make_tuple(14, 400, 0, 0));
}

TEST_F(SchemaUpgradeTest, OldDatabaseGainsTheColumnsAndKeepsItsRows) {
    connectEmpty();
    // The tables have older, narrower columns: PARTICULARS of 200 characters, plain DATE columns,
    // AMOUNT with 15 digits. The one row in TMPJEVH is there to show that its values outlive the
    // type changes.
    ddl({"CREATE TABLE JEVH (JEVNUM CHAR(20), JEVDATE DATE, PARTICULARS CHAR(200), FUNDCODE CHAR(5),"
         " AMOUNT NUMERIC(15,2), TRANDATE DATE, ECONUNIT CHAR(2), ADVANCEJEV CHAR(25), USERID CHAR(15))",
         "CREATE TABLE TMPJEVH (JEVNUM CHAR(20), JEVDATE DATE, PARTICULARS VARCHAR(200), FUNDCODE CHAR(5),"
         " AMOUNT NUMERIC(15,2), TRANDATE DATE, ECONUNIT CHAR(2), ADVANCEJEV CHAR(25), USERID CHAR(15))",
         "CREATE TABLE JEVSUBS (JEVNUM CHAR(20), ACCTCODE CHAR(20), SUBACCTCODE CHAR(20), DEBIT "
         "NUMERIC(18,2),"
         " CREDIT NUMERIC(18,2))",
         "CREATE TABLE FILES (NAME CHAR(30), DATA BLOB)",
         "CREATE TABLE BANKSTATEMENT (YYYY INTEGER, MM INTEGER)",
         "CREATE TABLE BANKTRANS (FUNDCODE CHAR(15), CHECKNUM CHAR(20))",
         "CREATE TABLE JEVDATACKD (JEVNUM CHAR(20), CHECKDATE DATE)",
         "INSERT INTO TMPJEVH (JEVNUM, JEVDATE, PARTICULARS, AMOUNT) VALUES ('P-1', '2015-06-30', 'Old', "
         "1234.5)"});

    // Called without EXPECT_NO_THROW, but an exception here would still fail the test. Some
    // statements in the list cannot succeed on this database yet, and that must not stop those
    // after them.
    upgrade();
    EXPECT_FALSE(sharedTr.active());
    for (const char* column : {"CLOSINGJEV", "APPROVER", "TFPROJ", "SIDE"})
        EXPECT_TRUE(hasColumn("JEVH", column));
    for (const char* column : {"CLOSINGJEV", "APPROVER", "SIDE"})
        EXPECT_TRUE(hasColumn("TMPJEVH", column));
    EXPECT_FALSE(hasColumn("TMPJEVH", "TFPROJ")); // the list never adds it there
    EXPECT_TRUE(hasColumn("JEVSUBS", "ADVANCEJEVNUM"));
    EXPECT_TRUE(hasColumn("FILES", "FILETIME"));
    EXPECT_TRUE(hasIndex("BANKTRANS_CHECKNUM"));
    for (const char* column : {"FUNDCODE", "SUBACCTCODE", "CONTENTS"})
        EXPECT_TRUE(hasColumn("BANKSTATEMENT", column));
    EXPECT_EQ(columnType("TMPJEVH", "PARTICULARS"), std::make_tuple(14, 400, 0, 0));
    // 35 is Firebird's code for TIMESTAMP. Both columns began as DATE, so this shows that they
    // were converted.
    EXPECT_EQ(std::get<0>(columnType("TMPJEVH", "JEVDATE")), 35);
    EXPECT_EQ(std::get<0>(columnType("TMPJEVH", "TRANDATE")), 35);
    // The amount grows from NUMERIC(15,2) to 18 digits; a scale of -2 means two decimals, the same
    // as before.
    EXPECT_EQ(columnType("TMPJEVH", "AMOUNT"), std::make_tuple(16, 0, 18, -2));
    EXPECT_TRUE(hasIndex("JEVDATACKD_CHECKDATE"));
    // The index comes before the column it needs in the list, so it arrives at the next connect.
    EXPECT_FALSE(hasIndex("JEVSUBS_ADV_IX"));
    // ADVANCEJEVNUM is now in JEVSUBS, so the statement that creates the index, which found no
    // such column the first time, succeeds.
    upgrade();
    EXPECT_TRUE(hasIndex("JEVSUBS_ADV_IX"));

    Work w(db, Transaction::Mode::ReadOnly);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT JEVDATE, AMOUNT, PARTICULARS FROM TMPJEVH"));
    q.open();
    // The DATE value becomes a timestamp at midnight of the same day, with no shift.
    EXPECT_EQ(q.field(0).asDateTime(), QDateTime(QDate(2015, 6, 30), QTime(0, 0)));
    // 1234.5 is 1,234.50, which is 123450 centavos; widening the column must not change the
    // amount.
    EXPECT_EQ(q.field(1).asCurrency(), Currency::fromCentavos(123450));
    EXPECT_EQ(q.field(2).asString(), QStringLiteral("Old"));
    q.close();
    w.commit();

    // Once current, further connects change nothing.
    const auto before = tmpjevhChanges();
    // The snapshot comes after the second upgrade, so this third one is measured on a database
    // that has also received the late index.
    upgrade();
    EXPECT_EQ(tmpjevhChanges(), before);
}

TEST_F(SchemaUpgradeTest, ScratchListBecomesTemporaryAndSignsBecomeCharacters) {
    connectEmpty();
    // LEFT-OVER is committed to an ordinary table, so it would still be there later if TMP were
    // left as it is.
    ddl({"CREATE TABLE TMP (JEVNUM CHAR(30))", "INSERT INTO TMP (JEVNUM) VALUES ('LEFT-OVER')",
         "CREATE TABLE CHART (ACCTCODE CHAR(20), CASHFLOW INTEGER)",
         "INSERT INTO CHART (ACCTCODE, CASHFLOW) VALUES ('101', 1)"});
    // RDB$RELATION_TYPE can be null in the system table, and COALESCE turns that into 0, the value
    // of an ordinary table. If TMP did not exist the result would be -1, so that case cannot pass
    // for either kind.
    const auto relationType = [this] {
        return value(QStringLiteral("SELECT COALESCE(RDB$RELATION_TYPE, 0) FROM RDB$RELATIONS"
                                    " WHERE RDB$RELATION_NAME = 'TMP'"));
    };
    EXPECT_EQ(relationType(), 0);
    upgrade();
    EXPECT_EQ(relationType(), 5); // global temporary, rows gone at commit
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TMP")), 0);
    EXPECT_EQ(columnType("CHART", "CASHFLOW"), std::make_tuple(14, 1, 0, 0));
    // The account's row has to survive the change of CASHFLOW from a number to a single character.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CHART WHERE ACCTCODE = '101'")), 1);

    // A second workstation's list is not this one's: rows written on one connection are not seen on another.
    {
        // This transaction stays open until the other connection has counted. A commit empties the
        // table for this connection, so committing earlier would leave no row to be hidden.
        Work w(db);
        Query q(db, w.tr());
        q.setSql(QStringLiteral("INSERT INTO TMP (JEVNUM) VALUES ('MINE')"));
        q.exec();
        // A second Database on the same file is a separate connection, as another workstation
        // would have. It is declared before w2 and q2, so they are destroyed before the connection
        // they use.
        Database other;
        other.setDatabaseName(db.databaseName());
        other.setLogin(QStringLiteral("SYSDBA"), QString());
        other.connect();
        Work w2(other, Transaction::Mode::ReadOnly);
        Query q2(other, w2.tr());
        q2.setSql(QStringLiteral("SELECT COUNT(*) FROM TMP"));
        q2.open();
        EXPECT_EQ(q2.field(0).asInt(), 0);
        q2.close();
        w2.commit();
        w.commit();
    }

    // Once current, further connects leave both as they are.
    const int64_t tmpId = value(QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TMP'"));
    // A sign that the old INTEGER column could not have held. Converting the column a second time
    // would put this value at risk, and the count at the end would show its loss.
    ddl({"UPDATE CHART SET CASHFLOW = '+'"});
    upgrade();
    // A table that is dropped and created again gets a new relation id, so an equal id shows that
    // TMP was not rebuilt.
    EXPECT_EQ(value(QStringLiteral("SELECT RDB$RELATION_ID FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TMP'")), tmpId);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CHART WHERE CASHFLOW = '+'")), 1);
}

TEST_F(SchemaUpgradeTest, MissingTableOnlySkipsItsOwnStatements) {
    connectEmpty();
    // Only four tables exist, and the list also names others such as BANKSTATEMENT. JEVSUBS
    // already has ADVANCEJEVNUM here, unlike in the old database above.
    ddl({"CREATE TABLE JEVH (JEVNUM CHAR(20), JEVDATE TIMESTAMP)",
         "CREATE TABLE TMPJEVH (JEVNUM CHAR(20), JEVDATE TIMESTAMP)",
         "CREATE TABLE JEVSUBS (JEVNUM CHAR(20), ADVANCEJEVNUM CHAR(25))",
         "CREATE TABLE FILES (NAME CHAR(30))"});
    EXPECT_NO_THROW(upgrade());
    EXPECT_FALSE(sharedTr.active());
    // The upgrade adds to tables that exist; it must not create this one just because statements
    // refer to it.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'BANKSTATEMENT'")),
        0);
    EXPECT_TRUE(hasColumn("JEVH", "CLOSINGJEV"));
    EXPECT_TRUE(hasColumn("JEVH", "SIDE"));
    EXPECT_TRUE(hasColumn("TMPJEVH", "SIDE"));
    // One upgrade is enough here, because the column that the index needs was there from the
    // start.
    EXPECT_TRUE(hasIndex("JEVSUBS_ADV_IX"));
    EXPECT_TRUE(hasColumn("FILES", "FILETIME"));
}

TEST_F(SchemaUpgradeTest, OldDatabaseGainsTheKeysWhenItsRowsRepeatNothing) {
    connectEmpty();
    // No value repeats, neither within a table nor between the two header tables, so nothing
    // stands in the way of the keys.
    ddl({"CREATE TABLE JEVH (JEVNUM CHAR(30), JEVDATE TIMESTAMP)",
         "CREATE TABLE TMPJEVH (JEVNUM CHAR(30), JEVDATE TIMESTAMP)",
         "CREATE TABLE CONFIG (PARAMNAME CHAR(30), PARAMVALUE CHAR(1000))",
         "CREATE TABLE CHART (ACCTCODE CHAR(20), ACCTNAME CHAR(100))",
         "INSERT INTO JEVH (JEVNUM) VALUES ('A-1')", "INSERT INTO TMPJEVH (JEVNUM) VALUES ('P-1')",
         "INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('LASTJEVNUM', '7')",
         "INSERT INTO CHART (ACCTCODE) VALUES ('10101010')"});
    upgrade();
    // JEVNUMS holds the numbers of both header tables together, and the upgrade must fill it from
    // rows already on file. A-1 comes from JEVH and P-1 from TMPJEVH, hence 2.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JEVNUMS WHERE JEVNUM IN ('A-1', 'P-1')")), 2);
    // A number on file in one header table is refused in the other, and by the same table.
    for (const char* sql :
         {"INSERT INTO TMPJEVH (JEVNUM) VALUES ('A-1')", "INSERT INTO JEVH (JEVNUM) VALUES ('P-1')",
          "INSERT INTO JEVH (JEVNUM) VALUES ('A-1')", "INSERT INTO CONFIG (PARAMNAME) VALUES ('LASTJEVNUM')",
          "INSERT INTO CHART (ACCTCODE) VALUES ('10101010')"})
        EXPECT_THROW(ddl({sql}), db::DbError) << sql;
    // A number freed by its header can be used again; a renumbered header frees its old number.
    ddl({"DELETE FROM TMPJEVH WHERE JEVNUM = 'P-1'", "INSERT INTO JEVH (JEVNUM) VALUES ('P-1')",
         "UPDATE JEVH SET JEVNUM = 'A-2' WHERE JEVNUM = 'A-1'",
         "INSERT INTO TMPJEVH (JEVNUM) VALUES ('A-1')"});
    // P-1 left TMPJEVH and came back through JEVH, A-1 was renumbered to A-2, and the freed A-1
    // was taken by TMPJEVH. That leaves P-1, A-2 and A-1. A number not released on delete or
    // update would already have made the statements above throw.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JEVNUMS")), 3);

    // Later connects change nothing.
    upgrade();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JEVNUMS")), 3);
}

TEST_F(SchemaUpgradeTest, RowsThatRepeatAKeyLeaveTheirTableAsItIs) {
    connectEmpty();
    // Each key is broken once: TWICE-1 is in both header tables, LASTJEVNUM is twice in CONFIG,
    // and 10101010 is twice in CHART.
    ddl({"CREATE TABLE JEVH (JEVNUM CHAR(30), JEVDATE TIMESTAMP)",
         "CREATE TABLE TMPJEVH (JEVNUM CHAR(30), JEVDATE TIMESTAMP)",
         "CREATE TABLE CONFIG (PARAMNAME CHAR(30), PARAMVALUE CHAR(1000))",
         "CREATE TABLE CHART (ACCTCODE CHAR(20), ACCTNAME CHAR(100))",
         "INSERT INTO JEVH (JEVNUM) VALUES ('TWICE-1')", "INSERT INTO TMPJEVH (JEVNUM) VALUES ('TWICE-1')",
         "INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('LASTJEVNUM', '7')",
         "INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('LASTJEVNUM', '8')",
         "INSERT INTO CHART (ACCTCODE) VALUES ('10101010')",
         "INSERT INTO CHART (ACCTCODE) VALUES ('10101010')"});
    EXPECT_NO_THROW(upgrade());
    EXPECT_FALSE(sharedTr.active());
    // The repeated rows are neither deleted nor merged. Only the user can tell which of the values
    // 7 and 8 is right, so the table goes without its key instead.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CONFIG")), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CHART")), 2);
    // One header in each table, added up: the shared number costs neither of them its row.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JEVH")) +
                  value(QStringLiteral("SELECT COUNT(*) FROM TMPJEVH")),
              2);
    // Neither constraint may exist, since Firebird refuses a unique key over rows that already
    // break it.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS"
                             " WHERE RDB$CONSTRAINT_NAME IN ('UQ_CONFIG_PARAMNAME', 'UQ_CHART_ACCTCODE')")),
        0);
    // New numbers are still kept apart.
    ddl({"INSERT INTO JEVH (JEVNUM) VALUES ('NEW-1')", "DELETE FROM TMPJEVH WHERE JEVNUM = 'TWICE-1'"});
    // NEW-1 went into JEVH just above, so the other header table must refuse it, even though this
    // database started with a number in both.
    EXPECT_THROW(ddl({"INSERT INTO TMPJEVH (JEVNUM) VALUES ('NEW-1')"}), db::DbError);
}

// An older database repeated subsidiary openings (SLSUMMARY had no key). The upgrade merges each key's rows
// into one holding their sum (what every ledger showed), names what it merged once, and the key arrives.
TEST_F(SchemaUpgradeTest, RepeatedSubsidiaryOpeningsAreMergedIntoTheirSumBeforeTheKeyArrives) {
    // Starting from the current schema and dropping just the one constraint gives an old database
    // that differs in nothing else.
    connect(test::freshDatabase(tmp));
    ddl({"ALTER TABLE SLSUMMARY DROP CONSTRAINT UQ_SLSUMMARY"});
    ddl({"INSERT INTO CHART (ACCTCODE, ACCTNAME, DC) VALUES ('10102010', 'Cash in Bank', 'D')",
         // S002 twice in January (the month computed: the same totals on each row), once in February.
         "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, "
         "BEGINCREDIT,"
         " TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT) VALUES ('100', '2024-01-01', '10102010', 'S002', "
         "'01',"
         " 120000, 0, 500, 100, 120400, 0)",
         "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, "
         "BEGINCREDIT,"
         " TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT) VALUES ('100', '2024-01-01', '10102010', 'S002', "
         "'01',"
         " 1000, 0, 500, 100, 1400, 0)",
         "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, "
         "BEGINCREDIT)"
         " VALUES ('100', '2024-02-01', '10102010', 'S002', '01', 7, 0)",
         // Another subsidiary three times without the month's columns, a third once.
         "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, "
         "BEGINCREDIT)"
         " VALUES ('100', '2024-01-01', '10102010', 'S003', '01', 1, 2)",
         "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, "
         "BEGINCREDIT)"
         " VALUES ('100', '2024-01-01', '10102010', 'S003', '01', 1, 2)",
         "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, "
         "BEGINCREDIT)"
         " VALUES ('100', '2024-01-01', '10102010', 'S003', '01', 1, 2)",
         "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, "
         "BEGINCREDIT)"
         " VALUES ('100', '2024-01-01', '10102010', 'S004', '01', 5, 0)"});

    // Called directly, ahead of the upgrade, so that its messages can be compared. Openings are
    // summed per key: S002 gives 120,000 + 1,000 = 121,000, and S003 gives 3 x 1 = 3 debit and 3 x
    // 2 = 6 credit. S004 and the February row are alone under their keys, so they are not named.
    const QStringList merged = MergeRepeatedOpenings(sharedSql, sharedTr);
    EXPECT_EQ(
        merged,
        (QStringList{"SLSUMMARY 100 2024-01-01 10102010 S002 01: 2 rows merged into one, debit 121,000.00, "
                     "credit 0.00",
                     "SLSUMMARY 100 2024-01-01 10102010 S003 01: 3 rows merged into one, debit 3.00, "
                     "credit 6.00"}));
    // The repeats are gone by now, so the constraint dropped at the start can be added again.
    upgrade();
    Work w(db, Transaction::Mode::ReadOnly);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT STARTDATE, SUBACCTCODE, BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT,"
                            " ENDDEBIT, ENDCREDIT FROM SLSUMMARY ORDER BY 1, 2"));
    QStringList rows;
    for (q.open(); !q.eof(); q.next()) {
        QStringList cols;
        // A null is written as a dash to keep it apart from 0.00: a month that was never computed
        // must not come out of the merge looking like one with zero totals.
        for (int i = 0; i < q.fieldCount(); ++i)
            cols << (q.field(i).isNull() ? QStringLiteral("-") : q.field(i).asString().trimmed());
        rows << cols.join(QLatin1Char('|'));
    }
    q.close();
    w.commit();
    // The month's totals were the same on both S002 rows, so they are kept once, 500 and 100, and
    // not doubled. The ending balance follows from the merged opening: 121,000 + 500 - 100 =
    // 121,400. Adding the two old endings, 120,400 and 1,400, would give 121,800 and count the
    // month twice.
    EXPECT_EQ(rows, (QStringList{"2024-01-01|S002|121000.00|0.00|500.00|100.00|121400.00|0.00",
                                 "2024-01-01|S003|3.00|6.00|-|-|-|-", "2024-01-01|S004|5.00|0.00|-|-|-|-",
                                 "2024-02-01|S002|7.00|0.00|-|-|-|-"}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS"
                                   " WHERE RDB$CONSTRAINT_NAME = 'UQ_SLSUMMARY'")),
              1);
    // S004 already has a January row with these same five values, so the restored key must refuse
    // another one, whatever its amounts.
    EXPECT_THROW(ddl({"INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT)"
                      " VALUES ('100', '2024-01-01', '10102010', 'S004', '01')"}),
                 db::DbError);
    // With the key in place there is nothing to merge.
    EXPECT_EQ(MergeRepeatedOpenings(sharedSql, sharedTr), QStringList{});
}

TEST_F(SchemaUpgradeTest, OldPostingsGainTheirHeadersDatesAndTheIndexOnce) {
    connectEmpty();
    // The three postings cover three cases: A-1 has its header in JEVH, P-1 has one only in
    // TMPJEVH, and X-1 has none. JEVSUBS has no JEVDATE column yet, so the upgrade must both add
    // it and fill it.
    ddl({"CREATE TABLE JEVH (JEVNUM CHAR(30), JEVDATE TIMESTAMP, FUNDCODE CHAR(15))",
         "CREATE TABLE TMPJEVH (JEVNUM CHAR(30), JEVDATE TIMESTAMP, FUNDCODE CHAR(15))",
         "CREATE TABLE JEVSUBS (JEVNUM CHAR(30), ACCTCODE CHAR(20), SUBACCTCODE CHAR(20),"
         " DEBIT NUMERIC(18,2), CREDIT NUMERIC(18,2))",
         "INSERT INTO JEVH (JEVNUM, JEVDATE) VALUES ('A-1', '2019-05-02 09:30')",
         "INSERT INTO TMPJEVH (JEVNUM, JEVDATE) VALUES ('P-1', '2019-05-03')",
         "INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT) VALUES ('A-1', '10102010', '001', 5)",
         "INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT) VALUES ('P-1', '10102010', '001', 6)",
         "INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT) VALUES ('X-1', '10102010', '001', 7)"});
    upgrade();
    EXPECT_TRUE(hasIndex("JEVSUBS_ACCT_SUB_DATE"));
    // True only when exactly one posting of that number has a date.
    const auto dated = [this](const char* number) {
        return value(QStringLiteral("SELECT COUNT(*) FROM JEVSUBS WHERE JEVNUM = ? AND JEVDATE IS NOT NULL"),
                     {QString::fromLatin1(number)}) == 1;
    };
    // The time of day is compared too, so the posting must take the header's full timestamp and
    // not just its day.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JEVSUBS WHERE JEVNUM = 'A-1'"
                                   " AND JEVDATE = '2019-05-02 09:30'")),
              1);
    EXPECT_FALSE(dated("P-1")); // pending
    EXPECT_FALSE(dated("X-1")); // no header
    // From now on the triggers keep the dates.
    ddl({"DELETE FROM TMPJEVH WHERE JEVNUM = 'P-1'",
         "INSERT INTO JEVH (JEVNUM, JEVDATE) VALUES ('P-1', '2019-05-04')"});
    // The posting itself was not touched; inserting its header into JEVH was enough to date it.
    // The pending header was deleted first because a number cannot be in both header tables.
    EXPECT_TRUE(dated("P-1"));
    upgrade();
    // A further upgrade still finds no header for X-1, so it stays without a date, and its row is
    // kept.
    EXPECT_FALSE(dated("X-1"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JEVSUBS")), 3);
}

TEST_F(SchemaUpgradeTest, ProceduresOfAnOlderVersionAreBroughtToTheProgramsText) {
    connect(test::freshDatabase(tmp));
    // Gives a procedure's stored body with the version of its system row, or an empty text and 0
    // when there is no such procedure.
    const auto source = [this](const QString& name) {
        Work w(db, Transaction::Mode::ReadOnly);
        Query q(db, w.tr());
        q.setSql(QStringLiteral("SELECT RDB$PROCEDURE_SOURCE, RDB$RECORD_VERSION FROM RDB$PROCEDURES"
                                " WHERE RDB$PROCEDURE_NAME = ?"));
        q.bind(0, name);
        q.open();
        const std::pair<QString, int64_t> found =
            q.eof() ? std::pair<QString, int64_t>() : std::pair(q.field(0).asString(), q.field(1).asInt64());
        q.close();
        w.commit();
        return found;
    };
    const QList<ProcedureText> procedures = SchemaProcedures();
    QStringList names;
    for (const ProcedureText& p : procedures)
        names << p.name;
    // The loops below check only what the list contains. Without these two checks they could pass
    // although the procedures altered here had dropped out of it.
    EXPECT_TRUE(names.contains(QStringLiteral("COMPUTEBALANCE")));
    EXPECT_TRUE(names.contains(QStringLiteral("CARRYBALANCE")));

    // An older body, and a procedure an older version did not have.
    ddl({"CREATE OR ALTER PROCEDURE COMPUTEBALANCE (FUND VARCHAR(15), FIRSTDAY DATE, LASTDAY DATE) AS BEGIN "
         "END",
         "DROP PROCEDURE CARRYBALANCE"});
    upgrade();
    // Whitespace is reduced on both sides, so differences in line breaks or indentation do not
    // count. A procedure that was not restored would give an empty text and fail.
    for (const ProcedureText& p : procedures)
        EXPECT_EQ(source(p.name).first.simplified(), p.body.simplified()) << p.name.toStdString();

    // A current database is left as it is.
    std::vector<std::pair<QString, int64_t>> before;
    for (const ProcedureText& p : procedures)
        before.push_back(source(p.name));
    upgrade();
    // Both the text and the row version are compared, so writing the same body again would be
    // noticed as well.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(source(procedures[int(i)].name), before[i]) << procedures[int(i)].name.toStdString();
}

TEST_F(SchemaUpgradeTest, MasterTablesGainTheirKeysUnlessTheirRowsRepeatOne) {
    connectEmpty();
    // PAYEE has two different names, while PERSONNEL has the code 001 twice, so only the first can
    // take its key.
    ddl({"CREATE TABLE PAYEE (NAME CHAR(100), ADDRESS CHAR(200))",
         "CREATE TABLE PERSONNEL (EMPCODE CHAR(20))", "INSERT INTO PAYEE (NAME) VALUES ('ACME')",
         "INSERT INTO PAYEE (NAME) VALUES ('Bayani')", "INSERT INTO PERSONNEL (EMPCODE) VALUES ('001')",
         "INSERT INTO PERSONNEL (EMPCODE) VALUES ('001')"});
    upgrade();
    EXPECT_THROW(ddl({"INSERT INTO PAYEE (NAME) VALUES ('ACME')"}), db::DbError);
    // A third 001 is accepted, which shows that PERSONNEL received no key. The one table's repeats
    // did not keep PAYEE from getting its own.
    EXPECT_NO_THROW(ddl({"INSERT INTO PERSONNEL (EMPCODE) VALUES ('001')"}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PERSONNEL")), 3);
}

// The tests above show that a statement failing on an old database is passed over. This one marks
// the limit: a failure that is not down to a single statement must not be swallowed, or the caller
// would go on as if the schema were current.
TEST_F(SchemaUpgradeTest, ErrorOutsideTheGuardsReachesTheCaller) {
    // No connection: the transaction cannot start.
    EXPECT_THROW(upgrade(), db::DbError);
}

} // namespace
} // namespace vantor
