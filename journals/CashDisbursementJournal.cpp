/*
 * Reads one month's cash disbursement vouchers into a grid table of row blocks, describes how that
 * grid goes into the workbook, and sets the conditions of the matching recapitulation.
 * CashDisbursementSql builds four statements. LoadCSDJournal runs the voucher statement first,
 * then joins obligation numbers, subsidiary rows and lines to those vouchers in memory by trimmed
 * voucher number. The page's filters narrow only the voucher statement, so rows of other vouchers
 * are read and dropped. Each voucher's entries then pass through PlaceCSDVoucher and become table
 * records. The row table must be defined for the same columns before it is loaded, because amounts
 * find their fields by column code.
 */
#include "journals/CashDisbursementJournal.h"

#include "journals/JournalError.h"
#include "journals/Recap.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <map>

namespace vantor::journals {

using data::FieldType;

namespace {

// A voucher as read: its header fields, the first OBR number of its JEVCC rows, and its lines.
struct Voucher {
    QDate Date;
    QString Number;
    QString Center;
    QString Particulars;
    QString Ref;
    QString Officer;
    QString OBRNum;
    // LINENUM of the JEVCC row that OBRNum came from; it means something only once OBRNum is
    // filled.
    int OBRLine = 0;
    struct Line {
        int LineNum;
        QString Acct;
        QString Name;
        Currency Debit;
        Currency Credit;
    };
    // In the order the query returned them until LoadCSDJournal sorts them, as the lines statement
    // has no ORDER BY.
    std::vector<Line> Lines;
};

// One subsidiary row of a broken-down account. Acct is kept beside the map key because a row
// splits a line only if both name the same account.
struct SubRow {
    QString Acct;
    QString Sub;
    Currency Debit;
    Currency Credit;
};

// Builds the extra conditions of the voucher statement, which must know the aliases H and C. C
// comes from a left join, so a condition on kind, SDO or type also drops vouchers without a
// JEVDATACSD row: a comparison with NULL is not true. The tests that add a parameter here must
// stay the same as those in BindCSDFilters, or a parameter goes unbound.
QString filterSql(const CSDFilters& f, const QString& kind, bool repeatUnit) {
    QString sql;
    if (f.PerRange) sql += QStringLiteral(" AND H.JEVNUM >= :JEVFROM AND H.JEVNUM <= :JEVTO");
    if (f.PerCenter) sql += QStringLiteral(" AND H.COSTCENTER = :CENTER");
    if (kind != kAllKinds) sql += QStringLiteral(" AND C.KIND = :KIND");
    if (f.PerSDO) sql += QStringLiteral(" AND C.SDONUM = :SDO");
    if (f.PerType) sql += QStringLiteral(" AND C.MODE = :MODE");
    if (repeatUnit) sql += QStringLiteral(" AND H.ECONUNIT = :UNITAGAIN");
    return sql;
}

// "Enterprise" chosen: the unit's code once more, whatever the fund ("00" for a fund without units).
bool repeatsUnit(const JournalSelection& s) {
    return s.Unit == UnitChoice::Enterprise;
}

// The month's cash disbursements with one of their tables, reached by voucher number.
QString sideRows(const JournalSelection& s, const QString& columns, const QString& table,
                 const QString& alias, const QString& index, const QString& more = {}) {
    // The three-text arg() replaces its markers in one pass, so a percent sign in an inserted text
    // is not taken for a marker. `more` has to come before PLAN, which closes the statement, and
    // PLAN must name the joined table by the same alias as the FROM clause.
    return QStringLiteral("SELECT %1 FROM JEVH H JOIN %2 %3 ON %3.JEVNUM = H.JEVNUM WHERE")
               .arg(columns, table, alias) +
           JournalVoucherConditions(s) + more +
           QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), %1 INDEX (%2))").arg(alias, index);
}

