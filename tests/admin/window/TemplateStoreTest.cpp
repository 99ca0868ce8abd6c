// The template store: the list of folders, upload and download between two workstations' program folders, the
// "ALL" row's empty name, and archives that are refused.
#include "admin/TemplateStore.h"
#include "admin/window/TemplatesMgmt.h"
#include "platform/data/TableModel.h"
#include "platform/zip/FolderArchive.h"
#include "tests/admin/AdminFixture.h"
#include "tests/platform/zip/CraftedArchive.h"
#include "tests/support/gui/Screenshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTableView>
#include <QTest>

namespace vantor::admin {
namespace {

using ui::PromptKind;

void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // ASSERT_TRUE leaves only this helper when the file cannot be opened; the test that called it
    // goes on with the failure recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Relative path → bytes of every file under root.
QMap<QString, QByteArray> files(const QString& root) {
    QMap<QString, QByteArray> out;
    // Hidden files are included so that strays are noticed too. Folders are not listed, so an
    // empty folder leaves no trace in the result.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Relative paths make two trees under different roots comparable with ==.
        out.insert(QDir(root).relativeFilePath(path), readFile(path));
    }
    return out;
}

class TemplateStoreTest : public test::AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        // The two folders stand for the program folders of two workstations that share one
        // database.
        here = dir.file(QStringLiteral("station1"));
        there = dir.file(QStringLiteral("station2"));
        QDir().mkpath(here);
        QDir().mkpath(there);
        // The rows go in out of code order, one name ends in a blank and one code is not a number,
        // so the list test can see the sorting, the trimming and the leaving out.
        run(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('02', 'Public Market ')"));
        run(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'Slaughterhouse')"));
        run(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('1/', 'Not a code')"));
        run(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('01', 'Trust One')"));
    }
    // Reads the list afresh on each call and returns a copy, so a row fetched earlier does not
    // follow later changes. An unknown code records a failure and gives an empty row, without
    // stopping the test.
    TemplateFolder row(TemplateStore& store, const QString& code) {
        for (const TemplateFolder& f : store.list())
            if (f.FundCode == code) return f;
        ADD_FAILURE() << "no row " << code.toStdString();
        return {};
    }
    int filesRows() {
        // Counts in a transaction of its own, so it sees only rows that the store has committed.
        db::Work w(db(), db::Transaction::Mode::ReadOnly);
        db::Query q(db(), w.tr());
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM FILES"));
        q.open();
        const int n = static_cast<int>(q.field(0).asInt64());
        w.commit();
        return n;
    }
    QString here, there;
};

TEST_F(TemplateStoreTest, TheListHasItsRowsInOrderWithTheFoldersFoundHere) {
    QDir().mkpath(here + QStringLiteral("/Templates 100")); // a capital T still counts
    QDir().mkpath(here + QStringLiteral("/templates 30001"));
    writeFile(here + QStringLiteral("/templates 200"), "a file, not a folder");
    const QDateTime time(QDate(2024, 3, 15), QTime(8, 30, 12));
    zip::setFileTimes(here + QStringLiteral("/Templates 100"), time);

    TemplateStore store(module->xIBTransaction1, here);
    const QList<TemplateFolder> rows = store.list();
    QStringList outline;
    for (const TemplateFolder& f : rows)
        outline << f.FundCode + QLatin1Char('|') + f.FundName + QLatin1Char('|') + f.TemplateName;
    // The codes are built by appending: 01 becomes 10001 in one table and 30001 in the other. The
    // order is that of text rather than of numbers, which puts 10002 before 200. The row with code
    // '1/' does not appear.
    EXPECT_EQ(outline, (QStringList{"|ALL|templates", "100|GENERAL FUND|templates 100",
                                    "10001|Slaughterhouse|templates 10001",
                                    "10002|Public Market|templates 10002", "200|SEF|templates 200",
                                    "300|TRUST FUND|templates 300", "30001|Trust One|templates 30001"}));
    // Row 1 is fund 100, row 4 is 200 and row 6 is 30001, in the order checked above.
    EXPECT_EQ(rows[1].StationTimeStamp, time);
    EXPECT_TRUE(rows[6].StationTimeStamp.isValid());
    EXPECT_FALSE(rows[4].StationTimeStamp.isValid()) << "a file is not a template folder";
    for (const TemplateFolder& f : rows)
        EXPECT_FALSE(f.ServerTimeStamp.isValid());
}

TEST_F(TemplateStoreTest, UploadHereDownloadThereGivesTheSameFilesAndTimes) {
    const QString folder = here + QStringLiteral("/templates 100");
    writeFile(folder + QStringLiteral("/journal-col.xlsx"), QByteArray(5000, '\x07'));
    writeFile(folder + QStringLiteral("/sub/ledger.xlsx"), "ledger");
    // The folder's time is set after its files are written, because creating entries in a folder
    // changes its modification time.
    zip::setFileTimes(folder, QDateTime(QDate(2024, 3, 15), QTime(8, 30, 12)));

    TemplateStore station1(module->xIBTransaction1, here);
    TemplateFolder up = row(station1, QStringLiteral("100"));
    station1.upload(up);
    // upload also updates the row passed to it, so the caller has the new server time without
    // reading the list again.
    EXPECT_EQ(up.ServerTimeStamp, up.StationTimeStamp);
    station1.upload(up); // a second upload replaces the stored copy
    EXPECT_EQ(filesRows(), 1);

    TemplateStore station2(module->xIBTransaction1, there);
    TemplateFolder down = row(station2, QStringLiteral("100"));
    // The second station has no folder yet but already sees the server's copy, since both stores
    // read the same database.
    EXPECT_FALSE(down.StationTimeStamp.isValid());
    EXPECT_EQ(down.ServerTimeStamp, up.StationTimeStamp);
    station2.download(down);
    EXPECT_EQ(files(there + QStringLiteral("/templates 100")), files(folder));
    EXPECT_EQ(down.StationTimeStamp, down.ServerTimeStamp);
    // The next list shows equal times on both sides, here and there.
    const TemplateFolder again = row(station2, QStringLiteral("100"));
    EXPECT_EQ(again.StationTimeStamp, again.ServerTimeStamp);
    // Allows a difference of 2 seconds, the step in which ZIP's basic entry times count.
    EXPECT_LE(std::abs(QFileInfo(there + QStringLiteral("/templates 100/sub/ledger.xlsx"))
                           .lastModified()
                           .secsTo(QFileInfo(folder + QStringLiteral("/sub/ledger.xlsx")).lastModified())),
              2);
}

TEST_F(TemplateStoreTest, TheAllRowUsesTheEmptyName) {
    writeFile(here + QStringLiteral("/templates/general.xlsx"), "general");
    TemplateStore store(module->xIBTransaction1, here);
    TemplateFolder all = row(store, QString());
    store.upload(all);
    db::Work w(db(), db::Transaction::Mode::ReadOnly);
    db::Query q(db(), w.tr());
    q.setSql(QStringLiteral("SELECT NAME FROM FILES"));
    q.open();
    ASSERT_FALSE(q.eof());
    // trimmed() lets a name padded with blanks count as empty too.
    EXPECT_EQ(q.field(0).asString().trimmed(), QString());
    w.commit();
    EXPECT_EQ(row(store, QString()).ServerTimeStamp, all.StationTimeStamp);
    // The empty name must belong to the ALL row alone and not show up as a copy for the other
    // funds.
    EXPECT_FALSE(row(store, QStringLiteral("100")).ServerTimeStamp.isValid());
}

TEST_F(TemplateStoreTest, MissingFoldersAndMissingCopiesStopWithAMessageAndWriteNothing) {
    TemplateStore store(module->xIBTransaction1, here);
    // Fund 200 has neither a folder here nor a stored copy, so both directions must fail: the
    // upload while making the archive, the download because there is nothing to fetch.
    TemplateFolder sef = row(store, QStringLiteral("200"));
    EXPECT_THROW(store.upload(sef), zip::ZipError);
    EXPECT_EQ(filesRows(), 0);
    EXPECT_THROW(store.download(sef), AdminError);
    // A failed download must not leave an empty folder behind, which the list would then show as
    // present.
    EXPECT_FALSE(QFileInfo::exists(here + QStringLiteral("/templates 200")));
}

// The archive of crafted names with the data of its entry `damaged` (counted from 0) changed, so that it
// fails its checksum when read; -1 leaves it whole.
QByteArray archiveOf(const QStringList& names, int damaged = -1) {
    QByteArray archive = vantor::test::craftedArchive(names);
    if (damaged < 0) return archive;
    // Each search starts one byte after the previous hit, so the loop stops at the local header of
    // the wanted entry: for damaged = 1 it finds the first header, then the second. The number
    // must be that of an existing entry.
    qsizetype at = -1;
    for (int i = 0; i <= damaged; ++i)
        at = archive.indexOf("PK\x03\x04", at + 1);
    // ZIP stores its numbers with the low byte first. The casts to uchar keep bytes above 0x7f
    // from turning negative.
    const auto u16 = [&](qsizetype o) {
        return static_cast<uchar>(archive[o]) | static_cast<uchar>(archive[o + 1]) << 8;
    };
    // A local header has 30 fixed bytes, with the name's length at offset 26 and the extra field's
    // length at 28. For "b.txt" without an extra field the data starts at + 30 + 5 + 0.
    const qsizetype data = at + 30 + u16(at + 26) + u16(at + 28);
    // XOR with a nonzero value is certain to change the byte. The entry needs at least one byte of
    // data, or the change would land in whatever follows it.
    archive[data] = static_cast<char>(archive[data] ^ 0x5a);
    return archive;
}

TEST_F(TemplateStoreTest, ARefusedArchiveChangesNothingInTheFolder) {
    // In each case a harmless entry comes first, so unpacking that stops only at the bad entry
    // would already have written or overwritten a file, and the comparison would show it.
    const struct {
        const char* why;
        QStringList names;
        int damaged;
        QStringList existing; // files in "templates 100" before the download; none: no folder
    } cases[] = {
        {"climbs out", {QStringLiteral("ok.txt"), QStringLiteral("../x")}, -1, {}},
        {"absolute", {QStringLiteral("ok.txt"), QStringLiteral("/etc/x")}, -1, {}},
        {"a file and a folder at once",
         {QStringLiteral("ok.txt"), QStringLiteral("a"), QStringLiteral("a/b.txt")},
         -1,
         {}},
        {"a damaged last entry", {QStringLiteral("ok.txt"), QStringLiteral("b.txt")}, 1, {}},
        {"a folder where the folder has a file",
         {QStringLiteral("ok.txt"), QStringLiteral("keep.txt/inner.txt")},
         -1,
         {QStringLiteral("keep.txt")}},
        {"a file where the folder has a folder",
         {QStringLiteral("ok.txt"), QStringLiteral("sub")},
         -1,
         {QStringLiteral("sub/kept.txt")}},
        {"a damaged entry over kept files",
         {QStringLiteral("keep.txt"), QStringLiteral("b.txt")},
         1,
         {QStringLiteral("keep.txt")}},
    };
    const QString folder = here + QStringLiteral("/templates 100");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QDir(folder).removeRecursively();
        for (const QString& name : c.existing)
            writeFile(folder + QLatin1Char('/') + name, "as it was");
        // The snapshot covers the whole program folder, so it also catches here/x, where "../x"
        // leads from the template folder.
        const QMap<QString, QByteArray> before = files(here);
        {
            // The row is written directly, because the archive has to be a crafted one. The block
            // ends this transaction before the store reads the table.
            db::Work w(db());
            db::Query q(db(), w.tr());
            q.setSql(QStringLiteral("DELETE FROM FILES"));
            q.exec();
            q.setSql(QStringLiteral(
                "INSERT INTO FILES (NAME, DATA, FILETIME) VALUES ('100', :DATA, CURRENT_TIMESTAMP)"));
            q.bind(QStringLiteral("DATA"), archiveOf(c.names, c.damaged));
            q.exec();
            w.commit();
        }
        TemplateStore store(module->xIBTransaction1, here);
        TemplateFolder gf = row(store, QStringLiteral("100"));
        EXPECT_THROW(store.download(gf), zip::ZipError);
        EXPECT_EQ(files(here), before);
        // Looks one level above the program folder, which the snapshot does not cover.
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("x"))));
        // files() does not list empty folders, so the folder itself is checked separately: it may
        // exist only if the case had put files there.
        EXPECT_EQ(QFileInfo::exists(folder), !c.existing.isEmpty());
    }
}

