/*
 * Lists the advances posted to an account up to a chosen day, subtracts what has been liquidated
 * and keeps the rows still worth showing. The refresh reads advances, then liquidations linked by
 * posting line, then those linked by voucher header, and joins them in memory on advance number
 * and subsidiary. The header's ADVANCEJEV carries the state between operations: empty means
 * unlinked, X means removed from the list, and other text is the number of the advance it
 * liquidates. Matching and removing change that column only where it is empty, and the monthly
 * view is built from the refreshed table without another read.
 */
#include "ledgers/Unliquidated.h"

#include "core/SharedRoutines.h"
#include "core/TableNames.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace vantor {

using data::FieldType;
using data::MemTable;

namespace {

// The mark held in ADVANCEJEV for an advance taken off the list. The SQL statements spell the same
// letter as a literal, so the two must change together.
const QString kRemoved = QStringLiteral("X");

// One liquidation as the list counts it.
struct Liquidation {
    QString JevNum;
    QDate Date;
    Currency Amount;
    // Set only for line-linked vouchers of type COL; header-linked ones are stored with false.
    bool Refund = false;
};

// The separator keeps pairs apart that would otherwise join to the same text, such as 12 with 3
// and 1 with 23. Both parts are trimmed, so padded and unpadded values meet on the same key.
QString key(const QString& jevNum, const QString& sub) {
    return jevNum.trimmed() + QChar(0x1f) + sub.trimmed();
}

// The end of the as-of day: the vouchers of the day count, whatever their time.
QDateTime untilOf(const QDate& asOf) {
    // Returns the first moment of the next day, to be compared with "less than": as of 31 March
    // the bound is 1 April at 00:00. Comparing with "less or equal" would let in vouchers dated
    // exactly at that midnight.
    return asOf.addDays(1).startOfDay();
}

// The query must already hold a statement with a NAME parameter. It is closed after each read so
// that the next call can bind and open it again. A missing setting gives an empty string.
QString configValue(db::Query& q, const QString& name) {
    q.bind(QStringLiteral("NAME"), name);
    q.open();
    const QString v = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    return v;
}

} // namespace

QStringList UnliquidatedFundTexts() {
    return {QStringLiteral("GENERAL FUND"), QStringLiteral("SEF"), QStringLiteral("TRUST FUND"),
            QStringLiteral("SHF")};
}

// The codes stand in the same order as UnliquidatedFundTexts, and the position links them: SEF is
// at index 1 and gives 200. An unknown text gives an empty code, which UnliquidatedQueryProblem
// reports as no fund chosen.
QString UnliquidatedFundCode(const QString& fundText) {
    static const QStringList codes{QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                                   QStringLiteral("400")};
    const int i = UnliquidatedFundTexts().indexOf(fundText);
    return i < 0 ? QString() : codes[i];
}

// Returns the first problem found, or an empty string when the query can run. RefreshUnliquidated
// relies on this check and reads nothing while there is a problem.
QString UnliquidatedQueryProblem(const UnliquidatedQuery& q) {
    if (!QStringList{QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                     QStringLiteral("400")}
             .contains(q.FundCode))
        return QStringLiteral("Choose a fund first.");
    if (q.AcctCode.trimmed().isEmpty()) return QStringLiteral("Choose an account code first.");
    if (!q.AsOf.isValid()) return QStringLiteral("The \"As of\" date is not a valid date.");
    return {};
}

// Both ends are included: as of 30 June, a date from 1 January to 30 June of that year passes. An
// invalid date does not.
bool IsCurrentYear(const QDate& d, const QDate& asOf) {
    return d.isValid() && d >= FirstDayOfYear(asOf) && d <= asOf;
}

bool IsPriorYear(const QDate& d, const QDate& asOf) {
    return d.isValid() && d < FirstDayOfYear(asOf);
}

// Differs from IsPriorYear in two ways: a later year counts, and so does an invalid date. An
// advance with no dated liquidation is therefore treated as belonging to another year.
bool IsOtherYear(const QDate& d, const QDate& asOf) {
    return !d.isValid() || d.year() != asOf.year();
}

// A settled advance stays listed through the year of its last liquidation. As of June 2024, one
// cleared in February 2024 is kept and one cleared in November 2023 is dropped. The size test is
// strict, so a balance equal to the limit stays, while negative balances, being below it, are
// dropped when only large ones are wanted.
bool DropsFromList(Currency balance, const QDate& liqDate, const QDate& asOf, bool onlyLarge) {
    if (balance.isZero() && IsOtherYear(liqDate, asOf)) return true;
    return onlyLarge && balance < Currency::fromPesos(kLargeAdvancePesos);
}

// Returns true when the table already has fields, after emptying it, and false when the caller
// still has to add them. The filter is cleared too, so that one set on the earlier rows cannot
// hide the new ones.
bool KeepDefinitions(MemTable& t) {
    if (t.fields().isEmpty()) return false;
    t.clearFilter();
    t.emptyTable();
    return true;
}

