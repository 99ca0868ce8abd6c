/*
 * Builds the check disbursement journal: selects the month's check vouchers by the page's filters,
 * places their lines in the template's columns and describes the workbook's layout.
 * FillCheckDisbursements reads the vouchers first, then attaches lines, subsidiaries and
 * obligation requests by voucher number. The filters act on the voucher statement alone; the other
 * statements return the whole month, and rows of vouchers not in the list are dropped. The
 * recapitulation runs its own queries with conditions from the same headerConditions.
 * DefineCheckDisbursements has to run before the fill, with the same columns.
 */
#include "journals/CheckDisbursementJournal.h"

#include "journals/JournalError.h"
#include "journals/LastRow.h"
#include "journals/Recap.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace vantor::journals {

using data::FieldType;

namespace {

struct Line {
    int LineNum = 0;
    QString AcctCode;
    QString AcctName;
    Currency Debit;
    Currency Credit;
};

// The account stays with the row because the grouping key holds only voucher and line number, and
// a line is split only by rows of its own account.
struct SubRow {
    QString Acct;
    QString Sub;
    Currency Debit;
    Currency Credit;
};

// A voucher of the list with its check data and lines as read.
struct Voucher {
    QDate Date; // JEVDATE, its day and its time
    QTime Time;
    QString Number;
    QString CenterName;
    QString Particulars;
    QString CheckNum;
    QDateTime CheckDate;
    QString Payee;
    QString DVNum;
    QString ObRNum;
    // Line number of the center row that gave ObRNum; it has no meaning while ObRNum is empty.
    int ObRLine = 0;
    std::vector<Line> Lines;
};

template <class Row>
void forEachRow(db::Transaction& tr, const JournalSelection& s, const CheckDisbursementFilters& f,
                const QString& sql, Row row) {
    db::Query q(tr.database(), tr);
    q.setSql(sql);
    // Comes after setSql, because the binding reads the statement's text to find out which filter
    // parameters it holds. That lets one call serve the voucher statement and the three without
    // filters.
    BindCheckDisbursementParams(q, s, f);
    for (q.open(); !q.eof(); q.next())
        row(q);
}

// A table of the month's check disbursements reached by voucher number.
QString sideRows(const JournalSelection& s, const QString& columns, const QString& table,
                 const QString& alias, const QString& index, const QString& more = {}) {
    // `more` lands between the voucher conditions and the PLAN, so it must begin with " AND". The
    // table's alias is used both for the join and in the PLAN, and has to match the one in
    // `columns` and `more`.
    return QStringLiteral("SELECT %1 FROM JEVH H JOIN %2 %3 ON %3.JEVNUM = H.JEVNUM WHERE")
               .arg(columns, table, alias) +
           JournalVoucherConditions(s) + more +
           QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), %1 INDEX (%2))").arg(alias, index);
}

// The conditions the filters put on the header H: a subsidiary row of the bank's account and subsidiary, the
// center, with `perMode` a check data row of the type, and with `repeatUnit` and "Enterprise" chosen once
// more the unit's code. The per-voucher tests reach their tables by voucher number only.
QString headerConditions(const JournalSelection& s, const CheckDisbursementFilters& f, bool perMode,
                         bool repeatUnit) {
    QString sql;
    // EXISTS keeps a voucher to one result even when several subsidiary rows match, where a join
    // would repeat it and count its amounts more than once.
    if (f.PerBank)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM JEVSUBS B WHERE B.JEVNUM = H.JEVNUM"
                              " AND B.ACCTCODE = :BANKACCT AND B.SUBACCTCODE = :BANKSUB"
                              " PLAN (B INDEX (JEVSUBS_JEVNUM)))");
    if (f.SelectCenter) sql += QStringLiteral(" AND H.COSTCENTER = :CENTER");
    if (perMode && f.PerType)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM JEVDATACKD M WHERE M.JEVNUM = H.JEVNUM"
                              " AND M.MODE = :MODE PLAN (M INDEX (JEVDATACKD_JEVNUM)))");
    // The unit has a parameter name of its own here, so statements built without this condition
    // simply lack it and the binding passes it by.
    if (repeatUnit && s.Unit == UnitChoice::Enterprise) sql += QStringLiteral(" AND H.ECONUNIT = :UNITAGAIN");
    return sql;
}

