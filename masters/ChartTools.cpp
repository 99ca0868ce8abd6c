/*
 * Carries out the larger jobs around the chart of accounts: loading charts from an older database,
 * recoding a subsidiary, keeping bank data, marking accounts, renumbering vouchers and taking in
 * pasted subsidiaries. The writing jobs run their statements in one transaction, through
 * RunOldLoad or WriteWithRetries. A retry may run a job's body again, so counts and collected sets
 * start afresh inside it. Refusals meant for the user go out as ChartAcctError, while the old load
 * notes refused rows in its report and carries on.
 */
#include "masters/ChartTools.h"

#include "core/ColumnWidths.h"
#include "core/TableNames.h"
#include "masters/ChartAcctLogic.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowAsRead.h"
#include "platform/db/Transaction.h"

#include <QSet>

namespace vantor::masters {

using db::Query;

namespace {

// BankDataCode compares the trimmed fund code with this to decide whether the enterprise goes into
// the bank code.
const QString kGeneralFund = QStringLiteral("100");

// ---- Load From Old ---------------------------------------------------------------------------------------

// One table copied from the older database: its columns (all text), the key that tells a row already there,
// and whether ACCTCODE is converted.
struct CopiedTable {
    // Goes straight into SQL text, so copy() accepts it only when it passes IsPlainIdentifier.
    QString table;
    // Each name serves as the column in both databases and as the insert's parameter, so the two
    // tables must agree on it.
    QStringList columns;
    // Must be among the columns, because the key values are looked up in the row read; a name
    // missing there would compare as an empty text.
    QStringList key;
    // Off for the code and name lists, which have no ACCTCODE to convert.
    bool convert = true;
};

// Puts each item into the format and links the results. QString::arg fills every %1, so ACCTCODE
// and SUBACCTCODE with "%1 = :%1" and " AND " give "ACCTCODE = :ACCTCODE AND SUBACCTCODE =
// :SUBACCTCODE".
QString joined(const QStringList& items, const QString& format, const QString& separator) {
    QStringList out;
    for (const QString& item : items)
        out << format.arg(item);
    return out.join(separator);
}

// Copies tables row by row into the current database within two transactions the caller owns. It
// keeps references to the databases, transactions and report, so they must outlive it. The
// conversion map is built once and serves every table copied.
class OldChartCopy {
public:
    OldChartCopy(db::Database& current, db::Transaction& trCurrent, db::Database& old, db::Transaction& trOld,
                 OldLoadReport& report)
        : current_(current), trCurrent_(trCurrent), old_(old), trOld_(trOld), map_(current, trCurrent),
          report_(report) {}

