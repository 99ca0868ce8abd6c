#pragma once
// The maintenance work reached from the chart-of-accounts window: taking the subsidiary charts of an older
// database over into the revised chart, changing a subsidiary's code everywhere it is used, the bank data of
// a bank subsidiary, marking the accounts that require a responsibility center, prefixing every approved
// voucher number with its fund and month, and the clipboard migration of subsidiary lists. Each write runs in
// one transaction: everything or nothing. Errors come out as db::DbError or ChartAcctError (input refused
// before anything was written).
#include "core/OldDatabase.h"
#include "masters/ChartAcctTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vantor::db {
class Database;
}

namespace vantor::masters {

// ---- Load From Old -------------------------------------------------------------------------------------

// Copies from `old` into `current`, converting each earlier account code to its lowest revised code: the
// General Fund's and the SEF's subsidiaries, the trust-fund list, the economic units, the trust funds'
// subsidiary charts (those the current database has) and the level-2 subsidiaries. Rows already in the
// current database stay as they are, so a second run changes nothing. Before the commit, when anything was
// left out (an unmapped code, a refused row), `goOn` is asked with the report; false rolls everything back.
// Returns whether the copy was committed.
bool LoadChartsFromOld(db::Database& current, db::Database& old, OldLoadReport& report,
                       const std::function<bool(const OldLoadReport&)>& goOn);

// ---- Change Sub Account Code ---------------------------------------------------------------------------

struct SubCodeChange {
    QString fundCode;
    QString econUnit; // counts only in the General Fund
    QString acctCode;
    QString oldCode;
    QString newCode;
};

// Gives the subsidiary its new code in its chart, its level-2 subsidiaries, the subsidiary and level-2
// opening rows, and the subsidiary and level-2 postings of the fund's vouchers, approved and pending. Refuses
// an empty new code, one wider than the chart takes, or one the account already has.
void ChangeSubAcctCode(db::Database& db, const SubCodeChange& change);
// The part after "UPDATE JEVSUBS" (or JEVSUBS2) of the change of the vouchers' postings.
QString SubCodeVoucherUpdate(bool byUnit);

// ---- Bank data -----------------------------------------------------------------------------------------

struct BankData {
    QString name;
    QString address;
    QString acctNum;
    bool operator==(const BankData&) const = default;
};

// The BANKS code of a bank subsidiary: the fund code, the economic unit ("00" outside the General Fund) and
// the subsidiary code. Refuses a subsidiary code that is empty or makes the code wider than BANKS holds.
QString BankDataCode(const QString& fundCode, const QString& econUnit, const QString& subCode);
// The stored bank data of that code, or nothing.
std::optional<BankData> ReadBankData(db::Database& db, const QString& code);
// Update, else insert, under that code. With `shown` (what ReadBankData gave when the dialog showed it) the
// stored data must still be as shown (none stored still none): another workstation's change since is refused
// with ChartAcctError, nothing written.
void WriteBankData(db::Database& db, const QString& code, const BankData& data,
                   const std::optional<BankData>* shown = nullptr);

// ---- Hidden commands -----------------------------------------------------------------------------------

// The 231 accounts that require a responsibility center.
const QStringList& RCRequiredAcctCodes();
// Sets CHART.RCREQUIRED to "Y" for those accounts; others keep theirs. Returns the accounts changed.
int SetupRCRequiredAccts(db::Database& db);

// Every approved voucher's number becomes fund + "-" + yyyy-mm- of its date + "-" + the old number, in the
// header, every detail table and the advance links that name it. Refuses when a voucher lacks a date or a
// fund. Returns the vouchers renumbered. A number too long for the column is refused by the database.
int RenumberJEVs(db::Database& db);

// The first migration button: lines of code TAB name. A code without "-" is a heading: its name is kept and
// the line skipped; every other line is a subsidiary with the name less its first (heading length + 1)
// characters, cut to nameWidth. Empty lines are skipped.
QList<SubsidiaryRow> ParseMigrationText(const QString& text, int nameWidth);
// The second: each row into the fund's chart its name points to ("SEF " the SEF, "TF " the trust funds'
// "300" chart, otherwise the General Fund with unit "01", or "20" when the name holds "20%"), its code split
// at the first "-" into account and subsidiary code (left-padded with "0" to two characters). One
// transaction.
void WriteMigratedSubsidiaries(db::Database& db, const QList<SubsidiaryRow>& rows);

} // namespace vantor::masters
