#pragma once
// A step of the administration windows' work that failed or was refused outside the database and the archive
// (a file that cannot be moved, a folder without a stored copy, a request beyond the user's right). what() is
// the message as the error box shows it.
#include <QString>
#include <stdexcept>

namespace vantor::admin {

class AdminError : public std::runtime_error {
public:
    explicit AdminError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace vantor::admin
