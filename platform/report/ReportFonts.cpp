#include "platform/report/ReportFonts.h"

#include <QHash>

namespace vantor::report {

namespace {

const QString kSans = QStringLiteral("Liberation Sans");
const QString kSerif = QStringLiteral("Liberation Serif");
const QString kMono = QStringLiteral("Liberation Mono");

// Layout font name (lower case) → installed family.
const QHash<QString, QString>& fontTable() {
    static const QHash<QString, QString> table{
        {QStringLiteral("arial"), kSans},       {QStringLiteral("ms sans serif"), kSans},
        {QStringLiteral("tahoma"), kSans},      {QStringLiteral("verdana"), kSans},
        {QStringLiteral("calibri"), kSans},     {QStringLiteral("times new roman"), kSerif},
        {QStringLiteral("courier new"), kMono}, {QStringLiteral("courier"), kMono},
        {QStringLiteral("consolas"), kMono},    {QStringLiteral("lucida console"), kMono},
    };
    return table;
}

} // namespace

QString installedFamily(const QString& layoutFamily) {
    return fontTable().value(layoutFamily.trimmed().toLower(), kSans);
}

QFont reportFont(const QString& layoutFamily, qreal pointSize, FontStyles styles) {
    QFont f(installedFamily(layoutFamily));
    f.setPointSizeF(pointSize);
    f.setBold(styles.testFlag(FontStyle::Bold));
    f.setItalic(styles.testFlag(FontStyle::Italic));
    f.setUnderline(styles.testFlag(FontStyle::Underline));
    // Fixed-pitch faces keep their columns; never let the engine pick a proportional fallback for them.
    if (installedFamily(layoutFamily) == kMono) f.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    f.setKerning(false);
    return f;
}

} // namespace vantor::report
