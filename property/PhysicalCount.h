#pragma once
// The physical count of one property account: its assets with cost, years in use and an estimate of their
// accumulated depreciation (a fixed twenty-year life and a tenth of the cost left at its end, never more than
// nine tenths of the cost), and the print of that list.
//
//     const QList<CountedAsset> list = CountAssets(db, "10705020", Today());
//     previewReport(LayoutPhysicalCount(account, list, HeadingLine1, HeadingLine2).layout(), ...);
#include "platform/db/Currency.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

namespace vantor::db {
class Database;
}

namespace vantor::property {

struct PropertyAccount {
    QString Code;
    QString Name;
};
// The chart's accounts from "107" to "1099" (compared as text) whose code has "0" as its eighth character.
QList<PropertyAccount> PropertyAccounts(db::Database& db);

struct CountedAsset {
    QString Number;
    QString Name;
    Currency PurchaseCost;
    Currency Depr;
    Currency BookValue;
    QDate Date;
    int UsefulLife = 0;
    int UsedLife = 0;
};
// Whole years between the two dates, a year counted as 365.25 days, either way round.
int UsedYears(const QDate& acquired, const QDate& today);
// Nine tenths of the cost over twenty years per year of use, to four places (halves to even), at most nine
// tenths of the cost.
Currency EstimatedDepreciation(Currency cost, int usedYears);
// The assets of the account by number, with the estimate as of `today`.
QList<CountedAsset> CountAssets(db::Database& db, const QString& accountCode, const QDate& today);

extern const QString kPhysicalCountTitle; // "REPORT ON THE PHYSICAL COUNT OF PROPERTY, PLANT AND EQUIPMENT"

// The print: Letter landscape with 10 mm margins; the heading lines, the title, the account, the column
// headings, a line per asset and the total of the net book values.
struct PhysicalCountReport {
    report::Report Report;
    std::shared_ptr<report::RowSource> Rows; // what Report.rows points to
};
PhysicalCountReport LayoutPhysicalCount(const PropertyAccount& account, const QList<CountedAsset>& assets,
                                        const QString& heading1, const QString& heading2);

} // namespace vantor::property
