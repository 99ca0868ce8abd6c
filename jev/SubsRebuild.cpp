/*
 * Compares one account's voucher lines with their subsidiary postings, and rewrites those postings
 * where they disagree. Both the check and the repair walk the lines that selectLines picks, the
 * repair limited to one economic unit. The check only reads and returns rows to show; the repair
 * does not use them, but decides afresh for each line inside its own write transaction.
 */
#include "jev/SubsRebuild.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor {

namespace {

const QString kUnit = QStringLiteral("25");
const QString kRemoved = QStringLiteral("03");
const QString kRebuilt = QStringLiteral("01");

// The account's lines of approved vouchers in the date range, the account's index first (one account's lines
// are few; the date alone has no index).
void selectLines(db::Query& q, const QDate& from, const QDate& to, const QString& acctCode, bool unitOnly) {
    // Callers read the columns by position, 0 to 4, so the order of the select list must stay as
    // it is.
    q.setSql(
        QStringLiteral("SELECT D.JEVNUM, D.DEBIT, D.CREDIT, H.ECONUNIT, D.LINENUM FROM JEVD D JOIN JEVH H ON "
                       "H.JEVNUM = D.JEVNUM WHERE D.ACCTCODE = :ACCT AND H.JEVDATE >= :FROM AND "
                       "H.JEVDATE < :UNTIL") +
        (unitOnly ? QStringLiteral(" AND H.ECONUNIT = :UNIT") : QString()) +
        QStringLiteral(" PLAN JOIN (D INDEX (JEVD_ACCTCODE), H INDEX (JEVH_JEVNUM)) ORDER BY D.JEVNUM"));
    q.bind(QStringLiteral("ACCT"), acctCode);
    q.bind(QStringLiteral("FROM"), from);
    // The upper bound is the day after `to`, tested with <, so a voucher dated on the last day
    // counts whatever its time: through the 31st means before the 1st.
    q.bind(QStringLiteral("UNTIL"), to.addDays(1));
    if (unitOnly) q.bind(QStringLiteral("UNIT"), kUnit);
}

} // namespace

QList<SubsCheckRow> CheckSubsPostings(db::Database& db, const QDate& from, const QDate& to,
                                      const QString& acctCode) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query lines(db, w.tr());
    db::Query sums(db, w.tr());
    // An aggregate without GROUP BY returns one row even when nothing matches, with both sums
    // NULL. That is why the loop reads the fields without testing eof and tests isNull instead.
    sums.setSql(QStringLiteral(
        "SELECT SUM(DEBIT), SUM(CREDIT) FROM JEVSUBS WHERE JEVNUM = :NUM AND ACCTCODE = :ACCT"));
    selectLines(lines, from, to, acctCode, false);
    QList<SubsCheckRow> rows;
    for (lines.open(); !lines.eof(); lines.next()) {
        SubsCheckRow row;
        row.jevNum = lines.field(0).asString().trimmed();
        row.debit = lines.field(1).asCurrency();
        row.credit = lines.field(2).asCurrency();
        row.econUnit = lines.field(3).asString().trimmed();
        sums.bind(QStringLiteral("NUM"), row.jevNum);
        sums.bind(QStringLiteral("ACCT"), acctCode);
        sums.open();
        if (!sums.field(0).isNull()) row.subsDebit = sums.field(0).asCurrency();
        if (!sums.field(1).isNull()) row.subsCredit = sums.field(1).asCurrency();
        sums.close();
        // A missing sum compares as zero. A line with debit 500 and postings of 300 and 200 stays
        // unmarked; with no postings it is 500 against 0 and gets the mark, while a line of zero
        // amounts without postings does not.
        if (row.debit != row.subsDebit.value_or(Currency()) ||
            row.credit != row.subsCredit.value_or(Currency()))
            row.mark = QStringLiteral("XXX");
        rows.append(row);
    }
    w.commit();
    return rows;
}

int RebuildUnitSubsPostings(db::Database& db, const QDate& from, const QDate& to, const QString& acctCode) {
    int count = 0;
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        // The body can run again when the write is retried; without this reset the lines of the
        // abandoned attempt would be counted twice.
        count = 0;
        // Two queries, because the cursor over the lines stays open while `q` carries out the
        // statements for the current line.
        db::Query lines(db, tr);
        db::Query q(db, tr);
        selectLines(lines, from, to, acctCode, true);
        // Only sets the statement and binds the three values common to all of them; the caller
        // still has to call exec or open.
        const auto run = [&](const QString& sql, const QString& number, const QString& sub) {
            q.setSql(sql);
            q.bind(QStringLiteral("NUM"), number);
            q.bind(QStringLiteral("ACCT"), acctCode);
            q.bind(QStringLiteral("SUB"), sub);
        };
        // Limits each statement to one subsidiary. Postings under subsidiaries other than "03" and
        // "01" are left as they are, though the check's total includes them.
        const QString where =
            QStringLiteral(" WHERE JEVNUM = :NUM AND ACCTCODE = :ACCT AND SUBACCTCODE = :SUB");
        for (lines.open(); !lines.eof(); lines.next()) {
            // Counts each line visited, including those that need no change.
            ++count;
            const QString number = lines.field(0).asString().trimmed();
            const Currency debit = lines.field(1).asCurrency();
            const Currency credit = lines.field(2).asCurrency();
            run(QStringLiteral("DELETE FROM JEVSUBS") + where, number, kRemoved);
            bool changed = q.exec() > 0;
            run(QStringLiteral("SELECT DEBIT, CREDIT FROM JEVSUBS") + where, number, kRebuilt);
            q.open();
            const bool found = !q.eof();
            // True only for exactly one posting with the line's amounts. The step to the next row
            // comes last, after both amounts are read; two postings of 500 for a line of 500
            // therefore fail the test, and both are replaced by one.
            const bool same = found && q.field(0).asCurrency() == debit &&
                              q.field(1).asCurrency() == credit && (q.next(), q.eof());
            q.close();
            if (!same) {
                changed = true;
                if (found) {
                    run(QStringLiteral("DELETE FROM JEVSUBS") + where, number, kRebuilt);
                    q.exec();
                }
                // Under its line, so that the voucher window shows it with the line when it retrieves the
                // voucher.
                run(QStringLiteral(
                        "INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT, LINENUM) "
                        "VALUES (:NUM, :ACCT, :SUB, :DEBIT, :CREDIT, :LINE)"),
                    number, kRebuilt);
                q.bind(QStringLiteral("DEBIT"), debit);
                q.bind(QStringLiteral("CREDIT"), credit);
                q.bind(QStringLiteral("LINE"), lines.field(4).asInt());
                q.exec();
            }
            // A line that needed neither a delete nor an insert leaves the voucher's header
            // unstamped.
            if (changed) {
                // A workstation still holding the voucher refuses to save its older postings back.
                q.setSql(QStringLiteral("UPDATE JEVH SET TRANDATE = CURRENT_TIMESTAMP WHERE JEVNUM = :NUM"));
                q.bind(QStringLiteral("NUM"), number);
                q.exec();
            }
        }
        return true;
    });
    return count;
}

} // namespace vantor