template <class Row>
void forEachRow(db::Transaction& tr, const JournalSelection& s, const CSDFilters& f, const QString& kind,
                const QString& sql, Row row) {
    // The SQL is set before anything is bound, since BindCSDFilters searches the query's text for
    // its parameters. The callback gets the query standing on the current record and must leave
    // the moving to this loop.
    db::Query q(tr.database(), tr);
    q.setSql(sql);
    BindJournalVoucherConditions(q, s, QStringLiteral("CSD"));
    BindCSDFilters(q, s, f, kind);
    for (q.open(); !q.eof(); q.next())
        row(q);
}

// Leaves the cell untouched for blank text, so the single spaces that continuation rows hold in
// JEVNum and Officer do not reach the sheet.
void writeText(xlsx::Worksheet& sheet, int row, int column, const QString& text) {
    if (!text.trimmed().isEmpty()) sheet.setText({row, column}, text);
}

} // namespace

std::vector<CSDRow> PlaceCSDVoucher(const std::vector<CSDEntry>& entries, const JournalColumns& cols) {
    return PlaceVoucherBlock(entries, cols);
}

JournalLayout CashDisbursementLayout() {
    JournalLayout l;
    l.TemplateName = QStringLiteral("journal-csd.xls");
    l.JournalType = QStringLiteral("CSD");
    l.LastRowKey = QStringLiteral("CSDLASTLINE");
    l.UnitFolderAlways = true;
    l.CodeRow = 9;
    l.CodeFirstColumn = 6;
    l.CodeMaxColumn = 69;
    // The side letter in front of the account: "D50101010" without it is 50101010.
    l.PrefixLength = 1;
    l.ListWidth = 13; // the side letter and 12 characters of the account part
    l.FirstDataColumn = 7;
    l.MaxLastColumn = 26; // the total rows name the last code column by one letter
    l.CheckWholeCodes = true;
    l.SheetRowsBase = 10;
    l.PageTotalsFrom = 6;
    l.GrandTotalsFrom = 6;
    l.PageTotalRowFormat = xlsx::numfmt::Accounting0;
    l.PageTotalCodeFormat = xlsx::numfmt::General;
    l.CarryCodedColumnsOnly = true;
    l.CarryFormats = true;
    l.CarryErasesBorders = false;
    // Shared by page totals and grand totals, so a change shows in both. With t = 60 the first two
    // calls work on row 61 and the third on rows 62 to 200; column 1 is left out throughout.
    const auto totalBorders = [](xlsx::Worksheet& sheet, int t, int last) {
        JournalBorders(sheet, xlsx::Range(t + 1, 2, t + 1, last), {1, 2}, 0);
        JournalBorders(sheet, xlsx::Range(t + 1, 2, t + 1, last), {3}, 9);
        JournalBorders(sheet, xlsx::Range(t + 2, 2, 200, last), {1, 2, 3, 4, 5, 6, 7, 8}, 0);
    };
    l.PageTotalBorders = totalBorders;
    l.GrandTotalBorders = totalBorders;
    l.LimitPagesSheets = 3;
    l.ProtectLastSheet = false;
    l.AccountNameField = QStringLiteral("AcctName");
    l.DefineRows = DefineCashDisbursements;
    // Reads fields by the names DefineCashDisbursements gives them, so a renamed field must change
    // in both places.
    l.WriteFixedColumns = [](xlsx::Worksheet& sheet, int row, const data::Record& r,
                             const JournalColumns& cols, const QString&) {
        writeText(sheet, row, 1, r.asString(QStringLiteral("RespCenter")));
        const QDate date = r.asDate(QStringLiteral("Date"));
        // The date goes in as text in the default locale's short form, not as a date value.
        // Continuation rows carry no date and are skipped by the validity test.
        if (date.isValid()) sheet.setText({row, 2}, QLocale().toString(date, QLocale::ShortFormat));
        writeText(sheet, row, 3, r.asString(QStringLiteral("Ref")));
        writeText(sheet, row, 4, r.asString(QStringLiteral("JEVNum")));
        writeText(sheet, row, 5, r.asString(QStringLiteral("OBRNum")));
        writeText(sheet, row, 6, r.asString(QStringLiteral("Officer")));
        // Column 7 is also the first data column. If the template gives it an account code, it
        // holds amounts, and the particulars are left off so they do not overwrite one.
        if (cols.Code(7).isEmpty()) writeText(sheet, row, 7, r.asString(QStringLiteral("Particulars")));
    };
    return l;
}

