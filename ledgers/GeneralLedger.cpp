/*
 * Builds one account's ledger from the opening balance to the end of the chosen month, together
 * with its subsidiary list and a marker telling whether the two agree. LoadGeneralLedger runs the
 * whole sequence in the caller's transaction: configuration, the account's side, subsidiaries and
 * opening come first, then one date-ordered cursor of voucher lines is consumed month by month.
 * The cumulative totals td and tc start at the opening and feed the month-total rows and the final
 * balance. Row balances are filled in a second pass, once the rows are complete. The SQL builders
 * leave named parameters, so the code that runs a statement must bind the period and the unit
 * condition from the same state.
 */
#include "ledgers/GeneralLedger.h"

#include "ledgers/LedgerQueries.h"
#include "ledgers/LedgerUnits.h"
#include "ledgers/LoadProgress.h"
#include "platform/db/Query.h"

#include <QHash>
#include <array>

namespace vantor {

// This text also tags the row: isMonthTotal() compares Particulars with it and requires an empty
// Ref. A general-journal voucher that happens to carry the same particulars is not mistaken for a
// total, because its Ref is "GJ".
const QString kTotalThisMonth = QStringLiteral("Total this month");
const QString kBeginningBalance = QStringLiteral("Beginning Balance");

namespace {
const QString kStepDone = QStringLiteral("  OK.");
const QString kLoadingEntries = QStringLiteral("Loading JEV entries ...");
} // namespace

namespace {

// The journals whose lines the general ledger shows as one total per month, in the order of their rows.
const std::array<QString, 3> kJournalTypes = {QStringLiteral("COL"), QStringLiteral("CSD"),
                                              QStringLiteral("CKD")};
// Parallel to kJournalTypes: index j must mean the same journal in both arrays and in the monthly
// sums.
const std::array<QString, 3> kJournalRefs = {QStringLiteral("CRJ"), QStringLiteral("CsDJ"),
                                             QStringLiteral("CkDJ")};

// The defaults stand when CONFIG has no row for a name: empty texts, and no payee or PO data.
struct ConfigValues {
    QString accountant, position;
    bool ledgerJevData = false;
};

ConfigValues readConfig(db::Database& db, db::Transaction& tr) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT PARAMNAME, PARAMVALUE FROM CONFIG WHERE PARAMNAME IN "
                            "('ACCOUNTANT', 'ACCOUNTANTPOSITION', 'LEDGERJEVDATA')"));
    ConfigValues c;
    for (q.open(); !q.eof(); q.next()) {
        const QString name = q.field(0).asString().trimmed();
        const QString value = q.field(1).asString().trimmed();
        // The final else can take LEDGERJEVDATA unnamed only because the IN list admits just three
        // names; a fourth name needs its own branch. The comparison is case-sensitive, so "true"
        // leaves the flag off.
        if (name == QLatin1String("ACCOUNTANT"))
            c.accountant = value;
        else if (name == QLatin1String("ACCOUNTANTPOSITION"))
            c.position = value;
        else
            c.ledgerJevData = value == QLatin1String("TRUE");
    }
    return c;
}

