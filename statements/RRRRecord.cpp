/*
 * Builds the tables of the record page and writes its edited lines back to RRR. LoadRRRRecord sums
 * credits per account into B and per subsidiary into S, then looks up each stored line of the year
 * in one of them to fill R. It returns the stored lines as read, and SaveRRRRecord expects them
 * back as `retrieved`: it compares them with the database before replacing the year's lines. Both
 * sides of that comparison must therefore keep the same trimming, rounding and order.
 */
#include "statements/RRRRecord.h"

#include "core/ColumnWidths.h"
#include "core/SharedRoutines.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>

namespace vantor::statements {

namespace {

using data::FieldType;

// The account codes the page sums, as text.
const QString kLow = QStringLiteral("581");
// The upper end is exclusive and compared as text: "68399" is taken in, while "684" and codes that
// begin with it stay out.
const QString kHigh = QStringLiteral("684");

void bindRange(db::Query& q) {
    q.bind(QStringLiteral("LOW"), kLow);
    q.bind(QStringLiteral("HIGH"), kHigh);
}

// The order by LINENUM is part of the result, since SaveRRRRecord compares two such lists position
// by position.
RRRStoredLines readStored(db::Transaction& tr, int year) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT TITLE, ACCTCODE, ESTIMATED FROM RRR WHERE YY = :YY ORDER BY LINENUM"));
    q.bind(QStringLiteral("YY"), year);
    RRRStoredLines lines;
    for (q.open(); !q.eof(); q.next()) {
        RRRStoredLine l{q.field(0).asString(), q.field(1).asString().trimmed(), std::nullopt};
        // A NULL estimate stays empty instead of becoming 0, so it is written back as NULL.
        if (!q.field(2).isNull()) l.Estimated = q.field(2).asCurrency();
        lines << l;
    }
    return lines;
}

// Brings the rows of R into the form readStored() returns, so that what is saved now can be
// compared with what is read later. Row order becomes line order.
RRRStoredLines linesOf(const data::MemTable& R) {
    RRRStoredLines lines;
    for (int i = 0; i < R.recordCount(); ++i) {
        const data::Record r = R.record(i);
        RRRStoredLine l{r.asString(QStringLiteral("AcctName")),
                        r.asString(QStringLiteral("AcctCode")).trimmed(), std::nullopt};
        // Trailing blanks do not read back from the CHAR column.
        while (l.Title.endsWith(QLatin1Char(' ')))
            l.Title.chop(1);
        // Stored to the centavo: the line compares as it will read back.
        if (!r.isNull(QStringLiteral("Estimated")))
            l.Estimated = RoundCentavos(r.asCurrency(QStringLiteral("Estimated")));
        lines << l;
    }
    return lines;
}

} // namespace

