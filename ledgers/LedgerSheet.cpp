/*
 * Turns one account's opening sums and voucher lines into worksheet rows with a running balance.
 * LedgerSheetCondition builds the fund and unit filter as SQL text together with the values it
 * needs, and both queries bind through that same scope. LedgerSheetLinesSql fixes the order of the
 * selected columns, which WriteLedgerSheet reads by number, so the two must change together. The
 * opening is written first because the running balance starts from it, and each line is then added
 * in query order.
 */
#include "ledgers/LedgerSheet.h"

#include "ledgers/GeneralLedger.h"
#include "platform/db/Query.h"
#include "platform/xlsx/Workbook.h"

#include <QDateTime>
#include <QLocale>
#include <optional>

namespace vantor {

const QString kAllTrustFunds = QStringLiteral("30000");

namespace {

// A spreadsheet format code, not a Qt one: in a Qt date format, "mm" would mean minutes.
const QString kDayFormat = QStringLiteral("mm/dd/yyyy");
constexpr int kOpeningRow = 14;

// The first row of a voucher's own tables, read by number (JEVCC also by line).
QString firstOf(const QString& table, const QString& column, const QString& index, const QString& where = {},
                const QString& order = {}) {
    // The subselect refers to H.JEVNUM, so the outer query must call the voucher header H. FIRST 1
    // keeps it to a single value when a voucher has several rows, and the order text comes after
    // the PLAN because Firebird expects the clauses that way round.
    return QStringLiteral("(SELECT FIRST 1 X.%1 FROM %2 X WHERE X.JEVNUM = H.JEVNUM%3 PLAN (X INDEX (%4))%5)")
        .arg(column, table, where, index, order);
}

// Without an ELSE the CASE is NULL for other voucher types, so at most one type's party columns
// are filled on a line.
QString ofType(const QString& type, const QString& select) {
    return QStringLiteral("CASE WHEN H.JEVTYPE = '%1' THEN %2 END").arg(type, select);
}

} // namespace

void LedgerSheetScope::bind(db::Query& q) const {
    if (!fund.isEmpty()) q.bind(QStringLiteral("FUND"), fund);
    unit.bind(q);
}

// Keeps the text and the values to bind in step: fund stays empty when the range is used, because
// that text has no :FUND. Under "30000", a fund "30012" is read, while "30000" and "301" are not.
// A single trust fund such as "30012" matches neither unit branch and is read without a unit
// condition.
LedgerSheetScope LedgerSheetCondition(const LedgerState& state, const QString& fundColumn,
                                      const QString& unitColumn) {
    const QString fund = state.FundCode.trimmed();
    LedgerSheetScope scope;
    if (fund == kAllTrustFunds) {
        // Every "300" + code fund sorts between these bounds; the rows kept under "30000" itself (the sums of
        // all trust funds) and every other fund stay out.
        scope.sql = QStringLiteral(" AND %1 > '30000' AND %1 < '301'").arg(fundColumn);
    } else {
        scope.sql = QStringLiteral(" AND %1 = :FUND").arg(fundColumn);
        scope.fund = fund;
    }
    if (state.generalFund())
        scope.unit = LedgerUnitCondition(state, unitColumn);
    else if (fund == QLatin1String("200") || fund == kAllTrustFunds)
        scope.unit = {QStringLiteral(" AND %1 = :ECONUNIT").arg(unitColumn), QStringLiteral("00")};
    scope.sql += scope.unit.sql;
    return scope;
}

QString LedgerSheetTitle(const LedgerState& state, const QString& enterpriseName) {
    const QString fund = state.FundCode.trimmed();
    QString title;
    if (fund == QLatin1String("100"))
        title = QStringLiteral("GENERAL FUND");
    else if (fund == QLatin1String("200"))
        title = QStringLiteral("SPECIAL EDUCATION FUND");
    else if (fund.startsWith(QLatin1String("300")))
        title = QStringLiteral("TRUST FUND");
    if (!state.generalFund()) return title;
    switch (state.Choice) {
    case EconUnitChoice::Consolidated:
        return title + QStringLiteral(" - CONSOLIDATED");
    case EconUnitChoice::Proper:
        return title + QStringLiteral(" - PROPER");
    case EconUnitChoice::Enterprise:
        return enterpriseName.trimmed().isEmpty()
                   ? title
                   : title + QStringLiteral(" - ") + enterpriseName.trimmed().toUpper();
    case EconUnitChoice::None:
        break;
    }
    return title;
}

QString LedgerSheetLinesSql(const LedgerState& state) {
    const LedgerSheetScope scope =
        LedgerSheetCondition(state, QStringLiteral("H.FUNDCODE"), QStringLiteral("H.ECONUNIT"));
    // The line's own copy of its header's fund, so lines of other funds are left before their header is read.
    const QString lineFund = state.FundCode.trimmed() == kAllTrustFunds
                                 ? QStringLiteral(" AND D.FUNDCODE > '30000' AND D.FUNDCODE < '301'")
                                 : QStringLiteral(" AND D.FUNDCODE = :FUND");
    // Both columns of the line's first JEVCC row: the same order picks the same row.
    const QString byLine = QStringLiteral(" AND X.LINENUM = D.LINENUM");
    // Two JEVCC rows that tie on both keys hold the same two values, so the order leaves no
    // ambiguity in what is shown.
    const QString byLineOrder = QStringLiteral(" ORDER BY X.CENTERCODE, X.OBRNUM");
    const QString byLineIndex = QStringLiteral("JEVCC_JEVNUM");
    // The period is tested on both tables: D.JEVDATE lets the account-and-date index narrow the
    // lines, while H.JEVDATE is the date shown and sorted by. LINENUM as the last sort key fixes
    // the order within a voucher, and with it the running balance on each row. The PLAN names its
    // indexes, so renaming or dropping one makes the statement fail to prepare.
    return QStringLiteral(
               "SELECT H.JEVDATE, H.JEVNUM, H.PARTICULARS, D.DEBIT, D.CREDIT, H.JEVTYPE, %1, %2, %3, %4, %5, "
               "%6, %7"
               " FROM JEVD D JOIN JEVH H ON H.JEVNUM = D.JEVNUM"
               " WHERE D.ACCTCODE = :ACCT AND D.JEVDATE >= :START AND D.JEVDATE < :UNTIL%9"
               " AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL%8"
               " PLAN SORT (JOIN (D INDEX (JEVD_ACCT_DATE), H INDEX (JEVH_JEVNUM)))"
               " ORDER BY H.JEVDATE, H.JEVNUM, D.LINENUM")
        .arg(firstOf(QStringLiteral("JEVCC"), QStringLiteral("CENTERCODE"), byLineIndex, byLine, byLineOrder),
             firstOf(QStringLiteral("JEVCC"), QStringLiteral("OBRNUM"), byLineIndex, byLine, byLineOrder),
             ofType(QStringLiteral("COL"), firstOf(QStringLiteral("JEVDATACOL"), QStringLiteral("PAYOR"),
                                                   QStringLiteral("JEVDATACOL_JEVNUM"))),
             ofType(QStringLiteral("CSD"), firstOf(QStringLiteral("JEVDATACSD"), QStringLiteral("OFFICER"),
                                                   QStringLiteral("JEVDATACSD_JEVNUM"))),
             ofType(QStringLiteral("OTH"), firstOf(QStringLiteral("JEVDATAGEN"), QStringLiteral("PAYEE"),
                                                   QStringLiteral("JEVDATAGEN_JEVNUM"))),
             ofType(QStringLiteral("CKD"), firstOf(QStringLiteral("JEVDATACKD"), QStringLiteral("CHECKNUM"),
                                                   QStringLiteral("JEVDATACKD_JEVNUM"))),
             ofType(QStringLiteral("CKD"), firstOf(QStringLiteral("JEVDATACKD"), QStringLiteral("PAYEE"),
                                                   QStringLiteral("JEVDATACKD_JEVNUM"))),
             scope.sql, lineFund);
}

LedgerSheetStatements::LedgerSheetStatements(db::Database& db, db::Transaction& tr)
    : opening(std::make_unique<db::Query>(db, tr)), lines(std::make_unique<db::Query>(db, tr)) {}

// Defined here because unique_ptr needs the complete db::Query to delete it, and the header only
// declares that class.
LedgerSheetStatements::~LedgerSheetStatements() = default;

LedgerSheetResult WriteLedgerSheet(db::Database& db, db::Transaction& tr, xlsx::Worksheet& sheet,
                                   const LedgerState& state, const LedgerSheetRequest& request,
                                   LedgerSheetStatements* statements) {
    using xlsx::CellRef;
    // Declared outside the if so that the statements made for a single sheet live until the
    // function returns.
    std::optional<LedgerSheetStatements> own;
    if (!statements) statements = &own.emplace(db, tr);
    LedgerSheetResult result;
    Currency running;
    if (request.WithOpening) {
        const LedgerSheetScope scope =
            LedgerSheetCondition(state, QStringLiteral("FUNDCODE"), QStringLiteral("ECONUNIT"));
        db::Query& q = *statements->opening;
        q.setSql(QStringLiteral("SELECT SUM(BEGINDEBIT), SUM(BEGINCREDIT) FROM GLSUMMARY"
                                " WHERE STARTDATE = :YEARSTART AND ACCTCODE = :ACCT%1")
                     .arg(scope.sql));
        const QDate yearStart(request.Start.year(), 1, 1);
        q.bind(QStringLiteral("YEARSTART"), yearStart);
        q.bind(QStringLiteral("ACCT"), request.AcctCode);
        scope.bind(q);
        q.open();
        sheet.setDate(CellRef{kOpeningRow, 1}, request.Start, kDayFormat);
        sheet.setText(CellRef{kOpeningRow, 2},
                      QStringLiteral("Balance as of ") +
                          QLocale(QLocale::English).toString(yearStart, QStringLiteral("MMMM d, yyyy")));
        // SUM over no rows yields one row of NULLs, so the test is made per field: a missing side
        // leaves its cell empty, while a stored zero is written as a number.
        if (!q.eof()) {
            if (!q.field(0).isNull()) {
                result.OpeningDebit = q.field(0).asCurrency();
                sheet.setNumber(CellRef{kOpeningRow, 4}, result.OpeningDebit);
            }
            if (!q.field(1).isNull()) {
                result.OpeningCredit = q.field(1).asCurrency();
                sheet.setNumber(CellRef{kOpeningRow, 5}, result.OpeningCredit);
            }
        }
        running = OnNormalSide(request.DebitNormal, result.OpeningDebit, result.OpeningCredit);
        sheet.setNumber(CellRef{kOpeningRow, 6}, running);
        result.LastRow = kOpeningRow;
    }

    // Built from the same state and column names as inside LedgerSheetLinesSql, so the values
    // bound here match the placeholders in that text.
    const LedgerSheetScope scope =
        LedgerSheetCondition(state, QStringLiteral("H.FUNDCODE"), QStringLiteral("H.ECONUNIT"));
    db::Query& q = *statements->lines;
    q.setSql(LedgerSheetLinesSql(state));
    q.bind(QStringLiteral("ACCT"), request.AcctCode);
    q.bind(QStringLiteral("START"), QDateTime(request.Start, QTime(0, 0)));
    // End is an included day: 31 March becomes "before 1 April 00:00", which takes in vouchers at
    // any hour of the 31st.
    q.bind(QStringLiteral("UNTIL"), QDateTime(request.End.addDays(1), QTime(0, 0)));
    scope.bind(q);
    // The counter is raised before each write, so the first line lands on row 15 even when no
    // opening is written.
    int row = kOpeningRow;
    for (q.open(); !q.eof(); q.next()) {
        ++row;
        const Currency debit = q.field(3).asCurrency();
        const Currency credit = q.field(4).asCurrency();
        running += OnNormalSide(request.DebitNormal, debit, credit);
        sheet.setDate(CellRef{row, 1}, q.field(0).asDate(), kDayFormat);
        sheet.setText(CellRef{row, 2}, q.field(2).asString().trimmed());
        sheet.setText(CellRef{row, 3}, q.field(1).asString().trimmed());
        if (!debit.isZero()) sheet.setNumber(CellRef{row, 4}, debit);
        if (!credit.isZero()) sheet.setNumber(CellRef{row, 5}, credit);
        sheet.setNumber(CellRef{row, 6}, running);
        // An empty value writes nothing and so leaves what an earlier call put in the same cell.
        // The calls below depend on this order: a check number replaces the ObR number in column
        // 8, but a check without a number keeps it.
        const auto text = [&](int field, int column) {
            const QString value = q.field(field).asString().trimmed();
            if (!q.field(field).isNull() && !value.isEmpty()) sheet.setText(CellRef{row, column}, value);
        };
        text(6, 7);   // G responsibility center
        text(7, 8);   // H ObR number
        text(8, 9);   // I payor (COL)
        text(9, 9);   //   officer (CSD)
        text(10, 9);  //   payee (OTH)
        text(11, 8);  // H check number, over the ObR number (CKD)
        text(12, 10); // J payee (CKD)
        ++result.Lines;
    }
    // Three lines end on row 17. With no lines, LastRow stays 14 after an opening or 13 without
    // one, and 13 skips the number format below.
    if (result.Lines > 0) result.LastRow = row;
    if (result.LastRow >= kOpeningRow)
        sheet.setNumberFormat(xlsx::Range(CellRef{kOpeningRow, 4}, CellRef{result.LastRow, 6}),
                              xlsx::numfmt::Accounting2);
    result.Balance = running;
    return result;
}

} // namespace vantor
