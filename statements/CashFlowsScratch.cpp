/*
 * Fills in a cash-flow sheet whose column J says what belongs in each row: account ranges, or a
 * word for a special figure. RunCashFlowsFromScratch opens the workbook and reports errors, and
 * BuildCashFlowsFromScratch does the work in one transaction. FillCashFlowScratchTables must come
 * first: it collects the cash vouchers of each period and sums their other lines by account into
 * TMPCF and TMPCFPREV. WriteCashFlowsFromScratch then reads those sums, fills the rows and lists
 * the current accounts with how often the ranges cover them.
 */
#include "statements/CashFlowsScratch.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/XlsxError.h"
#include "statements/AccountRanges.h"
#include "statements/FSGenerate.h"
#include "statements/OldCashFlows.h"
#include "statements/StatementBalances.h"

#include <QDateTime>
#include <QFileInfo>

namespace vantor::statements {

namespace {

constexpr int kColA = 1, kColC = 3, kColE = 5, kColF = 6, kColG = 7, kColH = 8, kColI = 9, kColJ = 10;
constexpr int kFirstTemplateRow = 10;
constexpr int kLastTemplateRow = 60;
// Has to stay below kLastTemplateRow, or the listing would overwrite rows that carry markers.
constexpr int kFirstListingRow = 64;

QDateTime atMidnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// One period the builder reads: the year to date, or the whole year before.
struct ScratchPeriod {
    QString vouchers; // TMPX or TMPXPREV
    QString flows;    // TMPCF or TMPCFPREV
    QDate from;
    QDate to;
};

std::vector<ScratchPeriod> periodsOf(const StatementRun& run) {
    return {{QStringLiteral("TMPX"), QStringLiteral("TMPCF"), run.YearStart(), run.StatementEnd()},
            {QStringLiteral("TMPXPREV"), QStringLiteral("TMPCFPREV"), run.PrevYearStart(),
             QDate(run.Year - 1, 12, 31)}};
}

void execSql(db::Transaction& tr, const QString& sql) {
    db::Query q(tr.database(), tr);
    q.setSql(sql);
    q.exec();
}

// A scratch table's rows from the cut-off up, in code order.
struct ScratchFlow {
    QString AcctCode;
    Currency Debit;
    Currency Credit;
};

// A table name cannot be a bound parameter, so it goes into the text; the callers pass fixed
// names.
std::vector<ScratchFlow> readFlows(db::Transaction& tr, const QString& table, const QString& cutoff) {
    std::vector<ScratchFlow> out;
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT ACCTCODE, DEBIT, CREDIT FROM %1 WHERE ACCTCODE >= ? ORDER BY ACCTCODE")
                 .arg(table));
    q.bind(0, cutoff);
    for (q.open(); !q.eof(); q.next()) {
        ScratchFlow f;
        f.AcctCode = q.field(0).asString().trimmed();
        // SUM over nothing but NULLs is NULL; such a side stays zero.
        if (!q.field(1).isNull()) f.Debit = q.field(1).asCurrency();
        if (!q.field(2).isNull()) f.Credit = q.field(2).asCurrency();
        out.push_back(std::move(f));
    }
    return out;
}

// Takes one side only and does not net: an account with debit 200 and credit 500 gives 500 to an
// inflow row and 200 to an outflow row that names it.
Currency rangeSum(const std::vector<ScratchFlow>& flows, const AccountRanges& ranges, bool inflow) {
    Currency sum;
    for (const ScratchFlow& f : flows)
        if (InAccountRanges(ranges, f.AcctCode)) sum += inflow ? f.Credit : f.Debit;
    return sum;
}

// The ranges of one direction as the template lists them. An item "a-b" covers every whole number from a to
// b (nothing when b is below a); an item without "-" covers its own text.
class Coverage {
public:
    // "401-405; 721" becomes the interval 401 to 405 and the single 721. An item with a dash whose
    // ends are not both whole numbers is left out. Calls add up, so an account named by two
    // template rows is counted twice.
    void record(const QString& list) {
        for (const QString& raw : list.split(QLatin1Char(';'))) {
            const QString item = raw.trimmed();
            const qsizetype dash = item.indexOf(QLatin1Char('-'));
            if (dash < 0) {
                singles_.append(item);
                continue;
            }
            bool okLow = false, okHigh = false;
            const qlonglong low = item.left(dash).trimmed().toLongLong(&okLow);
            const qlonglong high = item.mid(dash + 1).trimmed().toLongLong(&okHigh);
            if (okLow && okHigh && high >= low) intervals_.push_back({low, high});
        }
    }
    // How many items cover the account.
    int count(const QString& code) const {
        int n = 0;
        for (const QString& s : singles_)
            if (s == code) ++n;
        bool ok = false;
        const qlonglong value = code.toLongLong(&ok);
        // Intervals apply only to codes written as plain numbers. "0403" parses to 403 but does
        // not read back the same, so only an identical single item can cover it.
        if (ok && QString::number(value) == code)
            for (const auto& [low, high] : intervals_)
                if (value >= low && value <= high) ++n;
        return n;
    }

private:
    QStringList singles_;
    std::vector<std::pair<qlonglong, qlonglong>> intervals_;
};

} // namespace

