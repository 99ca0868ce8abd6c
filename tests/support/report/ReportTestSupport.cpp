#include "tests/support/report/ReportTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace vantor::test {

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString& pdfPath) {
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

QStringList pdfToPng(const QString& pdfPath, const QString& prefix, int dpi) {
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), pdfPath, prefix});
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
    hints.setCharacterSet("ISO-8859-1");
    const ZXing::ImageView view(big.constBits(), big.width(), big.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(big.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return {};
    return {QString::fromStdString(result.text()), QString::fromStdString(result.ecLevel())};
}

} // namespace vantor::test
