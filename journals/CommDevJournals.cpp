/*
 * Turns a month of vouchers into journal rows and a recapitulation, and describes the workbook
 * they are exported to. CommDevSql supplies the statements; the fill reads vouchers, postings and
 * lines separately, joins them in memory by voucher number, and lets PlaceVoucherBlock spread each
 * voucher over rows. The rows must already have the fields of DefineCommDevRows for the same kind
 * and columns, because the fill finds its fields by those names. The layout's callbacks then write
 * the sheets, reading the recapitulation through a reference, so it has to be filled before the
 * recap sheet is written.
 */
#include "journals/CommDevJournals.h"

#include "core/TableNames.h"
#include "journals/CommDevBooks.h"
#include "journals/VoucherBlock.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace vantor::journals {

using data::FieldType;
using xlsx::BorderIndex;
using xlsx::LineStyle;
using xlsx::Range;
using xlsx::Worksheet;

namespace {

// The layout takes this row as its code row and as the base of the sheet rows, and the cash
// journal's grids start at it, so a change moves all of them together.
constexpr int kCodeRow = 9;
// WriteFixedColumns fills columns 2 to 5, so the amount columns can't start any further left than
// this.
constexpr int kFirstCodeColumn = 6; // F
constexpr int kLastJournalRow = 39;

// One voucher as read from the header and its check, cash or receipts data. Date is what the row
// shows; Stamp adds the time of day and serves only for ordering.
struct Voucher {
    QDate Date;
    QDateTime Stamp;
    QString Number;
    QString Ref;    // check number, or the cash data's reference
    QString Person; // payee, or officer
};

// Chooses one of three texts by journal kind. Receipts is the way out of the switch rather than a
// returning case, so a kind added to the enum without a case here would get the receipts text.
const char* pick(CommDevJournal kind, const char* check, const char* cash, const char* receipts) {
    switch (kind) {
    case CommDevJournal::Check:
        return check;
    case CommDevJournal::Cash:
        return cash;
    case CommDevJournal::Receipts:
        break;
    }
    return receipts;
}

QString journalType(CommDevJournal kind) {
    return QString::fromLatin1(pick(kind, "CKD", "CSD", "COL"));
}

// The voucher's reference column (none in the cash receipts journal).
QString refField(CommDevJournal kind) {
    // The receipts text is no usable field name, so callers test for that kind before they add or
    // look up this field.
    return QString::fromLatin1(pick(kind, "CheckNum", "Ref", ""));
}

QString personField(CommDevJournal kind) {
    return QString::fromLatin1(pick(kind, "Payee", "Officer", "Payor"));
}

// The voucher conditions of the fill: the fund's month of the journal type, and a posting under the prefix.
const QString kQualified = QStringLiteral(
    " H.FUNDCODE = :FUND AND H.JEVDATE >= :FIRSTDAY AND H.JEVDATE < :AFTERDAY AND H.JEVTYPE = :JEVTYPE"
    " AND EXISTS (SELECT 1 FROM JEVSUBS Q WHERE Q.JEVNUM = H.JEVNUM AND Q.SUBACCTCODE STARTING WITH :PREFIX"
    " PLAN (Q INDEX (JEVSUBS_JEVNUM)))");

// Binds the four parameters shared by the month statements. The upper bound is compared with "<",
// which keeps entries with a time of day on the last day of the month. The prefix is bound by the
// callers, since not every statement has that parameter.
void bindMonth(db::Query& q, const JournalSelection& s, CommDevJournal kind) {
    q.bind(QStringLiteral("FUND"), s.FundCode.trimmed());
    q.bind(QStringLiteral("FIRSTDAY"), s.PeriodStart());
    q.bind(QStringLiteral("AFTERDAY"), s.PeriodEnd());
    q.bind(QStringLiteral("JEVTYPE"), journalType(kind));
}

// Adds to the line of a code, or appends a new line for it. The hash holds positions in the
// vector, so the vector must not be sorted or erased from while more amounts are to come. Adding
// 300 and then 200 to "110-62" leaves one line with 500.
void add(std::vector<CommDevRecapLine>& lines, QHash<QString, size_t>& at, const QString& code,
         Currency debit, Currency credit) {
    const auto it = at.constFind(code);
    if (it == at.cend()) {
        at.insert(code, lines.size());
        lines.push_back({code, debit, credit, QString(), 0});
    } else {
        lines[*it].Debit += debit;
        lines[*it].Credit += credit;
    }
}

// Compares codes as text, so "110-10" comes before "110-9". The lines come from add, which keeps
// one per code, so there are no ties for the unstable sort to shuffle. The positions kept by add
// no longer hold afterwards.
void sortByCode(std::vector<CommDevRecapLine>& lines) {
    std::sort(lines.begin(), lines.end(),
              [](const CommDevRecapLine& a, const CommDevRecapLine& b) { return a.AcctCode < b.AcctCode; });
}

// A zero or negative amount leaves the cell untouched, so an account with only a debit shows a
// blank credit, not 0.
void amountIfPositive(Worksheet& sheet, xlsx::CellRef cell, Currency amount) {
    if (amount > Currency()) sheet.setNumber(cell, amount);
}

// Thin lines around and between every cell of the range.
void grid(Worksheet& sheet, const Range& r) {
    for (BorderIndex i : {BorderIndex::EdgeLeft, BorderIndex::EdgeTop, BorderIndex::EdgeBottom,
                          BorderIndex::EdgeRight, BorderIndex::InsideVertical, BorderIndex::InsideHorizontal})
        sheet.setBorder(r, i, LineStyle::Continuous);
}

// Double lines outside and thin lines between the columns. Inner horizontal lines are not set,
// which suits the single total rows it is used for.
void doubleBox(Worksheet& sheet, const Range& r) {
    for (BorderIndex i :
         {BorderIndex::EdgeLeft, BorderIndex::EdgeTop, BorderIndex::EdgeBottom, BorderIndex::EdgeRight})
        sheet.setBorder(r, i, LineStyle::Double);
    sheet.setBorder(r, BorderIndex::InsideVertical, LineStyle::Continuous);
}

} // namespace

