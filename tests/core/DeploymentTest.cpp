// Deployment settings that the program reads from [DEPLOYMENT] instead of carrying them in its source.
#include "core/Deployment.h"
#include "platform/ini/IniFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(Deployment, SheetProtectionPasswordComesFromTheSettings) {
    test::TempDir dir;
    ini::IniFile::setProgramIniPath(dir.file(QStringLiteral("vantor.ini")));
    EXPECT_EQ(deployment::sheetProtectionPassword(), QString());
    ini::IniFile::program().writeString(QStringLiteral("deployment"),
                                        QStringLiteral("SHEETPROTECTIONPASSWORD"),
                                        QStringLiteral(" office secret "));
    EXPECT_EQ(deployment::sheetProtectionPassword(), QStringLiteral("office secret"));
    ini::IniFile::setProgramIniPath({});
}
