#pragma once
// The CONFIG values the report window reads: a value by name, the five report headings, the office name.
//
//     const QStringList headings = ReadReportHeadings(tr);   // HEADING1 .. HEADING5, "" for a missing one
#include <QString>
#include <QStringList>
#include <optional>

namespace vantor::db {
class Transaction;
}

namespace vantor::legacy {

// CONFIG `name`, trimmed; nullopt when there is no row. Runs on `tr` (active). Throws db::DbError.
std::optional<QString> ReadConfig(db::Transaction& tr, const QString& name);
// HEADING1 to HEADING5, each trimmed, empty when missing.
QStringList ReadReportHeadings(db::Transaction& tr);

} // namespace vantor::legacy
