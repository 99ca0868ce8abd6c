/*
 * Builds the SQL for one statement run, reads the results inside a transaction and hangs the
 * amounts on a tree of chart accounts, subsidiaries and level-2 subsidiaries. sqlFor writes the
 * query texts, forEachRow binds and runs them, and small callbacks find the target by trimmed code
 * and store the amounts. The tree is built from the top down: chart rows and their index first,
 * then subsidiaries, openings and postings, because later reads fill in nodes that earlier ones
 * created. Account-level balances come from GLSUMMARY, not from adding up the subsidiaries. A
 * separate loader nets two months for a fund group, and the last functions copy the tree into
 * review tables and round amounts to thousands.
 */
#include "statements/StatementBalances.h"

#include "core/TableNames.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QSet>
#include <algorithm>
#include <functional>

namespace vantor::statements {

namespace {

// The parameter names carry no colon; bindUsed adds it when it looks for them in a query text.
const QString kFund = QStringLiteral("FUND");
const QString kStart = QStringLiteral("START");
const QString kUntil = QStringLiteral("UNTIL");
const QString kUnit = QStringLiteral("UNIT");

// Which funds' rows of the balance tables a read takes.
enum class FundRows {
    Exact,        // FUNDCODE = the run's fund
    EachTrustFund // every trust fund's own rows ("30000" < FUNDCODE < "301"), never the rows kept for all
};

// The codes compare as text, so '30001' and '30099' lie between the bounds, while '300', '30000'
// and '301' fall outside. The fragment starts with AND and needs a condition before it.
QString fundCondition(const QString& column, FundRows rows) {
    if (rows == FundRows::EachTrustFund)
        return QStringLiteral(" AND ") + column + QStringLiteral(" > '30000' AND ") + column +
               QStringLiteral(" < '301'");
    return QStringLiteral(" AND ") + column + QStringLiteral(" = :FUND");
}

// The unit condition of the General Fund: every unit above "00" when consolidated, else the scope's unit.
QString unitCondition(const StatementRun& run, const QString& column) {
    // Without a condition the text holds no :UNIT, and bindUsed then skips that parameter.
    if (!run.GeneralFund()) return {};
    return QStringLiteral(" AND ") + column + (run.Consolidated() ? QStringLiteral(" > :UNIT") : QStringLiteral(" = :UNIT"));
}

// The loader must ask this before it runs a subsidiary query, since sqlFor leaves those texts
// empty for a run over all trust funds.
bool hasSubsidiaries(const StatementRun& run) {
    return !run.AllTrustFunds();
}

// The callbacks read the columns by position, so a change to a select list here must be matched in
// LoadStatementBalances.
struct Sql {
    QString monthEnd;         // ACCTCODE, SUM(ENDDEBIT), SUM(ENDCREDIT) at :START
    QString comparativeEnd;   // the same at the comparative month, non-zero rows
    QString beginnings;       // ACCTCODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT) at :START
    QString subsidiaries;     // ACCTCODE, SUBACCTCODE, ACCTNAME
    QString subOpenings;      // ACCTCODE, SUBACCTCODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT) at :START
    QString subs2;            // ACCTCODE, SUBACCTCODE, SUB2CODE, NAME
    QString sub2Openings;     // ACCTCODE, SUBACCTCODE, SUB2CODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT)
    QString subMovements;     // ACCTCODE, SUBACCTCODE, SUM(DEBIT), SUM(CREDIT) from :START to before :UNTIL
    QString sub2Movements;    // ACCTCODE, SUBACCTCODE, SUB2CODE, SUM(DEBIT), SUM(CREDIT)
};

Sql sqlFor(const StatementRun& run) {
    Sql s;
    const QString gUnit = unitCondition(run, QStringLiteral("G.ECONUNIT"));
    // For all trust funds together, the openings and the comparative month are summed from the
    // separate funds' rows, while the month-end query keeps to the rows stored under the run's own
    // fund code.
    const FundRows spread = run.AllTrustFunds() ? FundRows::EachTrustFund : FundRows::Exact;
    s.monthEnd = QStringLiteral("SELECT G.ACCTCODE, SUM(G.ENDDEBIT), SUM(G.ENDCREDIT) FROM GLSUMMARY G"
                                " WHERE G.STARTDATE = :START") +
                 fundCondition(QStringLiteral("G.FUNDCODE"), FundRows::Exact) + gUnit +
                 QStringLiteral(" GROUP BY G.ACCTCODE");
    // Accounts left out by the non-zero filter keep the zero they start with, so the result is the
    // same with fewer rows.
    s.comparativeEnd = QStringLiteral("SELECT G.ACCTCODE, SUM(G.ENDDEBIT), SUM(G.ENDCREDIT) FROM GLSUMMARY G"
                                      " WHERE G.STARTDATE = :START") +
                       fundCondition(QStringLiteral("G.FUNDCODE"), spread) + gUnit +
                       QStringLiteral(" AND (G.ENDDEBIT <> 0 OR G.ENDCREDIT <> 0) GROUP BY G.ACCTCODE");
    s.beginnings = QStringLiteral("SELECT G.ACCTCODE, SUM(G.BEGINDEBIT), SUM(G.BEGINCREDIT) FROM GLSUMMARY G"
                                  " WHERE G.STARTDATE = :START") +
                   fundCondition(QStringLiteral("G.FUNDCODE"), spread) + gUnit +
                   QStringLiteral(" GROUP BY G.ACCTCODE");
    if (!hasSubsidiaries(run)) return s;

    // A table name cannot be a bound parameter, so it becomes part of the text.
    // LoadStatementBalances checks the fund code before it calls this function.
    const QString table = SubsidiaryTableName(run.FundCode);
    // The table is picked by fund, so there is no :FUND here. WHERE 1 = 1 gives the unit condition
    // something to follow, and the text stays valid when that condition is empty.
    s.subsidiaries = QStringLiteral("SELECT S.ACCTCODE, S.SUBACCTCODE, S.ACCTNAME FROM ") + table +
                     QStringLiteral(" S WHERE 1 = 1") + unitCondition(run, QStringLiteral("S.ECONUNIT")) +
                     QStringLiteral(" ORDER BY S.ACCTCODE, S.SUBACCTCODE");
    s.subOpenings = QStringLiteral("SELECT L.ACCTCODE, L.SUBACCTCODE, SUM(L.BEGINDEBIT), SUM(L.BEGINCREDIT)"
                                   " FROM SLSUMMARY L WHERE L.FUNDCODE = :FUND AND L.STARTDATE = :START") +
                    unitCondition(run, QStringLiteral("L.ECONUNIT")) +
                    QStringLiteral(" GROUP BY L.ACCTCODE, L.SUBACCTCODE");
    s.subs2 = QStringLiteral("SELECT C.ACCTCODE, C.SUBACCTCODE, C.SUB2CODE, C.NAME FROM CHARTSUB2 C"
                             " WHERE C.FUNDCODE = :FUND") +
              unitCondition(run, QStringLiteral("C.ECONUNIT")) +
              QStringLiteral(" ORDER BY C.ACCTCODE, C.SUBACCTCODE, C.SUB2CODE");
    s.sub2Openings =
        QStringLiteral("SELECT L.ACCTCODE, L.SUBACCTCODE, L.SUB2CODE, SUM(L.BEGINDEBIT), SUM(L.BEGINCREDIT)"
                       " FROM SL2SUMMARY L WHERE L.FUNDCODE = :FUND AND L.STARTDATE = :START") +
        unitCondition(run, QStringLiteral("L.ECONUNIT")) +
        QStringLiteral(" GROUP BY L.ACCTCODE, L.SUBACCTCODE, L.SUB2CODE");
    // The whole period of the fund: the headers of the period drive, their postings come by number. Closing
    // vouchers stay out: the balances beside them are the ones before closing.
    const QString period = QStringLiteral(" WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
                                          " AND (H.CLOSINGJEV IS NULL OR H.CLOSINGJEV <> 'Y')") +
                           unitCondition(run, QStringLiteral("H.ECONUNIT"));
    // The PLAN fixes the join order and names the indexes and the aliases H and S. Renaming or
    // dropping one of those indexes, or changing an alias, makes the statement fail.
    s.subMovements = QStringLiteral("SELECT S.ACCTCODE, S.SUBACCTCODE, SUM(S.DEBIT), SUM(S.CREDIT)"
                                    " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM") +
                     period +
                     QStringLiteral(" GROUP BY S.ACCTCODE, S.SUBACCTCODE"
                                    " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM)))");
    s.sub2Movements = QStringLiteral("SELECT S.ACCTCODE, S.SUBACCTCODE, S.SUB2CODE, SUM(S.DEBIT), SUM(S.CREDIT)"
                                     " FROM JEVH H JOIN JEVSUBS2 S ON S.JEVNUM = H.JEVNUM") +
                      period +
                      QStringLiteral(" GROUP BY S.ACCTCODE, S.SUBACCTCODE, S.SUB2CODE"
                                     " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS2_JEVNUM)))");
    return s;
}

// A sum that is NULL counts as nothing.
Currency amount(const db::Query& q, int field) {
    const db::Field f = q.field(field);
    return f.isNull() ? Currency() : f.asCurrency();
}

// Lets one caller offer all four parameters to any query. The test is a plain substring search, so
// no parameter name may be the beginning of another one. Dates are bound as dates and everything
// else as text.
void bindUsed(db::Query& q, const QString& name, const QVariant& value) {
    if (!q.sql().contains(QLatin1Char(':') + name)) return;
    if (value.typeId() == QMetaType::QDate)
        q.bind(name, value.toDate());
    else
        q.bind(name, value.toString());
}

// The callback sees the query standing on the current row and must not move it. Null dates may be
// passed for texts that have no :START or :UNTIL.
void forEachRow(db::Transaction& tr, const QString& sql, const StatementRun& run, const QString& unit,
                const QDate& start, const QDate& until, const std::function<void(const db::Query&)>& row) {
    db::Query q(tr.database(), tr);
    q.setSql(sql);
    bindUsed(q, kFund, run.FundCode);
    // A consolidated run compares with "> :UNIT", so "00" takes in units such as "01" and leaves
    // out rows stored under "00" itself.
    bindUsed(q, kUnit, run.Consolidated() ? QStringLiteral("00") : unit);
    bindUsed(q, kStart, start);
    bindUsed(q, kUntil, until);
    for (q.open(); !q.eof(); q.next()) row(q);
    q.close();
}

// A CONFIG value, trimmed; a null QString when there is no such row. anyCase compares the upper-cased name.
QString configValue(db::Transaction& tr, const QString& name, bool anyCase) {
    db::Query q(tr.database(), tr);
    // With anyCase just the column is upper-cased, so the caller must pass the name in capitals.
    q.setSql(anyCase ? QStringLiteral("SELECT FIRST 1 PARAMVALUE FROM CONFIG WHERE UPPER(PARAMNAME) = :NAME")
                     : QStringLiteral("SELECT FIRST 1 PARAMVALUE FROM CONFIG WHERE PARAMNAME = :NAME"));
    q.bind(QStringLiteral("NAME"), name);
    q.open();
    if (q.eof()) return QString();
    const QString v = q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    // A row whose value is NULL comes back as a non-null string, which lets the caller tell it
    // from a missing row.
    return v.isNull() ? QStringLiteral("") : v;
}

} // namespace

// A linear search where the first match wins. The pointer goes into SL and is lost when that
// vector grows.
StatementSub* StatementAccount::findSub(const QString& code) {
    for (StatementSub& s : SL)
        if (s.SubAcctCode == code) return &s;
    return nullptr;
}

const StatementSub* StatementAccount::findSub(const QString& code) const {
    return const_cast<StatementAccount*>(this)->findSub(code);
}

// Looks up the position through index_, so the answer is right only after reindex() has run on the
// present TB. The pointer does not outlive a change in the size of TB.
StatementAccount* StatementBalances::find(const QString& code) {
    const auto it = index_.constFind(code);
    return it == index_.constEnd() ? nullptr : &TB[static_cast<size_t>(*it)];
}

const StatementAccount* StatementBalances::find(const QString& code) const {
    return const_cast<StatementBalances*>(this)->find(code);
}

// Must be called again after TB gains, loses or reorders accounts. When a code occurs twice, the
// first row keeps it and find() never reaches the second.
void StatementBalances::reindex() {
    index_.clear();
    for (size_t i = 0; i < TB.size(); ++i)
        if (!index_.contains(TB[i].AcctCode)) index_.insert(TB[i].AcctCode, static_cast<int>(i));
}

QString EconScopeCodeOf(db::Transaction& tr, const StatementRun& run) {
    if (!run.GeneralFund()) return QStringLiteral("00");
    switch (run.Scope) {
    case StatementScope::Proper:
        return QStringLiteral("01");
    case StatementScope::Enterprise: {
        db::Query q(tr.database(), tr);
        q.setSql(QStringLiteral("SELECT FIRST 1 CODE FROM ECONUNITS WHERE NAME = :NAME"));
        q.bind(QStringLiteral("NAME"), run.EconUnitName);
        q.open();
        // A unit whose code is NULL is treated like a name that was not found and falls through to
        // "00".
        if (!q.eof() && !q.field(0).isNull()) return q.field(0).asString().trimmed();
        return QStringLiteral("00");
    }
    // "00" works for a consolidated run because unitCondition turns the comparison into "greater
    // than".
    case StatementScope::Consolidated:
    case StatementScope::None:
        break;
    }
    return QStringLiteral("00");
}

std::vector<NamedStatement> StatementBalanceQueries(const StatementRun& run) {
    const Sql s = sqlFor(run);
    // The texts come from the same sqlFor call the loader uses, so a plan check sees what really
    // runs.
    std::vector<NamedStatement> out{{QStringLiteral("month-end"), s.monthEnd},
                                    {QStringLiteral("beginnings"), s.beginnings},
                                    {QStringLiteral("comparative month-end"), s.comparativeEnd}};
    if (hasSubsidiaries(run)) {
        out.push_back({QStringLiteral("subsidiaries"), s.subsidiaries});
        out.push_back({QStringLiteral("subsidiary openings"), s.subOpenings});
        out.push_back({QStringLiteral("level-2 subsidiaries"), s.subs2});
        out.push_back({QStringLiteral("level-2 openings"), s.sub2Openings});
        out.push_back({QStringLiteral("subsidiary movements"), s.subMovements});
        out.push_back({QStringLiteral("level-2 movements"), s.sub2Movements});
    }
    return out;
}

StatementSettings ReadStatementSettings(db::Transaction& tr, const StatementRun& run) {
    StatementSettings s;
    const QString cutoff = configValue(tr, QStringLiteral("CASHCUTOFFCODE"), true);
    // The default cut-off stays only when the row is missing; a row that exists replaces it,
    // whatever it holds.
    if (!cutoff.isNull()) s.CashCutoffCode = cutoff;
    s.AccountantName = configValue(tr, QStringLiteral("ACCOUNTANT"), false);
    s.EconScopeCode = EconScopeCodeOf(tr, run);
    return s;
}

StatementBalances LoadStatementBalances(db::Database& db, const StatementRun& run) {
    db::Transaction tr(db, db::Transaction::Mode::ReadOnly);
    tr.start();
    StatementBalances b = LoadStatementBalances(tr, run);
    // Reached only when the load succeeded; an exception skips the commit and goes on to the
    // caller with no balances returned.
    tr.commit();
    return b;
}

StatementBalances LoadStatementBalances(db::Transaction& tr, const StatementRun& run) {
    if (!run.valid()) throw std::invalid_argument("Select a year and a month.");
    // This has to come before sqlFor, which builds the subsidiary table's name from the fund code.
    if (!IsValidFundCode(run.FundCode, true))
        throw InvalidTableName(QStringLiteral("Fund code '%1' cannot be used.").arg(run.FundCode));
    db::Database& db = tr.database();
    const Sql sql = sqlFor(run);
    StatementBalances b;

    // Read first because the unit found here is bound in the balance queries below.
    const StatementSettings settings = ReadStatementSettings(tr, run);
    b.CashCutoffCode = settings.CashCutoffCode;
    b.AccountantName = settings.AccountantName;
    b.EconScopeCode = settings.EconScopeCode;
    const QString unit = b.EconScopeCode;

    {
        db::Query q(db, tr);
        // This order becomes the order of TB, which the review table and other readers then
        // follow.
        q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC, LVL FROM CHART ORDER BY ACCTCODE"));
        for (q.open(); !q.eof(); q.next()) {
            StatementAccount a;
            a.AcctCode = q.field(0).asString().trimmed();
            a.AcctName = q.field(1).asString().trimmed();
            a.NormalBalance = q.field(2).asString().trimmed();
            // A NULL level becomes 0, so such an account is passed over by the month-end read,
            // which takes level 8.
            a.Level = q.field(3).isNull() ? 0 : q.field(3).asInt();
            b.TB.push_back(std::move(a));
        }
    }
    // Needed before the reads below, since they all reach their account through find().
    b.reindex();

    // The upper bound of the postings is exclusive. For a statement ending 31 March it is 1 April,
    // so the whole of 31 March counts and nothing dated 1 April does.
    const QDate dayAfterEnd = run.StatementEnd().addDays(1);
    const QDate dayAfterComparative = run.ComparativeEnd().addDays(1);
    if (hasSubsidiaries(run)) {
        // The subsidiaries come before their openings and postings, which are dropped when no
        // matching row exists yet. A subsidiary whose account is not in the chart is dropped as
        // well.
        forEachRow(tr, sql.subsidiaries, run, unit, {}, {}, [&](const db::Query& q) {
            StatementAccount* a = b.find(q.field(0).asString().trimmed());
            if (!a) return;
            StatementSub s;
            s.SubAcctCode = q.field(1).asString().trimmed();
            s.AcctName = q.field(2).asString().trimmed();
            // One starred subsidiary is enough to tag the account, and later ones do not clear the
            // tag.
            if (s.starred()) a->SLTag = QStringLiteral("*");
            a->SL.push_back(std::move(s));
        });
        // Expects the account code in column 0 and the subsidiary code in column 1, which holds
        // for the opening and level-2 queries that use it.
        const auto sub = [&](const db::Query& q) -> StatementSub* {
            StatementAccount* a = b.find(q.field(0).asString().trimmed());
            return a ? a->findSub(q.field(1).asString().trimmed()) : nullptr;
        };
        // Both sides are kept as stored and not netted, unlike the account balances further down.
        forEachRow(tr, sql.subOpenings, run, unit, run.YearStart(), {}, [&](const db::Query& q) {
            if (StatementSub* s = sub(q)) {
                s->Debit += amount(q, 2);
                s->Credit += amount(q, 3);
            }
        });
        // The same query runs again with the earlier year's start. This happens in every month,
        // not just in December.
        forEachRow(tr, sql.subOpenings, run, unit, run.PrevYearStart(), {}, [&](const db::Query& q) {
            if (StatementSub* s = sub(q)) {
                s->PrDebit += amount(q, 2);
                s->PrCredit += amount(q, 3);
            }
        });
        // Level-2 rows start with zero amounts; the openings and postings below add to them.
        forEachRow(tr, sql.subs2, run, unit, {}, {}, [&](const db::Query& q) {
            if (StatementSub* s = sub(q))
                s->S2.push_back({q.field(2).asString().trimmed(), q.field(3).asString().trimmed(), {}, {}});
        });
        // Adds the level-2 code in column 2 to what sub() expects, so the amounts of these queries
        // begin at column 3.
        const auto sub2 = [&](const db::Query& q) -> StatementSub2* {
            StatementSub* s = sub(q);
            if (!s) return nullptr;
            const QString code = q.field(2).asString().trimmed();
            for (StatementSub2& x : s->S2)
                if (x.S2Code == code) return &x;
            return nullptr;
        };
        // Level-2 rows have no fields for the year before, so just the current year is read for
        // them.
        forEachRow(tr, sql.sub2Openings, run, unit, run.YearStart(), {}, [&](const db::Query& q) {
            if (StatementSub2* x = sub2(q)) {
                x->Debit += amount(q, 3);
                x->Credit += amount(q, 4);
            }
        });
        // Postings add their net on the account's normal side.
        const auto movements = [&](const QDate& from, const QDate& until, bool comparative) {
            forEachRow(tr, sql.subMovements, run, unit, from, until, [&](const db::Query& q) {
                StatementAccount* a = b.find(q.field(0).asString().trimmed());
                StatementSub* s = a ? a->findSub(q.field(1).asString().trimmed()) : nullptr;
                if (!s) return;
                const Currency debit = amount(q, 2), credit = amount(q, 3);
                // The account decides the side, not the sign of the posting, so a net movement
                // against the normal side lowers the amount there.
                Currency& side = a->debitNormal() ? (comparative ? s->PrDebit : s->Debit)
                                                  : (comparative ? s->PrCredit : s->Credit);
                // For a debit-normal account with an opening of 500 debit and 100 credit, postings
                // of 300 debit and 50 credit add 250 to Debit. That gives 750 and 100, a balance
                // of 650.
                side += a->onNormalSide(debit, credit);
            });
        };
        movements(run.YearStart(), dayAfterEnd, false);
        movements(run.PrevYearStart(), dayAfterComparative, true);
        // The account is looked up here too because the level-2 row does not know its normal side.
        forEachRow(tr, sql.sub2Movements, run, unit, run.YearStart(), dayAfterEnd, [&](const db::Query& q) {
            StatementAccount* a = b.find(q.field(0).asString().trimmed());
            StatementSub2* x = a ? sub2(q) : nullptr;
            if (!x) return;
            (a->debitNormal() ? x->Debit : x->Credit) += a->onNormalSide(amount(q, 3), amount(q, 4));
        });
    }

    QSet<QString> unknown;
    // This is the one read that collects codes missing from the chart; the comparative and opening
    // reads below pass over them silently.
    forEachRow(tr, sql.monthEnd, run, unit, run.StatementMonth(), {}, [&](const db::Query& q) {
        const QString code = q.field(0).asString().trimmed();
        StatementAccount* a = b.find(code);
        if (!a) {
            unknown.insert(code);
            return;
        }
        // Tested after the chart lookup, so an unknown code is reported while a known account of
        // another level is simply left at zero. The two reads below have no such test.
        if (a->Level != 8) return;
        (a->debitNormal() ? a->Debit : a->Credit) = a->onNormalSide(amount(q, 1), amount(q, 2));
    });
    // In other months the comparative and earlier opening fields of the accounts stay zero.
    if (run.December())
        forEachRow(tr, sql.comparativeEnd, run, unit, run.ComparativeMonth(), {}, [&](const db::Query& q) {
            if (StatementAccount* a = b.find(q.field(0).asString().trimmed()))
                (a->debitNormal() ? a->PrevDebit : a->PrevCredit) = a->onNormalSide(amount(q, 1), amount(q, 2));
        });
    // A balance against the normal side is stored as a negative amount: 100 debit and 250 credit
    // on a debit-normal account give a BeginDebit of -150.
    forEachRow(tr, sql.beginnings, run, unit, run.YearStart(), {}, [&](const db::Query& q) {
        if (StatementAccount* a = b.find(q.field(0).asString().trimmed()))
            (a->debitNormal() ? a->BeginDebit : a->BeginCredit) = a->onNormalSide(amount(q, 1), amount(q, 2));
    });
    if (run.December())
        forEachRow(tr, sql.beginnings, run, unit, run.PrevYearStart(), {}, [&](const db::Query& q) {
            if (StatementAccount* a = b.find(q.field(0).asString().trimmed()))
                (a->debitNormal() ? a->PrevBeginDebit : a->PrevBeginCredit) =
                    a->onNormalSide(amount(q, 1), amount(q, 2));
        });

    // The set removes repeats but has no order of its own, hence the sort.
    b.UnknownCodes = QStringList(unknown.begin(), unknown.end());
    std::sort(b.UnknownCodes.begin(), b.UnknownCodes.end());
    return b;
}

QMap<QString, FundEndBalance> LoadFundEndBalances(db::Database& db, const QString& fundGroup, const QDate& month,
                                                  const QDate& comparativeMonth, QStringList* unknownCodes) {
    // "300" stands for a group here and is not matched as a fund code: the text comparison leaves
    // out '300' itself and lets '30001' and '400' in.
    const bool trust = fundGroup == QLatin1String("300");
    if (!trust && fundGroup != QLatin1String("100") && fundGroup != QLatin1String("200"))
        throw InvalidTableName(QStringLiteral("Fund code '%1' cannot be used.").arg(fundGroup));
    // Fund 400 goes with the trust funds; the rows kept for all trust funds together would count them twice.
    const QString funds = trust ? QStringLiteral("G.FUNDCODE > '300' AND G.FUNDCODE <> '30000'")
                                : QStringLiteral("G.FUNDCODE = :FUND");
    // There is no unit condition, so for "100" the rows of all units are added together.
    const QString sql = QStringLiteral("SELECT G.ACCTCODE, SUM(G.ENDDEBIT), SUM(G.ENDCREDIT) FROM GLSUMMARY G"
                                       " WHERE G.STARTDATE = :START AND ") +
                        funds + QStringLiteral(" GROUP BY G.ACCTCODE");
    db::Transaction tr(db, db::Transaction::Mode::ReadOnly);
    tr.start();
    // Holds the normal side and level by code, so both passes below can net and filter without
    // another query.
    QHash<QString, std::pair<QString, int>> chart; // code -> (DC, LVL)
    {
        db::Query q(db, tr);
        q.setSql(QStringLiteral("SELECT ACCTCODE, DC, LVL FROM CHART"));
        for (q.open(); !q.eof(); q.next())
            chart.insert(q.field(0).asString().trimmed(),
                         {q.field(1).asString().trimmed(), q.field(2).isNull() ? 0 : q.field(2).asInt()});
    }
    QMap<QString, FundEndBalance> out;
    QSet<QString> unknown;
    // The first pass fills Current and the second Previous. An account found in one of the two
    // months still gets an entry, with zero for the other.
    for (const bool previous : {false, true}) {
        db::Query q(db, tr);
        q.setSql(sql);
        // The trust group's text has no :FUND to bind.
        if (!trust) q.bind(kFund, fundGroup);
        q.bind(kStart, previous ? comparativeMonth : month);
        for (q.open(); !q.eof(); q.next()) {
            const QString code = q.field(0).asString().trimmed();
            const auto it = chart.constFind(code);
            if (it == chart.constEnd()) {
                unknown.insert(code);
                continue;
            }
            if (it->second != 8) continue;
            const Currency d = amount(q, 1), c = amount(q, 2);
            // The same rule as StatementAccount::onNormalSide: "D" is debit-normal and anything
            // else counts as credit-normal.
            const Currency v = it->first == QLatin1String("D") ? d - c : c - d;
            (previous ? out[code].Previous : out[code].Current) = v;
        }
    }
    tr.commit();
    // Adds to what the list already holds, so a caller can collect codes over several calls;
    // repeats are skipped and the whole list is sorted again.
    if (unknownCodes) {
        for (const QString& c : unknown)
            if (!unknownCodes->contains(c)) unknownCodes->append(c);
        std::sort(unknownCodes->begin(), unknownCodes->end());
    }
    return out;
}

// The Fill functions below set values by these names, so both must change together.
void DefineReviewFields(data::MemTable& tb, data::MemTable& sl, data::MemTable& sl2) {
    using data::FieldType;
    tb.addField(QStringLiteral("AcctCode"), FieldType::Text, 8);
    tb.addField(QStringLiteral("Debit"), FieldType::Currency);
    tb.addField(QStringLiteral("Credit"), FieldType::Currency);
    tb.addField(QStringLiteral("NormalBalance"), FieldType::Text, 5);
    sl.addField(QStringLiteral("SubAcctCode"), FieldType::Text, 30);
    sl.addField(QStringLiteral("Debit"), FieldType::Currency);
    sl.addField(QStringLiteral("Credit"), FieldType::Currency);
    sl2.addField(QStringLiteral("S2Code"), FieldType::Text, 30);
    sl2.addField(QStringLiteral("Debit"), FieldType::Currency);
    sl2.addField(QStringLiteral("Credit"), FieldType::Currency);
}

// Replaces the earlier rows and ends on the first one. The amounts are copied in pesos, without
// ScaleForRun.
void FillReviewAccounts(data::MemTable& tb, const StatementBalances& b) {
    tb.emptyTable();
    for (const StatementAccount& a : b.TB) {
        tb.append();
        tb.setValue(QStringLiteral("AcctCode"), a.AcctCode);
        tb.setValue(QStringLiteral("Debit"), a.Debit);
        tb.setValue(QStringLiteral("Credit"), a.Credit);
        tb.setValue(QStringLiteral("NormalBalance"), a.NormalBalance);
        tb.post();
    }
    tb.first();
}

// A null account leaves the table empty, which clears the rows of the account shown before. The
// amounts of the year before are not copied.
void FillReviewSubs(data::MemTable& sl, const StatementAccount* account) {
    sl.emptyTable();
    if (account)
        for (const StatementSub& s : account->SL) {
            sl.append();
            sl.setValue(QStringLiteral("SubAcctCode"), s.SubAcctCode);
            sl.setValue(QStringLiteral("Debit"), s.Debit);
            sl.setValue(QStringLiteral("Credit"), s.Credit);
            sl.post();
        }
    sl.first();
}

// A null subsidiary likewise leaves an empty table.
void FillReviewSub2(data::MemTable& sl2, const StatementSub* sub) {
    sl2.emptyTable();
    if (sub)
        for (const StatementSub2& s : sub->S2) {
            sl2.append();
            sl2.setValue(QStringLiteral("S2Code"), s.S2Code);
            sl2.setValue(QStringLiteral("Debit"), s.Debit);
            sl2.setValue(QStringLiteral("Credit"), s.Credit);
            sl2.post();
        }
    sl2.first();
}

// Returns the number of thousands as a whole amount, with exact halves going to the even
// neighbour: 2,500 gives 2, 3,500 gives 4 and -1,500 gives -2.
Currency ScaleForRun(const StatementRun& run, Currency amount) {
    if (!run.InThousands) return amount;
    constexpr int64_t kThousand = 1000 * 10000; // a thousand pesos in ten-thousandths
    const int64_t raw = amount.raw();
    // Integer division cuts towards zero and the remainder takes the sign of raw, so q may still
    // have to move one step away from zero.
    int64_t q = raw / kThousand;
    const int64_t r = raw % kThousand;
    // Comparing twice the remainder with a full thousand finds the half exactly, without
    // fractions.
    const int64_t twice = 2 * (r < 0 ? -r : r);
    // The sign comes from raw because q can be 0: -600 gives q = 0 with a remainder above half,
    // and must become -1.
    const int64_t sign = raw < 0 ? -1 : 1;
    if (twice > kThousand || (twice == kThousand && (q % 2) != 0)) q += sign;
    return Currency::fromPesos(q);
}

} // namespace vantor::statements
