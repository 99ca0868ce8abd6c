/*
 * Computes a trial balance: balances at 1 January plus the movements up to the period's end give
 * each account's ending balance. Run loads the chart first, and openings and movements then add
 * only to accounts found there, fund by fund. Ending balances are stored in GLSUMMARY where the
 * scope allows it, and reshaped for the screen only afterwards, so the stored figures keep their
 * sign. TrialBalanceCompute::run checks the selection and chooses between a read-only and a
 * retried write transaction. That choice, made by storesRows, has to agree with the storeFund that
 * resolveScope sets.
 */
#include "statements/TrialBalanceCompute.h"

#include "core/SharedRoutines.h"
#include "core/TableNames.h"
#include "jev/JEVEditLock.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/FundCodes.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QtDebug>
#include <algorithm>
#include <map>
#include <vector>

namespace vantor::statements {

namespace {

const QString kGeneralFund = QStringLiteral("100");
const QString kAllTrustFunds = kAllTrustFundsCode;
const QString kRetainedEarnings = QStringLiteral("30101010");
// The account whose negative ending balance changes sides even when TRANSFER_NEGATIVE is off.
const QString kNegativeAlwaysMoves = QStringLiteral("30101020");

// Which units of the scope's funds count.
enum class UnitRule {
    Any,       // every unit
    Equal,     // one unit
    AboveZero, // the proper and every enterprise of the General Fund
};

struct Scope {
    enum class Funds { One, Trust, All } funds = Funds::One;
    QString fund; // with Funds::One
    UnitRule unit = UnitRule::Any;
    QString econUnit = QStringLiteral("00"); // ScopeEconUnit, and the unit compared with UnitRule::Equal
    QString storeFund;                       // empty: nothing is stored
};

// English whatever the workstation's language: March 2024 gives "March, 2024".
QString monthCaption(const QDate& d) {
    return QLocale(QLocale::English).monthName(d.month()) + QStringLiteral(", ") + QString::number(d.year());
}

// The fragment starts with " AND", so it can only follow an existing WHERE condition. :UNIT
// appears with Equal alone, and bindUnit binds it in just that case.
QString unitCondition(UnitRule rule, const QString& column) {
    switch (rule) {
    case UnitRule::Any:
        return {};
    case UnitRule::Equal:
        return QStringLiteral(" AND %1 = :UNIT").arg(column);
    case UnitRule::AboveZero:
        return QStringLiteral(" AND %1 > '00'").arg(column);
    }
    return {};
}

// The opening balances at 1 January of one fund, by account.
QString openingsSql(UnitRule rule) {
    // An account's rows in several units come back as one. SUM gives NULL when there is no amount
    // on a side, which addOpenings uses to tell "nothing stored" from 0.
    return QStringLiteral("SELECT G.ACCTCODE, SUM(G.BEGINDEBIT) AS DEBIT, SUM(G.BEGINCREDIT) AS CREDIT"
                          " FROM GLSUMMARY G WHERE G.FUNDCODE = :FUND AND G.STARTDATE = :YEARSTART") +
           unitCondition(rule, QStringLiteral("G.ECONUNIT")) + QStringLiteral(" GROUP BY G.ACCTCODE");
}

// The movements of one fund's approved vouchers in the half-open period, by account. The fund's headers of
// the period drive through the fund-and-date index and their lines come by number, whatever the statistics
// say (an account index on the lines would join every line of the book's history).
QString movementsSql(UnitRule rule, bool leaveOutClosing) {
    // The IS NULL test is needed because NULL <> 'Y' is not true in SQL: without it, vouchers with
    // no closing mark would drop out as well. The PLAN names the aliases H and D and two indexes,
    // so renaming any of these means changing the plan too, or the statement is refused.
    return QStringLiteral("SELECT D.ACCTCODE, SUM(D.DEBIT) AS DEBIT, SUM(D.CREDIT) AS CREDIT"
                          " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
                          " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL") +
           unitCondition(rule, QStringLiteral("H.ECONUNIT")) +
           (leaveOutClosing ? QStringLiteral(" AND (H.CLOSINGJEV IS NULL OR H.CLOSINGJEV <> 'Y')") : QString()) +
           QStringLiteral(" GROUP BY D.ACCTCODE"
                          " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))");
}

} // namespace

// Clears the ending amounts and leaves the opening amounts in the same rows alone. The General
// Fund stores its units separately, so it needs oneUnit: without it, storing an enterprise would
// wipe the ending balances of the proper.
QString MonthEndZeroSql(bool oneUnit) {
    return QStringLiteral("UPDATE GLSUMMARY SET ENDDEBIT = 0, ENDCREDIT = 0"
                          " WHERE FUNDCODE = :FUND AND STARTDATE = :START") +
           (oneUnit ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString());
}

// A row that matches on the four columns gets new ending amounts and keeps its opening ones. This
// matters in January, when the month-end row is also the row the year's openings are read from.
QString MonthEndUpsertSql() {
    return QStringLiteral(
        "UPDATE OR INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, ENDDEBIT, ENDCREDIT)"
        " VALUES (:FUND, :START, :ACCT, :UNIT, :ENDDEBIT, :ENDCREDIT)"
        " MATCHING (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT)");
}

namespace {

QDateTime midnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

std::optional<Currency> optionalAmount(const db::Query& q, const QString& field) {
    const db::Field f = q.field(field);
    if (f.isNull()) return std::nullopt;
    return f.asCurrency();
}

// The statements of one run, remembered so a failure can name them in the log.
struct StatementLog {
    // Set before a statement runs, so after an exception they hold the one that failed or the last
    // one before it.
    QString read, write;
    void print() const {
        qWarning().noquote() << "trial balance: last read:" << read;
        qWarning().noquote() << "trial balance: last write:" << write;
    }
};

// One attempt at the computation. It is built anew for each attempt, so rows_ starts empty and a
// retry adds nothing twice. It keeps references to the database, transaction, selection and log,
// which have to outlive it.
class Run {
public:
    Run(db::Database& db, db::Transaction& tr, const TrialBalanceSelection& s, bool leaveOutClosing,
        StatementLog& log)
        : db_(db), tr_(tr), s_(s), leaveOutClosing_(leaveOutClosing), log_(log) {}

