// Values travel exactly between our types and Firebird's columns.
#include "DbFixture.h"

#include <limits>

namespace vantor::db::test {
namespace {

class QueryValues : public DbFixture {};

constexpr int64_t kMaxRaw = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinRaw = std::numeric_limits<int64_t>::min();

TEST_F(QueryValues, Numeric18_2RoundTripsExactlyAcrossTheCurrencyRange) {
    run({"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, AMT NUMERIC(18,2))"});
    // The whole currency range at two decimals: its ends are ±922,337,203,685,477.58 (rounded from .5807).
    const Currency cases[] = {
        Currency::fromCentavos(0),
        Currency::fromCentavos(1),
        Currency::fromCentavos(-1),
        Currency::fromCentavos(123456789),
        Currency::fromCentavos(-5),
        Currency::fromCentavos(92233720368547758),
        Currency::fromCentavos(-92233720368547758),
    };
    Work w(db);
    Query ins(db, w.tr());
    ins.setSql(QStringLiteral("INSERT INTO T (ID, AMT) VALUES (:ID, :AMT)"));
    int id = 0;
    for (Currency c : cases) {
        ins.bind(QStringLiteral("ID"), ++id);
        ins.bind(QStringLiteral("AMT"), c);
        EXPECT_EQ(ins.exec(), 1);
    }
    Query sel(db, w.tr());
    sel.setSql(QStringLiteral("SELECT AMT FROM T ORDER BY ID"));
    sel.open();
    for (Currency c : cases) {
        ASSERT_FALSE(sel.eof());
        EXPECT_EQ(sel.field(QStringLiteral("amt")).asCurrency(), c) << c.toPlainString().toStdString();
        EXPECT_EQ(sel.field(0).type(), FieldType::Decimal);
        EXPECT_EQ(sel.field(0).scale(), -2);
        sel.next();
    }
    EXPECT_TRUE(sel.eof());
}

TEST_F(QueryValues, StoredNumericBeyondTheCurrencyRangeIsRefusedNotWrapped) {
    run({"CREATE TABLE T (NAME CHAR(10), AMT NUMERIC(18,2))",
         "INSERT INTO T VALUES ('BIG', 90000000000000000.00)",
         "INSERT INTO T VALUES ('SMALL', -90000000000000000.00)"});
    Work w(db);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT NAME, AMT FROM T"));
    for (q.open(); !q.eof(); q.next()) {
        try {
            q.field(QStringLiteral("AMT")).asCurrency();
            FAIL() << "an amount beyond the currency range was read";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("AMT"))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("90000000000000000.00"))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("currency range"))) << e.what();
        }
    }
}

TEST_F(QueryValues, Numeric18_4AndIntegersAreExact) {
    run({"CREATE TABLE T (A NUMERIC(18,4), S SMALLINT, I INTEGER, B BIGINT, D DOUBLE PRECISION)"});
    Work w(db);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?, ?)"));
    q.bind(0, Currency::fromRaw(kMaxRaw));
    q.bind(1, -32768);
    q.bind(2, std::numeric_limits<int>::max());
    q.bind(3, kMinRaw);
    q.bind(4, 0.1);
    q.exec();
    q.bind(0, Currency::fromRaw(kMinRaw));
    q.bind(1, 32767);
    q.bind(2, std::numeric_limits<int>::min());
    q.bind(3, kMaxRaw);
    q.bind(4, -1e300);
    q.exec();
    q.setSql(QStringLiteral("SELECT * FROM T ORDER BY S"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("A")).asCurrency().raw(), kMaxRaw);
    EXPECT_EQ(q.field(QStringLiteral("A")).asString(), QStringLiteral("922337203685477.5807"));
    EXPECT_EQ(q.field(QStringLiteral("S")).asInt(), -32768);
    EXPECT_EQ(q.field(QStringLiteral("I")).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(q.field(QStringLiteral("B")).asInt64(), kMinRaw);
    EXPECT_EQ(q.field(QStringLiteral("D")).asDouble(), 0.1);
    EXPECT_EQ(q.field(QStringLiteral("D")).type(), FieldType::Float);
    q.next();
    EXPECT_EQ(q.field(QStringLiteral("A")).asCurrency().raw(), kMinRaw);
    EXPECT_EQ(q.field(QStringLiteral("I")).asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(q.field(QStringLiteral("B")).asInt64(), kMaxRaw);
    EXPECT_THROW(q.field(QStringLiteral("B")).asInt(), DbError);
    EXPECT_EQ(q.field(QStringLiteral("D")).asDouble(), -1e300);
}

TEST_F(QueryValues, CharIsReadBackTrimmedAndTextKeepsEveryCharacter) {
    run({"CREATE TABLE T (ID INTEGER, C CHAR(30), V VARCHAR(40))"});
    const QString texts[] = {
        QStringLiteral("ABC"),
        QStringLiteral("Señor Niño ₱"),
        QStringLiteral("₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱₱"), // 30 characters, 90 bytes
        QStringLiteral("O'Brien'); DROP TABLE T; --"),
        QStringLiteral("\"quoted\" :NAME ?"),
        QString(),
    };
    Work w(db);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("INSERT INTO T VALUES (:ID, :TEXT, :TEXT)"));
    int id = 0;
    for (const QString& t : texts) {
        q.bind(QStringLiteral("ID"), ++id);
        q.bind(QStringLiteral("TEXT"), t);
        q.exec();
    }
    q.setSql(QStringLiteral("SELECT C, V, CHAR_LENGTH(C) AS LEN FROM T ORDER BY ID"));
    q.open();
    for (const QString& t : texts) {
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(QStringLiteral("C")).asString(), t);
        EXPECT_EQ(q.field(QStringLiteral("V")).asString(), t);
        EXPECT_EQ(q.field(QStringLiteral("LEN")).asInt(), 30); // stored padded, read back trimmed
        q.next();
    }
}

