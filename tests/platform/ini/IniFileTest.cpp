#include "platform/ini/IniFile.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using vantor::ini::IniError;
using vantor::ini::IniFile;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

class IniFileTest : public ::testing::Test {
protected:
    vantor::test::TempDir tmp;
    QString path = tmp.file(QStringLiteral("vantor.ini"));
    IniFile ini{path};
};

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsNotCreatedByReads) {
    EXPECT_EQ(ini.readString("DATABASE", "dbname", "none"), "none");
    EXPECT_EQ(ini.readString("DATABASE", "dbname"), QString());
    EXPECT_EQ(ini.readInteger("Switches", "LimitPages", 7), 7);
    EXPECT_TRUE(ini.readBool("Switches", "Flag", true));
    EXPECT_FALSE(ini.sectionExists("DATABASE"));
    EXPECT_TRUE(ini.readSection("DATABASE").isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(IniFileTest, ReadsSectionsAndKeysWithoutRegardToCaseAndTrimsValues) {
    writeAll(path, "; workstation settings\n"
                   "[DATABASE]\n"
                   "dbname =  localhost:/data/vantor.fdb  \n"
                   "\n"
                   "[Save]\n"
                   "FUNDCODE=200\n"
                   "Quoted=\"  spaced  \"\n"
                   "Empty=\n");
    EXPECT_EQ(ini.readString("database", "DBNAME"), "localhost:/data/vantor.fdb");
    EXPECT_EQ(ini.readString("SAVE", "fundcode"), "200");
    EXPECT_EQ(ini.readString("save", "Quoted"), "  spaced  ");
    EXPECT_EQ(ini.readString("Save", "Empty", "dflt"), "");
    EXPECT_TRUE(ini.valueExists("SAVE", "EMPTY"));
    EXPECT_FALSE(ini.valueExists("SAVE", "Missing"));
    EXPECT_EQ(ini.readString("Save", "dbname", "dflt"), "dflt"); // another section's key
    EXPECT_TRUE(ini.sectionExists("save"));
    EXPECT_EQ(ini.readSection("SAVE"), QStringList({"FUNDCODE", "Quoted", "Empty"}));
    EXPECT_EQ(ini.readSections(), QStringList({"DATABASE", "Save"}));
}

TEST_F(IniFileTest, ReadsCrLfFilesAndUtf8WithByteOrderMark) {
    writeAll(path, "\xEF\xBB\xBF[LGU]\r\nName=Bayan ng Pe\xC3\xB1\x61randa\r\n");
    EXPECT_EQ(ini.readString("lgu", "name"), QString::fromUtf8("Bayan ng Peñaranda"));
}

TEST_F(IniFileTest, IntegerAndBoolReadsFallBackOnNonNumbers) {
    struct Case {
        const char* text;
        int integer; // default is -1
        int boolean; // default is true; -1 means the default was taken
    };
    const Case cases[] = {
        {"42", 42, 1},
        {" -17 ", -17, 1},
        {"0", 0, 0},
        {"+5", 5, 1},
        {"0x1F", 31, 1},
        {"$ff", 255, 1},
        {"12abc", -1, -1},
        {"abc", -1, -1},
        {"", -1, -1},
        {"1.5", -1, -1},
        {"2147483647", 2147483647, 1},
        {"2147483648", -1, -1},
        {"-2147483648", -2147483647 - 1, 1},
        {"true", -1, 1},
        {"FALSE", -1, 0},
        {"yes", -1, 1},
        {"No", -1, 0},
    };
    for (const Case& c : cases) {
        writeAll(path, QByteArray("[Switches]\nValue=") + c.text + "\n");
        EXPECT_EQ(ini.readInteger("Switches", "Value", -1), c.integer) << c.text;
        EXPECT_EQ(ini.readBool("Switches", "Value", true), c.boolean != 0) << c.text;
        EXPECT_EQ(ini.readBool("Switches", "Value", false), c.boolean == 1) << c.text;
    }
}

TEST_F(IniFileTest, WritesCreateTheFileAndReadBack) {
    ini.writeString("DATABASE", "dbname", "/data/vantor.fdb");
    ini.writeInteger("Switches", "LimitPages", 3);
    ini.writeBool("Switches", "Protect", true);
    EXPECT_EQ(readAll(path), "[DATABASE]\ndbname=/data/vantor.fdb\n\n[Switches]\nLimitPages=3\nProtect=1\n");
    EXPECT_EQ(IniFile(path).readInteger("SWITCHES", "limitpages", 0), 3);
    EXPECT_TRUE(IniFile(path).readBool("Switches", "Protect", false));
}

TEST_F(IniFileTest, WritingAKeyInAnotherCaseUpdatesItInPlaceAndKeepsEverythingElse) {
    const QByteArray before = "; do not edit by hand\n"
                              "[Save]\n"
                              "FundCode=100\n"
                              "Other = kept as is \n"
                              "\n"
                              "[LASTUSER]\n"
                              "USERID=ANA\n";
    writeAll(path, before);
    ini.writeString("SAVE", "FUNDCODE", "20001");
    ini.writeString("save", "NewKey", "x");
    ini.writeString("LastUser", "userid", "BEN");
    EXPECT_EQ(readAll(path), "; do not edit by hand\n"
                             "[Save]\n"
                             "FundCode=20001\n"
                             "Other = kept as is \n"
                             "NewKey=x\n"
                             "\n"
                             "[LASTUSER]\n"
                             "USERID=BEN\n");
}

TEST_F(IniFileTest, KeepsCrLfLineEndsAndByteOrderMarkWhenWriting) {
    writeAll(path, "\xEF\xBB\xBF[A]\r\nx=1\r\n");
    ini.writeString("a", "y", QString::fromUtf8("ñ"));
    EXPECT_EQ(readAll(path), "\xEF\xBB\xBF[A]\r\nx=1\r\ny=\xC3\xB1\r\n");
}

TEST_F(IniFileTest, DeleteKeyAndEraseSection) {
    writeAll(path, "[A]\nx=1\ny=2\n\n[B]\nz=3\n\n[a]\nw=4\n");
    ini.deleteKey("a", "X");
    EXPECT_FALSE(ini.valueExists("A", "x"));
    EXPECT_EQ(ini.readString("A", "y"), "2");
    ini.eraseSection("A"); // both spellings of the section go
    EXPECT_FALSE(ini.sectionExists("A"));
    EXPECT_EQ(readAll(path), "[B]\nz=3\n\n");
    EXPECT_EQ(ini.readSections(), QStringList({"B"}));
}

TEST_F(IniFileTest, RemovingWhatIsNotThereLeavesTheFileUntouched) {
    ini.deleteKey("A", "x");
    ini.eraseSection("A");
    EXPECT_FALSE(QFile::exists(path));
    writeAll(path, "[A]\nx=1\n");
    const QDateTime before = QFileInfo(path).lastModified();
    ini.deleteKey("A", "nope");
    ini.eraseSection("B");
    EXPECT_EQ(readAll(path), "[A]\nx=1\n");
    EXPECT_EQ(QFileInfo(path).lastModified(), before);
}

TEST_F(IniFileTest, RefusesNamesAndValuesTheFormatCannotHold) {
    writeAll(path, "[A]\nx=1\n");
    EXPECT_THROW(ini.writeString("A", "x", "two\nlines"), IniError);
    EXPECT_THROW(ini.writeString("A", "a=b", "v"), IniError);
    EXPECT_THROW(ini.writeString("A", "", "v"), IniError);
    EXPECT_THROW(ini.writeString("A", ";comment", "v"), IniError);
    EXPECT_THROW(ini.writeString("", "x", "v"), IniError);
    EXPECT_THROW(ini.writeString("A]", "x", "v"), IniError);
    EXPECT_EQ(readAll(path), "[A]\nx=1\n");
}

TEST_F(IniFileTest, UnwritableLocationThrowsNamingTheFile) {
    IniFile nowhere(tmp.file("missing-folder/vantor.ini"));
    try {
        nowhere.writeString("A", "x", "1");
        FAIL() << "expected IniError";
    } catch (const IniError& e) {
        EXPECT_NE(std::string(e.what()).find("missing-folder/vantor.ini"), std::string::npos) << e.what();
    }
    EXPECT_EQ(nowhere.readString("A", "x", "d"), "d");
}

TEST_F(IniFileTest, WritesLeaveNoTemporaryFilesBehind) {
    for (int i = 0; i < 5; ++i)
        ini.writeInteger("A", QStringLiteral("k%1").arg(i), i);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"vantor.ini"}));
    EXPECT_EQ(ini.readSection("A").size(), 5);
}

TEST_F(IniFileTest, EachCallSeesChangesMadeByOthers) {
    ini.writeString("A", "x", "1");
    IniFile other(path);
    other.writeString("A", "x", "2");
    EXPECT_EQ(ini.readString("A", "x"), "2");
    writeAll(path, "[A]\nx=3\n");
    EXPECT_EQ(ini.readString("A", "x"), "3");
}

TEST(IniFileProgram, BesideTheProgramWithIniExtensionUnlessRedirected) {
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QFileInfo info(exe);
    QString base = info.fileName();
    if (base.lastIndexOf(u'.') > 0) base.truncate(base.lastIndexOf(u'.'));
    EXPECT_EQ(IniFile::program().path(), info.dir().filePath(base + ".ini"));

    IniFile::setProgramIniPath(QStringLiteral("/tmp/somewhere/test.ini"));
    EXPECT_EQ(IniFile::program().path(), "/tmp/somewhere/test.ini");
    IniFile::setProgramIniPath({});
    EXPECT_EQ(IniFile::program().path(), info.dir().filePath(base + ".ini"));
}

} // namespace
