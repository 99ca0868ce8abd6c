/*
 * Finds, copies and rewrites the journals' template workbooks on disk. Paths are built in one
 * place, choice(), from a folder name that TemplateFolderName has composed out of checked codes,
 * and choice() also records whether the file is there. An export may fall back from a unit's
 * folder to the fund's, while editing creates the missing copy instead. The code conversion works
 * on a template already found and saves it in place.
 */
#include "journals/JournalTemplates.h"

#include "core/TableNames.h"
#include "journals/JournalError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vantor::journals {

using xlsx::SpreadsheetApp;

namespace {

// The folder's path, refused when it would leave the program folder.
QString insideProgramFolder(const QString& folder) {
    const QString root = QDir::cleanPath(QDir(SpreadsheetApp::programFolder()).absolutePath());
    const QString path = QDir::cleanPath(QDir(root).absoluteFilePath(folder));
    // Both paths are cleaned first, so ".." steps are resolved before the comparison. The slash
    // makes whole folder names count: with the root /apps/books, /apps/books2/x is refused, and so
    // is the root itself.
    if (!path.startsWith(root + u'/'))
        throw JournalError(
            QStringLiteral("The template folder \"%1\" lies outside the program folder.").arg(folder));
    return path;
}

TemplateChoice choice(const QString& folder, const QString& templateName) {
    TemplateChoice t;
    t.Folder = folder;
    t.Name = SpreadsheetApp::xlsxName(templateName);
    t.Path = QDir(insideProgramFolder(folder)).filePath(t.Name);
    t.Exists = QFileInfo(t.Path).isFile();
    return t;
}

} // namespace

QString TemplateFolderName(const QString& fundCode, const QString& unitCode) {
    if (!IsValidFundCode(fundCode))
        throw JournalError(QStringLiteral("\"%1\" is not a fund code.").arg(fundCode));
    static const QRegularExpression unit(QStringLiteral("^[A-Za-z0-9]{1,15}$"));
    if (!unitCode.isEmpty() && !unit.match(unitCode).hasMatch())
        throw JournalError(QStringLiteral("\"%1\" is not an economic-unit code.").arg(unitCode));
    return QStringLiteral("templates ") + fundCode + unitCode;
}

QString TemplateChoice::NotFoundMessage() const {
    return QStringLiteral("Template ") + Folder + u'/' + Name + QStringLiteral(" not found");
}

TemplateChoice ChooseTemplate(const QString& fundCode, const QString& unitCode, const QString& templateName) {
    if (!unitCode.isEmpty()) {
        const TemplateChoice unit = choice(TemplateFolderName(fundCode, unitCode), templateName);
        if (unit.Exists) return unit;
    }
    // A unit folder without the file is dropped altogether, so a later not-found message names the
    // fund's folder.
    return choice(TemplateFolderName(fundCode), templateName);
}

QString EditableTemplate(const QString& fundCode, const QString& unitCode, const QString& templateName,
                         const QString& sourceName) {
    const TemplateChoice t = choice(TemplateFolderName(fundCode, unitCode), templateName);
    if (t.Exists) return t.Path;
    const TemplateChoice source =
        choice(TemplateFolderName(QStringLiteral("100")), sourceName.isEmpty() ? templateName : sourceName);
    // When the wanted template is itself the one in "templates 100" and no other source is named,
    // source and target are the same missing file and the call ends here.
    if (!source.Exists) throw JournalError(source.NotFoundMessage());
    if (!QDir().mkpath(QFileInfo(t.Path).absolutePath()))
        throw JournalError(QStringLiteral("The folder %1 cannot be created.").arg(t.Folder));
    if (!QFile::copy(source.Path, t.Path))
        throw JournalError(QStringLiteral("%1 cannot be copied to %2.")
                               .arg(source.Folder + u'/' + source.Name, t.Folder + u'/' + t.Name));
    return t.Path;
}

int ConvertTemplateCodes(db::Transaction& tr, const QString& templatePath, int codeRow, int headingRow,
                         int prefixLength) {
    xlsx::Workbook wb = xlsx::Workbook::open(templatePath);
    xlsx::Worksheet& sheet = wb.sheet(1);
    db::Query map(tr.database(), tr);
    map.setSql(
        QStringLiteral("SELECT FIRST 1 RCACODE FROM CONVERSIONMAP WHERE NGASCODE = ? ORDER BY RCACODE"));
    int converted = 0;
    for (int c = 1; c <= 60; ++c) {
        // With a prefix of 2, "DC10301010-005" is looked up as "10301010-005", the subsidiary part
        // included. A cell no longer than the prefix has no code and is passed over.
        const QString text = sheet.text({codeRow, c});
        if (text == QLatin1String("*")) break;
        const QString code = text.mid(prefixLength).trimmed();
        if (code.isEmpty()) continue;
        map.bind(0, code);
        map.open();
        const QString newCode = map.eof() ? QString() : map.field(0).asString().trimmed();
        map.close();
        if (newCode.isEmpty()) continue;
        sheet.setText({codeRow, c}, text.left(prefixLength) + newCode);
        sheet.setText({headingRow, c}, newCode);
        ++converted;
    }
    // Saving waits until the whole row is done, so a query error halfway leaves the file as it
    // was, and a run without a mapped code does not rewrite it.
    if (converted > 0) wb.save(templatePath);
    return converted;
}

} // namespace vantor::journals
