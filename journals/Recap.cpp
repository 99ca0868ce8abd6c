/*
 * Sums the debits and credits of the selected vouchers by main account, by subsidiary account and,
 * on request, by second-level account, and keeps them in tables nested in that order. The levels
 * must be built from the top down, because each one looks up its parent row in the tables filled
 * before it. Flat display tables are then derived from the sums, debit accounts first, and
 * FillRecapPrt pairs those display tables side by side, so it has to run after a build. Everything
 * reads through the caller's transaction, and a failed build leaves the tables empty.
 */
#include "journals/Recap.h"

#include "core/SharedRoutines.h"
#include "core/TableNames.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Printf.h"

namespace vantor::journals {

using data::FieldType;

namespace {

// The field names are parameters because RecapPrt holds two pairs of amounts in one row and needs
// different names for the second.
void addAmountFields(data::MemTable& t, const QString& debit = QStringLiteral("Debit"),
                     const QString& credit = QStringLiteral("Credit")) {
    t.addField(debit, FieldType::Currency);
    t.addField(credit, FieldType::Currency);
}

void defineDisplay(data::MemTable& t) {
    t.addField(QStringLiteral("AcctCode"), FieldType::Text, 50);
    t.addField(QStringLiteral("Acct"), FieldType::Text, 100);
    addAmountFields(t);
}

// An empty condition adds no text to the statement and so no UNIT parameter; binding is skipped
// then.
void bindUnit(db::Query& q, const SqlCondition& unit) {
    if (!unit.Sql.isEmpty()) q.bind(QStringLiteral("UNIT"), unit.Unit);
}

// Expects a query whose parameters are already bound. It is closed before returning so that the
// caller can bind new values and open it again for the next row; no match gives an empty name.
QString firstName(db::Query& q) {
    q.open();
    const QString name = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    return name;
}

// The voucher conditions' parameters, then the filters'.
void bindRecap(db::Query& q, const JournalSelection& s, const QString& journalType, const RecapFilters& f) {
    BindJournalVoucherConditions(q, s, journalType);
    if (f.Bind) f.Bind(q);
}

// One row per main account, in code order from the statement. The grand totals are summed here and
// nowhere else: the lower levels have their own rows but never add to TotalDebit or TotalCredit.
void buildMainAccounts(db::Transaction& tr, const JournalSelection& s, const QString& journalType,
                       const RecapFilters& f, RecapTables& t) {
    db::Query q(tr.database(), tr);
    q.setSql(RecapSql(s, f).Accounts);
    bindRecap(q, s, journalType, f);
    for (q.open(); !q.eof(); q.next()) {
        if (q.field(0).isNull()) continue; // the group of the vouchers without lines
        const QString code = q.field(0).asString().trimmed();
        const Currency debit = q.field(1).asCurrency();
        const Currency credit = q.field(2).asCurrency();
        t.Recap.append();
        // AcctCode is the text to show and may carry dashes, while Code keeps the plain form. The
        // lower levels search by Code, so it must stay unformatted or their rows would find no
        // parent.
        t.Recap.setValue(QStringLiteral("AcctCode"), f.DashedCodes ? FormatAcctCode(code) : code);
        t.Recap.setValue(QStringLiteral("Code"), code);
        t.Recap.setValue(QStringLiteral("Acct"), q.field(3).asString().trimmed());
        t.Recap.setValue(QStringLiteral("Debit"), debit);
        t.Recap.setValue(QStringLiteral("Credit"), credit);
        t.Recap.post();
        t.TotalDebit += debit;
        t.TotalCredit += credit;
    }
}

// Serves flat and nested tables alike, as long as the table has fields named Debit and Credit
// besides those given in the texts.
void appendAmounts(data::MemTable& t, const QList<std::pair<QString, QString>>& texts, Currency debit,
                   Currency credit) {
    t.append();
    for (const auto& [field, value] : texts)
        t.setValue(field, value);
    t.setValue(QStringLiteral("Debit"), debit);
    t.setValue(QStringLiteral("Credit"), credit);
    t.post();
}

// Each subsidiary sum goes to two places: the flat SubsRecap, under a joined code such as
// "101-05", and the SL table nested under its main account.
void buildSubsidiaries(db::Transaction& tr, const JournalSelection& s, const QString& journalType,
                       const RecapFilters& f, RecapTables& t) {
    // The statement names the fund's subsidiary chart (checked before it reaches SQL), so a fund without its
    // chart fails whatever the month holds.
    db::Query q(tr.database(), tr);
    q.setSql(RecapSql(s, f).Subsidiaries);
    bindRecap(q, s, journalType, f);
    data::MemTable& sl = t.Recap.nested(QStringLiteral("SL"));
    for (q.open(); !q.eof(); q.next()) {
        if (q.field(0).isNull()) continue; // the group of the vouchers without subsidiary rows
        const QString acct = q.field(0).asString().trimmed();
        const QString sub = q.field(1).asString().trimmed();
        const Currency debit = q.field(2).asCurrency();
        const Currency credit = q.field(3).asCurrency();
        const QString subName = q.field(4).asString().trimmed();
        appendAmounts(
            t.SubsRecap,
            {{QStringLiteral("AcctCode"), acct + QLatin1Char('-') + sub}, {QStringLiteral("Acct"), subName}},
            debit, credit);
        // The search also makes the main account's row the current one, which decides whose SL
        // receives the record. A subsidiary whose main account has no row stays in SubsRecap only.
        if (t.Recap.locate(QStringLiteral("Code"), acct))
            appendAmounts(sl, {{QStringLiteral("SubAcctCode"), sub}, {QStringLiteral("Name"), subName}},
                          debit, credit);
    }
}

// Second-level sums exist only inside the nested tables and have no flat copy. The name query is
// prepared once and reopened for each row with new parameters.
void buildLevel2(db::Transaction& tr, const JournalSelection& s, const QString& journalType, RecapTables& t) {
    const SqlCondition unit = EconUnitCondition(s, QStringLiteral("ECONUNIT"));
    db::Query name(tr.database(), tr);
    name.setSql(QStringLiteral("SELECT FIRST 1 NAME FROM CHARTSUB2"
                               " WHERE FUNDCODE = :FUND AND ACCTCODE = :ACCT AND SUBACCTCODE = :SUB"
                               " AND SUB2CODE = :SUB2") +
                unit.Sql);

    db::Query q(tr.database(), tr);
    // The statement is built without the caller's filters, so only the voucher conditions'
    // parameters are bound here.
    q.setSql(RecapSql(s).Level2);
    BindJournalVoucherConditions(q, s, journalType);
    data::MemTable& sl = t.Recap.nested(QStringLiteral("SL"));
    data::MemTable& sl2 = sl.nested(QStringLiteral("SL2"));
    for (q.open(); !q.eof(); q.next()) {
        const QString acct = q.field(0).asString().trimmed();
        const QString sub = q.field(1).asString().trimmed();
        const QString sub2 = q.field(2).asString().trimmed();
        // The order of the two searches matters: the main account must be current before its SL
        // can be searched for the subsidiary. A row that lacks either parent is skipped, since
        // there is nowhere to nest it.
        if (!t.Recap.locate(QStringLiteral("Code"), acct) || !sl.locate(QStringLiteral("SubAcctCode"), sub))
            continue;
        // The level-2 chart holds every fund's accounts: the name is the selected fund's.
        name.bind(QStringLiteral("FUND"), s.FundCode.trimmed());
        name.bind(QStringLiteral("ACCT"), acct);
        name.bind(QStringLiteral("SUB"), sub);
        name.bind(QStringLiteral("SUB2"), sub2);
        bindUnit(name, unit);
        // The four blanks indent the name and are part of the stored value, so an account without
        // a chart entry gets just the blanks.
        appendAmounts(sl2,
                      {{QStringLiteral("Sub2Code"), sub2},
                       {QStringLiteral("Name"), QStringLiteral("    ") + firstName(name)}},
                      q.field(3).asCurrency(), q.field(4).asCurrency());
    }
}

// Walks the source twice, first for the debit group and then for the rest, so each group keeps the
// code order of the source without a sort.
void fillDisplay(const data::MemTable& from, data::MemTable& to) {
    to.emptyTable();
    for (const bool debitGroup : {true, false})
        for (int row = 0; row < from.recordCount(); ++row) {
            const data::Record r = from.record(row);
            const Currency debit = r.asCurrency(QStringLiteral("Debit"));
            // The debit alone decides the group. Rows A (debit 0, credit 50), B (100, 0) and C
            // (20, 5) come out as B, C, A; C appears once, with both amounts. A zero or negative
            // debit falls into the second group.
            if ((debit > Currency()) != debitGroup) continue;
            appendAmounts(to,
                          {{QStringLiteral("AcctCode"), r.asString(QStringLiteral("AcctCode"))},
                           {QStringLiteral("Acct"), r.asString(QStringLiteral("Acct"))}},
                          debit, r.asCurrency(QStringLiteral("Credit")));
        }
}

} // namespace

// Only builds text: the filters' conditions are spliced in here, and their parameters must be
// bound afterwards through the same filters' Bind. The three statements are returned by position
// as Accounts, Subsidiaries and Level2.
RecapStatements RecapSql(const JournalSelection& s, const RecapFilters& f) {
    const QString where = JournalVoucherConditions(s);
    const QString join = f.OuterJoins ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" JOIN ");
    // With outer joins the test for a code has to go. A voucher without lines has a NULL code, for
    // which the comparison is not true, so the test would drop the very rows the outer join keeps.
    // Those rows form the NULL group that the build loops skip.
    const auto coded = [&](const char* alias) {
        return f.OuterJoins ? QString() : QStringLiteral(" AND %1.ACCTCODE <> ''").arg(QLatin1String(alias));
    };
    // Each sum row carries its account's name from the chart (and the fund's subsidiary chart, of the unit
    // chosen), read in the same statement.
    const QString accountName =
        QStringLiteral(", (SELECT FIRST 1 C.ACCTNAME FROM CHART C WHERE C.ACCTCODE = D.ACCTCODE)");
    // The subsidiary chart is a table of its own per fund, so its name is put into the text rather
    // than bound as a parameter.
    const QString subsidiaryName =
        QStringLiteral(", (SELECT FIRST 1 C.ACCTNAME FROM %1 C WHERE C.ACCTCODE = S.ACCTCODE"
                       " AND C.SUBACCTCODE = S.SUBACCTCODE")
            .arg(SubsidiaryTableName(s.FundCode)) +
        EconUnitCondition(s, QStringLiteral("C.ECONUNIT")).Sql + u')';
    // The PLAN clauses refer to the aliases H, D and S and to indexes by name. Renaming an alias
    // or dropping an index without changing the plan makes the statement fail.
    return {QStringLiteral("SELECT D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT)") + accountName +
                QStringLiteral(" FROM JEVH H") + join +
                QStringLiteral("JEVD D ON D.JEVNUM = H.JEVNUM WHERE") + where + f.Accounts + coded("D") +
                QStringLiteral(" GROUP BY D.ACCTCODE"
                               " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"
                               " ORDER BY D.ACCTCODE"),
            QStringLiteral("SELECT S.ACCTCODE, S.SUBACCTCODE, SUM(S.DEBIT), SUM(S.CREDIT)") + subsidiaryName +
                QStringLiteral(" FROM JEVH H") +
                join + QStringLiteral("JEVSUBS S ON S.JEVNUM = H.JEVNUM WHERE") + where + f.Subsidiaries +
                coded("S") +
                QStringLiteral(" GROUP BY S.ACCTCODE, S.SUBACCTCODE"
                               " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM)))"
                               " ORDER BY S.ACCTCODE, S.SUBACCTCODE"),
            QStringLiteral("SELECT S.ACCTCODE, S.SUBACCTCODE, S.SUB2CODE, SUM(S.DEBIT), SUM(S.CREDIT)"
                           " FROM JEVH H JOIN JEVSUBS2 S ON S.JEVNUM = H.JEVNUM WHERE") +
                where +
                QStringLiteral(" AND S.ACCTCODE <> '' GROUP BY S.ACCTCODE, S.SUBACCTCODE, S.SUB2CODE"
                               " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS2_JEVNUM)))"
                               " ORDER BY S.ACCTCODE, S.SUBACCTCODE, S.SUB2CODE")};
}