QString CommDevTemplateName(CommDevJournal kind) {
    return QString::fromLatin1(pick(kind, "journal-ckd20.xls", "journal-csd20.xls", "journal-col20.xls"));
}

QString CommDevRecapTitle(CommDevJournal kind) {
    return QString::fromLatin1(
        pick(kind, "CkDJ Recapitulation", "CsDJ Recapitulation", "CRJ Recapitulation"));
}

QString CommDevColumnTitle(const QString& field) {
    const QString upper = field.toUpper();
    // The sundry fields are tested by name first because they too begin with D and C, the letters
    // that mark the sides. "D431-62" passes on and loses its first letter; "Payee" comes back as
    // it is.
    if (upper == QLatin1String("DEBIT") || upper == QLatin1String("CREDIT") || !IsAccountColumnCode(field))
        return field;
    return field.mid(1);
}

// Old fields are cleared first, so the same table can be defined again for another template's
// columns. The order of the calls is the order of the fields in the table.
void DefineCommDevRows(CommDevJournal kind, data::MemTable& rows, const JournalColumns& cols) {
    rows.clearFields();
    rows.addField(QStringLiteral("Date"), FieldType::Date);
    rows.addField(QStringLiteral("JEVNum"), FieldType::Text, 30);
    const bool receipts = kind == CommDevJournal::Receipts;
    if (!receipts) rows.addField(refField(kind), FieldType::Text, kind == CommDevJournal::Check ? 20 : 30);
    rows.addField(personField(kind), FieldType::Text, 30);
    // The field is named by the whole column code, side letter included, so a debit and a credit
    // column of the same account stay apart. The fill looks the fields up by this same code.
    for (const QString& code : cols.DebitColumns)
        rows.addField(code, FieldType::Currency);
    // The sundry key: account-subsidiary in the check journal; the cash journal's plain codes are kept whole;
    // the cash receipts journal shows the older chart's three-character account of each side.
    rows.addField(receipts ? QStringLiteral("DAcctCode") : QStringLiteral("AcctCode"), FieldType::Text,
                  receipts                        ? 3
                  : kind == CommDevJournal::Check ? 10
                                                  : 20);
    rows.addField(QStringLiteral("DEBIT"), FieldType::Currency);
    for (const QString& code : cols.CreditColumns)
        rows.addField(code, FieldType::Currency);
    if (receipts) rows.addField(QStringLiteral("CAcctCode"), FieldType::Text, 3);
    rows.addField(QStringLiteral("CREDIT"), FieldType::Currency);
}