    // Reads the whole old table and inserts the rows whose key the current table lacks. Database
    // errors in reading the table or inserting a row go into the report and the load moves on.
    // Rows already present are never updated, so the load can run again without undoing later
    // edits.
    void copy(const CopiedTable& t) {
        if (!IsPlainIdentifier(t.table)) {
            report_.skipped(t.table, QStringLiteral("not a table name this program writes"));
            return;
        }
        Query read(old_, trOld_);
        read.setSql(QStringLiteral("SELECT ") + t.columns.join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM ") + t.table);
        // A read that fails, for instance because the older database lacks the table or one of the
        // columns, ends this table only.
        try {
            read.open();
        } catch (const db::DbError& e) {
            report_.skipped(QStringLiteral("old ") + t.table, e.message());
            return;
        }
        // Asked once ahead of the loop. When the table is missing the old rows are still read, so
        // that the report names them.
        const bool targetExists = tableExists(t.table);
        Query exists(current_, trCurrent_);
        exists.setSql(QStringLiteral("SELECT 1 FROM ") + t.table + QStringLiteral(" WHERE ") +
                      joined(t.key, QStringLiteral("%1 = :%1"), QStringLiteral(" AND ")));
        Query insert(current_, trCurrent_);
        insert.setSql(QStringLiteral("INSERT INTO ") + t.table + QStringLiteral(" (") +
                      t.columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                      joined(t.columns, QStringLiteral(":%1"), QStringLiteral(", ")) + QStringLiteral(")"));
        // The keys inserted during this call, after conversion. Two old accounts may map to one
        // current code, and then the first row inserted wins.
        QSet<QString> writtenNow;
        for (; !read.eof(); read.next()) {
            QHash<QString, QString> row;
            // Trimming drops the padding of fixed-width columns, which would otherwise get into
            // the keys and the stored text.
            for (const QString& c : t.columns)
                row.insert(c, read.field(c).asString().trimmed());
            // The conversion comes before the key is built, so the duplicate and existence checks
            // below look at the code that will be stored.
            if (t.convert) {
                const std::optional<QString> code = map_.revised(row.value(QStringLiteral("ACCTCODE")));
                if (!code) {
                    report_.unmapped(t.table, row.value(QStringLiteral("ACCTCODE")));
                    continue;
                }
                row.insert(QStringLiteral("ACCTCODE"), *code);
            }
            QStringList keyValues;
            for (const QString& k : t.key)
                keyValues << row.value(k);
            const QString label = t.table + QStringLiteral(" ") + keyValues.join(QLatin1Char('/'));
            if (!targetExists) {
                report_.skipped(label, QStringLiteral("the current database has no such table"));
                continue;
            }
            // The separator keeps joined keys distinct: without it "12" and "3" would equal "1"
            // and "23".
            const QString keyText = keyValues.join(QChar(0x1f));
            // Asked before the database is, because the lookup below would find the row inserted a
            // moment ago and pass over this one without a line in the report.
            if (writtenNow.contains(keyText)) {
                report_.skipped(label, QStringLiteral("another old row was taken over under the same code"));
                continue;
            }
            for (const QString& k : t.key)
                exists.bind(k, row.value(k));
            exists.open();
            const bool there = !exists.eof();
            // Closed so that the next row can bind and open the same query again.
            exists.close();
            if (there) continue; // taken over by an earlier run, or entered since: kept as it is
            for (const QString& c : t.columns)
                insert.bind(c, row.value(c));
            try {
                insert.exec();
            } catch (const db::DbError& e) {
                // A refused row undoes only itself: the transaction goes on.
                report_.skipped(label, e.message());
                continue;
            }
            // Noted only after a successful insert, so a refused row does not block a later one
            // with the same key.
            writtenNow.insert(keyText);
            report_.copied();
        }
    }

    // The name is compared exactly as given. Firebird stores unquoted names in upper case, so the
    // caller must pass upper case.
    bool tableExists(const QString& table) {
        Query q(current_, trCurrent_);
        q.setSql(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NAME"));
        q.bind(QStringLiteral("NAME"), table);
        q.open();
        return !q.eof();
    }

    // The trust funds' subsidiary charts of the older database whose names pass the fund-code check.
    QStringList oldTrustCharts() {
        Query q(old_, trOld_);
        // Leaves out system tables and views, and takes names beginning with CHARTSUB3 in upper or
        // lower case.
        q.setSql(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                "AND UPPER(RDB$RELATION_NAME) STARTING WITH 'CHARTSUB3' ORDER BY 1"));
        QStringList names;
        for (q.open(); !q.eof(); q.next()) {
            const QString name = q.field(0).asString().trimmed();
            bool valid = false;
            try {
                // CHARTSUB is eight characters, so CHARTSUB301 gives the code 301. The name counts
                // only if its code leads back to exactly the same table name; a code that throws
                // leaves valid false and is reported as well.
                valid = SubsidiaryTableName(name.mid(8)) == name;
            } catch (const InvalidTableName&) {
            }
            if (valid)
                names << name;
            else
                report_.skipped(QStringLiteral("old ") + name, QStringLiteral("not a trust fund's chart"));
        }
        return names;
    }

private:
    db::Database& current_;
    db::Transaction& trCurrent_;
    db::Database& old_;
    db::Transaction& trOld_;
    ConversionMap map_;
    OldLoadReport& report_;
};

} // namespace

// Runs the copies inside RunOldLoad, which supplies both transactions, receives goOn unchanged and
// gives the result. The fund charts are copied ahead of the level-2 rows that belong under their
// subsidiaries.
bool LoadChartsFromOld(db::Database& current, db::Database& old, OldLoadReport& report,
                       const std::function<bool(const OldLoadReport&)>& goOn) {
    return RunOldLoad(
        current, old, report,
        [&](db::Transaction& trCurrent, db::Transaction& trOld) {
            OldChartCopy copy(current, trCurrent, old, trOld, report);
            const QStringList sub = {QStringLiteral("ACCTCODE"), QStringLiteral("SUBACCTCODE"),
                                     QStringLiteral("ACCTNAME"), QStringLiteral("CONTROL")};
            const QStringList subKey = {QStringLiteral("ACCTCODE"), QStringLiteral("SUBACCTCODE")};
            // The enterprise is copied but is not part of the key, so two old rows with the same
            // account and code in different enterprises count as one. ChangeSubAcctCode looks for
            // a taken code in the same way.
            copy.copy({QStringLiteral("CHARTSUB100"), sub + QStringList{QStringLiteral("ECONUNIT")}, subKey});
            copy.copy({QStringLiteral("CHARTSUB200"), sub, subKey});
            const QStringList codeName = {QStringLiteral("CODE"), QStringLiteral("NAME")};
            copy.copy({QStringLiteral("TRUSTFUNDLIST"), codeName, {QStringLiteral("CODE")}, false});
            copy.copy({QStringLiteral("ECONUNITS"), codeName, {QStringLiteral("CODE")}, false});
            // The list of charts is complete before the first of them is copied, and each uses the
            // same columns and key as CHARTSUB200.
            for (const QString& table : copy.oldTrustCharts())
                copy.copy({table, sub, subKey});
            copy.copy({QStringLiteral("CHARTSUB2"),
                       {QStringLiteral("FUNDCODE"), QStringLiteral("ACCTCODE"), QStringLiteral("SUBACCTCODE"),
                        QStringLiteral("SUB2CODE"), QStringLiteral("NAME"), QStringLiteral("ECONUNIT")},
                       {QStringLiteral("FUNDCODE"), QStringLiteral("ACCTCODE"), QStringLiteral("SUBACCTCODE"),
                        QStringLiteral("SUB2CODE")}});
        },
        goOn);
}

// ---- Change Sub Account Code
// ---------------------------------------------------------------------------------

namespace {

// A text of blanks counts as empty and gives the fallback, which is returned as it stands.
QString trimmedOr(const QString& text, const QString& fallback) {
    const QString t = text.trimmed();
    return t.isEmpty() ? fallback : t;
}

} // namespace

namespace {

// The postings of the subsidiary in the fund's vouchers, approved and pending, as " WHERE ..." over JEVSUBS
// or JEVSUBS2 aliased S.
QString SubCodePostings(bool byUnit) {
    // The posting's account and code find the few postings; each reaches its header by number alone (the fund
    // written so that no fund index joins the inner stream).
    const QString unit = byUnit ? QStringLiteral(" AND H.ECONUNIT = :UNIT") : QString();
    // Both halves get the same unit condition, as arg fills each %1. The text mentions :UNIT only
    // when byUnit is set, so callers bind it only then. A posting counts when its voucher is in
    // either header table.
    return QStringLiteral(
               " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :OLD AND ("
               "EXISTS (SELECT 1 FROM JEVH H WHERE H.JEVNUM = S.JEVNUM AND H.FUNDCODE || '' = :FUND%1) OR "
               "EXISTS (SELECT 1 FROM TMPJEVH H WHERE H.JEVNUM = S.JEVNUM AND H.FUNDCODE || '' = :FUND%1))")
        .arg(unit);
}

} // namespace

namespace {

// The openings kept per subsidiary: the table, whether a level-2 code is part of its key, and its amounts.
struct OpeningTable {
    QString table;
    // Adds SUB2CODE to the match, so that openings of different level-2 codes are not added
    // together.
    bool sub2;
    QStringList amounts;
};

// Both tables go through the same merge in ChangeSubAcctCode. An amount column left out of a list
// would lose the old code's figure when its row is deleted.
const OpeningTable kOpeningTables[] = {
    {QStringLiteral("SLSUMMARY"),
     false,
     {QStringLiteral("BEGINDEBIT"), QStringLiteral("BEGINCREDIT"), QStringLiteral("TOTALDEBIT"),
      QStringLiteral("TOTALCREDIT"), QStringLiteral("ENDDEBIT"), QStringLiteral("ENDCREDIT")}},
    {QStringLiteral("SL2SUMMARY"), true, {QStringLiteral("BEGINDEBIT"), QStringLiteral("BEGINCREDIT")}},
};

} // namespace

// Gives what follows UPDATE and the table name. The leading S is the alias the posting conditions
// need, and the one text serves both JEVSUBS and JEVSUBS2.
QString SubCodeVoucherUpdate(bool byUnit) {
    return QStringLiteral(" S SET SUBACCTCODE = :NEW") + SubCodePostings(byUnit);
}

// Moves a subsidiary to another code in the chart, the openings, the level-2 rows and the voucher
// postings, in one transaction. The input is checked before the transaction starts, and then the
// chart itself decides whether the change may go on. Openings are merged rather than just renamed,
// since some may already stand under the new code. The vouchers are listed before their postings
// change and stamped afterwards.
void ChangeSubAcctCode(db::Database& db, const SubCodeChange& change) {
    FundScope scope;
    // A fund code without a chart reaches the caller as ChartAcctError, like the other refusals
    // here.
    try {
        scope = FundScope::of(change.fundCode, change.econUnit);
    } catch (const InvalidTableName& e) {
        throw ChartAcctError(e.message());
    }
    const QString acct = change.acctCode.trimmed();
    const QString oldCode = change.oldCode.trimmed();
    const QString newCode = change.newCode.trimmed();
    if (newCode.isEmpty()) throw ChartAcctError(QStringLiteral("Type the new sub account code."));
    // The code is stored in both tables, so the narrower column sets the limit: widths of 10 and 8
    // would allow 8.
    const int width = std::min(ColumnWidth(scope.table, QStringLiteral("SUBACCTCODE")),
                               ColumnWidth(QStringLiteral("SL2SUMMARY"), QStringLiteral("SUBACCTCODE")));
    if (newCode.size() > width)
        throw ChartAcctError(QStringLiteral("A sub account code takes at most %1 characters.").arg(width));
    // Without this check the lookup below would find the subsidiary itself and call its own code
    // taken.
    if (newCode == oldCode) throw ChartAcctError(QStringLiteral("The new code is the same as the old one."));

    // The General Fund keeps each enterprise's subsidiaries apart; the other funds have one chart.
    const QString unit = scope.byUnit() ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString();
    const QString fundRows =
        QStringLiteral(" WHERE FUNDCODE = :FUND AND ACCTCODE = :ACCT AND SUBACCTCODE = :OLD");
    const QString voucherRows = SubCodeVoucherUpdate(scope.byUnit());

    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        // Binds whichever of the five parameters the SQL mentions and returns the row count, so
        // one helper serves statements with and without :UNIT.
        const auto run = [&](const QString& sql) {
            Query q(db, tr);
            q.setSql(sql);
            const auto bindIf = [&](const char* name, const QString& value) {
                if (sql.contains(QLatin1Char(':') + QLatin1String(name)))
                    q.bind(QString::fromLatin1(name), value);
            };
            bindIf("NEW", newCode);
            bindIf("OLD", oldCode);
            bindIf("ACCT", acct);
            bindIf("FUND", scope.fundCode);
            bindIf("UNIT", scope.econUnit);
            return q.exec();
        };
        {
            // Looks through the whole fund chart without regard to the enterprise, so a code the
            // account uses in another enterprise is refused too.
            Query taken(db, tr);
            taken.setSql(QStringLiteral("SELECT 1 FROM ") + scope.table +
                         QStringLiteral(" WHERE ACCTCODE = :ACCT AND SUBACCTCODE = :NEW"));
            taken.bind(QStringLiteral("ACCT"), acct);
            taken.bind(QStringLiteral("NEW"), newCode);
            taken.open();
            if (!taken.eof())
                throw ChartAcctError(
                    QStringLiteral("The account already has a subsidiary with code %1.").arg(newCode));
        }
        // No row changed means the old code is not in this chart, or not in this enterprise. This
        // test comes first among the updates, so the openings and postings are still untouched
        // when it throws.
        if (run(QStringLiteral("UPDATE ") + scope.table +
                QStringLiteral(" SET SUBACCTCODE = :NEW WHERE ACCTCODE = :ACCT AND SUBACCTCODE = :OLD") +
                unit) == 0)
            throw ChartAcctError(
                QStringLiteral("The subsidiary %1 is no longer in the chart of this fund.").arg(oldCode));
        // Openings may already stand under the new code (a subsidiary removed from the chart keeps them).
        // The postings of both codes become one subsidiary's, so its openings do too: each opening of the
        // old code is added into the new code's opening of the same period (and unit, and level-2 code)
        // and goes; the rest take the new code. The ledgers' totals stay as they were.
        for (const OpeningTable& t : kOpeningTables) {
            // The two-argument arg fills %1 and %2 and leaves %3, which becomes OLD or NEW below.
            // S is the row being changed and T its counterpart under the other code. IS NOT
            // DISTINCT FROM lets two NULL units match, which a plain = would not.
            const QString twin =
                QStringLiteral(
                    " AND EXISTS (SELECT 1 FROM %1 T WHERE T.FUNDCODE = S.FUNDCODE AND T.STARTDATE "
                    "= S.STARTDATE AND T.ACCTCODE = S.ACCTCODE AND T.ECONUNIT IS NOT DISTINCT FROM "
                    "S.ECONUNIT%2 AND "
                    "T.SUBACCTCODE = :%3)")
                    .arg(t.table, t.sub2 ? QStringLiteral(" AND T.SUB2CODE = S.SUB2CODE") : QString());
            // The code's parameter name stays open as %1, so the same text selects the rows of
            // either code.
            const QString rowsOf = QStringLiteral(" WHERE S.FUNDCODE = :FUND AND S.ACCTCODE = :ACCT AND "
                                                  "S.SUBACCTCODE = :%1") +
                                   (scope.byUnit() ? QStringLiteral(" AND S.ECONUNIT = :UNIT") : QString());
            // One assignment per amount. New 100 and old 50 give 150, NULL and 50 give 50, and two
            // NULLs stay NULL instead of turning into zero. SUM takes in several old rows with the
            // same key.
            QStringList sums;
            for (const QString& column : t.amounts)
                sums << QStringLiteral(
                            "%1 = IIF(S.%1 IS NULL AND (SELECT SUM(T.%1) FROM %2 T WHERE T.FUNDCODE = "
                            "S.FUNDCODE AND T.STARTDATE IS NOT DISTINCT FROM S.STARTDATE AND T.ACCTCODE = "
                            "S.ACCTCODE AND "
                            "T.ECONUNIT IS NOT DISTINCT FROM S.ECONUNIT%3 AND T.SUBACCTCODE = :OLD) IS NULL, "
                            "NULL, "
                            "COALESCE(S.%1, 0) + COALESCE((SELECT SUM(T.%1) FROM %2 T WHERE T.FUNDCODE = "
                            "S.FUNDCODE AND T.STARTDATE IS NOT DISTINCT FROM S.STARTDATE AND T.ACCTCODE = "
                            "S.ACCTCODE AND "
                            "T.ECONUNIT IS NOT DISTINCT FROM S.ECONUNIT%3 AND T.SUBACCTCODE = :OLD), 0))")
                            .arg(column, t.table,
                                 t.sub2 ? QStringLiteral(" AND T.SUB2CODE = S.SUB2CODE") : QString());
            // The order of the three statements matters. The sums read the old rows, so adding
            // comes first; the delete then removes the rows already added; those left found no
            // counterpart and take the new code. Renaming before the delete would leave two
            // openings for one period.
            run(QStringLiteral("UPDATE %1 S SET ").arg(t.table) + sums.join(QStringLiteral(", ")) +
                rowsOf.arg(QStringLiteral("NEW")) + twin.arg(QStringLiteral("OLD")));
            // Here S is the old code's row and T the new code's, the reverse of the update above.
            run(QStringLiteral("DELETE FROM %1 S").arg(t.table) + rowsOf.arg(QStringLiteral("OLD")) +
                twin.arg(QStringLiteral("NEW")));
            run(QStringLiteral("UPDATE %1 S SET SUBACCTCODE = :NEW").arg(t.table) +
                rowsOf.arg(QStringLiteral("OLD")));
        }
        // The level-2 rows refer to the subsidiary by its code, and would lose it if they kept the
        // old one.
        run(QStringLiteral("UPDATE CHARTSUB2") + QStringLiteral(" SET SUBACCTCODE = :NEW") + fundRows + unit);
        // The vouchers whose postings change count as changed, so that a workstation still holding one
        // refuses to save the old code back over the new one.
        QSet<QString> touched;
        // Collected before the updates, because afterwards these postings no longer carry the old
        // code and the vouchers could not be found by it. The set holds a voucher with several
        // such postings once.
        for (const QString& postings : {QStringLiteral("JEVSUBS"), QStringLiteral("JEVSUBS2")}) {
            Query q(db, tr);
            q.setSql(QStringLiteral("SELECT S.JEVNUM FROM ") + postings + QStringLiteral(" S") +
                     SubCodePostings(scope.byUnit()));
            q.bind(QStringLiteral("ACCT"), acct);
            q.bind(QStringLiteral("OLD"), oldCode);
            q.bind(QStringLiteral("FUND"), scope.fundCode);
            if (scope.byUnit()) q.bind(QStringLiteral("UNIT"), scope.econUnit);
            for (q.open(); !q.eof(); q.next())
                touched.insert(q.field(0).asString().trimmed());
        }
        run(QStringLiteral("UPDATE JEVSUBS") + voucherRows);
        run(QStringLiteral("UPDATE JEVSUBS2") + voucherRows);
        // Each number is tried in both header tables; where the voucher is not in one of them,
        // that update changes no row.
        for (const QString& header : {QStringLiteral("JEVH"), QStringLiteral("TMPJEVH")}) {
            Query q(db, tr);
            q.setSql(QStringLiteral("UPDATE ") + header +
                     QStringLiteral(" SET TRANDATE = CURRENT_TIMESTAMP WHERE JEVNUM = :NUM"));
            for (const QString& number : touched) {
                q.bind(QStringLiteral("NUM"), number);
                q.exec();
            }
        }
        return true;
    });
}

