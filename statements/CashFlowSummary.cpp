/*
 * Carries the five totals of the month before forward by one month of vouchers and writes the
 * result to the workbook and to CFSUMMARY. StoreCashFlowSummary does the writing and takes its
 * figures from ComputeCashFlowSummary, which only reads. There readVouchers turns a sorted stream
 * of rows into one Voucher per number, a callback picks out amounts and codes, and a later loop
 * sorts the finished vouchers into totals. Months build on each other's stored rows, so they must
 * be stored in order, and a changed month means storing the later ones again.
 */
#include "statements/CashFlowSummary.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"
#include "statements/OldCashFlows.h"

#include <QHash>
#include <vector>

namespace vantor::statements {

using xlsx::CellRef;

namespace {

// Gathered line by line and judged only afterwards, because the line that carries the cash may
// come after the lines whose codes decide where the amount goes.
struct Voucher {
    QString JevNum;
    QString Particulars;
    QString Mode;
    bool HasLine = false; // a line on the account that carries the voucher's cash
    Currency X;           // that line's amount
    QString Codes;        // the other lines' codes, each after a blank
    Currency Debit412;
    Currency Debit429;
};

// Plain text search: one of the codes occurring somewhere in the list is enough, so "105" is also
// found in a longer code such as "1051". An empty list holds nothing.
bool holds(const QString& codes, std::initializer_list<const char*> any) {
    for (const char* c : any)
        if (codes.contains(QLatin1String(c))) return true;
    return false;
}

// Dates are bound as midnight timestamps for a half-open range. For March the bounds are 1 March
// 00:00 and 1 April 00:00, so a voucher stamped 31 March 15:00 still counts.
QDateTime at(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// The month's vouchers of one type, each with its amounts gathered by `line`.
template <class LineFn>
std::vector<Voucher> readVouchers(db::Transaction& tr, const QStringList& funds, const QDate& from,
                                  const QDate& until, const QString& type, LineFn line) {
    std::vector<Voucher> out;
    db::Query q(tr.database(), tr);
    q.setSql(VoucherLinesSql());
    for (const QString& fund : funds) {
        q.bind(0, fund);
        q.bind(1, at(from));
        q.bind(2, at(until));
        q.bind(3, type);
        for (q.open(); !q.eof(); q.next()) {
            const QString num = q.field(0).asString();
            // Rows of one voucher arrive together, so a number that differs from the last one
            // starts a new entry. Rows numbered 7, 7 and 8 give two entries, the first with two
            // calls to line.
            if (out.empty() || out.back().JevNum != num) {
                out.push_back({});
                out.back().JevNum = num;
                out.back().Particulars = q.field(1).asString();
            }
            line(out.back(), q.field(2).asString().trimmed(), q.field(3).asCurrency(),
                 q.field(4).asCurrency());
        }
        q.close();
    }
    return out;
}

} // namespace

QString CheckModesSql() {
    return QStringLiteral(
        "SELECT H.JEVNUM, C.MODE FROM JEVH H JOIN JEVDATACKD C ON C.JEVNUM = H.JEVNUM"
        " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FROM AND H.JEVDATE < :UNTIL AND H.JEVTYPE = 'CKD'"
        " PLAN JOIN (H INDEX (JEVH_FUND_DATE), C INDEX (JEVDATACKD_JEVNUM))");
}

// readVouchers depends on this ORDER BY for its grouping and binds the four parameters by their
// position in the text, so a change here has to be matched there.
QString VoucherLinesSql() {
    return QStringLiteral(
        "SELECT H.JEVNUM, H.PARTICULARS, D.ACCTCODE, D.DEBIT, D.CREDIT"
        " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
        " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FROM AND H.JEVDATE < :UNTIL AND H.JEVTYPE = :TYPE"
        " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"
        " ORDER BY H.JEVNUM, D.LINENUM");
}

// STARTDATE is matched by equality, so monthStart must be exactly the stored date;
// StoreCashFlowSummary passes the first of the month.
Currency MonthEndDebit(db::Transaction& tr, const QString& fundCode, const QDate& monthStart,
                       const QString& acct) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral(
        "SELECT SUM(ENDDEBIT) FROM GLSUMMARY WHERE FUNDCODE = ? AND STARTDATE = ? AND ACCTCODE = ?"));
    q.bind(0, fundCode);
    q.bind(1, monthStart);
    q.bind(2, acct);
    q.open();
    const Currency v = q.eof() ? Currency() : q.field(0).asCurrency();
    q.close();
    return v;
}

