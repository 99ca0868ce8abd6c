/*
 * Produces the disbursements list in two stages: the vouchers are read into a table, and the table
 * is laid out as a printable page model. DisbursementsSql composes four statements over one shared
 * fund-and-date condition. FillDisbursements loads amounts and side details into hashes keyed by
 * trimmed voucher number, then walks the vouchers and joins the three in memory.
 * DefineDisbursements has to run on the table first, because rows are appended by position.
 * LayoutDisbursements takes the dates and the total from its heading argument and does not add up
 * the rows again.
 */
#include "journals/DisbursementsReport.h"

#include "platform/data/DisplayFormat.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Printf.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/RowSource.h"
#include "platform/report/TextMetrics.h"

#include <QHash>
#include <QSet>

namespace vantor::journals {

using data::FieldType;
using report::fromMm;

namespace {

// Starts with a space so that it can follow "WHERE" directly. The upper bound is exclusive so that
// times on the last day count: for 03/01 to 03/31 AFTERDAY is 04/01, and a voucher stamped 03/31
// 15:00 is listed.
const QString kSpan =
    QStringLiteral(" H.FUNDCODE = :FUND AND H.JEVDATE >= :FIRSTDAY AND H.JEVDATE < :AFTERDAY");

// All four statements contain kSpan and no other parameters, so this one routine serves each of
// them. A parameter added to just one statement would need its own bind.
void bindSpan(db::Query& q, const DisbursementsQuery& d) {
    q.bind(QStringLiteral("FUND"), d.FundCode.trimmed());
    q.bind(QStringLiteral("FIRSTDAY"), d.From);
    q.bind(QStringLiteral("AFTERDAY"), d.AfterDay());
}

// The print's columns: left edge, width, right-aligned.
struct Col {
    // Must equal a field name of DefineDisbursements, since the detail band looks its values up by
    // it.
    const char* field;
    const char* head;
    qreal x;
    qreal w;
    bool amount;
};
constexpr qreal kWidth = 936; // Legal landscape less half-inch margins
constexpr qreal kLine = 14;
// The columns abut: each x is the previous x plus its w, and the last ends at 846 + 90 = 936,
// which is kWidth. The summary band addresses entries 5 and 6 by index, so inserting or reordering
// columns means adjusting it too.
constexpr Col kCols[] = {
    {"JEVDate", "JEV Date", 0, 72, false},
    {"JevNum", "JEV No.", 72, 126, false},
    {"Particulars", "Particulars", 198, 300, false},
    {"DVNum", "DV No.", 498, 96, false},
    {"CheckNum", "Check No.", 594, 84, false},
    {"Payee", "Payee", 678, 168, false},
    {"Amount", "Amount", 846, 90, true},
};

QFont fixed() {
    return report::reportFont(report::kDraft12cpi);
}

// Estimates the count from the width of a single dash, then shortens the run until its measured
// width fits, since a run need not measure exactly n times one dash. With a dash 6 wide it starts
// at 936 / 6 = 156.
QString dashes() {
    const QFont font = fixed();
    int n = static_cast<int>(kWidth / report::textWidth(font, QStringLiteral("-")));
    while (n > 0 && report::textWidth(font, QString(n, u'-')) > kWidth)
        --n;
    return QString(n, u'-');
}

} // namespace

QString DisbursementsSpanText(const QDate& from, const QDate& to) {
    return data::formatDate(data::kDateFormat, from) + QStringLiteral(" - ") +
           data::formatDate(data::kDateFormat, to);
}

void DefineDisbursements(data::MemTable& t) {
    // Clearing first lets the same table be defined again without doubling its fields. The field
    // order below is the order in which FillDisbursements appends its values.
    t.clearFields();
    t.addField(QStringLiteral("JEVDate"), FieldType::Date);
    t.addField(QStringLiteral("JevNum"), FieldType::Text, 30);
    t.addField(QStringLiteral("Particulars"), FieldType::Text, 400);
    t.addField(QStringLiteral("DVNum"), FieldType::Text, 30);
    t.addField(QStringLiteral("CheckNum"), FieldType::Text, 20);
    t.addField(QStringLiteral("Payee"), FieldType::Text, 100);
    t.addField(QStringLiteral("Amount"), FieldType::Currency);
}

DisbursementsStatements DisbursementsSql() {
    const QString types = QStringLiteral(" AND H.JEVTYPE IN ('CKD', 'CSD')");
    // Each literal gets its own arg call before the pieces are joined, so every piece can number
    // its placeholders from %1. The type is narrowed to one value here because each side table
    // belongs to one voucher type.
    auto side = [&](const QString& columns, const QString& table, const QString& index, const QString& type) {
        return QStringLiteral("SELECT S.JEVNUM, %1 FROM JEVH H JOIN %2 S ON S.JEVNUM = H.JEVNUM WHERE")
                   .arg(columns, table) +
               kSpan + QStringLiteral(" AND H.JEVTYPE = '%1'").arg(type) +
               QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (%1))").arg(index);
    };
    // The initialisers go by position and must keep the member order of DisbursementsStatements.
    // In the amounts statement the outer parentheses around the OR keep the fund and date
    // conditions in force for both voucher types. A voucher with no credit to its listed accounts
    // forms no group and so is absent from that result.
    return {
        QStringLiteral("SELECT H.JEVNUM, H.JEVDATE, H.PARTICULARS, H.JEVTYPE FROM JEVH H WHERE") + kSpan +
            types + QStringLiteral(" PLAN SORT (H INDEX (JEVH_FUND_DATE)) ORDER BY H.JEVNUM"),
        QStringLiteral(
            "SELECT D.JEVNUM, SUM(D.CREDIT) FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM WHERE") +
            kSpan + types +
            QStringLiteral(" AND ((H.JEVTYPE = 'CKD' AND D.ACCTCODE = '10102010') OR (H.JEVTYPE = 'CSD' AND"
                           " D.ACCTCODE IN ('10101010', '10102010', '10101020', '10305020')))"
                           " GROUP BY D.JEVNUM"
                           " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"),
        side(QStringLiteral("S.CHECKNUM, S.DVNUM, S.PAYEE"), QStringLiteral("JEVDATACKD"),
             QStringLiteral("JEVDATACKD_JEVNUM"), QStringLiteral("CKD")),
        side(QStringLiteral("S.OFFICER"), QStringLiteral("JEVDATACSD"), QStringLiteral("JEVDATACSD_JEVNUM"),
             QStringLiteral("CSD")),
    };
}