// ---- Bank data -------------------------------------------------------------------------------------------

QString BankDataCode(const QString& fundCode, const QString& econUnit, const QString& subCode) {
    const QString fund = fundCode.trimmed();
    const QString sub = subCode.trimmed();
    if (sub.isEmpty()) throw ChartAcctError(QStringLiteral("Choose a subsidiary first."));
    // Fund 100 with enterprise 01 and subsidiary 05 gives 1000105. In fund 200 the enterprise
    // passed in is ignored, and subsidiary 05 gives 2000005.
    const QString unit =
        fund == kGeneralFund ? trimmedOr(econUnit, QStringLiteral("00")) : QStringLiteral("00");
    const QString code = fund + unit + sub;
    // A code that is too long is refused rather than cut, since a cut one could match another
    // subsidiary's bank data.
    if (code.size() > ColumnWidth(QStringLiteral("BANKS"), QStringLiteral("CODE")))
        throw ChartAcctError(QStringLiteral("The bank code %1 is too long to be stored.").arg(code));
    return code;
}

// An empty result means that no row is stored, which differs from a stored row with blank fields.
// WriteBankData depends on that difference in its shown argument.
std::optional<BankData> ReadBankData(db::Database& db, const QString& code) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT NAME, ADDRESS, ACCTNUM FROM BANKS WHERE CODE = :CODE"));
    q.bind(QStringLiteral("CODE"), code);
    q.open();
    std::optional<BankData> data;
    if (!q.eof())
        data = BankData{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                        q.field(2).asString().trimmed()};
    q.close();
    w.commit();
    return data;
}

