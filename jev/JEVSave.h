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
// An update conflict with another workstation's save is retried a few times before it is reported.
#include "jev/JEVActionContext.h"

#include <QString>
#include <stdexcept>

namespace vantor {

namespace db {
class Database;
}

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

// Throw db::DbError (the transaction rolled back, nothing written) or JEVWriteRefused.
void SaveNewJEV(db::Database& db, JEVRecord& record, const JEVActionContext& context);
void SaveChangedJEV(db::Database& db, JEVRecord& record, const JEVActionContext& context);

// True for the errors of two transactions writing the same row (update conflict, deadlock, lock conflict).
bool IsWriteConflict(long gdsCode, int sqlCode);

} // namespace vantor