// RefreshUnliquidated appends whole rows by position, so the order of these fields must match the
// order of the values it builds.
void DefineAdvanceTable(MemTable& D) {
    if (KeepDefinitions(D)) return;
    D.addField(QStringLiteral("JEVNum"), FieldType::Text, 25);
    D.addField(QStringLiteral("JEVDate"), FieldType::Date);
    D.addField(QStringLiteral("Name"), FieldType::Text, 80);
    D.addField(QStringLiteral("Particulars"), FieldType::Text, 500);
    D.addField(QStringLiteral("Amount"), FieldType::Currency);
    D.addField(QStringLiteral("SubAcctCode"), FieldType::Text, 25);
    D.addField(QStringLiteral("LiqJEV"), FieldType::Text, 500);
    D.addField(QStringLiteral("LiqDate"), FieldType::Date);
    D.addField(QStringLiteral("LiqAmount"), FieldType::Currency);
    D.addField(QStringLiteral("Balance"), FieldType::Currency);
    D.addField(QStringLiteral("JEVFundCode"), FieldType::Text, 15);
    D.addField(QStringLiteral("JEVType"), FieldType::Text, 10);
    D.addField(QStringLiteral("RefJEV"), FieldType::Text, 30);
    D.addField(QStringLiteral("RefAmount"), FieldType::Currency);
}

// ---- Refresh ---------------------------------------------------------------------------------------------
//
// Each source is read once for the whole account and the rows are matched in memory by advance number and
// subsidiary. The plans are named (docs/query-plans.md): the link indexes on ADVANCEJEV and ADVANCEJEVNUM are
// NULL or empty on nearly every row and must never drive or join.

// Each statement reads the account's postings up to the as-of day through the (account, date) index, or the
// (account, officer, date) index for one officer, tests the posting's own copies of its header's date, fund
// and unit, and fetches the header by number only for what the posting does not carry.
QString periodPlan(const UnliquidatedQuery& q) {
    // The choice of index follows the same SubAcctCode test as officerCondition, so the officer
    // index is named only when the statement has the officer condition. The plan refers to the
    // aliases S and H and to indexes by name; the database rejects a statement whose plan names an
    // index that does not exist.
    return q.SubAcctCode.isEmpty()
               ? QStringLiteral(" PLAN SORT (JOIN (S INDEX (JEVSUBS_ACCT_DATE), H INDEX (JEVH_JEVNUM)))")
               : QStringLiteral(" PLAN SORT (JOIN (S INDEX (JEVSUBS_ACCT_SUB_DATE), H INDEX (JEVH_JEVNUM)))");
}

QString officerCondition(const UnliquidatedQuery& q) {
    return q.SubAcctCode.isEmpty() ? QString() : QStringLiteral(" AND S.SUBACCTCODE = :SUB");
}

// For fund 300 the codes are matched by prefix, so separate trust funds such as 300-01 are listed
// together; other funds must match exactly. Only fund 100 is narrowed to one economic unit. A NULL
// ADVANCEJEV fails the test against X just as X itself does, so such a voucher is not listed until
// UpdateNullAdvanceLinks has turned the NULL into an empty string.
QString UnliquidatedAdvancesSql(const UnliquidatedQuery& q) {
    QString sql = QStringLiteral(
        "SELECT H.FUNDCODE, H.JEVNUM, H.JEVDATE, S.SUBACCTCODE, H.PARTICULARS, S.DEBIT, H.JEVTYPE"
        " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
        " WHERE S.ACCTCODE = :ACCT AND S.JEVDATE < :UNTIL AND S.DEBIT > 0");
    sql += officerCondition(q);
    sql += q.FundCode == QLatin1String("300")
               ? QStringLiteral(" AND S.FUNDCODE STARTING WITH '300' AND H.FUNDCODE STARTING WITH '300'")
               : QStringLiteral(" AND S.FUNDCODE = :FUND AND H.FUNDCODE = :FUND");
    if (q.FundCode == QLatin1String("100"))
        sql += QStringLiteral(" AND S.ECONUNIT = :UNIT AND H.ECONUNIT = :UNIT");
    sql += QStringLiteral(" AND H.JEVDATE < :UNTIL AND H.ADVANCEJEV <> 'X'");
    return sql + periodPlan(q) + QStringLiteral(" ORDER BY H.JEVDATE, H.JEVNUM, S.LINENUM");
}

// Has no fund or unit condition: liquidations of advances outside the list are discarded later,
// when their key is not found. The test for a number greater than empty leaves out both NULL and
// empty links.
QString UnliquidatedLineLiquidationsSql(const UnliquidatedQuery& q) {
    return QStringLiteral("SELECT S.ADVANCEJEVNUM, S.SUBACCTCODE, H.JEVNUM, H.JEVDATE, S.CREDIT, H.JEVTYPE"
                          " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                          " WHERE S.ACCTCODE = :ACCT AND S.JEVDATE < :UNTIL AND S.CREDIT > 0"
                          " AND S.ADVANCEJEVNUM > ''") +
           officerCondition(q) + QStringLiteral(" AND H.JEVDATE < :UNTIL") + periodPlan(q) +
           QStringLiteral(" ORDER BY H.JEVDATE, H.JEVNUM, S.LINENUM");
}

