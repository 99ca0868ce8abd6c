#pragma once
// Whose revenues and receipts a run of the report covers: the General Fund (consolidated or one economic
// unit), the Special Education Fund, one trust fund or all trust funds together. The window's choice (the
// checked fund button and the text of the unit or trust-fund list) becomes the fund code and unit code that
// the collections filter on and that name the scope's template folder ("templates 10001").
//
//     RRRScopeResult r = ResolveRRRScope(tr, {RRRFund::General, cbEconUnit->currentText(), {}});
//     if (!r.scope) { prompts().error(this, r.message); return; }
//     QString folder = r.scope->folder();  // "templates 10001"
#include <QString>
#include <optional>

namespace vantor::db {
class Transaction;
}

namespace vantor::statements {

// The first entry of the unit and trust-fund lists.
inline const QString kRRRConsolidated = QStringLiteral("[CONSOLIDATED]");

enum class RRRFund { None, General, SEF, Trust };

// The window's choice as its controls show it.
struct RRRChoice {
    RRRFund Fund = RRRFund::None;
    QString EconUnitText; // the units list's text (upper-cased names), empty when nothing is chosen
    QString TrustText;    // the trust-fund list's text, empty when nothing is chosen
};

struct RRRScope {
    QString FundCode;                        // "100", "200", "300" + trust code, or "30000"
    QString EconCode = QStringLiteral("00"); // the General Fund's unit; "00" for every other scope
    bool UnitFilter = false;                 // the General Fund with one unit chosen

    bool allTrustFunds() const { return FundCode == QLatin1String("30000"); }
    // The scope's folder code: the fund code, followed by the unit code for one unit of the General Fund.
    QString folderCode() const { return UnitFilter ? FundCode + EconCode : FundCode; }
    // "templates " + folderCode(). Throws InvalidTableName when the code is no fund or unit code, so a
    // code read from the database can never lead a path elsewhere.
    QString folder() const;
};

struct RRRScopeResult {
    std::optional<RRRScope> scope;
    QString message; // why there is none, in the words the user is shown
};

// The scope of the choice. The unit is the ECONUNITS row whose upper-cased, trimmed NAME is the units list's
// text ("[CONSOLIDATED]" keeps "00" and sums every unit; a name no longer on file keeps "00" as the unit,
// which no voucher of the fund carries); the trust fund the TRUSTFUNDLIST row whose trimmed NAME is the
// trust-fund list's text. Refusals: no fund button checked "Please select a fund.", the General Fund without
// a unit "Please select General Fund Type", a trust fund not chosen "Please select specific Trust Fund", a
// name not in the list "Error: Trust Fund Code", and a code that cannot name a folder. Throws db::DbError.
RRRScopeResult ResolveRRRScope(db::Transaction& tr, const RRRChoice& choice);

// The trimmed CODE of the ECONUNITS row named `unitText` (upper-cased, trimmed NAME), "00" when none.
QString EconCodeOfUnit(db::Transaction& tr, const QString& unitText);

} // namespace vantor::statements