// The shown argument has three cases. A null pointer writes without comparing; an empty optional
// says that nothing was stored when the data was shown; a value holds what was shown. In the last
// two cases, a change made elsewhere since then stops the save.
void WriteBankData(db::Database& db, const QString& code, const BankData& data,
                   const std::optional<BankData>* shown) {
    if (!shown) {
        db::WriteWithRetries(db, [&](db::Transaction& tr) {
            Query update(db, tr);
            update.setSql(QStringLiteral(
                "UPDATE BANKS SET NAME = :NAME, ADDRESS = :ADDRESS, ACCTNUM = :ACCTNUM WHERE CODE = :CODE"));
            Query insert(db, tr);
            insert.setSql(QStringLiteral("INSERT INTO BANKS (CODE, NAME, ADDRESS, ACCTNUM) VALUES (:CODE, "
                                         ":NAME, :ADDRESS, :ACCTNUM)"));
            // Both statements get their values beforehand, because UpdateElseInsert receives them
            // ready to run and the insert may not be needed.
            for (Query* q : {&update, &insert}) {
                q->bind(QStringLiteral("CODE"), code);
                q->bind(QStringLiteral("NAME"), data.name);
                q->bind(QStringLiteral("ADDRESS"), data.address);
                q->bind(QStringLiteral("ACCTNUM"), data.acctNum);
            }
            db::UpdateElseInsert(update, insert);
            return true;
        });
        return;
    }
    // Made ahead because two paths throw it: a row found where none was shown, and RowChanged from
    // the comparison.
    const ChartAcctError changed(
        QStringLiteral("The bank data of %1 was changed on another workstation since it was shown; nothing "
                       "was saved. Open it again to see the changes.")
            .arg(code));
    db::RowAsRead row(QStringLiteral("BANKS"));
    row.key(QStringLiteral("CODE"), code);
    // Hands over the values the user saw for the comparison. When no row was shown, the key alone
    // is needed, to count the rows stored under it.
    if (shown->has_value())
        row.wasText(QStringLiteral("NAME"), (*shown)->name)
            .wasText(QStringLiteral("ADDRESS"), (*shown)->address)
            .wasText(QStringLiteral("ACCTNUM"), (*shown)->acctNum);
    try {
        db::WriteWithRetries(db, [&](db::Transaction& tr) {
            if (shown->has_value()) {
                // The bind positions count the question marks of this SET list from zero.
                row.update(tr, QStringLiteral("NAME = ?, ADDRESS = ?, ACCTNUM = ?"), [&](Query& q) {
                    q.bind(0, data.name);
                    q.bind(1, data.address);
                    q.bind(2, data.acctNum);
                });
                return true;
            }
            // None was stored when the dialog was shown: one stored since is another workstation's.
            if (row.rowsOfKey(tr) != 0) throw changed;
            Query insert(db, tr);
            insert.setSql(
                QStringLiteral("INSERT INTO BANKS (CODE, NAME, ADDRESS, ACCTNUM) VALUES (?, ?, ?, ?)"));
            insert.bind(0, code);
            insert.bind(1, data.name);
            insert.bind(2, data.address);
            insert.bind(3, data.acctNum);
            insert.exec();
            return true;
        });
    } catch (const db::RowChanged&) {
        throw changed;
    }
}