// The header conditions' parameters as the recapitulation compares them (the bank's subsidiary and the
// center trimmed); a parameter the statement lacks is skipped.
void bindHeaderConditions(db::Query& q, const JournalSelection& s, const CheckDisbursementFilters& f) {
    const auto bind = [&](const char* name, const QString& value) {
        // The name is searched for as plain text, so no parameter may begin with another's name:
        // with both :CENTER and a longer :CENTERNAME, the first would seem present wherever the
        // second is.
        if (q.sql().contains(u':' + QLatin1String(name))) q.bind(QLatin1String(name), value);
    };
    bind("BANKACCT", f.BankAcctCode);
    bind("BANKSUB", f.BankSubCode.trimmed());
    bind("CENTER", f.Center.trimmed());
    bind("MODE", f.Type);
    bind("UNITAGAIN", s.EconUnit);
}

QString dateText(const QDate& date) {
    // An invalid date gives an empty text, which setIfAny then does not write, so a voucher
    // without a check date leaves the template's cell alone.
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

void setIfAny(xlsx::Worksheet& sheet, int row, int column, const QString& text) {
    // Trimming is only for the test; a text that passes is written with its own spaces.
    if (!text.trimmed().isEmpty()) sheet.setText({row, column}, text);
}

const QString kCodeRowMarker = QStringLiteral("OBRNUM");
// Code reading starts at column 7, so G and H are the two code columns before the amounts, and the
// only ones where the marker is accepted.
constexpr int kFirstAmountColumn = 9; // I

} // namespace

std::vector<CheckRow> PlaceCheckDisbursement(const std::vector<CheckEntry>& entries,
                                             const JournalColumns& cols) {
    return PlaceVoucherBlock(entries, cols);
}

QString CheckTypeSuffix(const CheckDisbursementFilters& f) {
    // The space in front belongs to the suffix: type "MOOE" gives " MOOE", and the template
    // becomes "journal-ckd MOOE.xls". Without a type the name closes up with no trailing space.
    return f.PerType && !f.Type.isEmpty() ? u' ' + f.Type : QString();
}

QString CheckDisbursementEditName(const QString& bankSubCode, const CheckDisbursementFilters& f) {
    // The code becomes part of a file name, so dots, slashes and spaces are refused with an error
    // instead of being removed. Bank code "1234" with type "PS" gives "journal-ckd1234 PS.xls"; an
    // empty code is accepted and adds nothing.
    static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9]{1,15}$"));
    if (!bankSubCode.isEmpty() && !code.match(bankSubCode).hasMatch())
        throw JournalError(
            QStringLiteral(
                "\"%1\" cannot name a template: a bank sub-account code is 1 to 15 letters or digits.")
                .arg(bankSubCode));
    return QStringLiteral("journal-ckd") + bankSubCode + CheckTypeSuffix(f) + QStringLiteral(".xls");
}

QString CheckDisbursementTemplateName(bool multi, const CheckDisbursementFilters& f) {
    // The bank's code goes into the name only when both conditions hold. Otherwise an empty code
    // is passed, so a malformed one raises no error when it is not used.
    return CheckDisbursementEditName(f.PerBank && multi ? f.BankSubCode : QString(), f);
}

void SetCheckDisbursementHeader(JournalLayout& layout, bool multi, const CheckDisbursementFilters& f) {
    // Clearing first lets the same layout be set again for other filters without keeping the cells
    // of the earlier choice.
    layout.HeaderCells.clear();
    if (f.PerBank && multi) layout.HeaderCells.append({QStringLiteral("C5"), f.BankSubCode});
    if (f.PerType) layout.HeaderCells.append({QStringLiteral("D5"), f.Type});
}

