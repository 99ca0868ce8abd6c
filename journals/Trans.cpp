/*
 * Lists a fund's vouchers of a period line by line, each listed voucher closed by a total row, and
 * carries the list into a table, its screen colours and a print. RetrieveTransactions reads
 * subsidiary sums, account names and lines in one read-only transaction, then sorts the lines and
 * groups them, with complete() closing each voucher. FillTransTable copies the result into a table
 * whose fields DefineTransFields must have set up before. The colours and the print both recognise
 * a total row by its kTransTotal description, and the background follows the parity of Ind.
 */
#include "journals/Trans.h"

#include "platform/data/MemTable.h"
#include "platform/data/TableModel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Printf.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"
#include "platform/report/TextMetrics.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <vector>

namespace vantor::journals {

namespace {

constexpr qreal kWidth = 720;
constexpr qreal kLine = 16;

struct Col {
    const char* field;
    const char* title;
    qreal x;
    qreal w;
    bool amount;
};
// The columns stand two units apart and the last ends at 718 of 720. LayoutTrans places the total
// rules and the TOTALS line by the indexes 2, 3 and 4, so inserting or moving a column means
// changing those too.
constexpr Col kCols[] = {{"JevNum", "JEV No.", 0, 170, false},
                         {"AcctCode", "Acct Code", 172, 90, false},
                         {"Descr", "Description", 264, 240, false},
                         {"Debit", "Debit", 506, 105, true},
                         {"Credit", "Credit", 613, 105, true}};

QString usDate(const QDate& d) {
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// The newline keeps the parts apart: without it, voucher "1" with account "23" would share a key
// with voucher "12" and account "3".
QString key(const QString& jevNum, const QString& acct) {
    return jevNum + QLatin1Char('\n') + acct;
}

struct SubSums {
    std::optional<Currency> Debit, Credit;
};

// The voucher being gathered while the sorted lines are walked. Lines, Debit and Credit start
// afresh with each voucher; Ind runs on, and also counts vouchers the filter leaves out.
struct Voucher {
    QString Number;
    QDate Date;
    int Ind = 0;
    QList<TransLine> Lines;
    Currency Debit, Credit;
};

// Without a subsidiary sum there is nothing to compare, so the answer is no. With one, a missing
// amount counts as zero: a sum of 0.00 agrees with a NULL debit, a sum of 50.00 does not.
bool differs(const std::optional<Currency>& sum, const std::optional<Currency>& amount) {
    return sum && *sum != amount.value_or(Currency());
}

// "Mar 4, 2024": English month names whatever the workstation's language.
QString blockDate(const QDate& d) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // month() is 0 for an invalid date, which would index before the array.
    if (!d.isValid()) return {};
    return QStringLiteral("%1 %2, %3").arg(QLatin1String(kMonths[d.month() - 1])).arg(d.day()).arg(d.year());
}

// Closes the gathered voucher. The filter picks whole vouchers: one line on the account lists all
// the lines, so the total row agrees with what stands above it. A voucher that is not listed adds
// nothing to the list's totals either.
void complete(Voucher& v, const QString& filter, TransList& out) {
    bool listed = filter.isEmpty();
    for (const TransLine& l : v.Lines)
        if (l.AcctCode == filter) listed = true;
    if (listed) {
        for (int i = 0; i < v.Lines.size(); ++i) {
            TransLine& l = v.Lines[i];
            // The first line shows the voucher number and the second the date beneath it, in the
            // same column; Voucher still holds the number on both.
            if (i == 1) l.JevNum = blockDate(v.Date);
            out.Debit += l.Debit.value_or(Currency());
            out.Credit += l.Credit.value_or(Currency());
            out.Rows << std::move(l);
        }
        TransLine total;
        total.Descr = kTransTotal;
        total.Debit = v.Debit;
        total.Credit = v.Credit;
        // The total row shares its voucher's Ind, and with it the background colour.
        total.Ind = v.Ind;
        out.Rows << total;
    }
    // Emptied even when nothing was listed, or these lines and amounts would run into the next
    // voucher. Ind stays, since the caller counts on from it.
    v.Lines.clear();
    v.Debit = Currency();
    v.Credit = Currency();
}

QString dashes(const QFont& font) {
    int n = static_cast<int>(kWidth / report::textWidth(font, QStringLiteral("-")));
    while (n > 0 && report::textWidth(font, QString(n, u'-')) > kWidth)
        --n;
    return QString(n, u'-');
}

QFont fixed(bool bold = false) {
    return report::reportFont(QStringLiteral("Courier New"), 9,
                              bold ? report::FontStyle::Bold : report::FontStyle::Regular);
}

} // namespace

QString TransList::DebitText() const {
    return report::printfAmount(QStringLiteral("%12.2n"), Debit);
}

QString TransList::CreditText() const {
    return report::printfAmount(QStringLiteral("%12.2n"), Credit);
}

// RetrieveTransactions reads the columns by position, 0 to 7, so their order is fixed. The LEFT
// JOIN keeps a voucher without lines, with NULL in D's columns. There is no ORDER BY; the rows are
// sorted after reading.
QString TransLinesSql() {
    return QStringLiteral(
        "SELECT H.JEVNUM, H.JEVDATE, D.ACCTCODE, D.DEBIT, D.CREDIT, H.CASHFLOWJEV, H.JEVTYPE, D.LINENUM"
        " FROM JEVH H LEFT JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
        " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FROM AND H.JEVDATE < :AFTER"
        " PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))");
}

QString TransSubsidiarySql() {
    return QStringLiteral("SELECT S.JEVNUM, S.ACCTCODE, S.DEBIT, S.CREDIT"
                          " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM"
                          " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FROM AND H.JEVDATE < :AFTER"
                          " PLAN JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM))");
}

namespace {

// A line as read, before the lines are put in voucher and line order.
struct RawLine {
    QString Number;
    QDate Date;
    int LineNum = -1; // -1: a voucher without lines
    TransLine Line;
};

// A NULL leaves the sum as it was: NULL, 30.00, NULL gives 30.00, while NULLs alone leave it
// without a value.
void addTo(std::optional<Currency>& sum, const db::Field& value) {
    if (value.isNull()) return;
    sum = sum.value_or(Currency()) + value.asCurrency();
}

} // namespace

TransList RetrieveTransactions(db::Database& db, const TransRequest& request) {
    const QString filter = request.AcctFilter.trimmed();
    TransList out;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    auto bindPeriod = [&](db::Query& q) {
        q.bind(QStringLiteral("FUND"), request.FundCode.trimmed());
        q.bind(QStringLiteral("FROM"), request.From);
        // The range is half-open: a To of January 31 binds February 1, so January 31 is included
        // whatever time of day a date carries.
        q.bind(QStringLiteral("AFTER"), request.To.addDays(1));
    };

    // Every subsidiary row of the period summed by voucher and account (a sum stays NULL while every row
    // summed is NULL, as SQL's SUM).
    QHash<QString, SubSums> subs;
    {
        db::Query q(db, work.tr());
        q.setSql(TransSubsidiarySql());
        bindPeriod(q);
        for (q.open(); !q.eof(); q.next()) {
            SubSums& s = subs[key(q.field(0).asString().trimmed(), q.field(1).asString().trimmed())];
            addTo(s.Debit, q.field(2));
            addTo(s.Credit, q.field(3));
        }
    }

    // The account names, read once: a chart is small beside a period's lines.
    QHash<QString, QString> names;
    {
        db::Query q(db, work.tr());
        q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME FROM CHART"));
        for (q.open(); !q.eof(); q.next()) {
            const QString code = q.field(0).asString().trimmed();
            // Should two chart codes be equal once trimmed, the first one read keeps its name.
            if (!names.contains(code)) names.insert(code, q.field(1).asString().trimmed());
        }
    }

    // The lines come in date order; they are listed by voucher number and line number.
    std::vector<RawLine> raw;
    raw.reserve(4096);
    {
        db::Query q(db, work.tr());
        q.setSql(TransLinesSql());
        bindPeriod(q);
        for (q.open(); !q.eof(); q.next()) {
            RawLine r;
            r.Number = q.field(0).asString().trimmed();
            r.Date = q.field(1).asDate();
            if (!q.field(7).isNull()) r.LineNum = q.field(7).asInt();
            TransLine& l = r.Line;
            l.AcctCode = q.field(2).asString().trimmed();
            l.Descr = names.value(l.AcctCode);
            if (!q.field(3).isNull()) l.Debit = q.field(3).asCurrency();
            if (!q.field(4).isNull()) l.Credit = q.field(4).asCurrency();
            l.CashFlow = q.field(5).asString().trimmed();
            l.Journal = q.field(6).asString().trimmed();
            // Needs the subsidiary sums complete, hence the earlier query. A debit of 500.00
            // against subsidiary debits of 300.00 and 150.00 sets "Y"; a line whose voucher and
            // account have no subsidiary rows stays unmarked.
            if (!subs.isEmpty() && !q.field(2).isNull()) {
                const auto it = subs.constFind(key(r.Number, l.AcctCode));
                if (it != subs.constEnd() && (differs(it->Debit, l.Debit) || differs(it->Credit, l.Credit)))
                    l.Unq = QStringLiteral("Y");
            }
            raw.push_back(std::move(r));
        }
    }
    work.commit();
    // The grouping below needs each voucher's lines side by side. Numbers compare as text, so "10"
    // comes before "9"; lines equal in both keys keep the order they were read in.
    std::stable_sort(raw.begin(), raw.end(), [](const RawLine& a, const RawLine& b) {
        const int c = a.Number.compare(b.Number);
        return c != 0 ? c < 0 : a.LineNum < b.LineNum;
    });

    Voucher v;
    for (RawLine& r : raw) {
        // A changed number closes the voucher before it. This has to precede the additions below,
        // because complete() zeroes the sums and would lose the new voucher's first line. The
        // empty Number at the start keeps the very first line from closing anything.
        if (!v.Number.isEmpty() && r.Number != v.Number) complete(v, filter, out);
        TransLine& l = r.Line;
        v.Debit += l.Debit.value_or(Currency());
        v.Credit += l.Credit.value_or(Currency());
        if (r.Number != v.Number) {
            v.Number = r.Number;
            v.Date = r.Date;
            ++v.Ind;
            l.JevNum = r.Number;
        }
        l.Ind = v.Ind;
        l.Voucher = r.Number;
        v.Lines << std::move(l);
    }
    // No further number follows the last voucher, so it is closed here. When no vouchers were read
    // and there is no filter, this call adds a single total row of zeros.
    complete(v, filter, out);
    return out;
}

// FillTransTable, SetTransColors and the print's columns look these fields up by name, so a
// renamed field has to change there as well.
void DefineTransFields(data::MemTable& T) {
    using data::FieldType;
    T.clearFields();
    T.addField(QStringLiteral("JevNum"), FieldType::Text, 30);
    T.addField(QStringLiteral("AcctCode"), FieldType::Text, 20);
    T.addField(QStringLiteral("Descr"), FieldType::Text, 100);
    T.addField(QStringLiteral("Debit"), FieldType::Currency);
    T.addField(QStringLiteral("Credit"), FieldType::Currency);
    T.addField(QStringLiteral("Ind"), FieldType::Integer);
    T.addField(QStringLiteral("CashFlow"), FieldType::Text, 10);
    T.addField(QStringLiteral("Journal"), FieldType::Text, 5);
    T.addField(QStringLiteral("Unq"), FieldType::Text, 2);
    T.addField(QStringLiteral("Voucher"), FieldType::Text, 30);
}

void FillTransTable(data::MemTable& T, const TransList& list) {
    T.emptyTable();
    for (const TransLine& l : list.Rows) {
        T.append();
        T.setValue(QStringLiteral("JevNum"), l.JevNum);
        T.setValue(QStringLiteral("AcctCode"), l.AcctCode);
        T.setValue(QStringLiteral("Descr"), l.Descr);
        // A missing amount is not written at all, which keeps it distinct from a stored 0.00.
        if (l.Debit) T.setValue(QStringLiteral("Debit"), *l.Debit);
        if (l.Credit) T.setValue(QStringLiteral("Credit"), *l.Credit);
        T.setValue(QStringLiteral("Ind"), l.Ind);
        T.setValue(QStringLiteral("CashFlow"), l.CashFlow);
        T.setValue(QStringLiteral("Journal"), l.Journal);
        T.setValue(QStringLiteral("Unq"), l.Unq);
        T.setValue(QStringLiteral("Voucher"), l.Voucher);
        T.post();
    }
    T.first();
}

// Row and column are ignored, so a whole row gets one pair of colours. Voucher 1 has the tinted
// background, voucher 2 white, and so on by Ind; a total row differs from its voucher's lines in
// the red text.
void SetTransColors(data::TableModel& model) {
    model.setCellColors([](const data::Record& record, int, int) {
        data::TableModel::CellColors c;
        c.background =
            record.asInt(QStringLiteral("Ind")) % 2 != 0 ? kTransInfoBackground : QColor(Qt::white);
        c.foreground = record.asString(QStringLiteral("Descr")).trimmed() == kTransTotal ? QColor(Qt::red)
                                                                                         : QColor(Qt::black);
        return c;
    });
}

report::PageModel LayoutTrans(const data::MemTable& T, const TransHeading& h) {
    const QString line = dashes(fixed());
    report::Report r;
    r.title = QStringLiteral("Transactions Report");
    r.page = report::PageSetup::paper(report::PaperKind::Folio, report::Orientation::Portrait);
    r.page.margins = report::Margins::all(report::fromMm(12.7));
    r.printTime = h.Printed;

    report::Band& title = r.titleBand.emplace(0);
    // y is moved before each element is placed: headings at 0, 22, 42 and 64, the date at 88, the
    // column heads at 122 between rules at 106 and 138. The height of 156 follows from the last y.
    qreal y = 0;
    title.label(h.Heading1, {0, y, kWidth, 20})
        .named(QStringLiteral("HeadingLine1"))
        .center()
        .size(12)
        .bold();
    title.label(QStringLiteral("OFFICE OF THE MUNICIPAL ACCOUNTANT"), {0, y += 22, kWidth, 18}).center();
    title.label(QStringLiteral("TRANSACTIONS REPORT"), {0, y += 20, kWidth, 20})
        .named(QStringLiteral("Title"))
        .center()
        .size(11)
        .bold();
    title.label(usDate(h.From) + QStringLiteral(" - ") + usDate(h.To), {0, y += 22, kWidth, 18})
        .named(QStringLiteral("Period"))
        .center();
    title
        .label(QStringLiteral("DATE : ") + h.Printed.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")),
               {0, y += 24, 320, kLine})
        .named(QStringLiteral("Date"))
        .withFont(fixed());
    title.label(line, {0, y += 18, kWidth, kLine}).withFont(fixed());
    y += 16;
    for (const Col& c : kCols) {
        report::Element& e =
            title.label(QString::fromLatin1(c.title), {c.x, y, c.w, kLine}).withFont(fixed(true));
        if (c.amount) e.right();
    }
    title.label(line, {0, y += 16, kWidth, kLine}).withFont(fixed());
    title.height = y + kLine + 2;

    r.detail.height = kLine + 4;
    for (const Col& c : kCols) {
        report::Element& e = r.detail
                                 .field(QString::fromLatin1(c.field), {c.x, 2, c.w, kLine},
                                        c.amount ? kTransAmountFormat : QString())
                                 .withFont(fixed());
        if (c.amount) e.right();
    }
    // The text takes 2 to 18 of the band's 20 units, so the rules at 1 and 19 clear it above and
    // below.
    r.detail.hline(kCols[3].x, kWidth, 1).named(QStringLiteral("TotalRuleTop"));
    r.detail.hline(kCols[3].x, kWidth, kLine + 3).named(QStringLiteral("TotalRuleBottom"));
    // Visibility is set to false as well as true, so that rules shown for one total do not stay on
    // for the lines after it.
    r.detail.beforePrint = [](report::BandContext& ctx) {
        const bool total = ctx.value(QStringLiteral("Descr")).toString().trimmed() == kTransTotal;
        ctx.element(QStringLiteral("TotalRuleTop")).visible = total;
        ctx.element(QStringLiteral("TotalRuleBottom")).visible = total;
    };

    report::Band& summary = r.summary.emplace(40);
    summary.label(line, {0, 2, kWidth, kLine}).withFont(fixed());
    summary.label(QStringLiteral("TOTALS"), {kCols[2].x, 20, kCols[2].w, kLine}).withFont(fixed(true));
    // The totals come from the heading, not from T, where the total rows would count each voucher
    // twice. The caller has to pass the texts of the same list that filled T.
    summary.label(h.DebitText, {kCols[3].x, 20, kCols[3].w, kLine})
        .named(QStringLiteral("TotalDebit"))
        .withFont(fixed(true))
        .right();
    summary.label(h.CreditText, {kCols[4].x, 20, kCols[4].w, kLine})
        .named(QStringLiteral("TotalCredit"))
        .withFont(fixed(true))
        .right();

    // The report points to this local, so the layout has to be finished before it goes out of
    // scope.
    report::MemTableRows rows(T);
    r.rows = &rows;
    return r.layout();
}

} // namespace vantor::journals