// ---- Accounts that require a responsibility center -------------------------------------------------------

const QStringList& RCRequiredAcctCodes() {
    // The first five digits, then the last three as ranges "a-b" (steps of ten) or single codes.
    static const QStringList codes = [] {
        const QList<std::pair<const char*, const char*>> groups = {
            {"10305", "010-040"},
            {"10306", "010-030 990"},
            {"10401", "010"},
            {"10402", "010-090 990"},
            {"10403", "010-030"},
            {"10404", "010-130 990"},
            {"10501", "010-050 990"},
            {"10502", "010"},
            {"10601", "010-030"},
            {"10701", "010"},
            {"10702", "010 990"},
            {"10703", "010-090 990"},
            {"10704", "010-060 990"},
            {"10705", "010-140 990"},
            {"10706", "010-040 990"},
            {"10707", "010 020"},
            {"10708", "010-040 990"},
            {"10709", "010 020 990"},
            {"10710", "010-050"},
            {"10711", "010"},
            {"10799", "010 990"},
            {"10801", "010-030 990"},
            {"10901", "010 020 990"},
            {"10902", "010"},
            {"20102", "040 050"},
            {"50101", "010 020"},
            {"50102", "010-150 990"},
            {"50103", "010-050"},
            {"50104", "010-030 990"},
            {"50201", "010 020"},
            {"50202", "010 020"},
            {"50203", "010-130 990"},
            {"50204", "010 020"},
            {"50205", "010-040"},
            {"50206", "010 020"},
            {"50207", "010 020"},
            {"50208", "010 020"},
            {"50209", "010"},
            {"50210", "010-030"},
            {"50211", "010-030 990"},
            {"50212", "010-030 990"},
            {"50213", "010-090 990"},
            {"50214", "020 030 060-080 990"},
            {"50215", "010 020"},
            {"50216", "010-030"},
            {"50299", "010-080 990"},
            {"50301", "010-050 990"},
            {"50504", "010-100 990"},
            {"50505", "010"},
        };
        QStringList out;
        for (const auto& [first, last] : groups) {
            // For 50214, the text "020 030 060-080 990" gives 50214020, 50214030, 50214060,
            // 50214070, 50214080 and 50214990.
            for (const QString& part : QString::fromLatin1(last).split(QLatin1Char(' '))) {
                const QStringList range = part.split(QLatin1Char('-'));
                // A single code splits into one part, so first and last are the same and the loop
                // below runs once.
                const int from = range.first().toInt();
                const int to = range.last().toInt();
                // Padding to three places restores the zeros that toInt dropped: 10 becomes 010
                // again.
                for (int n = from; n <= to; n += 10)
                    out << QString::fromLatin1(first) + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
            }
        }
        return out;
    }();
    return codes;
}

