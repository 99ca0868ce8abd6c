/*
 * Gathers a month's qualified vouchers from the database, lays them out as grid rows with a
 * recapitulation, and writes both into a workbook. FillCommDevGeneral drives the first half:
 * SelectCommDevGeneral loads and orders the vouchers, CommDevGeneralRows turns each into rows, and
 * the sums build up beside them. ExportCommDevGeneral works later from the filled table and
 * recapitulation, without a transaction. The three statements share one voucher condition, so
 * lines and subsidiary sums follow the same rule as the vouchers.
 */
#include "journals/CommDevGeneralJournal.h"

#include "core/TableNames.h"
#include "journals/CommDevBooks.h"
#include "journals/JournalError.h"
#include "journals/JournalTemplates.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/XlsxError.h"

#include <QHash>
#include <QLocale>
#include <algorithm>

namespace vantor::journals {

using data::FieldType;
using xlsx::BorderIndex;
using xlsx::LineStyle;
using xlsx::Range;
using xlsx::Worksheet;

namespace {

const QString kTemplate = QStringLiteral("journal-gen20.xls");
// The first sheet takes 40 data rows (9 to 48); later ones take 39, because their row 9 holds the
// amount carried forward.
constexpr int kFirstRow = 9;
constexpr int kLastRow = 48;
constexpr int kTotalRow = 49;
constexpr int kRowsPerCopy = 21;

// A statement that appends this must name the voucher table H. EXISTS keeps a voucher with several
// matching postings to one row, and the strict upper bound leaves out a voucher stamped exactly at
// the period's end.
const QString kQualified = QStringLiteral(
    " H.FUNDCODE = :FUND AND H.JEVDATE >= :FIRSTDAY AND H.JEVDATE < :AFTERDAY AND H.JEVTYPE = :JEVTYPE"
    " AND EXISTS (SELECT 1 FROM JEVSUBS Q WHERE Q.JEVNUM = H.JEVNUM AND Q.SUBACCTCODE STARTING WITH :PREFIX"
    " PLAN (Q INDEX (JEVSUBS_JEVNUM)))");

// Binds the same five parameters whichever statement it runs, then calls row once per record with
// the query standing on it.
template <class Row>
void eachRow(db::Transaction& tr, const QString& sql, const JournalSelection& s, const QString& prefix,
             Row row) {
    db::Query q(tr.database(), tr);
    q.setSql(sql);
    q.bind(QStringLiteral("FUND"), s.FundCode.trimmed());
    q.bind(QStringLiteral("FIRSTDAY"), s.PeriodStart());
    q.bind(QStringLiteral("AFTERDAY"), s.PeriodEnd());
    q.bind(QStringLiteral("JEVTYPE"), QStringLiteral("OTH"));
    q.bind(QStringLiteral("PREFIX"), prefix.trimmed());
    for (q.open(); !q.eof(); q.next())
        row(q);
    q.close();
}

// Adds an amount to its code's line, opening the line on first sight. The map holds positions, not
// pointers, because the vector may move its elements as it grows; Ctr counts the amounts added.
void addTo(std::vector<CommDevRecapLine>& lines, QHash<QString, size_t>& at, const QString& code,
           Currency debit, Currency credit) {
    const auto it = at.constFind(code);
    if (it == at.cend()) {
        at.insert(code, lines.size());
        lines.push_back({code, debit, credit, QString(), 1});
    } else {
        lines[*it].Debit += debit;
        lines[*it].Credit += credit;
        ++lines[*it].Ctr;
    }
}

} // namespace

// Fills lines greedily, paragraph by paragraph; blank paragraphs give no line and runs of blanks
// shrink to one. The width must be at least 1, or the cutting loop would not end.
QStringList WrapParticulars(const QString& text, int width) {
    QStringList out;
    const QStringList paragraphs =
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString& paragraph : paragraphs) {
        QString line;
        for (QString word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            // The 1 is the joining blank: at width 41 a line of 35 takes a word of 5, but a word
            // of 6 starts a new line.
            if (!line.isEmpty() && line.size() + 1 + word.size() <= width) {
                line += u' ' + word;
                continue;
            }
            if (!line.isEmpty()) out << line;
            // A word longer than a line is cut.
            while (word.size() > width) {
                // At width 41 a word of 100 characters gives two lines of 41; the remaining 18
                // start a line that later words may join.
                out << word.left(width);
                word = word.mid(width);
            }
            line = word;
        }
        if (!line.isEmpty()) out << line;
    }
    return out;
}