    // The order matters: the chart provides the rows the sums go into, endBalances needs both
    // sums, and the storing has to come before screenTransforms, which changes the ending amounts
    // in place.
    TrialBalanceResult compute(bool store) {
        TrialBalanceResult r;
        const Scope scope = resolveScope();
        r.ScopeEconUnit = scope.econUnit;
        readChart();
        const std::vector<QString> funds = scopeFunds(scope);
        for (const QString& fund : funds)
            addOpenings(scope, fund);
        for (const QString& fund : funds)
            addMovements(scope, fund);
        const bool transfer = transferFlag();
        endBalances();
        if (store && !scope.storeFund.isEmpty()) {
            writeMonthEnd(scope);
            r.StoredFund = scope.storeFund;
            // Counts the whole chart, since accounts with a zero balance are stored too.
            r.StoredRows = static_cast<int>(rows_.size());
        }
        screenTransforms(r, transfer);
        return r;
    }

private:
    Scope resolveScope() {
        Scope scope;
        // The fund code plays no part here, and storeFund stays empty, so nothing is stored.
        if (s_.Scope == TrialBalanceScope::AllFunds) {
            scope.funds = Scope::Funds::All;
            return scope;
        }
        if (s_.FundCode == kAllTrustFunds) {
            scope.funds = Scope::Funds::Trust;
            scope.storeFund = kAllTrustFunds;
            return scope;
        }
        scope.fund = s_.FundCode;
        scope.storeFund = s_.FundCode;
        if (s_.FundCode != kGeneralFund) return scope;
        switch (s_.Scope) {
        case TrialBalanceScope::Consolidated:
            scope.unit = UnitRule::AboveZero;
            // The sum over the units is not stored; the stored General Fund rows belong to single
            // units.
            scope.storeFund.clear();
            break;
        case TrialBalanceScope::Proper:
            scope.unit = UnitRule::Equal;
            scope.econUnit = QStringLiteral("01");
            break;
        default: { // Enterprise: the unit of that name, "00" when none has it
            scope.unit = UnitRule::Equal;
            // Written out by hand because the lookup runs inside EconUnitCodeOfName, where this
            // class has no query to take the text from.
            log_.read = QStringLiteral("SELECT CODE FROM ECONUNITS WHERE UPPER(NAME) = :NAME");
            const QString code = EconUnitCodeOfName(db_, tr_, s_.EconUnitName.trimmed().toUpper());
            if (!code.isEmpty()) scope.econUnit = code;
            break;
        }
        }
        return scope;
    }

