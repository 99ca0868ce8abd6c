/*
 * Turns one month's vouchers of a fund into a two-column list grouped by journal, first as records
 * of a memory table and then as worksheet cells. A caller resolves the unit text with
 * TransmittalUnit, passes the result in the query to FillTransmittal, and hands the filled table
 * to WriteTransmittalSheet, which copies it row by row. The database steps run on the caller's
 * transaction and leave it open.
 */
#include "journals/TransmittalList.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Printf.h"
#include "platform/xlsx/Workbook.h"

#include <QLocale>

#include <array>
#include <map>

namespace vantor::journals {

using data::FieldType;

namespace {

struct Journal {
    const char* type;
    const char* title;
};
// The array order is the order of the journals in the list. The types must agree with the IN list
// of TransmittalSql: a type selected there but absent here would be read and then not listed.
constexpr std::array<Journal, 4> kJournals{{{"OTH", "GENERAL JOURNAL"},
                                            {"COL", "CASH RECEIPTS JOURNAL"},
                                            {"CSD", "CASH DISBURSEMENT JOURNAL"},
                                            {"CKD", "CHECK DISBURSEMENT JOURNAL"}}};

} // namespace

QStringList TransmittalUnitList(db::Transaction& tr) {
    QStringList units{kConsolidated, kProper};
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT NAME FROM ECONUNITS WHERE CODE > '02' ORDER BY CODE"));
    for (q.open(); !q.eof(); q.next())
        units << q.field(0).asString().trimmed().toUpper();
    return units;
}

std::optional<QString> TransmittalUnit(db::Transaction& tr, const QString& fundCode,
                                       const QString& unitText) {
    if (fundCode.trimmed() != QLatin1String("100") || unitText == kConsolidated) return std::nullopt;
    if (unitText == kProper) return QStringLiteral("01");
    // The list shows names upper-cased, so the name is matched so too.
    db::Query q(tr.database(), tr);
    // When several units share the name, the lowest CODE wins.
    q.setSql(QStringLiteral("SELECT FIRST 1 CODE FROM ECONUNITS WHERE UPPER(TRIM(NAME)) = ? ORDER BY CODE"));
    q.bind(0, unitText.trimmed().toUpper());
    q.open();
    const QString code = q.eof() ? QStringLiteral("00") : q.field(0).asString().trimmed();
    q.close();
    return code;
}

// The date range is half open, so a JEVDATE carrying a time on the month's last day still falls
// inside. The PLAN clause names the index JEVH_FUND_DATE, so the statement depends on that index
// existing.
QString TransmittalSql(bool unitCondition) {
    return QStringLiteral("SELECT H.JEVNUM, H.PARTICULARS, H.JEVTYPE FROM JEVH H"
                          " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FIRSTDAY AND H.JEVDATE < :AFTERDAY"
                          " AND H.JEVTYPE IN ('OTH', 'COL', 'CSD', 'CKD')") +
           (unitCondition ? QStringLiteral(" AND H.ECONUNIT = :UNIT") : QString()) +
           QStringLiteral(" PLAN SORT (H INDEX (JEVH_FUND_DATE)) ORDER BY H.JEVNUM");
}

void DefineTransmittal(data::MemTable& rows) {
    rows.clearFields();
    rows.addField(QStringLiteral("JevNum"), FieldType::Text, 30);
    rows.addField(QStringLiteral("Particulars"), FieldType::Text, 500);
}

QString TransmittalTotal(qint64 count) {
    return QStringLiteral("TOTAL - ") + report::printfNumber(QStringLiteral("%12.0n"), count).trimmed();
}

void FillTransmittal(db::Transaction& tr, const TransmittalQuery& query, data::MemTable& rows) {
    // Each vector keeps the statement's JEVNUM order; the map only separates the types.
    std::map<QString, std::vector<std::pair<QString, QString>>> byType;
    db::Query q(tr.database(), tr);
    q.setSql(TransmittalSql(query.EconUnit.has_value()));
    const QDate first(query.Year, query.Month, 1);
    q.bind(QStringLiteral("FUND"), query.FundCode.trimmed());
    q.bind(QStringLiteral("FIRSTDAY"), first);
    // For December 2024 this gives January 1, 2025, so the year's end needs no special case.
    q.bind(QStringLiteral("AFTERDAY"), first.addMonths(1));
    // Bound under the same condition that put :UNIT into the statement.
    if (query.EconUnit) q.bind(QStringLiteral("UNIT"), *query.EconUnit);
    for (q.open(); !q.eof(); q.next())
        byType[q.field(2).asString().trimmed()].emplace_back(q.field(0).asString().trimmed(),
                                                             q.field(1).asString().trimmed());
    q.close();

    DefineTransmittal(rows);
    for (const Journal& j : kJournals) {
        rows.appendRecord({QVariant(), QString::fromLatin1(j.title)});
        // operator[] creates an empty list for a journal without vouchers, so its heading and a
        // total for count 0 still appear.
        const auto& vouchers = byType[QString::fromLatin1(j.type)];
        for (const auto& [number, particulars] : vouchers)
            rows.appendRecord({number, particulars});
        rows.appendRecord({TransmittalTotal(static_cast<qint64>(vouchers.size())), QVariant()});
    }
    rows.first();
}

void WriteTransmittalSheet(const data::MemTable& rows, xlsx::Worksheet& sheet) {
    sheet.setColumnWidth(xlsx::Range::parse(u"A:A"), 18.14);
    sheet.setColumnWidth(xlsx::Range::parse(u"B:B"), 80);
    // Record i goes to sheet row i + 1, and an empty field leaves its cell unwritten. Journal
    // titles therefore stand in column B and totals in column A.
    for (int i = 0; i < rows.recordCount(); ++i) {
        const data::Record r = rows.record(i);
        const QString number = r.asString(QStringLiteral("JevNum"));
        const QString particulars = r.asString(QStringLiteral("Particulars"));
        if (!number.isEmpty()) sheet.setText({i + 1, 1}, number);
        if (!particulars.isEmpty()) sheet.setText({i + 1, 2}, particulars);
    }
}

QString TransmittalOutputName(int year, int month) {
    return QString::number(year) + u' ' + QLocale(QLocale::English).monthName(month) +
           QStringLiteral(" transmittal.xls");
}

} // namespace vantor::journals
