/*
 * Turns the window's choice into a scope and builds the folder name from it. ResolveRRRScope looks
 * up the unit or trust fund by name through firstCode, then applies the same code check that
 * folder() repeats, so a bad code becomes a message there and an exception here.
 */
#include "statements/RRRScope.h"

#include "core/TableNames.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor::statements {

namespace {

// Empty both when no row matches and when the first row's code is blank; where names repeat, the
// callers' ORDER BY makes the lowest code win.
QString firstCode(db::Transaction& tr, const QString& sql, const QString& name) {
    db::Query q(tr.database(), tr);
    q.setSql(sql);
    q.bind(0, name);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

QString badCode(const QString& code) {
    return QStringLiteral("The fund code \"%1\" cannot name a template folder.").arg(code);
}

} // namespace

QString RRRScope::folder() const {
    const QString code = folderCode();
    // A unit's code such as "10001" follows a different rule from a plain fund code such as "100"
    // or "30000".
    const bool ok = UnitFilter ? IsValidUnitFundCode(code) : IsValidFundCode(code, true);
    if (!ok) throw InvalidTableName(badCode(code));
    return QStringLiteral("templates ") + code;
}

QString EconCodeOfUnit(db::Transaction& tr, const QString& unitText) {
    // Codes below '01' are left out, so "00" comes back only as the fallback for an unknown name.
    const QString code =
        firstCode(tr,
                  QStringLiteral("SELECT CODE FROM ECONUNITS WHERE UPPER(TRIM(NAME)) = ? AND CODE >= '01' "
                                 "ORDER BY CODE"),
                  unitText.trimmed().toUpper());
    return code.isEmpty() ? QStringLiteral("00") : code;
}

RRRScopeResult ResolveRRRScope(db::Transaction& tr, const RRRChoice& choice) {
    RRRScope s;
    switch (choice.Fund) {
    case RRRFund::None:
        return {std::nullopt, QStringLiteral("Please select a fund.")};
    case RRRFund::General:
        if (choice.EconUnitText.isEmpty())
            return {std::nullopt, QStringLiteral("Please select General Fund Type")};
        s.FundCode = QStringLiteral("100");
        if (choice.EconUnitText != kRRRConsolidated) {
            s.EconCode = EconCodeOfUnit(tr, choice.EconUnitText);
            s.UnitFilter = true;
        }
        break;
    case RRRFund::SEF:
        s.FundCode = QStringLiteral("200");
        break;
    case RRRFund::Trust: {
        if (choice.TrustText.isEmpty())
            return {std::nullopt, QStringLiteral("Please select specific Trust Fund")};
        if (choice.TrustText == kRRRConsolidated) {
            s.FundCode = QStringLiteral("30000");
            break;
        }
        const QString code =
            firstCode(tr, QStringLiteral("SELECT CODE FROM TRUSTFUNDLIST WHERE TRIM(NAME) = ? ORDER BY CODE"),
                      choice.TrustText.trimmed());
        // Without this refusal an unknown name would leave the bare prefix "300", which names no
        // single trust fund.
        if (code.isEmpty()) return {std::nullopt, QStringLiteral("Error: Trust Fund Code")};
        s.FundCode = QStringLiteral("300") + code;
        break;
    }
    }
    const QString code = s.folderCode();
    if (!(s.UnitFilter ? IsValidUnitFundCode(code) : IsValidFundCode(code, true)))
        return {std::nullopt, badCode(code)};
    return {s, {}};
}

} // namespace vantor::statements
