/*
 * Keeps a table's field definitions in the order they were added, with a hash from folded name to
 * position beside them. Both are filled together in add and emptied together in clear, so a
 * position found by name is valid for at. Lookups trim and fold the name just as add does.
 */
#include "platform/data/FieldDefs.h"

#include "platform/data/DataError.h"

namespace vantor::data {

bool isNumeric(FieldType t) {
    return t == FieldType::Integer || t == FieldType::Currency || t == FieldType::Float;
}

QString typeName(FieldType t) {
    switch (t) {
    case FieldType::Text:
        return QStringLiteral("text");
    case FieldType::Integer:
        return QStringLiteral("integer");
    case FieldType::Currency:
        return QStringLiteral("currency");
    case FieldType::Float:
        return QStringLiteral("float");
    case FieldType::Date:
        return QStringLiteral("date");
    case FieldType::DateTime:
        return QStringLiteral("date and time");
    case FieldType::Boolean:
        return QStringLiteral("boolean");
    case FieldType::Bytes:
        return QStringLiteral("bytes");
    case FieldType::Nested:
        return QStringLiteral("nested table");
    }
    // Reached only by a value outside the enum.
    return {};
}

int FieldDefs::add(const FieldDef& def) {
    const QString key = def.name.trimmed().toCaseFolded();
    if (key.isEmpty()) throw DataError(QStringLiteral("A field needs a name."));
    // "Amount" and " amount " clash here, though the definition keeps the name as it was given.
    if (byName_.contains(key)) throw DataError(QStringLiteral("Field '%1' is defined twice.").arg(def.name));
    defs_.push_back(def);
    const int index = size() - 1;
    byName_.insert(key, index);
    return index;
}

void FieldDefs::clear() {
    defs_.clear();
    byName_.clear();
}

int FieldDefs::indexOf(const QString& name) const {
    return byName_.value(name.trimmed().toCaseFolded(), -1);
}

int FieldDefs::require(const QString& name) const {
    const int i = indexOf(name);
    // Lets callers use the result as an index without checking for -1.
    if (i < 0) throw DataError(QStringLiteral("Field '%1' not found.").arg(name));
    return i;
}

} // namespace vantor::data
