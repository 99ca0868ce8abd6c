/*
 * Turns a caught exception into the text of an error box by testing for the known error types in
 * turn.
 */
#include "jev/ErrorMessage.h"

#include "core/TableNames.h"
#include "platform/data/DataError.h"
#include "platform/db/DbError.h"

namespace vantor {

QString WriteConflictMessage() {
    return QStringLiteral(
        "Another workstation was saving the same voucher data at that moment, so this could "
        "not go through. Nothing was written; please try again.");
}

QString ErrorMessage(const std::exception& e) {
    // Casting the pointer gives null for another type instead of throwing, so an unmatched
    // exception falls through to what().
    if (const auto* db = dynamic_cast<const db::DbError*>(&e))
        return db::IsWriteConflict(*db) ? WriteConflictMessage() : db->message();
    if (const auto* name = dynamic_cast<const InvalidTableName*>(&e)) return name->message();
    if (const auto* data = dynamic_cast<const data::DataError*>(&e)) return data->message();
    return QString::fromUtf8(e.what());
}

} // namespace vantor