// Reads the chart first to fix the rows and their order, then adds openings, level-2 flags and
// movements to those rows by code. The end balances come last because they need both the netted
// openings and the movements.
QList<SubsidiaryRow> loadSubsidiaries(db::Database& db, db::Transaction& tr, const LedgerState& state,
                                      const QString& acct, bool debitNormal) {
    QList<SubsidiaryRow> subs;
    // Maps a trimmed subsidiary code to its position in subs. Positions stay valid while the list
    // grows, which references to its elements would not.
    QHash<QString, int> index;
    {
        const UnitCondition unit =
            LedgerUnitCondition(state, QStringLiteral("ECONUNIT"), UnitScope::SubsidiaryChart);
        db::Query q(db, tr);
        // ECONUNIT is selected only for the General Fund, so field 3 exists only then and the read
        // below is guarded by the same test. The table name is put into the text because SQL
        // parameters cannot stand for identifiers.
        q.setSql(QStringLiteral("SELECT SUBACCTCODE, ACCTNAME, CONTROL%1 FROM %2 WHERE ACCTCODE = :ACCT%3"
                                " ORDER BY SUBACCTCODE")
                     .arg(state.generalFund() ? QStringLiteral(", ECONUNIT") : QString(),
                          state.SubsidiaryTable, unit.sql));
        q.bind(QStringLiteral("ACCT"), acct);
        unit.bind(q);
        for (q.open(); !q.eof(); q.next()) {
            SubsidiaryRow r;
            r.SubAcctCode = q.field(0).asString().trimmed();
            r.AcctName = q.field(1).asString().trimmed();
            r.Control = q.field(2).asString().trimmed();
            if (state.generalFund()) r.EconUnit = q.field(3).asString().trimmed();
            index.insert(r.SubAcctCode, static_cast<int>(subs.size()));
            subs << r;
        }
    }
    // Without subsidiaries the remaining queries are pointless, and the empty list leaves the
    // caller's marker at None.
    if (subs.isEmpty()) return subs;

    // Every matching opening row counts: under Consolidated or every enterprise there are several.
    const QHash<QString, OpeningSums> openings = ReadOpenings(db, tr, state, acct, true);
    for (auto it = openings.constBegin(); it != openings.constEnd(); ++it) {
        const auto row = index.constFind(it.key());
        // An opening row whose code is not in the chart is dropped, so its amount is missing from
        // the subsidiary total.
        if (row == index.constEnd()) continue;
        subs[*row].BeginDebit = it->Debit;
        subs[*row].BeginCredit = it->Credit;
    }
    // Nets both stored sides into one. For a debit-normal account, 500 debit and 120 credit become
    // BeginDebit 380 and BeginCredit zero; 100 debit and 300 credit become BeginDebit -200, not a
    // credit of 200.
    for (SubsidiaryRow& r : subs) {
        const Currency net = OnNormalSide(debitNormal, r.BeginDebit, r.BeginCredit);
        r.BeginDebit = debitNormal ? net : Currency();
        r.BeginCredit = debitNormal ? Currency() : net;
    }
    {
        const UnitCondition unit = LedgerUnitCondition(state, QStringLiteral("ECONUNIT"));
        db::Query q(db, tr);
        q.setSql(QStringLiteral("SELECT DISTINCT SUBACCTCODE FROM CHARTSUB2"
                                " WHERE FUNDCODE = :FUND AND ACCTCODE = :ACCT%1")
                     .arg(unit.sql));
        q.bind(QStringLiteral("FUND"), state.FundCode.trimmed());
        q.bind(QStringLiteral("ACCT"), acct);
        unit.bind(q);
        for (q.open(); !q.eof(); q.next()) {
            const auto it = index.constFind(q.field(0).asString().trimmed());
            if (it != index.constEnd()) subs[*it].Sub = QStringLiteral("Y");
        }
    }
    {
        // Postings of subsidiaries missing from the chart are left out: the marker then shows the difference.
        const UnitCondition sunit = LedgerUnitCondition(state, QStringLiteral("S.ECONUNIT"));
        db::Query q(db, tr);
        q.setSql(SubsidiaryMovementsSql(state));
        BindLedgerPeriod(q, state, acct);
        // SubsidiaryMovementsSql has already put this same condition into the text; the copy here
        // only supplies its parameter values, so both must be built from the same state and
        // column.
        sunit.bind(q);
        for (q.open(); !q.eof(); q.next()) {
            const auto it = index.constFind(q.field(0).asString().trimmed());
            if (it == index.constEnd()) continue;
            SubsidiaryRow& r = subs[*it];
            r.Debit += q.field(1).asCurrency();
            r.Credit += q.field(2).asCurrency();
            r.TransCount += q.field(3).asInt();
        }
    }
    // Continuing the debit-normal case, an opening of 380 with 200 debit and 50 credit posted ends
    // at 530 in EndDebit, while EndCredit stays zero.
    for (SubsidiaryRow& r : subs) {
        r.EndDebit = debitNormal ? r.BeginDebit + (r.Debit - r.Credit) : Currency();
        r.EndCredit = debitNormal ? Currency() : r.BeginCredit + (r.Credit - r.Debit);
    }
    return subs;
}

} // namespace

// A negative result means the balance lies on the side opposite to the normal one.
Currency OnNormalSide(bool debitNormal, Currency debit, Currency credit) {
    return debitNormal ? debit - credit : credit - debit;
}

bool IsDebitNormal(db::Database& db, db::Transaction& tr, const QString& acctCode) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 DC FROM CHART WHERE ACCTCODE = :ACCT"));
    q.bind(QStringLiteral("ACCT"), acctCode);
    q.open();
    // The eof test comes first so that no field is read when the account has no chart row.
    return !q.eof() && q.field(0).asString().trimmed() == QLatin1String("D");
}

