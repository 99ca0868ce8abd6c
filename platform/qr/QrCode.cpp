/*
 * Turns bytes or text into a square matrix of dark and light modules with libqrencode, and draws
 * such a matrix as a black-and-white image. The text form of EncodeQr() converts and hands over to
 * the byte form, which adds the light border, so toImage() needs no special case for it.
 */
#include "platform/qr/QrCode.h"

#include <algorithm>
#include <memory>
#include <qrencode.h>
#include <stdexcept>

namespace vantor::qr {

namespace {

QRecLevel toLevel(ErrorLevel level) {
    switch (level) {
    case ErrorLevel::M:
        return QR_ECLEVEL_M;
    case ErrorLevel::Q:
        return QR_ECLEVEL_Q;
    case ErrorLevel::H:
        return QR_ECLEVEL_H;
    case ErrorLevel::L:
        // L shares the final return with any value outside the enum.
        break;
    }
    return QR_ECLEVEL_L;
}

} // namespace

QImage QrMatrix::toImage() const {
    QImage image(size_, size_, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    // setPixel() takes x before y, so the column comes first; 1 is an index into the colour table.
    for (int r = 0; r < size_; ++r)
        for (int c = 0; c < size_; ++c)
            if (dark(r, c)) image.setPixel(c, r, 1);
    return image;
}

QrMatrix EncodeQr(const QByteArray& bytes, const QrOptions& options) {
    // Version 0: the smallest symbol that holds the data.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(bytes.size()),
                          reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          toLevel(options.level)),
        &QRcode_free);
    if (!code) throw std::runtime_error("The text is too long for a QR code.");
    const int quiet = std::max(0, options.quietZone);
    const int size = code->width + 2 * quiet;
    // A 21-module symbol with a quiet zone of 2 has sides of 25, and its first module lands at
    // index 2 * 25 + 2 = 52.
    std::vector<bool> dark(static_cast<size_t>(size * size), false);
    for (int r = 0; r < code->width; ++r)
        for (int c = 0; c < code->width; ++c)
            // Bit 0 of each module byte is its colour (1 dark); the other bits say what the module is part
            // of.
            dark[static_cast<size_t>((r + quiet) * size + c + quiet)] = code->data[r * code->width + c] & 1;
    return QrMatrix(size, std::move(dark));
}

QrMatrix EncodeQr(const QString& text, const QrOptions& options) {
    return EncodeQr(text.toLatin1(), options);
}

} // namespace vantor::qr
