#pragma once
// What every print and workbook of the unliquidated advances heads itself with: the program's first
// heading line, the advance account's name, the as-of date and the four signatories Refresh read from
// CONFIG.
#include "ledgers/Unliquidated.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace vantor {

struct AdvanceHeading {
    QString Heading1; // HeadingLine1
    QString AccountName;
    QDate AsOf;
    QString PreparedBy, PreparedByPosition, Accountant, AccountantPosition;

    // "As of March 31, 2024".
    QString asOfLine() const {
        return QStringLiteral("As of ") +
               QLocale(QLocale::English).toString(AsOf, QStringLiteral("MMMM d, yyyy"));
    }
    // The as-of date in the status print's short heads ("03/31/24").
    QString shortAsOf() const { return AsOf.toString(QStringLiteral("MM/dd/yy")); }

    static AdvanceHeading of(const UnliquidatedList& list, const QDate& asOf, const QString& heading1) {
        return AdvanceHeading{
            heading1,        list.AccountName,       asOf, list.PreparedBy, list.PreparedByPosition,
            list.Accountant, list.AccountantPosition};
    }
};

} // namespace vantor
