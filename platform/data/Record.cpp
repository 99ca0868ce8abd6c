/*
 * Does the checks behind a Record's access by name or index: reads go through raw(), which returns
 * a reference into the row without copying, and writes are converted to the field's type first.
 */
#include "platform/data/Record.h"

#include "platform/data/DataError.h"

#include <limits>

namespace vantor::data {

const Value& Record::raw(int index) const {
    static const Value kNull;
    // Tested before the missing row, so a bad index throws even when every field reads as NULL.
    if (index < 0 || index >= defs_->size())
        throw DataError(QStringLiteral("Field index %1 is out of range.").arg(index));
    if (!values_) return kNull;
    return (*values_)[static_cast<size_t>(index)];
}

int Record::asInt(const QString& name) const {
    const qint64 n = asInt64(name);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw DataError(QStringLiteral("The value of '%1' does not fit an int.").arg(name));
    return static_cast<int>(n);
}

void Record::setValue(const QString& name, const QVariant& v) {
    // Writes go to writable_ but reads use values_, so a callback sees its own writes only when
    // both point to the same vector.
    if (!writable_) throw DataError(QStringLiteral("This record is read-only."));
    const int i = fieldIndex(name);
    (*writable_)[static_cast<size_t>(i)] = convertForField(defs_->at(i), fromVariant(v));
}

} // namespace vantor::data