// Builds the texts only; nothing is run here. Each statement must give JEVH the alias H, because
// the shared conditions and the plans refer to it, and callers read the results by position, so
// the order of the selected columns matters.
CommDevStatements CommDevSql(CommDevJournal kind) {
    CommDevStatements s;
    const bool check = kind == CommDevJournal::Check;
    const QString side = QString::fromLatin1(pick(kind, "JEVDATACKD", "JEVDATACSD", "JEVDATACOL"));
    // Every kind yields exactly two columns here, reference then person, so the fill can read
    // fields 2 and 3 without asking for the kind. The receipts data has no reference and selects
    // an empty text in its place.
    const QString data =
        QString::fromLatin1(pick(kind, "K.CHECKNUM, K.PAYEE", "K.REFNUM, K.OFFICER", "'', K.PAYOR"));
    // The left join keeps a voucher that has no check, cash or receipts data; its reference and
    // person then come back null. The index in the plan is named after the joined table, so
    // JEVDATACKD needs an index JEVDATACKD_JEVNUM.
    s.Vouchers = QStringLiteral(
                     "SELECT H.JEVNUM, H.JEVDATE, %1 FROM JEVH H LEFT JOIN %2 K ON K.JEVNUM = H.JEVNUM WHERE")
                     .arg(data, side) +
                 kQualified +
                 QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), K INDEX (%1_JEVNUM))").arg(side);
    // The prefix only decides which vouchers qualify. Once a voucher does, all its postings are
    // read, including those outside the prefix.
    s.Subsidiaries = QStringLiteral("SELECT S.JEVNUM, S.LINENUM, S.ACCTCODE, S.SUBACCTCODE, S.DEBIT, S.CREDIT"
                                    " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM WHERE") +
                     kQualified +
                     QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM))");
    s.Lines = QStringLiteral("SELECT D.JEVNUM, D.LINENUM, D.ACCTCODE, D.DEBIT, D.CREDIT"
                             " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM WHERE") +
              kQualified + QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))");
    // Unlike the fill's conditions, this has no test for a posting under the prefix, so the
    // recapitulation also takes in vouchers that the journal does not list.
    const QString month = QStringLiteral(" WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FIRSTDAY AND H.JEVDATE "
                                         "< :AFTERDAY AND H.JEVTYPE = :JEVTYPE");
    s.RecapSubsidiaries =
        QStringLiteral("SELECT S.ACCTCODE, S.SUBACCTCODE, SUM(S.DEBIT), SUM(S.CREDIT)"
                       " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM") +
        month + QStringLiteral(" AND S.ACCTCODE > ''") +
        (check ? QStringLiteral(" AND S.SUBACCTCODE STARTING WITH :PREFIX") : QString()) +
        QStringLiteral(" GROUP BY S.ACCTCODE, S.SUBACCTCODE"
                       " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM)))");
    // Left empty for the check journal, so BuildCommDevRecap must not prepare or open it for that
    // kind.
    if (!check)
        s.RecapAccounts =
            QStringLiteral("SELECT D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT)"
                           " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM") +
            month +
            QStringLiteral(" AND D.ACCTCODE > '' GROUP BY D.ACCTCODE"
                           " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))");
    // The funds that have vouchers, one step at a time along the fund-and-date index.
    // The bound is the smallest text above every row of the last fund (its code and "!"): a strict ">" on the
    // index's first column would walk that fund's every entry. The index is walked in order only: a bitmap of
    // it beside the walk would read the whole range first.
    s.NextFund = QStringLiteral("SELECT FIRST 1 H.FUNDCODE FROM JEVH H WHERE H.FUNDCODE >= :LAST"
                                " PLAN (H ORDER JEVH_FUND_DATE) ORDER BY H.FUNDCODE");
    return s;
}

