#pragma once
// What a report's detail band runs over: a MemTable (read row by row without moving its cursor) or any rows a
// function gives.
//
//     MemTableRows rows(G);                                   // the ledger table
//     FunctionRows lines(n, [&](int r, const QString& f) { return QVariant(...); });
#include "platform/data/FieldDefs.h"
#include "platform/db/Currency.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace vantor::data {
class MemTable;
}

namespace vantor::report {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int count() const = 0;
    virtual QVariant value(int row, const QString& field) const = 0;
    // The value shown in a display format (DisplayFormat.h); an empty format gives the value's usual form.
    virtual QString text(int row, const QString& field, const QString& format) const;
    // The value as an amount, for sums (0 for NULL and for what is not a number).
    virtual Currency amount(int row, const QString& field) const;
};

class MemTableRows final : public RowSource {
public:
    explicit MemTableRows(const data::MemTable& table) : table_(table) {}
    int count() const override;
    QVariant value(int row, const QString& field) const override;
    QString text(int row, const QString& field, const QString& format) const override;
    Currency amount(int row, const QString& field) const override;

private:
    const data::MemTable& table_;
};

class FunctionRows final : public RowSource {
public:
    using ValueFn = std::function<QVariant(int row, const QString& field)>;
    FunctionRows(int count, ValueFn value) : count_(count), value_(std::move(value)) {}
    int count() const override { return count_; }
    QVariant value(int row, const QString& field) const override { return value_(row, field); }

private:
    int count_;
    ValueFn value_;
};

// A QVariant in a display format: Currency, numbers, dates and date-times by the format, anything else as
// text.
QString formatVariant(const QVariant& value, const QString& format);

} // namespace vantor::report
