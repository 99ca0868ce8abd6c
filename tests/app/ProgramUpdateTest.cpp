// The program update through the database: the signature check, the update step of the close and the upload
// of the about box.
#include "app/ProgramUpdate.h"
#include "app/UpdateSignature.h"
#include "platform/crypto/Ed25519.h"
#include "platform/db/DbError.h"
#include "tests/app/AppFixture.h"
#include "tests/app/Ed25519TestKey.h"

#include <QDir>
#include <QFileInfo>

using namespace vantor;
using namespace vantor::test;

namespace {

// Exercises the update path from its parts up to whole runs: key parsing, signature checks and
// build-number rules first, then installs and uploads against a test database and files in a test
// folder. The update tests start from a program file of known bytes at build 100, store a PROGRAM
// row, run the update and judge it by both the outcome and the bytes left on disk. The upload
// tests go the other way, from file to row, and one of them feeds its row back into an update.
TEST(UpdateSignature, PublicKeyInEveryDocumentedFormVerifiesItsSignatures) {
    const Ed25519TestKey key;
    const QByteArray image("program image");
    const QByteArray signature = key.sign(image);
    const QString pem = QStringLiteral("-----BEGIN PUBLIC KEY----- %1 -----END PUBLIC KEY-----")
                            .arg(key.publicKeyDerBase64());
    // The PEM text has spaces instead of line breaks around its body, so the parser has to accept
    // a key kept on one line. All three forms must come down to the same raw bytes.
    for (const QString& text : {key.publicKeyBase64(), key.publicKeyDerBase64(), pem}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(crypto::Ed25519::parsePublicKey(text), key.rawPublicKey());
        EXPECT_TRUE(crypto::Ed25519::verify(crypto::Ed25519::parsePublicKey(text), image, signature));
    }
    // Each check spoils one input and leaves the others right: the image, the key, then a missing
    // key and a missing signature. Missing input has to give false like a wrong one, not an
    // exception.
    EXPECT_FALSE(crypto::Ed25519::verify(key.rawPublicKey(), image + "x", signature));
    EXPECT_FALSE(crypto::Ed25519::verify(Ed25519TestKey().rawPublicKey(), image, signature));
    EXPECT_FALSE(crypto::Ed25519::verify(QByteArray(), image, signature));
    EXPECT_FALSE(crypto::Ed25519::verify(key.rawPublicKey(), image, QByteArray()));
}

TEST(UpdateSignature, TextThatIsNoEd25519KeyGivesNoKey) {
    EXPECT_TRUE(crypto::Ed25519::parsePublicKey(QString()).isEmpty());
    EXPECT_TRUE(crypto::Ed25519::parsePublicKey(QStringLiteral("not base64 !")).isEmpty());
    // This is valid base64 but decodes to 31 bytes, one short of an Ed25519 public key, so
    // decoding alone is not enough to accept it.
    EXPECT_TRUE(
        crypto::Ed25519::parsePublicKey(QString::fromLatin1(QByteArray(31, 'k').toBase64())).isEmpty());
}

TEST(ProgramFileTest, RowNameAndSignatureFileComeFromTheProgramPath) {
    const ProgramFile program{QStringLiteral("/opt/vantor/bin/vantor"), 7};
    EXPECT_EQ(program.rowName(), QStringLiteral("VANTOR"));
    EXPECT_EQ(program.signaturePath(), QStringLiteral("/opt/vantor/bin/vantor.sig"));
    // The extension stays in the row name, so a Windows program and one without an extension look
    // for different rows.
    EXPECT_EQ(ProgramFile{QStringLiteral("C:/x/Vantor.exe")}.rowName(), QStringLiteral("VANTOR.EXE"));
}

// 30000 is the last number taken as a build. NULL and anything higher count as 0, which is older
// than any positive build: an update ignores such a row and an upload may replace it.
TEST(ProgramFileTest, StoredNumbersAboveThirtyThousandAreNoBuild) {
    EXPECT_EQ(StoredBuildNumber(std::nullopt), 0);
    EXPECT_EQ(StoredBuildNumber(2116), 2116);
    EXPECT_EQ(StoredBuildNumber(30000), 30000);
    EXPECT_EQ(StoredBuildNumber(30001), 0);
}

class ProgramUpdateTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        connect();
        // Build 100 is what FILEDATE is compared with, and also the suffix of the file moved
        // aside, here "vantor100".
        program = ProgramFile{writeFile(QStringLiteral("vantor"), oldImage), 100};
    }

    // A PROGRAM row for the program, signed when a signature is given.
    void storeProgram(int filedate, const QByteArray& image, const QByteArray& signature) {
        // Without a signature the SIG column is left out of the statement, so the row is like one
        // stored without signing rather than one holding an empty blob.
        if (signature.isEmpty())
            exec(QStringLiteral("INSERT INTO PROGRAM (NAME, BIN, FILEDATE) VALUES ('VANTOR', ?, ?)"), image,
                 filedate);
        else
            exec(QStringLiteral("INSERT INTO PROGRAM (NAME, BIN, FILEDATE, SIG) VALUES ('VANTOR', ?, ?, ?)"),
                 image, filedate, signature);
    }
    // Takes the writer as a parameter so that a test can make the write step fail after the
    // running file has been moved aside.
    UpdateOutcome runUpdate(const QByteArray& publicKey, const ImageWriter& write = WriteExecutable) {
        db::Transaction tr(module->IBDatabase1);
        return RunProgramUpdate(tr, program, publicKey, write);
    }

    const QByteArray oldImage = QByteArrayLiteral("old build 100");
    const QByteArray newImage = QByteArrayLiteral("new build 101");
    Ed25519TestKey key;
    ProgramFile program;
};