// Fills in the settings and callbacks for the workbook engine. The callbacks run after this
// function has returned, so they copy the kind and the fund code; only the recapitulation is held
// by reference, to show what was filled in later.
JournalLayout CommDevJournalLayout(CommDevJournal kind, const JournalSelection& selection,
                                   const CommDevRecap& recap) {
    JournalLayout l;
    l.TemplateName = CommDevTemplateName(kind);
    l.JournalType = journalType(kind);
    l.UnitFolder = false;
    l.HeadingCell = QStringLiteral("A3");
    l.PeriodCell.clear();
    l.FundCell = QStringLiteral("B5");
    l.HeaderCells = {{QStringLiteral("A4"), QStringLiteral("FOR THE MONTH OF ") +
                                                CommDevMonthText(selection.Year, selection.Month)}};
    l.SheetNoCell = QStringLiteral("Q5");
    l.CodeRow = kCodeRow;
    l.CodeFirstColumn = kFirstCodeColumn;
    l.CodeMaxColumn = kCommDevCodeColumns;
    l.PrefixLength = 1;
    l.ListWidth = 10;
    l.FirstDataColumn = kFirstCodeColumn;
    l.FixedLastRow = kLastJournalRow;
    l.SheetRowsBase = kCodeRow;
    l.AccountCodeWord = QStringLiteral("ACCTCODE");
    l.FormatAccountCodes = false;
    l.AddRecapSheet = true;
    l.PageTotalRowFormat = xlsx::numfmt::Accounting0;
    l.PageTotalCodeFormat = xlsx::numfmt::General;
    l.CarryErasesBorders = false;
    l.LabelFirstColumn = 2;
    l.LabelLastColumn = 4;
    l.LimitPagesSheets = kind == CommDevJournal::Cash ? 3 : 2;
    l.ProtectFullSheets = false;
    l.ProtectLastSheet = false;
    if (kind != CommDevJournal::Cash) {
        l.PageTotalBorders = [](Worksheet& sheet, int t, int last) {
            // Cleared before the double lines are drawn, so the total row keeps its lines even if
            // it falls within these rows.
            sheet.clearBorders(Range(42, 2, 52, last));
            sheet.setBorder(Range(t, 4, t, last), BorderIndex::EdgeTop, LineStyle::Double);
            sheet.setBorder(Range(t, 4, t, last), BorderIndex::EdgeBottom, LineStyle::Double);
        };
        l.GrandTotalBorders = [](Worksheet& sheet, int g, int last) {
            // At row 50 or below there is nothing left to clear, and the range would run
            // backwards: a total in row 49 clears row 50, but one in row 50 would ask for rows 51
            // to 50.
            if (g < 50) sheet.clearBorders(Range(g + 1, 2, 50, last));
            doubleBox(sheet, Range(g, 2, g, last));
        };
    } else {
        // The cash journal rules every cell from the code row down to the total, where the other
        // two only mark the total row.
        l.PageTotalBorders = [](Worksheet& sheet, int t, int last) {
            grid(sheet, Range(kCodeRow, 2, t, last));
            sheet.clearBorders(Range(t + 1, 2, t + 1, last));
        };
        l.GrandTotalBorders = [](Worksheet& sheet, int g, int last) {
            grid(sheet, Range(kCodeRow, 2, g, last));
            // Must follow the grid, which would otherwise draw its thin lines over the double box
            // of the total row.
            doubleBox(sheet, Range(g, 2, g, last));
        };
    }
    // The fund code is copied out of the selection, which is only a reference here and may be gone
    // when the check runs.
    l.CheckCodes = [kind, fund = selection.FundCode](db::Transaction& tr, const JournalColumns& cols,
                                                     const auto& report) {
        CheckCommDevCodes(tr, kind, fund, cols, report);
    };
    l.StopOnBadCodes = true;
    l.DefineRows = [kind](data::MemTable& rows, const JournalColumns& cols) {
        DefineCommDevRows(kind, rows, cols);
    };
    l.WriteFixedColumns = [kind](Worksheet& sheet, int row, const data::Record& r, const JournalColumns&,
                                 const QString&) {
        const QDate date = r.asDate(QStringLiteral("Date"));
        // Only a voucher's first row has a date; the rows below it have none and leave the cell
        // blank. The date is written as text in month, day, year order.
        if (date.isValid()) sheet.setText({row, 2}, date.toString(QStringLiteral("MM/dd/yyyy")));
        const auto text = [&](int column, const QString& field) {
            const QString value = r.asString(field);
            // The rows below a voucher's first hold a single space as number and person, so the
            // test trims before it decides to write.
            if (!value.trimmed().isEmpty()) sheet.setText({row, column}, value);
        };
        if (kind == CommDevJournal::Receipts) { // the payor stays in the grid
            text(4, QStringLiteral("JEVNum"));
            return;
        }
        text(3, refField(kind));
        text(4, QStringLiteral("JEVNum"));
        text(5, personField(kind));
    };
    // The recapitulation is read when the sheet is written, not when the layout is made. The
    // receipts journal has its own sheet form because it also shows account names.
    l.WriteRecapSheet = [&recap, kind](Worksheet& sheet, RecapTables&, const QString&, bool, const QString&) {
        if (kind == CommDevJournal::Receipts)
            WriteCommDevReceiptsRecapSheet(sheet, recap);
        else
            WriteCommDevRecapSheet(sheet, recap, CommDevRecapTitle(kind));
    };
    return l;
}

// Looks up every template column of both sides and goes on after a bad one, so a single run
// reports them all. The report gets the full column code, and the message names the part that was
// looked up.
void CheckCommDevCodes(db::Transaction& tr, CommDevJournal kind, const QString& fundCode,
                       const JournalColumns& cols,
                       const std::function<void(const QString& code, const QString& text)>& report) {
    db::Query chart(tr.database(), tr);
    chart.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CHART WHERE ACCTCODE = ?"));
    db::Query sub(tr.database(), tr);
    // The table depends on the fund and a table name can't be a bound parameter, so it goes into
    // the text. The cash journal never opens this query and leaves it without a statement.
    if (kind != CommDevJournal::Cash)
        sub.setSql(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE ACCTCODE = :ACCT AND SUBACCTCODE = :SUB")
                       .arg(SubsidiaryTableName(fundCode.trimmed())));
    const auto found = [](db::Query& q) {
        q.open();
        const bool any = !q.eof();
        // Closed after each look-up, so the same query can be bound and opened again for the next
        // code.
        q.close();
        return any;
    };
    for (const QStringList* side : {&cols.DebitColumns, &cols.CreditColumns})
        for (const QString& code : *side) {
            // Drops the side letter and cuts to the longest key: nine characters hold a
            // three-character account, the dash and a five-character subsidiary. In the check
            // journal "D110-62" gives "110-62"; in the cash journal it gives "110-6", which the
            // next step shortens to "110".
            QString checked = code.mid(1, kind == CommDevJournal::Cash ? 5 : 9).trimmed();
            // The cash journal looks up accounts only: a subsidiary column names its account before the "-".
            if (kind == CommDevJournal::Cash) checked = checked.section(u'-', 0, 0);
            const qsizetype dash = checked.indexOf(u'-');
            bool ok = false;
            // "110-62" is looked up as account 110 with subsidiary 62. A code without a dash goes
            // to the chart of accounts, as does everything in the cash journal.
            if (kind != CommDevJournal::Cash && dash >= 0) {
                sub.bind(QStringLiteral("ACCT"), checked.left(dash));
                sub.bind(QStringLiteral("SUB"), checked.mid(dash + 1, 5));
                ok = found(sub);
            } else {
                chart.bind(0, checked);
                ok = found(chart);
            }
            if (!ok) report(code, checked + QStringLiteral(" is not a valid Account Code."));
        }
}

