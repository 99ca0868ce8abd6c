/*
 * Reads and rewrites one bank account's month and handles its outstanding checks. The load works
 * out the opening balance from the 1 January row and the movements after it, reads the stored bank
 * lines, then runs through the postings to reach the ending balance. The save replaces the bank
 * lines and relies on the row count that the load saw. A separate path lists outstanding checks,
 * compares them with their vouchers and marks them encashed, which takes them off a later listing
 * for the same month's end. Reads run on the caller's transaction, while the two writers open
 * their own and commit as their last step.
 */
#include "bank/RecordRoad.h"

#include "bank/BookLines.h"
#include "bank/StatementStore.h"
#include "core/TableNames.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Printf.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

namespace vantor::bank {

namespace {

// Turns a date into the first instant of that day. Ranges built from it end before the next
// month's midnight, so a posting timed 15:30 on 31 March still falls in March.
QDateTime midnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// Keeps a null column apart from a stored zero: null gives no value, 0.00 gives a value of zero.
// Callers that do sums turn the missing value into zero themselves.
std::optional<Currency> amount(const db::Field& f) {
    if (f.isNull()) return std::nullopt;
    return f.asCurrency();
}

// Gives the extra unit condition for one table alias, such as " AND S.ECONUNIT = :UNIT", or
// nothing outside the General Fund. It must test the same condition as bindFund, because the :UNIT
// parameter exists in the statement only when this text was added.
QString unitTest(const RecordScope& s, const QString& alias) {
    return s.generalFund() ? QStringLiteral(" AND %1.ECONUNIT = :UNIT").arg(alias) : QString();
}

void bindFund(db::Query& q, const RecordScope& s) {
    q.bind(QStringLiteral("FUND"), s.FundCode.trimmed());
    if (s.generalFund()) q.bind(QStringLiteral("UNIT"), s.UnitCode.trimmed());
}

// Shared by the load and the save, so the rows counted when the page was read are chosen by the
// same test as the rows deleted later. Both ends of the date range are included.
const QString kTransMonth = QStringLiteral(" WHERE FUNDCODE = :FUND AND ECONUNIT = :UNIT AND ACCTNUM = :SUB"
                                           " AND TRANDATE >= :FIRST AND TRANDATE <= :LAST");

void bindTransMonth(db::Query& q, const RecordScope& s) {
    q.bind(QStringLiteral("FUND"), s.FundCode.trimmed());
    // Other funds keep their rows under unit "00", the same value the insert in
    // SaveStatementRecord writes. If the two differed, saved lines would not be found again.
    q.bind(QStringLiteral("UNIT"), s.generalFund() ? s.UnitCode.trimmed() : QStringLiteral("00"));
    q.bind(QStringLiteral("SUB"), s.Account.trimmed());
    q.bind(QStringLiteral("FIRST"), s.FirstDay);
    q.bind(QStringLiteral("LAST"), s.lastDay());
}

} // namespace

QList<BankAccountItem> LoadBankAccounts(db::Database& db, db::Transaction& tr, const QString& fundCode,
                                        const QString& unit, const QString& bankAcct) {
    const QString table = SubsidiaryTableName(fundCode);
    // Only fund 100 splits its chart by unit. The flag decides both the condition in the SQL and
    // the bind below, and the two have to stay together.
    const bool byUnit = fundCode.trimmed() == QLatin1String("100");
    db::Query q(db, tr);
    // The table name depends on the fund and cannot be a bound parameter, so it is put into the
    // text; the values themselves are bound.
    q.setSql(
        QStringLiteral("SELECT SUBACCTCODE, ACCTNAME FROM %1 WHERE ACCTCODE = :ACCT%2 ORDER BY SUBACCTCODE")
            .arg(table, byUnit ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()));
    q.bind(QStringLiteral("ACCT"), bankAcct.trimmed());
    if (byUnit) q.bind(QStringLiteral("UNIT"), unit.trimmed());
    QList<BankAccountItem> out;
    for (q.open(); !q.eof(); q.next())
        out << BankAccountItem{q.field(0).asString().trimmed(), q.field(1).asString().trimmed()};
    return out;
}

std::optional<QString> UnitCodeByName(db::Database& db, db::Transaction& tr, const QString& name) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 CODE FROM ECONUNITS WHERE NAME = :NAME"));
    // The name is bound as given, without trimming, while the code that comes back is trimmed.
    q.bind(QStringLiteral("NAME"), name);
    q.open();
    if (q.eof()) return std::nullopt;
    return q.field(0).asString().trimmed();
}