void DefineCashDisbursements(data::MemTable& rows, const JournalColumns& cols) {
    // Starting from no fields lets the same table be defined again for a template with other
    // columns.
    rows.clearFields();
    rows.addField(QStringLiteral("Date"), FieldType::Date);
    rows.addField(QStringLiteral("RespCenter"), FieldType::Text, 20);
    rows.addField(QStringLiteral("JEVNum"), FieldType::Text, 30);
    rows.addField(QStringLiteral("OBRNum"), FieldType::Text, 25);
    rows.addField(QStringLiteral("Ref"), FieldType::Text, 70);
    rows.addField(QStringLiteral("Officer"), FieldType::Text, 100);
    rows.addField(QStringLiteral("Particulars"), FieldType::Text, 400);
    // The column code itself is the field name, for example "D50101010"; LoadCSDJournal looks the
    // fields up by it.
    for (const QString& code : cols.DebitColumns)
        rows.addField(code, FieldType::Currency);
    rows.addField(QStringLiteral("AcctCode"), FieldType::Text, 20);
    rows.addField(QStringLiteral("AcctName"), FieldType::Text, 100);
    rows.addField(QStringLiteral("DEBIT"), FieldType::Currency);
    for (const QString& code : cols.CreditColumns)
        rows.addField(code, FieldType::Currency);
    rows.addField(QStringLiteral("CREDIT"), FieldType::Currency);
}

// Fills the result by position, so the four texts must stay in the order of the struct's members.
// LoadCSDJournal likewise reads the selected columns by index, so a change to a select list must
// be made there too. The left join to CHART keeps lines whose account has no chart row, and the
// test on OBRNUM leaves out rows where it is null or empty.
CashDisbursementStatements CashDisbursementSql(const JournalSelection& s, const CSDFilters& f,
                                               const QString& kind) {
    // A JEV range forces number order even when the page asks for date order; otherwise vouchers
    // of one date follow each other by number.
    const QString order = f.PerRange || f.Order == CSDOrder::Number
                              ? QStringLiteral(" ORDER BY H.JEVNUM")
                              : QStringLiteral(" ORDER BY H.JEVDATE, H.JEVNUM");
    // Without a filter on C, a voucher lacking a JEVDATACSD row still appears, with no reference
    // or officer. One with two such rows comes back twice, which LoadCSDJournal resolves.
    return {QStringLiteral("SELECT H.JEVDATE, H.JEVNUM, H.COSTCENTER, H.PARTICULARS, C.REFNUM, C.OFFICER"
                           " FROM JEVH H LEFT JOIN JEVDATACSD C ON C.JEVNUM = H.JEVNUM WHERE") +
                JournalVoucherConditions(s) + filterSql(f, kind, repeatsUnit(s)) +
                QStringLiteral(" PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), C INDEX (JEVDATACSD_JEVNUM)))") +
                order,
            QStringLiteral("SELECT D.JEVNUM, D.LINENUM, D.ACCTCODE, A.ACCTNAME, D.DEBIT, D.CREDIT"
                           " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
                           " LEFT JOIN CHART A ON A.ACCTCODE = D.ACCTCODE WHERE") +
                JournalVoucherConditions(s) +
                QStringLiteral(" PLAN JOIN (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)),"
                               " A INDEX (CHART_ACCTCODE))"),
            sideRows(s, QStringLiteral("S.JEVNUM, S.LINENUM, S.ACCTCODE, S.SUBACCTCODE, S.DEBIT, S.CREDIT"),
                     QStringLiteral("JEVSUBS"), QStringLiteral("S"), QStringLiteral("JEVSUBS_JEVNUM")),
            sideRows(s, QStringLiteral("X.JEVNUM, X.LINENUM, X.OBRNUM"), QStringLiteral("JEVCC"),
                     QStringLiteral("X"), QStringLiteral("JEVCC_JEVNUM"),
                     QStringLiteral(" AND X.OBRNUM > ''"))};
}

