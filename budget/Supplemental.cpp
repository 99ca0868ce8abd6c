/*
 * Stores a supplemental budget document as one header row plus numbered detail rows, and reads it
 * back in the same order. Insert, update and delete each open their own transaction and commit
 * last, while loading and code computation use the caller's. Update and delete first remove the
 * stored document and compare the deleted counts with what the caller had loaded. The remaining
 * functions work out a line's budget code and supply the statements for the lookups.
 */
#include "budget/Supplemental.h"

#include "budget/BudgetStore.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor::budget {

namespace {

// Deletes and checks but does not commit, so the caller's transaction decides the outcome. The
// counts are known only after both deletes have run, which is why the check stands at the end.
void deleteLoaded(db::Database& db, db::Transaction& tr, const QString& ref, int lines) {
    db::Query head(db, tr);
    head.setSql(QStringLiteral("DELETE FROM SUPPH WHERE REFNUM = :REF"));
    head.bind(QStringLiteral("REF"), ref);
    head.exec();
    db::Query detail(db, tr);
    detail.setSql(QStringLiteral("DELETE FROM SUPPD WHERE REFNUM = :REF"));
    detail.bind(QStringLiteral("REF"), ref);
    detail.exec();
    // The header must have been exactly one row. For a document loaded with 3 lines, a header
    // count of 0 means the reference is gone, and 4 deleted lines mean it has grown; both end in
    // the exception before the caller commits.
    if (head.rowsAffected() != 1 || detail.rowsAffected() != lines) throw BudgetError(kBudgetChanged);
}

// Header and lines are written in the caller's transaction, so a failing line also undoes the
// header as long as the caller has not committed.
void insertDocument(db::Database& db, db::Transaction& tr, const SuppDocument& doc) {
    db::Query head(db, tr);
    head.setSql(QStringLiteral("INSERT INTO SUPPH (REFNUM, SUPPDATE) VALUES (:REF, :DAY)"));
    head.bind(QStringLiteral("REF"), doc.RefNum);
    head.bind(QStringLiteral("DAY"), doc.Date);
    head.exec();
    db::Query line(db, tr);
    line.setSql(QStringLiteral("INSERT INTO SUPPD (REFNUM, LINENUM, OFFICEFROM, OFFICETO, ACCTCODE, AMOUNT,"
                               " BUDGETCODE) VALUES (:REF, :LINE, :FROM, :TO, :ACCT, :AMOUNT, :CODE)"));
    int n = 0;
    for (const SuppLine& l : doc.Lines) {
        line.bind(QStringLiteral("REF"), doc.RefNum);
        // Numbers come from the position in the list, starting at 1, and LoadSupplemental sorts by
        // them. Reordering or removing lines therefore renumbers the document on the next save.
        line.bind(QStringLiteral("LINE"), ++n);
        line.bind(QStringLiteral("FROM"), l.From.trimmed().left(20));
        line.bind(QStringLiteral("TO"), l.To.trimmed().left(20));
        line.bind(QStringLiteral("ACCT"), l.AcctCode.trimmed().left(15));
        // An unset amount is stored as zero, so it is set when the document is loaded again.
        line.bind(QStringLiteral("AMOUNT"), l.Amount.value_or(Currency()));
        line.bind(QStringLiteral("CODE"), l.BudgetCode.trimmed().left(20));
        line.exec();
    }
}

} // namespace

// No header means no document, whereas a header without detail rows gives a document with an empty
// line list; such a document has a loaded line count of 0.
std::optional<SuppDocument> LoadSupplemental(db::Database& db, db::Transaction& tr, const QString& refNum) {
    db::Query head(db, tr);
    head.setSql(QStringLiteral("SELECT REFNUM, SUPPDATE FROM SUPPH WHERE REFNUM = :REF"));
    head.bind(QStringLiteral("REF"), refNum);
    head.open();
    if (head.eof()) return std::nullopt;
    SuppDocument doc;
    doc.RefNum = head.field(0).asString().trimmed();
    doc.Date = head.field(1).asDate();
    db::Query lines(db, tr);
    lines.setSql(QStringLiteral("SELECT OFFICEFROM, OFFICETO, ACCTCODE, AMOUNT, BUDGETCODE FROM SUPPD"
                                " WHERE REFNUM = :REF ORDER BY LINENUM"));
    lines.bind(QStringLiteral("REF"), doc.RefNum);
    for (lines.open(); !lines.eof(); lines.next()) {
        SuppLine l;
        l.From = lines.field(0).asString().trimmed();
        l.To = lines.field(1).asString().trimmed();
        l.AcctCode = lines.field(2).asString().trimmed();
        if (!lines.field(3).isNull()) l.Amount = lines.field(3).asCurrency();
        l.BudgetCode = lines.field(4).asString().trimmed();
        doc.Lines << l;
    }
    return doc;
}

