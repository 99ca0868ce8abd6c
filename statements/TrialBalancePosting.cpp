/*
 * Posts, forwards and loads the stored monthly trial balance, checking fund and period before a
 * transaction is opened. The public commands hand their database work to inOneTransaction as a
 * lambda that may run more than once, so a lambda has to build its state afresh and publish it
 * only at its end. Month totals and the carry to the next month are computed by database
 * procedures, while netting to the normal side is done here by netAndTransfer. loadFromSummary
 * works from the totals that post left in GLSUMMARY and may update the ending columns of the rows
 * it read.
 */
#include "statements/TrialBalancePosting.h"

#include "core/TableNames.h"
#include "jev/JEVEditLock.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/FundCodes.h"

#include <QDateTime>
#include <functional>
#include <map>

namespace vantor::statements {

// The extern declaration in the header gives this constant external linkage; a namespace-level
// const would otherwise be local to this file.
const QString kDecemberNotForwarded =
    QStringLiteral("December Balances are not forwarded to Next year. You must set up beginning balance.");

namespace {

const QString kGeneralFund = QStringLiteral("100");
// One text serves both the exception's what() and its message(), so the two cannot drift apart.
const QString kConflict = QStringLiteral(
    "Another workstation is posting or forwarding the same fund and month. Nothing was changed here; try "
    "again when it is done.");

// JEVDATE is compared with date-times, so a day has to become its first instant before it is
// bound.
QDateTime midnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// SUM yields NULL when a group holds nothing but NULLs; that counts as zero here.
Currency amount(const db::Query& q, int column) {
    return q.field(column).isNull() ? Currency() : q.field(column).asCurrency();
}

// Called first by every public command, so the later QDate(year, month, 1) is built from a month
// between 1 and 12 and a bad choice costs no transaction. The code for all trust funds together
// passes as a fund too.
void checkPeriod(const QString& fund, int year, int month) {
    if (year <= 0 || month < 1 || month > 12)
        throw TrialBalanceInputError(QStringLiteral("Select a year and a month."));
    if (!IsValidFundCode(fund, /*allowAllTrustFunds=*/true))
        throw TrialBalanceInputError(QStringLiteral("Choose a fund."));
}

// Runs `work` in one read-write transaction and commits. Every command rewrites its rows whole from what is
// stored, so meeting another workstation's write of the same rows (a write conflict, or the key of a row it
// inserted) runs it again after a short pause; when that keeps happening it becomes PostingConflict, with
// nothing stored.
void inOneTransaction(db::Database& db, const std::function<void(db::Transaction&)>& work) {
    try {
        db::WriteWithRetriesOnKeys(db, [&](db::Transaction& tr) {
            work(tr);
            return true;
        });
    } catch (const db::DbError& e) {
        // Only the two kinds of error that point to a concurrent writer are turned into
        // PostingConflict. Other database errors go on unchanged, and exceptions of another type
        // are not caught here at all.
        if (db::IsWriteConflict(e) || db::IsKeyViolation(e)) throw PostingConflict();
        throw;
    }
}

// The year's trial balance before its closing vouchers, kept in PRECLOSINGTB at 31 December: per chart
// account the openings of 1 January with both sides kept, plus the year's lines netted to the normal side,
// leaving out the vouchers whose particulars say "to close" (in any case) or are empty.
void savePreClosingTrialBalance(db::Database& db, db::Transaction& tr, const QString& fund, int year) {
    struct Sides {
        QString dc;
        Currency debit, credit;
    };
    // Starts with every chart account, so an account without openings or vouchers still gets a row
    // of zeros. Codes are trimmed on this side and in both lookups below, since padding would make
    // equal codes differ.
    std::map<QString, Sides> t;
    {
        db::Query q(db, tr);
        q.setSql(QStringLiteral("SELECT ACCTCODE, DC FROM CHART"));
        for (q.open(); !q.eof(); q.next()) {
            const QString code = q.field(0).asString().trimmed();
            if (!code.isEmpty()) t.emplace(code, Sides{q.field(1).asString().trimmed(), {}, {}});
        }
    }
    {
        db::Query q(db, tr);
        // There is no condition on ECONUNIT, so the openings of all the fund's units are added
        // together.
        q.setSql(QStringLiteral("SELECT ACCTCODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT) FROM GLSUMMARY"
                                " WHERE FUNDCODE = :FUND AND STARTDATE = :YEARSTART GROUP BY ACCTCODE"));
        q.bind(QStringLiteral("FUND"), fund);
        q.bind(QStringLiteral("YEARSTART"), QDate(year, 1, 1));
        for (q.open(); !q.eof(); q.next()) {
            const auto it = t.find(q.field(0).asString().trimmed());
            // A code that the chart does not list is left out instead of being added.
            if (it == t.end()) continue;
            it->second.debit += amount(q, 1);
            it->second.credit += amount(q, 2);
        }
    }
    {
        db::Query q(db, tr);
        // The upper bound is exclusive and lies at the start of the next year, so a voucher
        // carrying a time of day on 31 December still counts. NULL particulars fail both text
        // conditions and are left out like empty ones. The PLAN names its two indexes, so renaming
        // or dropping either one breaks this statement.
        q.setSql(QStringLiteral(
            "SELECT D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT) FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
            " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
            " AND H.PARTICULARS NOT CONTAINING 'TO CLOSE' AND TRIM(H.PARTICULARS) <> ''"
            " GROUP BY D.ACCTCODE PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"));
        q.bind(QStringLiteral("FUND"), fund);
        q.bind(QStringLiteral("START"), midnight(QDate(year, 1, 1)));
        q.bind(QStringLiteral("UNTIL"), midnight(QDate(year + 1, 1, 1)));
        for (q.open(); !q.eof(); q.next()) {
            const auto it = t.find(q.field(0).asString().trimmed());
            if (it == t.end()) continue;
            const Currency d = amount(q, 1), c = amount(q, 2);
            // The net goes to one side only and may be negative: debits of 500 and credits of 200
            // add 300 to the debit of a "D" account, but -300 to the credit of any other.
            if (it->second.dc == QLatin1String("D"))
                it->second.debit += d - c;
            else
                it->second.credit += c - d;
        }
    }
    const QDate asOf(year, 12, 31);
    // Clearing the old rows first lets December be posted repeatedly without key clashes, and
    // drops accounts that have since left the chart.
    db::Query del(db, tr);
    del.setSql(QStringLiteral("DELETE FROM PRECLOSINGTB WHERE FUNDCODE = :FUND AND ASOFDATE = :ASOF"));
    del.bind(QStringLiteral("FUND"), fund);
    del.bind(QStringLiteral("ASOF"), asOf);
    del.exec();
    db::Query ins(db, tr);
    ins.setSql(QStringLiteral("INSERT INTO PRECLOSINGTB (FUNDCODE, ASOFDATE, ACCTCODE, DEBIT, CREDIT)"
                              " VALUES (:FUND, :ASOF, :ACCT, :DEBIT, :CREDIT)"));
    // One statement serves all accounts; each pass binds every parameter again before executing.
    for (const auto& [code, sides] : t) {
        ins.bind(QStringLiteral("FUND"), fund);
        ins.bind(QStringLiteral("ASOF"), asOf);
        ins.bind(QStringLiteral("ACCT"), code);
        ins.bind(QStringLiteral("DEBIT"), sides.debit);
        ins.bind(QStringLiteral("CREDIT"), sides.credit);
        ins.exec();
    }
}

// The normal side of an opening or ending pair, then the transfer of a negative amount to the other side.
void netAndTransfer(const QString& dc, bool transfer, Currency& debit, Currency& credit) {
    if (dc == QLatin1String("D")) {
        debit -= credit;
        credit = Currency();
    } else {
        credit -= debit;
        debit = Currency();
    }
    if (!transfer) return;
    if (debit.isNegative()) {
        credit = -debit;
        debit = Currency();
    }
    // After a transfer from the debit side the credit is positive, so this does not move the same
    // amount back.
    if (credit.isNegative()) {
        debit = -credit;
        credit = Currency();
    }
}

} // namespace

PostingConflict::PostingConflict() : std::runtime_error(kConflict.toStdString()) {}

QString PostingConflict::message() const {
    return kConflict;
}

TrialBalancePosting::TrialBalancePosting(db::Database& db) : db_(db) {}

void TrialBalancePosting::post(const QString& fund, int year, int month) {
    checkPeriod(fund, year, month);
    const QDate start(year, month, 1);
    // Going through the next month's first day gives the right length for any month: for February
    // 2024, 1 March less one day is 29 February.
    const QDate end = start.addMonths(1).addDays(-1);
    inOneTransaction(db_, [&](db::Transaction& tr) {
        // Sharing the transaction with the posting means that the pre-closing rows and the new
        // totals are stored together or not at all.
        if (month == 12) savePreClosingTrialBalance(db_, tr, fund, year);
        // A table name cannot be a bound parameter, so it is put into the text, from this fixed
        // list only.
        for (const QString& table : {QStringLiteral("GLSUMMARY"), QStringLiteral("SLSUMMARY")}) {
            db::Query zero(db_, tr);
            zero.setSql(QStringLiteral("UPDATE %1 SET TOTALDEBIT = 0, TOTALCREDIT = 0"
                                       " WHERE FUNDCODE = :FUND AND STARTDATE = :START")
                            .arg(table));
            zero.bind(QStringLiteral("FUND"), fund);
            zero.bind(QStringLiteral("START"), start);
            zero.exec();
        }
        // The procedure takes its arguments by position: fund, first day, last day. It has to run
        // after the zeroing above, which would otherwise wipe what it stored.
        db::Query compute(db_, tr);
        compute.setSql(QStringLiteral("EXECUTE PROCEDURE COMPUTEBALANCE(?, ?, ?)"));
        compute.bind(0, fund);
        compute.bind(1, start);
        compute.bind(2, end);
        compute.exec();
    });
}

void TrialBalancePosting::closeAndForward(const QString& fund, int year, int month) {
    checkPeriod(fund, year, month);
    // With December refused, the next month's start computed below always falls in the same year.
    if (month == 12) throw TrialBalanceInputError(kDecemberNotForwarded);
    const QDate start(year, month, 1);
    inOneTransaction(db_, [&](db::Transaction& tr) {
        db::Query carry(db_, tr);
        carry.setSql(QStringLiteral("EXECUTE PROCEDURE CARRYBALANCE(?, ?, ?)"));
        carry.bind(0, fund);
        // The month that receives comes before the month that gives: for March these are 1 April,
        // then 1 March.
        carry.bind(1, start.addMonths(1));
        carry.bind(2, start);
        carry.exec();
    });
}

TrialBalanceResult TrialBalancePosting::loadFromSummary(const QString& fund, TrialBalanceScope scope,
                                                        const QString& econUnitName, int year, int month) {
    checkPeriod(fund, year, month);
    const bool generalFund = fund == kGeneralFund;
    // Only the General Fund depends on the scope, so None and AllFunds are refused for it, while
    // other funds ignore whatever scope is passed.
    if (generalFund && scope != TrialBalanceScope::Consolidated && scope != TrialBalanceScope::Proper &&
        scope != TrialBalanceScope::Enterprise)
        throw TrialBalanceInputError(QStringLiteral("Choose Consolidated, Proper or Enterprise."));
    const QDate start(year, month, 1);
    TrialBalanceResult result;
    inOneTransaction(db_, [&](db::Transaction& tr) {
        TrialBalanceResult r;
        // The unit whose rows are read and written back; the sums write nothing.
        QString unit = QStringLiteral("00");
        QString unitCondition = QStringLiteral(" AND ECONUNIT = :UNIT");
        bool writeBack = fund != kAllTrustFundsCode;
        if (generalFund) {
            if (scope == TrialBalanceScope::Consolidated) {
                unitCondition = QStringLiteral(" AND ECONUNIT > '00'");
                writeBack = false;
            } else if (scope == TrialBalanceScope::Proper) {
                unit = QStringLiteral("01");
            } else {
                const QString code = EconUnitCodeOfName(db_, tr, econUnitName.trimmed().toUpper());
                // An empty code leaves the unit at "00".
                if (!code.isEmpty()) unit = code;
            }
        }
        r.ScopeEconUnit = unit;
        if (!writeBack && !generalFund) unitCondition.clear(); // the trust funds' rows, every unit

        // These defaults hold when CONFIG lacks the rows: nothing is transferred and no account is
        // excepted.
        bool transfer = false;
        QString excepted;
        {
            db::Query q(db_, tr);
            q.setSql(QStringLiteral("SELECT PARAMNAME, PARAMVALUE FROM CONFIG"
                                    " WHERE PARAMNAME IN ('TRANSFER_NEGATIVE', 'NOTRANSFERACCTS')"));
            for (q.open(); !q.eof(); q.next()) {
                const QString value = q.field(1).asString().trimmed();
                if (q.field(0).asString().trimmed() == QLatin1String("TRANSFER_NEGATIVE"))
                    transfer = value == QLatin1String("TRUE");
                else
                    excepted = value;
            }
        }

        // Sums per account in the order of the SELECT below: opening, total and ending, debit
        // before credit. The stored endings in ed and ec are not shown; they only tell whether a
        // write is needed.
        struct Stored {
            Currency bd, bc, td, tc, ed, ec;
        };
        // Filled with += because, for the trust funds, the same account can come back once per
        // fund.
        std::map<QString, Stored> stored;
        const QStringList funds =
            fund == kAllTrustFundsCode ? FundCodesInBooks(tr, FundRange::Trust) : QStringList{fund};
        db::Query rows(db_, tr);
        rows.setSql(QStringLiteral("SELECT ACCTCODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT), SUM(TOTALDEBIT),"
                                   " SUM(TOTALCREDIT), SUM(ENDDEBIT), SUM(ENDCREDIT) FROM GLSUMMARY"
                                   " WHERE FUNDCODE = :FUND AND STARTDATE = :START") +
                    unitCondition + QStringLiteral(" GROUP BY ACCTCODE"));
        for (const QString& f : funds) {
            rows.bind(QStringLiteral("FUND"), f);
            rows.bind(QStringLiteral("START"), start);
            // The unit may be bound only when the condition still names it; the consolidated and
            // trust fund texts have no such parameter.
            if (unitCondition.contains(QStringLiteral(":UNIT"))) rows.bind(QStringLiteral("UNIT"), unit);
            for (rows.open(); !rows.eof(); rows.next()) {
                Stored& s = stored[rows.field(0).asString().trimmed()];
                s.bd += amount(rows, 1);
                s.bc += amount(rows, 2);
                s.td += amount(rows, 3);
                s.tc += amount(rows, 4);
                s.ed += amount(rows, 5);
                s.ec += amount(rows, 6);
            }
            // Closed so that the next fund can be bound and the same statement opened again.
            rows.close();
        }

        db::Query chart(db_, tr);
        chart.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC FROM CHART"));
        std::map<QString, TrialBalanceRow> accounts;
        for (chart.open(); !chart.eof(); chart.next()) {
            const QString code = chart.field(0).asString().trimmed();
            // The first chart row wins when two codes are equal after trimming.
            if (code.isEmpty() || accounts.count(code)) continue;
            TrialBalanceRow row;
            row.AcctCode = code;
            row.AcctName = chart.field(1).asString().trimmed();
            row.DC = chart.field(2).asString().trimmed();
            accounts.emplace(code, std::move(row));
        }

        db::Query write(db_, tr);
        write.setSql(QStringLiteral("UPDATE GLSUMMARY SET ENDDEBIT = :ENDDEBIT, ENDCREDIT = :ENDCREDIT"
                                    " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ACCTCODE = :ACCT"
                                    " AND ECONUNIT = :UNIT"));
        // The map is ordered by code, which gives the result rows their order. Stored amounts
        // whose account is missing from the chart are not shown or totalled.
        for (auto& [code, row] : accounts) {
            const auto s = stored.find(code);
            const Stored amounts = s == stored.end() ? Stored{} : s->second;
            // The setting is searched as one piece of text for the account's code.
            const bool moves = transfer && !excepted.contains(code);
            Currency bd = amounts.bd, bc = amounts.bc;
            netAndTransfer(row.DC, moves, bd, bc);
            // Endings build on openings that are already netted. A "D" account with opening credit
            // 50 after transfer and total debit 30 gives 30 against 50, nets to -20 and ends as
            // credit 20, the same as -50 + 30 without the first transfer.
            Currency ed = bd + amounts.td, ec = bc + amounts.tc;
            netAndTransfer(row.DC, moves, ed, ec);
            row.BeginDebit = bd;
            row.BeginCredit = bc;
            row.TotalDebit = amounts.td;
            row.TotalCredit = amounts.tc;
            row.EndDebit = ed;
            row.EndCredit = ec;
            r.DebitTotal += ed;
            r.CreditTotal += ec;
            // A row that already holds what is shown is left alone: viewing a month again writes nothing.
            if (writeBack && s != stored.end() && (amounts.ed != ed || amounts.ec != ec)) {
                write.bind(QStringLiteral("ENDDEBIT"), ed);
                write.bind(QStringLiteral("ENDCREDIT"), ec);
                write.bind(QStringLiteral("FUND"), fund);
                write.bind(QStringLiteral("START"), start);
                write.bind(QStringLiteral("ACCT"), code);
                write.bind(QStringLiteral("UNIT"), unit);
                write.exec();
            }
            r.Rows.push_back(row);
        }
        // Assigned only once the whole pass is done, so a pass that is repeated cannot leave
        // doubled rows or totals behind.
        result = std::move(r);
    });
    return result;
}

} // namespace vantor::statements
