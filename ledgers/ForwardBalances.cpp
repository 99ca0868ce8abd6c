/*
 * Carries a fund's balances from a period start to the forward date. retrieve sums the opening
 * rows and the period's voucher lines per account and subsidiary into a RetrievedBalances held in
 * memory; forward then replaces the opening rows at the forward date from it, so retrieve must
 * come first. Level-2 balances are not part of that result: forward and level2 read them afresh
 * from the database, for every fund. Both replace the same SL2SUMMARY rows, so whichever runs last
 * decides them.
 */
#include "ledgers/ForwardBalances.h"

#include "core/TableNames.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace vantor::ledgers {

namespace {

const QString kGeneralFund = QStringLiteral("100");
const QString kNoUnit = QStringLiteral("00");

// The statements filter by unit only for the General Fund itself; every other fund's rows are of all units.
bool filtersByUnit(const QString& fundCode) {
    return fundCode == kGeneralFund;
}

// Starts with AND, so the statement it is added to needs a condition before it. A caller must bind
// UNIT under the same filtersByUnit test, as bindSelection does.
QString unitCondition(const QString& fundCode, const QString& column) {
    return filtersByUnit(fundCode) ? QStringLiteral(" AND %1 = :UNIT").arg(column) : QString();
}

void bindSelection(db::Query& q, const RetrievedBalances& b) {
    q.bind(QStringLiteral("FUND"), b.fundCode);
    q.bind(QStringLiteral("START"), b.periodStart());
    if (filtersByUnit(b.fundCode)) q.bind(QStringLiteral("UNIT"), b.econUnit);
}

bool isDebitNormal(const QString& dc) {
    return dc == QStringLiteral("D");
}

// Debit and credit netted to the normal side: debit - credit for a debit-normal account, else the reverse.
Currency normalSide(const QString& dc, Currency debit, Currency credit) {
    // A balance on the opposite side is not moved there but stays on the normal side as a negative
    // amount: a credit-normal account with debit 500 and credit 200 gives -300.
    return isDebitNormal(dc) ? debit - credit : credit - debit;
}

struct Sums {
    Currency debit;
    Currency credit;
};

using SumsByKey = QHash<QString, Sums>;

// Must join the codes the same way readSums does, or the subsidiary lookups in retrieve would miss
// and read as zero.
QString subKey(const QString& acct, const QString& sub) {
    return acct + QLatin1Char('\x1f') + sub;
}

// Reads a grouped select whose last two columns are the debit and credit sums, keyed by its first `keys`
// columns (trimmed).
SumsByKey readSums(db::Query& q, int keys) {
    SumsByKey out;
    for (q.open(); !q.eof(); q.next()) {
        QStringList parts;
        for (int i = 0; i < keys; ++i)
            parts << q.field(i).asString().trimmed();
        // Adds to the entry instead of setting it, since codes the database groups apart can
        // become equal once trimmed.
        Sums& s = out[parts.join(QLatin1Char('\x1f'))];
        s.debit += q.field(keys).asCurrency();
        s.credit += q.field(keys + 1).asCurrency();
    }
    q.close();
    return out;
}

// The year's voucher lines of the fund (and unit), grouped by `groupColumns` of the line table `alias`.
QString movementSql(const QString& fundCode, const QString& table, const QString& index,
                    const QString& groupColumns) {
    // The plan names its index outright, so the index must belong to the given table. The date
    // range stops before UNTIL, the forward date, so a voucher dated on that day belongs to the
    // next period.
    return QStringLiteral("SELECT %1, SUM(COALESCE(L.DEBIT, 0)), SUM(COALESCE(L.CREDIT, 0))"
                          " FROM JEVH H JOIN %2 L ON L.JEVNUM = H.JEVNUM"
                          " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL%3"
                          " GROUP BY %1"
                          " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), L INDEX (%4)))")
        .arg(groupColumns, table, unitCondition(fundCode, QStringLiteral("H.ECONUNIT")), index);
}

// A level-2 balance being carried: keys trimmed, the two sides as summed.
struct Level2Row {
    QString fund, unit, acct, sub, sub2;
    Currency debit, credit;
};

struct Level2Rows {
    std::vector<Level2Row> rows;
    // Holds positions, not pointers, because the rows can move in memory as the vector grows. Rows
    // are appended and never removed, so a position stays right.
    QHash<QString, size_t> index; // "fund;unit;acct;sub;sub2" -> row