void BindCSDFilters(db::Query& q, const JournalSelection& s, const CSDFilters& f, const QString& kind) {
    // Lets one call serve statements with different parameters. The test is a plain text search,
    // so a new parameter name should not be the beginning of a longer one: "JEV" would be found in
    // ":JEVFROM".
    const auto bind = [&q](bool on, const QString& name, const QString& value) {
        if (on && q.sql().contains(u':' + name)) q.bind(name, value);
    };
    bind(f.PerRange, QStringLiteral("JEVFROM"), f.From);
    bind(f.PerRange, QStringLiteral("JEVTO"), f.To);
    bind(f.PerCenter, QStringLiteral("CENTER"), f.Center);
    bind(kind != kAllKinds, QStringLiteral("KIND"), kind);
    bind(f.PerSDO, QStringLiteral("SDO"), f.SDO);
    bind(f.PerType, QStringLiteral("MODE"), f.Type);
    bind(repeatsUnit(s), QStringLiteral("UNITAGAIN"), s.EconUnit);
}

void LoadCSDJournal(db::Transaction& tr, const JournalSelection& s, const CSDFilters& f, const QString& kind,
                    const JournalColumns& cols, data::MemTable& rows) {
    // Runs before `rows` is touched, so a bad kind leaves the table as it was. Any single letter
    // passes; one that no voucher carries just gives an empty grid.
    if (kind.size() != 1 || !kind.at(0).isLetter())
        throw JournalError(QStringLiteral("\"%1\" is no kind of cash disbursement.").arg(kind));
    const CashDisbursementStatements sql = CashDisbursementSql(s, f, kind);

    // The vouchers, each once: a voucher with two JEVDATACSD rows takes its reference and officer from the
    // first.
    std::vector<Voucher> vouchers;
    // Holds positions rather than pointers, because the vector may move its elements while it
    // grows.
    std::map<QString, std::size_t> byNumber;
    forEachRow(tr, s, f, kind, sql.Vouchers, [&](db::Query& q) {
        const QString number = q.field(1).asString().trimmed();
        if (byNumber.count(number)) return;
        Voucher v;
        v.Date = q.field(0).asDateTime().date();
        v.Number = number;
        v.Center = q.field(2).asString().trimmed();
        v.Particulars = q.field(3).asString().trimmed();
        v.Ref = q.field(4).asString().trimmed();
        v.Officer = q.field(5).asString().trimmed();
        byNumber.emplace(number, vouchers.size());
        vouchers.push_back(std::move(v));
    });
    // The pointer stays good only while `vouchers` does not grow, so this is used after the
    // voucher pass has ended. Null means the voucher is not among those the filters kept.
    auto find = [&](const QString& number) -> Voucher* {
        const auto it = byNumber.find(number);
        return it == byNumber.end() ? nullptr : &vouchers[it->second];
    };
    // Clears what an earlier fill left and spares the other three statements.
    if (vouchers.empty()) {
        rows.emptyTable();
        return;
    }
    // The side statements contain no filter parameters; `find` does the narrowing instead.
    const CSDFilters none;
    // The obligation request number: the voucher's first JEVCC row that carries one.
    forEachRow(tr, s, none, kAllKinds, sql.Centers, [&](db::Query& q) {
        Voucher* v = find(q.field(0).asString().trimmed());
        const int line = q.field(1).asInt();
        if (!v || (!v->OBRNum.isEmpty() && v->OBRLine <= line)) return;
        v->OBRNum = q.field(2).asString().trimmed();
        v->OBRLine = line;
    });
    std::map<std::pair<QString, int>, std::vector<SubRow>> subs; // by voucher and line number
    // Subsidiary rows matter only to broken-down accounts, so a template without any skips the
    // query.
    if (!cols.Breakdown.isEmpty()) {
        forEachRow(tr, s, none, kAllKinds, sql.Subsidiaries, [&](db::Query& q) {
            const QString number = q.field(0).asString().trimmed();
            const QString acct = q.field(2).asString().trimmed();
            if (!find(number) || !cols.IsBrokenDown(acct)) return;
            subs[{number, q.field(1).asInt()}].push_back(
                {acct, q.field(3).asString().trimmed(), q.field(4).asCurrency(), q.field(5).asCurrency()});
        });
        // Orders the rows of a line by subsidiary code; rows with the same code keep the order in
        // which they were read.
        for (auto& [key, list] : subs)
            std::stable_sort(list.begin(), list.end(),
                             [](const SubRow& a, const SubRow& b) { return a.Sub < b.Sub; });
    }
    forEachRow(tr, s, none, kAllKinds, sql.Lines, [&](db::Query& q) {
        if (Voucher* v = find(q.field(0).asString().trimmed()))
            v->Lines.push_back({q.field(1).asInt(), q.field(2).asString().trimmed(),
                                q.field(3).asString().trimmed(), q.field(4).asCurrency(),
                                q.field(5).asCurrency()});
    });

    // The field positions are looked up once here, which relies on `rows` already being defined
    // for `cols`.
    const int fieldCount = rows.fields().size();
    auto at = [&](const QString& name) { return rows.fieldIndex(name); };
    const int iDate = at(QStringLiteral("Date")), iCenter = at(QStringLiteral("RespCenter")),
              iNum = at(QStringLiteral("JEVNum")), iOBR = at(QStringLiteral("OBRNum")),
              iRef = at(QStringLiteral("Ref")), iOfficer = at(QStringLiteral("Officer")),
              iPart = at(QStringLiteral("Particulars")), iCode = at(QStringLiteral("AcctCode")),
              iName = at(QStringLiteral("AcctName")), iDebit = at(QStringLiteral("DEBIT")),
              iCredit = at(QStringLiteral("CREDIT"));
    // Column code to field position, for debit and credit columns together; the side letter keeps
    // the same account on the two sides apart.
    QHash<QString, int> amountAt;
    for (const QStringList* side : {&cols.DebitColumns, &cols.CreditColumns})
        for (const QString& code : *side)
            amountAt.insert(code, at(code));

    rows.emptyTable();
    for (Voucher& v : vouchers) {
        // Placement depends on the order of entries, so sorting by account (as text) and then line
        // number gives the same block however the query returned the lines.
        std::stable_sort(v.Lines.begin(), v.Lines.end(), [](const Voucher::Line& a, const Voucher::Line& b) {
            return a.Acct != b.Acct ? a.Acct < b.Acct : a.LineNum < b.LineNum;
        });
        std::vector<CSDEntry> entries;
        for (const Voucher::Line& line : v.Lines) {
            // An account that is not broken down goes straight to the end iterator and is placed
            // whole.
            const auto it = cols.IsBrokenDown(line.Acct) ? subs.find({v.Number, line.LineNum}) : subs.end();
            bool split = false;
            if (it != subs.end())
                for (const SubRow& sr : it->second)
                    if (sr.Acct == line.Acct) {
                        // The subsidiary amounts stand in for the line's own, which is then not
                        // placed as well. Account 10301010 with subsidiary 005 becomes
                        // "10301010-005", the form a column such as "D10301010-005" names.
                        entries.push_back({line.Acct + u'-' + sr.Sub, line.Name, sr.Debit, sr.Credit});
                        split = true;
                    }
            // A broken-down account's line without subsidiary rows is placed whole, so the grid and the
            // workbook agree with the recapitulation.
            if (!split) entries.push_back({line.Acct, line.Name, line.Debit, line.Credit});
        }
        // A voucher without lines still gets one row, so it shows in the journal with its header
        // fields.
        const std::vector<CSDRow> placed = PlaceCSDVoucher(entries, cols);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const CSDRow& r = placed[i];
            // Starts with invalid variants, so fields not set below, such as Date on a
            // continuation row, stay empty.
            QVariantList values(fieldCount);
            // The responsibility center is repeated on all rows of the block, unlike the other
            // header fields.
            values[iCenter] = v.Center;
            if (i == 0) {
                values[iDate] = v.Date;
                values[iNum] = v.Number;
                values[iOBR] = v.OBRNum;
                values[iRef] = v.Ref;
                values[iOfficer] = v.Officer;
                values[iPart] = v.Particulars;
            } else {
                values[iNum] = QStringLiteral(" "); // a continuation row
                values[iOfficer] = QStringLiteral(" ");
            }
            // Sets all amount columns; a code the row has no amount for gets a default Currency.
            for (auto it = amountAt.cbegin(); it != amountAt.cend(); ++it)
                values[it.value()] = QVariant::fromValue(r.Amounts.value(it.key()));
            values[iCode] = r.AcctCode;
            values[iName] = r.AcctName;
            values[iDebit] = QVariant::fromValue(r.Debit);
            values[iCredit] = QVariant::fromValue(r.Credit);
            rows.appendRecord(values);
        }
    }
    // Appending leaves the table at its end, so it is put back on the first record for the caller.
    rows.first();
}

