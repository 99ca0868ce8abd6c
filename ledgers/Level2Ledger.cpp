/*
 * Builds the level-2 list and the level-2 ledger from the same two sources: the year's opening
 * rows in SL2SUMMARY and the postings in JEVSUBS2 joined to their voucher headers. The helpers at
 * the top write the shared SQL and bind its parameters. The list adds sums per code onto the
 * chart's accounts and nets them at the end, while the ledger appends rows one at a time and
 * carries a running balance.
 */
#include "ledgers/Level2Ledger.h"

#include "ledgers/GeneralLedger.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace vantor {

namespace {

// Must test the same condition as bindKeys: the text names :ECONUNIT exactly when bindKeys binds
// it. The column goes into the SQL as it stands, so callers pass fixed names.
QString unitSql(const Level2Selection& sel, const char* column) {
    return sel.generalFund() ? QStringLiteral(" AND %1 = :ECONUNIT").arg(QLatin1String(column)) : QString();
}

void bindKeys(db::Query& q, const Level2Selection& sel) {
    q.bind(QStringLiteral("FUND"), sel.FundCode.trimmed());
    q.bind(QStringLiteral("ACCT"), sel.AcctCode);
    q.bind(QStringLiteral("SUB"), sel.SubCode);
    if (sel.generalFund()) q.bind(QStringLiteral("ECONUNIT"), sel.EconUnit);
}

// Opening rows of 1 January of the start's year, per level-2 code (or one code). Several units' rows of
// another fund add up.
QString openingSql(const Level2Selection& sel, bool oneCode) {
    // With oneCode the caller must also bind :SUB2. The GROUP BY matters even then: no matching
    // row gives an empty result instead of one row of nulls, and a match gives a single row.
    return QStringLiteral("SELECT SUB2CODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT), MIN(STARTDATE) FROM SL2SUMMARY"
                          " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ACCTCODE = :ACCT"
                          " AND SUBACCTCODE = :SUB%1%2 GROUP BY SUB2CODE")
        .arg(oneCode ? QStringLiteral(" AND SUB2CODE = :SUB2") : QString(), unitSql(sel, "ECONUNIT"));
}

// The end is exclusive and one day later: an EndDate of 31 March binds 1 April 00:00, so a posting
// at any time on 31 March still counts.
void bindPeriod(db::Query& q, const Level2Selection& sel) {
    q.bind(QStringLiteral("START"), QDateTime(sel.StartDate, QTime(0, 0)));
    q.bind(QStringLiteral("UNTIL"), QDateTime(sel.EndDate.addDays(1), QTime(0, 0)));
}

} // namespace

// toStdString encodes the text as UTF-8, which message() decodes again.
MissingNormalBalance::MissingNormalBalance(const QString& acctCode)
    : std::runtime_error(
          (QStringLiteral("Account ") + acctCode + QStringLiteral(" normal balance is not set."))
              .toStdString()) {}

QString Level2PostingsSql(const Level2Selection& sel, bool grouped) {
    // The period is tested on both tables: the header's date decides what belongs, and the test on
    // S.JEVDATE narrows the postings by their own date.
    const QString where =
        QStringLiteral(" FROM JEVSUBS2 S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                       " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB%1"
                       " AND S.JEVDATE >= :START AND S.JEVDATE < :UNTIL AND H.FUNDCODE = :FUND AND H.JEVDATE "
                       ">= :START AND H.JEVDATE < :UNTIL%2")
            .arg(grouped ? QString() : QStringLiteral(" AND S.SUB2CODE = :SUB2"), unitSql(sel, "H.ECONUNIT"));
    // The plan names its indexes, so the statement fails to prepare if one of them is dropped or
    // renamed. In the SQL it has to stand after GROUP BY and before ORDER BY, hence the different
    // places below.
    const QString plan =
        QStringLiteral(" PLAN SORT (JOIN (S INDEX (JEVSUBS2_ACCT_SUB_DATE), H INDEX (JEVH_JEVNUM)))");
    if (grouped)
        return QStringLiteral("SELECT S.SUB2CODE, SUM(S.DEBIT), SUM(S.CREDIT)") + where +
               QStringLiteral(" GROUP BY S.SUB2CODE") + plan;
    return QStringLiteral("SELECT H.JEVDATE, S.JEVNUM, H.PARTICULARS, S.DEBIT, S.CREDIT") + where + plan +
           QStringLiteral(" ORDER BY H.JEVDATE, S.JEVNUM, S.LINENUM");
}