class TemplatesMgmtTest : public TemplateStoreTest {
protected:
    void SetUp() override {
        TemplateStoreTest::SetUp();
        window = std::make_unique<TfrmTemplatesMgmt>();
        // Set before the window is shown, so that it lists the test's folder.
        window->ProgramFolder = here;
    }
    void TearDown() override {
        window.reset();
        TemplateStoreTest::TearDown();
    }
    void doubleClick(int row, const QString& field) {
        // Calls the handler directly instead of moving a mouse, and finds the column by its field
        // name, so the order of the columns does not matter.
        window->DBGrid1DblClick(window->model->index(row, window->model->columnOfField(field)));
    }
    QString cell(int row, const QString& field) {
        return window->model->index(row, window->model->columnOfField(field)).data().toString();
    }
    std::unique_ptr<TfrmTemplatesMgmt> window;
};

TEST_F(TemplatesMgmtTest, DoubleClicksUploadAndDownloadAfterTheQuestion) {
    writeFile(here + QStringLiteral("/templates 100/journal-col.xlsx"), "journal");
    zip::setFileTimes(here + QStringLiteral("/templates 100"),
                      QDateTime(QDate(2024, 3, 15), QTime(8, 30, 12)));
    window->show();
    ASSERT_EQ(window->model->rowCount(), 7);
    EXPECT_EQ(cell(1, QStringLiteral("StationTimeStamp")), QStringLiteral("03/15/2024 08:30:12"));
    EXPECT_EQ(cell(1, QStringLiteral("ServerTimeStamp")), QString());

    // A refused question must store nothing and show no further message, which is why the texts
    // below hold two questions but a single "Done."
    prompts.answerConfirm(false);
    doubleClick(1, QStringLiteral("StationTimeStamp"));
    EXPECT_EQ(filesRows(), 0);
    prompts.answerConfirm(true);
    doubleClick(1, QStringLiteral("StationTimeStamp"));
    EXPECT_EQ(prompts.texts(), (QStringList{"Upload to server?", "Upload to server?", "Done."}));
    EXPECT_EQ(cell(1, QStringLiteral("ServerTimeStamp")), QStringLiteral("03/15/2024 08:30:12"));
    EXPECT_EQ(filesRows(), 1);

    doubleClick(1, QStringLiteral("FundName")); // elsewhere: nothing
    // With the local folder gone, the file and the time checked below can only come from the
    // stored copy.
    QDir(here + QStringLiteral("/templates 100")).removeRecursively();
    prompts.clearShown();
    prompts.answerConfirm(true);
    doubleClick(1, QStringLiteral("ServerTimeStamp"));
    EXPECT_EQ(prompts.texts(), (QStringList{"Download from server?", "Done."}));
    EXPECT_EQ(readFile(here + QStringLiteral("/templates 100/journal-col.xlsx")), "journal");
    EXPECT_EQ(cell(1, QStringLiteral("StationTimeStamp")), QStringLiteral("03/15/2024 08:30:12"));

    prompts.clearShown();
    prompts.answerConfirm(true);
    // The question is still asked and confirmed; the download then fails with one error, and the
    // row stays without a local time.
    doubleClick(4, QStringLiteral("ServerTimeStamp")); // nothing stored for SEF
    ASSERT_EQ(prompts.texts(PromptKind::Error).size(), 1);
    EXPECT_EQ(cell(4, QStringLiteral("StationTimeStamp")), QString());
}

class TemplatesMgmtScreenshot : public TemplatesMgmtTest {
protected:
    void SetUp() override {
        // Comes before the base SetUp, so no database or window is prepared when the test is
        // skipped.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        TemplatesMgmtTest::SetUp();
    }
};

TEST_F(TemplatesMgmtScreenshot, TheListWithOneFolderUploaded) {
    writeFile(here + QStringLiteral("/templates 100/journal-col.xlsx"), "journal");
    // This folder exists but is not uploaded, so the picture shows a row with only a local time
    // beside one with both.
    writeFile(here + QStringLiteral("/templates/general.xlsx"), "general");
    window->show();
    prompts.answerConfirm(true);
    doubleClick(1, QStringLiteral("StationTimeStamp"));
    vantor::test::saveScreenshot(*window, QStringLiteral("admin-templates-management"));
}

} // namespace
} // namespace vantor::admin