// Here the advance number comes from the voucher header and the subsidiary from its line. The
// credit is not tested, so the first line on the account and officer is taken whatever its amount,
// and the LINENUM order decides which line that is.
QString UnliquidatedHeaderLiquidationsSql(const UnliquidatedQuery& q) {
    return QStringLiteral("SELECT H.ADVANCEJEV, S.SUBACCTCODE, H.JEVNUM, H.JEVDATE, S.CREDIT"
                          " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                          " WHERE S.ACCTCODE = :ACCT AND S.JEVDATE < :UNTIL") +
           officerCondition(q) +
           QStringLiteral(" AND H.JEVDATE < :UNTIL AND H.ADVANCEJEV > '' AND H.ADVANCEJEV <> 'X'") +
           periodPlan(q) + QStringLiteral(" ORDER BY H.JEVDATE, H.JEVNUM, S.LINENUM");
}

namespace {

// Binds a parameter the statement names; the statements differ by fund and officer.
template <class T> void bindIfNamed(db::Query& q, const QString& name, const T& v) {
    // This is a plain substring test, so no parameter name may be the beginning of another one in
    // the same statement: a SUB parameter would also be found inside a longer name starting with
    // SUB.
    if (q.sql().contains(QLatin1Char(':') + name)) q.bind(name, v);
}

// One binder serves all three refresh statements. FUND is absent from the fund 300 text, UNIT is
// present only for fund 100, and SUB only when an officer is chosen.
void bindRefresh(db::Query& q, const UnliquidatedQuery& u) {
    bindIfNamed(q, QStringLiteral("ACCT"), u.AcctCode.trimmed());
    bindIfNamed(q, QStringLiteral("UNTIL"), untilOf(u.AsOf));
    bindIfNamed(q, QStringLiteral("FUND"), u.FundCode);
    bindIfNamed(q, QStringLiteral("UNIT"), u.UnitCode.trimmed());
    bindIfNamed(q, QStringLiteral("SUB"), u.SubAcctCode.trimmed());
}

// One debit posting of an advance. A voucher with several debit lines on the account gives several
// of these, and each becomes its own row in the list.
struct AdvanceLine {
    QString FundCode, JevNum, Sub, Particulars, JevType;
    QDate Date;
    Currency Debit;
    int Links = 0; // its advance's liquidations (every line of one advance and officer shares them)
};

// The liquidations of one advance and officer, in date order.
struct AdvanceLinks {
    std::vector<Liquidation> ByLine, ByHeader;
};

} // namespace

// The table is defined and emptied before the query is checked, so a query with a problem leaves
// an empty table and zero totals, not the previous list. All reading is done in one read-only
// transaction; the balances are worked out after it has ended.
UnliquidatedList RefreshUnliquidated(db::Database& db, const UnliquidatedQuery& u, MemTable& D) {
    DefineAdvanceTable(D);
    UnliquidatedList out;
    if (!UnliquidatedQueryProblem(u).isEmpty()) return out;
    const QString acct = u.AcctCode.trimmed();

    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());

    // The statement is set once and run four times, with only the name changing between runs.
    q.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = :NAME"));
    out.Accountant = configValue(q, QStringLiteral("ACCOUNTANT"));
    out.AccountantPosition = configValue(q, QStringLiteral("ACCOUNTANTPOSITION"));
    out.PreparedBy = configValue(q, QStringLiteral("SLPREPAREDBY"));
    out.PreparedByPosition = configValue(q, QStringLiteral("SLPREPAREDPOSN"));
    q.setSql(QStringLiteral("SELECT ACCTNAME FROM CHART WHERE ACCTCODE = :ACCT"));
    q.bind(QStringLiteral("ACCT"), acct);
    q.open();
    if (!q.eof()) out.AccountName = q.field(0).asString().trimmed();
    q.close();

    // The advance lines; their liquidations are found by advance number and subsidiary.
    std::vector<AdvanceLine> advances;
    // Advance lines refer to these by index, not by pointer, because adding an element may move
    // the whole vector.
    std::vector<AdvanceLinks> links;
    QHash<QString, int> linksOf; // advance number + subsidiary -> index in links
    q.setSql(UnliquidatedAdvancesSql(u));
    bindRefresh(q, u);
    for (q.open(); !q.eof(); q.next()) {
        AdvanceLine a;
        a.FundCode = q.field(0).asString().trimmed();
        a.JevNum = q.field(1).asString().trimmed();
        a.Date = q.field(2).asDate();
        a.Sub = q.field(3).asString().trimmed();
        a.Particulars = q.field(4).asString().trimmed();
        a.Debit = q.field(5).asCurrency();
        a.JevType = q.field(6).asString().trimmed();
        // A second line with the same advance and officer reuses the existing entry, so
        // liquidations are collected once per pair however many lines there are.
        const auto known = linksOf.constFind(key(a.JevNum, a.Sub));
        if (known != linksOf.constEnd()) {
            a.Links = *known;
        } else {
            a.Links = static_cast<int>(links.size());
            links.emplace_back();
            linksOf.insert(key(a.JevNum, a.Sub), a.Links);
        }
        advances.push_back(std::move(a));
    }
    q.close();

    // The liquidations by line, then those by header, in date order, each kept only for a listed advance.
    q.setSql(UnliquidatedLineLiquidationsSql(u));
    bindRefresh(q, u);
    for (q.open(); !q.eof(); q.next()) {
        const auto found = linksOf.constFind(key(q.field(0).asString(), q.field(1).asString()));
        // A key that is not found belongs to an advance outside the list, for instance one of
        // another fund or one that was removed.
        if (found == linksOf.constEnd()) continue;
        // A voucher of type COL is stored as a refund, which counts towards the liquidated amount
        // but does not set the liquidation date.
        links[static_cast<size_t>(*found)].ByLine.push_back(
            Liquidation{q.field(2).asString().trimmed(), q.field(3).asDate(), q.field(4).asCurrency(),
                        q.field(5).asString().trimmed() == QLatin1String("COL")});
    }
    q.close();
    q.setSql(UnliquidatedHeaderLiquidationsSql(u));
    bindRefresh(q, u);
    for (q.open(); !q.eof(); q.next()) {
        const auto found = linksOf.constFind(key(q.field(0).asString(), q.field(1).asString()));
        if (found == linksOf.constEnd()) continue;
        // Only the voucher's first line on the account and officer counts.
        std::vector<Liquidation>& byHeader = links[static_cast<size_t>(*found)].ByHeader;
        const QString number = q.field(2).asString().trimmed();
        // Rows arrive by date, number and line, so the first one met for a voucher is its lowest
        // line and later ones are skipped.
        if (std::any_of(byHeader.cbegin(), byHeader.cend(),
                        [&](const Liquidation& l) { return l.JevNum == number; }))
            continue;
        byHeader.push_back(Liquidation{number, q.field(3).asDate(), q.field(4).asCurrency(), false});
    }
    q.close();

    // The officers' names, from the subsidiary chart of each advance's own fund (read once per fund).
    QHash<QString, QHash<QString, QString>> namesOfFund; // fund -> subsidiary -> name
    for (const AdvanceLine& a : advances) {
        if (namesOfFund.contains(a.FundCode)) continue;
        // Looking the fund up this way creates its entry at once. If the table name is invalid or
        // the table does not exist, the entry stays empty, the fund is not tried again and its
        // officers show as not found.
        QHash<QString, QString>& of = namesOfFund[a.FundCode];
        QString table;
        try {
            table = SubsidiaryTableName(a.FundCode);
        } catch (const InvalidTableName&) {
            continue;
        }
        // The catalog is asked first because selecting from a table that does not exist would
        // raise an error and end the whole refresh.
        q.setSql(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"));
        q.bind(QStringLiteral("T"), table);
        q.open();
        const bool exists = !q.eof();
        q.close();
        if (!exists) continue; // a trust fund without a chart of its own yet
        const bool general = a.FundCode.startsWith(QLatin1String("100"));
        // A table name cannot be a bound parameter, so it is placed in the text; it comes from
        // SubsidiaryTableName and was just found in the catalog. For fund 100 the chart is
        // narrowed to the chosen unit.
        q.setSql(QStringLiteral("SELECT SUBACCTCODE, ACCTNAME FROM %1 WHERE ACCTCODE = :ACCT%2")
                     .arg(table, general ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()));
        bindIfNamed(q, QStringLiteral("ACCT"), acct);
        bindIfNamed(q, QStringLiteral("UNIT"), u.UnitCode.trimmed());
        for (q.open(); !q.eof(); q.next()) {
            const QString sub = q.field(0).asString().trimmed();
            // When a subsidiary code occurs more than once, the first name read is kept.
            if (!of.contains(sub)) of.insert(sub, q.field(1).asString().trimmed());
        }
        q.close();
    }
    work.commit();

    // The rows go into D in one go: a post per row would cost more than reading them.
    std::vector<std::vector<data::Value>> rows;
    rows.reserve(advances.size());
    const QString noName = QStringLiteral("not found");
    for (const AdvanceLine& a : advances) {
        const AdvanceLinks& l = links[static_cast<size_t>(a.Links)];
        QStringList liqJev;
        QDate liqDate;
        Currency liqAmount, refAmount;
        QString refJev;
        // For an advance of 500 with a liquidation of 300 on 5 March and a COL refund of 200 on 10
        // April, the liquidated amount is 500, the refund 200, the liquidation date 5 March and
        // the balance 0.
        for (const Liquidation& byLine : l.ByLine) {
            liqJev << byLine.JevNum;
            liqAmount += byLine.Amount;
            if (byLine.Refund) {
                // With several refunds the amounts add up, while the number shown is that of the
                // last one.
                refJev = byLine.JevNum;
                refAmount += byLine.Amount;
            } else if (!liqDate.isValid() || byLine.Date > liqDate) {
                liqDate = byLine.Date;
            }
        }
        // A voucher linked both ways counts once: by its own number, never by a part of another's.
        for (const Liquidation& byHeader : l.ByHeader) {
            // The line links are already in the list, so a voucher found both ways keeps the
            // amount of its lines, not that of its header link.
            if (liqJev.contains(byHeader.JevNum)) continue;
            liqJev << byHeader.JevNum;
            liqAmount += byHeader.Amount;
            if (!liqDate.isValid() || byHeader.Date > liqDate) liqDate = byHeader.Date;
        }
        const Currency balance = a.Debit - liqAmount;
        // Dropped rows are skipped before the totals are added, so Total and Balance agree with
        // the rows shown.
        if (DropsFromList(balance, liqDate, u.AsOf, u.OnlyLarge)) continue;

        const QHash<QString, QString>& chart = namesOfFund[a.FundCode];
        const auto name = chart.constFind(a.Sub);
        // The values follow the field order of DefineAdvanceTable. Without a liquidation date a
        // null value is stored in place of an invalid date.
        rows.push_back({a.JevNum, a.Date, name != chart.constEnd() ? *name : noName, a.Particulars, a.Debit,
                        a.Sub, liqJev.join(QStringLiteral("; ")),
                        liqDate.isValid() ? data::Value(liqDate) : data::Value(), liqAmount, balance,
                        a.FundCode, a.JevType, refJev, refAmount});
        out.Total += a.Debit;
        out.Balance += balance;
    }
    D.appendRecords(std::move(rows));
    D.first();
    return out;
}

// ---- Matching ------------------------------------------------------------------------------------------

void DefineMatchTable(MemTable& L) {
    if (KeepDefinitions(L)) return;
    L.addField(QStringLiteral("JevNum"), FieldType::Text, 25);
    L.addField(QStringLiteral("JevDate"), FieldType::Date);
    L.addField(QStringLiteral("Particulars"), FieldType::Text, 500);
    L.addField(QStringLiteral("Amount"), FieldType::Currency);
}

// Offers only vouchers whose link is exactly empty, so those already linked or removed do not
// appear, and neither do those with NULL. The date is tested on the posting, where the index can
// use it, and again on the header.
QString MatchCandidatesSql() {
    return QStringLiteral("SELECT H.JEVNUM, H.JEVDATE, H.PARTICULARS, S.CREDIT"
                          " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                          " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB AND S.CREDIT > 0"
                          " AND S.JEVDATE >= :FROM AND H.JEVDATE >= :FROM AND H.ADVANCEJEV = ''"
                          " PLAN SORT (JOIN (S INDEX (JEVSUBS_ACCT_SUB_DATE), H INDEX (JEVH_JEVNUM)))"
                          " ORDER BY H.JEVDATE, H.JEVNUM, S.LINENUM");
}

QList<MatchCandidate> LoadMatchCandidates(db::Database& db, const QString& acctCode,
                                          const QString& subAcctCode, const QDate& from) {
    QList<MatchCandidate> out;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(MatchCandidatesSql());
    q.bind(QStringLiteral("ACCT"), acctCode.trimmed());
    q.bind(QStringLiteral("SUB"), subAcctCode.trimmed());
    // Binding the start of the day includes vouchers of the first day itself, whatever their time.
    q.bind(QStringLiteral("FROM"), from.startOfDay());
    for (q.open(); !q.eof(); q.next())
        out << MatchCandidate{q.field(0).asString().trimmed(), q.field(1).asDate(),
                              q.field(2).asString().trimmed(), q.field(3).asCurrency()};
    q.close();
    work.commit();
    return out;
}

// Links the liquidation to the advance by writing the advance's number into the liquidation's
// header. The condition on an empty link is part of the update, so if someone else linked or
// removed the voucher after the candidates were loaded, no row changes and the result is false.
bool MatchLiquidation(db::Database& db, const QString& liqJevNum, const QString& advanceJevNum) {
    db::Work work(db);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("UPDATE JEVH SET ADVANCEJEV = :ADV WHERE JEVNUM = :LIQ AND ADVANCEJEV = ''"));
    q.bind(QStringLiteral("ADV"), advanceJevNum.trimmed());
    q.bind(QStringLiteral("LIQ"), liqJevNum.trimmed());
    const int64_t n = q.exec();
    if (n == 0) return false; // the transaction rolls back
    work.commit();
    return true;
}

