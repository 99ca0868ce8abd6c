// Filling a table from a query result: how every list of the program is loaded.
#include "platform/data/DataError.h"
#include "platform/data/MemTable.h"
#include "platform/data/MemTableRows.h"
#include "platform/db/Query.h"

namespace vantor::data {
namespace {

// Decides the field types when the table takes the query's columns. A Decimal column becomes
// Currency, which holds four decimals; a caller who needs finer values defines a Float field
// first, which readInto fills directly.
FieldType fieldTypeFor(db::FieldType t) {
    switch (t) {
    case db::FieldType::Integer:
        return FieldType::Integer;
    case db::FieldType::Decimal:
        return FieldType::Currency;
    case db::FieldType::Float:
        return FieldType::Float;
    case db::FieldType::Date:
        return FieldType::Date;
    case db::FieldType::Timestamp:
        return FieldType::DateTime;
    case db::FieldType::Boolean:
        return FieldType::Boolean;
    case db::FieldType::BinaryBlob:
        return FieldType::Bytes;
    case db::FieldType::Text:
    case db::FieldType::Time:
    case db::FieldType::TextBlob:
        return FieldType::Text;
    }
    // Reached only by a value outside the enumerators; with no default label, compilers can warn
    // when a new one is not handled.
    return FieldType::Text;
}

// The column's value as the column's own kind.
Value readNatural(const db::Field& f, bool trimText) {
    switch (f.type()) {
    case db::FieldType::Integer:
        return f.asInt64();
    case db::FieldType::Decimal:
        return f.asCurrency();
    case db::FieldType::Float:
        return f.asDouble();
    case db::FieldType::Date:
        return f.asDate();
    case db::FieldType::Timestamp:
        return f.asDateTime();
    case db::FieldType::Boolean:
        return f.asBool();
    case db::FieldType::BinaryBlob:
        return f.asBytes();
    case db::FieldType::Text:
    case db::FieldType::Time:
    case db::FieldType::TextBlob:
        // Trimming touches the text kinds only; the bytes of a binary column keep their blanks.
        return trimText ? f.asString().trimmed() : f.asString();
    }
    return {};
}

// NULL is settled first, so no typed read is asked of a NULL column.
Value readInto(const db::Field& f, const FieldDef& def, bool trimText) {
    if (f.isNull()) return {};
    // A float field takes a NUMERIC column's value directly, finer than the currency's four decimals.
    if (def.type == FieldType::Float && f.type() == db::FieldType::Decimal) return f.asDouble();
    return convertForField(def, readNatural(f, trimText));
}

} // namespace

void MemTable::loadFrom(db::Query& query, const LoadOptions& options) {
    if (!query.isOpen()) query.open();
    const int columns = query.fieldCount();

    const bool takeColumns = defs_.isEmpty() && options.fields.isEmpty();
    if (takeColumns) {
        requireNoRows(QStringLiteral("Cannot take the query's fields"));
        for (int c = 0; c < columns; ++c) {
            const db::Field f = query.field(c);
            QString name = f.name();
            // The count restarts for each column: three columns called Total become Total, Total_1
            // and Total_2.
            for (int n = 1; defs_.indexOf(name) >= 0; ++n)
                name = f.name() + QStringLiteral("_%1").arg(n);
            defineField(FieldDef{name, fieldTypeFor(f.type()), 0, false}, false); // the load's reset tells
        }
    }

    // The field index for each column, -1 to drop it, worked out once so that no name is looked up
    // per row.
    std::vector<int> target(static_cast<size_t>(columns), -1);
    for (int c = 0; c < columns; ++c) {
        int i = -1;
        if (takeColumns) {
            i = c; // the fields were made from these columns, repeated names included
        } else if (!options.fields.isEmpty()) {
            // A list shorter than the columns drops the rest: with fields {"AcctCode", ""} and
            // three columns, only the first is loaded.
            if (c < options.fields.size() && !options.fields[c].isEmpty())
                i = defs_.require(options.fields[c]);
        } else {
            // A column without a field of its name gives -1 and is skipped silently.
            i = defs_.indexOf(query.field(c).name());
        }
        // Nested and calculated fields take no column: naming one in the options is an error,
        // while a mere match of names is skipped.
        if (i >= 0 && (defs_.at(i).type == FieldType::Nested || defs_.at(i).calculated)) {
            if (!options.fields.isEmpty())
                throw DataError(
                    QStringLiteral("Field '%1' cannot be loaded from a query.").arg(defs_.at(i).name));
            i = -1;
        }
        target[static_cast<size_t>(c)] = i;
    }

    // The rows are built aside and handed over in one step, so a read or conversion that throws
    // leaves the rows already in the table alone.
    std::vector<std::unique_ptr<Row>> rows;
    // The query is left at its end; loading from it again while it is still open finds no rows.
    for (; !query.eof(); query.next()) {
        auto row = makeRow();
        for (int c = 0; c < columns; ++c) {
            const int i = target[static_cast<size_t>(c)];
            if (i < 0) continue;
            row->values[static_cast<size_t>(i)] = readInto(query.field(c), defs_.at(i), options.trimText);
        }
        rows.push_back(std::move(row));
    }
    reloadRows(std::move(rows), options.append);
}

} // namespace vantor::data