// Defines the fields once for the life of the object; builds only empty and refill the rows. The
// field names are looked up as text throughout, so a renamed field must be changed in the fill
// routines too.
RecapTables::RecapTables() {
    Recap.addField(QStringLiteral("AcctCode"), FieldType::Text, 50);
    Recap.addField(QStringLiteral("Code"), FieldType::Text, 50);
    Recap.addField(QStringLiteral("Acct"), FieldType::Text, 100);
    addAmountFields(Recap);
    data::MemTable& sl = Recap.addNestedField(QStringLiteral("SL"));
    sl.addField(QStringLiteral("SubAcctCode"), FieldType::Text, 50);
    sl.addField(QStringLiteral("Name"), FieldType::Text, 100);
    addAmountFields(sl);
    data::MemTable& sl2 = sl.addNestedField(QStringLiteral("SL2"));
    sl2.addField(QStringLiteral("Sub2Code"), FieldType::Text, 25);
    sl2.addField(QStringLiteral("Name"), FieldType::Text, 100);
    addAmountFields(sl2);

    defineDisplay(SubsRecap);
    defineDisplay(RecapDisp);
    defineDisplay(SubsRecapDisp);

    // A print row joins a main account on the left with a subsidiary on the right; the two merely
    // share a position and need not belong together.
    RecapPrt.addField(QStringLiteral("Code"), FieldType::Text, 15);
    addAmountFields(RecapPrt);
    RecapPrt.addField(QStringLiteral("SubCode"), FieldType::Text, 20);
    addAmountFields(RecapPrt, QStringLiteral("SDebit"), QStringLiteral("SCredit"));
}