// The text is kept twice: as a std::string for what(), and as the QString it came in.
RRRSaveRefused::RRRSaveRefused(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

// The order of the fields is a contract with LoadRRRRecord, which appends records by position.
// Balance comes last because it is calculated and no value is supplied for it.
RRRRecordTables::RRRRecordTables() {
    B.addField(QStringLiteral("AcctCode"), FieldType::Text, 30);
    B.addField(QStringLiteral("AcctName"), FieldType::Text, 100);
    B.addField(QStringLiteral("Total"), FieldType::Currency);
    S.addField(QStringLiteral("AcctCode"), FieldType::Text, 30);
    S.addField(QStringLiteral("AcctName"), FieldType::Text, 100);
    S.addField(QStringLiteral("Actual"), FieldType::Currency);
    R.addField(QStringLiteral("Group"), FieldType::Text, 100);
    R.addField(QStringLiteral("AcctName"), FieldType::Text,
               std::min(100, ColumnWidth(QStringLiteral("RRR"), QStringLiteral("TITLE"))));
    // The code is saved to RRR.ACCTCODE: it takes no more than that column holds.
    R.addField(QStringLiteral("AcctCode"), FieldType::Text,
               ColumnWidth(QStringLiteral("RRR"), QStringLiteral("ACCTCODE")));
    R.addField(QStringLiteral("Estimated"), FieldType::Currency);
    R.addField(QStringLiteral("Actual"), FieldType::Currency);
    R.addCalculatedField(QStringLiteral("Balance"), FieldType::Currency);
    // Estimated 1000.00 with 250.00 collected leaves 750.00; collecting more than was estimated
    // makes the balance negative.
    R.setCalcFields([](data::Record& r) {
        r.setValue(QStringLiteral("Balance"),
                   r.asCurrency(QStringLiteral("Estimated")) - r.asCurrency(QStringLiteral("Actual")));
    });
}

// Account names are read into a hash first and joined to the sums in memory by trimmed code. A
// code with postings but no chart row still gets its record, with an empty name. The stored lines
// are matched last, because they need B and S complete.
RRRStoredLines LoadRRRRecord(db::Transaction& tr, int year, int month, RRRRecordTables& t) {
    t.B.emptyTable();
    t.S.emptyTable();
    t.R.emptyTable();
    const QDate start(year, 1, 1);
    // First day of the next month, used as an exclusive end: for December 2024 it is 1 January
    // 2025, so a posting at any hour of 31 December counts.
    const QDate until = QDate(year, month, 1).addMonths(1);
    db::Query q(tr.database(), tr);
    const auto bindPeriod = [&] {
        q.bind(QStringLiteral("START"), QDateTime(start, QTime(0, 0)));
        q.bind(QStringLiteral("UNTIL"), QDateTime(until, QTime(0, 0)));
    };

    QHash<QString, QString> names;
    q.setSql(
        QStringLiteral("SELECT ACCTCODE, ACCTNAME FROM CHART WHERE ACCTCODE >= :LOW AND ACCTCODE < :HIGH"));
    bindRange(q);
    for (q.open(); !q.eof(); q.next())
        names.insert(q.field(0).asString().trimmed(), q.field(1).asString().trimmed());
    q.close();
    q.setSql(QStringLiteral("SELECT D.ACCTCODE, SUM(D.CREDIT) FROM JEVD D"
                            " WHERE D.ACCTCODE >= :LOW AND D.ACCTCODE < :HIGH AND D.JEVDATE >= :START"
                            " AND D.JEVDATE < :UNTIL"
                            " GROUP BY D.ACCTCODE PLAN SORT (D INDEX (JEVD_ACCT_DATE)) ORDER BY D.ACCTCODE"));
    bindRange(q);
    bindPeriod();
    for (q.open(); !q.eof(); q.next()) {
        const QString code = q.field(0).asString().trimmed();
        t.B.appendRecord({code, names.value(code), QVariant::fromValue(q.field(1).asCurrency())});
    }
    q.close();

    // The hash now serves the subsidiaries, keyed by account and subsidiary joined with a dash, as
    // in "581-0001". The sums below build their codes the same way, and the stored lines are
    // looked up by that text.
    names.clear();
    q.setSql(QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, ACCTNAME FROM CHARTSUB100"
                            " WHERE ACCTCODE >= :LOW AND ACCTCODE < :HIGH"));
    bindRange(q);
    for (q.open(); !q.eof(); q.next())
        names.insert(q.field(0).asString().trimmed() + QLatin1Char('-') + q.field(1).asString().trimmed(),
                     q.field(2).asString().trimmed());
    q.close();
    q.setSql(QStringLiteral("SELECT S.ACCTCODE, S.SUBACCTCODE, SUM(S.CREDIT) FROM JEVSUBS S"
                            " WHERE S.ACCTCODE >= :LOW AND S.ACCTCODE < :HIGH AND S.JEVDATE >= :START"
                            " AND S.JEVDATE < :UNTIL"
                            " GROUP BY S.ACCTCODE, S.SUBACCTCODE PLAN SORT (S INDEX (JEVSUBS_ACCT_DATE))"
                            " ORDER BY S.ACCTCODE, S.SUBACCTCODE"));
    bindRange(q);
    bindPeriod();
    for (q.open(); !q.eof(); q.next()) {
        const QString code =
            q.field(0).asString().trimmed() + QLatin1Char('-') + q.field(1).asString().trimmed();
        t.S.appendRecord({code, names.value(code), QVariant::fromValue(q.field(2).asCurrency())});
    }
    q.close();

    // Read in the same transaction as the sums, and returned untouched at the end as the basis for
    // a later save.
    const RRRStoredLines stored = readStored(tr, year);
    const QStringList code{QStringLiteral("AcctCode")};
    for (const RRRStoredLine& l : stored) {
        QVariant actual;
        // The dash decides the table: "581-0001" is looked up in S under Actual, "581" in B under
        // Total.
        const bool sub = l.AcctCode.contains(QLatin1Char('-'));
        const data::MemTable& source = sub ? t.S : t.B;
        // Without a match the actual amount stays null, which keeps "nothing posted" apart from a
        // sum of 0.
        const int found = source.findRow(code, {l.AcctCode});
        if (found >= 0)
            actual = source.record(found).value(sub ? QStringLiteral("Actual") : QStringLiteral("Total"));
        t.R.appendRecord({QString(), l.Title, l.AcctCode,
                          l.Estimated ? QVariant::fromValue(*l.Estimated) : QVariant(), actual});
    }
    // The query ordered S by its two code columns; this orders it by the joined text. It comes
    // after the lookups, which go by value and not by position.
    t.S.sortBy(QStringLiteral("AcctCode"));
    t.R.first();
    return stored;
}