    static QString key(const QString& f, const QString& u, const QString& a, const QString& s,
                       const QString& s2) {
        return QStringList{f, u, a, s, s2}.join(QLatin1Char(';'));
    }
};

// The level-2 opening rows of every fund at the period start.
Level2Rows readLevel2Openings(db::Database& db, db::Transaction& tr, const QDate& start) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT FUNDCODE, ECONUNIT, ACCTCODE, SUBACCTCODE, SUB2CODE,"
                            " SUM(COALESCE(BEGINDEBIT, 0)), SUM(COALESCE(BEGINCREDIT, 0))"
                            " FROM SL2SUMMARY WHERE STARTDATE = :START"
                            " GROUP BY FUNDCODE, ECONUNIT, ACCTCODE, SUBACCTCODE, SUB2CODE"));
    q.bind(QStringLiteral("START"), start);
    Level2Rows out;
    for (q.open(); !q.eof(); q.next()) {
        Level2Row r{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                    q.field(2).asString().trimmed(), q.field(3).asString().trimmed(),
                    q.field(4).asString().trimmed(), q.field(5).asCurrency(),
                    q.field(6).asCurrency()};
        out.index.insert(Level2Rows::key(r.fund, r.unit, r.acct, r.sub, r.sub2), out.rows.size());
        out.rows.push_back(r);
    }
    return out;
}

// Adds the year's level-2 voucher lines of every fund to the openings. A code without an opening row is
// appended when `addNew`, dropped otherwise.
void addLevel2Movements(db::Database& db, db::Transaction& tr, const RetrievedBalances& b, Level2Rows& s2,
                        bool addNew) {
    db::Query q(db, tr);
    q.setSql(Level2MovementSql());
    q.bind(QStringLiteral("START"), b.periodStart());
    q.bind(QStringLiteral("UNTIL"), b.forwardDate());
    for (q.open(); !q.eof(); q.next()) {
        Level2Row r{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                    q.field(2).asString().trimmed(), q.field(3).asString().trimmed(),
                    q.field(4).asString().trimmed(), q.field(5).asCurrency(),
                    q.field(6).asCurrency()};
        const QString key = Level2Rows::key(r.fund, r.unit, r.acct, r.sub, r.sub2);
        // The two sides are summed separately here and only netted later, by the function given to
        // writeLevel2. An opening of 100 debit with movements of 40 debit and 25 credit becomes
        // 140 debit and 25 credit.
        if (auto it = s2.index.find(key); it != s2.index.end()) {
            s2.rows[*it].debit += r.debit;
            s2.rows[*it].credit += r.credit;
        } else if (addNew) {
            s2.index.insert(key, s2.rows.size());
            s2.rows.push_back(r);
        }
    }
}