// Returns how many CHART rows were updated, those already marked included. Listed accounts that
// are not in the chart add nothing, and accounts outside the list keep their RCREQUIRED as it is.
int SetupRCRequiredAccts(db::Database& db) {
    int changed = 0;
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        // A repeated attempt counts from zero, or the rows of the failed one would be counted
        // twice.
        changed = 0;
        Query q(db, tr);
        q.setSql(QStringLiteral("UPDATE CHART SET RCREQUIRED = 'Y' WHERE ACCTCODE = :CODE"));
        for (const QString& code : RCRequiredAcctCodes()) {
            q.bind(QStringLiteral("CODE"), code);
            changed += static_cast<int>(q.exec());
        }
        return true;
    });
    return changed;
}

// ---- Renumber JEVs ---------------------------------------------------------------------------------------

int RenumberJEVs(db::Database& db) {
    // The new number of the approved voucher whose number is the row's: fund-yyyy-mm-old number.
    const auto newNumber = [](const QString& column) {
        // A voucher of fund 100 dated in March 2024 with number 0042 becomes 100-2024-03-0042. The
        // column passed in must carry its table's name or alias, because a bare JEVNUM inside the
        // subquery would mean H's own.
        return QStringLiteral("(SELECT TRIM(H.FUNDCODE) || '-' || EXTRACT(YEAR FROM H.JEVDATE) || '-' || "
                              "LPAD(EXTRACT(MONTH FROM H.JEVDATE), 2, '0') || '-' || TRIM(H.JEVNUM) "
                              "FROM JEVH H WHERE H.JEVNUM = %1)")
            .arg(column);
    };
    const auto ofApproved = [](const QString& column) {
        // Without this filter the lookup would give NULL for a number that JEVH does not hold, and
        // the update would wipe it.
        return QStringLiteral(" WHERE EXISTS (SELECT 1 FROM JEVH H WHERE H.JEVNUM = %1)").arg(column);
    };
    int count = 0;
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        Query q(db, tr);
        // A missing date would make the whole joined number NULL, and a blank fund would leave it
        // without its first part. One such voucher therefore stops the run before any row changes.
        q.setSql(QStringLiteral(
            "SELECT COUNT(*), SUM(IIF(JEVDATE IS NULL OR TRIM(COALESCE(FUNDCODE, '')) = '', 1, 0)) "
            "FROM JEVH"));
        q.open();
        // The number of approved vouchers, which is what the function returns after a successful
        // run.
        count = q.field(0).asInt();
        const int incomplete = q.field(1).asInt();
        q.close();
        if (incomplete > 0)
            throw ChartAcctError(
                QStringLiteral("%1 approved JEVs have no date or no fund: nothing was renumbered.")
                    .arg(incomplete));
        // The rows that name a voucher first, while its header still holds the old number; the header last.
        QStringList tables = {
            QStringLiteral("JEVD"),         QStringLiteral("JEVCC"),      QStringLiteral("JEVSUBS"),
            QStringLiteral("JEVSUBS2"),     QStringLiteral("JEVDATACOL"), QStringLiteral("JEVDATACKD"),
            QStringLiteral("JEVDATACSD"),   QStringLiteral("JEVDATAGEN"), QStringLiteral("JEVDATACF"),
            QStringLiteral("JEVDMULTICHK"), QStringLiteral("INVOICE"),    QStringLiteral("PO")};
        for (const QString& table : tables) {
            const QString col = table + QStringLiteral(".JEVNUM");
            q.setSql(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET JEVNUM = ") + newNumber(col) +
                     ofApproved(col));
            q.exec();
        }
        // The links of settling vouchers to the advance or payable they settle.
        const QList<std::pair<QString, QString>> links = {
            {QStringLiteral("TMPJEVH"), QStringLiteral("ADVANCEJEV")},
            {QStringLiteral("JEVSUBS"), QStringLiteral("ADVANCEJEVNUM")},
            {QStringLiteral("JEVSUBS2"), QStringLiteral("ADVANCEJEVNUM")}};
        // The lookup goes by the linked voucher's old number, so these updates too must run while
        // JEVH still holds it.
        for (const auto& [table, column] : links) {
            const QString col = table + QLatin1Char('.') + column;
            q.setSql(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
                     QStringLiteral(" = ") + newNumber(col) + ofApproved(col));
            q.exec();
        }
        // The table updated and the table searched are both JEVH here, and the aliases J and H
        // keep them apart. The statement changes the links only, so the lookup still finds the old
        // numbers.
        q.setSql(QStringLiteral("UPDATE JEVH J SET ADVANCEJEV = ") +
                 newNumber(QStringLiteral("J.ADVANCEJEV")) + ofApproved(QStringLiteral("J.ADVANCEJEV")));
        q.exec();
        // Builds from the row itself the same text that newNumber gives. The two must stay alike,
        // or the references updated above would point to no voucher.
        q.setSql(QStringLiteral(
            "UPDATE JEVH SET JEVNUM = TRIM(FUNDCODE) || '-' || EXTRACT(YEAR FROM JEVDATE) || '-' || "
            "LPAD(EXTRACT(MONTH FROM JEVDATE), 2, '0') || '-' || TRIM(JEVNUM)"));
        q.exec();
        return true;
    });
    return count;
}