RecapFilters CSDRecapFilters(const JournalSelection& s, const CSDFilters& f) {
    // These conditions sit in statements that sum amounts. With both SDO and type chosen, a single
    // JEVDATACSD row has to match both, as in the grid's join.
    QString common;
    if (f.PerRange) common += QStringLiteral(" AND H.JEVNUM >= :JEVFROM AND H.JEVNUM <= :JEVTO");
    if (f.PerCenter) common += QStringLiteral(" AND H.COSTCENTER = :CENTER");
    // The side row is tested on its own, so a voucher with two of them counts once.
    if (f.PerSDO || f.PerType)
        common += QStringLiteral(" AND EXISTS (SELECT 1 FROM JEVDATACSD C WHERE C.JEVNUM = H.JEVNUM") +
                  (f.PerSDO ? QStringLiteral(" AND C.SDONUM = :SDO") : QString()) +
                  (f.PerType ? QStringLiteral(" AND C.MODE = :MODE") : QString()) +
                  QStringLiteral(" PLAN (C INDEX (JEVDATACSD_JEVNUM)))");
    RecapFilters n;
    n.Accounts = common + (repeatsUnit(s) ? QStringLiteral(" AND H.ECONUNIT = :UNITAGAIN") : QString());
    n.Subsidiaries = common;
    // A trimmed copy, so the caller's filters keep the SDO text as typed for the grid.
    CSDFilters bound = f;
    bound.SDO = f.SDO.trimmed();
    // Captures copies, since the function object outlives this call and its reference parameters.
    // Passing kAllKinds leaves the kind unbound, and the subsidiary condition's missing UNITAGAIN
    // is skipped by the text search in BindCSDFilters.
    n.Bind = [s, bound](db::Query& q) { BindCSDFilters(q, s, bound, kAllKinds); };
    return n;
}

void BuildCSDRecap(db::Transaction& tr, const JournalSelection& s, const CSDFilters& f, RecapTables& recap) {
    BuildJournalRecap(tr, s, QStringLiteral("CSD"), recap, CSDRecapFilters(s, f));
}

// The definition must come before the load, which looks fields up by name. `kind` narrows the grid
// alone: with "W" the grid shows wages, while the recapitulation still covers all kinds the other
// filters keep. If the load throws, the recapitulation is not built.
void FillCSDAndRecap(db::Transaction& tr, const JournalSelection& s, const CSDFilters& f, const QString& kind,
                     const JournalColumns& cols, data::MemTable& rows, RecapTables& recap) {
    DefineCashDisbursements(rows, cols);
    LoadCSDJournal(tr, s, f, kind, cols, rows);
    BuildCSDRecap(tr, s, f, recap);
}

} // namespace vantor::journals
