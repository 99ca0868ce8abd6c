#pragma once
// The transmittal list: one month's vouchers of a fund grouped by journal (general journal, cash receipts,
// cash disbursement, check disbursement, in that order), each journal a heading row, one row per voucher
// (number and particulars, by number) and a total row "TOTAL - n". The unit list is the schedules window's,
// so the remembered position (INI Save Schedule2EconUnit) names the same unit in both windows:
// "CONSOLIDATED" (every unit), "PROPER" (unit 01), then the enterprises above "02".
//
//     const std::optional<QString> unit = TransmittalUnit(tr, "100", "PROPER");   // "01"
//     FillTransmittal(tr, {"100", 2024, 3, unit}, rows);
//     WriteTransmittalSheet(rows, app.workbook().sheet(1));   // a new workbook: A 18.14, B 80
#include "platform/data/MemTable.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace vantor::db {
class Transaction;
}
namespace vantor::xlsx {
class Worksheet;
}

namespace vantor::journals {

inline const QString kConsolidated = QStringLiteral("CONSOLIDATED");
inline const QString kProper = QStringLiteral("PROPER");

// The unit list: "CONSOLIDATED", "PROPER", then the trimmed, upper-cased NAME of every ECONUNITS row whose
// CODE is above "02" as text, by CODE ("02", every enterprise together, is no choice here). Runs on `tr`
// (active). Throws db::DbError.
QStringList TransmittalUnitList(db::Transaction& tr);

// The unit condition of a choice: none (nullopt) for a fund other than "100" and for "CONSOLIDATED"; "01"
// for "PROPER"; otherwise the trimmed CODE of the unit whose name, trimmed and upper-cased, is the list's
// text ("00", matching no voucher, when none is). Runs on `tr` (active). Throws db::DbError.
std::optional<QString> TransmittalUnit(db::Transaction& tr, const QString& fundCode, const QString& unitText);

struct TransmittalQuery {
    QString FundCode;
    int Year = 0;
    int Month = 0; // 1 to 12
    std::optional<QString> EconUnit;
};

// The one statement of the list (parameters :FUND, :FIRSTDAY, :AFTERDAY, and :UNIT with a unit): the month's
// vouchers of the four journals by number, from JEVH_FUND_DATE.
QString TransmittalSql(bool unitCondition);

// The table: JevNum (text 30), Particulars (text 500).
void DefineTransmittal(data::MemTable& rows);

// "TOTAL - 1,234": the count as "%12.0n" gives it, trimmed.
QString TransmittalTotal(qint64 count);

// The list into `rows` (defined here). Runs on `tr` (active; the caller commits). Throws db::DbError.
void FillTransmittal(db::Transaction& tr, const TransmittalQuery& query, data::MemTable& rows);

// The list from row 1 of `sheet`: A the number, B the particulars, headings and totals included; column A
// 18.14 characters wide, B 80.
void WriteTransmittalSheet(const data::MemTable& rows, xlsx::Worksheet& sheet);

// "2024 March transmittal.xls"
QString TransmittalOutputName(int year, int month);

} // namespace vantor::journals
