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

const QString kDayFormat = QStringLiteral("mm/dd/yyyy");
constexpr int kOpeningRow = 14;

// The first row of a voucher's own tables, read by number (JEVCC also by line).
QString firstOf(const QString& table, const QString& column, const QString& index, const QString& where = {},
                const QString& order = {}) {
    return QStringLiteral("(SELECT FIRST 1 X.%1 FROM %2 X WHERE X.JEVNUM = H.JEVNUM%3 PLAN (X INDEX (%4))%5)")
        .arg(column, table, where, index, order);
}

QString ofType(const QString& type, const QString& select) {
    return QStringLiteral("CASE WHEN H.JEVTYPE = '%1' THEN %2 END").arg(type, select);
}

QString sheetColumns(bool withCenters = true);
LedgerSheetStatements::Line lineOf(const db::Query& q);

} // namespace

void LedgerSheetScope::bind(db::Query& q) const {
    if (!fund.isEmpty()) q.bind(QStringLiteral("FUND"), fund);
    unit.bind(q);
}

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
    return sheetColumns() +
           QStringLiteral(" FROM JEVD D JOIN JEVH H ON H.JEVNUM = D.JEVNUM"
                          " WHERE D.ACCTCODE = :ACCT AND D.JEVDATE >= :START AND D.JEVDATE < :UNTIL%2"
                          " AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL%1"
                          " PLAN SORT (JOIN (D INDEX (JEVD_ACCT_DATE), H INDEX (JEVH_JEVNUM)))"
                          " ORDER BY H.JEVDATE, H.JEVNUM, D.LINENUM")
               .arg(scope.sql, lineFund);
}

QString LedgerSheetPeriodLinesSql(const LedgerState& state) {
    const LedgerSheetScope scope =
        LedgerSheetCondition(state, QStringLiteral("H.FUNDCODE"), QStringLiteral("H.ECONUNIT"));
    // The period's vouchers through the fund-and-date index, their lines by number: one pass for every
    // account, each account's lines in the order its own sheet reads them. The centers come from
    // LedgerSheetCentersSql.
    return sheetColumns(false) + QStringLiteral(", D.ACCTCODE, D.JEVNUM, D.LINENUM FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
                                           " WHERE H.JEVDATE >= :START AND H.JEVDATE < :UNTIL%1"
                                           " AND D.ACCTCODE IS NOT NULL"
                                           " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"
                                           " ORDER BY D.ACCTCODE, H.JEVDATE, H.JEVNUM, D.LINENUM")
                                .arg(scope.sql);
}

QString LedgerSheetCentersSql(const LedgerState& state) {
    const LedgerSheetScope scope =
        LedgerSheetCondition(state, QStringLiteral("H.FUNDCODE"), QStringLiteral("H.ECONUNIT"));
    // In the order that makes a line's first row, as the lines query takes it.
    return QStringLiteral("SELECT X.JEVNUM, X.LINENUM, X.CENTERCODE, X.OBRNUM"
                          " FROM JEVH H JOIN JEVCC X ON X.JEVNUM = H.JEVNUM"
                          " WHERE H.JEVDATE >= :START AND H.JEVDATE < :UNTIL%1 AND X.LINENUM IS NOT NULL"
                          " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), X INDEX (JEVCC_JEVNUM)))"
                          " ORDER BY X.JEVNUM, X.LINENUM, X.CENTERCODE, X.OBRNUM")
        .arg(scope.sql);
}

