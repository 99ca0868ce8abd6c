#pragma once
// Approval of a voucher waiting in TMPJEVH, and the walk to the next pending voucher.
//
// Approve moves the stored header (not what the screen shows) from TMPJEVH to JEVH and records the approver;
// the detail rows stay where they are. Only an accountant (CONFIG ACCTUSERID, read again inside the approval)
// may approve, and only a voucher retrieved as pending.
#include "jev/JEVActionContext.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vantor {

namespace db {
class Database;
}

class JEVRecord;

// One transaction; refusals and database errors are shown through ui::prompts() and answer false. On true
// the record is no longer pending and shows the approver. Only the voucher as retrieved is approved: when
// another workstation re-saved it since (its last save time differs), a message says so, nothing is
// approved and changedElsewhere (when given) is set, so the window retrieves it again to show what is stored.
bool ApproveJEV(db::Database& db, JEVRecord& record, const JEVActionContext& context,
                bool* changedElsewhere = nullptr);

// "Next": the pending number after `current` in the pending list (the first after the last). Nothing when the
// list is empty or does not hold `current`.
std::optional<QString> NextPendingJEV(const QStringList& pending, const QString& current);

} // namespace vantor