Level2List LoadLevel2List(db::Database& db, db::Transaction& tr, const Level2Selection& sel) {
    Level2List list;
    {
        db::Query q(db, tr);
        q.setSql(
            QStringLiteral("SELECT SUB2CODE, NAME FROM CHARTSUB2 WHERE FUNDCODE = :FUND AND ACCTCODE = :ACCT"
                           " AND SUBACCTCODE = :SUB%1 ORDER BY SUB2CODE")
                .arg(unitSql(sel, "ECONUNIT")));
        bindKeys(q, sel);
        for (q.open(); !q.eof(); q.next())
            list.Rows << Level2Account{
                q.field(0).asString().trimmed(), q.field(1).asString().trimmed(), {}, {}};
    }
    // Without chart accounts there is nothing to add amounts to, so the other two queries are
    // skipped.
    if (list.Rows.isEmpty()) return list;
    // Matches on the trimmed code. An amount whose code the chart does not list enters neither a
    // row nor the totals.
    const auto add = [&](const QString& code, Currency debit, Currency credit) {
        for (Level2Account& a : list.Rows)
            if (a.Code == code) {
                a.Debit += debit;
                a.Credit += credit;
            }
    };
    {
        db::Query q(db, tr);
        q.setSql(openingSql(sel, false));
        bindKeys(q, sel);
        q.bind(QStringLiteral("START"), QDate(sel.StartDate.year(), 1, 1));
        for (q.open(); !q.eof(); q.next())
            add(q.field(0).asString().trimmed(), q.field(1).asCurrency(), q.field(2).asCurrency());
    }
    {
        db::Query q(db, tr);
        q.setSql(Level2PostingsSql(sel, true));
        bindKeys(q, sel);
        bindPeriod(q, sel);
        for (q.open(); !q.eof(); q.next())
            add(q.field(0).asString().trimmed(), q.field(1).asCurrency(), q.field(2).asCurrency());
    }
    // Anything other than "D", blank included, is treated as credit normal.
    const bool debitNormal = sel.NormalBalance.trimmed() == QLatin1String("D");
    for (Level2Account& a : list.Rows) {
        // Taken before either field is overwritten, since it needs both sums. On a debit-normal
        // account, debits of 100 and credits of 130 end as Debit -30 and Credit 0.
        const Currency net = OnNormalSide(debitNormal, a.Debit, a.Credit);
        a.Debit = debitNormal ? net : Currency();
        a.Credit = debitNormal ? Currency() : net;
        list.TotalDebit += a.Debit;
        list.TotalCredit += a.Credit;
    }
    return list;
}

Level2Ledger LoadLevel2Ledger(db::Database& db, db::Transaction& tr, const Level2Selection& sel,
                              const QString& sub2Code) {
    QString dc;
    {
        db::Query q(db, tr);
        q.setSql(QStringLiteral("SELECT FIRST 1 DC FROM CHART WHERE ACCTCODE = :ACCT"));
        q.bind(QStringLiteral("ACCT"), sel.AcctCode);
        q.open();
        if (!q.eof()) dc = q.field(0).asString().trimmed();
    }
    // An account not in CHART and one with a blank DC both stop here, before any ledger row is
    // read. sel.NormalBalance is not consulted.
    if (dc.isEmpty()) throw MissingNormalBalance(sel.AcctCode);

    Level2Ledger l;
    l.DebitNormal = dc == QLatin1String("D");
    Currency running;
    // Rows must arrive in ledger order, the opening first, because each balance builds on the one
    // before. Debit normal with an opening debit of 500 and then a credit of 120 gives balances of
    // 500 and 380.
    const auto append = [&](Level2LedgerRow r) {
        running += OnNormalSide(l.DebitNormal, r.Debit, r.Credit);
        r.Balance = running;
        l.TotalDebit += r.Debit;
        l.TotalCredit += r.Credit;
        l.Rows << r;
    };
    {
        db::Query q(db, tr);
        q.setSql(openingSql(sel, true));
        bindKeys(q, sel);
        q.bind(QStringLiteral("SUB2"), sub2Code);
        q.bind(QStringLiteral("START"), QDate(sel.StartDate.year(), 1, 1));
        q.open();
        // Without an opening row the ledger starts at the first posting, from a balance of zero.
        if (!q.eof())
            append({q.field(3).asDate(),
                    kBeginningBalance,
                    q.field(1).asCurrency(),
                    q.field(2).asCurrency(),
                    {},
                    {}});
    }
    db::Query q(db, tr);
    q.setSql(Level2PostingsSql(sel, false));
    bindKeys(q, sel);
    q.bind(QStringLiteral("SUB2"), sub2Code);
    bindPeriod(q, sel);
    for (q.open(); !q.eof(); q.next())
        append({q.field(0).asDate(),
                q.field(2).asString().trimmed(),
                q.field(3).asCurrency(),
                q.field(4).asCurrency(),
                q.field(1).asString().trimmed(),
                {}});
    return l;
}

} // namespace vantor
