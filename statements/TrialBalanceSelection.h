#pragma once
// What "Open Trial Balance" hands to the computation: the period, the fund read once when the button was
// pressed, the scope radio that was marked and the enterprise named in the unit list, the "As of" date and
// the "Post Closing" view. The computation works from this value alone, so a fund button pressed in another
// window meanwhile changes nothing of a running computation.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vantor::db {
class Transaction;
}

namespace vantor::statements {

// The marked radio of the selection page. The General Fund's three radios are hidden for other funds but
// keep their mark; "Consolidated ALL FUNDS" is offered for every fund.
enum class TrialBalanceScope {
    None,         // no radio marked
    Consolidated, // the General Fund: the proper and every enterprise
    Proper,       // the General Fund's unit "01"
    Enterprise,   // the General Fund's unit named in the unit list
    AllFunds,     // every fund and every unit
};

struct TrialBalanceSelection {
    int Year = 0;     // the selected year
    int Month = 0;    // 1 = January
    QString FundCode; // CurrentFundCode, trimmed, when the button was pressed
    TrialBalanceScope Scope = TrialBalanceScope::None;
    QString EconUnitName;      // the unit list's text (upper case), for the "Enterprise" scope
    std::optional<QDate> AsOf; // set when "As of" is marked: the period ends on that date
    bool PostClosing = false;  // "Post Closing" marked

    // The first day of the month, and the day the period ends: the "As of" date when set, else the month's
    // last day. Invalid dates when the year or month is missing.
    QDate monthStart() const;
    QDate periodEnd() const;
};

// The value of [Save] ENTERPRISE that a scope radio writes: "CONSOLIDATED", "PROPER", "ENTERPRISE" or
// "ALLFUNDS"; empty for None.
QString ScopeSetting(TrialBalanceScope scope);
// The radio a stored [Save] ENTERPRISE value marks; None for any other value.
TrialBalanceScope ScopeFromSetting(const QString& value);

// The names the "Enterprise" unit list offers: the ECONUNITS rows whose CODE is greater than "01", by CODE,
// each trimmed and upper-cased, handed to `add` as they are read (so a failure part-way leaves the names
// read so far with the caller).
void ReadEnterpriseUnitNames(db::Transaction& tr, const std::function<void(const QString&)>& add);

} // namespace vantor::statements
