#pragma once
// The report of checks issued: the checks of a fund's check-disbursement vouchers over a period, each with
// the amount its voucher credits to cash in bank; the purpose kept with each check; the print "REPORT OF
// CHECKS ISSUED" and the workbook of the list.
//
//     const QList<IssuedCheck> rows = LoadChecksIssued(db, {"100", QDate(2024, 3, 1), QDate(2024, 3, 31)});
#include "platform/db/Currency.h"
#include "platform/report/PageModel.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace vantor::db {
class Database;
}
namespace vantor::data {
class MemTable;
}
namespace vantor::xlsx {
class Worksheet;
}

namespace vantor::checks {

struct ChecksIssuedQuery {
    QString FundCode;
    QDate First, Last; // both days included
    // The filter: texts the payee and the voucher's particulars contain (any case). Set: only vouchers with
    // check data are listed.
    std::optional<QString> Payee, Nature;
    bool filtered() const { return Payee.has_value() || Nature.has_value(); }
};

struct IssuedCheck {
    QDate ChkDate;
    QString CheckNum, DVNum;
    QString Particulars; // the payee
    QString Nature;      // the voucher's particulars
    std::optional<Currency> Amount;
    QString JevNum, Purpose;
};

// The select of the list (the benches plan it) and its parameters.
struct ChecksIssuedStatement {
    QString Sql;
    QList<std::pair<QString, QVariant>> Params;
};
ChecksIssuedStatement ChecksIssuedSql(const ChecksIssuedQuery& q);

// The period's checks, in one read: a check-disbursement voucher that credits no cash in bank is left out.
QList<IssuedCheck> LoadChecksIssued(db::Database& db, const ChecksIssuedQuery& q);

// The purposes offered for a check, in order.
QStringList ReadCheckPurposes(db::Database& db);
// Keeps `purpose` (trimmed, at most 20 characters; empty clears it) with the voucher's check data, and adds
// a new one to the purposes offered. Throws db::DbError, changing nothing, when the voucher has no check
// data.
void SetCheckPurpose(db::Database& db, const QString& jevNum, const QString& purpose);

// The table behind the grid and the print.
void DefineChecksIssuedFields(data::MemTable& table);
void FillChecksIssuedTable(data::MemTable& table, const QList<IssuedCheck>& rows);
IssuedCheck IssuedCheckOf(const data::MemTable& table, int row);
Currency ChecksIssuedTotal(const data::MemTable& table);

struct ChecksIssuedHeading {
    QString HeadingLine1;
    QDate First, Last;
    QDateTime Printed;
};
// "mmm d,yyyy", as the window shows the period.
QString PeriodDay(const QDate& day);
report::PageModel LayoutChecksIssued(const data::MemTable& table, const ChecksIssuedHeading& heading);

// From row 5: B the check date, C the number, D the DV number, F the payee, G the nature, H the amount (only
// when not zero).
void WriteChecksIssuedSheet(xlsx::Worksheet& sheet, const data::MemTable& table);
// "Checks Issued 2024-03-01 to 2024-03-31.xlsx" under "reports"; false after a message when it cannot be
// written.
bool ExportChecksIssued(QWidget* parent, const data::MemTable& table, const QDate& first, const QDate& last);

// A LIKE pattern that finds `text` anywhere, "%" and "_" in it taken as they are (with ESCAPE '\').
QString ContainsPattern(const QString& text);

} // namespace vantor::checks
