// Filling tables from query results of a real embedded database.
#include "platform/data/DataError.h"
#include "platform/data/MemTable.h"
#include "platform/data/TableModel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/TempDir.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vantor::data;
using vantor::Currency;
using vantor::db::Database;
using vantor::db::Query;
using vantor::db::Work;

namespace {

// Each test gets its own database file with one table and three rows, which sort by CENTERCODE as
// 1011, 1021, 4411. The tests rely on those exact rows, including the NULLs in the second one.
class MemTableLoadTest : public ::testing::Test {
protected:
    // The file has to be created before db connects to it. The table is committed by its own run()
    // call, so the inserts that follow find it.
    void SetUp() override {
        const QString path = tmp.file(QStringLiteral("data.fdb"));
        Database::create(path);
        db.setDatabaseName(path);
        db.setLogin(QStringLiteral("SYSDBA"), QString());
        db.connect();
        run("CREATE TABLE COSTCENTER (CENTERCODE CHAR(15) NOT NULL, NAME VARCHAR(50), BUDGETGROUP CHAR(15), "
            "AMOUNT NUMERIC(18,2), HEADS INTEGER, RATE DOUBLE PRECISION, OPENED DATE, STAMP TIMESTAMP, "
            "ACTIVE BOOLEAN, NOTES BLOB SUB_TYPE TEXT)");
        run("INSERT INTO COSTCENTER VALUES ('1011', '  Office of the Mayor ', 'GPS', 1234.56, 12, 0.5, "
            "'2024-03-05', '2024-03-05 08:30:00', TRUE, 'first')");
        run("INSERT INTO COSTCENTER VALUES ('1021', 'Sangguniang Bayan', NULL, -0.05, NULL, NULL, NULL, "
            "NULL, "
            "FALSE, NULL)");
        run("INSERT INTO COSTCENTER VALUES ('4411', 'Health Office', 'HEALTH', 100, 3, 1.25, '2023-12-31', "
            "NULL, NULL, 'x')");
    }
    // Each statement gets its own Work and is committed before returning, so a test's later
    // read-only Work sees the data. If exec() throws, commit() is not reached.
    void run(const char* sql) {
        Work w(db);
        Query q(db, w.tr());
        q.setSql(QString::fromUtf8(sql));
        q.exec();
        w.commit();
    }

