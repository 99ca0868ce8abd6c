#pragma once
// The schedule of an account's subsidiaries, into the first sheet of "SL Schedule.xls": the heading lines in
// A1 and A2, "As of" and the month's last day in A3, the fund caption in A4, the account's code and name in
// A5 and B5, one row per subsidiary from row 7 (code, name, end debit, end credit), and in the row after the
// last the two column sums, the amounts and sums in the accounting format.
#include "ledgers/GeneralLedger.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vantor::xlsx {
class Worksheet;
}

namespace vantor {

inline const QString kScheduleTemplate = QStringLiteral("SL Schedule.xls");

struct ScheduleHeading {
    QString HeadingLine1, HeadingLine2;
    QDate AsOf; // the last day of the chosen month
    QString FundCaption;
    QString AcctCode, AcctName;
};

// Returns the row of the sums.
int ExportSubsidiarySchedule(xlsx::Worksheet& sheet, const ScheduleHeading& heading,
                             const QList<SubsidiaryRow>& subs);

} // namespace vantor
