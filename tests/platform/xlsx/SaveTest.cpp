// Saving replaces the file whole or not at all.
#include "XlsxTestSupport.h"

#include "platform/xlsx/Package.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/resource.h>

using namespace vantor::xlsx;
using namespace vantor::test;

namespace {

// A big workbook, so that a write limit stops it half-way.
Workbook bigWorkbook() {
    Workbook wb = Workbook::create();
    // Every text is different, from "text 1-1" to "text 3000-10", so the 30000 cells cannot share
    // one string and the file stays well above the limit set in the test.
    for (int r = 1; r <= 3000; ++r)
        for (int c = 1; c <= 10; ++c)
            wb.sheet(1).setText({r, c}, QStringLiteral("text %1-%2").arg(r).arg(c));
    return wb;
}

} // namespace

// A good file is saved first, then a larger workbook is saved over it under a file size limit. The
// old bytes must survive, and the folder must hold nothing but that file.
TEST(XlsxSave, ASaveThatFailsHalfWayLeavesThePreviousFile) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("book.xlsx"));
    Workbook::open(sampleTemplate()).save(path);
    const QByteArray before = contents(path);
    // Built before the limit is set, so that only the save itself runs under it.
    Workbook big = bigWorkbook();
    // The disk fills up: writes past 20000 bytes fail (EFBIG instead of the signal).
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. The hard limit keeps its value, so the process may raise the
    // soft one again afterwards.
    rlimit limited = old;
    limited.rlim_cur = 20000;
    setrlimit(RLIMIT_FSIZE, &limited);
    EXPECT_THROW(big.save(path), XlsxError);
    // Put back before the checks: the limit applies to the whole process and is inherited by
    // programs it starts, such as the one reading the file below.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("book.xlsx")}); // no leftovers
    EXPECT_EQ(Workbook::open(path).sheet(1).text(at("A1")), QStringLiteral("LAYER SAMPLE JOURNAL"));
    EXPECT_EQ(libreOfficeCsv(path).size(), 2);
}

// Four refusals are checked: a read-only file, a folder without write permission, a folder that
// does not exist, and opening a file that does not exist.
TEST(XlsxSave, ReadOnlyTargetsAreRefusedUnchanged) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("book.xlsx"));
    Workbook::open(sampleTemplate()).save(path);
    const QByteArray before = contents(path);
    Workbook wb = Workbook::create();
    wb.sheet(1).setText(at("A1"), QStringLiteral("new"));

    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    // A plain try block is used because the message matters too: it must give the reason and name
    // the file.
    try {
        wb.save(path);
        ADD_FAILURE() << "a read-only file was overwritten";
    } catch (const XlsxError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("the file is read-only")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("book.xlsx")));
    }
    EXPECT_EQ(contents(path), before);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    const QString folder = dir.file(QStringLiteral("locked"));
    QDir().mkpath(folder);
    // Read and execute permission stay, so the folder can still be entered and only creating a
    // file in it fails.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    EXPECT_THROW(wb.save(folder + QStringLiteral("/new.xlsx")), XlsxError);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/new.xlsx")));
    // Saving does not create a missing parent folder; it throws.
    EXPECT_THROW(wb.save(dir.file(QStringLiteral("missing/new.xlsx"))), XlsxError);
    EXPECT_THROW(Workbook::open(dir.file(QStringLiteral("missing.xlsx"))), XlsxError);
}

TEST(XlsxSave, DamagedFilesAreRefusedWithTheirName) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("not a workbook.xlsx"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("plain text");
    // Closed before opening as a workbook, so that the text is on disk and not still in the
    // buffer.
    f.close();
    try {
        Workbook::open(path);
        ADD_FAILURE() << "opened";
    } catch (const XlsxError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("not a workbook.xlsx"))) << e.message().toStdString();
    }
}
