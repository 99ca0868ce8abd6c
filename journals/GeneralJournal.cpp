/*
 * Turns general-journal vouchers into grid rows and describes how those rows and the
 * recapitulation are written to a workbook. FillGeneralJournal reads vouchers, then their lines,
 * then the account names, and hands each voucher to GeneralJournalRows, which settles line order
 * and the place of the particulars. The fill and BuildGJRecap both pass the selection through
 * WithGJFilter, so they cover the same vouchers. GeneralJournalLayout bundles cell positions and
 * callbacks; its row writer reads the fields that DefineGeneralJournal creates, so the names must
 * agree.
 */
#include "journals/GeneralJournal.h"

#include "core/SharedRoutines.h"
#include "journals/LastRow.h"
#include "journals/Recap.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <map>

namespace vantor::journals {

using data::FieldType;
using xlsx::CellRef;
using xlsx::Range;
using xlsx::Worksheet;

namespace {

const QString kGeneralJournal = QStringLiteral("OTH");

// Brings every kind of line break down to LF before expanding to CR LF. The pair has to be
// replaced first: otherwise its CR would become a second LF and one break would turn into two.
QString crlf(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
}

// Indexes and style are given in Excel's own numbering and translated here. An inverted range is
// skipped, so callers may pass a computed range that turns out empty.
void border(Worksheet& sheet, const Range& range, std::initializer_list<int> indexes, int style) {
    if (range.top > range.bottom || range.left > range.right) return;
    for (const int index : indexes)
        sheet.setBorder(range, xlsx::borderIndexFromExcel(index), xlsx::lineStyleFromExcel(style));
}

// Zero and negative amounts leave the cell untouched, so an account with only a debit shows
// nothing under credit.
void amountIfPositive(Worksheet& sheet, CellRef cell, Currency amount) {
    if (amount > Currency()) sheet.setNumber(cell, amount);
}

// The "Recap" sheet of the general journal: the accounts from row 9, a "TOTAL" row summing from row 4 (as
// the printed form always has), then the subsidiaries.
void writeGJRecap(Worksheet& sheet, RecapTables& t, const QString& periodText, bool protect,
                  const QString& password) {
    sheet.setText(CellRef::parse(u"A3"), periodText);
    border(sheet, Range(9, 1, 9, 7), {3}, 1);
    // Writes one row per record and returns the first row after them, which is the starting row
    // itself when the table is empty. The caller places everything below from that result.
    auto list = [&](const data::MemTable& rows, int row) {
        for (int i = 0; i < rows.recordCount(); ++i, ++row) {
            const data::Record r = rows.record(i);
            sheet.setText({row, 1}, r.asString(QStringLiteral("Acct")));
            sheet.setText({row, 2}, r.asString(QStringLiteral("AcctCode")));
            amountIfPositive(sheet, {row, 3}, r.asCurrency(QStringLiteral("Debit")));
            amountIfPositive(sheet, {row, 4}, r.asCurrency(QStringLiteral("Credit")));
        }
        return row;
    };
    // The first row after the accounts. With five accounts they fill rows 9 to 13, e is 14, the
    // total stands in row 15 and sums C4:C14, and the subsidiaries start in row 17.
    const int e = list(t.RecapDisp, 9);
    border(sheet, Range(e, 1, e, 3), {3}, 1);
    const int total = e + 1;
    sheet.setText({total, 1}, QStringLiteral("TOTAL"));
    sheet.setFormula({total, 3}, QStringLiteral("=SUM(C4:C%1)").arg(e));
    sheet.setFormula({total, 4}, QStringLiteral("=SUM(D4:D%1)").arg(e));
    sheet.setNumberFormat(Range(9, 3, total, 4), xlsx::numfmt::Accounting2);
    sheet.setBold(Range(total, 3, total, 4));
    border(sheet, Range(total + 1, 3, total + 1, 3), {3}, 9);
    const int last = std::max(list(t.SubsRecapDisp, total + 2), total + 2);
    // Repeats the amount format over the whole height, now that the end of the subsidiaries is
    // known; the earlier call reached only to the total row.
    sheet.setNumberFormat(Range(9, 3, last, 4), xlsx::numfmt::Accounting2);
    sheet.setNumberFormat(Range(9, 6, last, 7), xlsx::numfmt::Accounting2);
    sheet.setNumberFormat(Range(9, 2, last, 2), xlsx::numfmt::Text);
    if (protect) sheet.protect(password);
}

} // namespace

// The words are cut short so that several forms match: "LIQUIDAT" is found in both LIQUIDATION and
// LIQUIDATED. Date, Number and All share the default and filter nothing.
QString GJFilterWord(GJChoice choice) {
    switch (choice) {
    case GJChoice::Liquidation:
        return QStringLiteral("LIQUIDAT");
    case GJChoice::Adjustment:
        return QStringLiteral("ADJUST");
    case GJChoice::ToTakeUp:
        return QStringLiteral("TO TAKE UP");
    default:
        return {};
    }
}

// Works on its own copy, so the caller's selection is unchanged. A word already set is replaced,
// and cleared when the choice is not a filter.
JournalSelection WithGJFilter(JournalSelection selection, GJChoice choice) {
    selection.ParticularsContaining = GJFilterWord(choice);
    return selection;
}

std::vector<GJRow> GeneralJournalRows(const GJVoucher& v, const QString& style) {
    const QString st = style.trimmed();
    const bool lgu = st == QLatin1String("LGU");
    std::vector<GJLine> lines = v.Lines;
    // Orders by side, then account code, then line number, which decides only between lines of the
    // same side and code. Lines B debit 60, A credit 100 and A debit 40 come out as A 40, B 60, A
    // 100. The voucher's own lines stay in their order, since a copy is sorted.
    std::stable_sort(lines.begin(), lines.end(), [](const GJLine& a, const GJLine& b) {
        const bool da = a.Debit > Currency(), db = b.Debit > Currency();
        if (da != db) return da;
        return a.AcctCode != b.AcctCode ? a.AcctCode < b.AcctCode : a.LineNum < b.LineNum;
    });
    const QString particulars = crlf(v.Particulars);
    std::vector<GJRow> rows;
    // The first column holds the account name, except under "LGU", where it holds a single space
    // until the first row receives the particulars.
    for (const GJLine& l : lines)
        rows.push_back({lgu ? QStringLiteral(" ") : l.AcctName, l.AcctCode, l.Debit, l.Credit});
    if (lgu) {
        // A voucher without lines still needs a row to carry its particulars, and front() must not
        // be called on an empty vector.
        if (rows.empty()) rows.emplace_back();
        rows.front().Particulars = particulars;
    } else if (st == QLatin1String("LGUP")) {
        // The extra row has no account code and zero amounts, so it does not change the totals.
        // The two spaces indent the text under the account names.
        rows.push_back({QStringLiteral("  ") + particulars, {}, {}, {}});
    }
    return rows;
}

void DefineGeneralJournal(data::MemTable& rows) {
    // Fields are added in the order in which FillGeneralJournal appends its values; change both
    // together.
    rows.clearFields();
    rows.addField(QStringLiteral("Date"), FieldType::Text, 10);
    rows.addField(QStringLiteral("JEVNum"), FieldType::Text, 20);
    rows.addField(QStringLiteral("Particulars"), FieldType::Text, 700);
    rows.addField(QStringLiteral("AcctCode"), FieldType::Text, 8);
    rows.addField(QStringLiteral("Debit"), FieldType::Currency);
    rows.addField(QStringLiteral("Credit"), FieldType::Currency);
}

QString GJStyle(db::Transaction& tr) {
    return ConfigText(tr, QStringLiteral("GJSTYLE"));
}

GeneralJournalStatements GeneralJournalSql(const JournalSelection& s, GJChoice choice) {
    // Both statements use the same condition, so the lines read belong to the vouchers read. Only
    // the voucher statement is ordered; the lines are sorted later, voucher by voucher, in
    // GeneralJournalRows.
    const QString where = JournalVoucherConditions(s);
    return {QStringLiteral("SELECT H.JEVDATE, H.JEVNUM, H.PARTICULARS FROM JEVH H WHERE") + where +
                QStringLiteral(" PLAN SORT (H INDEX (JEVH_FUND_DATE))") +
                (choice == GJChoice::Number ? QStringLiteral(" ORDER BY H.JEVNUM, H.JEVDATE")
                                            : QStringLiteral(" ORDER BY H.JEVDATE, H.JEVNUM")),
            QStringLiteral("SELECT D.JEVNUM, D.LINENUM, D.ACCTCODE, D.DEBIT, D.CREDIT"
                           " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM WHERE") +
                where + QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))")};
}

