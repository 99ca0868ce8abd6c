// Folder trees zipped into memory and unpacked again, and the archives that are refused before anything is
// written.
#include "platform/zip/FolderArchive.h"
#include "tests/platform/zip/CraftedArchive.h"
#include "tests/support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace vantor::zip {
namespace {

// Missing parent folders are created first, so a test can name a deep path directly. The ASSERT
// needs a function returning void, and a failure there leaves only this helper, not the calling
// test.
void writeFile(const QString& path, const QByteArray& data, const QDateTime& time) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    // Set after closing, because writing the data would move the time to the present again.
    setFileTimes(path, time);
}

// Every file and folder under root: relative path to (bytes, last-write time).
struct Entry {
    QByteArray data;
    QDateTime time;
    bool folder;
};
// The map is sorted by relative path, so two trees under different roots can be compared key by
// key, whatever order the disk lists them in.
QMap<QString, Entry> tree(const QString& root) {
    QMap<QString, Entry> out;
    // Hidden entries are included, so a stray hidden file in an unpacked tree shows up as a
    // difference.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QByteArray data;
        // Folders keep empty data, so the folder flag is what tells them from an empty file.
        if (info.isFile()) {
            QFile f(info.filePath());
            f.open(QIODevice::ReadOnly);
            data = f.readAll();
        }
        out.insert(QDir(root).relativeFilePath(info.filePath()), {data, info.lastModified(), info.isDir()});
    }
    return out;
}

// The source tree gathers the awkward cases: a larger binary file, a name with a letter outside
// ASCII, a file of no bytes, nested folders and a folder with nothing in it.
class FolderArchive : public ::testing::Test {
protected:
    void SetUp() override {
        source = tmp.file(QStringLiteral("templates 100"));
        const QDateTime t1(QDate(2024, 3, 15), QTime(8, 30, 12));
        const QDateTime t2(QDate(2023, 12, 31), QTime(23, 59, 58));
        QByteArray binary;
        // 70000 bytes is more than 65536, so the file does not fit a single 64 KiB block. As 7 is
        // odd, i * 7 % 256 runs through all 256 byte values before it repeats.
        for (int i = 0; i < 70000; ++i)
            binary.append(static_cast<char>(i * 7 % 256));
        writeFile(source + QStringLiteral("/journal-col.xlsx"), binary, t1);
        writeFile(source + QStringLiteral("/sub/Señor ledger.xlsx"), "ledger", t2);
        writeFile(source + QStringLiteral("/sub/deeper/empty.txt"), QByteArray(), t1);
        // No file path leads to this folder, so it comes back only if the archive stores an entry
        // for the folder itself.
        QDir().mkpath(source + QStringLiteral("/empty folder"));
        // Folder times are set last, because creating a file or folder inside a folder updates
        // that folder's own time.
        setFileTimes(source + QStringLiteral("/empty folder"), t2);
        setFileTimes(source + QStringLiteral("/sub/deeper"), t1);
        setFileTimes(source + QStringLiteral("/sub"), t2);
    }
    vantor::test::TempDir tmp;
    QString source;
};

// Packs and unpacks the tree, then compares both sides by path, kind, bytes and time. The target's
// parent does not exist beforehand, so unpacking has to create the whole path.
TEST_F(FolderArchive, ATreeComesBackWithTheSameFilesBytesAndTimes) {
    const QByteArray archive = zipFolder(source);
    const QString target = tmp.file(QStringLiteral("elsewhere/templates 100"));
    unzipIntoFolder(archive, target);

    const auto before = tree(source);
    const auto after = tree(target);
    // The key lists must match before the loop, which looks up each source path in the unpacked
    // tree.
    ASSERT_EQ(after.keys(), before.keys());
    for (auto it = before.begin(); it != before.end(); ++it) {
        const Entry& copy = after[it.key()];
        EXPECT_EQ(copy.folder, it->folder) << it.key().toStdString();
        EXPECT_EQ(copy.data, it->data) << it.key().toStdString();
        // Zip's basic time field counts in steps of two seconds, so a time may come back up to two
        // seconds off.
        EXPECT_LE(std::abs(copy.time.secsTo(it->time)), 2) << it.key().toStdString();
    }
}