// Outside the General Fund no unit is filtered. The two consolidated cases take a range of units
// by comparison, and what remains, including a single named enterprise, takes exactly the scope's
// unit.
UnitCondition ScratchUnit(const StatementRun& run, const QString& econScopeCode) {
    if (!run.GeneralFund()) return UnitCondition::none();
    if (run.Scope == StatementScope::Consolidated) return UnitCondition::greater(QStringLiteral("00"));
    if (run.Scope == StatementScope::Enterprise &&
        run.EconUnitName.trimmed().toUpper() == QLatin1String("CONSOLIDATED"))
        return UnitCondition::greater(QStringLiteral("1"));
    return UnitCondition::equal(econScopeCode);
}

// DISTINCT matters: a voucher with two cash lines comes out of the join twice, and a second row in
// the scratch table would double its amounts in ScratchFlowsSql. The parameters are fund, first
// day, day after the last, the unit's value if there is a condition, and the cut-off.
QString ScratchCashVouchersSql(const QString& table, const UnitCondition& unit) {
    return QStringLiteral("INSERT INTO %1 (JEVNUM) SELECT DISTINCT H.JEVNUM"
                          " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
                          " WHERE H.FUNDCODE = ? AND H.JEVDATE >= ? AND H.JEVDATE < ?")
               .arg(table) +
           unit.sql(QStringLiteral("H.ECONUNIT")) +
           QStringLiteral(" AND D.ACCTCODE < ?"
                          " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))");
}

// Sums the lines from the cut-off up of the collected vouchers, leaving out closing entries. Fund
// codes compare as text: "30001" and "30099" lie between '30000' and '301', while '30000' itself
// does not. COALESCE keeps vouchers without particulars, since NULL NOT LIKE is not true and would
// drop them. The fund parameter exists only without allTrustFunds, the unit's value only with a
// condition.
QString ScratchFlowsSql(const QString& table, const QString& vouchers, bool allTrustFunds,
                        const UnitCondition& unit) {
    return QStringLiteral("INSERT INTO %1 (ACCTCODE, DEBIT, CREDIT)"
                          " SELECT D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT)"
                          " FROM %2 T JOIN JEVH H ON H.JEVNUM = T.JEVNUM JOIN JEVD D ON D.JEVNUM = T.JEVNUM"
                          " WHERE H.JEVDATE >= ? AND H.JEVDATE < ? AND D.ACCTCODE >= ?")
               .arg(table, vouchers) +
           (allTrustFunds ? QStringLiteral(" AND H.FUNDCODE > '30000' AND H.FUNDCODE < '301'")
                          : QStringLiteral(" AND H.FUNDCODE = ?")) +
           unit.sql(QStringLiteral("H.ECONUNIT")) +
           QStringLiteral(" AND UPPER(COALESCE(H.PARTICULARS, '')) NOT LIKE ?"
                          " AND UPPER(COALESCE(H.PARTICULARS, '')) NOT LIKE ?"
                          " GROUP BY D.ACCTCODE"
                          " PLAN SORT (JOIN (T NATURAL, H INDEX (JEVH_JEVNUM), D INDEX (JEVD_JEVNUM)))");
}