namespace {

// The columns of a sheet's line: date, number, particulars, debit, credit, type, then the line's first
// center row (center, ObR number) and the voucher's party by its type.
QString sheetColumns(bool withCenters) {
    // Both columns of the line's first JEVCC row: the same order picks the same row.
    const QString byLine = QStringLiteral(" AND X.LINENUM = D.LINENUM");
    const QString byLineOrder = QStringLiteral(" ORDER BY X.CENTERCODE, X.OBRNUM");
    const QString byLineIndex = QStringLiteral("JEVCC_JEVNUM");
    return QStringLiteral(
               "SELECT H.JEVDATE, H.JEVNUM, H.PARTICULARS, D.DEBIT, D.CREDIT, H.JEVTYPE, %1, %2, %3, %4, %5, "
               "%6, %7")
        .arg(withCenters ? firstOf(QStringLiteral("JEVCC"), QStringLiteral("CENTERCODE"), byLineIndex, byLine,
                                   byLineOrder)
                         : QStringLiteral("CAST(NULL AS CHAR(15))"),
             withCenters
                 ? firstOf(QStringLiteral("JEVCC"), QStringLiteral("OBRNUM"), byLineIndex, byLine, byLineOrder)
                 : QStringLiteral("CAST(NULL AS CHAR(25))"),
             ofType(QStringLiteral("COL"), firstOf(QStringLiteral("JEVDATACOL"), QStringLiteral("PAYOR"),
                                                   QStringLiteral("JEVDATACOL_JEVNUM"))),
             ofType(QStringLiteral("CSD"), firstOf(QStringLiteral("JEVDATACSD"), QStringLiteral("OFFICER"),
                                                   QStringLiteral("JEVDATACSD_JEVNUM"))),
             ofType(QStringLiteral("OTH"), firstOf(QStringLiteral("JEVDATAGEN"), QStringLiteral("PAYEE"),
                                                   QStringLiteral("JEVDATAGEN_JEVNUM"))),
             ofType(QStringLiteral("CKD"), firstOf(QStringLiteral("JEVDATACKD"), QStringLiteral("CHECKNUM"),
                                                   QStringLiteral("JEVDATACKD_JEVNUM"))),
             ofType(QStringLiteral("CKD"), firstOf(QStringLiteral("JEVDATACKD"), QStringLiteral("PAYEE"),
                                                   QStringLiteral("JEVDATACKD_JEVNUM"))));
}

LedgerSheetStatements::Line lineOf(const db::Query& q) {
    const auto text = [&q](int field) {
        return q.field(field).isNull() ? QString() : q.field(field).asString().trimmed();
    };
    return {q.field(0).asDate(), text(1), text(2), q.field(3).asCurrency(), q.field(4).asCurrency(), text(6),
            text(7), text(8), text(9), text(10), text(11), text(12)};
}

} // namespace

void LoadLedgerSheetLines(db::Database& db, db::Transaction& tr, const LedgerState& state, const QDate& start,
                          const QDate& end, LedgerSheetStatements& statements) {
    const LedgerSheetScope scope =
        LedgerSheetCondition(state, QStringLiteral("H.FUNDCODE"), QStringLiteral("H.ECONUNIT"));
    const auto bindPeriod = [&](db::Query& q) {
        q.bind(QStringLiteral("START"), QDateTime(start, QTime(0, 0)));
        q.bind(QStringLiteral("UNTIL"), QDateTime(end.addDays(1), QTime(0, 0)));
        scope.bind(q);
    };
    // Each line's first center row: the first of its number and line in the query's order.
    QHash<QPair<QString, int>, std::pair<QString, QString>> centers;
    {
        db::Query c(db, tr);
        c.setSql(LedgerSheetCentersSql(state));
        bindPeriod(c);
        for (c.open(); !c.eof(); c.next()) {
            QPair<QString, int> key{c.field(0).asString(), c.field(1).asInt()};
            if (centers.contains(key)) continue;
            centers.insert(std::move(key),
                           {c.field(2).isNull() ? QString() : c.field(2).asString().trimmed(),
                            c.field(3).isNull() ? QString() : c.field(3).asString().trimmed()});
        }
        c.close();
    }
    db::Query q(db, tr);
    q.setSql(LedgerSheetPeriodLinesSql(state));
    bindPeriod(q);
    statements.periodLines.clear();
    QString account;
    QVector<LedgerSheetStatements::Line>* lines = nullptr;
    for (q.open(); !q.eof(); q.next()) {
        const QString code = q.field(13).asString().trimmed();
        if (!lines || code != account) {
            account = code;
            lines = &statements.periodLines[account];
        }
        LedgerSheetStatements::Line line = lineOf(q);
        if (!q.field(15).isNull()) {
            const auto c = centers.constFind({q.field(14).asString(), q.field(15).asInt()});
            if (c != centers.constEnd()) {
                line.center = c->first;
                line.obr = c->second;
            }
        }
        lines->append(std::move(line));
    }
    q.close();
    statements.linesLoaded = true;
}