JournalLayout CheckDisbursementLayout(PayeeStyle payee) {
    JournalLayout l;
    l.TemplateName = QStringLiteral("journal-ckd.xls");
    l.JournalType = QStringLiteral("CKD");
    l.LastRowKey = QStringLiteral("CKDLASTLINE");
    l.UnitFolderAlways = true;
    l.OutputNameBlank = false;
    l.HeadingCell = QStringLiteral("A2");
    l.PeriodCell = QStringLiteral("A3");
    l.FundCell = QStringLiteral("B5");
    l.SheetNoCell = QStringLiteral("O4");
    l.CodeRow = 9;
    // Earlier than the first amount column, so that a marker in G or H is read along with the
    // codes.
    l.CodeFirstColumn = 7;
    l.PrefixLength = 1;
    l.ListWidth = 30;
    l.FirstDataColumn = kFirstAmountColumn;
    l.MaxLastColumn = 52; // AZ
    l.LabelFirstColumn = 2;
    l.LabelLastColumn = 5;
    l.AccountCodeWord = QStringLiteral("ACCTCODE");
    l.AccountNameField = QStringLiteral("AcctName");
    l.CheckWholeCodes = true;
    l.SheetRowsBase = 10;
    l.PageTotalsFrom = 11;
    l.GrandTotalsFrom = 6;
    l.PageTotalRowFormatFrom = 8;
    l.PageTotalRowFormat = xlsx::numfmt::Accounting0;
    l.PageTotalCodeFormat = xlsx::numfmt::General;
    l.CarryFormats = true;
    l.CarryErasesBorders = false;
    l.RecapTotalBold = false;
    l.ProtectRecapAlways = true;
    l.ProtectFullSheets = false;
    l.ProtectLastSheet = true;
    l.LimitPagesSheets = 2;
    // The calls overlap, so their order matters: the first covers rows t to 200, the second rows
    // 10 to t, and the rest only the total row t, which must get its own settings after the wider
    // ranges have touched it.
    l.PageTotalBorders = [](xlsx::Worksheet& sheet, int t, int last) {
        using xlsx::Range;
        JournalBorders(sheet, Range(t, 2, 200, last), {1, 2, 3, 4}, 0);
        JournalBorders(sheet, Range(10, 2, t, last), {1, 2, 3, 4}, 1);
        JournalBorders(sheet, Range(t, 2, t, last), {3}, 1);
        JournalBorders(sheet, Range(t, 2, t, last), {4}, 9);
        JournalBorders(sheet, Range(t, 2, t, last), {-4131, -4160, -4152}, 2);
        JournalBorders(sheet, Range(t, 2, t, last), {-4107}, -4119);
    };
    // Here too the wide ranges come first: everything below row g, then the body from row 10, just
    // under the code row, down to g. Row g + 1 is set last because the first call already covered
    // it.
    l.GrandTotalBorders = [](xlsx::Worksheet& sheet, int g, int last) {
        using xlsx::Range;
        JournalBorders(sheet, Range(g + 1, 2, 200, last), {1, 2, 3, 4, 5, 6, 7, 8}, 0);
        JournalBorders(sheet, Range(10, 2, g, last), {1, 2, 3}, 1);
        JournalBorders(sheet, Range(g + 1, 2, g + 1, last), {1, 2}, 0);
        JournalBorders(sheet, Range(g + 1, 2, g + 1, last), {3}, 9);
    };
    l.CheckColumns = [](const JournalColumns& cols) {
        // The amount columns take numbers: an obligation-request column there would be read as one.
        for (int c = kFirstAmountColumn; c <= cols.LastColumn; ++c)
            if (cols.Code(c) == kCodeRowMarker)
                throw JournalError(QStringLiteral("The template's code row 9 marks column %1 \"OBRNUM\"; the "
                                                  "obligation request number can go into G or H only.")
                                       .arg(xlsx::columnName(c)));
    };
    l.DefineRows = DefineCheckDisbursements;
    // The payee style is captured by value, because the layout keeps this function after
    // CheckDisbursementLayout has returned.
    l.WriteFixedColumns = [payee](xlsx::Worksheet& sheet, int row, const data::Record& r,
                                  const JournalColumns& cols, const QString& heading) {
        const QDate date = r.asDate(QStringLiteral("Date"));
        if (date.isValid()) sheet.setText({row, 2}, dateText(date));
        setIfAny(sheet, row, 3, r.asString(QStringLiteral("CheckNum")));
        setIfAny(sheet, row, 4, dateText(r.asDateTime(QStringLiteral("CheckDate")).date()));
        setIfAny(sheet, row, 5, r.asString(QStringLiteral("DVNum")));
        setIfAny(sheet, row, 6, r.asString(QStringLiteral("JEVNum")));
        const QString obr = r.asString(QStringLiteral("ObRNum"));
        sheet.setText({row, 9}, obr.isEmpty() ? QStringLiteral(" ") : obr);
        const QString name = r.asString(QStringLiteral("Payee"));
        const QString particulars = r.asString(QStringLiteral("Particulars"));
        // The style decides whether G holds both texts, or the payee alone, and whether H is used.
        // Merged turns "City Water" and "May bill" into "City Water- May bill". A continuation row
        // has a single space as payee and no particulars, so it writes nothing in any of the three
        // styles.
        switch (payee) {
        case PayeeStyle::Merged:
            if (!name.trimmed().isEmpty())
                sheet.setText({row, 7}, name + QStringLiteral("- ") + particulars);
            else // a voucher without a payee still shows what it paid for
                setIfAny(sheet, row, 7, particulars);
            break;
        case PayeeStyle::PayeeAndParticulars:
            setIfAny(sheet, row, 7, name);
            setIfAny(sheet, row, 8, particulars);
            break;
        case PayeeStyle::Payee:
            setIfAny(sheet, row, 7, name);
            break;
        }
        // Runs after the payee has been written, so in a marked column the obligation request
        // replaces a payee or particulars put into the same cell. The second limit stops the loop
        // when the template's codes end before column I.
        for (int c = cols.FirstColumn; c < kFirstAmountColumn && c <= cols.LastColumn; ++c)
            if (cols.Code(c) == kCodeRowMarker) setIfAny(sheet, row, c, obr);
        // The heading is raised to upper case first, so the two words are found however it was
        // typed.
        const QString h = heading.toUpper();
        if (h.contains(QLatin1String("QUIRAN")) || h.contains(QLatin1String("FENTROVAL")))
            sheet.setText({row, 10}, r.asString(QStringLiteral("RespCenter")));
    };
    return l;
}