    void readChart() {
        db::Query q(db_, tr_);
        q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC FROM CHART"));
        log_.read = q.sql();
        for (q.open(); !q.eof(); q.next()) {
            const QString code = q.field(0).asString().trimmed();
            // Codes are compared after trimming; should two rows then be equal, the first one read
            // is kept.
            if (code.isEmpty() || rows_.count(code)) continue;
            TrialBalanceRow row;
            row.AcctCode = code;
            row.AcctName = q.field(1).asString().trimmed();
            // Trimmed because the later tests compare with exactly "D" or "C".
            row.DC = q.field(2).asString().trimmed();
            rows_.emplace(code, std::move(row));
        }
        q.close();
    }

    // The funds whose rows the scope reads: one, or every fund code the vouchers and the opening rows hold
    // within the scope's bounds (never the stored all-trust-funds code, which would count them twice).
    std::vector<QString> scopeFunds(const Scope& scope) {
        if (scope.funds == Scope::Funds::One) return {scope.fund};
        const FundRange range = scope.funds == Scope::Funds::Trust ? FundRange::Trust : FundRange::All;
        log_.read = NextFundSql(QStringLiteral("JEVH"), range);
        const QStringList funds = FundCodesInBooks(tr_, range);
        return {funds.begin(), funds.end()};
    }

    // Has to follow unitCondition: the parameter exists in the SQL with Equal only.
    void bindUnit(db::Query& q, const Scope& scope) {
        if (scope.unit == UnitRule::Equal) q.bind(QStringLiteral("UNIT"), scope.econUnit);
    }

    void addOpenings(const Scope& scope, const QString& fund) {
        db::Query q(db_, tr_);
        q.setSql(openingsSql(scope.unit));
        log_.read = q.sql();
        q.bind(QStringLiteral("FUND"), fund);
        q.bind(QStringLiteral("YEARSTART"), QDate(s_.Year, 1, 1));
        bindUnit(q, scope);
        for (q.open(); !q.eof(); q.next()) {
            const auto it = rows_.find(q.field(0).asString().trimmed());
            // Amounts of an account the chart does not have are left out of the trial balance.
            if (it == rows_.end()) continue;
            const std::optional<Currency> debit = optionalAmount(q, QStringLiteral("DEBIT"));
            const std::optional<Currency> credit = optionalAmount(q, QStringLiteral("CREDIT"));
            if (!debit && !credit) continue; // nothing stored on either side
            TrialBalanceRow& row = it->second;
            const Currency d = debit.value_or(Currency()), c = credit.value_or(Currency());
            // Both sides are netted onto the normal one. Debit 1,000.00 and credit 200.00 give a
            // "D" account a BeginDebit of 800.00 and any other a BeginCredit of -800.00. Adding to
            // the value already there lets several funds add up.
            if (row.DC == QLatin1String("D"))
                row.BeginDebit = row.BeginDebit.value_or(Currency()) + d - c;
            else
                row.BeginCredit = row.BeginCredit.value_or(Currency()) + c - d;
        }
        q.close();
    }