LedgerSheetStatements::LedgerSheetStatements(db::Database& db, db::Transaction& tr)
    : opening(std::make_unique<db::Query>(db, tr)), lines(std::make_unique<db::Query>(db, tr)) {}

LedgerSheetStatements::~LedgerSheetStatements() = default;

LedgerSheetResult WriteLedgerSheet(db::Database& db, db::Transaction& tr, xlsx::Worksheet& sheet,
                                   const LedgerState& state, const LedgerSheetRequest& request,
                                   LedgerSheetStatements* statements) {
    using xlsx::CellRef;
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

    int row = kOpeningRow;
    const auto writeLine = [&](const LedgerSheetStatements::Line& line) {
        ++row;
        running += OnNormalSide(request.DebitNormal, line.debit, line.credit);
        sheet.setDate(CellRef{row, 1}, line.date, kDayFormat);
        sheet.setText(CellRef{row, 2}, line.particulars);
        sheet.setText(CellRef{row, 3}, line.num);
        if (!line.debit.isZero()) sheet.setNumber(CellRef{row, 4}, line.debit);
        if (!line.credit.isZero()) sheet.setNumber(CellRef{row, 5}, line.credit);
        sheet.setNumber(CellRef{row, 6}, running);
        const auto text = [&](const QString& value, int column) {
            if (!value.isEmpty()) sheet.setText(CellRef{row, column}, value);
        };
        text(line.center, 7);      // G responsibility center
        text(line.obr, 8);         // H ObR number
        text(line.payor, 9);       // I payor (COL)
        text(line.officer, 9);     //   officer (CSD)
        text(line.payee, 9);       //   payee (OTH)
        text(line.checkNum, 8);    // H check number, over the ObR number (CKD)
        text(line.checkPayee, 10); // J payee (CKD)
        ++result.Lines;
    };
    if (statements->linesLoaded) {
        // The workbook's lines of the period, read once for every sheet.
        const auto found = statements->periodLines.constFind(request.AcctCode.trimmed());
        if (found != statements->periodLines.constEnd())
            for (const LedgerSheetStatements::Line& line : *found)
                if (line.date >= request.Start && line.date <= request.End) writeLine(line);
    } else {
        const LedgerSheetScope scope =
            LedgerSheetCondition(state, QStringLiteral("H.FUNDCODE"), QStringLiteral("H.ECONUNIT"));
        db::Query& q = *statements->lines;
        q.setSql(LedgerSheetLinesSql(state));
        q.bind(QStringLiteral("ACCT"), request.AcctCode);
        q.bind(QStringLiteral("START"), QDateTime(request.Start, QTime(0, 0)));
        q.bind(QStringLiteral("UNTIL"), QDateTime(request.End.addDays(1), QTime(0, 0)));
        scope.bind(q);
        for (q.open(); !q.eof(); q.next())
            writeLine(lineOf(q));
    }
    if (result.Lines > 0) result.LastRow = row;
    if (result.LastRow >= kOpeningRow)
        sheet.setNumberFormat(xlsx::Range(CellRef{kOpeningRow, 4}, CellRef{result.LastRow, 6}),
                              xlsx::numfmt::Accounting2);
    result.Balance = running;
    return result;
}

} // namespace vantor