void DefineCheckDisbursements(data::MemTable& rows, const JournalColumns& cols) {
    rows.clearFields();
    rows.addField(QStringLiteral("RespCenter"), FieldType::Text, 100);
    rows.addField(QStringLiteral("Date"), FieldType::Date);
    rows.addField(QStringLiteral("JEVNum"), FieldType::Text, 30);
    rows.addField(QStringLiteral("DVNum"), FieldType::Text, 20);
    rows.addField(QStringLiteral("ObRNum"), FieldType::Text, 25);
    rows.addField(QStringLiteral("CheckNum"), FieldType::Text, 20);
    rows.addField(QStringLiteral("CheckDate"), FieldType::DateTime);
    rows.addField(QStringLiteral("Payee"), FieldType::Text, 200);
    rows.addField(QStringLiteral("Particulars"), FieldType::Text, 1000);
    // There is one set of sundry fields, divided like the amounts: AcctCode, AcctName and DEBIT
    // follow the debit columns, and CREDIT closes the credit columns. The fill finds them by name,
    // so these names must stay the same in both places.
    for (const QString& code : cols.DebitColumns)
        rows.addField(code, FieldType::Currency);
    rows.addField(QStringLiteral("AcctCode"), FieldType::Text, 30);
    rows.addField(QStringLiteral("AcctName"), FieldType::Text, 100);
    rows.addField(QStringLiteral("DEBIT"), FieldType::Currency);
    for (const QString& code : cols.CreditColumns)
        rows.addField(code, FieldType::Currency);
    rows.addField(QStringLiteral("CREDIT"), FieldType::Currency);
}

