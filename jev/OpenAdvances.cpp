#include "jev/OpenAdvances.h"

#include "jev/JEVRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor {

QList<OpenAdvance> LoadOpenAdvances(db::Database& db, const QString& acctCode, const QString& subAcctCode,
                                    const QString& sub2Code) {
    const bool advance = IsAdvanceAcctCode(acctCode);
    const bool payable = IsPayableAcctCode(acctCode);
    const bool level2 = !sub2Code.trimmed().isEmpty();

    // The postings are read from the subsidiary (or level-2) breakdown; the voucher header gives the date
    // and the particulars and says whether the voucher itself settles another one. The open test asks the
    // index on JEVH.ADVANCEJEV whether any header names the voucher.
    QString sql = level2 ? QStringLiteral("SELECT H.JEVNUM, H.JEVDATE, H.PARTICULARS, S.DEBIT, S.CREDIT"
                                          " FROM JEVSUBS2 S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                                          " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB"
                                          " AND S.SUB2CODE = :SUB2")
                         : QStringLiteral("SELECT H.JEVNUM, H.JEVDATE, H.PARTICULARS, S.DEBIT, S.CREDIT"
                                          " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                                          " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB");
    if (advance) sql += QStringLiteral(" AND S.DEBIT > 0");
    if (payable) sql += QStringLiteral(" AND S.CREDIT > 0");
    sql += QStringLiteral(" AND (H.ADVANCEJEV IS NULL OR H.ADVANCEJEV = '')"
                          " AND NOT EXISTS (SELECT 1 FROM JEVH L WHERE L.ADVANCEJEV = H.JEVNUM)"
                          " ORDER BY H.JEVDATE, H.JEVNUM");

    QList<OpenAdvance> rows;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(sql);
    q.bind(QStringLiteral("ACCT"), acctCode.trimmed());
    q.bind(QStringLiteral("SUB"), subAcctCode.trimmed());
    if (level2) q.bind(QStringLiteral("SUB2"), sub2Code.trimmed());
    for (q.open(); !q.eof(); q.next()) {
        OpenAdvance a;
        a.JevNum = q.field(QStringLiteral("JEVNUM")).asString().trimmed();
        a.JEVDate = q.field(QStringLiteral("JEVDATE")).asDate();
        a.Particulars = q.field(QStringLiteral("PARTICULARS")).asString().trimmed();
        if (advance)
            a.Amount = q.field(QStringLiteral("DEBIT")).asCurrency();
        else if (payable)
            a.Amount = q.field(QStringLiteral("CREDIT")).asCurrency();
        rows << a;
    }
    q.close();
    work.commit();
    return rows;
}

} // namespace vantor