StatementRecord LoadStatementRecord(db::Database& db, db::Transaction& tr, const RecordScope& s) {
    StatementRecord r;
    const bool gf = s.generalFund();
    const QDate yearStart(s.FirstDay.year(), 1, 1);
    {
        db::Query q(db, tr);
        q.setSql(OpeningBalanceSql(gf));
        bindFund(q, s);
        q.bind(QStringLiteral("SUB"), s.Account.trimmed());
        q.bind(QStringLiteral("START"), yearStart);
        q.open();
        // An opening row whose amount is null counts as no opening. Beginning then stays at zero
        // and the movements below are still added to it.
        r.HasOpening = !q.eof() && !q.field(0).isNull();
        if (r.HasOpening) r.Beginning = q.field(0).asCurrency();
    }
    {
        db::Query q(db, tr);
        q.setSql(MovementsBeforeSql(gf));
        bindFund(q, s);
        q.bind(QStringLiteral("SUB"), s.Account.trimmed());
        q.bind(QStringLiteral("START"), midnight(yearStart));
        q.bind(QStringLiteral("MONTH"), midnight(s.FirstDay));
        q.open();
        // Adds the first sum and takes off the second, with a null sum counting as zero. With an
        // opening of 1,000.00 and sums of 300.00 and 450.00, Beginning becomes 850.00.
        if (!q.eof())
            r.Beginning += amount(q.field(0)).value_or(Currency()) - amount(q.field(1)).value_or(Currency());
    }
    {
        db::Query q(db, tr);
        // Ordering by LINENUM within a date gives back the order in which the lines of one day
        // were saved, since the save numbers them from 1 in list order.
        q.setSql(QStringLiteral("SELECT TRANDATE, TRANCODE, CHECKNUM, DEBIT, CREDIT FROM BANKTRANS") +
                 kTransMonth +
                 QStringLiteral(" PLAN SORT (BANKTRANS INDEX (BANKTRANS_KEY)) ORDER BY TRANDATE, LINENUM"));
        bindTransMonth(q, s);
        // One query object serves the whole loop, with a new check number bound for each line that
        // has one. It looks for the number in the check data of any voucher, without regard to
        // fund or account.
        db::Query stray(db, tr);
        stray.setSql(QStringLiteral("SELECT FIRST 1 1 FROM JEVDATACKD K WHERE K.CHECKNUM = :CHECK"
                                    " PLAN (K INDEX (JEVDATACKD_CHECKNUM))"));
        for (q.open(); !q.eof(); q.next()) {
            RecordBankLine l;
            l.Line.Date = q.field(0).asDate().toString(QStringLiteral("MM/dd/yyyy"));
            l.Line.TranCode = q.field(1).asString().trimmed();
            l.Line.CheckNum = q.field(2).asString().trimmed();
            l.Line.Debit = amount(q.field(3));
            l.Line.Credit = amount(q.field(4));
            // A stored date outside the month throws StatementError here, so the whole load stops
            // instead of returning a partial record.
            CheckStatementDate(l.Line.Date, s.FirstDay, s.lastDay());
            // A line without a check number, such as a deposit or a charge, has nothing to look up
            // and keeps Stray at false.
            if (!l.Line.CheckNum.isEmpty()) {
                stray.close();
                stray.bind(QStringLiteral("CHECK"), l.Line.CheckNum);
                stray.open();
                l.Stray = stray.eof();
            }
            r.BankLines << l;
        }
    }
    {
        // The account's postings of the month with their headers; each voucher's first check.
        db::Query q(db, tr);
        // The month is tested on both the posting and its header, from its first midnight up to,
        // but not including, the next month's. The unit condition is likewise added for both
        // aliases. The check number comes from a subquery, so a voucher with several checks does
        // not multiply its postings and distort the running balance.
        q.setSql(QStringLiteral("SELECT S.JEVNUM, H.JEVTYPE, H.JEVDATE, S.DEBIT, S.CREDIT,"
                                " (SELECT FIRST 1 K.CHECKNUM FROM JEVDATACKD K WHERE K.JEVNUM = S.JEVNUM"
                                " PLAN (K INDEX (JEVDATACKD_JEVNUM)))"
                                " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                                " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB"
                                " AND S.JEVDATE >= :MONTH AND S.JEVDATE < :AFTER AND S.FUNDCODE = :FUND%1"
                                " AND H.FUNDCODE = :FUND AND H.JEVDATE >= :MONTH AND H.JEVDATE < :AFTER%2"
                                " PLAN SORT (JOIN (S INDEX (JEVSUBS_ACCT_SUB_DATE), H INDEX (JEVH_JEVNUM)))"
                                " ORDER BY H.JEVDATE, S.JEVNUM, S.LINENUM")
                     .arg(unitTest(s, QStringLiteral("S")), unitTest(s, QStringLiteral("H"))));
        bindFund(q, s);
        q.bind(QStringLiteral("ACCT"), s.BankAcct.trimmed());
        q.bind(QStringLiteral("SUB"), s.Account.trimmed());
        q.bind(QStringLiteral("MONTH"), midnight(s.FirstDay));
        q.bind(QStringLiteral("AFTER"), midnight(s.FirstDay.addMonths(1)));
        db::Query paid(db, tr);
        // The date is not tested, so a bank line of any month with this check, fund and account
        // marks the book line as encashed.
        paid.setSql(QStringLiteral("SELECT FIRST 1 1 FROM BANKTRANS T WHERE T.CHECKNUM = :CHECK"
                                   " AND T.FUNDCODE = :FUND AND T.ACCTNUM = :SUB"
                                   " PLAN (T INDEX (BANKTRANS_CHECKNUM))"));
        // The ending balance carries on from Beginning, so it is right only if the opening and the
        // movements have been read first.
        Currency running = r.Beginning;
        for (q.open(); !q.eof(); q.next()) {
            RecordBookLine l;
            l.JEVNum = q.field(0).asString().trimmed();
            l.JEVType = q.field(1).asString().trimmed();
            l.Date = q.field(2).asDate();
            l.Debit = amount(q.field(3));
            l.Credit = amount(q.field(4));
            // Only a posting that credits the bank on a CKD voucher gets a check number. A debit
            // on the same voucher keeps the number empty and Encashed false.
            if (l.JEVType == QLatin1String("CKD") && l.Credit && *l.Credit > Currency()) {
                l.CheckNum = q.field(5).asString().trimmed();
                if (!l.CheckNum.isEmpty()) {
                    paid.close();
                    paid.bind(QStringLiteral("CHECK"), l.CheckNum);
                    paid.bind(QStringLiteral("FUND"), s.FundCode.trimmed());
                    paid.bind(QStringLiteral("SUB"), s.Account.trimmed());
                    paid.open();
                    l.Encashed = !paid.eof();
                }
            }
            // Debits raise the bank account's book balance and credits lower it. From 850.00, a
            // debit of 200.00 and then a credit of 50.00 leave 1,000.00. With no postings, Ending
            // equals Beginning.
            running += l.Debit.value_or(Currency()) - l.Credit.value_or(Currency());
            r.BookLines << l;
        }
        r.Ending = running;
    }
    return r;
}