CheckDisbursementStatements CheckDisbursementSql(const JournalSelection& s,
                                                 const CheckDisbursementFilters& f) {
    // Check data is left-joined, so a voucher without any is normally kept. Either of the two
    // conditions on K turns that around: its NULL columns fail the comparison and the voucher
    // drops out.
    QString filters;
    if (f.SelectRCI) filters += QStringLiteral(" AND K.RCINUM = :RCI");
    if (f.PerType) filters += QStringLiteral(" AND K.MODE = :MODE");
    filters += headerConditions(s, f, false, true); // the grid tests the check data row it shows
    CheckDisbursementStatements sql;
    // A voucher with several checks comes back once for each. The type and RCI conditions are
    // applied before the fill picks the first of them, so the check shown is one that meets the
    // filters.
    sql.Vouchers =
        QStringLiteral("SELECT H.JEVNUM, H.JEVDATE, H.PARTICULARS, C.NAME, K.CHECKNUM, K.CHECKDATE,"
                       " K.PAYEE, K.DVNUM FROM JEVH H"
                       " LEFT JOIN JEVDATACKD K ON K.JEVNUM = H.JEVNUM"
                       " LEFT JOIN COSTCENTER C ON C.CENTERCODE = H.COSTCENTER WHERE") +
        JournalVoucherConditions(s) + filters +
        // The page's order is applied to the vouchers read (FillCheckDisbursements), not by sorting their
        // wide rows here.
        QStringLiteral(" PLAN JOIN (JOIN (H INDEX (JEVH_FUND_DATE), K INDEX (JEVDATACKD_JEVNUM)),"
                       " C INDEX (UQ_COSTCENTER))");
    // The lines, and the two statements after them, are not narrowed by the page's filters; the
    // fill discards what belongs to vouchers outside the list.
    sql.Lines = sideRows(s, QStringLiteral("D.JEVNUM, D.LINENUM, D.ACCTCODE, D.ACCOUNT, D.DEBIT, D.CREDIT"),
                         QStringLiteral("JEVD"), QStringLiteral("D"), QStringLiteral("JEVD_JEVNUM"));
    sql.Subsidiaries =
        sideRows(s, QStringLiteral("S.JEVNUM, S.LINENUM, S.ACCTCODE, S.SUBACCTCODE, S.DEBIT, S.CREDIT"),
                 QStringLiteral("JEVSUBS"), QStringLiteral("S"), QStringLiteral("JEVSUBS_JEVNUM"));
    // Only center rows with an obligation request are fetched, as the fill takes nothing else from
    // this table; a NULL fails the comparison as well.
    sql.Centers =
        sideRows(s, QStringLiteral("C.JEVNUM, C.LINENUM, C.OBRNUM"), QStringLiteral("JEVCC"),
                 QStringLiteral("C"), QStringLiteral("JEVCC_JEVNUM"), QStringLiteral(" AND C.OBRNUM > ''"));
    return sql;
}

