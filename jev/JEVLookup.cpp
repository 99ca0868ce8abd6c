/*
 * Binds a lookup request's parameters to its query, picking the bind call by the type each
 * QVariant holds.
 */
#include "jev/JEVLookup.h"

#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>

namespace vantor {

void BindLookupParams(db::Query& q, const LookupRequest& request) {
    for (const auto& [name, value] : request.Params) {
        switch (value.metaType().id()) {
        case QMetaType::QDate:
            q.bind(name, value.toDate());
            break;
        case QMetaType::QDateTime:
            q.bind(name, value.toDateTime());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            q.bind(name, static_cast<int64_t>(value.toLongLong()));
            break;
        // Types not listed above, unsigned integers and doubles included, are bound as their text
        // form.
        default:
            q.bind(name, value.toString());
            break;
        }
    }
}

} // namespace vantor
