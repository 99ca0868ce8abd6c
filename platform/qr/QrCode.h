#pragma once
// QR symbols (ISO/IEC 18004) from text, through libqrencode: the module matrix with its quiet zone, and a
// picture of it with one pixel per module.
//
//     const QrMatrix m = EncodeQr("100-2024-03-00017");   // ISO-8859-1 bytes, level L, quiet zone 2
//     QImage bitmap = m.toImage();                         // width() == m.size()
#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace vantor::qr {

enum class ErrorLevel { L, M, Q, H };

struct QrOptions {
    ErrorLevel level = ErrorLevel::L;
    int quietZone = 2; // light modules on every side
};

class QrMatrix {
public:
    QrMatrix() = default;
    QrMatrix(int size, std::vector<bool> dark) : size_(size), dark_(std::move(dark)) {}

    // Modules per side, quiet zone included; 0 for an empty matrix.
    int size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    bool dark(int row, int column) const { return dark_[static_cast<size_t>(row * size_ + column)]; }
    // One pixel per module: dark modules black, light ones white.
    QImage toImage() const;

private:
    int size_ = 0;
    std::vector<bool> dark_;
};

// The symbol of `bytes` encoded as 8-bit data. Throws std::runtime_error when the data does not fit a symbol.
QrMatrix EncodeQr(const QByteArray& bytes, const QrOptions& options = {});
// The text as ISO-8859-1 bytes (characters outside it become "?").
QrMatrix EncodeQr(const QString& text, const QrOptions& options = {});

} // namespace vantor::qr
