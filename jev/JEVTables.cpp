/*
 * Answers fixed questions about voucher storage: which table and columns hold the header, which
 * tables hold the details, and when the check lists are shown.
 */
#include "jev/JEVTables.h"

#include "core/TableNames.h"
#include "jev/JEVRecord.h"

namespace vantor {

QString HeaderTableName(bool pending) {
    return pending ? QStringLiteral("TMPJEVH") : QStringLiteral("JEVH");
}

const QStringList& JEVDetailTables() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const QStringList tables{
        QStringLiteral("JEVD"),     QStringLiteral("JEVSUBS"),   QStringLiteral("JEVSUBS2"),
        SideTableName(kJournalCKD), SideTableName(kJournalCOL),  SideTableName(kJournalCSD),
        SideTableName(kJournalOTH), QStringLiteral("INVOICE"),   QStringLiteral("PO"),
        QStringLiteral("JEVCC"),    QStringLiteral("JEVDATACF"), QStringLiteral("JEVDMULTICHK")};
    return tables;
}

QString JEVHeaderColumns() {
    return QStringLiteral("JEVNUM, JEVDATE, JEVTYPE, PREPAREDBY, APPROVEDBY, PARTICULARS, FUNDCODE, AMOUNT,"
                          " CASHFLOWJEV, COSTCENTER, XTRA1, XTRA2, TRANDATE, ECONUNIT, ADVANCEJEV, USERID,"
                          " TFPROJ, SIDE, CLOSINGJEV, APPROVER");
}

bool CheckListsShown(const QString& mode) {
    // A null or blank mode counts as empty and gives true; the comparison is case-sensitive, so
    // "mooe" gives false.
    const QString m = mode.trimmed();
    return m.isEmpty() || m == QStringLiteral("MOOE") || m == QStringLiteral("CO");
}

} // namespace vantor