TEST_F(ProgramUpdateTest, OnlyANewerBuildWithAValidSignatureIsInstalled) {
    const Ed25519TestKey otherKey;
    struct Case {
        const char* name;
        int filedate;
        QByteArray signature;
        UpdateOutcome outcome;
    };
    // The rows that are not newer carry a valid signature, so only their number can turn them
    // down. 40000 counts as 0 and loses to build 100 although it is the larger number.
    const Case cases[] = {
        {"equal build", 100, key.sign(newImage), UpdateOutcome::NothingNewer},
        {"older build", 99, key.sign(newImage), UpdateOutcome::NothingNewer},
        {"a date above 30000", 40000, key.sign(newImage), UpdateOutcome::NothingNewer},
        {"newer but unsigned", 101, QByteArray(), UpdateOutcome::Unsigned},
        {"newer, signed by another key", 101, otherKey.sign(newImage), UpdateOutcome::BadSignature},
        {"newer, signature of other bytes", 101, key.sign(oldImage), UpdateOutcome::BadSignature},
        {"newer and signed", 101, key.sign(newImage), UpdateOutcome::Installed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with one row, the old image and no moved-aside file. A "vantor100"
        // left by an installed case would fail the check of any refused case added after it.
        exec(QStringLiteral("DELETE FROM PROGRAM"));
        writeFile(QStringLiteral("vantor"), oldImage);
        QFile::remove(program.path + QStringLiteral("100"));
        storeProgram(c.filedate, newImage, c.signature);

        EXPECT_EQ(runUpdate(key.rawPublicKey()), c.outcome);
        if (c.outcome == UpdateOutcome::Installed) {
            EXPECT_EQ(readFile(program.path), newImage);
            EXPECT_EQ(readFile(program.path + QStringLiteral("100")),
                      oldImage); // moved aside under name+build
            EXPECT_TRUE(QFileInfo(program.path).isExecutable());
        } else {
            EXPECT_EQ(readFile(program.path), oldImage);
            EXPECT_FALSE(QFile::exists(program.path + QStringLiteral("100")));
        }
    }
}

TEST_F(ProgramUpdateTest, WithoutAPublicKeyNothingIsEverInstalled) {
    // This row would install with the right key, so the empty key is the only reason left for the
    // refusal.
    storeProgram(101, newImage, key.sign(newImage));
    EXPECT_EQ(runUpdate(QByteArray()), UpdateOutcome::NoPublicKey);
    EXPECT_EQ(readFile(program.path), oldImage);
}

TEST_F(ProgramUpdateTest, NoRowOrNoSignatureColumnInstallsNothing) {
    exec(QStringLiteral("ALTER TABLE PROGRAM DROP SIG")); // a database from before the signature
    EXPECT_EQ(runUpdate(key.rawPublicKey()), UpdateOutcome::NothingNewer);
    // The row is newer but there is no SIG column to read. That must end as unsigned, not as a
    // database error.
    exec(QStringLiteral("INSERT INTO PROGRAM (NAME, BIN, FILEDATE) VALUES ('VANTOR', ?, 101)"), newImage);
    EXPECT_EQ(runUpdate(key.rawPublicKey()), UpdateOutcome::Unsigned);
    EXPECT_EQ(readFile(program.path), oldImage);
}

TEST_F(ProgramUpdateTest, AFailedWriteMovesTheRunningFileBack) {
    storeProgram(101, newImage, key.sign(newImage));
    // Leaves half a file at the program's path before it reports failure. QFile::rename does not
    // overwrite an existing file, so the remains have to go before "vantor100" can take its old
    // name back.
    const auto failingWrite = [](const QString& path, const QByteArray&) {
        QFile partial(path);
        partial.open(QIODevice::WriteOnly);
        partial.write("half");
        return false;
    };
    EXPECT_EQ(runUpdate(key.rawPublicKey(), failingWrite), UpdateOutcome::ReplaceFailed);
    EXPECT_EQ(readFile(program.path), oldImage);
    EXPECT_FALSE(QFile::exists(program.path + QStringLiteral("100")));
}

TEST_F(ProgramUpdateTest, AProgramFileThatCannotBeMovedAsideStaysUntouched) {
    storeProgram(101, newImage, key.sign(newImage));
    // The folder does not exist, so the move already fails. The new image must not be written
    // then, though the outcome is the same as for a failed write.
    program.path = dir.file(QStringLiteral("missing/vantor"));
    EXPECT_EQ(runUpdate(key.rawPublicKey()), UpdateOutcome::ReplaceFailed);
    EXPECT_FALSE(QFile::exists(program.path));
}

class UploadTest : public ProgramUpdateTest {
protected:
    // True means the row was written, false that the stored build is equal or newer. An unreadable
    // program file throws instead.
    bool upload() {
        db::Transaction tr(module->IBDatabase1);
        return UploadProgram(tr, program);
    }
    QStringList storedRow() {
        return column(QStringLiteral("SELECT FILEDATE FROM PROGRAM WHERE NAME = 'VANTOR'"));
    }
    // The column name is put into the text because SQL parameters cannot stand for identifiers. An
    // empty result can mean no row or a NULL value; storedRow tells the two apart.
    QByteArray storedBlob(const QString& column) {
        db::Work work(module->IBDatabase1);
        db::Query q(module->IBDatabase1, work.tr());
        q.setSql(QStringLiteral("SELECT %1 FROM PROGRAM WHERE NAME = 'VANTOR'").arg(column));
        q.open();
        return q.eof() ? QByteArray() : q.field(0).asBytes();
    }
};

TEST_F(UploadTest, ReplacesARowWhoseNumberIsAboveThirtyThousand) {
    // 40000 counts as 0, so build 100 is newer and replaces the row's number, image and missing
    // signature together.
    storeProgram(40000, QByteArrayLiteral("dated image"), QByteArray());
    writeFile(QStringLiteral("vantor.sig"), key.sign(oldImage));

    EXPECT_TRUE(upload());
    EXPECT_EQ(storedRow(), QStringList{QStringLiteral("100")});
    EXPECT_EQ(storedBlob(QStringLiteral("BIN")), oldImage);
    EXPECT_EQ(storedBlob(QStringLiteral("SIG")), key.sign(oldImage));
}

TEST_F(UploadTest, AddsTheSignatureColumnAndLeavesAnEqualOrNewerBuildAlone) {
    exec(QStringLiteral("ALTER TABLE PROGRAM DROP SIG")); // a database from before the signature
    EXPECT_TRUE(upload()); // no row yet; no signature file: the column is added, the signature left NULL
    EXPECT_EQ(storedRow(), QStringList{QStringLiteral("100")});
    EXPECT_TRUE(storedBlob(QStringLiteral("SIG")).isEmpty());

    // The row now holds 100, equal to the program's build, and then 150, which is newer. Both are
    // refused and the number stays.
    EXPECT_FALSE(upload());
    exec(QStringLiteral("UPDATE PROGRAM SET FILEDATE = 150"));
    EXPECT_FALSE(upload());
    EXPECT_EQ(storedRow(), QStringList{QStringLiteral("150")});
}

TEST_F(UploadTest, AnUploadedSignedBuildIsWhatAnOlderWorkstationInstalls) {
    writeFile(QStringLiteral("vantor.sig"), key.sign(oldImage));
    // Only the number is raised; the file keeps its bytes. The row therefore offers oldImage as
    // build 120, which is newer than the workstation's 110.
    program.build = 120;
    ASSERT_TRUE(upload());

    // Another workstation, still on build 110; the row is found by the program file's name.
    QDir().mkpath(dir.file(QStringLiteral("ws")));
    const ProgramFile older{writeFile(QStringLiteral("ws/vantor"), QByteArrayLiteral("build 110")), 110};
    db::Transaction tr(module->IBDatabase1);
    EXPECT_EQ(RunProgramUpdate(tr, older, key.rawPublicKey()), UpdateOutcome::Installed);
    EXPECT_EQ(readFile(older.path), oldImage);
    EXPECT_EQ(readFile(older.path + QStringLiteral("110")), QByteArrayLiteral("build 110"));
}

TEST_F(UploadTest, AnUnreadableProgramFileIsReportedAndNothingIsWritten) {
    program.path = dir.file(QStringLiteral("nowhere"));
    EXPECT_THROW(upload(), std::runtime_error);
    // The failure must come before any change to the table, so not even a row without an image may
    // remain.
    EXPECT_TRUE(storedRow().isEmpty());
}

} // namespace
