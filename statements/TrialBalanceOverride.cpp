/*
 * Turns a computed trial balance into stored data through three commands that follow one path.
 * Each command first runs checkTarget, which refuses a target without books of its own or a locked
 * month, then hands its SQL to write() as a lambda that runs in one transaction. The lambda can
 * run more than once, so whatever it builds up has to start fresh inside it. The month is
 * identified throughout by fund, first day and unit, and the unit comes from the computation that
 * filled the table.
 */
#include "statements/TrialBalanceOverride.h"

#include "core/SharedRoutines.h"
#include "jev/JEVEditLock.h"
#include "jev/JEVRecord.h"
#include "jev/JEVSave.h"
#include "platform/data/MemTable.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/TrialBalanceCompute.h"

#include <QLocale>

namespace vantor::statements {

namespace {

// The fund whose books divide into units. The lock lookup, the refusal of a consolidated scope and
// the zeroing of month-end rows each branch on this code.
const QString kGeneralFund = QStringLiteral("100");

// Gives the STARTDATE key, so March 2024 becomes 2024-03-01. Year and Month must already be set,
// which OverrideTargetProblem checks before this is called.
QDate monthStart(const OverrideTarget& t) {
    return QDate(t.Computed.Year, t.Computed.Month, 1);
}

// Refuses a target that cannot be stored, and a month on or before the scope's lock date.
void checkTarget(db::Database& db, const OverrideTarget& t) {
    if (const QString problem = OverrideTargetProblem(t); !problem.isEmpty())
        throw TrialBalanceOverrideRefused(problem);
    QString unitName;
    // The lock is looked up by unit name, while the stored rows use the unit code in EconUnit. For
    // other funds the name stays empty.
    if (t.Computed.FundCode == kGeneralFund)
        unitName = t.Computed.Scope == TrialBalanceScope::Proper ? QStringLiteral("PROPER")
                                                                 : t.Computed.EconUnitName;
    const QDate lock = LoadEditLockDate(db, t.Computed.FundCode, unitName);
    // The month is tested by its last day, although its rows are stored under the first.
    const QDate end = LastDayOfMonth(monthStart(t));
    if (IsLockedDate(end, lock))
        throw TrialBalanceOverrideRefused(QStringLiteral("%1 %2 is locked (through %3); nothing was saved.")
                                              .arg(QLocale::c().monthName(t.Computed.Month))
                                              .arg(t.Computed.Year)
                                              .arg(lock.toString(QStringLiteral("MM/dd/yyyy"))));
}

// Runs the write in one transaction, again when it met another workstation's write; one that keeps meeting
// it is refused in plain words.
void write(db::Database& db, const std::function<void(db::Transaction&)>& work) {
    try {
        db::WriteWithRetries(db, [&](db::Transaction& tr) {
            work(tr);
            return true;
        });
    } catch (const db::DbError& e) {
        // Only a write conflict becomes a refusal the user can act on by trying again. Other
        // database errors pass through unchanged, so callers must handle both exception types.
        if (db::IsWriteConflict(e)) throw TrialBalanceOverrideRefused(OverrideConflictMessage());
        throw;
    }
}

Currency amountOf(const data::Record& r, const char* field) {
    return r.asCurrency(QString::fromLatin1(field));
}

} // namespace

// The base class keeps a UTF-8 copy for what(), and message_ keeps the QString for display.
TrialBalanceOverrideRefused::TrialBalanceOverrideRefused(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QString OverrideTargetProblem(const OverrideTarget& t) {
    if (t.Computed.Year == 0 || t.Computed.Month == 0) return QStringLiteral("Open a trial balance first.");
    // AllFunds is refused whatever the fund code says, but Consolidated only together with the
    // General Fund.
    if (t.Computed.Scope == TrialBalanceScope::AllFunds ||
        (t.Computed.FundCode == kGeneralFund && t.Computed.Scope == TrialBalanceScope::Consolidated))
        return QStringLiteral(
            "A consolidated trial balance is no one fund's or unit's books: compute a fund, "
            "Proper or an enterprise to store its month.");
    return {};
}

// The same fund, year and month give the same number, which is how a later save finds the voucher
// it replaces. The month is padded to two digits, so 3 becomes "03".
QString AdjustingVoucherNumber(const QString& fundCode, int year, int month) {
    return QStringLiteral("%1-%2-%3-ADJ").arg(fundCode).arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

QString OverrideConflictMessage() {
    return QStringLiteral(
        "Another workstation was storing the same month at the same moment; nothing was saved. "
        "Try again.");
}

void SaveAsOverride(db::Database& db, const OverrideTarget& t, const data::MemTable& trialBalance) {
    checkTarget(db, t);
    const QString fund = t.Computed.FundCode;
    const QDate start = monthStart(t);
    write(db, [&](db::Transaction& tr) {
        db::Query update(db, tr), insert(db, tr);
        // Setting ECONUNIT to itself changes no value. The statement is there to hit an existing
        // mark, so that the insert is needed only when the month has none.
        update.setSql(QStringLiteral("UPDATE TBOVERRIDE SET ECONUNIT = ECONUNIT"
                                     " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ECONUNIT = :UNIT"));
        insert.setSql(QStringLiteral(
            "INSERT INTO TBOVERRIDE (FUNDCODE, STARTDATE, ECONUNIT) VALUES (:FUND, :START, :UNIT)"));
        for (db::Query* q : {&update, &insert}) {
            q->bind(QStringLiteral("FUND"), fund);
            q->bind(QStringLiteral("START"), start);
            q->bind(QStringLiteral("UNIT"), t.EconUnit);
        }
        db::UpdateElseInsert(update, insert);

        // The scope's month loses its ending amounts first, so an account the "Post Closing" view rolled
        // into the equity account is stored as nothing, as the screen shows it.
        const bool oneUnit = fund == kGeneralFund;
        db::Query zero(db, tr);
        zero.setSql(MonthEndZeroSql(oneUnit));
        zero.bind(QStringLiteral("FUND"), fund);
        zero.bind(QStringLiteral("START"), start);
        // The zeroing SQL has a :UNIT parameter only in its one-unit form, so this condition must
        // match the argument given to MonthEndZeroSql.
        if (oneUnit) zero.bind(QStringLiteral("UNIT"), t.EconUnit);
        zero.exec();
        db::Query upsert(db, tr);
        upsert.setSql(MonthEndUpsertSql());
        for (int i = 0; i < trialBalance.recordCount(); ++i) {
            const data::Record r = trialBalance.record(i);
            const QString code = r.asString(QStringLiteral("AcctCode"));
            upsert.bind(QStringLiteral("FUND"), fund);
            upsert.bind(QStringLiteral("START"), start);
            upsert.bind(QStringLiteral("ACCT"), code);
            upsert.bind(QStringLiteral("UNIT"), t.EconUnit);
            upsert.bind(QStringLiteral("ENDDEBIT"), amountOf(r, "EndDebit"));
            upsert.bind(QStringLiteral("ENDCREDIT"), amountOf(r, "EndCredit"));
            // Each account must touch exactly one row. Throwing here leaves the transaction, so
            // the mark and the zeroing are undone along with the rows already stored.
            if (upsert.exec() != 1)
                throw db::DbError(QStringLiteral("The month-end balance of %1 was not stored.").arg(code));
        }
    });
}

bool RemoveOverride(db::Database& db, const OverrideTarget& t) {
    checkTarget(db, t);
    int64_t removed = 0;
    write(db, [&](db::Transaction& tr) {
        db::Query q(db, tr);
        q.setSql(QStringLiteral(
            "DELETE FROM TBOVERRIDE WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ECONUNIT = :UNIT"));
        q.bind(QStringLiteral("FUND"), t.Computed.FundCode);
        q.bind(QStringLiteral("START"), monthStart(t));
        q.bind(QStringLiteral("UNIT"), t.EconUnit);
        // Assigned, not added, so a repeated run reports only its own count.
        removed = q.exec();
    });
    return removed > 0;
}

QString SaveAdjustingVoucher(db::Database& db, const OverrideTarget& t, const data::MemTable& trialBalance,
                             const QString& userId) {
    checkTarget(db, t);
    const QString fund = t.Computed.FundCode;
    const QString number = AdjustingVoucherNumber(fund, t.Computed.Year, t.Computed.Month);

    // The lines first, in memory: a voucher whose sides differ is refused before anything is written.
    struct Line {
        QString code;
        Currency debit, credit;
    };
    QList<Line> lines;
    Currency debits, credits;
    for (int i = 0; i < trialBalance.recordCount(); ++i) {
        const data::Record r = trialBalance.record(i);
        // Each side is subtracted separately and nothing moves across. An opening debit of 500.00
        // and an ending debit of 300.00 give a debit of -200.00. An account going from debit
        // 100.00 to credit 50.00 gives debit -100.00 and credit 50.00 on one line.
        Line l{r.asString(QStringLiteral("AcctCode")),
               RoundCentavos(amountOf(r, "EndDebit") - amountOf(r, "BeginDebit")),
               RoundCentavos(amountOf(r, "EndCredit") - amountOf(r, "BeginCredit"))};
        debits += l.debit;
        credits += l.credit;
        lines << l;
    }
    // The totals add up the rounded line amounts, so the test covers exactly what would be
    // written. The smaller total is taken from the larger to show a positive difference: debits
    // 250.00 and credits 240.00 report 10.00.
    if (debits != credits) {
        const Currency difference = debits > credits ? debits - credits : credits - debits;
        throw TrialBalanceOverrideRefused(
            QStringLiteral("The adjusting lines do not balance: debits %1, credits %2, a difference of %3. "
                           "Nothing was saved.")
                .arg(debits.format(), credits.format(), difference.format()));
    }

    write(db, [&](db::Transaction& tr) {
        db::Query q(db, tr);
        // Clears the voucher left by an earlier save under this number. Finding none is normal, so
        // the count is not checked. A table name cannot be a bound parameter, hence the text
        // substitution from this fixed list.
        for (const char* table : {"JEVD", "JEVH"}) {
            q.setSql(QStringLiteral("DELETE FROM %1 WHERE JEVNUM = :NUM").arg(QLatin1String(table)));
            q.bind(QStringLiteral("NUM"), number);
            q.exec();
        }
        // Built inside the lambda because AppendLine accumulates: a voucher kept outside would
        // carry its lines twice after a retry.
        JEVRecord voucher;
        voucher.Fund = FundChoice{fund, QString()};
        voucher.Header.JEVNum = number;
        voucher.Header.JEVDate = monthStart(t);
        voucher.Header.JEVType = kJournalOTH;
        voucher.Header.Particulars = QStringLiteral("adjusting");
        voucher.Header.PreparedBy = userId;
        for (const Line& l : lines)
            voucher.AppendLine(l.code, QString(), l.debit, l.credit);
        WriteApprovedJEV(db, tr, voucher, JEVActionContext{nullptr, fund, userId, QStringLiteral("N")});
        // What the voucher window does not set: the scope's unit, no amount, a cash-flow voucher.
        q.setSql(
            QStringLiteral("UPDATE JEVH SET ECONUNIT = :UNIT, AMOUNT = 0, CASHFLOWJEV = 'Y', COSTCENTER = ''"
                           " WHERE JEVNUM = :NUM"));
        q.bind(QStringLiteral("UNIT"), t.EconUnit);
        q.bind(QStringLiteral("NUM"), number);
        // The update needs the header row that WriteApprovedJEV has just stored. If it is not
        // there, the throw also undoes the deletes, so the previous voucher survives.
        if (q.exec() != 1)
            throw db::DbError(QStringLiteral("The adjusting voucher %1 was not stored.").arg(number));
    });
    return number;
}

} // namespace vantor::statements
