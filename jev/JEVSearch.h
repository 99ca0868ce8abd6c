#pragma once
// The voucher window's searches and name look-ups, as requests for the shared lookup dialog. The browse
// page finds a voucher by one of the numbers it carries, by words of its particulars or by its payee; the
// record page fills its boxes from the payor, payee and personnel lists, earlier payees of checks and the
// trust-fund projects, and proposes the next check number.
//
// What the user typed only ever travels as a bound parameter, and is matched literally: "begins with" is
// STARTING WITH and "contains" is CONTAINING, neither of which knows wildcards, so "50%" finds only texts
// holding "50%".
//
//     const auto row = picker(this, JEVSearchLookup(JEVSearch::OR, CurrentFundCode, Edit12->text()));
//     if (row) { sJEVNum->setText(row->value("JEVNUM")); SpeedButton3->click(); }
#include "jev/JEVLookup.h"

#include <QString>
#include <optional>

namespace vantor {

namespace db {
class Database;
}

class JEVRecord;

// The browse page's searches other than the JEV number's own (MatchingJEVLookup, jev/JEVBrowse.h).
enum class JEVSearch {
    OR,          // official receipt of a cash receipt, every fund
    Invoice,     // invoice list of a voucher, every fund
    PO,          // purchase-order list of a voucher, every fund
    Check,       // check number of a check disbursement, every fund
    DV,          // disbursement voucher number of a check disbursement, every fund
    OBR,         // obligation request of a responsibility-center row, exactly the text, every fund
    Particulars, // words of the particulars, the fund's vouchers
    CheckPayee,  // payee of a check disbursement, the fund's vouchers
    CashPayee,   // payee of a cash disbursement, the fund's vouchers
};

// The longest text a search takes: longer than any column searched, so a box of this width never keeps a
// user from typing a whole number or name.
constexpr int kSearchTextWidth = 400;

// The lookup of a search for `text` (trimmed). Every search returns the chosen voucher's JEVNUM; `fundCode`
// is used by the searches of one fund only.
LookupRequest JEVSearchLookup(JEVSearch search, const QString& fundCode, const QString& text);

// The name lists of the record page.
enum class JEVNameList { Payor, Payee, Personnel };
// Names of the list that contain `text` in any case, by name; the returned field is NAME.
LookupRequest JEVNameLookup(JEVNameList list, const QString& text);
// The payor list's entry that stands for the whole personnel list.
inline const QString kPersonnelPayor = QStringLiteral("PERSONNEL");

// Payees of the fund's earlier check disbursements containing `text`, newest voucher first; returns PAYEE.
LookupRequest CheckPayeeHistoryLookup(const QString& fundCode, const QString& text);

// The trust-fund projects: the accounts 20201050, 20201070 and 20301010 of the first trust fund's
// subsidiary chart, by account and sub-account.
LookupRequest TrustProjectLookup();
struct TrustProject {
    QString Code; // the seventh and eighth digits of the account, then the sub-account: "100003"
    QString Name;
};
// The project a chosen row of TrustProjectLookup stands for.
TrustProject TrustProjectOf(const LookupRow& row);

// The next check number after `last`: a whole number plus one, as wide as `last` was (leading zeros kept:
// "000123" gives "000124"); nothing when `last` is not a whole number ("A-12", empty).
std::optional<QString> CheckNumberAfter(const QString& last);
// The bank subsidiary the voucher pays from: the last subsidiary row with an amount under the cash-in-bank
// account; empty when there is none.
QString BankSubsidiaryOf(JEVRecord& record);
// The check number proposed for the fund's bank subsidiary from LASTCHECKNUM, read in a short transaction of
// its own; nothing when no number is on file or the one on file is not a whole number. Throws db::DbError.
std::optional<QString> ProposeCheckNumber(db::Database& db, const QString& fundCode,
                                          const QString& subAcctCode);

} // namespace vantor
