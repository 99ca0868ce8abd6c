/*
 * Lists the property accounts of the chart, reads the assets of one account with an estimate of
 * their depreciation, and lays that list out as a printable report. The estimate depends only on
 * the cost and the whole years of use, so a count for another date needs no stored schedule. Both
 * queries run in read-only transactions. The layout works on the list it is given and reads
 * nothing from the database.
 */
#include "property/PhysicalCount.h"

#include "core/Rounding.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageSetup.h"
#include "platform/report/Printf.h"
#include "platform/report/RowSource.h"

#include <cstdlib>

namespace vantor::property {

const QString kPhysicalCountTitle =
    QStringLiteral("REPORT ON THE PHYSICAL COUNT OF PROPERTY, PLANT AND EQUIPMENT");

QList<PropertyAccount> PropertyAccounts(db::Database& db) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    // As text, "10705020" lies between the bounds because "107" is its prefix and '7' sorts before
    // '9'. A longer code that begins with "1099" sorts after the upper bound and is left out.
    q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME FROM CHART WHERE ACCTCODE >= '107' AND ACCTCODE <= '1099'"
                            " ORDER BY ACCTCODE"));
    QList<PropertyAccount> out;
    for (q.open(); !q.eof(); q.next()) {
        const QString code = q.field(0).asString().trimmed();
        // The length is tested first because code[7] needs eight characters. "10705020" stays,
        // "10705021" is skipped.
        if (code.size() < 8 || code[7] != QLatin1Char('0')) continue;
        out.append({code, q.field(1).asString().trimmed()});
    }
    w.commit();
    return out;
}

int UsedYears(const QDate& acquired, const QDate& today) {
    if (!acquired.isValid() || !today.isValid()) return 0;
    const qint64 days = std::llabs(acquired.daysTo(today));
    // Multiplying by 4 keeps the division in whole numbers: 365 days give 1460 / 1461 = 0 years,
    // 366 days give 1464 / 1461 = 1.
    return static_cast<int>(days * 4 / 1461); // ÷ 365.25, fraction dropped
}

Currency EstimatedDepreciation(Currency cost, int usedYears) {
    // 9/200 is nine tenths spread over twenty years. A cost of 10,000.00 after 5 years gives
    // 10,000 × 45 / 200 = 2,250.00; at 20 years the factor is 180/200, which is exactly the cap.
    const Currency estimate = MulDivEven(cost, 9 * static_cast<int64_t>(usedYears), 200);
    const Currency cap = MulDivEven(cost, 9, 10);
    // For a negative cost std::min would choose the larger reduction: with −1,000.00 after 5 years
    // it would take −900.00 instead of −225.00. Such a cost therefore keeps the plain estimate.
    return cost.isNegative() ? estimate : std::min(estimate, cap);
}

QList<CountedAsset> CountAssets(db::Database& db, const QString& accountCode, const QDate& today) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT ASSETNUMBER, ASSETNAME, PURCHASECOST, PURCHASEDATE, USEFULLIFE FROM ASSETS"
                            " WHERE ASSETACCTCODE = ? ORDER BY ASSETNUMBER"));
    q.bind(0, accountCode.trimmed());
    QList<CountedAsset> out;
    for (q.open(); !q.eof(); q.next()) {
        CountedAsset a;
        a.Number = q.field(0).asString().trimmed();
        a.Name = q.field(1).asString().trimmed();
        // A NULL column leaves the member at its default. Without a purchase date UsedYears
        // returns 0, so the asset shows no depreciation and its book value equals its cost.
        if (!q.field(2).isNull()) a.PurchaseCost = q.field(2).asCurrency();
        if (!q.field(3).isNull()) a.Date = q.field(3).asDate();
        if (!q.field(4).isNull()) a.UsefulLife = q.field(4).asInt();
        a.UsedLife = UsedYears(a.Date, today);
        a.Depr = EstimatedDepreciation(a.PurchaseCost, a.UsedLife);
        a.BookValue = a.PurchaseCost - a.Depr;
        out.append(a);
    }
    w.commit();
    return out;
}

