#pragma once
// What the print tests read back: the text of a PDF (pdftotext), its pages as PNG pictures (pdftoppm) and the
// text a QR picture of a page model decodes to (ZXing).
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace vantor::test {

// The text of a PDF file, laid out as on the page ("pdftotext -layout"); empty when it cannot be read.
QString pdfText(const QString& pdfPath);
// The words of a PDF with their boxes in points ("pdftotext -bbox"), and each page's size.
struct PdfWord {
    int page = 0; // 0-based
    QString text;
    QRectF box;
};
struct PdfLayout {
    QList<QSizeF> pages;
    QList<PdfWord> words;
    // The words of a page in reading order, joined by blanks.
    QString text(int page = 0) const;
};
PdfLayout pdfWords(const QString& pdfPath);
// The pages of a PDF as PNG files "<prefix>-1.png", ... at `dpi`; the files written.
QStringList pdfToPng(const QString& pdfPath, const QString& prefix, int dpi = 96);
// The QR symbol in a picture with one pixel per module: its text and error-correction level ("L", "M", ...);
// both empty when none decodes.
struct DecodedQr {
    QString text;
    QString level;
};
DecodedQr decodeQr(const QImage& modules);

} // namespace vantor::test
