#include "ledgers/SubsidiaryLedger.h"

#include "ledgers/GeneralLedger.h"
#include "ledgers/LedgerQueries.h"
#include "ledgers/LedgerUnits.h"
#include "platform/db/Query.h"

namespace vantor {

namespace {

bool hasConfigRow(db::Database& db, db::Transaction& tr, const QString& name) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CONFIG WHERE PARAMNAME = :NAME"));
    q.bind(QStringLiteral("NAME"), name);
    q.open();
    return !q.eof();
}

QString sideValue(const char* table, const char* column) {
    return QStringLiteral(
               ", (SELECT FIRST 1 X.%2 FROM %1 X WHERE X.JEVNUM = H.JEVNUM PLAN (X INDEX (%1_JEVNUM)))")
        .arg(QLatin1String(table), QLatin1String(column));
}

SubsidiaryLedgerRow detail(const QString& text) {
    SubsidiaryLedgerRow r;
    r.Particulars = text;
    return r;
}

} // namespace

QString SubsidiaryLedgerPostingsSql(const LedgerState& state) {
    const UnitCondition unit = LedgerUnitCondition(state, QStringLiteral("H.ECONUNIT"));
    // The posting's own date (its approved header's, kept by the triggers) bounds the index range to the
    // period; the header is checked too. Side data: the CSD officer and the CKD check, each the voucher's
    // first row, reached by number; the number itself tells whether the voucher has such a row.
    const QString side = sideValue("JEVDATACSD", "JEVNUM") + sideValue("JEVDATACSD", "OFFICER") +
                         sideValue("JEVDATACKD", "JEVNUM") + sideValue("JEVDATACKD", "CHECKNUM") +
                         sideValue("JEVDATACKD", "PAYEE") + sideValue("JEVDATACKD", "DVNUM");
    return QStringLiteral("SELECT H.JEVDATE, S.JEVNUM, H.PARTICULARS, S.DEBIT, S.CREDIT, H.JEVTYPE%1"
                          " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                          " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB"
                          " AND S.JEVDATE >= :START AND S.JEVDATE < :UNTIL AND H.FUNDCODE = :FUND"
                          " AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL%2"
                          " PLAN SORT (JOIN (S INDEX (JEVSUBS_ACCT_SUB_DATE), H INDEX (JEVH_JEVNUM)))"
                          " ORDER BY H.JEVDATE, S.JEVNUM, S.LINENUM")
        .arg(side, unit.sql);
}

SubsidiaryLedger LoadSubsidiaryLedger(db::Database& db, db::Transaction& tr, LedgerState& state,
                                      const QString& acctCode, const QString& subCode) {
    state.beginLoad();
    const QString acct = acctCode.trimmed();
    const QString sub = subCode.trimmed();
    SubsidiaryLedger sl;
    const bool checkAsParticulars = hasConfigRow(db, tr, QStringLiteral("CORMANTELIS"));
    sl.DebitNormal = IsDebitNormal(db, tr, acct);
    const UnitCondition unit = LedgerUnitCondition(state, QStringLiteral("H.ECONUNIT"));

    Currency td, tc, running;
    {
        // Every matching opening row counts, as in the general ledger's subsidiary list.
        const OpeningSums sums = ReadOpenings(db, tr, state, acct, true, sub).value(sub);
        running = OnNormalSide(sl.DebitNormal, sums.Debit, sums.Credit);
        SubsidiaryLedgerRow opening;
        opening.Date = state.yearStart();
        opening.Particulars = kBeginningBalance;
        (sl.DebitNormal ? opening.Debit : opening.Credit) = running;
        td = opening.Debit;
        tc = opening.Credit;
        sl.Rows << opening;
    }

    db::Query q(db, tr);
    q.setSql(SubsidiaryLedgerPostingsSql(state));
    BindLedgerPeriod(q, state, acct);
    q.bind(QStringLiteral("SUB"), sub);
    unit.bind(q);
    q.open();
    for (int month = 1; month <= state.Month; ++month) {
        const QDate next = state.monthStart(month).addMonths(1);
        for (; !q.eof() && q.field(0).asDate() < next; q.next()) {
            SubsidiaryLedgerRow r;
            r.Date = q.field(0).asDate();
            r.JEVNum = q.field(1).asString().trimmed();
            r.Particulars = q.field(2).asString().trimmed();
            r.Debit = q.field(3).asCurrency();
            r.Credit = q.field(4).asCurrency();
            r.JEVType = q.field(5).asString().trimmed();
            const bool hasCsd = !q.field(6).isNull();
            const bool hasCkd = !q.field(8).isNull();
            if (r.JEVType == QLatin1String("CSD") && hasCsd)
                r.Particulars += QLatin1Char(' ') + q.field(7).asString().trimmed();
            if (hasCkd) {
                r.CheckNum = q.field(9).asString().trimmed();
                r.Payee = q.field(10).asString().trimmed();
                r.DVNum = q.field(11).asString().trimmed();
                if (r.JEVType == QLatin1String("CKD") && checkAsParticulars)
                    r.Particulars = r.CheckNum + QLatin1Char(' ') + r.Payee;
            }
            if (r.Debit.isZero() && r.Credit.isZero()) continue;
            running += OnNormalSide(sl.DebitNormal, r.Debit, r.Credit);
            r.Balance = running;
            td += r.Debit;
            tc += r.Credit;
            sl.Rows << r;
            if (r.JEVType == QLatin1String("CKD") && hasCkd) {
                sl.Rows << detail(QStringLiteral("PAYEE     : ") + r.Payee)
                        << detail(QStringLiteral("CHECK NO. : ") + r.CheckNum)
                        << detail(QStringLiteral("DV NO     : ") + r.DVNum);
            }
        }
        SubsidiaryLedgerRow total;
        total.Date = state.monthEnd(month);
        total.Particulars = kTotalThisMonth;
        total.Debit = td;
        total.Credit = tc;
        total.Balance = OnNormalSide(sl.DebitNormal, td, tc);
        sl.Rows << total;
    }
    q.close();
    sl.TotalDebit = td;
    sl.TotalCredit = tc;
    sl.Balance = OnNormalSide(sl.DebitNormal, td, tc);
    return sl;
}

} // namespace vantor