TEST_F(QueryValues, DatesAndTimestampsRoundTripToTheMillisecond) {
    run({"CREATE TABLE T (ID INTEGER, D DATE, TS TIMESTAMP, TM TIME)"});
    struct Case {
        QDate date;
        QDateTime stamp;
    } cases[] = {
        {QDate(2024, 2, 29), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999))},
        {QDate(1899, 12, 30), QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
        {QDate(9999, 12, 31), QDateTime(QDate(1, 1, 1), QTime(12, 30, 15, 5))},
    };
    Work w(db);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, CAST(? AS TIME))"));
    int id = 0;
    for (const Case& c : cases) {
        q.bind(0, ++id);
        q.bind(1, c.date);
        q.bind(2, c.stamp);
        q.bind(3, c.stamp);
        q.exec();
    }
    q.setSql(QStringLiteral("SELECT D, TS, TM FROM T ORDER BY ID"));
    q.open();
    for (const Case& c : cases) {
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(QStringLiteral("D")).asDate(), c.date);
        EXPECT_EQ(q.field(QStringLiteral("D")).type(), FieldType::Date);
        EXPECT_EQ(q.field(QStringLiteral("TS")).asDateTime(), c.stamp);
        EXPECT_EQ(q.field(QStringLiteral("TS")).type(), FieldType::Timestamp);
        EXPECT_EQ(q.field(QStringLiteral("TM")).asTime(), c.stamp.time());
        EXPECT_EQ(q.field(QStringLiteral("TM")).type(), FieldType::Time);
        q.next();
    }
    q.setSql(QStringLiteral("SELECT D, TS FROM T WHERE ID = 1"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("2024-02-29"));
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("2024-12-31 23:59:59.999"));
}

TEST_F(QueryValues, NullsTravelBothWays) {
    run({"CREATE TABLE T (ID INTEGER, C CHAR(5), N NUMERIC(18,2), D DATE, B BLOB SUB_TYPE TEXT)",
         "INSERT INTO T VALUES (1, 'x', 1, '2020-01-01', 'y')"});
    Work w(db);
    Query q(db, w.tr());
    // Unbound parameters and explicit NULLs both store NULL; invalid dates bind NULL.
    q.setSql(QStringLiteral("INSERT INTO T (ID, C, N, D, B) VALUES (:ID, :C, :N, :D, :B)"));
    q.bind(QStringLiteral("ID"), 2);
    q.bindNull(QStringLiteral("C"));
    q.bind(QStringLiteral("D"), QDate());
    q.exec();
    q.setSql(QStringLiteral("SELECT C, N, D, B FROM T ORDER BY ID"));
    q.open();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(q.field(i).isNull()) << i;
    q.next();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(q.field(i).isNull()) << i;
    EXPECT_EQ(q.field(QStringLiteral("C")).asString(), QString());
    EXPECT_EQ(q.field(QStringLiteral("N")).asCurrency(), Currency());
    EXPECT_FALSE(q.field(QStringLiteral("D")).asDate().isValid());
    EXPECT_TRUE(q.field(QStringLiteral("B")).asBytes().isEmpty());
    // A value bound once and then set to NULL becomes NULL again.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM T WHERE N IS NOT DISTINCT FROM ?"));
    q.bind(0, Currency::fromPesos(1));
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 1);
    q.bindNull(0);
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 1);
}

} // namespace
} // namespace vantor::db::test