void FillGeneralJournal(db::Transaction& tr, const JournalSelection& selection, GJChoice choice,
                        const QString& style, data::MemTable& rows) {
    // The filtered selection, not the argument, must go to both the SQL text and the binds, so
    // that the conditions and their parameters match.
    const JournalSelection s = WithGJFilter(selection, choice);
    const GeneralJournalStatements sql = GeneralJournalSql(s, choice);
    std::vector<GJVoucher> vouchers;
    // Holds positions in `vouchers` rather than pointers, because the vector may move its elements
    // while it grows. Should a number occur twice, emplace keeps the first position and the lines
    // go to that voucher.
    std::map<QString, std::size_t> byNumber;
    {
        db::Query q(tr.database(), tr);
        q.setSql(sql.Vouchers);
        BindJournalVoucherConditions(q, s, kGeneralJournal);
        for (q.open(); !q.eof(); q.next()) {
            GJVoucher v;
            v.Date = q.field(0).asDateTime().date();
            v.Number = q.field(1).asString().trimmed();
            v.Particulars = q.field(2).asString().trimmed();
            byNumber.emplace(v.Number, vouchers.size());
            vouchers.push_back(std::move(v));
        }
    }
    QHash<QString, QString> names; // the chart's name of each account the month uses
    {
        db::Query q(tr.database(), tr);
        q.setSql(sql.Lines);
        BindJournalVoucherConditions(q, s, kGeneralJournal);
        for (q.open(); !q.eof(); q.next()) {
            const auto it = byNumber.find(q.field(0).asString().trimmed());
            if (it == byNumber.end()) continue;
            const QString code = q.field(2).asString().trimmed();
            // Only collects the distinct codes; the names are filled in below, once all lines are
            // read.
            names.insert(code, QString());
            vouchers[it->second].Lines.push_back(
                {code, {}, q.field(3).asCurrency(), q.field(4).asCurrency(), q.field(1).asInt()});
        }
    }
    {
        // One lookup per distinct account instead of one per line: 300 lines over 12 accounts cost
        // 12 lookups. The query is closed after each so that it can be bound and opened again. A
        // code the chart lacks keeps its empty name.
        db::Query name(tr.database(), tr);
        name.setSql(QStringLiteral("SELECT FIRST 1 ACCTNAME FROM CHART WHERE ACCTCODE = ?"));
        for (auto it = names.begin(); it != names.end(); ++it) {
            name.bind(0, it.key());
            name.open();
            if (!name.eof()) it.value() = name.field(0).asString().trimmed();
            name.close();
        }
    }

    // The output table is not touched until all queries have finished, so a database error leaves
    // its earlier content in place.
    DefineGeneralJournal(rows);
    const QLocale locale;
    for (GJVoucher& v : vouchers) {
        for (GJLine& l : v.Lines)
            l.AcctName = names.value(l.AcctCode);
        const std::vector<GJRow> work = GeneralJournalRows(v, style);
        for (std::size_t i = 0; i < work.size(); ++i) {
            const GJRow& r = work[i];
            QString date, number;
            // Date and number appear on the voucher's first row only. The date is cut to 10
            // characters, the width of its field.
            if (i == 0) {
                date = v.Date.isValid() ? locale.toString(v.Date, QLocale::ShortFormat).left(10) : QString();
                number = v.Number;
            }
            rows.appendRecord({date, number, r.Particulars, r.AcctCode, QVariant::fromValue(r.Debit),
                               QVariant::fromValue(r.Credit)});
        }
        // The separator holds a single space as particulars and null elsewhere, so its amounts are
        // empty rather than zero.
        rows.appendRecord({QVariant(), QVariant(), QStringLiteral(" "), QVariant(), QVariant(), QVariant()});
    }
    rows.first();
}