// Formats the total kept during the build instead of adding up the rows again, so it shows zero
// until a build has run.
QString RecapTables::TotalDebitText() const {
    return report::printfAmount(QStringLiteral("%12.2n"), TotalDebit);
}

QString RecapTables::TotalCreditText() const {
    return report::printfAmount(QStringLiteral("%12.2n"), TotalCredit);
}

// The totals must be reset along with the rows, because the build adds to them: a second build
// would otherwise double them.
void RecapTables::clear() {
    for (data::MemTable* t : {&Recap, &SubsRecap, &RecapDisp, &SubsRecapDisp, &RecapPrt})
        t->emptyTable();
    TotalDebit = Currency();
    TotalCredit = Currency();
}

// Safe to repeat on the same tables, as each call starts from empty ones. The display tables are
// filled last, once all sums are in, and an error is passed on to the caller after the tables are
// emptied.
void BuildJournalRecap(db::Transaction& tr, const JournalSelection& selection, const QString& journalType,
                       RecapTables& tables, const RecapFilters& filters) {
    tables.clear();
    try {
        buildMainAccounts(tr, selection, journalType, filters, tables);
        buildSubsidiaries(tr, selection, journalType, filters, tables);
        if (filters.Level2) buildLevel2(tr, selection, journalType, tables);
        FillRecapDisplay(tables);
        FillSubsRecapDisplay(tables);
    } catch (...) {
        // A half-built recapitulation would pass for a complete one.
        tables.clear();
        throw;
    }
}