void BindCheckDisbursementParams(db::Query& q, const JournalSelection& s, const CheckDisbursementFilters& f) {
    BindJournalVoucherConditions(q, s, QStringLiteral("CKD"));
    bindHeaderConditions(q, s, f);
    const auto bind = [&](const char* name, const QString& value) {
        if (q.sql().contains(u':' + QLatin1String(name))) q.bind(QLatin1String(name), value);
    };
    bind("RCI", f.RCI);
    // This and the center must come after bindHeaderConditions, which binds the same two
    // parameters trimmed; for the grid the untrimmed text has to be the last one bound.
    bind("BANKSUB", f.BankSubCode); // as typed: the grid compares the text itself
    bind("CENTER", f.Center);
}

void FillCheckDisbursements(db::Transaction& tr, const JournalSelection& s, const CheckDisbursementFilters& f,
                            const JournalColumns& cols, data::MemTable& rows) {
    const CheckDisbursementStatements sql = CheckDisbursementSql(s, f);

    std::vector<Voucher> vouchers;
    // Serves twice: while reading, it tells whether a voucher is already listed; after the sort,
    // it leads from a number to the voucher's place.
    QHash<QString, std::size_t> byNumber;
    forEachRow(tr, s, f, sql.Vouchers, [&](db::Query& q) {
        const QString number = q.field(0).asString().trimmed();
        // Only a voucher's first check-data row counts; further checks are not listed again.
        if (byNumber.contains(number)) return;
        Voucher v;
        v.Number = number;
        v.Date = q.field(1).asDate();
        v.Time = q.field(1).asTime();
        v.Particulars = q.field(2).asString().trimmed();
        v.CenterName = q.field(3).asString().trimmed();
        v.CheckNum = q.field(4).asString().trimmed();
        // Only the day is kept. A NULL leaves the value invalid, and the field is then not set
        // when the row is built.
        if (!q.field(5).isNull()) v.CheckDate = QDateTime(q.field(5).asDate(), QTime(0, 0));
        v.Payee = q.field(6).asString().trimmed();
        v.DVNum = q.field(7).asString().trimmed();
        byNumber.insert(number, vouchers.size());
        vouchers.push_back(std::move(v));
    });
    // The page's order: by date, by check number or by number, each then by number; none keeps the order
    // read.
    const auto numberOrder = [](const Voucher& a, const Voucher& b) { return a.Number < b.Number; };
    switch (f.Order) {
    case CheckOrder::Date:
        std::stable_sort(vouchers.begin(), vouchers.end(), [&](const Voucher& a, const Voucher& b) {
            // Vouchers of one day go by their time first, and the number decides only when the
            // times agree too.
            if (a.Date != b.Date) return a.Date < b.Date;
            return a.Time != b.Time ? a.Time < b.Time : numberOrder(a, b);
        });
        break;
    case CheckOrder::CheckNum:
        std::stable_sort(vouchers.begin(), vouchers.end(), [&](const Voucher& a, const Voucher& b) {
            // Check numbers are compared as text, so "1000" comes before "999"; vouchers without a
            // check number come first.
            return a.CheckNum != b.CheckNum ? a.CheckNum < b.CheckNum : numberOrder(a, b);
        });
        break;
    case CheckOrder::JEVNum:
        std::stable_sort(vouchers.begin(), vouchers.end(), numberOrder);
        break;
    case CheckOrder::None:
        break;
    }
    // Sorting has moved the vouchers, so the positions noted while reading are out of date.
    // Without this step the rows read from here on would be attached to the wrong vouchers.
    for (std::size_t i = 0; i < vouchers.size(); ++i)
        byNumber[vouchers[i].Number] = i;
    auto find = [&](const QString& number) -> Voucher* {
        const auto it = byNumber.constFind(number);
        // The list no longer grows or moves from here on, so the pointer can be used while rows
        // are attached.
        return it == byNumber.cend() ? nullptr : &vouchers[it.value()];
    };
    // The obligation request of the voucher's first center row (by line) that has one.
    forEachRow(tr, s, f, sql.Centers, [&](db::Query& q) {
        Voucher* v = find(q.field(0).asString().trimmed());
        const int line = q.field(1).asInt();
        if (!v || (!v->ObRNum.isEmpty() && v->ObRLine <= line)) return;
        v->ObRNum = q.field(2).asString().trimmed();
        v->ObRLine = line;
    });
    forEachRow(tr, s, f, sql.Lines, [&](db::Query& q) {
        if (Voucher* v = find(q.field(0).asString().trimmed()))
            v->Lines.push_back({q.field(1).asInt(), q.field(2).asString().trimmed(),
                                q.field(3).asString().trimmed(), q.field(4).asCurrency(),
                                q.field(5).asCurrency()});
    });
    const QString subsAlways = ConfigText(tr, QStringLiteral("SUBSALWAYS"));
    auto splits = [&](const QString& acct) {
        // An account is split when the template breaks it down or when its code occurs in the
        // SUBSALWAYS setting. The test for an empty code is needed because any text contains the
        // empty string.
        return cols.IsBrokenDown(acct) || (!acct.isEmpty() && subsAlways.contains(acct));
    };
    std::map<std::pair<QString, int>, std::vector<SubRow>> subs; // by voucher and line number
    forEachRow(tr, s, f, sql.Subsidiaries, [&](db::Query& q) {
        const QString acct = q.field(2).asString().trimmed();
        // Rows that could not be used are dropped here: accounts that are not split, and vouchers
        // the filters left out, since this statement returns the whole month.
        if (!splits(acct) || !find(q.field(0).asString().trimmed())) return;
        subs[{q.field(0).asString().trimmed(), q.field(1).asInt()}].push_back(
            {acct, q.field(3).asString().trimmed(), q.field(4).asCurrency(), q.field(5).asCurrency()});
    });
    // Puts the subsidiaries of a line in code order, which is the order in which they are placed.
    for (auto& [key, list] : subs)
        std::stable_sort(list.begin(), list.end(),
                         [](const SubRow& a, const SubRow& b) { return a.Sub < b.Sub; });

    const int fieldCount = rows.fields().size();
    // Positions are looked up once before the loop, as each row is appended as one list of values
    // in field order. A field renamed in DefineCheckDisbursements has to be renamed here too.
    auto at = [&](const QString& name) { return rows.fieldIndex(name); };
    const int iCenter = at(QStringLiteral("RespCenter")), iDate = at(QStringLiteral("Date")),
              iNum = at(QStringLiteral("JEVNum")), iDV = at(QStringLiteral("DVNum")),
              iObR = at(QStringLiteral("ObRNum")), iCheck = at(QStringLiteral("CheckNum")),
              iCheckDate = at(QStringLiteral("CheckDate")), iPayee = at(QStringLiteral("Payee")),
              iParticulars = at(QStringLiteral("Particulars")), iCode = at(QStringLiteral("AcctCode")),
              iName = at(QStringLiteral("AcctName")), iDebit = at(QStringLiteral("DEBIT")),
              iCredit = at(QStringLiteral("CREDIT"));
    // Covers the template's amount columns on both sides. A code has a position only if the table
    // was defined from the same `cols`.
    QHash<QString, int> amountAt;
    for (const QStringList* side : {&cols.DebitColumns, &cols.CreditColumns})
        for (const QString& code : *side)
            amountAt.insert(code, at(code));

    rows.emptyTable();
    for (Voucher& v : vouchers) {
        // The entries built from these lines carry no line number, so the order given here is the
        // one the placement sees.
        std::stable_sort(v.Lines.begin(), v.Lines.end(),
                         [](const Line& a, const Line& b) { return a.LineNum < b.LineNum; });
        std::vector<CheckEntry> entries;
        for (const Line& line : v.Lines) {
            // Accounts that are not split skip the lookup. The key uses the trimmed number, as it
            // did when the rows were stored.
            const auto it = splits(line.AcctCode) ? subs.find({v.Number, line.LineNum}) : subs.end();
            bool split = false;
            if (it != subs.end())
                for (const SubRow& sr : it->second)
                    if (sr.Acct == line.AcctCode) {
                        // The amounts are those of the subsidiary rows: a line with a debit of 900
                        // and subsidiaries A of 600 and B of 300 gives two entries, "account-A"
                        // and "account-B", and the 900 itself is not placed.
                        entries.push_back(
                            {line.AcctCode + u'-' + sr.Sub, line.AcctName, sr.Debit, sr.Credit});
                        split = true;
                    }
            // A line of such an account without subsidiary rows is placed whole, so the grid and the workbook
            // agree with the recapitulation.
            if (!split) entries.push_back({line.AcctCode, line.AcctName, line.Debit, line.Credit});
        }
        const std::vector<CheckRow> placed = PlaceCheckDisbursement(entries, cols);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const CheckRow& r = placed[i];
            QVariantList values(fieldCount);
            // The voucher's own data stands on its first row only. Later rows get a space as
            // number and payee, and their dates, check, voucher and obligation fields stay unset.
            if (i == 0) {
                values[iCenter] = v.CenterName;
                values[iDate] = v.Date;
                values[iNum] = v.Number;
                values[iDV] = v.DVNum;
                values[iObR] = v.ObRNum;
                values[iCheck] = v.CheckNum;
                if (v.CheckDate.isValid()) values[iCheckDate] = v.CheckDate;
                values[iPayee] = v.Payee;
                values[iParticulars] = v.Particulars;
            } else {
                values[iNum] = QStringLiteral(" ");
                values[iPayee] = QStringLiteral(" ");
            }
            // Amounts are copied by column code; a column this row does not use gets zero rather
            // than staying NULL.
            for (auto it = amountAt.cbegin(); it != amountAt.cend(); ++it)
                values[it.value()] = QVariant::fromValue(r.Amounts.value(it.key()));
            values[iCode] = r.AcctCode;
            values[iName] = r.AcctName;
            values[iDebit] = QVariant::fromValue(r.Debit);
            values[iCredit] = QVariant::fromValue(r.Credit);
            rows.appendRecord(values);
        }
    }
    rows.first();
}