// Brings the current record of D up to date after a match without a new refresh; the caller must
// have positioned D on the advance. With an amount of 1000, 400 already liquidated and a match of
// 600, the balance becomes 0. The row then stays if the latest liquidation lies in the as-of year.
// Otherwise it is removed and the result is true.
bool ApplyMatchToRow(MemTable& D, const MatchCandidate& match, const QDate& asOf) {
    D.edit();
    QString liq = D.asString(QStringLiteral("LiqJEV"));
    liq += (liq.isEmpty() ? QString() : QStringLiteral(";")) + match.JevNum;
    D.setValue(QStringLiteral("LiqJEV"), liq);
    const Currency liqAmount = D.asCurrency(QStringLiteral("LiqAmount")) + match.Amount;
    D.setValue(QStringLiteral("LiqAmount"), liqAmount);
    const QDate old = D.asDate(QStringLiteral("LiqDate"));
    // The date only moves forward, so matching an older voucher leaves the later date in place, as
    // in the refresh.
    if (!old.isValid() || match.JevDate > old) D.setValue(QStringLiteral("LiqDate"), match.JevDate);
    const Currency balance = D.asCurrency(QStringLiteral("Amount")) - liqAmount;
    D.setValue(QStringLiteral("Balance"), balance);
    D.post();
    // The date is read back from the posted record because it may be either the old one or that of
    // the match.
    if (balance.isZero() && IsOtherYear(D.asDate(QStringLiteral("LiqDate")), asOf)) {
        D.remove();
        return true;
    }
    return false;
}