CashFlowTotals ComputeCashFlowSummary(db::Transaction& tr, const CashFlowSummaryRun& run) {
    const QDate month(run.Year, run.Month, 1);
    const QDate until = month.addMonths(1);
    CashFlowTotals t;
    {
        db::Query q(tr.database(), tr);
        q.setSql(
            QStringLiteral("SELECT COALESCE(CASHPAYMENT, 0), COALESCE(CASHADVANCES, 0), COALESCE(TRA, 0),"
                           " COALESCE(REMITTANCES, 0), COALESCE(OTHERPAYABLE, 0)"
                           " FROM CFSUMMARY WHERE FUNDCODE = ? AND STARTDATE = ?"));
        q.bind(0, run.FundCode);
        // January also starts from the month before: a run for January 2024 reads the row of 1
        // December 2023, so the totals carry on across the year. Because the month's own row is
        // not read, running a month twice does not count its vouchers twice.
        q.bind(1, month.addMonths(-1));
        q.open();
        // Without such a row t keeps its zeros.
        if (!q.eof())
            t = {q.field(0).asCurrency(), q.field(1).asCurrency(), q.field(2).asCurrency(),
                 q.field(3).asCurrency(), q.field(4).asCurrency()};
        q.close();
    }
    const QStringList funds = OldCashFlowVoucherFunds(tr, run.FundCode);

    // Check disbursements: the mode of each, then its lines.
    QHash<QString, QString> modes;
    {
        db::Query q(tr.database(), tr);
        q.setSql(CheckModesSql());
        for (const QString& fund : funds) {
            q.bind(0, fund);
            q.bind(1, at(month));
            q.bind(2, at(until));
            for (q.open(); !q.eof(); q.next())
                if (!modes.contains(q.field(0).asString()))
                    modes.insert(q.field(0).asString(), q.field(1).asString().trimmed());
            q.close();
        }
    }
    const std::vector<Voucher> checks =
        readVouchers(tr, funds, month, until, QStringLiteral("CKD"),
                     [&](Voucher& v, const QString& acct, Currency debit, Currency credit) {
                         // A check without a mode row yields an empty mode, matches neither branch
                         // and so gets no cash line.
                         const QString mode = modes.value(v.JevNum);
                         if (mode == QLatin1String("PS") || mode == QLatin1String("MOOE")) {
                             if (acct == run.MdsAcctCode) {
                                 v.HasLine = true;
                                 v.X = credit;
                             } else if (debit > Currency()) {
                                 v.Codes += QLatin1Char(' ') + acct;
                             }
                         } else if (mode == QLatin1String("TF")) {
                             if (acct == run.CashAcctCode) {
                                 v.HasLine = true;
                                 v.X = credit;
                             } else {
                                 v.Codes += QLatin1Char(' ') + acct;
                             }
                             if (acct == QLatin1String("412")) v.Debit412 = debit;
                             if (acct == QLatin1String("429")) v.Debit429 = debit;
                         }
                     });
    for (const Voucher& v : checks) {
        const QString mode = modes.value(v.JevNum);
        if (!v.HasLine) continue;
        if (mode == QLatin1String("PS") || mode == QLatin1String("MOOE")) {
            // A refund goes whole into cash payments whatever its codes, so it must leave the loop
            // before the tests below.
            if (v.Particulars.trimmed().toUpper().contains(QLatin1String("REFUND"))) {
                t.CashPayment += v.X;
                continue;
            }
            // This test is the opposite of the next two combined, so an amount never lands both
            // here and there. With X = 500, codes " 755" add 500 to cash payments, while " 105
            // 721" add 500 to advances and 500 to remittances.
            if (!holds(v.Codes, {"105", "135", "413", "721", "722", "723", "724"})) t.CashPayment += v.X;
            if (holds(v.Codes, {"105", "135"})) t.CashAdvances += v.X;
            if (holds(v.Codes, {"721", "413", "722", "723", "724"})) t.Remittances += v.X;
        } else if (mode == QLatin1String("TF")) {
            if (holds(v.Codes, {"105", "135"})) t.CashAdvances += v.X;
            // Advances take the whole cash credit, but 412 and 429 take only their own debits. A
            // check of 1,000 with 700 on 412 and 300 on 429 adds 700 to Tra and 300 to
            // OtherPayable.
            if (holds(v.Codes, {"412"})) t.Tra += v.Debit412;
            if (holds(v.Codes, {"429"})) t.OtherPayable += v.Debit429;
        }
    }

    // General vouchers paying account 401 from the MDS account.
    const std::vector<Voucher> general =
        readVouchers(tr, funds, month, until, QStringLiteral("OTH"),
                     [&](Voucher& v, const QString& acct, Currency debit, Currency credit) {
                         if (acct == run.MdsAcctCode) {
                             v.HasLine = true;
                             // The net can be negative and then lowers cash payments: credit 0 and
                             // debit 200 give -200.
                             v.X = credit - debit;
                         } else {
                             v.Codes += QLatin1Char(' ') + acct;
                         }
                     });
    for (const Voucher& v : general)
        if (v.HasLine && holds(v.Codes, {"401"})) t.CashPayment += v.X;
    return t;
}

