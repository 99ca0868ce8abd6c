// Blobs of text and bytes, and the output row of EXECUTE PROCEDURE.
#include "DbFixture.h"

namespace vantor::db::test {
namespace {

// The base set-up runs before the table is created. OCT has the OCTETS character set, so it holds
// four raw bytes with no text conversion.
class Blobs : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        run({"CREATE TABLE T (ID INTEGER, TXT BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE BINARY, "
             "OCT CHAR(4) CHARACTER SET OCTETS)"});
    }
};

// Covers every byte value, including 0, which would cut the data short wherever it was handled as
// a C string.
QByteArray allBytes() {
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(static_cast<char>(i));
    return b;
}

// A repeatable pattern, so a misplaced or repeated chunk shows up as a difference: byte 1 is 7919
// >> 3 = 989, whose low byte is 221. The largest product is about 8.3 billion, which needs a
// 64-bit index. The loop fills the whole uninitialized buffer.
QByteArray megabyte() {
    QByteArray b(1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < b.size(); ++i)
        b[i] = static_cast<char>((i * 7919) >> 3);
    return b;
}

TEST_F(Blobs, TextAndBinaryRoundTrip) {
    // 40,000 peso signs at three UTF-8 bytes each make 120,000 bytes. The last case compares equal
    // whether it comes back null or empty, since Qt treats the two as equal.
    struct Case {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("Short note, ñ ₱"), allBytes()},
        {QString(40000, QChar(u'₱')), megabyte()}, // text beyond a VARCHAR's limit travels as a blob
        {QString(), QByteArray()},
    };
    {
        // The block ends the writing transaction before the read-only one starts, which then sees
        // the committed rows.
        Work w(db);
        Query q(db, w.tr());
        q.setSql(QStringLiteral("INSERT INTO T (ID, TXT, BIN) VALUES (?, ?, ?)"));
        int id = 0;
        for (const Case& c : cases) {
            // Positions count from 0, while IDs start at 1 and rise, so ORDER BY ID returns the
            // rows in the order of the cases.
            q.bind(0, ++id);
            q.bind(1, c.text);
            q.bind(2, c.bytes);
            q.exec();
        }
        w.commit();
    }
    Work w(db, Transaction::Mode::ReadOnly);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT TXT, BIN, OCTET_LENGTH(BIN) AS LEN FROM T ORDER BY ID"));
    q.open();
    for (const Case& c : cases) {
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(QStringLiteral("TXT")).type(), FieldType::TextBlob);
        EXPECT_EQ(q.field(QStringLiteral("BIN")).type(), FieldType::BinaryBlob);
        EXPECT_EQ(q.field(QStringLiteral("TXT")).asString(), c.text);
        EXPECT_EQ(q.field(QStringLiteral("BIN")).asBytes(), c.bytes);
        // The server computes this length, so it checks what was stored, independently of how the
        // bytes were read back.
        EXPECT_EQ(q.field(QStringLiteral("LEN")).asInt(), c.bytes.size());
        q.next();
    }
    EXPECT_TRUE(q.eof());
}

TEST_F(Blobs, BytesIntoABinaryCharAndTextIntoATextBlobCompare) {
    Work w(db);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("INSERT INTO T (ID, TXT, OCT) VALUES (1, :T, :O)"));
    q.bind(QStringLiteral("T"), QStringLiteral("needle"));
    // The explicit length is needed: the literal begins with a zero byte, and without it the array
    // would be empty.
    q.bind(QStringLiteral("O"), QByteArray("\x00\x01\xfe\xff", 4));
    q.exec();
    // Runs in the same transaction as the insert, so it finds the row without a commit.
    q.setSql(QStringLiteral("SELECT OCT FROM T WHERE TXT = :T"));
    q.bind(QStringLiteral("T"), QStringLiteral("needle"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asBytes(), QByteArray("\x00\x01\xfe\xff", 4));
}

class Procedures : public DbFixture {};

TEST_F(Procedures, ExecuteProcedureOutputIsReadAsFields) {
    run({"CREATE PROCEDURE SPLIT_AMOUNT (TOTAL NUMERIC(18,2), PARTS INTEGER) "
         "RETURNS (EACH_PART NUMERIC(18,2), REMAINDER NUMERIC(18,2), NOTE VARCHAR(20)) AS "
         "BEGIN "
         "  EACH_PART = CAST(:TOTAL / :PARTS AS NUMERIC(18,2)); "
         "  REMAINDER = :TOTAL - EACH_PART * :PARTS; "
         "  NOTE = 'split ' || :PARTS; "
         "END"});
    Work w(db);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("EXECUTE PROCEDURE SPLIT_AMOUNT(:TOTAL, :PARTS)"));
    // 10.00 split in 3 gives 3.33 each, and 10.00 - 9.99 leaves a remainder of 0.01.
    q.bind(QStringLiteral("TOTAL"), Currency::fromCentavos(1000));
    q.bind(QStringLiteral("PARTS"), 3);
    q.exec();
    // exec alone makes the output row current; no open or next is needed before reading it.
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldNames(), (QStringList{"EACH_PART", "REMAINDER", "NOTE"}));
    EXPECT_EQ(q.field(QStringLiteral("EACH_PART")).asCurrency(), Currency::fromCentavos(333));
    // Field names are matched without regard to case.
    EXPECT_EQ(q.field(QStringLiteral("Remainder")).asCurrency(), Currency::fromCentavos(1));
    EXPECT_EQ(q.field(QStringLiteral("NOTE")).asString(), QStringLiteral("split 3"));
    // The output row stays readable after the transaction ends.
    w.commit();
    EXPECT_EQ(q.field(QStringLiteral("EACH_PART")).asCurrency(), Currency::fromCentavos(333));
}

} // namespace
} // namespace vantor::db::test