void SaveStatementRecord(db::Database& db, const RecordScope& s, const QList<StatementLine>& lines,
                         int loadedLines) {
    db::Work work(db, db::Transaction::Mode::Snapshot);
    db::Query del(db, work.tr());
    del.setSql(QStringLiteral("DELETE FROM BANKTRANS") + kTransMonth);
    bindTransMonth(del, s);
    del.exec();
    // The count stands in for a comparison with what the user loaded. If 12 lines were loaded and
    // the delete removes 13, someone has added a line since; the throw leaves before the commit,
    // so the delete does not take effect. A change that keeps the number of rows the same is not
    // noticed here.
    if (del.rowsAffected() != loadedLines) throw StatementError(kStatementChanged);
    db::Query ins(db, work.tr());
    ins.setSql(
        QStringLiteral("INSERT INTO BANKTRANS (FUNDCODE, ECONUNIT, ACCTNUM, YY, MM, LINENUM, TRANDATE,"
                       " TRANCODE, CHECKNUM, DEBIT, CREDIT) VALUES (:FUND, :UNIT, :SUB, :YYYY, :MM, :LINE,"
                       " :DATE, :CODE, :CHECK, :DEBIT, :CREDIT)"));
    int n = 0;
    for (const StatementLine& l : lines) {
        ins.bind(QStringLiteral("FUND"), s.FundCode.trimmed());
        ins.bind(QStringLiteral("UNIT"), s.generalFund() ? s.UnitCode.trimmed() : QStringLiteral("00"));
        ins.bind(QStringLiteral("SUB"), s.Account.trimmed());
        // The YY column receives the full year, such as 2024, not two digits.
        ins.bind(QStringLiteral("YYYY"), s.FirstDay.year());
        ins.bind(QStringLiteral("MM"), s.FirstDay.month());
        // Numbers run from 1 in list order. The load sorts by them within a date, so the order of
        // the list matters.
        ins.bind(QStringLiteral("LINE"), ++n);
        ins.bind(QStringLiteral("DATE"), ReadStatementDate(l.Date));
        ins.bind(QStringLiteral("CODE"), l.TranCode.left(12));
        ins.bind(QStringLiteral("CHECK"), l.CheckNum.left(20));
        // A missing amount is stored as zero, so after a reload the blank side of a line holds
        // 0.00 instead of no value.
        ins.bind(QStringLiteral("DEBIT"), l.Debit.value_or(Currency()));
        ins.bind(QStringLiteral("CREDIT"), l.Credit.value_or(Currency()));
        ins.exec();
    }
    work.commit();
}

