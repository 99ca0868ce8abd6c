#pragma once
// The property register's reads and writes: the list, one asset with its schedule and assignments, the
// asset's save (a new one, a change, a renumbering), its delete, the assignments' save and the one-off load of
// a whole register pasted from a spreadsheet.
//
//     LoadedAsset a = LoadAsset(db, "000101");
//     a.Record.Number = "000199";                        // renumbered: schedule and assignments move with it
//     SaveAsset(db, &a.Stored, a.Record, schedule);      // nullptr for a new asset
//
// A write that replaces what a user retrieved carries the row as it was read; when another workstation
// changed or deleted it since, db::RowChanged is thrown and nothing is written. A refusal in plain words is an
// AssetRefused; the database's own errors come as db::DbError. Every write is one transaction.
#include "platform/db/Currency.h"
#include "property/DepreciationSchedule.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace vantor::db {
class Database;
}

namespace vantor::property {

class AssetRefused : public std::runtime_error {
public:
    explicit AssetRefused(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// The widths the record page lets through.
constexpr int kAssetNumberWidth = 15;
constexpr int kAssetNameWidth = 50;
constexpr int kAccountCodeWidth = 20;
constexpr int kOfficeWidth = 30;
constexpr int kMRToWidth = 70;
constexpr int kStatusWidth = 30;

// One line of the list.
struct AssetListRow {
    QString Number;
    QString Name;
    Currency PurchaseCost;
};
// The register by number; with a filter, only the assets of that asset account.
QList<AssetListRow> LoadAssetList(db::Database& db, const std::optional<QString>& assetAcct = std::nullopt);

// An asset as the record page edits it.
struct AssetRecord {
    QString Number;
    QString Name;
    QDate Acquired;
    Currency Cost;
    int Life = 0;
    Currency Salvage;
    QString AssetAcct;
    QString AccumAcct;
    QString ExpenseAcct;
};

// The ASSETS row as it was read, NULLs kept: what a later save or delete carries into its statement.
struct StoredAsset {
    QString Number;
    QString Name;
    std::optional<QDate> Acquired;
    std::optional<Currency> Cost;
    std::optional<int64_t> Life;
    std::optional<Currency> Salvage;
    QString AssetAcct;
    QString AccumAcct;
    QString ExpenseAcct;
    std::optional<int64_t> FirstYear;
    std::optional<int64_t> LastYear;
};

struct Assignment {
    QDate Date;
    QString Office;
    QString MRTo;
    QString Status;
    bool operator==(const Assignment&) const = default;
};

struct LoadedAsset {
    StoredAsset Stored;
    AssetRecord Record;                // the stored values, an empty amount as 0
    QList<DepreciationRow> Schedule;   // by year and month, numbered from 0
    QList<Assignment> Assignments;     // as stored
};
// Throws AssetRefused when the asset is no longer on file.
LoadedAsset LoadAsset(db::Database& db, const QString& number);

// Checks the record page's values before a save; the message of the first fault, or empty. The three
// account messages are the established ones ("Please enter Asset Account Code", …).
QString ValidateAsset(const AssetRecord& record);

// Stores the asset and its schedule: a new one (`opened` null) or the one opened, which may have been
// renumbered — its schedule and its assignments then move to the new number. The first and last year come
// from the schedule (0 when it is empty).
void SaveAsset(db::Database& db, const StoredAsset* opened, const AssetRecord& record,
               const QList<DepreciationRow>& schedule);

// Deletes the asset opened, its schedule and its assignments.
void DeleteAsset(db::Database& db, const StoredAsset& opened);

// Replaces the assignments of a stored asset: `asRead` is what the page loaded, `rows` what it shows now.
void SaveAssignments(db::Database& db, const QString& number, const QList<Assignment>& asRead,
                     const QList<Assignment>& rows);

// ---- The one-off load of a whole register -----------------------------------------------------------------

// One pasted line: name, asset account, (unused), date acquired, cost, accumulated depreciation, (unused),
// useful life.
struct PastedAsset {
    QString Number; // "000001", "000002", … by line
    QString Name;
    QString AssetAcct;
    QDate Acquired;
    Currency Cost;
    Currency Accumulated;
    int Life = 0;
    Currency BookValue() const { return Cost - Accumulated; }
};
struct PastedRegister {
    QList<PastedAsset> Assets;
    QString Error; // "Line 2: …" for the first line that does not read; no assets then
};
// Reads every line first; blank lines at the end are ignored.
PastedRegister ParseRegisterPaste(const QString& text);

// Replaces the register by the pasted assets: ASSETS emptied and refilled, one General Fund sub-account
// (unit "01") per asset and its opening balance of 1 January 2016 (debit = cost − accumulated). Refused
// while any schedule or assignment is stored, or when a sub-account is already in the chart. Opening rows of
// other sub-accounts are left as they are.
void LoadPastedRegister(db::Database& db, const QList<PastedAsset>& assets);

// The depreciation accounts for an asset account, each only when the chart has it (else empty).
DepreciationAccounts DeriveDepreciationAccounts(db::Database& db, const QString& assetAcct);

} // namespace vantor::property