void BuildGJRecap(db::Transaction& tr, const JournalSelection& selection, GJChoice choice,
                  RecapTables& tables) {
    RecapFilters filters;
    // Switches off the level-2 list, which this journal's recapitulation does not have.
    filters.Level2 = false;
    BuildJournalRecap(tr, WithGJFilter(selection, choice), kGeneralJournal, tables, filters);
}

JournalLayout GeneralJournalLayout() {
    JournalLayout l;
    l.TemplateName = QStringLiteral("journal-gen.xls");
    l.JournalType = kGeneralJournal;
    l.LastRowKey = QStringLiteral("GJLASTLINE");
    l.UnitFolder = false;
    l.HeadingCell.clear(); // the template's own heading stays
    l.PeriodCell = QStringLiteral("A4");
    l.FundCell = QStringLiteral("B5");
    l.SheetNoCell = QStringLiteral("G5");
    // Written before the sheet is copied, so every copy carries it.
    l.HeaderCells = {{QStringLiteral("G5"), QStringLiteral("Sheet No. 1")}};
    l.CodeRow = 9;
    l.FirstDataColumn = 6;
    l.LabelFirstColumn = 1;
    l.LabelLastColumn = 3;
    l.PageTotalBordersDownTo = 200;
    l.CarryErasesBorders = false; // each sheet erases below its own totals when it is closed
    l.GrandTotalBordersDownTo = 59;
    l.FixedColumns.FirstColumn = 1;
    l.FixedColumns.LastColumn = 7;
    l.FixedColumns.MarkerColumn = 8;
    // Nine entries for indexes 0 to 8, so that a sheet column number serves directly as the index
    // up to the marker column 8. Index 0 is unused; 6 and 7 are columns F and G.
    l.FixedColumns.Codes.assign(9, QString());
    l.FixedColumns.Codes[6] = QStringLiteral("Debit");
    l.FixedColumns.Codes[7] = QStringLiteral("Credit");
    // The columns argument is ignored because this journal's fields do not depend on codes in the
    // template.
    l.DefineRows = [](data::MemTable& rows, const JournalColumns&) { DefineGeneralJournal(rows); };
    l.WriteFixedColumns = [](Worksheet& sheet, int row, const data::Record& r, const JournalColumns&,
                             const QString&) {
        const QString texts[] = {QStringLiteral("Date"), QStringLiteral("JEVNum"),
                                 QStringLiteral("Particulars")};
        // The three fields go to columns A to C in array order. An empty text leaves its cell as
        // it is.
        for (int i = 0; i < 3; ++i) {
            const QString text = r.asString(texts[i]);
            if (!text.isEmpty()) sheet.setText({row, 1 + i}, text);
        }
        const QString acct = r.asString(QStringLiteral("AcctCode")).trimmed();
        if (!acct.isEmpty()) sheet.setText({row, 4}, FormatAcctCode(acct));
        // Amounts are written also when zero or negative, so every row of the sheet carries both; the
        // workbook's amount columns (F, G) write the positive ones.
        for (const auto& [column, field] :
             {std::pair{6, QStringLiteral("Debit")}, {7, QStringLiteral("Credit")}}) {
            const Currency amount = r.asCurrency(field);
            // The exact complement of a positive amount, so no cell is written twice: for debit
            // 250 and credit 0, only the 0 in G is written here.
            if (!(amount > Currency())) sheet.setNumber({row, column}, amount);
        }
    };
    l.WriteRecapSheet = writeGJRecap;
    return l;
}

} // namespace vantor::journals
