/*
 * Reads the journal lines and the per-account sums of one center for a chosen fund entry and
 * period, and puts them into in-memory tables for display. A fund entry is first resolved to a
 * fund and, for the General Fund, a unit; that scope decides both which SQL text is built and
 * which parameters are bound, so the two must change together. The Load functions do their reading
 * in one read-only transaction and return plain structures. The Define functions lay out the
 * tables, and the Fill functions then replace their rows without touching the database.
 */
#include "statements/CenterLedger.h"

#include "core/ColumnWidths.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace vantor::statements {

namespace {

// Midnight at the start of the day, used for both ends of the half-open date ranges.
QDateTime startOf(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

QString trimmedText(const db::Query& q, int field) {
    return q.field(field).isNull() ? QString() : q.field(field).asString().trimmed();
}

// Keeps an empty column apart from a stored zero, so that setAmount can leave the table's field
// empty as well.
std::optional<Currency> amount(const db::Query& q, int field) {
    if (q.field(field).isNull()) return std::nullopt;
    return q.field(field).asCurrency();
}

// The fund and unit a load reads; `readable` is false when the entry names no fund or the General Fund's
// unit is not on file, so nothing matches.
struct EntryScope {
    QString fund;
    QString unit;
    // Selects the statement text with the unit condition and, in bindScope, the binding of its
    // parameter.
    bool generalFund = false;
    bool readable = false;
};

// Resolves a fund entry in two steps: its prefix gives the fund, and for the General Fund the rest
// of the text is looked up as a unit name. A unit that is not found leaves `fund` filled but
// `readable` false, so callers have to test `readable` and not the fund.
EntryScope scopeOf(db::Database& db, db::Transaction& tr, const QString& entry) {
    EntryScope s;
    const std::optional<FundChoice> fund = FundOfEntry(entry);
    if (!fund) return s;
    s.fund = fund->Code;
    s.generalFund = fund->Code == kGeneralFund.Code;
    if (!s.generalFund) {
        s.readable = true;
        return s;
    }
    // The entries carry the unit's name in capitals; a name stored in other letters is the same unit.
    const QString name = entry.mid(kGeneralFundEntryPrefix.size()).trimmed().toUpper();
    db::Query q(db, tr);
    // When several units share a name, the one with the lowest code is taken.
    q.setSql(
        QStringLiteral("SELECT FIRST 1 CODE FROM ECONUNITS WHERE UPPER(TRIM(NAME)) = :NAME ORDER BY CODE"));
    q.bind(QStringLiteral("NAME"), name);
    q.open();
    if (!q.eof()) {
        s.unit = trimmedText(q, 0);
        s.readable = true;
    }
    q.close();
    return s;
}

// Binds the parameters shared by the ledger and summary statements. The statement must have been
// built with the same `generalFund` value, because :UNIT exists in the text only then.
void bindScope(db::Query& q, const EntryScope& s, const QString& center, const CenterPeriod& p) {
    q.bind(QStringLiteral("FUND"), s.fund);
    q.bind(QStringLiteral("START"), startOf(p.From));
    // The upper bound is exclusive and lies one day after the period: for a period ending March 31
    // it is April 1 at midnight, so a voucher stamped 3 p.m. on March 31 still counts.
    q.bind(QStringLiteral("UNTIL"), startOf(p.To.addDays(1)));
    q.bind(QStringLiteral("CENTER"), center);
    if (s.generalFund) q.bind(QStringLiteral("UNIT"), s.unit);
}

const QString kUnitCondition = QStringLiteral(" AND H.ECONUNIT = :UNIT");

// The side table of a journal type and the two columns a ledger line shows of it: payee, reference.
struct SideColumns {
    const char* type;
    const char* table;
    const char* payee;
    const char* ref;
    const char* index;
};
// The position in this array also indexes the `sides` results in LoadCenterLedger. The index names
// go into the PLAN clause, so they have to match the database's indexes.
constexpr SideColumns kSides[] = {{"CKD", "JEVDATACKD", "PAYEE", "DVNUM", "JEVDATACKD_JEVNUM"},
                                  {"CSD", "JEVDATACSD", "OFFICER", "SDONUM", "JEVDATACSD_JEVNUM"},
                                  {"OTH", "JEVDATAGEN", "PAYEE", "CHECKNUM", "JEVDATAGEN_JEVNUM"}};
// Voucher numbers asked for at once; the last is repeated to fill a short batch, so one prepared statement
// serves every batch.
constexpr int kBatch = 50;

// Makes one marker per batch slot, :N0 to :N49, in the order readSideData binds them by position.
QString sideDataSql(const SideColumns& side) {
    QStringList marks;
    for (int i = 0; i < kBatch; ++i)
        marks << QStringLiteral(":N%1").arg(i);
    return QStringLiteral("SELECT S.JEVNUM, S.%1, S.%2 FROM %3 S WHERE S.JEVNUM IN (%4) PLAN (S INDEX (%5))")
        .arg(QLatin1String(side.payee), QLatin1String(side.ref), QLatin1String(side.table),
             marks.join(QStringLiteral(", ")), QLatin1String(side.index));
}

// Payee and reference of the given vouchers from one side table, each voucher's first row; every voucher is
// looked up once.
void readSideData(db::Database& db, db::Transaction& tr, const SideColumns& side, const QStringList& numbers,
                  QHash<QString, std::pair<QString, QString>>& into) {
    if (numbers.isEmpty()) return;
    db::Query q(db, tr);
    q.setSql(sideDataSql(side));
    // With 120 numbers the batches start at 0, 50 and 100; the last one binds numbers 100 to 119
    // and fills the remaining 30 slots with number 119. Repeated values in an IN list add no rows.
    for (int from = 0; from < numbers.size(); from += kBatch) {
        for (int i = 0; i < kBatch; ++i)
            q.bind(i, numbers[std::min(from + i, static_cast<int>(numbers.size()) - 1)]);
        for (q.open(); !q.eof(); q.next()) {
            const QString number = trimmedText(q, 0);
            // A voucher may have several side rows; the first one fetched is kept and later ones
            // are ignored.
            if (!into.contains(number)) into.insert(number, {trimmedText(q, 1), trimmedText(q, 2)});
        }
        q.close();
    }
}

// Both tables name their amount fields Debit and Credit, which lets them share these totals.
void defineAmountAggregates(data::MemTable& t) {
    t.addSumAggregate(QStringLiteral("TotalDebit"), QStringLiteral("Debit"));
    t.addSumAggregate(QStringLiteral("TotalCredit"), QStringLiteral("Credit"));
}

// With no value the field is not set at all, so it is not shown as a zero amount.
void setAmount(data::MemTable& t, const QString& field, const std::optional<Currency>& v) {
    if (v) t.setValue(field, *v);
}

} // namespace

// Year 2024, month 2 gives February 1 to February 29, or January 1 to February 29 when `toDate` is
// set. The month must be 1 to 12, otherwise the dates are invalid.
CenterPeriod CenterPeriodOf(int year, int month, bool toDate) {
    CenterPeriod p;
    p.Year = year;
    p.Month = month;
    p.ToDate = toDate;
    const QDate first(year, month, 1);
    p.From = toDate ? QDate(year, 1, 1) : first;
    p.To = QDate(year, month, first.daysInMonth());
    return p;
}

QString CenterPeriodHeading(const CenterPeriod& period) {
    // A fixed locale keeps the month names in English whatever the workstation's regional
    // settings. The results read like "AS OF February 29, 2024" and "FOR THE MONTH OF February,
    // 2024".
    const QLocale english(QLocale::English);
    if (period.ToDate)
        return QStringLiteral("AS OF ") + english.toString(period.To, QStringLiteral("MMMM d, yyyy"));
    return QStringLiteral("FOR THE MONTH OF %1, %2").arg(english.monthName(period.Month)).arg(period.Year);
}

QStringList ReadCenterFundEntries(db::Database& db) {
    QStringList entries;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT CODE, NAME FROM ECONUNITS ORDER BY CODE"));
    for (q.open(); !q.eof(); q.next()) {
        const QString code = trimmedText(q, 0);
        // Text comparison: "01" and every code from "1" on; "00" and "02" to "09" are not offered.
        if (code == QLatin1String("01") || code >= QLatin1String("1"))
            entries << kGeneralFundEntryPrefix + trimmedText(q, 1).toUpper();
    }
    q.close();
    work.commit();
    // Offered after the units and independent of them, so the list is never empty.
    entries << kSEFEntry;
    return entries;
}

// Matches by prefix, since a General Fund entry continues with its unit's name. Any other text
// gives no fund, which scopeOf turns into an unreadable scope and the loaders into an empty list
// of lines or rows.
std::optional<FundChoice> FundOfEntry(const QString& entry) {
    if (entry.startsWith(kGeneralFundEntryPrefix)) return kGeneralFund;
    if (entry.startsWith(kSEFEntry)) return kSpecialEducationFund;
    return std::nullopt;
}

QList<CenterCode> ReadCenters(db::Database& db) {
    QList<CenterCode> centers;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT CENTERCODE, NAME FROM COSTCENTER ORDER BY CENTERCODE"));
    for (q.open(); !q.eof(); q.next())
        centers << CenterCode{trimmedText(q, 0), trimmedText(q, 1)};
    q.close();
    work.commit();
    return centers;
}

// LoadCenterLedger reads the columns by position, so a change in the SELECT list must be carried
// over there. The PLAN is tied to the joins, the conditions and the ORDER BY; a changed query
// needs its plan changed too.
QString CenterLedgerLinesSql(bool unit) {
    // The fund's vouchers of the period through the fund-and-date index, their lines by number; the line's
    // own center is tested on the line.
    return QStringLiteral(
               "SELECT H.JEVNUM, H.JEVDATE, H.JEVTYPE, H.PARTICULARS, D.ACCTCODE, D.DEBIT, D.CREDIT"
               " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
               " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL%1"
               " AND D.RESPCENTER = :CENTER"
               " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"
               " ORDER BY H.JEVDATE, H.JEVNUM, D.LINENUM")
        .arg(unit ? kUnitCondition : QString());
}

// Gives one row per account, with the amounts added up over all the vouchers in scope. The
// optional unit condition follows the same rule as in CenterLedgerLinesSql.
QString CenterSummarySql(bool unit) {
    // JEVCC carries no date: its rows are reached by voucher number from the period's headers.
    return QStringLiteral("SELECT X.ACCTCODE, SUM(X.DEBIT), SUM(X.CREDIT)"
                          " FROM JEVH H JOIN JEVCC X ON X.JEVNUM = H.JEVNUM"
                          " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL%1"
                          " AND X.CENTERCODE = :CENTER"
                          " GROUP BY X.ACCTCODE"
                          " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), X INDEX (JEVCC_JEVNUM)))")
        .arg(unit ? kUnitCondition : QString());
}

// Has no unit condition and takes one fund per run, so that the fund-and-date index can serve it;
// the caller adds the results of the funds together.
QString CenterYearSumsSql() {
    return QStringLiteral("SELECT SUM(X.DEBIT), SUM(X.CREDIT)"
                          " FROM JEVH H JOIN JEVCC X ON X.JEVNUM = H.JEVNUM"
                          " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
                          " AND X.CENTERCODE = :CENTER"
                          " PLAN JOIN (H INDEX (JEVH_FUND_DATE), X INDEX (JEVCC_JEVNUM))");
}

// Returns the same text readSideData runs, or an empty string for a journal type that has no side
// table.
QString CenterVoucherDataSql(const QString& journalType) {
    for (const SideColumns& side : kSides)
        if (journalType == QLatin1String(side.type)) return sideDataSql(side);
    return {};
}

// Walks the index in fund order and stops at the first key at or above the bound, so one run costs
// a single seek rather than a scan of the vouchers.
QString NextFundCodeSql() {
    return QStringLiteral("SELECT FIRST 1 FUNDCODE FROM JEVH WHERE FUNDCODE >= :ABOVE"
                          " PLAN (JEVH ORDER JEVH_FUND_DATE) ORDER BY FUNDCODE");
}

// Collects the distinct fund codes by jumping from one to the next. With funds 101 and 201 on file
// the bounds are "!", "101!" and "201!", which find 101, 201 and nothing; the empty result ends
// the loop. Each bound lies above the code just found, so no code comes up twice.
QStringList FundCodesOnFile(db::Database& db, db::Transaction& tr) {
    QStringList funds;
    db::Query q(db, tr);
    q.setSql(NextFundCodeSql());
    QString after;
    for (;;) {
        // Past every key of the last code: "FUNDCODE > code" would start the seek at the code and walk each
        // of its (code, date) keys, so the bound is the code followed by "!", the first character above the
        // blank that pads it; fund codes are letters and digits.
        q.bind(QStringLiteral("ABOVE"), after.isEmpty() ? QStringLiteral("!") : after.trimmed() + u'!');
        q.open();
        const bool found = !q.eof();
        if (found) after = q.field(0).asString();
        q.close();
        if (!found) break;
        funds << after.trimmed();
    }
    return funds;
}

// Works in three stages: the lines are read first, then payee and reference are fetched in batches
// by journal type and attached, and last the year's totals are added up. Fetching the side data
// afterwards avoids a lookup per line.
CenterLedger LoadCenterLedger(db::Database& db, const QString& center, const QString& fundEntry,
                              const CenterPeriod& period) {
    CenterLedger l;
    const QString code = center.trimmed();
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    const EntryScope scope = scopeOf(db, work.tr(), fundEntry);
    // Filled even when the scope is unreadable; the lines are then empty, but the year totals
    // below are still computed.
    l.FundCode = scope.fund;
    l.UnitCode = scope.unit;
    if (scope.readable) {
        db::Query q(db, work.tr());
        q.setSql(CenterLedgerLinesSql(scope.generalFund));
        bindScope(q, scope, code, period);
        // Vouchers by the side table of their type, each once.
        QHash<QString, QStringList> byType;
        // A voucher with several lines for the center would otherwise be listed, and looked up,
        // more than once.
        QSet<QString> seen;
        QList<QString> types;
        for (q.open(); !q.eof(); q.next()) {
            CenterLedgerLine line;
            line.JEVNum = trimmedText(q, 0);
            line.Date = q.field(1).asDate();
            line.AcctCode = trimmedText(q, 4);
            line.Particulars = trimmedText(q, 3);
            line.Debit = amount(q, 5);
            line.Credit = amount(q, 6);
            const QString type = trimmedText(q, 2);
            if (!seen.contains(line.JEVNum)) {
                seen.insert(line.JEVNum);
                byType[type] << line.JEVNum;
            }
            // Runs parallel to l.Lines: entry n is the journal type of line n, so both must be
            // appended in the same pass and neither reordered before the side data is attached.
            types << type;
            l.Lines << line;
        }
        q.close();
        QHash<QString, std::pair<QString, QString>> sides[std::size(kSides)];
        for (size_t i = 0; i < std::size(kSides); ++i)
            readSideData(db, work.tr(), kSides[i], byType.value(QLatin1String(kSides[i].type)), sides[i]);
        for (int n = 0; n < l.Lines.size(); ++n) {
            for (size_t i = 0; i < std::size(kSides); ++i) {
                // At most one side table matches a line's type. A type outside the three, or a
                // voucher without a side row, leaves Payee and Ref empty.
                if (types[n] != QLatin1String(kSides[i].type)) continue;
                const auto found = sides[i].constFind(l.Lines[n].JEVNum);
                if (found == sides[i].constEnd()) continue;
                l.Lines[n].Payee = found->first;
                l.Lines[n].Ref = found->second;
            }
            // Keeps each account once, in order of appearance; the sort after the loop puts the
            // codes in text order.
            if (!l.Accounts.contains(l.Lines[n].AcctCode)) l.Accounts << l.Lines[n].AcctCode;
        }
        std::sort(l.Accounts.begin(), l.Accounts.end());
    }

    // The center's charges of the year to the period's end, over every fund: one index step finds each
    // fund, then its vouchers of those months.
    db::Query sums(db, work.tr());
    // The statement text is set once and rerun for each fund with new values.
    sums.setSql(CenterYearSumsSql());
    for (const QString& fund : FundCodesOnFile(db, work.tr())) {
        sums.bind(QStringLiteral("FUND"), fund);
        // Starts at January 1 rather than period.From: for a single month such as March the lines
        // cover March only, while these totals cover January to March.
        sums.bind(QStringLiteral("START"), startOf(QDate(period.Year, 1, 1)));
        sums.bind(QStringLiteral("UNTIL"), startOf(period.To.addDays(1)));
        sums.bind(QStringLiteral("CENTER"), code);
        sums.open();
        if (!sums.eof()) {
            // SUM over no matching rows still returns one row, with null in it, so a fund without
            // charges adds nothing.
            if (!sums.field(0).isNull()) l.YearDebit += sums.field(0).asCurrency();
            if (!sums.field(1).isNull()) l.YearCredit += sums.field(1).asCurrency();
        }
        sums.close();
    }
    work.commit();
    return l;
}

// Reads the sums first and looks up the account names in a second pass, one query per row. An
// unreadable scope returns an empty list.
QList<CenterSummaryRow> LoadCenterSummary(db::Database& db, const QString& center, const QString& fundEntry,
                                          const CenterPeriod& period) {
    QList<CenterSummaryRow> rows;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    const EntryScope scope = scopeOf(db, work.tr(), fundEntry);
    if (scope.readable) {
        db::Query q(db, work.tr());
        q.setSql(CenterSummarySql(scope.generalFund));
        bindScope(q, scope, center.trimmed(), period);
        for (q.open(); !q.eof(); q.next())
            rows << CenterSummaryRow{trimmedText(q, 0), {}, amount(q, 1), amount(q, 2)};
        q.close();
        // The statement groups without an ORDER BY, so the order by account code is set here.
        std::sort(rows.begin(), rows.end(), [](const CenterSummaryRow& a, const CenterSummaryRow& b) {
            return a.AcctCode < b.AcctCode;
        });
        db::Query name(db, work.tr());
        name.setSql(QStringLiteral("SELECT FIRST 1 ACCTNAME FROM CHART WHERE ACCTCODE = :ACCT"));
        for (CenterSummaryRow& r : rows) {
            name.bind(QStringLiteral("ACCT"), r.AcctCode);
            name.open();
            // An account that is not in the chart keeps its row and amounts, with an empty name.
            if (!name.eof()) r.AcctName = trimmedText(name, 0);
            name.close();
        }
    }
    work.commit();
    return rows;
}

// Clears the fields first, so the table can be defined again without doubling them. Text widths
// come from the database columns the values are read from.
void DefineCentersTable(data::MemTable& CC) {
    using data::FieldType;
    CC.clearFields();
    CC.addField(QStringLiteral("Code"), FieldType::Text,
                ColumnWidth(QStringLiteral("COSTCENTER"), QStringLiteral("CENTERCODE")));
    CC.addField(QStringLiteral("Name"), FieldType::Text,
                ColumnWidth(QStringLiteral("COSTCENTER"), QStringLiteral("NAME")));
}

void DefineCenterLedgerTable(data::MemTable& Trans) {
    using data::FieldType;
    Trans.clearFields();
    Trans.addField(QStringLiteral("Date"), FieldType::Date);
    Trans.addField(QStringLiteral("JEVNum"), FieldType::Text,
                   ColumnWidth(QStringLiteral("JEVH"), QStringLiteral("JEVNUM")));
    Trans.addField(QStringLiteral("Payee"), FieldType::Text,
                   ColumnWidth(QStringLiteral("JEVDATACKD"), QStringLiteral("PAYEE")));
    Trans.addField(QStringLiteral("AcctCode"), FieldType::Text,
                   ColumnWidth(QStringLiteral("JEVD"), QStringLiteral("ACCTCODE")));
    Trans.addField(QStringLiteral("Debit"), FieldType::Currency);
    Trans.addField(QStringLiteral("Credit"), FieldType::Currency);
    Trans.addField(QStringLiteral("Ref"), FieldType::Text,
                   ColumnWidth(QStringLiteral("JEVDATACKD"), QStringLiteral("DVNUM")));
    Trans.addField(QStringLiteral("Particulars"), FieldType::Text,
                   ColumnWidth(QStringLiteral("JEVH"), QStringLiteral("PARTICULARS")));
    // Refers to the Debit and Credit fields by name, so they are added first.
    defineAmountAggregates(Trans);
}

void DefineCenterSummaryTable(data::MemTable& L) {
    using data::FieldType;
    L.clearFields();
    L.addField(QStringLiteral("AcctCode"), FieldType::Text,
               ColumnWidth(QStringLiteral("JEVCC"), QStringLiteral("ACCTCODE")));
    L.addField(QStringLiteral("AcctName"), FieldType::Text,
               ColumnWidth(QStringLiteral("CHART"), QStringLiteral("ACCTNAME")));
    L.addField(QStringLiteral("Debit"), FieldType::Currency);
    L.addField(QStringLiteral("Credit"), FieldType::Currency);
    defineAmountAggregates(L);
}

// Replaces all rows while the attached controls are switched off, so they do not follow every
// append. Appending leaves the table on the last row, hence the return to the first before the
// controls are switched on again.
void FillCentersTable(data::MemTable& CC, const QList<CenterCode>& centers) {
    CC.disableControls();
    CC.emptyTable();
    for (const CenterCode& c : centers) {
        CC.append();
        CC.setValue(QStringLiteral("Code"), c.Code);
        CC.setValue(QStringLiteral("Name"), c.Name);
        CC.post();
    }
    CC.first();
    CC.enableControls();
}

void FillCenterLedgerTable(data::MemTable& Trans, const CenterLedger& ledger) {
    Trans.disableControls();
    // A filter left over from the ledger shown before would hide lines of the new one.
    Trans.clearFilter();
    Trans.emptyTable();
    for (const CenterLedgerLine& line : ledger.Lines) {
        Trans.append();
        // A voucher without a date leaves the field empty instead of storing an invalid date.
        if (line.Date.isValid()) Trans.setValue(QStringLiteral("Date"), line.Date);
        Trans.setValue(QStringLiteral("JEVNum"), line.JEVNum);
        Trans.setValue(QStringLiteral("Payee"), line.Payee);
        Trans.setValue(QStringLiteral("AcctCode"), line.AcctCode);
        setAmount(Trans, QStringLiteral("Debit"), line.Debit);
        setAmount(Trans, QStringLiteral("Credit"), line.Credit);
        Trans.setValue(QStringLiteral("Ref"), line.Ref);
        Trans.setValue(QStringLiteral("Particulars"), line.Particulars);
        Trans.post();
    }
    Trans.sort({{QStringLiteral("Date")}, {QStringLiteral("JEVNum")}});
    Trans.first();
    Trans.enableControls();
}

// Keeps the order of `rows`, which LoadCenterSummary has already sorted by account code, so no
// sort is needed here.
void FillCenterSummaryTable(data::MemTable& L, const QList<CenterSummaryRow>& rows) {
    L.disableControls();
    L.emptyTable();
    for (const CenterSummaryRow& r : rows) {
        L.append();
        L.setValue(QStringLiteral("AcctCode"), r.AcctCode);
        L.setValue(QStringLiteral("AcctName"), r.AcctName);
        setAmount(L, QStringLiteral("Debit"), r.Debit);
        setAmount(L, QStringLiteral("Credit"), r.Credit);
        L.post();
    }
    L.first();
    L.enableControls();
}

} // namespace vantor::statements