// ---- Clipboard migration ---------------------------------------------------------------------------------

QList<SubsidiaryRow> ParseMigrationText(const QString& text, int nameWidth) {
    // A line whose code has no dash is a heading: it gives no row, and its name is remembered for
    // the lines that follow. Their names are taken to begin with the heading and one separating
    // character, which are cut off by length without being compared.
    QList<SubsidiaryRow> rows;
    QString heading;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const QString code = (tab < 0 ? line : line.left(tab)).trimmed();
        const QString name = tab < 0 ? QString() : line.mid(tab + 1);
        if (!code.contains(QLatin1Char('-'))) {
            heading = name.trimmed();
            continue;
        }
        // Under the heading "Cash", the name "Cash-Main" loses its first five characters and gives
        // "Main". A name no longer than the heading gives an empty text.
        const QString own = name.mid(heading.size() + 1).trimmed().left(nameWidth);
        rows.append({code, own, QString()});
    }
    return rows;
}

namespace {

// The defaults send a row whose name carries none of the marks to fund 100, enterprise 01.
struct MigrationTarget {
    QString fund = QStringLiteral("100");
    QString unit = QStringLiteral("01");
};

MigrationTarget migrationTarget(const QString& name) {
    MigrationTarget t;
    // A later match overrides an earlier one: a name with both "20%" and "SEF " goes to fund 200,
    // enterprise 00. The blank is part of the mark, so a name that ends in "SEF" does not match.
    if (name.contains(QStringLiteral("20%"))) t.unit = QStringLiteral("20");
    if (name.contains(QStringLiteral("SEF "))) t = {QStringLiteral("200"), QStringLiteral("00")};
    if (name.contains(QStringLiteral("TF "))) t = {QStringLiteral("300"), QStringLiteral("00")};
    return t;
}

} // namespace

