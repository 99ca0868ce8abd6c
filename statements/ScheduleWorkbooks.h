#pragma once
// The two workbooks of the schedules window, written from the schedule table in its order:
// - the subsidiary schedules workbook, a new workbook "Schedule of Accounts.xlsx" in Arial Narrow 9: the
//   heading rows, then from row 7 one numbered block per account ("Schedule n <name>", its subsidiaries,
//   "Total" with their sum and "ok", or "not ok <balance>" in red when the sum differs);
// - the receivables and payables workbook from the template "templates/Schedule - Payables.xlsx" (a new
//   workbook when it is missing), saved as "Schedule - Payables.xlsx": title and date in A3 and A4, the
//   template's rows 10 to 13 moved below the data, one row per schedule row from row 9, then a top border
//   and the sum of column E.
// Both are saved under "reports" and handed to the desktop; a file that cannot be written is a message naming
// it, and nothing is left half-written.
#include <QDate>
#include <QString>

class QWidget;

namespace vantor::data {
class MemTable;
}
namespace vantor::xlsx {
class Worksheet;
}

namespace vantor::statements {

inline const QString kSchedulesWorkbookName = QStringLiteral("Schedule of Accounts.xlsx");
inline const QString kPayablesWorkbookName = QStringLiteral("Schedule - Payables.xls");

struct ScheduleWorkbookHeading {
    QString HeadingLine1, HeadingLine2;
    QString Title;       // the schedule's title
    QString FundCaption; // "GENERAL FUND", ...
    QDate AsOf;
};

// The sheet writers (the sheet as found: a new one, or the template's active sheet).
void WriteSchedulesSheet(xlsx::Worksheet& sheet, const data::MemTable& acct,
                         const ScheduleWorkbookHeading& h);
void WriteReceivablesPayablesSheet(xlsx::Worksheet& sheet, const data::MemTable& acct,
                                   const ScheduleWorkbookHeading& h);

// The whole exports: false after a message when the workbook could not be written.
bool ExportSchedulesWorkbook(QWidget* parent, const data::MemTable& acct, const ScheduleWorkbookHeading& h);
bool ExportReceivablesPayables(QWidget* parent, const data::MemTable& acct, const ScheduleWorkbookHeading& h);

} // namespace vantor::statements
