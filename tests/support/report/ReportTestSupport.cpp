/*
 * Reads printed output back through external tools and a barcode decoder. The PDF functions share
 * one process runner that turns failure into empty output, so a missing tool shows up as empty
 * text, an empty layout or no new pictures. Word positions come from the tool's XHTML, read in one
 * forward pass.
 */
#include "tests/support/report/ReportTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QXmlStreamReader>
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace vantor::test {

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // A program that cannot start, runs past 60 seconds or exits with an error gives an empty
    // string.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString& pdfPath) {
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

PdfLayout pdfWords(const QString& pdfPath) {
    PdfLayout layout;
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    QXmlStreamReader xml(html);
    // Empty or broken input ends the loop through the reader's error state; words read before the
    // error stay in the layout.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto number = [&](const char* name) { return a.value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page")) {
            layout.pages.append(QSizeF(number("width"), number("height")));
        } else if (xml.name() == QLatin1String("word")) {
            PdfWord w;
            // A page's start tag precedes its words, so the last page added owns this one: with
            // two pages so far, the index is 1.
            w.page = static_cast<int>(layout.pages.size()) - 1;
            w.box = QRectF(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
            w.text = xml.readElementText();
            layout.words.append(w);
        }
    }
    return layout;
}

QString PdfLayout::text(int page) const {
    QStringList out;
    for (const PdfWord& w : words)
        if (w.page == page) out.append(w.text);
    return out.join(u' ');
}

QStringList pdfToPng(const QString& pdfPath, const QString& prefix, int dpi) {
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), pdfPath, prefix});
    // The result comes from listing the folder. The tool pads page numbers to equal width ("-01"
    // to "-10"), so name order is page order.
    const QFileInfo fi(prefix);
    QStringList files;
    for (const QFileInfo& f :
         QDir(fi.absolutePath())
             .entryInfoList({fi.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
        files.append(f.absoluteFilePath());
    return files;
}

DecodedQr decodeQr(const QImage& modules) {
    // Four pixels per module, as a scanner would see a clean print.
    const QImage big = modules.scaled(modules.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                           .convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // Latin-1 maps each byte to one character, so byte content keeps its length.
    hints.setCharacterSet("ISO-8859-1");
    // The view borrows the pixels of `big`, which must outlive the decoding.
    const ZXing::ImageView view(big.constBits(), big.width(), big.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(big.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return {};
    return {QString::fromStdString(result.text()), QString::fromStdString(result.ecLevel())};
}

} // namespace vantor::test
