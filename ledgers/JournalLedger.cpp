/*
 * Collects one account's voucher lines in one fund, from the first of the month through the given
 * date, and adds up their debits and credits. LoadJournalLedger turns the reference into a voucher
 * type, reads the CONFIG switch for side-table data, then runs the query JournalLedgerLinesSql
 * builds and turns each record into one or three ledger rows. The two functions share the order of
 * the selected columns, which are read back by position, and the unit condition, whose text goes
 * into the SQL and whose values are bound later. Openings are read last, and only when all
 * journals are shown.
 */
#include "ledgers/JournalLedger.h"

#include "ledgers/GeneralLedger.h"
#include "ledgers/LedgerQueries.h"
#include "ledgers/LedgerUnits.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace vantor {

namespace {

// Ties a general-ledger reference to the voucher type stored in JEVH and to the title shown.
// References are compared exactly, so "CsDJ" and "CkDJ" must keep their mixed case.
struct Journal {
    const char* ref;
    const char* type;
    const char* title;
};
constexpr Journal kJournals[] = {{"CRJ", "COL", "Cash Receipts Ledger"},
                                 {"CsDJ", "CSD", "Cash Disbursement Ledger"},
                                 {"CkDJ", "CKD", "Check Disbursement Ledger"},
                                 {"GJ", "OTH", "General Ledger"}};

// One value of the voucher's side table, whichever journal the voucher is of; NULL when the table has no
// such column or no row. A voucher without a type keeps its general-journal data, as the general ledger
// counts it a general-journal voucher.
QString sideValue(const char* ckd, const char* col, const char* csd, const char* gen) {
    // Builds a one-value subquery, or a literal NULL where a table has no such column, so the CASE
    // keeps its four branches. The plan names an index made from the table name, such as
    // JEVDATACKD_JEVNUM; a side table used here needs an index of that name.
    const auto one = [](const char* table, const char* column) {
        if (!column) return QStringLiteral("NULL");
        return QStringLiteral(
                   "(SELECT FIRST 1 X.%2 FROM %1 X WHERE X.JEVNUM = H.JEVNUM PLAN (X INDEX (%1_JEVNUM)))")
            .arg(QLatin1String(table), QLatin1String(column));
    };
    return QStringLiteral(", CASE TRIM(H.JEVTYPE) WHEN 'CKD' THEN %1 WHEN 'COL' THEN %2 WHEN 'CSD' THEN %3"
                          " WHEN 'OTH' THEN %4 WHEN '' THEN %4 END")
        .arg(one("JEVDATACKD", ckd), one("JEVDATACOL", col), one("JEVDATACSD", csd), one("JEVDATAGEN", gen));
}

// An invalid date gives empty text, so the detail line keeps its caption with nothing after it.
QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

} // namespace

// The result has ten columns in both forms: 0 to 5 are the line, 6 to 9 the side-table data or
// four NULLs. The reader can therefore use the same positions whether or not the data was asked
// for.
QString JournalLedgerLinesSql(const LedgerState& state, bool oneJournal, bool withVoucherData) {
    const UnitCondition unit = LedgerUnitCondition(state, QStringLiteral("H.ECONUNIT"));
    // Column 6 is the voucher number as the side table holds it and serves as a sign that a side
    // row exists; 7 to 9 are the name, the document number and its date. JEVDATACSD gives no date,
    // hence the nullptr.
    const QString data = withVoucherData ? sideValue("JEVNUM", "JEVNUM", "JEVNUM", "JEVNUM") +
                                               sideValue("PAYEE", "PAYOR", "OFFICER", "PAYEE") +
                                               sideValue("CHECKNUM", "ORNUM", "REFNUM", "PONUM") +
                                               sideValue("CHECKDATE", "ORDATE", nullptr, "PODATE")
                                         : QStringLiteral(", NULL, NULL, NULL, NULL");
    // Fund and dates are tested on both the line and its header, so a line counts only when the
    // two agree. The range is half open: :UNTIL is the first moment after the last day, which
    // keeps entries with a time of day on that day.
    return QStringLiteral("SELECT H.JEVDATE, D.JEVNUM, H.JEVTYPE, H.PARTICULARS, D.DEBIT, D.CREDIT%1"
                          " FROM JEVD D JOIN JEVH H ON H.JEVNUM = D.JEVNUM"
                          " WHERE D.ACCTCODE = :ACCT AND D.JEVDATE >= :START AND D.JEVDATE < :UNTIL"
                          " AND D.FUNDCODE = :FUND AND H.FUNDCODE = :FUND"
                          " AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL%2%3"
                          " PLAN SORT (JOIN (D INDEX (JEVD_ACCT_DATE), H INDEX (JEVH_JEVNUM)))"
                          " ORDER BY H.JEVDATE, D.JEVNUM, D.LINENUM")
        .arg(data,
             oneJournal ? QStringLiteral(" AND COALESCE(H.JEVTYPE, '') IN (:TYPE, :UNTYPED)") : QString(),
             unit.sql);
}