void InsertSupplemental(db::Database& db, const SuppDocument& doc) {
    db::Work work(db);
    insertDocument(db, work.tr(), doc);
    work.commit();
}

// Deleting comes first so that a document keeping its reference does not collide with its own old
// header. Both steps share one transaction, so a failed insert also leaves the old document in
// place.
void UpdateSupplemental(db::Database& db, const QString& loadedRef, int loadedLines,
                        const SuppDocument& doc) {
    db::Work work(db, db::Transaction::Mode::Snapshot);
    deleteLoaded(db, work.tr(), loadedRef, loadedLines);
    insertDocument(db, work.tr(), doc);
    work.commit();
}

void DeleteSupplemental(db::Database& db, const QString& loadedRef, int loadedLines) {
    db::Work work(db, db::Transaction::Mode::Snapshot);
    deleteLoaded(db, work.tr(), loadedRef, loadedLines);
    work.commit();
}

// With To "1011" in group "1000" and an account of class "MOOE" the result is "1000-MOOE". An
// office not found in COSTCENTER leaves the first part empty, giving "-MOOE"; if the account is
// not found either, only "-" remains.
QString ComputeBudgetCode(db::Database& db, db::Transaction& tr, const SuppLine& line) {
    const QString office = line.To.trimmed().isEmpty() ? line.From.trimmed() : line.To.trimmed();
    QString group, cls;
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 BUDGETGROUP FROM COSTCENTER WHERE CENTERCODE = :OFFICE"));
    q.bind(QStringLiteral("OFFICE"), office);
    q.open();
    if (!q.eof()) group = q.field(0).asString().trimmed();
    db::Query c(db, tr);
    c.setSql(QStringLiteral("SELECT FIRST 1 CLASS FROM CHART WHERE ACCTCODE = :ACCT"));
    c.bind(QStringLiteral("ACCT"), line.AcctCode.trimmed());
    c.open();
    if (!c.eof()) cls = c.field(0).asString().trimmed();
    return group + QLatin1Char('-') + cls;
}

// The space before OFFICE puts offices first, because a space sorts before letters; without it
// INCOME would precede OFFICE. The union takes its column names from the first select, so an
// income line's MARKER is returned as CENTERCODE.
QString SourceLookupSql() {
    return QStringLiteral(
        "SELECT CAST(' OFFICE' AS VARCHAR(10)) AS KIND, CENTERCODE, NAME FROM COSTCENTER"
        " UNION ALL SELECT 'INCOME', MARKER, DESCR FROM BUDGET WHERE MARKER > '' AND LINENUM < 40"
        " ORDER BY 1, 2");
}

// The cast sets the width of the KIND column: "NON-OFFICE" needs all 10 characters. The leading
// space matters here as well, as N sorts before O.
QString DestinationLookupSql() {
    return QStringLiteral("SELECT CAST(' OFFICE' AS VARCHAR(10)) AS KIND, CENTERCODE, NAME FROM COSTCENTER"
                          " UNION ALL SELECT 'NON-OFFICE', MARKER, DESCR FROM BUDGET"
                          " WHERE (MARKER = '' OR MARKER IS NULL) AND LINENUM > 79"
                          " UNION ALL SELECT 'NON-OFFICE', MARKER, DESCR FROM BUDGET"
                          " WHERE MARKER > '' AND LINENUM > 146"
                          " ORDER BY 1, 2");
}

// One former code may map to several revised codes, each giving a row. The left join keeps a
// revised code that the chart does not hold, with a null name.
QString ConversionLookupSql() {
    return QStringLiteral(
        "SELECT M.RCACODE, C.ACCTNAME FROM CONVERSIONMAP M LEFT JOIN CHART C ON C.ACCTCODE = M.RCACODE"
        " WHERE M.NGASCODE = :CODE ORDER BY M.RCACODE");
}

} // namespace vantor::budget
