/*
 * Builds the list of funds a user can pick and the text keys their records are filed under.
 * LoadFundItems runs two queries one after the other on the caller's transaction, with the fixed
 * SEF item between; the key functions then work from an item's codes alone, never from its
 * displayed text.
 */
#include "core/FundItems.h"

#include "core/TableNames.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor {

namespace {

const QString kGeneralFund = QStringLiteral("100");
const QString kSpecialEducation = QStringLiteral("200");
const QString kNoUnit = QStringLiteral("00");

} // namespace

// Compared as text: "02" and "10" pass, "00" and an empty code do not.
bool IsListedFundUnit(const QString& unitCode) {
    // Every unit from the proper on; only the consolidated view ("00"), which holds no bank account of its
    // own, stays out. Enterprises coded "02" to "09" are listed too, so their accounts can be reconciled.
    return unitCode.trimmed() >= QLatin1String("01");
}

QList<FundItem> LoadFundItems(db::Database& db, db::Transaction& tr) {
    QList<FundItem> items;
    db::Query units(db, tr);
    units.setSql(QStringLiteral("SELECT CODE, NAME FROM ECONUNITS ORDER BY CODE"));
    for (units.open(); !units.eof(); units.next()) {
        const QString code = units.field(0).asString().trimmed();
        if (!IsListedFundUnit(code)) continue;
        items << FundItem{QStringLiteral("GENERAL FUND ") + units.field(1).asString().trimmed().toUpper(),
                          kGeneralFund, code};
    }
    units.close();
    items << FundItem{QStringLiteral("SEF"), kSpecialEducation, kNoUnit};
    db::Query trusts(db, tr);
    trusts.setSql(QStringLiteral("SELECT CODE, NAME FROM TRUSTFUNDLIST ORDER BY CODE"));
    for (trusts.open(); !trusts.eof(); trusts.next()) {
        // The trust code is trimmed before it is joined: "07 " gives "30007".
        const QString fund = QStringLiteral("300") + trusts.field(0).asString().trimmed();
        if (!IsValidFundCode(fund)) continue;
        items << FundItem{QStringLiteral("TRUST FUND ") + trusts.field(1).asString().trimmed().toUpper(),
                          fund, kNoUnit};
    }
    trusts.close();
    return items;
}

QString StatementFundKey(const FundItem& item) {
    // Only the General Fund's key carries the unit: "100" and "02" give "10002".
    if (item.FundCode == kGeneralFund) return kGeneralFund + item.UnitCode;
    return item.FundCode;
}

// Budget keys share the statement keys' form, so a change there changes both.
QString BudgetFundKey(const FundItem& item) {
    return StatementFundKey(item);
}

} // namespace vantor