PhysicalCountReport LayoutPhysicalCount(const PropertyAccount& account, const QList<CountedAsset>& assets,
                                        const QString& heading1, const QString& heading2) {
    using namespace report;
    PhysicalCountReport out;
    Report& r = out.Report;
    r.title = kPhysicalCountTitle;
    r.page = PageSetup::paper(PaperKind::Letter, Orientation::Landscape);
    r.page.margins = Margins::all(fromMm(10));
    const qreal width = r.page.paperSize().width() - 2 * fromMm(10);

    // Columns: Asset, Asset No., Acquisition Cost, Year Acquired, Depr., Net Book Value.
    const qreal xName = 0, wName = width - 620;
    // The five columns from here on are 110 + 130 + 100 + 130 + 150 = 620 wide, the figure taken
    // off the name column above. Changing one of these widths means changing that figure too, or
    // the table no longer fills the page width.
    const qreal xNum = xName + wName, wNum = 110;
    const qreal xCost = xNum + wNum, wCost = 130;
    const qreal xYear = xCost + wCost, wYear = 100;
    const qreal xDepr = xYear + wYear, wDepr = 130;
    const qreal xBook = xDepr + wDepr, wBook = 150;

    Band& title = r.titleBand.emplace(130);
    title.label(heading1, {0, 0, width, 18}).center().bold().named("Heading1");
    title.label(heading2, {0, 18, width, 18}).center().named("Heading2");
    title.label(kPhysicalCountTitle, {0, 44, width, 18}).center().bold().named("Title");
    title.label(account.Code + QStringLiteral("  ") + account.Name, {0, 72, width, 18}).named("Account");
    title.hline(0, width, 94);
    title.label(QStringLiteral("Asset"), {xName, 100, wName, 18}).bold();
    title.label(QStringLiteral("Asset No."), {xNum, 100, wNum, 18}).bold();
    title.label(QStringLiteral("Acquisition Cost"), {xCost, 100, wCost, 18}).bold().right();
    title.label(QStringLiteral("Year Acquired"), {xYear, 100, wYear, 18}).bold().center();
    title.label(QStringLiteral("Depr."), {xDepr, 100, wDepr, 18}).bold().right();
    title.label(QStringLiteral("Net Book Value"), {xBook, 100, wBook, 18}).bold().right();
    title.hline(0, width, 122);

    const QString money = QStringLiteral(",0.00;(,0.00)");
    r.detail.height = 18;
    // The 6 units taken off keep a long name clear of the asset number.
    r.detail.field(QStringLiteral("Name"), {xName, 0, wName - 6, 16});
    r.detail.field(QStringLiteral("Number"), {xNum, 0, wNum, 16});
    r.detail.field(QStringLiteral("PurchaseCost"), {xCost, 0, wCost, 16}, money).right();
    r.detail.field(QStringLiteral("Year"), {xYear, 0, wYear, 16}).center();
    r.detail.field(QStringLiteral("Depr"), {xDepr, 0, wDepr, 16}, money).right();
    r.detail.field(QStringLiteral("BookValue"), {xBook, 0, wBook, 16}, money).right();

    // The total is worked out here from the whole list and printed as a fixed label, so it doesn't
    // depend on the pages or rows being printed.
    Currency total;
    for (const CountedAsset& a : assets)
        total += a.BookValue;
    Band& summary = r.summary.emplace(30);
    summary.hline(0, width, 2);
    summary.label(printfAmount(QStringLiteral("%12.2n"), total), {xBook, 8, wBook, 16})
        .right()
        .bold()
        .named("Total");

    // The lambda captures its own copy of the list, since the report may be printed after the
    // caller's list is gone.
    const QList<CountedAsset> rows = assets;
    out.Rows = std::make_shared<FunctionRows>(rows.size(), [rows](int row, const QString& field) -> QVariant {
        const CountedAsset& a = rows[row];
        // These names must match the ones given to r.detail.field above; any other name yields an
        // empty value.
        if (field == QLatin1String("Name")) return a.Name;
        if (field == QLatin1String("Number")) return a.Number;
        if (field == QLatin1String("PurchaseCost")) return QVariant::fromValue(a.PurchaseCost);
        if (field == QLatin1String("Year")) return a.Date.isValid() ? QString::number(a.Date.year()) : QString();
        if (field == QLatin1String("Depr")) return QVariant::fromValue(a.Depr);
        if (field == QLatin1String("BookValue")) return QVariant::fromValue(a.BookValue);
        return {};
    });
    // The report holds a plain pointer, so out.Rows must be kept for as long as the report is
    // used. Returning or copying the struct leaves the pointer valid, because the row source
    // itself stays where it is.
    r.rows = out.Rows.get();
    return out;
}

} // namespace vantor::property