// Reads everything first, orders it in memory, then lays out one voucher at a time. The
// recapitulation is assigned as the very last step, so an error on the way leaves the caller's as
// it was, though the rows may already be partly filled.
void FillCommDevJournal(db::Transaction& tr, CommDevJournal kind, const JournalSelection& s,
                        const QString& prefix, const JournalColumns& cols, data::MemTable& rows,
                        const std::function<void(const QString&)>& status, CommDevRecap* recap) {
    const bool check = kind == CommDevJournal::Check;
    const bool receipts = kind == CommDevJournal::Receipts;
    // True for the kinds that spread a voucher by its subsidiary postings before its account
    // lines. The cash journal never reads the postings.
    const bool postingsFirst = check || receipts;
    const auto say = [&](const QString& text) {
        if (status && kind == CommDevJournal::Cash) status(text);
    };
    say(QStringLiteral("Loading records..."));
    const CommDevStatements sql = CommDevSql(kind);
    const CommDevColumns lists = ReadCommDevColumns(cols);

    std::vector<Voucher> vouchers;
    QHash<QString, size_t> byNumber;
    // Runs one of the fill's three statements with the same month and prefix, so all of them
    // select the same vouchers, and hands each result row to the callback.
    const auto each = [&](const QString& text, const auto& row) {
        db::Query q(tr.database(), tr);
        q.setSql(text);
        bindMonth(q, s, kind);
        q.bind(QStringLiteral("PREFIX"), prefix.trimmed());
        for (q.open(); !q.eof(); q.next())
            row(q);
        q.close();
    };
    each(sql.Vouchers, [&](db::Query& q) {
        // Numbers are trimmed here and in the two reads below, since they are the key that ties
        // the results together and padding would break the match.
        const QString number = q.field(0).asString().trimmed();
        if (byNumber.contains(number)) return; // the voucher's first check or cash data only
        byNumber.insert(number, vouchers.size());
        Voucher v;
        v.Date = q.field(1).asDate();
        v.Stamp = QDateTime(v.Date, q.field(1).asTime());
        v.Number = number;
        v.Ref = q.field(2).asString().trimmed();
        v.Person = q.field(3).asString().trimmed();
        vouchers.push_back(std::move(v));
    });
    // The month's order: by date and time, then by number.
    std::stable_sort(vouchers.begin(), vouchers.end(), [](const Voucher& a, const Voucher& b) {
        return a.Stamp != b.Stamp ? a.Stamp < b.Stamp : a.Number < b.Number;
    });
    // The sort moved the vouchers, so their positions are recorded again. This must come before
    // postings and lines are read, because both are filed under the position in the sorted list.
    for (size_t i = 0; i < vouchers.size(); ++i)
        byNumber[vouchers[i].Number] = i;

    // An entry with its line number, which is needed only to put a voucher's entries in order and
    // is dropped before placement.
    struct Keyed {
        int Line;
        BlockEntry Entry;
    };
    std::map<size_t, std::vector<Keyed>> postings, lines;
    if (postingsFirst)
        each(sql.Subsidiaries, [&](db::Query& q) {
            // A posting whose voucher is not in the list is passed over.
            const auto it = byNumber.constFind(q.field(0).asString().trimmed());
            if (it == byNumber.cend()) return;
            // The key joins both codes: account 110 and subsidiary 62 become "110-62", the form
            // used by the template columns once their side letter is off.
            postings[*it].push_back(
                {q.field(1).asInt(),
                 {q.field(2).asString().trimmed() + u'-' + q.field(3).asString().trimmed(), QString(),
                  q.field(4).asCurrency(), q.field(5).asCurrency()}});
        });
    each(sql.Lines, [&](db::Query& q) {
        const auto it = byNumber.constFind(q.field(0).asString().trimmed());
        if (it == byNumber.cend()) return;
        lines[*it].push_back(
            {q.field(1).asInt(),
             {q.field(2).asString().trimmed(), QString(), q.field(3).asCurrency(), q.field(4).asCurrency()}});
    });

    const int fieldCount = rows.fields().size();
    // Positions are looked up once, before the loop over the vouchers. A field that the kind does
    // not have gets -1 and is tested for before it is written.
    const int iDate = rows.fieldIndex(QStringLiteral("Date")),
              iNum = rows.fieldIndex(QStringLiteral("JEVNum")),
              iRef = receipts ? -1 : rows.fieldIndex(refField(kind)),
              iPerson = rows.fieldIndex(personField(kind)),
              iCode = rows.fieldIndex(receipts ? QStringLiteral("DAcctCode") : QStringLiteral("AcctCode")),
              iCreditCode = receipts ? rows.fieldIndex(QStringLiteral("CAcctCode")) : -1,
              iDebit = rows.fieldIndex(QStringLiteral("DEBIT")),
              iCredit = rows.fieldIndex(QStringLiteral("CREDIT"));
    QHash<QString, int> amountAt;
    for (const QStringList* side : {&cols.DebitColumns, &cols.CreditColumns})
        for (const QString& code : *side)
            amountAt.insert(code, rows.fieldIndex(code));

    // The kind decides once which pair of tests PlaceVoucherBlock gets. They refer to the column
    // lists of this call, so they must not be kept beyond it.
    const ColumnTest hasDebit =
        postingsFirst ? ColumnTest([&](const QString& k) { return InDebitColumnList(lists, k); })
                      : ColumnTest([&](const QString& k) { return IsDebitColumnEntry(lists, k); });
    const ColumnTest hasCredit =
        postingsFirst ? ColumnTest([&](const QString& k) { return InCreditColumnList(lists, k); })
                      : ColumnTest([&](const QString& k) { return IsCreditColumnEntry(lists, k); });

    // The cash receipts journal's recapitulation, from the vouchers it lists.
    CommDevRecap built;
    QHash<QString, size_t> accountAt, subAt;
    const auto count = [](std::vector<CommDevRecapLine>& list, QHash<QString, size_t>& at,
                          const BlockEntry& e) {
        // The amounts go in first, so the code surely has a position when the counter is raised.
        // In the other order a new code would look up as 0 and raise the first line's counter.
        add(list, at, e.AcctCode, e.Debit, e.Credit);
        ++list[at.value(e.AcctCode)].Ctr;
    };

    rows.emptyTable();
    for (size_t v = 0; v < vouchers.size(); ++v) {
        const Voucher& voucher = vouchers[v];
        std::vector<BlockEntry> entries;
        QStringList excludeOnThisJEV;
        if (postingsFirst) {
            // A voucher without postings gets an empty list here, and its account lines are then
            // held back only by the template's exclusions.
            auto& own = postings[v];
            std::stable_sort(own.begin(), own.end(),
                             [](const Keyed& a, const Keyed& b) { return a.Line < b.Line; });
            for (const Keyed& p : own) {
                entries.push_back(p.Entry);
                excludeOnThisJEV << p.Entry.AcctCode.section(u'-', 0, 0);
                if (receipts) count(built.Subsidiaries, subAt, p.Entry);
            }
        }
        auto& own = lines[v];
        // Account lines go by code and then line number, while postings keep their line order
        // alone. The placement gets the postings first, then these.
        std::stable_sort(own.begin(), own.end(), [](const Keyed& a, const Keyed& b) {
            return a.Entry.AcctCode != b.Entry.AcctCode ? a.Entry.AcctCode < b.Entry.AcctCode
                                                        : a.Line < b.Line;
        });
        for (const Keyed& l : own) {
            // Counted before the exclusion test, so the recapitulation's account sums include
            // lines that are not placed in the journal rows.
            if (receipts) count(built.Accounts, accountAt, l.Entry);
            if (postingsFirst &&
                (lists.ExcludeList.contains(l.Entry.AcctCode) || excludeOnThisJEV.contains(l.Entry.AcctCode)))
                continue;
            entries.push_back(l.Entry);
        }
        // One voucher may give several rows, or none; with none it adds no record to the table,
        // although its amounts have been counted already.
        const std::vector<BlockRow> placed = PlaceVoucherBlock(entries, hasDebit, hasCredit, receipts);
        for (size_t i = 0; i < placed.size(); ++i) {
            const BlockRow& r = placed[i];
            // Every value starts as null and only what applies is set, so cells without an amount
            // stay blank instead of showing zero.
            QVariantList values(fieldCount);
            // Date, number, reference and person stand on the first row of the block only. The
            // rows below get a space as number and person, and no date or reference.
            if (i == 0) {
                values[iDate] = voucher.Date;
                values[iNum] = voucher.Number;
                if (iRef >= 0) values[iRef] = voucher.Ref;
                values[iPerson] = voucher.Person;
            } else {
                values[iNum] = QStringLiteral(" ");
                values[iPerson] = QStringLiteral(" ");
            }
            // Only the columns that this block row has an amount for are set.
            for (auto it = amountAt.cbegin(); it != amountAt.cend(); ++it)
                if (r.Amounts.contains(it.key()))
                    values[it.value()] = QVariant::fromValue(r.Amounts.value(it.key()));
            values[iCode] = r.AcctCode;
            if (iCreditCode >= 0) values[iCreditCode] = r.CreditAcctCode;
            if (!r.Debit.isZero()) values[iDebit] = QVariant::fromValue(r.Debit);
            if (!r.Credit.isZero()) values[iCredit] = QVariant::fromValue(r.Credit);
            rows.appendRecord(values);
        }
    }
    rows.first();
    if (!receipts || !recap) return;

    // The names the recapitulation sheet shows: the chart's for the accounts, the fund's subsidiary chart's
    // for the subsidiaries (an unknown code gets none).
    sortByCode(built.Accounts);
    // Sorting waits until the last voucher has been counted, because the counting relies on fixed
    // positions.
    sortByCode(built.Subsidiaries);
    db::Query name(tr.database(), tr);
    name.setSql(QStringLiteral("SELECT FIRST 1 ACCTNAME FROM CHART WHERE ACCTCODE = ?"));
    const auto nameOf = [](db::Query& q) {
        q.open();
        const QString n = q.eof() ? QString() : q.field(0).asString().trimmed();
        q.close();
        return n;
    };
    for (CommDevRecapLine& l : built.Accounts) {
        name.bind(0, l.AcctCode);
        l.AcctName = nameOf(name);
    }
    db::Query subName(tr.database(), tr);
    subName.setSql(
        QStringLiteral("SELECT FIRST 1 ACCTNAME FROM %1 WHERE ACCTCODE = :ACCT AND SUBACCTCODE = :SUB")
            .arg(SubsidiaryTableName(s.FundCode.trimmed())));
    for (CommDevRecapLine& l : built.Subsidiaries) {
        subName.bind(QStringLiteral("ACCT"), l.AcctCode.section(u'-', 0, 0));
        // Takes everything after the first dash, so a subsidiary code with a dash of its own stays
        // whole: "110-6-2" is looked up as account 110 and subsidiary "6-2".
        subName.bind(QStringLiteral("SUB"), l.AcctCode.section(u'-', 1));
        l.AcctName = nameOf(subName);
    }
    *recap = std::move(built);
}