// The cash receipts form: default filters and the journal type fixed.
void BuildCOLRecap(db::Transaction& tr, const JournalSelection& selection, RecapTables& tables) {
    BuildJournalRecap(tr, selection, QStringLiteral("COL"), tables);
}

void FillRecapDisplay(RecapTables& tables) {
    fillDisplay(tables.Recap, tables.RecapDisp);
}

void FillSubsRecapDisplay(RecapTables& tables) {
    fillDisplay(tables.SubsRecap, tables.SubsRecapDisp);
}

// Makes as many rows as the longer display table has. With 3 main accounts and 5 subsidiaries
// there are 5 rows, the last two filled on the right only.
void FillRecapPrt(RecapTables& tables) {
    data::MemTable& prt = tables.RecapPrt;
    prt.emptyTable();
    const int n = std::max(tables.RecapDisp.recordCount(), tables.SubsRecapDisp.recordCount());
    for (int i = 0; i < n; ++i) {
        prt.append();
        // A single blank stands in for the code and is overwritten when a main account exists at
        // this position. On the shorter side the amounts are left unset rather than written as
        // zero.
        prt.setValue(QStringLiteral("Code"), QStringLiteral(" "));
        if (i < tables.RecapDisp.recordCount()) {
            const data::Record r = tables.RecapDisp.record(i);
            prt.setValue(QStringLiteral("Code"), r.asString(QStringLiteral("AcctCode")));
            prt.setValue(QStringLiteral("Debit"), r.asCurrency(QStringLiteral("Debit")));
            prt.setValue(QStringLiteral("Credit"), r.asCurrency(QStringLiteral("Credit")));
        }
        if (i < tables.SubsRecapDisp.recordCount()) {
            const data::Record r = tables.SubsRecapDisp.record(i);
            prt.setValue(QStringLiteral("SubCode"), r.asString(QStringLiteral("AcctCode")));
            prt.setValue(QStringLiteral("SDebit"), r.asCurrency(QStringLiteral("Debit")));
            prt.setValue(QStringLiteral("SCredit"), r.asCurrency(QStringLiteral("Credit")));
        }
        prt.post();
    }
}

} // namespace vantor::journals