RecapFilters CheckDisbursementRecapFilters(const JournalSelection& s, const CheckDisbursementFilters& f) {
    RecapFilters r;
    r.OuterJoins = true;
    // The grid tests the type on the check row it shows, but here it is tested with EXISTS, so a
    // voucher counts as soon as one of its check rows has the chosen type.
    r.Accounts = headerConditions(s, f, true, true);
    // Built without the repeated unit condition, so this text has no :UNITAGAIN; the shared Bind
    // copes because it first looks for each parameter in the statement.
    r.Subsidiaries = headerConditions(s, f, true, false);
    // The selection and filters are captured as copies, because Bind is called after this function
    // has returned.
    r.Bind = [s, f](db::Query& q) { bindHeaderConditions(q, s, f); };
    return r;
}

void BuildCKDRecap(db::Transaction& tr, const JournalSelection& s, const CheckDisbursementFilters& f,
                   RecapTables& tables) {
    BuildJournalRecap(tr, s, QStringLiteral("CKD"), tables, CheckDisbursementRecapFilters(s, f));
}

void FillCheckDisbursementsAndRecap(db::Transaction& tr, const JournalSelection& s,
                                    const CheckDisbursementFilters& f, const JournalColumns& cols,
                                    data::MemTable& rows, RecapTables& recap) {
    // The fill looks up field positions, so the table must be defined first. The recapitulation
    // reads the database itself on the same transaction and does not depend on the rows.
    DefineCheckDisbursements(rows, cols);
    FillCheckDisbursements(tr, s, f, cols, rows);
    BuildCKDRecap(tr, s, f, recap);
}

} // namespace vantor::journals