// A check yields one row per voucher line on the bank account and per posting, so the sort order
// carries meaning: rows of one check and voucher line sit together, lowest posting first.
// LoadOutstandingChecks depends on this. The left join keeps a check without such a posting, with
// a null SUBACCTCODE. A check encashed after :LAST still counts as outstanding: for 31 March, one
// marked 31 March is left out and one marked 30 April is listed.
QString OutstandingChecksSql(bool monthly) {
    // Every check data row of the fund's vouchers on the bank account with the voucher's postings on it, in
    // one read: the program keeps each check's first posting (by line) to test the account's name.
    return QStringLiteral(
               "SELECT K.JEVNUM, K.CHECKNUM, K.CHECKDATE, K.PAYEE, D.CREDIT, S.SUBACCTCODE,"
               " K.RDB$DB_KEY, D.RDB$DB_KEY"
               " FROM JEVDATACKD K JOIN JEVH H ON H.JEVNUM = K.JEVNUM"
               " JOIN JEVD D ON D.JEVNUM = K.JEVNUM"
               " LEFT JOIN JEVSUBS S ON S.JEVNUM = K.JEVNUM AND S.ACCTCODE = :BANK"
               " WHERE K.CHECKDATE <= :LAST%1 AND (K.ENCASHED IS NULL OR K.ENCASHED > :LAST)"
               " AND H.FUNDCODE = :FUND AND D.ACCTCODE = :BANK"
               " PLAN SORT (JOIN (JOIN (JOIN (K NATURAL, H INDEX (JEVH_JEVNUM)), D INDEX (JEVD_JEVNUM)),"
               " S INDEX (JEVSUBS_JEVNUM)))"
               " ORDER BY K.CHECKDATE, K.CHECKNUM, K.RDB$DB_KEY, D.RDB$DB_KEY, S.LINENUM")
        .arg(monthly ? QStringLiteral(" AND K.CHECKDATE >= :FIRST") : QString());
}