// Works out where each row goes before the transaction starts, so a row whose fund has no chart
// stops the call with nothing written. The planned rows are then inserted in the order given,
// without looking for rows already there.
void WriteMigratedSubsidiaries(db::Database& db, const QList<SubsidiaryRow>& rows) {
    struct Planned {
        QString table;
        QString unit;
        QString acct;
        QString sub;
        QString name;
    };
    QList<Planned> plan;
    for (const SubsidiaryRow& row : rows) {
        const MigrationTarget t = migrationTarget(row.name);
        QString table;
        try {
            table = SubsidiaryTableName(t.fund);
        } catch (const InvalidTableName&) {
            throw ChartAcctError(
                QStringLiteral("The row %1 %2 names no fund whose chart can take it: nothing was "
                               "written.")
                    .arg(row.code, row.name));
        }
        const qsizetype dash = row.code.indexOf(QLatin1Char('-'));
        const QString acct = (dash < 0 ? row.code : row.code.left(dash)).trimmed();
        // The code 10102020-5 gives account 10102020 and subsidiary 05, and a code without a dash
        // gives subsidiary 00. Only the first dash splits, and what follows it is cut to ten
        // characters.
        const QString sub = (dash < 0 ? QString() : row.code.mid(dash + 1).trimmed().left(10))
                                .rightJustified(2, QLatin1Char('0'));
        plan.append({table, t.unit, acct, sub, row.name});
    }
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        for (const Planned& p : plan) {
            // Only CHARTSUB100 gets an enterprise here, so :U is in the SQL, and is bound, for
            // that table alone.
            const bool byUnit = p.table == QStringLiteral("CHARTSUB100");
            Query q(db, tr);
            q.setSql(QStringLiteral("INSERT INTO ") + p.table +
                     (byUnit ? QStringLiteral(
                                   " (ACCTCODE, SUBACCTCODE, ECONUNIT, ACCTNAME) VALUES (:A, :S, :U, :N)")
                             : QStringLiteral(" (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES (:A, :S, :N)")));
            q.bind(QStringLiteral("A"), p.acct);
            q.bind(QStringLiteral("S"), p.sub);
            if (byUnit) q.bind(QStringLiteral("U"), p.unit);
            // The name is cut to the width of the target table's own column.
            q.bind(QStringLiteral("N"), p.name.left(ColumnWidth(p.table, QStringLiteral("ACCTNAME"))));
            q.exec();
        }
        return true;
    });
}

} // namespace vantor::masters