// ---- Removing and repairing ----------------------------------------------------------------------------

QString ExcludeAdvanceRefusal(db::Database& db, const QString& advanceJevNum) {
    // Returns the reason an advance cannot be taken off the list, or an empty string when nothing
    // stands against it. This check ends its transaction before ExcludeAdvance begins its own, so
    // that update repeats the condition on the link.
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT ADVANCEJEV FROM JEVH WHERE JEVNUM = :N"));
    q.bind(QStringLiteral("N"), advanceJevNum.trimmed());
    q.open();
    QString refusal;
    if (q.eof()) {
        refusal = QStringLiteral("JEV %1 is no longer in the books.").arg(advanceJevNum.trimmed());
    } else if (!q.field(0).isNull()) {
        const QString link = q.field(0).asString().trimmed();
        if (link == kRemoved)
            refusal = QStringLiteral("JEV %1 is already removed from the list.").arg(advanceJevNum.trimmed());
        else if (!link.isEmpty())
            refusal =
                QStringLiteral("JEV %1 liquidates the advance %2; removing it from the list would erase "
                               "that link.")
                    .arg(advanceJevNum.trimmed(), link);
    }
    q.close();
    work.commit();
    return refusal;
}

// Overwrites only an empty link, so neither a liquidation's reference nor an earlier mark is
// touched. False means that no row qualified, and nothing is committed then.
bool ExcludeAdvance(db::Database& db, const QString& advanceJevNum) {
    db::Work work(db);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("UPDATE JEVH SET ADVANCEJEV = 'X' WHERE JEVNUM = :N AND ADVANCEJEV = ''"));
    q.bind(QStringLiteral("N"), advanceJevNum.trimmed());
    if (q.exec() == 0) return false;
    work.commit();
    return true;
}