    void addMovements(const Scope& scope, const QString& fund) {
        db::Query q(db_, tr_);
        q.setSql(movementsSql(scope.unit, leaveOutClosing_));
        log_.read = q.sql();
        q.bind(QStringLiteral("FUND"), fund);
        // Movements run from 1 January, not from the month's start, so the totals are those of the
        // year to date.
        q.bind(QStringLiteral("START"), midnight(QDate(s_.Year, 1, 1)));
        // The bound is the midnight after the last day: for a period ending 31 March it is 1 April
        // 0:00, so a voucher dated 31 March with a time of 15:30 still counts.
        q.bind(QStringLiteral("UNTIL"), midnight(s_.periodEnd().addDays(1)));
        bindUnit(q, scope);
        for (q.open(); !q.eof(); q.next()) {
            const auto it = rows_.find(q.field(0).asString().trimmed());
            if (it == rows_.end()) continue;
            TrialBalanceRow& row = it->second;
            // The lines are held in centavos, so their sums are exact; the sum is taken to the cent with
            // halves to the even neighbour all the same, as the figures have always been shown.
            const Currency d = optionalAmount(q, QStringLiteral("DEBIT")).value_or(Currency());
            const Currency c = optionalAmount(q, QStringLiteral("CREDIT")).value_or(Currency());
            // Unlike in the openings, a NULL sum counts as 0 here: an account with voucher lines
            // in the period shows an amount, and one without stays blank.
            row.TotalDebit = (row.TotalDebit.value_or(Currency()) + d).roundedHalfEven(2);
            row.TotalCredit = (row.TotalCredit.value_or(Currency()) + c).roundedHalfEven(2);
        }
        q.close();
    }

    bool transferFlag() {
        db::Query q(db_, tr_);
        q.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'TRANSFER_NEGATIVE'"));
        log_.read = q.sql();
        q.open();
        // The flag is on for exactly "TRUE" in capitals; a missing row or another value means off.
        const bool on = !q.eof() && q.field(0).asString().trimmed() == QLatin1String("TRUE");
        q.close();
        return on;
    }

    // Leaves the balance on the account's normal side, even when negative, and 0 on the other. A
    // "D" account with an opening of 800.00, debits of 500.00 and credits of 1,500.00 ends with
    // EndDebit -200.00.
    void endBalances() {
        for (auto& [code, row] : rows_) {
            const Currency bd = row.BeginDebit.value_or(Currency()), bc = row.BeginCredit.value_or(Currency());
            const Currency td = row.TotalDebit.value_or(Currency()), tc = row.TotalCredit.value_or(Currency());
            row.EndDebit = Currency();
            row.EndCredit = Currency();
            if (row.DC == QLatin1String("D"))
                row.EndDebit = bd + td - tc;
            else
                row.EndCredit = bc + tc - td;
        }
    }

    // The scope's rows at the month start lose their ending amounts (an account dropped from the chart keeps
    // none), then each account's ending balance is written, one prepared statement for all.
    void writeMonthEnd(const Scope& scope) {
        // For a fund other than the General Fund the rows of all units are zeroed and the fund's
        // total is written under "00", so a sum over the units counts it once.
        const bool oneUnit = scope.storeFund == kGeneralFund;
        const QDate start = s_.monthStart();
        db::Query zero(db_, tr_);
        zero.setSql(MonthEndZeroSql(oneUnit));
        log_.write = zero.sql();
        zero.bind(QStringLiteral("FUND"), scope.storeFund);
        zero.bind(QStringLiteral("START"), start);
        if (oneUnit) zero.bind(QStringLiteral("UNIT"), scope.econUnit);
        zero.exec();

        db::Query upsert(db_, tr_);
        upsert.setSql(MonthEndUpsertSql());
        log_.write = upsert.sql();
        for (const auto& [code, row] : rows_) {
            upsert.bind(QStringLiteral("FUND"), scope.storeFund);
            upsert.bind(QStringLiteral("START"), start);
            upsert.bind(QStringLiteral("ACCT"), code);
            upsert.bind(QStringLiteral("UNIT"), scope.econUnit);
            upsert.bind(QStringLiteral("ENDDEBIT"), row.EndDebit);
            upsert.bind(QStringLiteral("ENDCREDIT"), row.EndCredit);
            // One upsert is expected to touch one row. Another count stops the run with an error
            // naming the account, instead of going on with a month stored in part.
            if (upsert.exec() != 1)
                throw db::DbError(QStringLiteral("The month-end balance of %1 was not stored.").arg(code));
        }
    }