JournalLedger LoadJournalLedger(db::Database& db, db::Transaction& tr, LedgerState& state,
                                const QString& acctCode, const QDate& date, const QString& ref,
                                bool allTransactions) {
    state.beginLoad();
    JournalLedger jl;
    jl.AllTransactions = allTransactions;
    if (allTransactions) {
        jl.Title = QStringLiteral("All transactions");
    } else {
        for (const Journal& j : kJournals)
            if (ref == QLatin1String(j.ref)) {
                jl.JEVType = QLatin1String(j.type);
                jl.Title = QLatin1String(j.title);
            }
        // An unknown reference ends here, before any query is run, with the title and rows still
        // empty.
        if (jl.JEVType.isEmpty()) return jl;
    }
    const QString acct = acctCode.trimmed();
    // For a date of 15 March the range starts on 1 March at 00:00 and :UNTIL is 16 March at 00:00,
    // so the 15th is counted whole.
    const QDate start(date.year(), date.month(), 1);

    db::Query config(db, tr);
    config.setSql(QStringLiteral("SELECT FIRST 1 PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'LEDGERJEVDATA'"));
    config.open();
    // A missing CONFIG row or a value other than exactly "TRUE" leaves the side-table data off.
    const bool withData = !config.eof() && config.field(0).asString().trimmed() == QLatin1String("TRUE");
    config.close();

    db::Query q(db, tr);
    q.setSql(JournalLedgerLinesSql(state, !allTransactions, withData));
    q.bind(QStringLiteral("ACCT"), acct);
    q.bind(QStringLiteral("FUND"), state.FundCode.trimmed());
    q.bind(QStringLiteral("START"), QDateTime(start, QTime(0, 0)));
    q.bind(QStringLiteral("UNTIL"), QDateTime(date.addDays(1), QTime(0, 0)));
    if (!allTransactions) {
        q.bind(QStringLiteral("TYPE"), jl.JEVType);
        // A voucher without a type belongs to the general journal, as in the general ledger.
        q.bind(QStringLiteral("UNTYPED"), IsGeneralJournalType(jl.JEVType) ? QString() : jl.JEVType);
    }
    // The condition is built again from the same state and column as in the SQL, so its parameters
    // fit the text already set. The state must not change between the two calls.
    LedgerUnitCondition(state, QStringLiteral("H.ECONUNIT")).bind(q);
    for (q.open(); !q.eof(); q.next()) {
        SubsidiaryLedgerRow r;
        r.Date = q.field(0).asDate();
        r.JEVNum = q.field(1).asString().trimmed();
        r.JEVType = q.field(2).asString().trimmed();
        r.Particulars = q.field(3).asString().trimmed();
        r.Debit = q.field(4).asCurrency();
        r.Credit = q.field(5).asCurrency();
        // Totals grow once per voucher line, before the detail rows are made, so those rows add
        // nothing to them.
        jl.MonthDebit += r.Debit;
        jl.MonthCredit += r.Credit;
        jl.Rows << r;
        // Without a side row, or with the switch off, the voucher line stands alone.
        if (q.field(6).isNull()) continue;
        const QString name = q.field(7).asString().trimmed();
        const QString number = q.field(8).asString().trimmed();
        const QString when = dateText(q.field(9).asDate());
        SubsidiaryLedgerRow first, second;
        if (r.JEVType == QLatin1String("CKD")) {
            first.Particulars = QStringLiteral("PAYEE: ") + name;
            second.Particulars = QStringLiteral("Check No.: %1     CHECK DATE: %2").arg(number, when);
        } else if (r.JEVType == QLatin1String("COL")) {
            first.Particulars = QStringLiteral("PAYOR: ") + name;
            second.Particulars = QStringLiteral("OR No.: %1     OR DATE: %2").arg(number, when);
        } else if (r.JEVType == QLatin1String("CSD")) {
            first.Particulars = QStringLiteral("OFFICER: ") + name;
            second.Particulars = QStringLiteral("Ref. No.: ") + number;
        } else {
            // Takes the general-journal type and vouchers without a type, which the CASE in
            // sideValue sends to JEVDATAGEN.
            first.Particulars = QStringLiteral("PAYEE: ") + name;
            second.Particulars = QStringLiteral("PO No.: %1     PO DATE: %2").arg(number, when);
        }
        // The two extra rows carry only particulars. Having no date or voucher number, they can be
        // told from the line they belong to.
        jl.Rows << first << second;
    }
    q.close();

    if (allTransactions) {
        // The month's beginning as the trial balance left it; every matching row counts.
        const OpeningSums begin = ReadOpenings(db, tr, state, acct, false, {}, start).value(QString());
        jl.BeginDebit = begin.Debit;
        jl.BeginCredit = begin.Credit;
        jl.DebitNormal = IsDebitNormal(db, tr, acct);
    }
    return jl;
}

} // namespace vantor
