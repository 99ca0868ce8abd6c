#pragma once
// The schedule of outstanding checks as a workbook: the template "outstanding checks.xlsx" of the fund's
// folder filled on its "Sheet1": the report heading in A3, the fund in A7, "For the Month Ended March 31,
// 2024" in A8, and from row 11 the checks in list order, each year's first check after a row that holds only
// the year (column B); a check row holds the month's name, its day, number, payee and amount (columns A, C to
// F).
#include "bank/RecordRoad.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vantor::xlsx {
class Worksheet;
}

namespace vantor::bank {

inline const QString kOutstandingTemplate = QStringLiteral("outstanding checks.xls");

// "2024 March outstanding checks.xls" (the workbook layer makes it ".xlsx").
QString OutstandingWorkbookName(const QDate& monthDay);

void FillOutstandingChecks(xlsx::Worksheet& sheet, const QString& heading, const QString& fundCaption,
                           const QDate& lastDay, const QList<ListedCheck>& checks);

} // namespace vantor::bank