// A comparison with NULL is neither true nor false, so a header with a NULL link passes neither
// the "= ''" nor the "<> 'X'" test and is missing from both the advances and the candidates.
// Returns the number of headers changed, which is zero on a second run if no new NULLs have come
// in.
int UpdateNullAdvanceLinks(db::Database& db) {
    db::Work work(db);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("UPDATE JEVH SET ADVANCEJEV = '' WHERE ADVANCEJEV IS NULL"));
    const int64_t n = q.exec();
    work.commit();
    return static_cast<int>(n);
}

// ---- Selection lists -------------------------------------------------------------------------------------

QStringList AdvanceAccountCodes(db::Database& db) {
    QStringList out;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    // Codes are compared as text, and the eighth character must be 0: 10301010 passes and 10301011
    // does not.
    q.setSql(QStringLiteral("SELECT ACCTCODE FROM CHART WHERE ACCTCODE BETWEEN '10301010' AND '10306990'"
                            " AND SUBSTRING(ACCTCODE FROM 8 FOR 1) = '0' ORDER BY ACCTCODE"));
    for (q.open(); !q.eof(); q.next())
        out << q.field(0).asString().trimmed();
    q.close();
    work.commit();
    return out;
}

QList<EconUnitName> AdvanceEconUnits(db::Database& db) {
    QList<EconUnitName> out;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    // The comparison is on text, so 02 is left out along with everything below it except 01.
    q.setSql(
        QStringLiteral("SELECT CODE, NAME FROM ECONUNITS WHERE CODE = '01' OR CODE > '02' ORDER BY CODE"));
    for (q.open(); !q.eof(); q.next())
        out << EconUnitName{q.field(0).asString().trimmed(), q.field(1).asString().trimmed().toUpper()};
    q.close();
    work.commit();
    return out;
}

