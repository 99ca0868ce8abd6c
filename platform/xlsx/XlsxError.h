#pragma once
// A workbook that cannot be read, written or changed as asked (a damaged file, a missing sheet, a bad
// address, a sheet name Excel refuses, an operation that would break a merged area). The message is meant for
// the user.
#include <stdexcept>
#include <string>

#include <QString>

namespace vantor::xlsx {

class XlsxError : public std::runtime_error {
public:
    explicit XlsxError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace vantor::xlsx