// Steps from fund to fund and adds each fund's sums into one list, so the fund in the selection
// does not limit the result. The sums are gathered in a local and moved over at the end; since the
// caller's recap is cleared first, an error leaves no half-built one behind.
void BuildCommDevRecap(db::Transaction& tr, CommDevJournal kind, const JournalSelection& s,
                       const QString& prefix, CommDevRecap& recap) {
    recap.clear();
    const bool check = kind == CommDevJournal::Check;
    const CommDevStatements sql = CommDevSql(kind);
    CommDevRecap built;
    QHash<QString, size_t> accountAt, subAt;
    // The statements are set once and only bound again for each fund. The accounts query stays
    // without a text for the check journal, and the loop skips it there.
    db::Query next(tr.database(), tr);
    next.setSql(sql.NextFund);
    db::Query subs(tr.database(), tr);
    subs.setSql(sql.RecapSubsidiaries);
    db::Query accounts(tr.database(), tr);
    if (!check) accounts.setSql(sql.RecapAccounts);
    QString last;
    for (;;) {
        // With vouchers in funds 101 and 102, the bounds are "!", which finds 101, then "101!",
        // which finds 102, then "102!", which finds nothing and ends the loop. Each bound must lie
        // above the fund just handled, or the loop would find it again.
        next.bind(QStringLiteral("LAST"), last.isEmpty() ? QStringLiteral("!") : last.trimmed() + u'!');
        next.open();
        if (next.eof()) {
            next.close();
            break;
        }
        last = next.field(0).asString();
        next.close();
        // A copy of the selection with only the fund exchanged, so year and month stay those asked
        // for.
        JournalSelection fund = s;
        fund.FundCode = last;
        bindMonth(subs, fund, kind);
        if (check) subs.bind(QStringLiteral("PREFIX"), prefix.trimmed());
        for (subs.open(); !subs.eof(); subs.next()) {
            const QString acct = subs.field(0).asString().trimmed();
            const Currency debit = subs.field(2).asCurrency(), credit = subs.field(3).asCurrency();
            // Each row is already a sum within one fund; equal codes of different funds are merged
            // here. 300 in one fund and 200 in another give a single line of 500.
            add(built.Subsidiaries, subAt, acct + u'-' + subs.field(1).asString().trimmed(), debit, credit);
            // The check journal's account sums are built from the same rows, so they cover just
            // the postings under the prefix: "110-62" with 300 and "110-63" with 200 make 500 for
            // account 110.
            if (check) add(built.Accounts, accountAt, acct, debit, credit);
        }
        subs.close();
        if (!check) {
            bindMonth(accounts, fund, kind);
            for (accounts.open(); !accounts.eof(); accounts.next())
                add(built.Accounts, accountAt, accounts.field(0).asString().trimmed(),
                    accounts.field(1).asCurrency(), accounts.field(2).asCurrency());
            accounts.close();
        }
    }
    sortByCode(built.Accounts);
    sortByCode(built.Subsidiaries);
    recap = std::move(built);
}