CashFlowTotals StoreCashFlowSummary(db::Transaction& tr, xlsx::Workbook& wb, const CashFlowSummaryRun& run) {
    const QDate month(run.Year, run.Month, 1);
    const CashFlowTotals t = ComputeCashFlowSummary(tr, run);

    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Schedule"));
    s.setNumber(CellRef{35, 4}, MonthEndDebit(tr, run.FundCode, month, run.CashAcctCode));
    s.setNumber(CellRef{34, 4}, MonthEndDebit(tr, run.FundCode, month, run.MdsAcctCode));
    s.setNumber(CellRef{17, 7}, t.CashPayment);
    s.setNumber(CellRef{19, 7}, t.CashAdvances);
    s.setNumber(CellRef{20, 7}, t.Tra);
    s.setNumber(CellRef{21, 7}, t.Remittances);
    s.setNumber(CellRef{22, 7}, t.OtherPayable);

    db::Query update(tr.database(), tr), insert(tr.database(), tr);
    update.setSql(QStringLiteral(
        "UPDATE CFSUMMARY SET CASHPAYMENT = :CP, CASHADVANCES = :CA, TRA = :TRA,"
        " REMITTANCES = :RE, OTHERPAYABLE = :OP WHERE FUNDCODE = :FUND AND STARTDATE = :MONTH"));
    insert.setSql(
        QStringLiteral("INSERT INTO CFSUMMARY (FUNDCODE, STARTDATE, CASHPAYMENT, CASHADVANCES, TRA,"
                       " REMITTANCES, OTHERPAYABLE) VALUES (:FUND, :MONTH, :CP, :CA, :TRA, :RE, :OP)"));
    // Bound by name because the two statements order their parameters differently: the update ends
    // with the keys, the insert begins with them.
    for (db::Query* q : {&update, &insert}) {
        q->bind(QStringLiteral("FUND"), run.FundCode);
        q->bind(QStringLiteral("MONTH"), month);
        q->bind(QStringLiteral("CP"), t.CashPayment);
        q->bind(QStringLiteral("CA"), t.CashAdvances);
        q->bind(QStringLiteral("TRA"), t.Tra);
        q->bind(QStringLiteral("RE"), t.Remittances);
        q->bind(QStringLiteral("OP"), t.OtherPayable);
    }
    db::UpdateElseInsert(update, insert);
    return t;
}

} // namespace vantor::statements
