#pragma once
// A journal export or template action that cannot go on, with the message the user reads.
#include <QString>
#include <stdexcept>

namespace vantor::journals {

class JournalError : public std::runtime_error {
public:
    explicit JournalError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

} // namespace vantor::journals