void FillCashFlowScratchTables(db::Transaction& tr, const StatementRun& run,
                               const CashFlowSettings& settings) {
    const UnitCondition unit = ScratchUnit(run, settings.EconScopeCode);
    const QStringList funds = CashFlowFunds(tr, run);
    const bool hasUnit = unit.kind != UnitCondition::Kind::None;
    for (const ScratchPeriod& p : periodsOf(run)) {
        // Clears what an earlier run left, which would otherwise be added to this one.
        execSql(tr, QStringLiteral("DELETE FROM %1").arg(p.vouchers));
        db::Query cash(tr.database(), tr);
        cash.setSql(ScratchCashVouchersSql(p.vouchers, unit));
        for (const QString& fund : funds) {
            // Counting the position keeps the binds in step with the optional condition: the
            // cut-off is parameter 4 with a unit and 3 without. The order here must follow the SQL
            // text.
            int i = 0;
            cash.bind(i++, fund);
            cash.bind(i++, atMidnight(p.from));
            cash.bind(i++, atMidnight(p.to.addDays(1)));
            if (hasUnit) cash.bind(i++, unit.value);
            cash.bind(i++, settings.CashCutoffCode);
            cash.exec();
        }
    }
    // The flows join to the voucher tables, so those must already be filled for the period.
    for (const ScratchPeriod& p : periodsOf(run)) {
        execSql(tr, QStringLiteral("DELETE FROM %1").arg(p.flows));
        db::Query flows(tr.database(), tr);
        flows.setSql(ScratchFlowsSql(p.flows, p.vouchers, run.AllTrustFunds(), unit));
        int i = 0;
        flows.bind(i++, atMidnight(p.from));
        flows.bind(i++, atMidnight(p.to.addDays(1)));
        flows.bind(i++, settings.CashCutoffCode);
        if (!run.AllTrustFunds()) flows.bind(i++, run.FundCode);
        if (hasUnit) flows.bind(i++, unit.value);
        // Upper case because the SQL compares UPPER(PARTICULARS). The second pattern stops at
        // "ENTR" to match both "CLOSING ENTRY" and "CLOSING ENTRIES".
        flows.bind(i++, QStringLiteral("%TO CLOSE %"));
        flows.bind(i++, QStringLiteral("%CLOSING ENTR%"));
        flows.exec();
    }
}

void WriteCashFlowsFromScratch(db::Transaction& tr, const StatementRun& run, const CashFlowSettings& settings,
                               xlsx::Workbook& wb) {
    const QString& cutoff = settings.CashCutoffCode;
    const UnitCondition unit = ScratchUnit(run, settings.EconScopeCode);
    const QStringList funds = CashFlowFunds(tr, run);
    const Currency beginning = BeginningCash(tr, funds, run.YearStart(), cutoff, unit);
    const Currency beginningPrev = BeginningCash(tr, funds, run.PrevYearStart(), cutoff, unit);
    const std::vector<ScratchFlow> current = readFlows(tr, QStringLiteral("TMPCF"), cutoff);
    const std::vector<ScratchFlow> previous = readFlows(tr, QStringLiteral("TMPCFPREV"), cutoff);

    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));
    s.setText({1, kColA}, settings.HeadingLine1);
    s.setText({6, kColA}, CashFlowAsOf(run.StatementEnd()));
    s.setText({8, kColA}, settings.FundCaption + QLatin1Char(' ') + run.FundCode);
    s.setText({8, kColE}, QString::number(run.Year));
    s.setText({8, kColF}, QString::number(run.Year - 1));

    // The ranges of both directions first: the listing needs their coverage, and the marker rows its totals.
    Coverage in, out;
    struct Marker {
        int row;
        QString text;
        bool inflow;
    };
    std::vector<Marker> markers;
    // The direction carries down from the last label in column C that names one, starting with
    // inflow. It is updated before the marker is read, so a marker on the label's own row already
    // takes the new direction.
    bool inflow = true;
    for (int row = kFirstTemplateRow; row <= kLastTemplateRow; ++row) {
        const QString label = s.text({row, kColC}).trimmed().toUpper();
        if (label.contains(QLatin1String("INFLOW"))) inflow = true;
        if (label.contains(QLatin1String("OUTFLOW"))) inflow = false;
        const QString marker = s.text({row, kColJ}).trimmed();
        if (marker.isEmpty()) continue;
        markers.push_back({row, marker, inflow});
        const bool special = marker.toUpper() == QLatin1String("ACCOUNTANTNAME") ||
                             marker == QLatin1String("BEGINNING") || marker == QLatin1String("INFLOW") ||
                             marker == QLatin1String("OUTFLOW");
        // A marker that is none of the four words is taken as a list of account ranges.
        if (!special) (inflow ? in : out).record(marker);
    }

    // The listing.
    Currency debitTotal, creditTotal;
    int row = kFirstListingRow;
    for (const ScratchFlow& f : current) {
        const int outCount = out.count(f.AcctCode);
        const int inCount = in.count(f.AcctCode);
        // Column E counts the outflow items covering the account and F the inflow items; 2 means
        // the amount enters the statement twice. With no cover, a nonzero amount turns red: debit
        // 200 and no outflow item leave E empty and H red, while a zero debit stays plain.
        if (outCount > 0) {
            s.setNumber({row, kColE}, static_cast<double>(outCount));
        } else {
            s.clearContents({row, kColE, row, kColE});
            if (!f.Debit.isZero()) s.setFill({row, kColH, row, kColH}, QStringLiteral("red"));
        }
        if (inCount > 0) {
            s.setNumber({row, kColF}, static_cast<double>(inCount));
        } else {
            s.clearContents({row, kColF, row, kColF});
            if (!f.Credit.isZero()) s.setFill({row, kColI, row, kColI}, QStringLiteral("red"));
        }
        s.setText({row, kColG}, f.AcctCode);
        s.setNumber({row, kColH}, f.Debit);
        s.setNumber({row, kColI}, f.Credit);
        debitTotal += f.Debit;
        creditTotal += f.Credit;
        ++row;
    }
    // One row stays free before the totals. Five accounts fill rows 64 to 68, the totals go in 70
    // and credits less debits in 71.
    ++row;
    s.setNumber({row, kColH}, debitTotal);
    s.setNumber({row, kColI}, creditTotal);
    ++row;
    s.setNumber({row, kColI}, creditTotal - debitTotal);

    for (const Marker& m : markers) {
        s.clearContents({m.row, kColJ, m.row, kColJ});
        if (m.text.toUpper() == QLatin1String("ACCOUNTANTNAME")) {
            // Replaces the word only where it is a cell's whole text, so the name's place is set
            // by the template, not by the marker's column.
            for (int col = kColA; col <= kColI; ++col)
                if (s.text({m.row, col}).trimmed().toUpper() == QLatin1String("ACCOUNTANTNAME"))
                    s.setText({m.row, col}, settings.AccountantName);
        } else if (m.text == QLatin1String("BEGINNING")) {
            s.setNumber({m.row, kColE}, beginning);
            s.setNumber({m.row, kColF}, beginningPrev);
        } else if (m.text == QLatin1String("INFLOW")) {
            // This is the total of every listed credit, covered by a range or not, so it can be
            // compared with the sum of the inflow rows.
            s.setNumber({m.row, kColH}, creditTotal);
        } else if (m.text == QLatin1String("OUTFLOW")) {
            s.setNumber({m.row, kColH}, debitTotal);
        } else {
            const AccountRanges ranges = ParseAccountRanges(m.text);
            // Columns E and F follow the years written in row 8: the run's year, then the year
            // before.
            s.setNumber({m.row, kColE}, rangeSum(current, ranges, m.inflow));
            s.setNumber({m.row, kColF}, rangeSum(previous, ranges, m.inflow));
        }
    }
}