// Writes two independent lists side by side, both starting in row 4. Only the accounts get a
// total.
void WriteCommDevRecapSheet(Worksheet& sheet, const CommDevRecap& recap, const QString& title) {
    sheet.setText({1, 1}, title);
    sheet.setHorizontalAlignment(Range(1, 1, 1, 1), xlsx::HAlign::Left);
    sheet.setText({2, 1}, QStringLiteral("Code"));
    sheet.setText({2, 2}, QStringLiteral("Debit"));
    sheet.setText({2, 3}, QStringLiteral("Credit"));
    sheet.setBorder(Range(3, 1, 3, 7), BorderIndex::EdgeTop, LineStyle::Continuous);
    int row = 4;
    for (const CommDevRecapLine& l : recap.Accounts) {
        sheet.setText({row, 1}, l.AcctCode);
        amountIfPositive(sheet, {row, 2}, l.Debit);
        amountIfPositive(sheet, {row, 3}, l.Credit);
        ++row;
    }
    // The blank row after the accounts is part of the sum. Three accounts fill rows 4 to 6, row 7
    // stays blank, and row 8 holds =SUM(B4:B7). Without any account the formula is =SUM(B4:B4),
    // still a valid range that does not include its own cell.
    const int empty = row;
    sheet.setBorder(Range(empty, 1, empty, 3), BorderIndex::EdgeTop, LineStyle::Continuous);
    sheet.setText({empty + 1, 1}, QStringLiteral("TOTAL"));
    sheet.setFormula({empty + 1, 2}, QStringLiteral("=SUM(B4:B%1)").arg(empty));
    sheet.setFormula({empty + 1, 3}, QStringLiteral("=SUM(C4:C%1)").arg(empty));
    sheet.setBold(Range(empty + 1, 2, empty + 1, 3));
    row = 4;
    for (const CommDevRecapLine& l : recap.Subsidiaries) {
        sheet.setText({row, 5}, l.AcctCode);
        amountIfPositive(sheet, {row, 6}, l.Debit);
        amountIfPositive(sheet, {row, 7}, l.Credit);
        ++row;
    }
    // Either list may be the longer one. With three accounts the total is in row 8; ten
    // subsidiaries end in row 13 and leave the counter at 14, so the formats reach row 14.
    const int lastRow = std::max(row, empty + 1);
    sheet.setNumberFormat(Range(4, 2, lastRow, 3), xlsx::numfmt::Accounting2);
    sheet.setNumberFormat(Range(4, 6, lastRow, 7), xlsx::numfmt::Accounting2);
}