// Replaces all lines of the year instead of updating single ones, so moved, added and removed
// lines need no separate handling. The comparison with `retrieved` keeps this from overwriting
// what another workstation saved in the meantime.
RRRStoredLines SaveRRRRecord(db::Database& db, int year, const data::MemTable& R,
                             const RRRStoredLines& retrieved) {
    // Taken once, outside the block, so a repeated attempt writes the same lines.
    const RRRStoredLines lines = linesOf(R);
    db::WriteWithRetriesOnKeys(db, [&](db::Transaction& tr) {
        if (readStored(tr, year) != retrieved)
            throw RRRSaveRefused(
                QStringLiteral("The lines of %1 were changed on another workstation since "
                               "they were retrieved. Nothing was saved; retrieve them again.")
                    .arg(year));
        db::Query q(db, tr);
        q.setSql(QStringLiteral("DELETE FROM RRR WHERE YY = :YY"));
        q.bind(QStringLiteral("YY"), year);
        // A second guard after the comparison: if 12 lines were retrieved and the DELETE reaches
        // 13, the save is refused. The exception leaves the block before anything is inserted.
        if (q.exec() != retrieved.size())
            throw RRRSaveRefused(
                QStringLiteral("The lines of %1 were changed on another workstation since "
                               "they were retrieved. Nothing was saved; retrieve them again.")
                    .arg(year));
        q.setSql(QStringLiteral("INSERT INTO RRR (YY, LINENUM, TITLE, ACCTCODE, ESTIMATED)"
                                " VALUES (:YY, :LINENUM, :TITLE, :ACCTCODE, :ESTIMATED)"));
        for (int i = 0; i < lines.size(); ++i) {
            q.bind(QStringLiteral("YY"), year);
            // Numbered from 1 by position, so the order on the page is the order read back, and
            // removed lines leave no gaps.
            q.bind(QStringLiteral("LINENUM"), i + 1);
            q.bind(QStringLiteral("TITLE"), lines[i].Title);
            q.bind(QStringLiteral("ACCTCODE"), lines[i].AcctCode);
            // The query is reused for each line, so an empty estimate is bound as null explicitly
            // and the previous line's amount does not carry over.
            if (lines[i].Estimated)
                q.bind(QStringLiteral("ESTIMATED"), *lines[i].Estimated);
            else
                q.bindNull(QStringLiteral("ESTIMATED"));
            q.exec();
        }
        return true;
    });
    // These lines are in the form readStored() gives, so the caller can pass them as `retrieved`
    // to the next save.
    return lines;
}

} // namespace vantor::statements
