/*
 * Reads one project's opening and voucher lines from the database and turns them into statement
 * rows with totals. ComputeTrustStatement does the reading in a single read-only transaction and
 * passes plain values to ClassifyTrustStatement, which touches no database. The account from
 * TrustAccount ties the queries together: it selects the project list and the opening row, and its
 * last two digits begin the tag that finds the vouchers.
 */
#include "trust/TrustStatement.h"

#include "core/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor::trust {

const QString kTrustFundCode = QStringLiteral("30001");
const QString kBeginningBalance = QStringLiteral("Beginning Balance");

QString TrustAccount(ProjectKind kind) {
    switch (kind) {
    case ProjectKind::NGA:
        return QStringLiteral("20201050");
    case ProjectKind::LGU:
        return QStringLiteral("20201070");
    case ProjectKind::OtherFunds:
        // Falls to the final return, which also answers for a value outside the enum.
        break;
    }
    return QStringLiteral("20301010");
}

QString ProjectTag(ProjectKind kind, const QString& code) {
    // For LGU and code "003" this joins "70" and "003" into "70003", the form compared with
    // JEVH.TFPROJ.
    return TrustAccount(kind).right(2) + code.trimmed();
}

QList<TrustProject> TrustProjects(db::Database& db, ProjectKind kind) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT SUBACCTCODE, ACCTNAME FROM CHARTSUB30001 WHERE ACCTCODE = ?"
                            " ORDER BY SUBACCTCODE"));
    q.bind(0, TrustAccount(kind));
    QList<TrustProject> out;
    for (q.open(); !q.eof(); q.next())
        out.append({q.field(0).asString().trimmed(), q.field(1).asString().trimmed()});
    w.commit();
    return out;
}

// The scan ends at the last project and does not wrap round. Blank text is refused first because
// contains() finds an empty string in every name. A negative start counts as 0, and one past the
// end gives -1.
int FindProject(const QList<TrustProject>& projects, const QString& text, int from) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return -1;
    for (int i = std::max(from, 0); i < projects.size(); ++i)
        if (projects[i].Name.contains(t, Qt::CaseInsensitive)) return i;
    return -1;
}

TrustStatement ClassifyTrustStatement(const std::optional<TrustOpening>& opening, const QDate& firstDay,
                                      const QList<TrustVoucherLine>& lines) {
    TrustStatement s;
    if (opening) {
        s.Rows.append({QString(), firstDay, kBeginningBalance, opening->Debit, opening->Credit, {}, {}});
        s.Beginning = opening->Credit;
    }
    const Currency zero;
    for (const TrustVoucherLine& l : lines) {
        const QString type = l.JEVType.trimmed();
        const QString side = l.Side.trimmed();
        // An OTH voucher needs its side to decide. Since that cannot be D and C at once, no line
        // is both paying and receiving.
        const bool paying = type == QLatin1String("CKD") || type == QLatin1String("CSD") ||
                            (type == QLatin1String("OTH") && side == QLatin1String("D"));
        const bool receiving =
            type == QLatin1String("COL") || (type == QLatin1String("OTH") && side == QLatin1String("C"));
        // Only the amount on the matching side counts: the credit line of a CKD voucher is
        // dropped, and so are zero and negative amounts.
        if (paying && l.Debit > zero) {
            s.Rows.append({l.JEVNum, l.Date, l.Particulars, l.Debit, zero, {},
                           type == QLatin1String("CKD") ? l.CheckNum : QString()});
            s.Disbursements += l.Debit;
        } else if (receiving && l.Credit > zero) {
            s.Rows.append({l.JEVNum, l.Date, l.Particulars, zero, l.Credit, {}, {}});
            s.Receipts += l.Credit;
        }
    }
    // Needs the rows in their final order. An opening credit of 1,000, a receipt of 500 and a
    // payment of 200 give balances of 1,000, 1,500 and 1,300.
    Currency running;
    for (TrustStatementRow& r : s.Rows) {
        running += r.Credit - r.Debit;
        r.Balance = running;
    }
    return s;
}

// The check number comes from a subquery limited to one row, so a voucher with several checks
// still yields each of its lines once. ComputeTrustStatement reads the columns and binds the
// parameters by position, so a change of order here must be made there too.
QString TrustStatementLinesSql() {
    return QStringLiteral(
        "SELECT H.JEVNUM, H.JEVDATE, H.PARTICULARS, D.DEBIT, D.CREDIT, H.JEVTYPE, H.SIDE,"
        " (SELECT FIRST 1 K.CHECKNUM FROM JEVDATACKD K WHERE K.JEVNUM = H.JEVNUM)"
        " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
        " WHERE H.FUNDCODE = ? AND H.JEVDATE >= ? AND H.JEVDATE < ? AND H.TFPROJ = ?"
        " ORDER BY H.JEVDATE, H.JEVNUM, D.LINENUM");
}

TrustStatement ComputeTrustStatement(db::Database& db, ProjectKind kind, const QString& code, int year,
                                     int month) {
    const QDate firstDay(year, 1, 1);
    const QDate lastDay = LastDayOfMonth(QDate(year, month, 1));
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    std::optional<TrustOpening> opening;
    {
        db::Query q(db, w.tr());
        q.setSql(QStringLiteral("SELECT FIRST 1 BEGINDEBIT, BEGINCREDIT FROM SLSUMMARY WHERE FUNDCODE = ?"
                                " AND STARTDATE = ? AND ACCTCODE = ? AND SUBACCTCODE = ? AND ECONUNIT = '00'"));
        q.bind(0, kTrustFundCode);
        q.bind(1, firstDay);
        q.bind(2, TrustAccount(kind));
        q.bind(3, code.trimmed());
        q.open();
        if (!q.eof()) {
            // A stored row counts as an opening even when both amounts are null, so the statement
            // still gets its opening line.
            opening = TrustOpening{};
            if (!q.field(0).isNull()) opening->Debit = q.field(0).asCurrency();
            if (!q.field(1).isNull()) opening->Credit = q.field(1).asCurrency();
        }
    }
    // The period's headers of the fund come by (FUNDCODE, JEVDATE) and each one's lines by number; the
    // project's tag is checked on the header, so only the project's lines are read.
    db::Query q(db, w.tr());
    q.setSql(TrustStatementLinesSql());
    q.bind(0, kTrustFundCode);
    q.bind(1, firstDay);
    // The upper bound is exclusive: for March 2024 it is 1 April, so a date with a time on 31
    // March still falls inside.
    q.bind(2, lastDay.addDays(1));
    q.bind(3, ProjectTag(kind, code));
    QList<TrustVoucherLine> lines;
    for (q.open(); !q.eof(); q.next()) {
        TrustVoucherLine l;
        l.JEVNum = q.field(0).asString().trimmed();
        l.Date = q.field(1).asDate();
        l.Particulars = q.field(2).asString().trimmed();
        if (!q.field(3).isNull()) l.Debit = q.field(3).asCurrency();
        if (!q.field(4).isNull()) l.Credit = q.field(4).asCurrency();
        l.JEVType = q.field(5).asString().trimmed();
        l.Side = q.field(6).asString().trimmed();
        l.CheckNum = q.field(7).asString().trimmed();
        lines.append(l);
    }
    w.commit();
    return ClassifyTrustStatement(opening, firstDay, lines);
}

} // namespace vantor::trust
