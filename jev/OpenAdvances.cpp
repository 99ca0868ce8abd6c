#include "jev/OpenAdvances.h"

#include "jev/JEVRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor {

LookupRequest OpenAdvancesSelect(const QString& acctCode, const QString& subAcctCode,
                                 const QString& sub2Code) {
    const bool level2 = !sub2Code.trimmed().isEmpty();

    // The postings are read from the subsidiary (or level-2) breakdown through its account index; each
    // posting's header comes by number and gives the date and the particulars and says whether the voucher
    // itself settles another one. The open test asks the index on JEVH.ADVANCEJEV whether any header names
    // the voucher. The plans are named: with the statistics of a young database Firebird would otherwise AND
    // the unselective advance index into the header lookup of every posting.
    LookupRequest r;
    r.Sql = level2 ? QStringLiteral("SELECT H.JEVNUM, H.JEVDATE, H.PARTICULARS, S.DEBIT, S.CREDIT"
                                    " FROM JEVSUBS2 S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                                    " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB"
                                    " AND S.SUB2CODE = :SUB2")
                   : QStringLiteral("SELECT H.JEVNUM, H.JEVDATE, H.PARTICULARS, S.DEBIT, S.CREDIT"
                                    " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                                    " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB");
    if (IsAdvanceAcctCode(acctCode)) r.Sql += QStringLiteral(" AND S.DEBIT > 0");
    if (IsPayableAcctCode(acctCode)) r.Sql += QStringLiteral(" AND S.CREDIT > 0");
    r.Sql +=
        QStringLiteral(" AND COALESCE(H.ADVANCEJEV, '') = ''"
                       " AND NOT EXISTS (SELECT 1 FROM JEVH L WHERE L.ADVANCEJEV = H.JEVNUM"
                       " PLAN (L INDEX (JEV_LIQ_IX)))") +
        (level2 ? QStringLiteral(" PLAN SORT (JOIN (S INDEX (JEVSUBS2_ACCT_SUB), H INDEX (JEVH_JEVNUM)))")
                : QStringLiteral(" PLAN SORT (JOIN (S INDEX (JEVSUBS_ACCT_SUB), H INDEX (JEVH_JEVNUM)))")) +
        QStringLiteral(" ORDER BY H.JEVDATE, H.JEVNUM");
    r.Params = {{QStringLiteral("ACCT"), acctCode.trimmed()}, {QStringLiteral("SUB"), subAcctCode.trimmed()}};
    if (level2) r.Params.append({QStringLiteral("SUB2"), sub2Code.trimmed()});
    r.SearchField = QStringLiteral("JEVNUM");
    r.ReturnField = QStringLiteral("JEVNUM");
    return r;
}

QList<OpenAdvance> LoadOpenAdvances(db::Database& db, const QString& acctCode, const QString& subAcctCode,
                                    const QString& sub2Code) {
    const bool advance = IsAdvanceAcctCode(acctCode);
    const bool payable = IsPayableAcctCode(acctCode);
    const LookupRequest select = OpenAdvancesSelect(acctCode, subAcctCode, sub2Code);

    QList<OpenAdvance> rows;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(select.Sql);
    BindLookupParams(q, select);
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
