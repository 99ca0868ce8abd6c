/*
 * Measures and wraps text against one shared 1x1 image set to 96 dpi, so the results do not depend
 * on the screen or printer in use. wrapText cuts at line breaks first, then hands QTextLayout just
 * the paragraphs that textWidth finds too wide.
 */
#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace vantor::report {

namespace {

const QPaintDevice* device96() {
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(3780); // 96.01 dpi, which Qt rounds to 96
        img.setDotsPerMeterY(3780);
        return img;
    }();
    return &device;
}

} // namespace

qreal lineSpacing(const QFont& font) {
    return QFontMetricsF(font, device96()).lineSpacing();
}

qreal textWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font, device96()).horizontalAdvance(text);
}

QStringList wrapText(const QString& text, const QFont& font, qreal width) {
    QStringList out;
    QString all = text;
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList paragraphs = all.split(QLatin1Char('\n'));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& p : paragraphs) {
        // An empty paragraph stays a line of its own, so "a\n\nb" gives three lines and an empty
        // text gives one.
        if (p.isEmpty() || textWidth(font, p) <= width) {
            out.append(p);
            continue;
        }
        QTextLayout layout(p, font, const_cast<QPaintDevice*>(device96()));
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides where the line breaks, so it must be set before textLength() is
            // read.
            line.setLineWidth(width);
            out.append(p.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return out;
}

} // namespace vantor::report