    // Declared before db because members are destroyed in reverse order: the database object goes
    // first, while its directory still exists.
    vantor::test::TempDir tmp;
    Database db;
};

TEST_F(MemTableLoadTest, ATableWithoutFieldsTakesTheQuerysColumns) {
    Work w(db, vantor::db::Transaction::Mode::ReadOnly);
    Query q(db, w.tr());
    q.setSql("SELECT * FROM COSTCENTER ORDER BY CENTERCODE");
    MemTable t;
    int scrolls = 0;
    // Added before the load so that the count includes what loadFrom() itself fires.
    t.afterScroll.add([&] { ++scrolls; });
    t.loadFrom(q);

    const FieldDefs& f = t.fields();
    ASSERT_EQ(f.size(), 10);
    EXPECT_EQ(f.at(0).name, "CENTERCODE");
    // In the order of CREATE TABLE, since the query selects *. CHAR, VARCHAR and the text BLOB all
    // become Text, and NUMERIC(18,2) becomes Currency.
    const FieldType expected[] = {FieldType::Text,    FieldType::Text,  FieldType::Text, FieldType::Currency,
                                  FieldType::Integer, FieldType::Float, FieldType::Date, FieldType::DateTime,
                                  FieldType::Boolean, FieldType::Text};
    for (int i = 0; i < f.size(); ++i)
        EXPECT_EQ(f.at(i).type, expected[i]) << f.at(i).name.toStdString();

    // Three rows arrive but afterScroll fires once, when the load has put the cursor on the first
    // row.
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(t.asString("CenterCode"), "1011"); // CHAR comes back trimmed
    // The default options leave VARCHAR text as it is, both leading blanks and the trailing one.
    EXPECT_EQ(t.asString("NAME"), "  Office of the Mayor ");
    EXPECT_EQ(t.asCurrency("AMOUNT"), Currency::fromCentavos(123456));
    EXPECT_EQ(t.asInt("HEADS"), 12);
    EXPECT_DOUBLE_EQ(t.asDouble("RATE"), 0.5);
    EXPECT_EQ(t.asDate("OPENED"), QDate(2024, 3, 5));
    EXPECT_EQ(t.asDateTime("STAMP"), QDateTime(QDate(2024, 3, 5), QTime(8, 30)));
    EXPECT_TRUE(t.asBool("ACTIVE"));
    EXPECT_EQ(t.asString("NOTES"), "first");

    // The second row, 1021, holds the NULLs. Its ACTIVE is FALSE, which is a stored value and must
    // not read as NULL.
    t.next();
    for (const char* name : {"BUDGETGROUP", "HEADS", "RATE", "OPENED", "STAMP", "NOTES"})
        EXPECT_TRUE(t.isNull(name)) << name;
    EXPECT_FALSE(t.isNull("ACTIVE"));
    // 1234.56 - 0.05 + 100.00 = 1334.51, or 133451 centavos.
    EXPECT_EQ(t.sum("AMOUNT"), Currency::fromCentavos(123456 - 5 + 10000));
    // The NULL in the second row is passed over: 12 + 3 = 15. The total of an Integer field also
    // comes back as Currency, in whole pesos.
    EXPECT_EQ(t.sum("HEADS"), Currency::fromPesos(15));
    EXPECT_TRUE(q.eof());
}

TEST_F(MemTableLoadTest, ATableWithFieldsIsFilledByNameOrByPosition) {
    Work w(db, vantor::db::Transaction::Mode::ReadOnly);
    MemTable centers;
    centers.addField("Code", FieldType::Text, 15);
    centers.addField("Name", FieldType::Text, 10);
    centers.addField("Function", FieldType::Text, 15);
    centers.addField("Amount", FieldType::Currency);
    centers.addField("Heads", FieldType::Text, 5); // a number read into text
    centers.addField("Missing", FieldType::Date);

    // By position, values trimmed and cut to the fields' sizes: the master-file lists are filled this way.
    Query q(db, w.tr());
    q.setSql("SELECT CENTERCODE, NAME, BUDGETGROUP FROM COSTCENTER ORDER BY CENTERCODE");
    // The list names the target fields in column order, so BUDGETGROUP lands in Function although
    // the names differ. The first flag asks for trimming and cutting, the second for appending.
    centers.loadFrom(q, LoadOptions{{"Code", "Name", "Function"}, true, false});
    EXPECT_EQ(centers.recordCount(), 3);
    // Trimming comes before cutting: "Office of the Mayor" cut to 10 characters keeps the blank
    // after "of". Cutting first would have left "Office o".
    EXPECT_EQ(centers.asString("Name"), "Office of ");
    EXPECT_EQ(centers.record(2).asString("Function"), "HEALTH");
    // Amount is not in the list, so it stays NULL in the loaded rows.
    EXPECT_TRUE(centers.isNull("Amount"));

    // By name, without regard to case; columns without a field are skipped, fields without a column stay
    // NULL.
    Query byName(db, w.tr());
    byName.setSql("SELECT CENTERCODE AS code, AMOUNT, HEADS, RATE FROM COSTCENTER WHERE CENTERCODE = '4411'");
    // An empty list switches to matching by name: the alias code finds Code, and RATE has no field
    // to go to.
    centers.loadFrom(byName, LoadOptions{{}, false, true}); // appended to what is there
    ASSERT_EQ(centers.recordCount(), 4);
    centers.last();
    EXPECT_EQ(centers.asString("Code"), "4411");
    EXPECT_EQ(centers.asCurrency("Amount"), Currency::fromPesos(100));
    EXPECT_EQ(centers.asString("Heads"), "3");
    EXPECT_TRUE(centers.isNull("Name"));
    EXPECT_TRUE(centers.isNull("Missing"));
    EXPECT_EQ(centers.recNo(), 4);

    // Loading again replaces the rows.
    byName.close();
    // The closed query keeps its SQL and loadFrom() runs it again. With default options the four
    // rows give way to the one selected.
    centers.loadFrom(byName);
    EXPECT_EQ(centers.recordCount(), 1);

    Query bad(db, w.tr());
    bad.setSql("SELECT NAME FROM COSTCENTER");
    // This load would replace the rows, yet the unknown field name is refused before the existing
    // row is dropped.
    EXPECT_THROW(centers.loadFrom(bad, LoadOptions{{"Nope"}, false, false}), DataError);
    EXPECT_EQ(centers.recordCount(), 1);
}

TEST_F(MemTableLoadTest, ALoadReachesTheGridAsOneReset) {
    Work w(db, vantor::db::Transaction::Mode::ReadOnly);
    MemTable list;
    // The model is attached while the table has no fields, so its columns as well as its rows have
    // to arrive through the reset. It is declared after list and is therefore destroyed before it.
    TableModel model(list);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    Query q(db, w.tr());
    // Joining the table to itself on its code pairs each row with itself, giving three rows and
    // the column NAME twice.
    q.setSql("SELECT C.CENTERCODE, C.NAME, D.NAME FROM COSTCENTER C JOIN COSTCENTER D ON D.CENTERCODE = "
             "C.CENTERCODE ORDER BY 1");
    list.loadFrom(q);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    // Field names must be unique within a table, so the second NAME gets a suffix and can still be
    // read by name.
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "NAME_1"); // a repeated column name
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), "Health Office");
}

} // namespace