// Field order matters: FillCommDevGeneral appends its values by position. The three characters of
// AcctCode match the cut made in CommDevGeneralRows.
void DefineCommDevGeneral(data::MemTable& rows) {
    rows.clearFields();
    rows.addField(QStringLiteral("Date"), FieldType::Text, 10);
    rows.addField(QStringLiteral("JEVNum"), FieldType::Text, 30);
    rows.addField(QStringLiteral("Particulars"), FieldType::Text, 120);
    rows.addField(QStringLiteral("AcctCode"), FieldType::Text, 3);
    rows.addField(QStringLiteral("Debit"), FieldType::Currency);
    rows.addField(QStringLiteral("Credit"), FieldType::Currency);
}

// The readers take columns by position, so select lists and readers must change together. The
// statements set no order; sorting is done in memory.
CommDevGeneralStatements CommDevGeneralSql() {
    return {QStringLiteral("SELECT H.JEVNUM, H.JEVDATE, H.PARTICULARS FROM JEVH H WHERE") + kQualified +
                QStringLiteral(" PLAN (H INDEX (JEVH_FUND_DATE))"),
            QStringLiteral("SELECT D.JEVNUM, D.LINENUM, D.ACCTCODE, D.DEBIT, D.CREDIT"
                           " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM WHERE") +
                kQualified + QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))"),
            QStringLiteral("SELECT S.JEVNUM, S.ACCTCODE, S.SUBACCTCODE, S.DEBIT, S.CREDIT"
                           " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM WHERE") +
                kQualified +
                QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM))")};
}

// Reads vouchers, then lines, then account names, and joins them in memory. An account missing
// from CHART keeps an empty name.
std::vector<GJVoucher> SelectCommDevGeneral(db::Transaction& tr, const JournalSelection& s,
                                            const QString& prefix) {
    const CommDevGeneralStatements sql = CommDevGeneralSql();
    std::vector<GJVoucher> vouchers;
    // Keeps the time of day, which v.Date is not given: of two vouchers on one day, the one
    // stamped 08:00 precedes 09:00 whatever their numbers.
    std::vector<QDateTime> stamps;
    eachRow(tr, sql.Vouchers, s, prefix, [&](db::Query& q) {
        GJVoucher v;
        v.Number = q.field(0).asString().trimmed();
        v.Date = q.field(1).asDate();
        v.Particulars = q.field(2).asString().trimmed();
        vouchers.push_back(std::move(v));
        stamps.push_back(QDateTime(q.field(1).asDate(), q.field(1).asTime()));
    });
    // Sorts positions rather than vouchers, so that stamps and vouchers stay matched while they
    // are compared.
    std::vector<size_t> order(vouchers.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return stamps[a] != stamps[b] ? stamps[a] < stamps[b] : vouchers[a].Number < vouchers[b].Number;
    });
    std::vector<GJVoucher> sorted;
    for (size_t i : order)
        sorted.push_back(std::move(vouchers[i]));
    // Must follow the sort, as it maps numbers to final positions.
    QHash<QString, size_t> at;
    for (size_t i = 0; i < sorted.size(); ++i)
        at.insert(sorted[i].Number, i);
    QHash<QString, QString> names;
    eachRow(tr, sql.Lines, s, prefix, [&](db::Query& q) {
        const auto it = at.constFind(q.field(0).asString().trimmed());
        if (it == at.cend()) return;
        GJLine l;
        l.LineNum = q.field(1).asInt();
        l.AcctCode = q.field(2).asString().trimmed();
        l.Debit = q.field(3).asCurrency();
        l.Credit = q.field(4).asCurrency();
        // Gathers each account once, so the chart is asked once per account rather than once per
        // line.
        names.insert(l.AcctCode, QString());
        sorted[*it].Lines.push_back(l);
    });
    db::Query name(tr.database(), tr);
    name.setSql(QStringLiteral("SELECT FIRST 1 ACCTNAME FROM CHART WHERE ACCTCODE = ?"));
    for (auto it = names.begin(); it != names.end(); ++it) {
        name.bind(0, it.key());
        name.open();
        if (!name.eof()) it.value() = name.field(0).asString().trimmed();
        name.close();
    }
    for (GJVoucher& v : sorted)
        for (GJLine& l : v.Lines)
            l.AcctName = names.value(l.AcctCode);
    return sorted;
}