// Any fund but 300 has one table, whose name is derived without asking whether it exists. For 300
// the catalog is read, because each trust fund may have a table of its own. An invalid code gives
// an empty list, not an exception.
QStringList AdvanceSubsidiaryTables(db::Database& db, const QString& fundCode) {
    if (fundCode != QLatin1String("300")) {
        try {
            return {SubsidiaryTableName(fundCode)};
        } catch (const InvalidTableName&) {
            return {};
        }
    }
    QStringList out;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"
                            " WHERE RDB$RELATION_NAME STARTING WITH 'CHARTSUB300' ORDER BY 1"));
    for (q.open(); !q.eof(); q.next()) {
        // CHARTSUB has 8 letters, so mid(8) leaves the fund code: CHARTSUB300 gives 300. Tables
        // whose remainder is not a valid fund code are passed over.
        const QString code = q.field(0).asString().trimmed().mid(8);
        if (IsValidFundCode(code)) out << SubsidiaryTableName(code);
    }
    q.close();
    work.commit();
    return out;
}

// The list must not be empty, since the text would then be only an ORDER BY clause. UNION removes
// pairs of code and name that several tables share, and each part uses the same two parameters.
// The table names go into the text unquoted, so they should come from AdvanceSubsidiaryTables.
QString AdvanceSubsidiarySearchSql(const QStringList& tables) {
    QStringList parts;
    for (const QString& t : tables)
        parts << QStringLiteral("SELECT DISTINCT SUBACCTCODE, ACCTNAME FROM %1 WHERE ACCTCODE = :ACCT"
                                " AND UPPER(ACCTNAME) CONTAINING :NAME")
                     .arg(t);
    return parts.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 2, 1");
}

QList<SubsidiaryChoice> FindAdvanceSubsidiaries(db::Database& db, const QString& fundCode,
                                                const QString& acctCode, const QString& filter) {
    QList<SubsidiaryChoice> out;
    const QStringList tables = AdvanceSubsidiaryTables(db, fundCode);
    if (tables.isEmpty()) return out;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(AdvanceSubsidiarySearchSql(tables));
    q.bind(QStringLiteral("ACCT"), acctCode.trimmed());
    // The filter is put in capitals to match the UPPER in the statement.
    q.bind(QStringLiteral("NAME"), filter.trimmed().toUpper());
    for (q.open(); !q.eof(); q.next())
        out << SubsidiaryChoice{q.field(0).asString().trimmed(), q.field(1).asString().trimmed()};
    q.close();
    work.commit();
    return out;
}

// ---- The monthly view ------------------------------------------------------------------------------------

void DefineMonthlyTable(MemTable& M) {
    if (KeepDefinitions(M)) return;
    M.addField(QStringLiteral("Date"), FieldType::Date);
    M.addField(QStringLiteral("Name"), FieldType::Text, 100);
    M.addField(QStringLiteral("JEVNum"), FieldType::Text, 25);
    M.addField(QStringLiteral("Amount"), FieldType::Currency);
    M.addField(QStringLiteral("LiqJEVNum"), FieldType::Text, 500); // every number of LiqJEV
    M.addField(QStringLiteral("LiqAmount"), FieldType::Currency);
    M.addField(QStringLiteral("RefundJevNum"), FieldType::Text, 25);
    M.addField(QStringLiteral("RefundAmount"), FieldType::Currency);
    M.addField(QStringLiteral("Balance"), FieldType::Currency);
}

// Needs D in date order, as the refresh leaves it: a heading is added whenever the month differs
// from the previous row's, so unsorted rows would repeat headings. Advances dated before the as-of
// year are left out. Records are read by index, so the cursor of D does not move.
void BuildMonthlyView(const MemTable& D, const QDate& asOf, MemTable& M) {
    DefineMonthlyTable(M);
    const QDate start = FirstDayOfYear(asOf);
    // Starts invalid, which differs from any real month, so the first row kept opens with a
    // heading.
    QDate month;
    for (int i = 0; i < D.recordCount(); ++i) {
        const data::Record r = D.record(i);
        const QDate date = r.asDate(QStringLiteral("JEVDate"));
        if (!date.isValid() || date < start) continue;
        if (FirstDayOfMonth(date) != month) {
            month = FirstDayOfMonth(date);
            // A heading row fills only Name, for example with March 2024; its empty Date and
            // amounts tell it from an advance. The English locale is fixed, so the month does not
            // change with the system language.
            M.append();
            M.setValue(QStringLiteral("Name"),
                       QLocale(QLocale::English).toString(month, QStringLiteral("MMMM yyyy")));
            M.post();
        }
        M.append();
        M.setValue(QStringLiteral("Date"), date);
        M.setValue(QStringLiteral("Name"), r.asString(QStringLiteral("Name")));
        M.setValue(QStringLiteral("JEVNum"), r.asString(QStringLiteral("JEVNum")));
        M.setValue(QStringLiteral("LiqJEVNum"), r.asString(QStringLiteral("LiqJEV")));
        M.setValue(QStringLiteral("RefundJevNum"), r.asString(QStringLiteral("RefJEV")));
        // Pairs of target and source field, needed because the refund amount has different names
        // in the two tables. A null amount is left null, not turned into zero.
        for (const auto& [to, from] :
             {std::pair{"Amount", "Amount"}, std::pair{"LiqAmount", "LiqAmount"},
              std::pair{"RefundAmount", "RefAmount"}, std::pair{"Balance", "Balance"}}) {
            const QString f = QString::fromLatin1(from);
            if (!r.isNull(f)) M.setValue(QString::fromLatin1(to), r.asCurrency(f));
        }
        M.post();
    }
    M.first();
}

} // namespace vantor