// Stacks both lists in the same four columns, name, code, debit and credit, so they share one row
// counter.
void WriteCommDevReceiptsRecapSheet(Worksheet& sheet, const CommDevRecap& recap) {
    sheet.setText({1, 1}, QStringLiteral("CRJ Recapitulation"));
    sheet.setHorizontalAlignment(Range(1, 1, 1, 1), xlsx::HAlign::Left);
    sheet.setColumnWidth(Range::parse(u"A:A"), 50);
    sheet.setText({2, 1}, QStringLiteral("Account Name"));
    sheet.setText({2, 2}, QStringLiteral("Code"));
    sheet.setText({2, 3}, QStringLiteral("Debit"));
    sheet.setText({2, 4}, QStringLiteral("Credit"));
    sheet.setBorder(Range(3, 1, 3, 7), BorderIndex::EdgeTop, LineStyle::Continuous);
    int row = 4;
    // Writes at the shared counter and moves it on. The subsidiaries use it too, after the counter
    // has been set below the total.
    const auto line = [&](const CommDevRecapLine& l) {
        sheet.setText({row, 1}, l.AcctName);
        sheet.setText({row, 2}, l.AcctCode);
        amountIfPositive(sheet, {row, 3}, l.Debit);
        amountIfPositive(sheet, {row, 4}, l.Credit);
        ++row;
    };
    for (const CommDevRecapLine& l : recap.Accounts)
        line(l);
    sheet.setBorder(Range(row, 1, row, 3), BorderIndex::EdgeTop, LineStyle::Continuous);
    // One row is left blank above the total. Two accounts in rows 4 and 5 put it in row 7 with
    // =SUM(C4:C6), and the subsidiaries then start in row 10, outside the sum.
    const int total = row + 1;
    sheet.setText({total, 2}, QStringLiteral("TOTAL"));
    sheet.setFormula({total, 3}, QStringLiteral("=SUM(C4:C%1)").arg(total - 1));
    sheet.setFormula({total, 4}, QStringLiteral("=SUM(D4:D%1)").arg(total - 1));
    sheet.setBold(Range(total, 3, total, 4));
    // The top edge of the row below serves as the double line under the totals.
    sheet.setBorder(Range(total + 1, 3, total + 1, 4), BorderIndex::EdgeTop, LineStyle::Double);
    row = total + 3;
    for (const CommDevRecapLine& l : recap.Subsidiaries)
        line(l);
    sheet.setNumberFormat(Range(4, 3, std::max(row, total), 4), xlsx::numfmt::Accounting2);
    sheet.setNumberFormat(Range(4, 6, std::max(row, total), 7), xlsx::numfmt::Accounting2);
}

} // namespace vantor::journals
