#pragma once
// Typed queries of the ad hoc window: a text runs only when the database prepares it as a plain select and
// it steps no sequence, in a read-only transaction that the window always rolls back, so nothing a typed text
// does is kept.
//
//     db::Transaction tr(database, db::Transaction::Mode::ReadOnly);
//     tr.start();
//     RunAdHocQuery(tr, text, result);    // throws AdHocRefused or db::DbError
//     tr.rollback();
#include "platform/data/MemTable.h"

#include <stdexcept>

namespace vantor::db {
class Transaction;
}

namespace vantor::legacy {

inline const QString kOnlyReadingQueries = QStringLiteral("Only queries that read data run here.");

// A typed text that is not a query that only reads.
class AdHocRefused : public std::runtime_error {
public:
    AdHocRefused() : std::runtime_error(kOnlyReadingQueries.toStdString()) {}
};

// True when `sql` calls GEN_ID or NEXT VALUE FOR outside its quoted texts and comments: a sequence steps
// forward even in a transaction that is rolled back.
bool AdvancesSequence(const QString& sql);

// Runs `sql` on `tr` (active) and copies its columns and rows into `result` (its fields redefined). Throws
// AdHocRefused before anything runs for a text that does not start with SELECT or WITH, locks rows, steps a
// sequence or is not a plain select to the database; db::DbError for a text the database refuses.
void RunAdHocQuery(db::Transaction& tr, const QString& sql, data::MemTable& result);

} // namespace vantor::legacy