Currency FillDisbursements(db::Transaction& tr, const DisbursementsQuery& d, data::MemTable& t) {
    t.emptyTable();
    // The table is emptied before this check, so an invalid or reversed span leaves no rows of an
    // earlier fill behind. Equal dates pass and give a one-day list.
    if (!d.From.isValid() || !d.To.isValid() || d.From > d.To) return {};
    const DisbursementsStatements sql = DisbursementsSql();

    QHash<QString, Currency> amounts;
    QHash<QString, QStringList> sides; // the first side row of each voucher: check, DV, payee
    {
        db::Query q(tr.database(), tr);
        q.setSql(sql.Amounts);
        bindSpan(q, d);
        for (q.open(); !q.eof(); q.next())
            if (!q.field(1).isNull())
                amounts.insert(q.field(0).asString().trimmed(), q.field(1).asCurrency());
    }
    for (const bool check : {true, false}) {
        db::Query q(tr.database(), tr);
        q.setSql(check ? sql.CheckSides : sql.CashSides);
        bindSpan(q, d);
        for (q.open(); !q.eof(); q.next()) {
            const QString number = q.field(0).asString().trimmed();
            if (sides.contains(number)) continue;
            // Both kinds fill the same three slots. A cash voucher has no check or DV number, so
            // its officer goes into the payee slot and the others stay empty.
            sides.insert(number,
                         check ? QStringList{q.field(1).asString().trimmed(), q.field(2).asString().trimmed(),
                                             q.field(3).asString().trimmed()}
                               : QStringList{QString(), QString(), q.field(1).asString().trimmed()});
        }
    }
    Currency total;
    db::Query q(tr.database(), tr);
    q.setSql(sql.Vouchers);
    bindSpan(q, d);
    for (q.open(); !q.eof(); q.next()) {
        const QString number = q.field(0).asString().trimmed();
        // The default has three empty entries so that the indexing below stays in range for a
        // voucher without a side row.
        const QStringList side = sides.value(number, {QString(), QString(), QString()});
        const auto amount = amounts.constFind(number);
        // Stays an invalid variant when no amount was found, which leaves the cell empty instead
        // of showing 0.00. Vouchers of 100, none and 50 give a total of 150.
        QVariant value;
        if (amount != amounts.cend()) {
            value = QVariant::fromValue(*amount);
            total += *amount;
        }
        // The table has DVNum before CheckNum while the side list holds the check first, hence
        // side[1] before side[0].
        t.appendRecord({q.field(1).asDateTime().date(), number, q.field(2).asString().trimmed(), side[1],
                        side[0], side[2], value});
    }
    t.first();
    return total;
}

