#pragma once
// The records the engine has read for this connection so far (MON$RECORD_STATS of the attachment): the
// difference around a query is what the query read, so a bench can set it beside the rows the query returned.
//
//     const auto before = bench::AttachmentReads(db);  ... run ...  bench::AttachmentReads(db).total() -
//     before.total()
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <cstdint>

namespace vantor::bench {

struct RecordReads {
    int64_t sequential = 0; // records read in storage order (NATURAL)
    int64_t indexed = 0;    // records fetched through an index
    int64_t total() const { return sequential + indexed; }
};

// Reads the counters in a transaction of its own (the monitoring tables are a snapshot per transaction).
inline RecordReads AttachmentReads(db::Database& db) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT R.MON$RECORD_SEQ_READS, R.MON$RECORD_IDX_READS FROM MON$ATTACHMENTS A"
                            " JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID"
                            " WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    q.open();
    RecordReads r;
    if (!q.eof()) {
        r.sequential = q.field(0).asInt64();
        r.indexed = q.field(1).asInt64();
    }
    q.close();
    w.commit();
    return r;
}

} // namespace vantor::bench
