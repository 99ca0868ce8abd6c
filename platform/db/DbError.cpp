#include "platform/db/DbError.h"

namespace vantor::db {

DbError::DbError(const QString& message, int sqlCode, const QString& sqlState, long gdsCode)
    : std::runtime_error(message.toStdString()), message_(message), sqlCode_(sqlCode), sqlState_(sqlState),
      gdsCode_(gdsCode) {}

} // namespace vantor::db