// The comparison with '' leaves out null and blank numbers. The date has no lower bound, so
// journal vouchers of earlier months count too.
QString GeneralJournalChecksSql() {
    return QStringLiteral("SELECT G.CHECKNUM FROM JEVDATAGEN G JOIN JEVH H ON H.JEVNUM = G.JEVNUM"
                          " WHERE G.CHECKNUM > '' AND H.JEVDATE < :AFTER"
                          " PLAN JOIN (G NATURAL, H INDEX (JEVH_JEVNUM))");
}

QList<ListedCheck> LoadOutstandingChecks(db::Database& db, db::Transaction& tr, const RecordScope& s,
                                         bool monthly, const QString& accountName) {
    QHash<QString, QString> names; // the bank subsidiaries of the fund's chart
    {
        db::Query q(db, tr);
        q.setSql(QStringLiteral("SELECT SUBACCTCODE, ACCTNAME FROM %1 WHERE ACCTCODE = :BANK")
                     .arg(SubsidiaryTableName(s.FundCode)));
        q.bind(QStringLiteral("BANK"), s.BankAcct.trimmed());
        for (q.open(); !q.eof(); q.next())
            names.insert(q.field(0).asString().trimmed(), q.field(1).asString().trimmed());
    }
    QSet<QString> journalChecks;
    {
        db::Query q(db, tr);
        q.setSql(GeneralJournalChecksSql());
        q.bind(QStringLiteral("AFTER"), midnight(s.FirstDay.addMonths(1)));
        for (q.open(); !q.eof(); q.next())
            journalChecks.insert(q.field(0).asString().trimmed());
    }
    QList<ListedCheck> out;
    db::Query q(db, tr);
    q.setSql(OutstandingChecksSql(monthly));
    q.bind(QStringLiteral("BANK"), s.BankAcct.trimmed());
    q.bind(QStringLiteral("FUND"), s.FundCode.trimmed());
    q.bind(QStringLiteral("LAST"), s.lastDay());
    // :FIRST is in the statement only for the monthly form, so this bind must follow the same flag
    // as OutstandingChecksSql.
    if (monthly) q.bind(QStringLiteral("FIRST"), s.FirstDay);
    const QString wanted = accountName.trimmed();
    QByteArray lastKey;
    for (q.open(); !q.eof(); q.next()) {
        // The two row keys together identify one check with one voucher line. The check number
        // alone would not do, since two check rows may carry the same one.
        const QByteArray key = q.field(6).asBytes() + q.field(7).asBytes();
        if (key == lastKey) continue; // a later posting of a check already decided
        // The key is kept before the tests below, so a check turned down on its first posting is
        // not accepted through a later one.
        lastKey = key;
        const QString number = q.field(1).asString().trimmed();
        const QString name = names.value(q.field(5).asString().trimmed());
        // A code that is not in the chart gives an empty name, which fails unless accountName is
        // empty too. The name test respects upper and lower case.
        if (q.field(5).isNull() || !name.contains(wanted)) continue;
        if (journalChecks.contains(number)) continue;
        out << ListedCheck{q.field(0).asString().trimmed(), number, q.field(2).asDate(),
                           q.field(3).asString().trimmed(), amount(q.field(4)).value_or(Currency())};
    }
    return out;
}

