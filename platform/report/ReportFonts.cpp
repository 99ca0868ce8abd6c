#include "platform/report/ReportFonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMutex>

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
        {QStringLiteral("draft 12cpi"), kMono}, // the printer's draft face, 12 characters to the inch
    };
    return table;
}

// Printer faces of a fixed pitch (lower case) → characters to the inch. Their installed family is in the
// table above.
const QHash<QString, int>& pitchTable() {
    static const QHash<QString, int> table{{QStringLiteral("draft 12cpi"), 12}};
    return table;
}

// A pitch face's size and spacing: the whole report pixel size nearest the one whose advance is 1/cpi inch
// (text is laid out in whole pixels: 13 for Liberation Mono at 12 to the inch), and the letter spacing, in
// per cent of the advance, that makes up the rest, so `cpi` characters take exactly an inch.
struct Pitch {
    qreal pointSize;
    qreal spacingPercent;
};

Pitch pitchOf(const QString& family, int cpi) {
    static QMutex guard; // layouts may run off the window's thread
    const QMutexLocker lock(&guard);
    static QHash<QString, Pitch> cache;
    const QString key = family + QString::number(cpi);
    if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(3780); // 96 dots to the inch, as report pixels
    device.setDotsPerMeterY(3780);
    QFont probe(family);
    probe.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    probe.setHintingPreference(QFont::PreferNoHinting);
    probe.setPixelSize(100);
    const qreal emAdvance = QFontMetricsF(probe, &device).horizontalAdvance(QLatin1Char('0')) / 100.0;
    const qreal want = 96.0 / cpi; // report pixels per character
    const int pixels = emAdvance > 0 ? qRound(want / emAdvance) : 13;
    probe.setPixelSize(pixels);
    const qreal advance = QFontMetricsF(probe, &device).horizontalAdvance(QLatin1Char('0'));
    const Pitch p{pixels * 72.0 / 96.0, advance > 0 ? 100.0 * want / advance : 100.0};
    cache.insert(key, p);
    return p;
}

} // namespace

QString installedFamily(const QString& layoutFamily) {
    return fontTable().value(layoutFamily.trimmed().toLower(), kSans);
}

int charactersPerInch(const QString& layoutFamily) {
    return pitchTable().value(layoutFamily.trimmed().toLower(), 0);
}

QFont reportFont(const QString& layoutFamily, qreal pointSize, FontStyles styles) {
    QFont f(installedFamily(layoutFamily));
    const int cpi = charactersPerInch(layoutFamily);
    const Pitch pitch = cpi ? pitchOf(f.family(), cpi) : Pitch{pointSize, 100};
    f.setPointSizeF(pitch.pointSize);
    if (cpi) f.setLetterSpacing(QFont::PercentageSpacing, pitch.spacingPercent);
    f.setBold(styles.testFlag(FontStyle::Bold));
    f.setItalic(styles.testFlag(FontStyle::Italic));
    f.setUnderline(styles.testFlag(FontStyle::Underline));
    // Fixed-pitch faces keep their columns; never let the engine pick a proportional fallback for them.
    if (installedFamily(layoutFamily) == kMono) f.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    if (cpi) f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

} // namespace vantor::report
