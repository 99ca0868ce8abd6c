/*
 * Lists the checks a fund issued in a period and turns the list into a print or a workbook. The
 * select and its parameters are built apart from the read, which fills IssuedCheck rows; these go
 * into a MemTable, and the total, the print and the sheet all work from that table, not from the
 * database. The table's fields must be defined before it is filled. A check's purpose is written
 * separately, in its own transaction, and does not touch a table already filled.
 */
#include "checks/ChecksIssued.h"

#include "core/Clock.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/RowSource.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"

#include <QLocale>

namespace vantor::checks {

namespace {

// The account whose zero-debit postings decide both which vouchers are listed and what amount each
// one shows.
const QString kCashInBank = QStringLiteral("10102010");

// Dates are bound as dates and everything else as text, so a parameter of another type would reach
// the database as its string form.
void bindAll(db::Query& q, const QList<std::pair<QString, QVariant>>& params) {
    for (const auto& [name, v] : params) {
        if (v.typeId() == QMetaType::QDate)
            q.bind(name, v.toDate());
        else
            q.bind(name, v.toString());
    }
}

QString field(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

// The backslash is escaped along with the two wildcards because it is itself the escape character:
// "50%_a" becomes "%50\%\_a%". Empty text gives "%%", which matches whatever is not null.
QString ContainsPattern(const QString& text) {
    QString escaped;
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// The statement is Firebird SQL with explicit plans. They name the indexes, so renaming or
// dropping one of JEVSUBS_JEVNUM, JEVH_FUND_DATE or JEVDATACKD_JEVNUM makes the statement fail
// rather than run slower.
ChecksIssuedStatement ChecksIssuedSql(const ChecksIssuedQuery& q) {
    ChecksIssuedStatement s;
    // The amount is the first cash-in-bank credit posting of the voucher, by line; a voucher without one is
    // no check issued. The postings are reached by voucher number only.
    s.Sql = QStringLiteral(
        "SELECT H.JEVNUM, K.CHECKNUM, K.DVNUM, K.CHECKDATE, K.PAYEE, H.PARTICULARS, K.PURPOSE,"
        " (SELECT FIRST 1 S.CREDIT FROM JEVSUBS S WHERE S.JEVNUM = H.JEVNUM AND S.ACCTCODE = :CASH"
        "   AND S.DEBIT = 0 PLAN SORT (S INDEX (JEVSUBS_JEVNUM)) ORDER BY S.LINENUM) AS AMOUNT"
        " FROM JEVH H LEFT JOIN JEVDATACKD K ON K.JEVNUM = H.JEVNUM"
        " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FIRST AND H.JEVDATE < :AFTER AND H.JEVTYPE = 'CKD'"
        " AND EXISTS (SELECT 1 FROM JEVSUBS E WHERE E.JEVNUM = H.JEVNUM AND E.ACCTCODE = :CASH AND E.DEBIT = "
        "0"
        "   PLAN (E INDEX (JEVSUBS_JEVNUM)))");
    // A null payee or particulars satisfies no LIKE, so the filter also drops the vouchers that
    // the left join kept without check data, even when only the nature was given.
    if (q.filtered())
        s.Sql += QStringLiteral(" AND UPPER(K.PAYEE) LIKE :PAYEE ESCAPE '\\'"
                                " AND UPPER(H.PARTICULARS) LIKE :NATURE ESCAPE '\\'");
    s.Sql += QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), K INDEX (JEVDATACKD_JEVNUM))");
    // The period is half open: for a last day of 2024-03-31 the test is JEVDATE < 2024-04-01,
    // which takes in the whole last day even if the date carries a time.
    s.Params = {{QStringLiteral("CASH"), kCashInBank},
                {QStringLiteral("FUND"), q.FundCode.trimmed()},
                {QStringLiteral("FIRST"), q.First},
                {QStringLiteral("AFTER"), q.Last.addDays(1)}};
    // Must follow the same condition as the SQL above, since both names appear there together. A
    // filter left unset is bound as "%%"; the upper case matches the UPPER in the select.
    if (q.filtered()) {
        s.Params.append({QStringLiteral("PAYEE"), ContainsPattern(q.Payee.value_or(QString()).toUpper())});
        s.Params.append({QStringLiteral("NATURE"), ContainsPattern(q.Nature.value_or(QString()).toUpper())});
    }
    return s;
}

// Columns are read by position, so a change to the select list must be repeated here: the payee at
// 4 goes to Particulars and the voucher's particulars at 5 go to Nature. The cuts equal the widths
// in DefineChecksIssuedFields.
QList<IssuedCheck> LoadChecksIssued(db::Database& db, const ChecksIssuedQuery& query) {
    const ChecksIssuedStatement s = ChecksIssuedSql(query);
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    q.setSql(s.Sql);
    bindAll(q, s.Params);
    QList<IssuedCheck> rows;
    for (q.open(); !q.eof(); q.next()) {
        IssuedCheck c;
        c.JevNum = q.field(0).asString().trimmed().left(20);
        c.CheckNum = q.field(1).asString().trimmed().left(15);
        c.DVNum = q.field(2).asString().trimmed().left(25);
        c.ChkDate = q.field(3).asDate();
        c.Particulars = q.field(4).asString().trimmed().left(60);
        c.Nature = q.field(5).asString().trimmed().left(60);
        c.Purpose = q.field(6).asString().trimmed().left(20);
        // A null credit leaves Amount unset, which keeps it distinct from a credit of zero.
        if (!q.field(7).isNull()) c.Amount = q.field(7).asCurrency();
        rows.append(c);
    }
    q.close();
    w.commit();
    return rows;
}

// Values are trimmed before the test, so a purpose made only of spaces is not offered.
QStringList ReadCheckPurposes(db::Database& db) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT PURPOSE FROM CHECKPURPOSE ORDER BY PURPOSE"));
    QStringList out;
    for (q.open(); !q.eof(); q.next()) {
        const QString p = q.field(0).asString().trimmed();
        if (!p.isEmpty()) out << p;
    }
    q.close();
    w.commit();
    return out;
}

// The update and the addition to the offered purposes share one transaction, so neither is kept
// without the other. The lambda changes nothing outside itself and can be run again from the
// start.
void SetCheckPurpose(db::Database& db, const QString& jevNum, const QString& purpose) {
    // Twenty characters is also the width of the table's Purpose field and the cut made on
    // loading.
    const QString p = purpose.trimmed().left(20);
    db::WriteWithRetriesOnKeys(db, [&](db::Transaction& tr) {
        db::Query u(db, tr);
        u.setSql(QStringLiteral("UPDATE JEVDATACKD SET PURPOSE = :PURPOSE WHERE JEVNUM = :JEVNUM"));
        if (p.isEmpty())
            u.bindNull(QStringLiteral("PURPOSE"));
        else
            u.bind(QStringLiteral("PURPOSE"), p);
        u.bind(QStringLiteral("JEVNUM"), jevNum.trimmed());
        // No row updated means the voucher has no check data; throwing here leaves the transaction
        // before anything is added to CHECKPURPOSE.
        if (u.exec() == 0)
            throw db::DbError(QStringLiteral("The voucher %1 has no check data.").arg(jevNum.trimmed()));
        // A cleared purpose is stored as null and adds nothing to the purposes offered.
        if (p.isEmpty()) return true;
        db::Query i(db, tr);
        // RDB$DATABASE holds exactly one row, so the select yields the purpose once, or not at all
        // when it is already listed. The cast is there because a bare parameter in a select list
        // has no type of its own.
        i.setSql(
            QStringLiteral("INSERT INTO CHECKPURPOSE (PURPOSE) SELECT CAST(:P AS CHAR(100)) FROM RDB$DATABASE"
                           " WHERE NOT EXISTS (SELECT 1 FROM CHECKPURPOSE WHERE PURPOSE = :P)"));
        i.bind(QStringLiteral("P"), p);
        i.exec();
        return true;
    });
}

// ---- The table
// -----------------------------------------------------------------------------------------------

void DefineChecksIssuedFields(data::MemTable& t) {
    using data::FieldType;
    // The order of these fields is the order of the values in FillChecksIssuedTable's
    // appendRecord; a field added or moved here must be added or moved there too.
    t.addField(field("ChkDate"), FieldType::Date);
    t.addField(field("CheckNum"), FieldType::Text, 15);
    t.addField(field("DVNum"), FieldType::Text, 25);
    t.addField(field("Particulars"), FieldType::Text, 60);
    t.addField(field("Nature"), FieldType::Text, 60);
    t.addField(field("Amount"), FieldType::Currency);
    t.addField(field("JevNum"), FieldType::Text, 20);
    t.addField(field("Purpose"), FieldType::Text, 20);
}

// Replaces whatever the table held. An invalid date or an unset amount goes in as an empty
// QVariant, so that IssuedCheckOf can give the amount back as unset instead of zero.
void FillChecksIssuedTable(data::MemTable& t, const QList<IssuedCheck>& rows) {
    t.disableControls();
    t.emptyTable();
    for (const IssuedCheck& c : rows)
        t.appendRecord({c.ChkDate.isValid() ? QVariant(c.ChkDate) : QVariant(), c.CheckNum, c.DVNum,
                        c.Particulars, c.Nature, c.Amount ? QVariant::fromValue(*c.Amount) : QVariant(),
                        c.JevNum, c.Purpose});
    t.first();
    t.enableControls();
}

// The reverse of FillChecksIssuedTable for one record, reading by field name, so it does not
// depend on the field order.
IssuedCheck IssuedCheckOf(const data::MemTable& t, int row) {
    const data::Record r = t.record(row);
    IssuedCheck c;
    c.ChkDate = r.asDate(field("ChkDate"));
    c.CheckNum = r.asString(field("CheckNum"));
    c.DVNum = r.asString(field("DVNum"));
    c.Particulars = r.asString(field("Particulars"));
    c.Nature = r.asString(field("Nature"));
    if (!r.isNull(field("Amount"))) c.Amount = r.asCurrency(field("Amount"));
    c.JevNum = r.asString(field("JevNum"));
    c.Purpose = r.asString(field("Purpose"));
    return c;
}

Currency ChecksIssuedTotal(const data::MemTable& t) {
    return t.sum(field("Amount"));
}

// ---- The print
// -----------------------------------------------------------------------------------------------

QString PeriodDay(const QDate& day) {
    // The locale is fixed to English so that month names do not follow the machine's settings: 1
    // March 2024 gives "Mar 1,2024".
    return QLocale(QLocale::English).toString(day, QStringLiteral("MMM d,yyyy"));
}

report::PageModel LayoutChecksIssued(const data::MemTable& table, const ChecksIssuedHeading& h) {
    using report::fromInch;
    constexpr qreal line = 16;
    report::Report r;
    r.title = QStringLiteral("Report of Checks Issued");
    r.page = report::PageSetup::paper(report::PaperKind::Folio);
    r.page.margins = report::Margins::all(fromInch(0.5));
    // Without a given print time the current time is used; the summary prints r.printTime, so it
    // shows the same moment the report carries.
    r.printTime = h.Printed.isValid() ? h.Printed : Now();
    const qreal w = r.page.printable().width();
    // Left edges of the columns. Only the amount follows the page width, so a wider page widens
    // the nature column; each other column's width is the distance to the next edge less a small
    // gap.
    const qreal date = 0, number = 92, dv = 180, payee = 272, nature = 472, amount = w - 100;
    const auto draft = [](report::Element& e) -> report::Element& { return e.family(report::kDraft12cpi); };

    // The band starts at height 0 and gets its real height once y has run through its contents:
    // four heading lines of 18 bring y to 72, the rules fall at 76 and 97, and the height is 101.
    report::Band& title = r.titleBand.emplace(0);
    qreal y = 0;
    for (const QString& text :
         {h.HeadingLine1, QStringLiteral("OFFICE OF THE MUNICIPAL ACCOUNTANT"),
          QStringLiteral("REPORT OF CHECKS ISSUED"),
          QStringLiteral("From ") + PeriodDay(h.First) + QStringLiteral(" to ") + PeriodDay(h.Last)}) {
        draft(title.label(text, {0, y, w, line})).bold().center();
        y += line + 2;
    }
    y += 4;
    title.hline(0, w, y);
    y += 3;
    const QList<std::pair<QString, qreal>> heads{{QStringLiteral("Date"), date},
                                                 {QStringLiteral("Check No."), number},
                                                 {QStringLiteral("DV#"), dv},
                                                 {QStringLiteral("Payee"), payee},
                                                 {QStringLiteral("Nature"), nature}};
    for (const auto& [text, x] : heads)
        draft(title.label(text, {x, y, 100, line})).bold();
    draft(title.label(QStringLiteral("Amount"), {amount, y, 100, line})).bold().right();
    y += line + 2;
    title.hline(0, w, y);
    title.height = y + 4;

    report::Band& d = r.detail;
    d.height = line;
    draft(d.field(field("ChkDate"), {date, 0, number - date - 4, line}, data::kDateFormat))
        .named(field("ChkDate"));
    draft(d.field(field("CheckNum"), {number, 0, dv - number - 4, line})).named(field("CheckNum"));
    draft(d.field(field("DVNum"), {dv, 0, payee - dv - 4, line})).named(field("DVNum"));
    // The payee is a memo field 194 wide (472 - 272 - 6), its line height set to that of the
    // detail band.
    draft(d.memoField(field("Particulars"), {payee, 0, nature - payee - 6, line}))
        .named(field("Particulars"))
        .lineHeight = line;
    draft(d.field(field("Nature"), {nature, 0, amount - nature - 6, line})).named(field("Nature"));
    draft(d.field(field("Amount"), {amount, 0, 100, line}, data::kAmountBlankZeroFormat))
        .named(field("Amount"))
        .right();

    report::Band& summary = r.summary.emplace(line + 10);
    summary.hline(0, w, 2);
    draft(summary.label(data::formatDateTime(QStringLiteral("mm/dd/yyyy hh:nn:ss am/pm"), r.printTime),
                        {0, 6, 300, line}))
        .named(field("Printed"));
    // The box starts 20 left of the amount column to give a large total more room, yet ends at the
    // same right edge: amount - 20 + 120 equals amount + 100, which is w.
    draft(summary.label(data::formatNumber(data::kAmountFormat, ChecksIssuedTotal(table)),
                        {amount - 20, 6, 120, line}))
        .named(field("Total"))
        .bold()
        .right();

    // The report keeps only a pointer to these rows, so they must live until layout() has
    // returned.
    const report::MemTableRows rows(table);
    r.rows = &rows;
    return r.layout();
}

// ---- The workbook
// --------------------------------------------------------------------------------------------

void WriteChecksIssuedSheet(xlsx::Worksheet& s, const data::MemTable& t) {
    // Record 0 goes to row 5, and column 5 (E) is left unwritten. An invalid date leaves its cell
    // unset, and a zero amount is treated like an unset one.
    for (int i = 0; i < t.recordCount(); ++i) {
        const IssuedCheck c = IssuedCheckOf(t, i);
        const int row = 5 + i;
        if (c.ChkDate.isValid()) s.setDate({row, 2}, c.ChkDate, QStringLiteral("mm/dd/yyyy"));
        s.setText({row, 3}, c.CheckNum);
        s.setText({row, 4}, c.DVNum);
        s.setText({row, 6}, c.Particulars);
        s.setText({row, 7}, c.Nature);
        if (c.Amount && !c.Amount->isZero()) s.setNumber({row, 8}, *c.Amount);
    }
}

// The dates only name the file; the sheet takes every record of the table. The caller must
// therefore pass the period the table was filled for.
bool ExportChecksIssued(QWidget* parent, const data::MemTable& t, const QDate& first, const QDate& last) {
    xlsx::SpreadsheetApp app(parent);
    // Before any list was generated there is no period to name.
    const QString name = first.isValid() && last.isValid()
                             ? QStringLiteral("Checks Issued %1 to %2.xlsx")
                                   .arg(first.toString(QStringLiteral("yyyy-MM-dd")),
                                        last.toString(QStringLiteral("yyyy-MM-dd")))
                             : QStringLiteral("Checks Issued.xlsx");
    if (!app.openNew(name)) return false;
    WriteChecksIssuedSheet(app.workbook().sheet(1), t);
    return app.finish();
}

} // namespace vantor::checks