// The plan names its index, so dropping or renaming JEVSUBS_ACCT_DATE makes the statement fail
// rather than run slower. UNTIL is exclusive: it must be the day after the last one wanted.
QString SubsidiaryMovementsSql(const LedgerState& state) {
    // The account's postings of the period alone, through (account, date); each posting carries its approved
    // header's date, fund and unit (the triggers of core/schema/derived.sql), so no header is read.
    return QStringLiteral("SELECT S.SUBACCTCODE, SUM(S.DEBIT), SUM(S.CREDIT), COUNT(S.DEBIT)"
                          " FROM JEVSUBS S"
                          " WHERE S.ACCTCODE = :ACCT AND S.JEVDATE >= :START AND S.JEVDATE < :UNTIL"
                          " AND S.FUNDCODE = :FUND%1"
                          " GROUP BY S.SUBACCTCODE"
                          " PLAN SORT (S INDEX (JEVSUBS_ACCT_DATE))")
        .arg(LedgerUnitCondition(state, QStringLiteral("S.ECONUNIT")).sql);
}

QString GeneralLedgerLinesSql(const LedgerState& state, bool withVoucherData) {
    const UnitCondition unit = LedgerUnitCondition(state, QStringLiteral("H.ECONUNIT"));
    // The payee and PO of a general-journal voucher: its first JEVDATAGEN row, reached by number.
    const auto gen = [](const char* column) {
        return QStringLiteral(", (SELECT FIRST 1 G.%1 FROM JEVDATAGEN G WHERE G.JEVNUM = H.JEVNUM"
                              " PLAN (G INDEX (JEVDATAGEN_JEVNUM)))")
            .arg(QLatin1String(column));
    };
    // The NULL columns keep the select at nine fields either way, so the loader can read payee, PO
    // number and PO date at 6 to 8 and finds an empty payee when the data is switched off.
    const QString data =
        withVoucherData ? gen("PAYEE") + gen("PONUM") + gen("PODATE") : QStringLiteral(", NULL, NULL, NULL");
    // The date must lead the ordering, because the loader splits the lines into months in a single
    // forward pass. Voucher and line number then keep each voucher's lines together and in
    // sequence.
    return QStringLiteral("SELECT H.JEVDATE, H.JEVNUM, H.JEVTYPE, H.PARTICULARS, D.DEBIT, D.CREDIT%1"
                          " FROM JEVD D JOIN JEVH H ON H.JEVNUM = D.JEVNUM"
                          " WHERE D.ACCTCODE = :ACCT AND D.JEVDATE >= :START AND D.JEVDATE < :UNTIL"
                          " AND D.FUNDCODE = :FUND AND H.FUNDCODE = :FUND"
                          " AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL%2"
                          " PLAN SORT (JOIN (D INDEX (JEVD_ACCT_DATE), H INDEX (JEVH_JEVNUM)))"
                          " ORDER BY H.JEVDATE, H.JEVNUM, D.LINENUM")
        .arg(data, unit.sql);
}