namespace vantor {

namespace {
// If a code occurs with several names, a later insert replaces the earlier one, so the name that
// sorts last wins.
QHash<QString, QString> subsidiaryNames(db::Database& db, const QString& fundCode, const QString& acctCode) {
    QHash<QString, QString> out;
    for (const SubsidiaryChoice& s : AdvanceAccountSubsidiaries(db, fundCode, acctCode))
        out.insert(s.Code, s.Name);
    return out;
}
} // namespace

// Lists every subsidiary of the account from the fund's chart or charts, by name and then code.
// For fund 100 only unit 01 is read, whereas the refresh uses the unit of its query.
QList<SubsidiaryChoice> AdvanceAccountSubsidiaries(db::Database& db, const QString& fundCode,
                                                   const QString& acctCode) {
    QList<SubsidiaryChoice> out;
    const QStringList tables = AdvanceSubsidiaryTables(db, fundCode);
    if (tables.isEmpty()) return out;
    QStringList parts;
    for (const QString& t : tables)
        parts << QStringLiteral("SELECT SUBACCTCODE, ACCTNAME FROM %1 WHERE ACCTCODE = :ACCT%2")
                     .arg(t, fundCode == QLatin1String("100") ? QStringLiteral(" AND ECONUNIT = '01'")
                                                              : QString());
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(parts.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 2, 1"));
    q.bind(QStringLiteral("ACCT"), acctCode.trimmed());
    for (q.open(); !q.eof(); q.next())
        out << SubsidiaryChoice{q.field(0).asString().trimmed(), q.field(1).asString().trimmed()};
    q.close();
    work.commit();
    return out;
}

// Lists debits to which no voucher header refers; links held on posting lines are not consulted.
// The fund code only decides which charts supply the names, since the statement itself has no fund
// condition.
QList<UnlinkedDebit> LoadUnlinkedDebits(db::Database& db, const QString& fundCode, const QString& acctCode,
                                        const QString& subAcctCode) {
    // The names are read before this function's own transaction starts, because the lookup opens
    // transactions of its own.
    const QHash<QString, QString> names = subsidiaryNames(db, fundCode, acctCode);
    QList<UnlinkedDebit> out;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(
        QStringLiteral("SELECT H.JEVNUM, H.JEVDATE, H.PARTICULARS, S.DEBIT, S.SUBACCTCODE"
                       " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                       " WHERE S.ACCTCODE = :ACCT%1 AND S.DEBIT > 0"
                       " AND NOT EXISTS (SELECT 1 FROM JEVH L WHERE L.ADVANCEJEV = H.JEVNUM"
                       " PLAN (L INDEX (JEV_LIQ_IX)))"
                       " PLAN SORT (JOIN (S INDEX (JEVSUBS_ACCT_SUB), H INDEX (JEVH_JEVNUM)))"
                       " ORDER BY H.JEVDATE, H.JEVNUM")
            .arg(subAcctCode.trimmed().isEmpty() ? QString() : QStringLiteral(" AND S.SUBACCTCODE = :SUB")));
    q.bind(QStringLiteral("ACCT"), acctCode.trimmed());
    // Uses the same test as the one that added the officer condition, so the parameter is bound
    // only when the statement contains it.
    if (!subAcctCode.trimmed().isEmpty()) q.bind(QStringLiteral("SUB"), subAcctCode.trimmed());
    for (q.open(); !q.eof(); q.next()) {
        UnlinkedDebit d{q.field(0).asString().trimmed(), q.field(1).asDate(),
                        q.field(2).asString().trimmed(), q.field(3).asCurrency(),
                        q.field(4).asString().trimmed(), {}};
        // A code missing from the chart gives an empty name, and the debit is still listed.
        d.Name = names.value(d.SubAcctCode);
        out << d;
    }
    q.close();
    work.commit();
    return out;
}

} // namespace vantor
