#pragma once
// A misuse of an in-memory table: an unknown field, a value that does not fit the field's type, an edit
// without a current row. The message is meant for the developer's log and for an error box alike.
#include <QString>
#include <stdexcept>

namespace vantor::data {

class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

} // namespace vantor::data