VerifyResult VerifyChecks(db::Database& db, db::Transaction& tr, const QString& bankAcct,
                          const QList<ListedCheck>& checks) {
    VerifyResult r;
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 D.CREDIT FROM JEVDATACKD K JOIN JEVD D ON D.JEVNUM = K.JEVNUM"
                            " WHERE K.CHECKNUM = :CHECK AND D.ACCTCODE = :BANK"
                            " PLAN JOIN (K INDEX (JEVDATACKD_CHECKNUM), D INDEX (JEVD_JEVNUM))"));
    for (const ListedCheck& c : checks) {
        const QString number = c.CheckNum.trimmed();
        q.close();
        q.bind(QStringLiteral("CHECK"), number);
        q.bind(QStringLiteral("BANK"), bankAcct.trimmed());
        q.open();
        // The join gives no row either when no check data has the number or when its voucher has
        // no line on the bank account; both end up in Stray.
        if (q.eof()) {
            r.Stray << number;
            continue;
        }
        // A null credit is compared as zero, so a listed check of 500.00 against it is reported as
        // a discrepancy.
        const Currency voucher = amount(q.field(0)).value_or(Currency());
        if (voucher != c.Amount)
            r.Discrepancy << report::printfText(QStringLiteral("%-15s"), number) + QLatin1Char(' ') +
                                 report::printfAmount(QStringLiteral("%15.2n"), voucher) + QLatin1Char(' ') +
                                 report::printfAmount(QStringLiteral("%15.2n"), c.Amount);
    }
    return r;
}

void RecordEncashedChecks(db::Database& db, const QDate& firstDay, const QString& accountName,
                          const QList<ListedCheck>& checks) {
    // Goes to the next month and back one day, which handles month lengths and the year's end: 1
    // February 2024 gives 29 February 2024.
    const QDate lastDay = firstDay.addMonths(1).addDays(-1);
    db::Work work(db);
    db::Query del(db, work.tr());
    del.setSql(QStringLiteral("DELETE FROM BANKSTATEMENTD WHERE YY = :YY AND MM = :MM AND ACCTNUM = :ACCT"));
    del.bind(QStringLiteral("YY"), firstDay.year());
    del.bind(QStringLiteral("MM"), firstDay.month());
    // The name is cut to 30 characters here exactly as in the insert below. If the two cuts
    // differed, recording a month again would leave its earlier rows in place beside the new ones.
    del.bind(QStringLiteral("ACCT"), accountName.left(30));
    del.exec();
    db::Query ins(db, work.tr());
    ins.setSql(QStringLiteral("INSERT INTO BANKSTATEMENTD (YY, MM, ACCTNUM, CHECKNUM, AMOUNT)"
                              " VALUES (:YY, :MM, :ACCT, :CHECK, :AMOUNT)"));
    db::Query mark(db, work.tr());
    mark.setSql(
        QStringLiteral("UPDATE JEVDATACKD SET ENCASHED = :DAY WHERE JEVNUM = :JEV AND CHECKNUM = :CHECK"));
    for (const ListedCheck& c : checks) {
        ins.bind(QStringLiteral("YY"), firstDay.year());
        ins.bind(QStringLiteral("MM"), firstDay.month());
        ins.bind(QStringLiteral("ACCT"), accountName.left(30));
        ins.bind(QStringLiteral("CHECK"), c.CheckNum.left(20));
        ins.bind(QStringLiteral("AMOUNT"), c.Amount);
        ins.exec();
        // The month's last day is stored, not the day the bank paid. Since the listing keeps only
        // checks encashed after its :LAST, the marked check drops out for this month's end but
        // still shows for an earlier one.
        mark.bind(QStringLiteral("DAY"), lastDay);
        mark.bind(QStringLiteral("JEV"), c.JEVNum);
        mark.bind(QStringLiteral("CHECK"), c.CheckNum);
        mark.exec();
        // No updated row means the voucher or its number changed after the listing. The throw
        // skips the commit, so the rows already inserted and marked for earlier checks in the list
        // are dropped too.
        if (mark.rowsAffected() < 1)
            throw StatementError(
                QStringLiteral("Check %1 of voucher %2 is no longer on file as listed; nothing was "
                               "recorded. List the outstanding checks again.")
                    .arg(c.CheckNum, c.JEVNum));
    }
    work.commit();
}

} // namespace vantor::bank
