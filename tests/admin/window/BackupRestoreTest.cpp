// Backup and restore of the connected database through the embedded service manager: the names offered and
// kept, the same rows after a restore, the ".old" copy, and a failed restore that leaves the database as it
// was.
#include "admin/BackupRestore.h"
#include "admin/DatabaseLocation.h"
#include "admin/LockPassword.h"
#include "admin/window/DBBackup.h"
#include "admin/window/DBRestore.h"
#include "admin/window/EditPassword.h"
#include "core/BackupPassword.h"
#include "core/IndexStatistics.h"
#include "core/SharedRoutines.h"
#include "core/SharedState.h"
#include "platform/crypto/PasswordHash.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace vantor::admin {
namespace {

using ui::PromptKind;

// The day is passed in, so the expected prefix is fixed: 15 March 2024 gives "20240315 ". The
// offered name drops the folder, the server and the extension, whether the path uses slashes or
// backslashes, keeps the case of the file name, and takes a bare name such as "books" as it is.
TEST(BackupRestoreNames, OfferedOldAndServerNames) {
    const QDate day(2024, 3, 15);
    EXPECT_EQ(OfferedBackupName(QStringLiteral("/data/BOOKS.FDB"), day),
              QStringLiteral("20240315 BOOKS.fbk"));
    EXPECT_EQ(OfferedBackupName(QStringLiteral("server:/srv/db/books.fdb"), day),
              QStringLiteral("20240315 books.fbk"));
    EXPECT_EQ(OfferedBackupName(QStringLiteral("server:D:\\db\\BOOKS.FDB"), day),
              QStringLiteral("20240315 BOOKS.fbk"));
    EXPECT_EQ(OfferedBackupName(QStringLiteral("books"), day), QStringLiteral("20240315 books.fbk"));

    // Only an extension of the file itself gives way to ".old". In "/data.v2/books" the last dot
    // belongs to the folder, so ".old" is appended and the folder name survives.
    EXPECT_EQ(OldCopyName(QStringLiteral("/data/BOOKS.FDB")), QStringLiteral("/data/BOOKS.old"));
    EXPECT_EQ(OldCopyName(QStringLiteral("/data.v2/books")), QStringLiteral("/data.v2/books.old"));

    struct Case {
        QString name, server, path, userServer;
    };
    // A colon does not by itself mean a server: in "C:\data\books.fdb" one letter stands before
    // it, so it is a drive and the server stays empty. In "fbserver:D:\books.fdb" the split falls
    // at the first colon and the drive stays in the path. What follows a slash in the server part,
    // as in "localhost/3051", stays with the server.
    const QList<Case> cases = {
        {"/data/books.fdb", "", "/data/books.fdb", "localhost"},
        {"books.fdb", "", "books.fdb", "localhost"},
        {"C:\\data\\books.fdb", "", "C:\\data\\books.fdb", "localhost"},
        {"fbserver:/data/books.fdb", "fbserver", "/data/books.fdb", "fbserver"},
        {"localhost/3051:/data/books.fdb", "localhost/3051", "/data/books.fdb", "localhost/3051"},
        {"fbserver:D:\\books.fdb", "fbserver", "D:\\books.fdb", "fbserver"},
    };
    for (const Case& c : cases) {
        const DatabaseLocation where = LocateDatabase(c.name);
        EXPECT_EQ(where.server, c.server) << c.name.toStdString();
        EXPECT_EQ(where.path, c.path) << c.name.toStdString();
        // User administration needs a server name even for a local file, so an empty server
        // becomes "localhost" here, while LocateDatabase leaves it empty.
        EXPECT_EQ(UserAdminServerName(c.name), c.userServer) << c.name.toStdString();
    }
}

class BackupRestoreTest : public test::AdminFixture {
protected:
    // The base set-up comes first because run() needs its open database. Running as SYSDBA lets
    // the windows start without asking for the lock password; tests of other users overwrite
    // CurrentUserID afterwards. The "ñ" in the first fund makes the row comparisons notice a
    // character set lost between backup and restore.
    void SetUp() override {
        AdminFixture::SetUp();
        CurrentUserID = QStringLiteral("SYSDBA");
        run(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('01', 'Señor Fund')"));
        run(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('02', 'Second')"));
    }
    void TearDown() override {
        // The key is shared state of the whole process, so one set by a derived fixture would
        // otherwise reach the next test.
        CipherKey.clear();
        AdminFixture::TearDown();
    }
    // Gives a snapshot that can be compared as a whole, such as "01 Señor Fund", "02 Second". The
    // order by code makes it independent of how a restore lays the rows out, and trimming keeps
    // padding out of the comparison.
    QStringList funds() {
        db::Work w(db(), db::Transaction::Mode::ReadOnly);
        db::Query q(db(), w.tr());
        q.setSql(QStringLiteral("SELECT CODE, NAME FROM TRUSTFUNDLIST ORDER BY CODE"));
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asString().trimmed() + QLatin1Char(' ') + q.field(1).asString().trimmed();
        w.commit();
        return out;
    }
    // Backs the database up through the window, as the user would.
    QString backupThroughWindow(const QString& name) {
        const QString fbk = dir.file(name);
        TfrmBackup window;
        // Pinning the day makes the offered name predictable: "20240315 " plus "test", the base
        // name of the fixture's database.
        window.today = QDate(2024, 3, 15);
        window.show();
        // The answer has to be queued before the click, because the file dialog and the whole
        // backup run inside click(). The file chosen here differs from the offered name, so the
        // closing message shows that the chosen one is used.
        prompts.answerSaveFile(fbk);
        window.btnStart->click();
        EXPECT_EQ(prompts.shown().back().detail, QStringLiteral("20240315 test.fbk")) << "the offered name";
        // Only the end of the log is compared, so whatever progress lines come before it do not
        // matter.
        EXPECT_TRUE(window.Memo1->toPlainText().endsWith(QStringLiteral("Done.\nBackup file ") + fbk +
                                                         QStringLiteral(" created.")));
        EXPECT_TRUE(window.btnStart->isEnabled());
        return fbk;
    }
    // Uses the same function as the restore's naming rule, whose results the names test pins with
    // literal values.
    QString oldCopy() const { return OldCopyName(dbPath); }
    // The trust funds of the previous copy the restore kept.
    static qint64 fundsInOldCopy(const QString& path) {
        // A connection of its own reads the kept copy, so the fixture's connection stays on the
        // live database. The transaction and the query are declared after it and are therefore
        // destroyed before it.
        db::Database old;
        old.setDatabaseName(path);
        old.connect();
        db::Work w(old, db::Transaction::Mode::ReadOnly);
        db::Query q(old, w.tr());
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM TRUSTFUNDLIST"));
        q.open();
        const qint64 n = q.field(0).asInt64();
        q.close();
        w.commit();
        return n;
    }
};

// Follows the number of funds through two restores: 2 at the backup, 1 after the delete, 2 again
// after the first restore with 1 in the old copy, 3 after the insert, then 2 once more with 3 in
// the old copy.
TEST_F(BackupRestoreTest, BackupThenRestoreGivesTheSameRowsAndKeepsThePreviousFileAsOld) {
    const QStringList before = funds();
    const QString fbk = backupThroughWindow(QStringLiteral("books.fbk"));
    ASSERT_TRUE(QFile::exists(fbk));
    // The live database must differ from the backup, or the restored file and the kept copy could
    // not be told apart.
    run(QStringLiteral("DELETE FROM TRUSTFUNDLIST WHERE CODE = '01'"));

    TfrmRestore window;
    window.show();
    // Close stays hidden until a restore has succeeded; the failing restore below leaves it
    // hidden.
    EXPECT_TRUE(window.btnClose->isHidden());
    // Nothing else may connect while the database is replaced: the other windows are off meanwhile.
    QWidget other;
    other.show();
    bool otherOffWhileBusy = false;
    // The disabled state exists only while click() is running, so it is sampled whenever the log
    // changes and remembered in a flag. Passing the other widget as context ends the connection
    // with that widget, which is destroyed before the window.
    QObject::connect(window.Memo1, &QPlainTextEdit::textChanged, &other, [&] {
        if (window.busy() && !other.isEnabled()) otherOffWhileBusy = true;
    });
    prompts.answerOpenFile(fbk);
    prompts.answerConfirm(true); // replace the database with it
    window.btnStart->click();
    EXPECT_TRUE(otherOffWhileBusy);
    EXPECT_TRUE(other.isEnabled());
    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty())
        << prompts.texts(PromptKind::Error).join('\n').toStdString();
    EXPECT_TRUE(window.Memo1->toPlainText().endsWith(QStringLiteral("Done.")));
    EXPECT_FALSE(window.btnClose->isHidden());
    // An assertion rather than an expectation, since funds() below needs the open connection.
    ASSERT_TRUE(db().connected()) << "the restore connects again";
    EXPECT_EQ(funds(), before);
    EXPECT_FALSE(config().value(kStatisticsRefreshedParam).isEmpty()) << "index statistics computed afresh";
    // No file under the interim name may remain after a restore; the failing case checks the same.
    EXPECT_FALSE(QFile::exists(RestoringName(dbPath)));

    // ".old" holds the database as it was before the restore: without fund 01.
    ASSERT_TRUE(QFile::exists(oldCopy()));
    EXPECT_EQ(fundsInOldCopy(oldCopy()), 1);

    // A second restore replaces the first ".old" by the database as it was just before it.
    run(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('03', 'Third')"));
    // Called without the window, the restore leaves the connection to its caller: disconnect
    // before the file is replaced, connect again afterwards. The window did both by itself above.
    db().disconnect();
    RestoreFromFile(dbPath, QString(), fbk);
    db().connect();
    EXPECT_EQ(funds(), before);
    // Funds 01 and 02 came back with the first restore and 03 was added, so 3 shows that the older
    // copy with its single fund has been replaced.
    EXPECT_EQ(fundsInOldCopy(oldCopy()), 3);
}

// The backup is cut rather than replaced by nonsense, so its beginning is genuine and the restore
// gets under way before the data runs out. The database, its size and the connection are then
// compared with the state just before the click.
TEST_F(BackupRestoreTest, ARestoreThatFailsHalfWayLeavesTheDatabaseUntouchedAndOpen) {
    const QString fbk = backupThroughWindow(QStringLiteral("books.fbk"));
    QFile full(fbk);
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    const QByteArray bytes = full.readAll();
    full.close();
    const QString truncated = dir.file(QStringLiteral("truncated.fbk"));
    QFile cut(truncated);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Multiplying before dividing matters in whole numbers: 10 bytes give 10 * 2 / 3 = 6, whereas
    // 2 / 3 on its own would be 0 and leave an empty file.
    cut.write(bytes.left(bytes.size() * 2 / 3));
    cut.close();

    // This row is not in the backup, so its presence afterwards proves that the live database was
    // not swapped for a restored one.
    run(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('09', 'After the backup')"));
    const QStringList before = funds();
    QFile original(dbPath);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Measured after the insert, so the row added above cannot account for a difference.
    const qint64 size = original.size();
    original.close();

    TfrmRestore window;
    window.show();
    prompts.answerOpenFile(truncated);
    prompts.answerConfirm(true);
    window.btnStart->click();
    // Asserted because the next line takes the first error. The same text has to appear in the log
    // as well as in the message.
    ASSERT_EQ(prompts.texts(PromptKind::Error).size(), 1);
    EXPECT_TRUE(window.Memo1->toPlainText().contains(prompts.texts(PromptKind::Error).first()));
    EXPECT_TRUE(window.btnClose->isHidden());
    // Start is usable again, so the user can pick another backup in the same window.
    EXPECT_TRUE(window.btnStart->isEnabled());
    ASSERT_TRUE(db().connected()) << "the database opens as before";
    EXPECT_EQ(funds(), before);
    EXPECT_EQ(QFileInfo(dbPath).size(), size);
    // The old copy is made only when a restored database takes over, so a failure may not leave
    // one behind.
    EXPECT_FALSE(QFile::exists(oldCopy()));
    EXPECT_FALSE(QFile::exists(RestoringName(dbPath)));
}

// The answer No is tested against a database that has moved on since the backup, where going ahead
// would lose a row.
TEST_F(BackupRestoreTest, RestoreAsksFirstNamingTheDatabaseAndTheBackupsDateAndNoLeavesAllAsItWas) {
    const QString fbk = backupThroughWindow(QStringLiteral("books.fbk"));
    QFile backup(fbk);
    // Setting the file time needs an open file. ReadWrite keeps the contents, while WriteOnly
    // alone would empty the backup.
    ASSERT_TRUE(backup.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        backup.setFileTime(QDateTime(QDate(2024, 3, 15), QTime(16, 30)), QFileDevice::FileModificationTime));
    backup.close();
    run(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('09', 'After the backup')"));
    const QStringList before = funds();

    TfrmRestore window;
    window.show();
    prompts.answerOpenFile(fbk);
    prompts.answerConfirm(false);
    window.btnStart->click();
    // value(0) gives an empty string when no question was asked, so the comparison fails with a
    // readable message instead of reading past the end of the list.
    const QString question = prompts.texts(PromptKind::Confirm).value(0);
    EXPECT_EQ(question, QStringLiteral("Replace the database ") + dbPath +
                            QStringLiteral(" with the backup books.fbk of March 15, 2024 4:30 PM? Everything "
                                           "entered since that backup is lost. The database as it is now is "
                                           "kept as ") +
                            oldCopy() + QStringLiteral("."));
    // No: nothing was touched, the books stay open as they were.
    ASSERT_TRUE(db().connected());
    EXPECT_EQ(funds(), before);
    EXPECT_FALSE(QFile::exists(oldCopy()));
    // An empty log shows that the question comes before the restore starts any work it would
    // report.
    EXPECT_TRUE(window.Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(window.btnStart->isEnabled());

    // A database on a server is kept as a backup on the server.
    EXPECT_EQ(RestoreQuestion(QStringLiteral("fbserver:/srv/books.fdb"), fbk),
              QStringLiteral(
                  "Replace the database fbserver:/srv/books.fdb with the backup books.fbk of March 15, "
                  "2024 4:30 PM? Everything entered since that backup is lost. The database as it is now "
                  "is kept as the backup /srv/books.old.fbk on the server."));
}

// Any user other than SYSDBA has to give the lock password first. Refusing it must end the action
// at once, before a file is asked for.
TEST_F(BackupRestoreTest, OnlySysdbaOrTheLockPasswordStartsABackupOrRestore) {
    CurrentUserID = QStringLiteral("JDCRUZ");
    TfrmBackup backup;
    backup.show();
    prompts.answerModal(QDialog::Rejected); // the lock password is not given
    backup.btnStart->click();
    TfrmRestore restore;
    restore.show();
    prompts.answerModal(QDialog::Rejected);
    restore.btnStart->click();
    // One modal dialog for each window and nothing else: a file dialog, a question or an error
    // would raise the count. Both the size and the kinds are checked, so no other prompt can take
    // the place of a dialog.
    ASSERT_EQ(prompts.shown().size(), 2u);
    for (const auto& shown : prompts.shown())
        EXPECT_EQ(shown.kind, PromptKind::Modal);
    // The restore disconnects the database for its work, so an open connection shows that it did
    // not get that far.
    EXPECT_TRUE(db().connected());
    EXPECT_TRUE(backup.Memo1->toPlainText().isEmpty());
}

// The stored SYSDBA password and what it takes to read it.
class StoredBackupPasswordTest : public BackupRestoreTest {
protected:
    void SetUp() override {
        BackupRestoreTest::SetUp();
        // A fixed key of 32 bytes, set before any test stores a password, since storing and
        // reading both depend on it. The base tear-down clears it.
        CipherKey = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
        dialog = std::make_unique<TdlgEditPassword>();
        // The windows reach the password dialog through this global pointer, while the fixture
        // owns the object. That lets a test look into its widgets after a backup.
        dlgEditPassword = dialog.get();
    }
    void TearDown() override {
        dialog.reset();
        BackupRestoreTest::TearDown();
    }
    // Does what a SYSDBA login does to the stored value, committed in its own transaction so that
    // later reads see it. The form written depends on CONFIG: sealed if a lock-password key
    // exists, otherwise the earlier form.
    void sysdbaLogin(const QString& password) {
        db::Work w(db());
        StoreBackupPassword(w.tr(), password);
        w.commit();
    }
    // Throws BackupPasswordError for a wrong lock password. Reading can also write: a value in the
    // earlier form is converted on the way.
    std::optional<QString> read(const QString& lockPassword) {
        return ReadBackupPassword(module->xIBTransaction1, lockPassword);
    }
    // An empty first argument is the current password while none has been set.
    LockPasswordChange changeLock(const QString& from, const QString& to) {
        return LockPassword(module->xIBTransaction1).change(from, to, to);
    }
    QString stored() { return config().value(backupPasswordKey()); }
    // What the INI's cipher key alone makes of the stored value.
    QString withCipherKeyAlone() {
        // A refusal becomes a text that equals none of the secrets used here, so "not the secret"
        // holds whether decryption throws or yields other bytes.
        try {
            return QString::fromUtf8(DecryptString(QByteArray::fromBase64(stored().toLatin1())));
        } catch (const std::exception&) {
            return QStringLiteral("<refused>");
        }
    }
    // The earlier form, as a SYSDBA login of an earlier version stored it.
    void storeEarlierForm(const QString& password) {
        // The exact reverse of withCipherKeyAlone(): UTF-8, encrypted with the cipher key, then
        // Base64. Whoever holds that key can read this form without the lock password.
        setConfig(backupPasswordKey(), QString::fromLatin1(EncryptString(password.toUtf8()).toBase64()));
    }
    std::unique_ptr<TdlgEditPassword> dialog;
};

TEST_F(StoredBackupPasswordTest, OnlyTheLockPasswordOpensItAndItFollowsTheLockPasswordsChanges) {
    const QString secret = QStringLiteral("s3cret pässword");
    // Setting the lock password first creates the key, so the login that follows seals the
    // password straight away and the earlier form does not occur in this test.
    ASSERT_EQ(changeLock(QString(), QStringLiteral("lock-1")), LockPasswordChange::Done);
    sysdbaLogin(secret);
    EXPECT_FALSE(stored().contains(secret));
    EXPECT_NE(withCipherKeyAlone(), secret);
    EXPECT_EQ(read(QStringLiteral("lock-1")), secret);
    EXPECT_THROW(read(QStringLiteral("lock-2")), BackupPasswordError);

    // A change of the lock password keeps backups working, with the new password only.
    ASSERT_EQ(changeLock(QStringLiteral("lock-1"), QStringLiteral("lock-2")), LockPasswordChange::Done);
    // No login lies between the change and this read, so the change itself has to carry the stored
    // password over to the new lock password.
    EXPECT_EQ(read(QStringLiteral("lock-2")), secret);
    EXPECT_THROW(read(QStringLiteral("lock-1")), BackupPasswordError);
    EXPECT_NE(withCipherKeyAlone(), secret);

    // SYSDBA's next login seals the password it was given to the current lock password.
    sysdbaLogin(QStringLiteral("changed"));
    EXPECT_EQ(read(QStringLiteral("lock-2")), QStringLiteral("changed"));
}

TEST_F(StoredBackupPasswordTest, TheEarlierFormConvertsOnceAtItsNextUse) {
    const QString secret = QStringLiteral("s3cret pässword");
    // Writing the hash directly, instead of going through changeLock(), leaves CONFIG with a lock
    // password but without the key that seals backup passwords. The second argument is the
    // iteration count.
    setConfig(QStringLiteral("LOCKPASS"), crypto::PasswordHash::hash(QStringLiteral("lock-1"), 1000));
    sysdbaLogin(secret); // no lock-password key yet: stored as before
    // Asserted as the starting point: if the value were already sealed, the conversion below would
    // prove nothing.
    ASSERT_EQ(withCipherKeyAlone(), secret);

    // With the lock password: read, sealed, and the key made for the SYSDBA logins to come.
    EXPECT_EQ(read(QStringLiteral("lock-1")), secret);
    // Kept to compare after the second read. An identical value means that read found the sealed
    // form and did not write it again.
    const QString sealed = stored();
    EXPECT_NE(withCipherKeyAlone(), secret);
    EXPECT_FALSE(config().value(backupPasswordLockKey()).isEmpty());
    EXPECT_EQ(read(QStringLiteral("lock-1")), secret);
    EXPECT_EQ(stored(), sealed) << "converted once";

    // An earlier form met again (an earlier version's SYSDBA login) is sealed by the next SYSDBA use.
    storeEarlierForm(secret);
    ASSERT_EQ(withCipherKeyAlone(), secret);
    // SYSDBA is asked for no lock password, so this backup has to seal the value with what CONFIG
    // already holds, the key made by the first read above.
    TfrmBackup window;
    window.show();
    prompts.answerSaveFile(dir.file(QStringLiteral("by-sysdba.fbk")));
    window.btnStart->click();
    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty()) << prompts.texts().join('\n').toStdString();
    EXPECT_NE(withCipherKeyAlone(), secret);
}

// The two conditions meet here: a user who must give the lock password, and a stored value still
// in the earlier form. One backup has to succeed and convert the value too.
TEST_F(StoredBackupPasswordTest, AnotherUserBacksUpWithTheLockPasswordAndConvertsTheEarlierForm) {
    setConfig(QStringLiteral("LOCKPASS"), crypto::PasswordHash::hash(QStringLiteral("lock-1"), 1000));
    storeEarlierForm(QStringLiteral("s3cret"));
    CurrentUserID = QStringLiteral("JDCRUZ");
    TfrmBackup window;
    window.show();
    // Works the real dialog instead of only returning a result, because the typed password is
    // needed to read the stored one. The value returned is the result that the OK click has set.
    prompts.answerModal([](QDialog& d) {
        auto* box = d.findChild<QLineEdit*>(QStringLiteral("edtPassword"));
        QTest::keyClicks(box, QStringLiteral("lock-1"));
        d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        return d.result();
    });
    const QString fbk = dir.file(QStringLiteral("by-clerk.fbk"));
    prompts.answerSaveFile(fbk);
    window.btnStart->click();
    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty()) << prompts.texts().join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(fbk));
    EXPECT_NE(withCipherKeyAlone(), QStringLiteral("s3cret"));
    // Reading it back proves that the value was sealed to this lock password and not merely made
    // unreadable.
    EXPECT_EQ(read(QStringLiteral("lock-1")), QStringLiteral("s3cret"));
    EXPECT_TRUE(dialog->edtPassword->text().isEmpty()) << "the typed lock password stays in no widget";
}

class BackupRestoreScreenshot : public BackupRestoreTest {
protected:
    void SetUp() override {
        // Stands before the base set-up, so a run without screenshots prepares no database.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        BackupRestoreTest::SetUp();
    }
};

// The restore takes the file the backup window has just written, so the two halves cannot change
// places. Fixed window sizes keep the pictures comparable between runs.
TEST_F(BackupRestoreScreenshot, BackupAndRestoreWindows) {
    const QString fbk = dir.file(QStringLiteral("20240315 vantor.fbk"));
    TfrmBackup backup;
    backup.resize(640, 420);
    backup.show();
    prompts.answerSaveFile(fbk);
    backup.btnStart->click();
    vantor::test::saveScreenshot(backup, QStringLiteral("admin-backup"));

    TfrmRestore restore;
    restore.resize(640, 420);
    restore.show();
    prompts.answerOpenFile(fbk);
    prompts.answerConfirm(true);
    restore.btnStart->click();
    vantor::test::saveScreenshot(restore, QStringLiteral("admin-restore"));
}

} // namespace
} // namespace vantor::admin
