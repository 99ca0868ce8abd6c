// Sheet protection: the salted SHA-512 hash against a vector Excel wrote, and protection read back.
#include "XlsxTestSupport.h"

using namespace vantor::xlsx;
using namespace vantor::test;

// A fixed outside vector is needed here, since a hash checked only against our own code could be
// wrong in the same way on both sides. The salt goes in as decoded bytes and the hash comes out as
// base64 text.
TEST(XlsxProtection, HashMatchesAVectorExcelWrote) {
    // Excel protected a sheet with the password "abc" and stored this salt and hash.
    const QByteArray salt = QByteArray::fromBase64("mZgorKXCxX0pnb7n04x0bA==");
    EXPECT_EQ(
        protectionHash(QStringLiteral("abc"), salt),
        QStringLiteral(
            "lE+oY/K8O9RzxhHbfj+59f6OKjW/HyUpDp1tBw9LKbUXQ2NlFMdltyninyJ7dov5g+VPTaGpfgt/Z1zYKcAFyQ=="));
    EXPECT_NE(protectionHash(QStringLiteral("abd"), salt), protectionHash(QStringLiteral("abc"), salt));
}

// Protects one sheet of the template and checks that the flag, the password and the stored hash
// survive a save, while the other sheet stays open.
TEST(XlsxProtection, ProtectedSheetsReadBack) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("protected.xlsx"));
    const QString password = QStringLiteral("from the deployment settings");
    {
        Workbook wb = Workbook::open(sampleTemplate());
        wb.sheet(1).setNumber(at("F11"), 5.0);
        wb.sheet(1).protect(password);
        wb.save(path);
    }
    Workbook wb = Workbook::open(path);
    EXPECT_TRUE(wb.sheet(1).isProtected());
    EXPECT_TRUE(wb.sheet(1).passwordMatches(password));
    EXPECT_FALSE(wb.sheet(1).passwordMatches(QStringLiteral("wrong")));
    EXPECT_FALSE(wb.sheet(2).isProtected());
    const QJsonObject py = openpyxlRead(path);
    const QJsonObject p = pySheet(py, QStringLiteral("Sheet1"))[u"protection"].toObject();
    EXPECT_TRUE(p[u"sheet"].toBool());
    EXPECT_EQ(p[u"algorithmName"].toString(), QStringLiteral("SHA-512"));
    EXPECT_EQ(p[u"spinCount"].toInt(), 100000);
    // The hash is computed again from the salt stored in the file, so the test does not need to
    // know the salt beforehand.
    EXPECT_EQ(p[u"hashValue"].toString(),
              protectionHash(password, QByteArray::fromBase64(p[u"saltValue"].toString().toLatin1())));
    EXPECT_FALSE(pySheet(py, QStringLiteral("Recap"))[u"protection"][u"sheet"].toBool());
    // Sheet protection restricts editing and does not encrypt, so the value is still readable
    // without the password.
    EXPECT_EQ(csvCell(libreOfficeCsv(path).value(QStringLiteral("Sheet1")), QStringLiteral("F11")),
              QStringLiteral("5"));
    wb.sheet(1).unprotect();
    EXPECT_FALSE(wb.sheet(1).isProtected());
}
