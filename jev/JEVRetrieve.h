#pragma once
// Opening a saved voucher: the look-up of its number (JEVH first, then TMPJEVH) and the load of the whole
// voucher into the record — header, side row, invoice and purchase-order lists, checks, lines with their
// responsibility-center, subsidiary and level-2 rows, and cash-flow rows — in one consistent read.
//
// A load that fails half-way leaves no partial voucher behind: the record is emptied and has no edit mode, so
// the window stays on its browse page and Save has nothing to write back.
//
//     const JEVRetrieveOutcome out = RetrieveJEV(db, Voucher, sJEVNum->text(), {this, {}, CurrentUserID,
//     {}}); if (out.Result == JEVRetrieveResult::Loaded) { ShowHeader(); showPage(tsRecord); ... }
#include "jev/JEVActionContext.h"
#include "jev/JEVFunds.h"

#include <QString>
#include <optional>

namespace vantor {

namespace db {
class Database;
class Transaction;
} // namespace db

class JEVRecord;

enum class JEVFound { None, Approved, Pending };

// Where the header of `number` is: JEVH first (approved), else TMPJEVH (pending).
JEVFound FindJEV(db::Database& db, db::Transaction& tr, const QString& number);

// What the window shows besides the record after a load.
struct JEVLoadInfo {
    FundChoice Fund;                      // the voucher's fund (code and name)
    std::optional<QString> TrustFundName; // a trust fund's name from TRUSTFUNDLIST, when it has a row
    QString ControlMode;                  // CONFIG CONTROLMODE: "Y" or empty
    bool ApproveEnabled = false;          // a pending voucher and the user is an accountant (ACCTUSERID)
    bool SidePanel = false;               // Panel2: a trust-fund general-journal voucher
};

// Loads the voucher `number` from JEVH, or from TMPJEVH when pending, into the record: mode "UPDATE",
// LoadedJEVNum and JEVStatus set. Subsidiary names come from the voucher's fund's chart (for the General
// Fund, of the voucher's economic unit); a subsidiary the chart lacks is kept with an empty name. The
// economic unit is chosen among record.EconUnitNames. Nothing when the header is not on file (the record
// is then untouched). Throws db::DbError or InvalidTableName, after emptying the record.
std::optional<JEVLoadInfo> LoadJEV(db::Database& db, JEVRecord& record, const QString& number, bool pending,
                                   const QString& userId);

enum class JEVRetrieveResult {
    Loaded,
    NotOnFile,
    Failed,
    Kept, // the user kept the voucher being keyed instead (the window's question); nothing was read
};

struct JEVRetrieveOutcome {
    JEVRetrieveResult Result = JEVRetrieveResult::NotOnFile;
    JEVLoadInfo Info;
};

// "Retrieve specific record": finds the number (as typed) and loads it. Loaded: the voucher's fund is made
// current (CurrentFundCode, CurrentFundName and SubsidiaryTable together) and the shared ControlMode is
// refreshed. Not on file: "The JEV number you entered is not on file." and nothing changes. A database
// error is shown; the record is then empty (see above). With approvedOnly (Enter in the search box) only
// JEVH is looked at and a number not found there is answered NotOnFile without a message.
JEVRetrieveOutcome RetrieveJEV(db::Database& db, JEVRecord& record, const QString& number,
                               const JEVActionContext& context, bool approvedOnly = false);

} // namespace vantor
