/*
 * Turns a row's field into display text or into an amount for sums. The base class derives both
 * from value(), so a source that supplies just count() and value() is complete. MemTableRows
 * overrides them to read the table's record directly, and there the field's declared type, not the
 * variant's, goes to the formatter. Nothing is kept between calls: each one fetches its value
 * again.
 */
#include "platform/report/RowSource.h"

#include "platform/data/DisplayFormat.h"
#include "platform/data/MemTable.h"

namespace vantor::report {

QString formatVariant(const QVariant& v, const QString& format) {
    if (!v.isValid() || v.isNull()) return {};
    // Currency's type id is assigned at run time, so it cannot be a case label and is tested
    // before the switch.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return data::formatNumber(format.isEmpty() ? data::kAmountFormat : format, v.value<Currency>());
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return data::formatDate(format.isEmpty() ? data::kDateFormat : format, v.toDate());
    case QMetaType::QDateTime:
        return data::formatDateTime(format.isEmpty() ? QStringLiteral("mm/dd/yyyy hh:nn:ss") : format,
                                    v.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return format.isEmpty() ? QString::number(v.toDouble()) : data::formatNumber(format, v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return format.isEmpty() ? v.toString()
                                : data::formatNumber(format, static_cast<qint64>(v.toLongLong()));
    default:
        return v.toString();
    }
}

QString RowSource::text(int row, const QString& field, const QString& format) const {
    return formatVariant(value(row, field), format);
}

Currency RowSource::amount(int row, const QString& field) const {
    const QVariant v = value(row, field);
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>();
    bool ok = false;
    // Text that reads as a number counts too: "12.5" gives 12.5, while "n/a" fails the conversion
    // and adds zero.
    const double d = v.toDouble(&ok);
    return ok ? Currency::fromDouble(d) : Currency();
}

int MemTableRows::count() const {
    return table_.recordCount();
}

QVariant MemTableRows::value(int row, const QString& field) const {
    return table_.record(row).value(field);
}

QString MemTableRows::text(int row, const QString& field, const QString& format) const {
    const data::Record r = table_.record(row);
    return data::formatValue(r.raw(field), table_.fields().at(r.fieldIndex(field)).type, format);
}

Currency MemTableRows::amount(int row, const QString& field) const {
    return table_.record(row).asCurrency(field);
}

} // namespace vantor::report
