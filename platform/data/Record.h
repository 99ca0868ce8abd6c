#pragma once
// Typed read access to one row of an in-memory table, by field name (case-insensitive) or index. A Record is
// a light view: it stays valid only until the table changes. Calculation callbacks get a writable one.
#include "platform/data/FieldDefs.h"
#include "platform/data/Value.h"

#include <QVariant>
#include <vector>

namespace vantor::data {

class Record {
public:
    // `values` null: no row; every field reads as NULL.
    Record(const FieldDefs* defs, const std::vector<Value>* values, std::vector<Value>* writable = nullptr)
        : defs_(defs), values_(values), writable_(writable) {}

    bool hasRow() const { return values_ != nullptr; }
    const FieldDefs& fields() const { return *defs_; }
    int fieldIndex(const QString& name) const { return defs_->require(name); }

    const Value& raw(int index) const;
    const Value& raw(const QString& name) const { return raw(fieldIndex(name)); }

    QVariant value(const QString& name) const { return toVariant(raw(name)); }
    QVariant value(int index) const { return toVariant(raw(index)); }
    bool isNull(const QString& name) const { return data::isNull(raw(name)); }
    QString asString(const QString& name) const { return valueToString(raw(name)); }
    int asInt(const QString& name) const;
    qint64 asInt64(const QString& name) const { return valueToInt64(raw(name)); }
    Currency asCurrency(const QString& name) const { return valueToCurrency(raw(name)); }
    double asDouble(const QString& name) const { return valueToDouble(raw(name)); }
    QDate asDate(const QString& name) const { return valueToDate(raw(name)); }
    QDateTime asDateTime(const QString& name) const { return valueToDateTime(raw(name)); }
    bool asBool(const QString& name) const { return valueToBool(raw(name)); }
    QByteArray asBytes(const QString& name) const { return valueToBytes(raw(name)); }

    // Only on a writable record (inside the calculation callback): converts as MemTable::setValue does.
    void setValue(const QString& name, const QVariant& v);
    void setValue(const QString& name, Currency v) { setValue(name, QVariant::fromValue(v)); }

private:
    const FieldDefs* defs_;
    const std::vector<Value>* values_;
    std::vector<Value>* writable_;
};

} // namespace vantor::data