// Filling and writing share one transaction, so a failure in either undoes the scratch tables. The
// workbook has no such undo and may be half written after a throw; the caller must then discard
// it.
void BuildCashFlowsFromScratch(db::Database& db, const StatementRun& run, const CashFlowSettings& base,
                               const CashFlowSettings* lastGenerate, xlsx::Workbook& wb) {
    db::Transaction tr(db);
    try {
        tr.start();
        CashFlowSettings settings = base;
        // Only these three settings are replaced; the heading and fund caption remain those of
        // base. Given the last Generate's values, the sheet uses the same cut-off and unit code as
        // that run; otherwise they are read in this transaction.
        if (lastGenerate) {
            settings.CashCutoffCode = lastGenerate->CashCutoffCode;
            settings.EconScopeCode = lastGenerate->EconScopeCode;
            settings.AccountantName = lastGenerate->AccountantName;
        } else {
            const StatementSettings read = ReadStatementSettings(tr, run);
            settings.CashCutoffCode = read.CashCutoffCode;
            settings.EconScopeCode = read.EconScopeCode;
            settings.AccountantName = read.AccountantName;
        }
        FillCashFlowScratchTables(tr, run, settings);
        WriteCashFlowsFromScratch(tr, run, settings, wb);
        tr.commit();
    } catch (...) {
        tr.rollback();
        throw;
    }
}

// True only when finish succeeds. An already generated workbook for the run is preferred over the
// blank template, so this sheet is added to the statements already there.
bool RunCashFlowsFromScratch(QWidget* parent, db::Database& db, const StatementRun& run,
                             const CashFlowSettings& base, const CashFlowSettings* lastGenerate) {
    if (!run.valid()) {
        ui::prompts().error(parent, QStringLiteral("Select a year and a month."));
        return false;
    }
    const QString outputName = StatementsOutputName(run);
    const QString generated = xlsx::SpreadsheetApp::reportsFolder() + QLatin1Char('/') + outputName;
    xlsx::SpreadsheetApp app(parent);
    if (!app.openTemplate(QFileInfo::exists(generated) ? generated : StatementsTemplatePath(), outputName))
        return false;
    // The transaction is already rolled back when a message appears, so it does not stay open
    // while the user reads. Both handlers return before finish, which leaves the partly filled
    // workbook unfinished.
    try {
        BuildCashFlowsFromScratch(db, run, base, lastGenerate, app.workbook());
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
        return false;
    } catch (const std::exception& e) {
        ui::prompts().error(parent, QString::fromUtf8(e.what()));
        return false;
    }
    return app.finish();
}

} // namespace vantor::statements