// One existing file shares its name with an entry and one does not. The first must be replaced and
// the second left alone, so unpacking merges into a folder and does not clear it.
TEST_F(FolderArchive, UnpackingOverwritesSameNamesAndKeepsOtherFiles) {
    const QString target = tmp.file(QStringLiteral("target"));
    const QDateTime now = QDateTime::currentDateTime();
    writeFile(target + QStringLiteral("/journal-col.xlsx"), "old", now);
    writeFile(target + QStringLiteral("/mine.xlsx"), "mine", now);
    unzipIntoFolder(zipFolder(source), target);
    QFile kept(target + QStringLiteral("/mine.xlsx"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "mine");
    // The old content was 3 bytes, so 70000 shows that the archive's file took its place.
    EXPECT_EQ(QFileInfo(target + QStringLiteral("/journal-col.xlsx")).size(), 70000);
}

// An archive without files is still valid: the target folder is created and stays empty.
TEST_F(FolderArchive, AnEmptyFolderMakesAnArchiveThatUnpacksToAnEmptyFolder) {
    const QString empty = tmp.file(QStringLiteral("empty"));
    QDir().mkpath(empty);
    const QString target = tmp.file(QStringLiteral("empty copy"));
    unzipIntoFolder(zipFolder(empty), target);
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_TRUE(tree(target).isEmpty());
}

// A missing folder must not pass for an empty one, which would give a valid archive with nothing
// in it.
TEST_F(FolderArchive, AMissingFolderCannotBeZipped) {
    try {
        zipFolder(tmp.file(QStringLiteral("templates 200")));
        FAIL() << "a missing folder was zipped";
    } catch (const ZipError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("templates 200"))) << e.what();
    }
}

// A ".." between separators is refused even where the path would stay inside, as in "sub/../x",
// while dots within a name pass, as in "a..b.xlsx" and "..a". Backslashes and drive letters count
// too, so the answer does not depend on the platform.
TEST(FolderArchiveNames, OnlyRelativeNamesInsideTheFolderPass) {
    const QList<std::pair<QString, bool>> cases = {
        {"a.xlsx", true},    {"sub/a.xlsx", true}, {"sub/", true},
        {"./a.xlsx", true},  {"a..b.xlsx", true},  {"..a", true},
        {"../x", false},     {"/etc/x", false},    {"sub/../../x", false},
        {"sub/../x", false}, {"..", false},        {"..\\x", false},
        {"\\x", false},      {"C:x", false},       {"c:/windows/x", false},
        {"", false},         {"/", false},         {"sub\\..\\..\\x", false},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(isSafeEntryName(name), safe) << name.toStdString();
}

TEST_F(FolderArchive, ACraftedArchiveIsRefusedBeforeAnythingIsWritten) {
    for (const QString& bad : {QStringLiteral("../x"), QStringLiteral("/etc/x"),
                               QStringLiteral("sub/../../x"), QStringLiteral("C:x")}) {
        // The target lies one folder deeper than tmp, so "../x" would land in "crafted". Checking
        // that "crafted" does not exist covers that escape and also shows that the target itself
        // was not created.
        const QString target = tmp.file(QStringLiteral("crafted/inside"));
        // A harmless entry comes first: it must not be written either.
        const QByteArray archive = vantor::test::craftedArchive({QStringLiteral("first.txt"), bad});
        EXPECT_THROW(unzipIntoFolder(archive, target), ZipError) << bad.toStdString();
        EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("crafted")))) << bad.toStdString();
        EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("x"))));
    }
}

// The entry names are all harmless here; the danger is on disk, where "sub" in the target is a
// link to another folder and the archive holds files under "sub/".
TEST_F(FolderArchive, ALinkInsideTheTargetCannotLeadTheWriteOutside) {
    const QString target = tmp.file(QStringLiteral("target"));
    const QString outside = tmp.file(QStringLiteral("outside"));
    QDir().mkpath(target);
    QDir().mkpath(outside);
    ASSERT_TRUE(QFile::link(outside, target + QStringLiteral("/sub")));
    EXPECT_THROW(unzipIntoFolder(zipFolder(source), target), ZipError);
    EXPECT_TRUE(tree(outside).isEmpty());
    // This file has nothing to do with the link, yet it must be missing too: one refused entry
    // stops the whole archive before the first write.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/journal-col.xlsx")));
}

TEST_F(FolderArchive, ATruncatedArchiveIsRefused) {
    const QByteArray archive = zipFolder(source);
    const QString target = tmp.file(QStringLiteral("target"));
    // A zip file keeps its directory at the end, so the first half has lost it and cannot be
    // opened as an archive.
    EXPECT_THROW(unzipIntoFolder(archive.left(archive.size() / 2), target), ZipError);
    EXPECT_THROW(unzipIntoFolder("not a zip archive", target), ZipError);
    // The target is not even created, so a failed unpacking leaves no empty folder behind.
    EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
} // namespace vantor::zip
