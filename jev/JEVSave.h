#pragma once
// The two writes of a voucher, each one transaction: every row of the voucher is written, or nothing is.
//
// SaveNewJEV writes a new voucher under the number in the record (generating one when it is still blank):
// its lines with their subsidiary, level-2 and responsibility-center rows, its side row and lists, its
// cash-flow rows and its header (into TMPJEVH when the control mode is "Y", else JEVH); it records the check
// number of a check-disbursement voucher per bank subsidiary (LASTCHECKNUM) and counts the voucher in CONFIG
// LASTJEVNUM.
//
// SaveChangedJEV replaces a retrieved voucher (found by LoadedJEVNum) with the record, in the header table
// it is in, under the number in the record (so a changed number renumbers it). What others set on the saved
// voucher stays: the header's APPROVER, and JEVDATACKD's MODE, ENCASHED, ADVICENUM and PURPOSE (bank
// statements, the accountant's advice and the report of checks issued write them); the invoice and
// purchase-order rows of a check voucher whose lists the window does not show (CheckListsShown) are kept.
//
// Both write every column: SIDE, and ADVANCEJEVNUM of the level-2 rows. Amounts are written to the centavo.
//
// Several workstations: a blank number is generated inside the write, skipping numbers a header holds; a
// typed one is refused when a header holds it (the database's key on the number refuses it also when two
// workstations save it at the same moment). The re-save of a retrieved voucher is refused when another
// workstation changed, approved or deleted it since it was retrieved (the header's TRANDATE, the time of the
// last save, is compared inside the write). A typed number of the generated form moves JEVNUM_GENR past it.
// An update conflict with another workstation's save is retried after a short random pause; one that persists
// is refused in plain words.
#include "jev/JEVActionContext.h"

#include <QString>
#include <stdexcept>

namespace vantor {

namespace db {
class Database;
class Transaction;
} // namespace db

class JEVRecord;

// A write refused before anything was written (the number was taken meanwhile, the voucher is gone, the user
// may not change it): message() is the text for the error box.
class JEVWriteRefused : public std::runtime_error {
public:
    explicit JEVWriteRefused(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// Throw db::DbError (the transaction rolled back, nothing written) or JEVWriteRefused. On success the record
// holds the number stored and the time of the save (LoadedTranDate); on failure it is as it was.
void SaveNewJEV(db::Database& db, JEVRecord& record, const JEVActionContext& context);
void SaveChangedJEV(db::Database& db, JEVRecord& record, const JEVActionContext& context);

// Writes a new voucher under the number typed in the record straight into JEVH (approved, whatever the
// control mode), on the caller's transaction: for work that writes several vouchers in one transaction.
// Refused (JEVWriteRefused) when a header holds the number; a database error propagates and the caller rolls
// back.
void WriteApprovedJEV(db::Database& db, db::Transaction& tr, JEVRecord& record,
                      const JEVActionContext& context);

// "Existing unapproved JEV number." (TMPJEVH holds it) or "Existing approved JEV number.".
QString ExistingNumberMessage(bool pending);

} // namespace vantor