// With two lines and three wrapped particulars, LGU gives four rows: two with text beside the
// accounts, one with text alone, and the closing row. Another style gives six: two with account
// names, the closing row, then three of text.
std::vector<GJRow> CommDevGeneralRows(const GJVoucher& voucher, const QString& style) {
    const bool lgu = style == QLatin1String("LGU");
    // The debits first, then the others (a negative debit among them), each by account code.
    std::vector<GJLine> lines = voucher.Lines;
    std::stable_sort(lines.begin(), lines.end(), [](const GJLine& a, const GJLine& b) {
        const bool da = a.Debit > Currency(), db = b.Debit > Currency();
        if (da != db) return da;
        // Codes compare as text; LineNum settles equal codes, whatever order the lines were read
        // in.
        return a.AcctCode != b.AcctCode ? a.AcctCode < b.AcctCode : a.LineNum < b.LineNum;
    });
    std::vector<GJRow> rows;
    for (const GJLine& l : lines)
        rows.push_back({lgu ? QStringLiteral(" ") : l.AcctName, l.AcctCode.left(3),
                        l.Debit > Currency() ? l.Debit : Currency(),
                        l.Credit > Currency() ? l.Credit : Currency()});
    const QStringList wrapped = WrapParticulars(voucher.Particulars);
    if (lgu) {
        for (qsizetype i = 0; i < wrapped.size(); ++i) {
            if (i < static_cast<qsizetype>(rows.size()))
                rows[static_cast<size_t>(i)].Particulars = wrapped[i];
            else
                rows.push_back({wrapped[i], QString(), Currency(), Currency()});
        }
    }
    rows.push_back({}); // the voucher's closing row
    if (!lgu)
        for (const QString& line : wrapped)
            rows.push_back({line, QString(), Currency(), Currency()});
    return rows;
}

// Sums into a local recapitulation and hands it over last, so an error leaves recap empty rather
// than half summed. Table rows are appended only after the database reads have succeeded.
void FillCommDevGeneral(db::Transaction& tr, const JournalSelection& s, const QString& prefix,
                        const QString& style, data::MemTable& rows, CommDevRecap& recap) {
    recap.clear();
    rows.emptyTable();
    const std::vector<GJVoucher> vouchers = SelectCommDevGeneral(tr, s, prefix);
    CommDevRecap built;
    QHash<QString, size_t> accountAt, subAt;
    QHash<QString, size_t> listed;
    for (size_t i = 0; i < vouchers.size(); ++i)
        listed.insert(vouchers[i].Number, i);
    // The prefix only qualifies a voucher: its postings under other subsidiaries are summed too.
    // The key joins account and subsidiary, as in "110-62".
    eachRow(tr, CommDevGeneralSql().Subsidiaries, s, prefix, [&](db::Query& q) {
        if (!listed.contains(q.field(0).asString().trimmed())) return;
        addTo(built.Subsidiaries, subAt,
              q.field(1).asString().trimmed() + u'-' + q.field(2).asString().trimmed(),
              q.field(3).asCurrency(), q.field(4).asCurrency());
    });
    const QString noDate;
    for (const GJVoucher& v : vouchers) {
        // Sums the voucher's own lines, not the grid rows, where codes are cut to three characters
        // and amounts below zero become zero.
        for (const GJLine& l : v.Lines)
            addTo(built.Accounts, accountAt, l.AcctCode, l.Debit, l.Credit);
        const std::vector<GJRow> own = CommDevGeneralRows(v, style);
        for (size_t i = 0; i < own.size(); ++i) {
            const GJRow& r = own[i];
            // CommDevGeneralRows returns at least the closing row, so a voucher without lines
            // still shows its date and number.
            const bool first = i == 0;
            rows.appendRecord({first ? QLocale().toString(v.Date, QLocale::ShortFormat) : noDate,
                               first ? v.Number : QString(), r.Particulars, r.AcctCode,
                               QVariant::fromValue(r.Debit), QVariant::fromValue(r.Credit)});
        }
        rows.appendRecord({QString(), QString(), QStringLiteral(" "), QString(), QVariant(), QVariant()});
    }
    rows.first();
    const auto byCode = [](const CommDevRecapLine& a, const CommDevRecapLine& b) {
        return a.AcctCode < b.AcctCode;
    };
    // Sorting breaks the positions held in accountAt and subAt, so it must follow the last addTo.
    std::sort(built.Accounts.begin(), built.Accounts.end(), byCode);
    std::sort(built.Subsidiaries.begin(), built.Subsidiaries.end(), byCode);
    recap = std::move(built);
}