GeneralLedger LoadGeneralLedger(db::Database& db, db::Transaction& tr, LedgerState& state,
                                const QString& acctCode, LoadProgress* progress) {
    // Receives the steps when the caller passes no progress, so the code below can report without
    // testing for null.
    LoadProgress none;
    LoadProgress& steps = progress ? *progress : none;
    state.beginLoad();
    GeneralLedger gl;
    gl.AcctCode = acctCode.trimmed();
    const QString acct = gl.AcctCode;

    const ConfigValues config = readConfig(db, tr);
    state.AccountantName = config.accountant;
    state.AccountantPosition = config.position;
    gl.DebitNormal = IsDebitNormal(db, tr, acct);
    steps.step(QStringLiteral("Loading subsidiaries..."));
    gl.Subs = loadSubsidiaries(db, tr, state, acct, gl.DebitNormal);
    steps.append(kStepDone);

    Currency td, tc;
    {
        steps.step(QStringLiteral("Loading beginning balance ..."));
        // value() returns default sums when the account has no opening, so the opening row is
        // written in either case.
        const OpeningSums opening = ReadOpenings(db, tr, state, acct, false).value(QString());
        td = opening.Debit;
        tc = opening.Credit;
        gl.Rows << LedgerRow{state.yearStart(), {}, kBeginningBalance, {}, td, tc, {}};
        steps.append(kStepDone);
    }

    db::Query q(db, tr);
    q.setSql(GeneralLedgerLinesSql(state, config.ledgerJevData));
    BindLedgerPeriod(q, state, acct);
    LedgerUnitCondition(state, QStringLiteral("H.ECONUNIT")).bind(q);
    q.open();
    for (int month = 1; month <= state.Month; ++month) {
        const QDate next = state.monthStart(month).addMonths(1);
        std::array<Currency, 3> journalDebit{}, journalCredit{};
        steps.step(kLoadingEntries);
        int lines = 0;
        // The cursor is shared by all months: the line that stops this loop stays current for a
        // later one. If the next line is dated 5 March, February reads nothing and its total row
        // repeats January's cumulative amounts.
        for (; !q.eof() && q.field(0).asDate() < next; q.next()) {
            if (++lines % 20 == 0) steps.append(QStringLiteral("."));
            const QString type = q.field(2).asString().trimmed();
            const Currency debit = q.field(4).asCurrency();
            const Currency credit = q.field(5).asCurrency();
            // Added before the type is looked at, so lines of every type reach the cumulative
            // totals.
            td += debit;
            tc += credit;
            if (IsGeneralJournalType(type)) {
                gl.Rows << LedgerRow{q.field(0).asDate(),
                                     q.field(1).asString().trimmed(),
                                     q.field(3).asString().trimmed(),
                                     QStringLiteral("GJ"),
                                     debit,
                                     credit,
                                     {}};
                const QString payee = q.field(6).asString().trimmed();
                // The PO row depends on the payee: a voucher with a PO number but no payee shows
                // neither. The rows are added per ledger line, so a voucher with two lines on this
                // account shows them twice.
                if (!payee.isEmpty()) {
                    gl.Rows << LedgerRow{{}, {}, QStringLiteral("PAYEE: ") + payee, {}, {}, {}, {}};
                    const QString po = q.field(7).asString().trimmed();
                    if (!po.isEmpty())
                        gl.Rows << LedgerRow{
                            {},
                            {},
                            QStringLiteral("PO No.: %1    PO DATE: %2")
                                .arg(po, q.field(8).asDate().toString(QStringLiteral("MM/dd/yyyy"))),
                            {},
                            {},
                            {},
                            {}};
                }
                // A line shown on its own must not also enter a journal total, or the running
                // balance would count it twice.
                continue;
            }
            for (size_t j = 0; j < kJournalTypes.size(); ++j)
                if (type == kJournalTypes[j]) {
                    journalDebit[j] += debit;
                    journalCredit[j] += credit;
                }
        }
        const QDate last = state.monthEnd(month);
        // A journal is left out only when both its sums are zero, which cannot change the balance;
        // equal debits and credits still give a row.
        for (size_t j = 0; j < kJournalTypes.size(); ++j)
            if (!journalDebit[j].isZero() || !journalCredit[j].isZero())
                gl.Rows << LedgerRow{last,
                                     {},
                                     kJournalRefs[j] + QStringLiteral(" Total"),
                                     kJournalRefs[j],
                                     journalDebit[j],
                                     journalCredit[j],
                                     {}};
        gl.Rows << LedgerRow{last, {}, kTotalThisMonth, {}, td, tc, {}};
        steps.replace(kLoadingEntries + kStepDone + QString::number(month));
    }
    q.close();

    // The running balance: a month total restates the balance from the cumulative amounts, so a voucher of a
    // type that belongs to no journal shows only there.
    Currency running;
    // For a debit-normal account, an opening of 1,000 debit, a journal total of 200 debit and one
    // of 50 credit run 1,000, 1,200, 1,150; the month total then holds 1,200 and 50 and restates
    // 1,150. Adding it instead would double the balance. Payee and PO rows carry zero amounts and
    // so repeat the balance above them.
    for (LedgerRow& r : gl.Rows) {
        running = r.isMonthTotal() ? OnNormalSide(gl.DebitNormal, r.Debit, r.Credit)
                                   : running + OnNormalSide(gl.DebitNormal, r.Debit, r.Credit);
        r.Balance = running;
    }
    gl.TotalDebit = td;
    gl.TotalCredit = tc;
    gl.Balance = OnNormalSide(gl.DebitNormal, td, tc);

    for (const SubsidiaryRow& r : gl.Subs) {
        gl.SubsEndDebit += r.EndDebit;
        gl.SubsEndCredit += r.EndCredit;
    }
    gl.SubsNet = OnNormalSide(gl.DebitNormal, gl.SubsEndDebit, gl.SubsEndCredit);
    // The comparison is exact, with no tolerance: subsidiaries ending at 700 and 450 agree with an
    // account balance of 1,150 and with nothing else.
    if (!gl.Subs.isEmpty()) gl.Marker = gl.SubsNet == gl.Balance ? Agreement::Agrees : Agreement::Differs;
    return gl;
}

} // namespace vantor