// Replaces every fund's level-2 opening rows at the forward date by `s2`, each row's sides given by `sides`.
void writeLevel2(db::Database& db, db::Transaction& tr, const RetrievedBalances& b, const Level2Rows& s2,
                 const std::function<Sums(const Level2Row&)>& sides, const ForwardProgress& progress,
                 int doneBefore, int total) {
    // The delete has no fund condition because s2 holds the rows of every fund. Limiting it to one
    // fund would leave the others' old rows beside the new ones.
    db::Query del(db, tr);
    del.setSql(QStringLiteral("DELETE FROM SL2SUMMARY WHERE STARTDATE = :DAY"));
    del.bind(QStringLiteral("DAY"), b.forwardDate());
    del.exec();
    db::Query ins(db, tr);
    ins.setSql(QStringLiteral("INSERT INTO SL2SUMMARY (FUNDCODE, ECONUNIT, STARTDATE, ACCTCODE, SUBACCTCODE,"
                              " SUB2CODE, BEGINDEBIT, BEGINCREDIT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    int done = doneBefore;
    for (const Level2Row& r : s2.rows) {
        const Sums s = sides(r);
        ins.bind(0, r.fund);
        ins.bind(1, r.unit);
        ins.bind(2, b.forwardDate());
        ins.bind(3, r.acct);
        ins.bind(4, r.sub);
        ins.bind(5, r.sub2);
        ins.bind(6, s.debit);
        ins.bind(7, s.credit);
        ins.exec();
        if (progress) progress(QStringLiteral("Level-2 balances"), ++done, total);
    }
}

// Both writers call this before they delete anything, so an empty result cannot wipe the openings
// and put nothing in their place.
void checkRetrieved(const RetrievedBalances& b) {
    if (b.empty()) throw std::invalid_argument("No balances were retrieved.");
}

} // namespace

// The number of grouping columns must match the key count retrieve gives readSums: two for
// subsidiaries, one for accounts.
QString MovementSql(const QString& fundCode, bool subsidiaries) {
    return subsidiaries ? movementSql(fundCode, QStringLiteral("JEVSUBS"), QStringLiteral("JEVSUBS_JEVNUM"),
                                      QStringLiteral("L.ACCTCODE, L.SUBACCTCODE"))
                        : movementSql(fundCode, QStringLiteral("JEVD"), QStringLiteral("JEVD_JEVNUM"),
                                      QStringLiteral("L.ACCTCODE"));
}

QString Level2MovementSql() {
    // Every fund at once, so the fund-and-date index cannot bound the year: the level-2 lines (few) drive
    // and each fetches its header by number.
    return QStringLiteral("SELECT H.FUNDCODE, H.ECONUNIT, L.ACCTCODE, L.SUBACCTCODE, L.SUB2CODE,"
                          " SUM(COALESCE(L.DEBIT, 0)), SUM(COALESCE(L.CREDIT, 0))"
                          " FROM JEVSUBS2 L JOIN JEVH H ON H.JEVNUM = L.JEVNUM"
                          " WHERE H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
                          " GROUP BY H.FUNDCODE, H.ECONUNIT, L.ACCTCODE, L.SUBACCTCODE, L.SUB2CODE"
                          " PLAN SORT (JOIN (L NATURAL, H INDEX (JEVH_JEVNUM)))");
}

QString ForwardBalances::econUnitCode(db::Transaction& tr, const QString& fundCode,
                                      const QString& econUnitName) {
    // Fund codes that begin with "100" take the code of the named unit, and all others take "00".
    // A name that matches no unit also falls back to "00".
    if (!fundCode.startsWith(kGeneralFund)) return kNoUnit;
    db::Query q(db_, tr);
    q.setSql(QStringLiteral("SELECT CODE FROM ECONUNITS WHERE NAME = ?"));
    q.bind(0, econUnitName);
    q.open();
    return q.eof() ? kNoUnit : q.field(0).asString().trimmed();
}

RetrievedBalances ForwardBalances::retrieve(const QString& fundCode, const QString& econUnitName, int year) {
    RetrievedBalances b;
    b.fundCode = fundCode;
    b.year = year;
    // Comes before the transaction, so a code that names no fund throws before any query runs. The
    // name is later placed in the SQL text itself, because a parameter cannot stand for a table.
    b.subsidiaryTable = SubsidiaryTableName(fundCode);

    db::Work work(db_, db::Transaction::Mode::ReadOnly);
    db::Transaction& tr = work.tr();
    b.econUnit = econUnitCode(tr, fundCode, econUnitName);

    // The chart, each code once, in ordinal order of the trimmed code (the order the closing rule compares).
    struct Account {
        QString code, name, dc;
    };
    std::vector<Account> chart;
    {
        db::Query q(db_, tr);
        q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC FROM CHART"));
        QHash<QString, bool> seen;
        for (q.open(); !q.eof(); q.next()) {
            Account a{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                      q.field(2).asString().trimmed()};
            // Without this, a code repeated in CHART would get two rows and forward would insert
            // its opening twice. The first row read supplies the name and the normal side.
            if (seen.contains(a.code)) continue;
            seen.insert(a.code, true);
            chart.push_back(a);
        }
        // forward stops at the first account past kClosingAccount, so the order must come from the
        // same QString comparison; a database collation might place some codes differently.
        std::sort(chart.begin(), chart.end(),
                  [](const Account& x, const Account& y) { return x.code < y.code; });
    }

    // One grouped statement per source: the openings of the date and the year's voucher lines.
    db::Query q(db_, tr);
    // The key count comes from the commas: "ACCTCODE, SUBACCTCODE" has one, so readSums takes the
    // first two columns as the key.
    auto openings = [&](const QString& table, const QString& keys) {
        q.setSql(QStringLiteral("SELECT %1, SUM(COALESCE(BEGINDEBIT, 0)), SUM(COALESCE(BEGINCREDIT, 0))"
                                " FROM %2 WHERE FUNDCODE = :FUND AND STARTDATE = :START%3 GROUP BY %1")
                     .arg(keys, table, unitCondition(fundCode, QStringLiteral("ECONUNIT"))));
        bindSelection(q, b);
        return readSums(q, static_cast<int>(keys.count(QLatin1Char(',')) + 1));
    };
    auto movements = [&](bool subsidiaries) {
        q.setSql(MovementSql(fundCode, subsidiaries));
        bindSelection(q, b);
        q.bind(QStringLiteral("UNTIL"), b.forwardDate());
        return readSums(q, subsidiaries ? 2 : 1);
    };
    const SumsByKey glOpen = openings(QStringLiteral("GLSUMMARY"), QStringLiteral("ACCTCODE"));
    const SumsByKey glMove = movements(false);
    const SumsByKey slOpen = openings(QStringLiteral("SLSUMMARY"), QStringLiteral("ACCTCODE, SUBACCTCODE"));
    const SumsByKey slMove = movements(true);

    // The fund's subsidiary chart, by account.
    std::map<QString, std::vector<std::pair<QString, QString>>> subsidiaries;
    // The 1 = 1 gives the optional unit condition, which starts with AND, something to follow.
    q.setSql(QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, ACCTNAME FROM %1 WHERE 1 = 1%2")
                 .arg(b.subsidiaryTable, unitCondition(fundCode, QStringLiteral("ECONUNIT"))));
    if (filtersByUnit(fundCode)) q.bind(QStringLiteral("UNIT"), b.econUnit);
    for (q.open(); !q.eof(); q.next())
        subsidiaries[q.field(0).asString().trimmed()].emplace_back(q.field(1).asString().trimmed(),
                                                                   q.field(2).asString().trimmed());
    q.close();
    work.commit();

    // A key without rows gives zero sums, so an account with only openings or only movements works
    // too. For "D", an opening of 1000 debit with movements of 300 debit and 450 credit gives 1000
    // + (300 - 450) = 850.
    auto balance = [](const QString& dc, const SumsByKey& open, const SumsByKey& move, const QString& key) {
        const Sums o = open.value(key);
        const Sums m = move.value(key);
        return normalSide(dc, o.debit, o.credit) + normalSide(dc, m.debit, m.credit);
    };
    // The chart decides which rows exist: an account without postings still gets a row with a zero
    // balance. Each account row is followed directly by its subsidiaries, an order forward relies
    // on.
    for (const Account& a : chart) {
        // Accounts past the closing account add their movements, not their openings, to the result
        // to be closed. Credits of 500 on one and debits of 300 on another give 500 - 300 = 200; a
        // positive closingAmount is a net credit.
        if (a.code > kClosingAccount) {
            const Sums m = glMove.value(a.code);
            b.closingAmount += m.credit - m.debit;
        }
        ForwardRow row;
        row.Code = row.BreakCode = row.xCode = a.code;
        row.Name = a.name;
        row.DC = a.dc;
        row.Balance = balance(a.dc, glOpen, glMove, a.code);
        b.rows.push_back(row);
        auto subs = subsidiaries.find(a.code);
        if (subs == subsidiaries.end()) continue;
        std::sort(subs->second.begin(), subs->second.end());
        for (const auto& [subCode, subName] : subs->second) {
            ForwardRow sub;
            // Code is not set on a subsidiary row, so forward takes the account from xCode.
            sub.BreakCode = sub.xCode = a.code;
            sub.DC = a.dc;
            sub.SubCode = subCode;
            sub.Name = QStringLiteral("  ") + subName;
            sub.SubBalance = balance(a.dc, slOpen, slMove, subKey(a.code, subCode));
            b.rows.push_back(sub);
        }
    }
    return b;
}

void ForwardBalances::forward(const RetrievedBalances& b, const ForwardProgress& progress) {
    db::Work work(db_);
    forward(work.tr(), b, progress);
    work.commit();
}

// Leaves the commit to the caller, so other work in the same transaction can be committed together
// with the new openings.
void ForwardBalances::forward(db::Transaction& tr, const RetrievedBalances& b,
                              const ForwardProgress& progress) {
    checkRetrieved(b);
    const QDate day = b.forwardDate();
    db::Query q(db_, tr);
    for (const QString& table :
         {QStringLiteral("GLSUMMARY"), QStringLiteral("SLSUMMARY"), QStringLiteral("SL2SUMMARY")}) {
        // Clearing the forward date first lets forward be run again for the same selection: the
        // new rows replace the earlier ones instead of adding to them.
        q.setSql(QStringLiteral("DELETE FROM %1 WHERE FUNDCODE = :FUND AND STARTDATE = :DAY%2")
                     .arg(table, unitCondition(b.fundCode, QStringLiteral("ECONUNIT"))));
        q.bind(QStringLiteral("FUND"), b.fundCode);
        q.bind(QStringLiteral("DAY"), day);
        if (filtersByUnit(b.fundCode)) q.bind(QStringLiteral("UNIT"), b.econUnit);
        q.exec();
    }

    Level2Rows s2 = readLevel2Openings(db_, tr, b.periodStart());
    // With false, a level-2 code that has movements but no opening row is left out here; level2 is
    // the run that adds such codes.
    addLevel2Movements(db_, tr, b, s2, false);
    const int total = static_cast<int>(b.rows.size() + s2.rows.size());

    db::Query gl(db_, tr);
    gl.setSql(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT,"
                             " BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                             " VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"));
    db::Query sl(db_, tr);
    sl.setSql(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT,"
                             " BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"));
    int done = 0;
    for (const ForwardRow& r : b.rows) {
        // Leaving the loop also skips the subsidiary rows of these accounts, since they come right
        // after them. The test is limited to account rows because only those have Code filled.
        if (!r.isSubsidiary() && r.Code > kClosingAccount) break; // nominal accounts are closed, not carried
        const bool debit = isDebitNormal(r.DC);
        if (r.isSubsidiary()) {
            sl.bind(0, b.fundCode);
            sl.bind(1, day);
            sl.bind(2, r.xCode);
            sl.bind(3, r.SubCode);
            sl.bind(4, b.econUnit);
            sl.bind(5, debit ? r.SubBalance : Currency());
            sl.bind(6, debit ? Currency() : r.SubBalance);
            sl.exec();
        } else {
            Currency dr = debit ? r.Balance : Currency();
            Currency cr = debit ? Currency() : r.Balance;
            // The closed result goes to the credit side whatever the account's normal side. With a
            // credit-normal balance of 1000 and a closingAmount of 200 the row opens with a credit
            // of 1200; a negative closingAmount lowers the credit.
            if (r.Code == kClosingAccount) cr += b.closingAmount;
            gl.bind(0, b.fundCode);
            gl.bind(1, day);
            gl.bind(2, r.Code);
            gl.bind(3, b.econUnit);
            gl.bind(4, dr);
            gl.bind(5, cr);
            gl.exec();
        }
        if (progress) progress(QStringLiteral("Opening balances"), ++done, total);
    }

    // The level-2 openings keep the rule they always had here: the whole balance as credit less debit.
    writeLevel2(
        db_, tr, b, s2,
        [](const Level2Row& r) {
            return Sums{Currency(), r.credit - r.debit};
        },
        progress, done, total);
}

void ForwardBalances::level2(const RetrievedBalances& b, const ForwardProgress& progress) {
    checkRetrieved(b);
    db::Work work(db_);
    Level2Rows s2 = readLevel2Openings(db_, work.tr(), b.periodStart());
    // With true, a code first used during the period is carried as well, its movements alone
    // making up the new balance.
    addLevel2Movements(db_, work.tr(), b, s2, true);
    QHash<QString, QString> sides;
    // The account rows come from CHART, which retrieve reads without a fund condition, so these
    // sides can serve the level-2 rows of every fund.
    for (const ForwardRow& r : b.rows)
        if (!r.isSubsidiary()) sides.insert(r.Code, r.DC);
    writeLevel2(
        db_, work.tr(), b, s2,
        [&sides](const Level2Row& r) {
            auto it = sides.find(r.acct);
            // An account outside the chart has no known normal side, so both sums are written as
            // they are instead of being netted.
            if (it == sides.end()) return Sums{r.debit, r.credit};
            if (isDebitNormal(*it)) return Sums{r.debit - r.credit, Currency()};
            return Sums{Currency(), r.credit - r.debit};
        },
        progress, 0, static_cast<int>(s2.rows.size()));
    work.commit();
}

} // namespace vantor::ledgers