QStringList CheckCommDevGeneralCodes(db::Transaction& tr, const QStringList& codes) {
    QStringList refused;
    db::Query chart(tr.database(), tr);
    chart.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CHART WHERE ACCTCODE = ?"));
    for (const QString& code : codes) {
        // Drops side letter and subsidiary: "C110-62" is cut to "110-6", then to "110".
        const QString account = code.mid(1, 5).trimmed().section(u'-', 0, 0);
        chart.bind(0, account);
        chart.open();
        const bool found = !chart.eof();
        chart.close();
        if (!found) refused << account + QStringLiteral(" is not a valid Account Code.");
    }
    return refused;
}

// 0 to 20 rows give one sheet, 21 give two, 100 give five. The export packs rows more tightly, so
// 100 rows reach only the third sheet.
int CommDevGeneralSheets(int rows) {
    return rows / kRowsPerCopy + 1;
}

// Fills the sheets in one pass, k being the current sheet and row its next free row. The two
// exception types caught at the end become a prompt and false; others reach the caller.
bool ExportCommDevGeneral(const data::MemTable& rows, const CommDevRecap& recap,
                          const CommDevGeneralExport& request, QWidget* parent, QString* outputPath) {
    const JournalSelection& s = request.Selection;
    try {
        const TemplateChoice t = ChooseTemplate(s.FundCode.trimmed(), QString(), kTemplate);
        if (!t.Exists) {
            ui::prompts().error(parent, t.NotFoundMessage());
            return false;
        }
        xlsx::SpreadsheetApp app(parent);
        if (!app.openTemplate(t.Path, JournalOutputName(s.Year, s.Month, kTemplate))) return false;
        xlsx::Workbook& wb = app.workbook();
        Worksheet& first = wb.sheet(QStringLiteral("Sheet1"));
        // The headings go in before the copies are made, so the copies start with them.
        first.setText({3, 1}, request.Heading3);
        first.setText({4, 1}, QStringLiteral("MONTH: ") + CommDevMonthText(s.Year, s.Month));
        first.setText({5, 2}, request.StatusText);
        first.setText({5, 7}, QStringLiteral("Sheet No. 1"));

        std::vector<Worksheet*> sheets{&first};
        const auto addSheet = [&] {
            Worksheet& copy = wb.copySheet(first, *sheets.back());
            // The size is read before the copy is added, so the first copy becomes Sheet2. The
            // carry-forward formulas rely on these names.
            copy.setName(QStringLiteral("Sheet%1").arg(sheets.size() + 1));
            sheets.push_back(&copy);
        };
        while (static_cast<int>(sheets.size()) < CommDevGeneralSheets(rows.recordCount()))
            addSheet();
        Worksheet* recapSheet = wb.findSheet(QStringLiteral("Recap"));
        if (!recapSheet) recapSheet = &wb.addSheet(QStringLiteral("Recap"));
        wb.moveSheet(*recapSheet, *sheets.back());

        const auto centreAndFormat = [](Worksheet& sheet, int to) {
            sheet.setHorizontalAlignment(Range(kFirstRow, 4, to, 4), xlsx::HAlign::Center);
            sheet.setHorizontalAlignment(Range(kFirstRow, 2, to, 2), xlsx::HAlign::Left);
            sheet.setHorizontalAlignment(Range(kFirstRow, 6, to, 7), xlsx::HAlign::Right);
            sheet.setNumberFormat(Range(kFirstRow, 6, to, 7), xlsx::numfmt::Accounting2);
        };
        size_t k = 0;
        int row = kFirstRow;
        for (int i = 0; i < rows.recordCount(); ++i) {
            // Limited output stops once two sheets are full, after 79 rows; the third then holds
            // just the carried amount and the grand total.
            if (request.LimitPages && k >= 2) break;
            const data::Record r = rows.record(i);
            Worksheet& sheet = *sheets[k];
            const auto text = [&](int column, const QString& field) {
                const QString value = r.asString(field);
                if (!value.isEmpty()) sheet.setText({row, column}, value);
            };
            text(1, QStringLiteral("Date"));
            text(2, QStringLiteral("JEVNum"));
            text(3, QStringLiteral("Particulars"));
            text(4, QStringLiteral("AcctCode"));
            sheet.setNumber({row, 6}, r.asCurrency(QStringLiteral("Debit")));
            sheet.setNumber({row, 7}, r.asCurrency(QStringLiteral("Credit")));
            if (++row <= kLastRow) continue;
            // Close the sheet and carry its totals to the next.
            sheet.merge(Range(kTotalRow, 1, kTotalRow, 3));
            sheet.setText({kTotalRow, 1}, QStringLiteral("total brought forward"));
            // Row 9 of a later sheet holds the carried amount, so summing from F9 gives a running
            // total, not that of one sheet.
            sheet.setFormula({kTotalRow, 6}, QStringLiteral("=SUM(F9:F%1)").arg(kLastRow));
            sheet.setFormula({kTotalRow, 7}, QStringLiteral("=SUM(G9:G%1)").arg(kLastRow));
            sheet.setNumberFormat(Range(kTotalRow, 6, kTotalRow, 7), xlsx::numfmt::Accounting0);
            sheet.clearBorders(Range(kTotalRow + 1, 1, kTotalRow + 8, 7));
            sheet.setBorder(Range(kTotalRow + 1, 1, kTotalRow + 1, 7), BorderIndex::EdgeTop,
                            LineStyle::Double);
            centreAndFormat(sheet, kTotalRow + 2);
            // From here k is the index of the new sheet and also the number in the closed sheet's
            // name: with k = 1 the formulas below read row 49 of Sheet1.
            ++k;
            if (k == sheets.size()) {
                addSheet();
                wb.moveSheet(*recapSheet, *sheets.back());
            }
            Worksheet& next = *sheets[k];
            next.setText({5, 7}, QStringLiteral("Sheet No. %1").arg(k + 1));
            next.merge(Range(kFirstRow, 1, kFirstRow, 3));
            next.setText({kFirstRow, 1}, QStringLiteral("total carried forward"));
            next.clearContents(Range(kFirstRow, 4, kFirstRow, 4));
            next.setFormula({kFirstRow, 6}, QStringLiteral("=Sheet%1!F%2").arg(k).arg(kTotalRow));
            next.setFormula({kFirstRow, 7}, QStringLiteral("=Sheet%1!G%2").arg(k).arg(kTotalRow));
            next.setNumberFormat(Range(kFirstRow, 5, kFirstRow, 7), xlsx::numfmt::Accounting2);
            row = kFirstRow + 1;
        }
        Worksheet& last = *sheets[k];
        // Without data, row would still be 9 and the sum would read F9:F8; row 10 makes it F9:F9.
        if (rows.isEmpty()) row = kFirstRow + 1;
        last.merge(Range(row, 1, row, 3));
        last.setText({row, 1}, QStringLiteral("GRAND TOTAL"));
        last.setFormula({row, 6}, QStringLiteral("=SUM(F9:F%1)").arg(row - 1));
        last.setFormula({row, 7}, QStringLiteral("=SUM(G9:G%1)").arg(row - 1));
        centreAndFormat(last, row);
        // The double line is the top edge of the row below the total, so the clearing that follows
        // starts one row further down.
        last.setBorder(Range(row + 1, 1, row + 1, 7), BorderIndex::EdgeTop, LineStyle::Double);
        if (row + 2 <= 50) last.clearBorders(Range(row + 2, 1, 50, 7));

        WriteCommDevRecapSheet(*recapSheet, recap, QStringLiteral("GJ Recapitulation"));
        wb.setActiveSheet(first);
        if (!app.finish()) return false;
        // Set only after finish has succeeded; on failure the caller's string stays untouched.
        if (outputPath) *outputPath = app.outputPath();
        return true;
    } catch (const JournalError& e) {
        ui::prompts().error(parent, e.message());
    } catch (const xlsx::XlsxError& e) {
        ui::prompts().error(parent, e.message());
    }
    return false;
}

} // namespace vantor::journals