report::PageModel LayoutDisbursements(const data::MemTable& t, const DisbursementsHeading& h) {
    const QString rule = dashes();
    report::Report r;
    r.title = QStringLiteral("DISBURSEMENTS REPORT");
    r.page = report::PageSetup::paper(report::PaperKind::Legal, report::Orientation::Landscape);
    r.page.margins = report::Margins::all(fromMm(12.7));

    // Created with height 0 because the height is known only after the lines have been stacked by
    // advancing y: four headings of 18 make 72, the rule and the column heads bring it to 100, and
    // the closing rule gives 116.
    report::Band& title = r.titleBand.emplace(0);
    qreal y = 0;
    auto centred = [&](const QString& text, const QString& name) {
        title.label(text, {0, y, kWidth, kLine + 2}).named(name).center().withFont(fixed());
        y += kLine + 4;
    };
    centred(h.Heading1, QStringLiteral("Heading1"));
    centred(QStringLiteral("OFFICE OF THE MUNICIPAL ACCOUNTANT"), QStringLiteral("Office"));
    centred(QStringLiteral("DISBURSEMENTS REPORT"), QStringLiteral("Title"));
    centred(DisbursementsSpanText(h.From, h.To), QStringLiteral("Span"));
    title.label(rule, {0, y, kWidth, kLine}).withFont(fixed());
    y += kLine;
    for (const Col& c : kCols) {
        report::Element& e = title.label(QString::fromLatin1(c.head), {c.x, y, c.w, kLine}).withFont(fixed());
        if (c.amount) e.right();
    }
    y += kLine;
    title.label(rule, {0, y, kWidth, kLine}).withFont(fixed());
    title.height = y + kLine + 2;

    r.detail.height = kLine;
    for (const Col& c : kCols) {
        const QString field = QString::fromLatin1(c.field);
        const QString format = c.amount                            ? QStringLiteral(",0.00")
                               : field == QLatin1String("JEVDate") ? data::kDateFormat
                                                                   : QString();
        report::Element& e = r.detail.field(field, {c.x, 0, c.w, kLine}, format).withFont(fixed());
        if (c.amount) e.right();
    }

    report::Band& summary = r.summary.emplace(2 * kLine + 4);
    summary.label(rule, {0, 0, kWidth, kLine}).withFont(fixed());
    // Placed in the payee column, directly left of the amount it labels.
    summary.label(QStringLiteral("TOTAL"), {kCols[5].x, kLine + 2, kCols[5].w, kLine}).withFont(fixed());
    // The box starts 30 to the left of the amount column and is 30 wider, so it still ends at 936
    // and lines up with the amounts while leaving room for a longer total.
    summary
        .label(report::printfAmount(QStringLiteral("%12.2n"), h.Total).trimmed(),
               {kCols[6].x - 30, kLine + 2, kCols[6].w + 30, kLine})
        .named(QStringLiteral("Total"))
        .withFont(fixed())
        .right();

    // The report holds only a pointer to this local, so layout() has to run before it goes out of
    // scope.
    report::MemTableRows rows(t);
    r.rows = &rows;
    return r.layout();
}

} // namespace vantor::journals