    // What only the screen shows: negative balances moved to the other side, the totals, and the roll-up of
    // the "Post Closing" view.
    void screenTransforms(TrialBalanceResult& r, bool transfer) {
        r.Rows.reserve(rows_.size());
        for (auto& [code, row] : rows_) {
            if (transfer || code == kNegativeAlwaysMoves) {
                // An EndDebit of -200.00 becomes an EndCredit of 200.00. The difference between
                // the two totals stays the same, as one side rises by what the other no longer
                // loses.
                if (row.DC == QLatin1String("D") && row.EndDebit.isNegative()) {
                    row.EndCredit = -row.EndDebit;
                    row.EndDebit = Currency();
                } else if (row.DC == QLatin1String("C") && row.EndCredit.isNegative()) {
                    row.EndDebit = -row.EndCredit;
                    row.EndCredit = Currency();
                }
            }
            // Added up after the move, so the totals agree with the sides the rows show.
            r.DebitTotal += row.EndDebit;
            r.CreditTotal += row.EndCredit;
            r.Rows.push_back(row);
        }
        if (!s_.PostClosing) return;
        // Without the equity account there is nothing to roll the classes into: the view stays whole.
        const auto equity = std::find_if(r.Rows.begin(), r.Rows.end(),
                                         [](const TrialBalanceRow& row) { return row.AcctCode == kRetainedEarnings; });
        if (equity == r.Rows.end()) return;
        Currency equityClass, revenue, expense;
        for (const TrialBalanceRow& row : r.Rows) {
            // This class includes the equity row itself and the accounts after it, whose rows are
            // about to be removed.
            if (row.AcctCode.startsWith(QLatin1Char('3'))) equityClass += row.EndCredit - row.EndDebit;
            if (row.AcctCode.startsWith(QLatin1Char('4'))) revenue += row.EndCredit - row.EndDebit;
            if (row.AcctCode.startsWith(QLatin1Char('5'))) expense += row.EndDebit - row.EndCredit;
        }
        // With 500.00 in the equity class, revenue of 900.00 and expenses of 700.00, the row shows
        // 700.00.
        equity->EndCredit = equityClass + revenue - expense;
        // Works because the rows are in code order: what follows the equity account includes the
        // revenue and expense classes just rolled into it.
        r.Rows.erase(equity + 1, r.Rows.end());
    }

    db::Database& db_;
    db::Transaction& tr_;
    const TrialBalanceSelection& s_;
    bool leaveOutClosing_;
    StatementLog& log_;
    // The sorted map also sets the order of the result's rows, on which the cut of the "Post
    // Closing" view depends.
    std::map<QString, TrialBalanceRow> rows_; // by code: codes compare as text
};

// False in the two cases where resolveScope leaves storeFund empty. A new scope that stores
// nothing has to be added in both places.
bool storesRows(const TrialBalanceSelection& s) {
    if (s.Scope == TrialBalanceScope::AllFunds) return false;
    return !(s.FundCode == kGeneralFund && s.Scope == TrialBalanceScope::Consolidated);
}

} // namespace

TrialBalanceInputError::TrialBalanceInputError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

// Gives the first problem found as a message for the user, or an empty text when the selection can
// be run.
QString TrialBalanceSelectionProblem(const TrialBalanceSelection& s) {
    const QDate start = s.monthStart();
    if (s.Year <= 0 || s.Month < 1 || s.Month > 12 || !start.isValid())
        return QStringLiteral("Select a year and a month.");
    if (s.AsOf) {
        const QDate end = QDate(s.Year, s.Month, start.daysInMonth());
        // The date has to stay within the selected month, because the result is stored under that
        // month's start.
        if (!s.AsOf->isValid() || *s.AsOf < start || *s.AsOf > end)
            return QStringLiteral("The \"As of\" date must lie in %1.").arg(monthCaption(start));
    }
    if (s.Scope == TrialBalanceScope::AllFunds) return {};
    if (!IsValidFundCode(s.FundCode, /*allowAllTrustFunds=*/true)) return QStringLiteral("Choose a fund.");
    // resolveScope treats whatever is neither Consolidated nor Proper as an enterprise, so a
    // missing choice has to be stopped here.
    if (s.FundCode == kGeneralFund && s.Scope == TrialBalanceScope::None)
        return QStringLiteral("Choose Consolidated, Proper or Enterprise.");
    return {};
}

TrialBalanceCompute::TrialBalanceCompute(db::Database& db, TrialBalanceSelection selection)
    : db_(db), s_(std::move(selection)) {}

TrialBalanceResult TrialBalanceCompute::run(bool leaveOutClosing) const {
    // Checked before a transaction is opened, so a wrong selection costs no database work and
    // leaves nothing in the log.
    if (const QString problem = TrialBalanceSelectionProblem(s_); !problem.isEmpty())
        throw TrialBalanceInputError(problem);
    // Declared outside the try block so that the handler can still print it.
    StatementLog log;
    try {
        TrialBalanceResult result;
        if (!storesRows(s_)) {
            db::Work w(db_, db::Transaction::Mode::ReadOnly);
            result = Run(db_, w.tr(), s_, leaveOutClosing, log).compute(false);
            w.commit();
            return result;
        }
        // The zeroing meets another workstation's run of the same scope on the same rows: the attempt is
        // rolled back and run again whole, so the rows stored are one run's.
        db::WriteWithRetriesOnKeys(db_, [&](db::Transaction& tr) {
            // Assigned whole on each attempt, so nothing of a failed one remains in the result.
            result = Run(db_, tr, s_, leaveOutClosing, log).compute(true);
            return true;
        });
        return result;
    } catch (const db::DbError&) {
        log.print();
        throw;
    }
}

// Lists the SQL a run would use, without running it. The unit rule is worked out from the
// selection alone: an enterprise needs no lookup of its code here, since the text holds just the
// :UNIT parameter.
std::vector<TrialBalanceCompute::Statement> TrialBalanceCompute::statements(bool leaveOutClosing) const {
    UnitRule rule = UnitRule::Any;
    if (s_.Scope != TrialBalanceScope::AllFunds && s_.FundCode == kGeneralFund)
        rule = s_.Scope == TrialBalanceScope::Consolidated ? UnitRule::AboveZero : UnitRule::Equal;
    std::vector<Statement> out{{QStringLiteral("openings"), openingsSql(rule)},
                               {QStringLiteral("movements"), movementsSql(rule, leaveOutClosing)}};
    // Only these two scopes span several funds and have to look up which ones exist.
    if (s_.Scope == TrialBalanceScope::AllFunds || s_.FundCode == kAllTrustFunds) {
        const FundRange range = s_.Scope == TrialBalanceScope::AllFunds ? FundRange::All : FundRange::Trust;
        out.push_back({QStringLiteral("next fund of the vouchers"), NextFundSql(QStringLiteral("JEVH"), range)});
        out.push_back(
            {QStringLiteral("next fund of the openings"), NextFundSql(QStringLiteral("GLSUMMARY"), range)});
    }
    if (storesRows(s_)) {
        out.push_back({QStringLiteral("zero the month-end rows"), MonthEndZeroSql(s_.FundCode == kGeneralFund)});
        out.push_back({QStringLiteral("store a month-end row"), MonthEndUpsertSql()});
    }
    return out;
}

void FillTrialBalance(data::MemTable& table, const TrialBalanceResult& result) {
    // The controls are off while the rows go in, so the screen is not redrawn for each of them.
    table.disableControls();
    table.emptyTable();
    // An absent amount becomes a null value, so the cell stays blank instead of showing 0. The
    // ending amounts are plain values and are filled in on each row.
    const auto amount = [](const std::optional<Currency>& v) {
        return v ? QVariant::fromValue(*v) : QVariant();
    };
    for (const TrialBalanceRow& row : result.Rows)
        table.appendRecord({row.AcctCode, row.AcctName, amount(row.BeginDebit), amount(row.BeginCredit),
                            amount(row.TotalDebit), amount(row.TotalCredit), QVariant::fromValue(row.EndDebit),
                            QVariant::fromValue(row.EndCredit), row.DC, FormatAcctCode(row.AcctCode)});
    table.enableControls();
    table.first();
}

} // namespace vantor::statements
