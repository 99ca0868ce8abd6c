/*
 * Keeps a month's bank statement as one text in BANKSTATEMENT and repeats its lines as rows in
 * BANKTRANS, both replaced in the same transaction so that they agree. A load parses the month's
 * text, or takes its opening balance from the month before when there is none. The caller keeps
 * the text it was given and passes it back to the save, which refuses to write if the stored text
 * has changed meanwhile. The last two functions turn pasted lines into outstanding checks and
 * replace the month's stored list with them.
 */
#include "bank/StatementStore.h"

#include "core/FundItems.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace vantor::bank {

namespace {

const QString kStatementWhere =
    QStringLiteral(" WHERE FUNDCODE = :KEY AND SUBACCTCODE = :SUB AND YYYY = :YYYY AND MM = :MM");
// These rows are picked by the year and month columns, not by TRANDATE, so the clearing in
// SaveStatement does not depend on the dates of the lines.
const QString kTransWhere = QStringLiteral(
    " WHERE FUNDCODE = :FUND AND ECONUNIT = :UNIT AND ACCTNUM = :SUB AND YY = :YYYY AND MM = :MM");

// The day is passed apart from the month's own FirstDay so that the same account can be read for
// the month before.
void bindStatementKey(db::Query& q, const BankAccountMonth& m, const QDate& firstDay) {
    q.bind(QStringLiteral("KEY"), StatementKey(m));
    q.bind(QStringLiteral("SUB"), m.Account.trimmed());
    q.bind(QStringLiteral("YYYY"), firstDay.year());
    q.bind(QStringLiteral("MM"), firstDay.month());
}

// Gives the unit under which BANKTRANS and OUTSTANDINGCHECKS rows are kept. The deletes and
// inserts below both use it, so a replacement hits the rows written earlier.
QString bankTransUnit(const BankAccountMonth& m) {
    return m.generalFund() ? m.UnitCode.trimmed() : QStringLiteral("00");
}

std::optional<QString> storedText(db::Database& db, db::Transaction& tr, const BankAccountMonth& m,
                                  const QDate& firstDay) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT CONTENTS FROM BANKSTATEMENT") + kStatementWhere +
             QStringLiteral(" PLAN (BANKSTATEMENT INDEX (BANKSTATEMENT_KEY))"));
    bindStatementKey(q, m, firstDay);
    q.open();
    // No row gives no value, while a row with empty contents gives an empty string. LoadStatement
    // and SaveStatement both rely on that difference.
    if (q.eof()) return std::nullopt;
    return QString::fromUtf8(q.field(0).asBytes());
}

bool checkDataCarries(db::Query& q, const QString& checkNum) {
    // The query is shared by all the lines of a statement, so the previous result is closed before
    // the next number is bound.
    q.close();
    q.bind(QStringLiteral("CHECK"), checkNum.trimmed());
    q.open();
    return !q.eof();
}

} // namespace

// BANKSTATEMENT has no separate unit condition: fund and unit go into one key. Reads and writes
// must build it here, or a saved statement would not be found.
QString StatementKey(const BankAccountMonth& month) {
    return StatementFundKey(FundItem{QString(), month.FundCode.trimmed(), month.UnitCode.trimmed()});
}

std::optional<QString> ReadStoredStatement(db::Database& db, db::Transaction& tr,
                                           const BankAccountMonth& month) {
    return storedText(db, tr, month, month.FirstDay);
}

LoadedStatement LoadStatement(db::Database& db, db::Transaction& tr, const BankAccountMonth& month) {
    LoadedStatement out;
    out.StoredText = storedText(db, tr, month, month.FirstDay);
    if (out.StoredText) {
        StatementText st = ParseStatementText(*out.StoredText, month.FirstDay, month.lastDay());
        out.Beginning = st.Beginning;
        out.Lines = st.Lines;
    } else if (const auto before = storedText(db, tr, month, month.previousMonth())) {
        // The month before is read only for its balance; its dates are its own month's.
        const BankAccountMonth previous{month.FundCode, month.UnitCode, month.Account, month.previousMonth()};
        const StatementText st = ParseStatementText(*before, previous.FirstDay, previous.lastDay());
        // The ending balance of the month before becomes this month's beginning, and Lines stays
        // empty. A missing beginning counts as zero. The search goes back one month only; if that
        // has no text either, Beginning is left unset by this function.
        out.Beginning = BankEnding(st.Beginning.value_or(Currency()), st.Lines);
    }
    db::Query stray(db, tr);
    stray.setSql(QStringLiteral("SELECT FIRST 1 1 FROM JEVDATACKD K WHERE K.CHECKNUM = :CHECK"
                                " PLAN (K INDEX (JEVDATACKD_CHECKNUM))"));
    // Stray gets one entry per line in the same order, so an index into Lines is also an index
    // into Stray.
    for (const StatementLine& l : out.Lines)
        out.Stray << !checkDataCarries(stray, l.CheckNum);
    return out;
}

void SaveStatement(db::Database& db, const BankAccountMonth& month, Currency beginning,
                   const QList<StatementLine>& lines, const std::optional<QString>& asRead) {
    // The text is built before the transaction starts, so a failure in formatting touches no data.
    const QString text = FormatStatementText(month.FirstDay, beginning, lines);
    // A snapshot: the stored text compared here is the one the delete below removes, or the delete meets
    // the other workstation's change as a conflict.
    db::Work work(db, db::Transaction::Mode::Snapshot);
    // No value in asRead means that no statement existed when the page was loaded. It equals the
    // stored state only if there is still no row, so a statement first saved elsewhere in the
    // meantime stops this save.
    if (storedText(db, work.tr(), month, month.FirstDay) != asRead) throw StatementError(kStatementChanged);

    db::Query del(db, work.tr());
    del.setSql(QStringLiteral("DELETE FROM BANKSTATEMENT") + kStatementWhere);
    bindStatementKey(del, month, month.FirstDay);
    del.exec();
    // Rows must have been removed exactly when a text had been read. Leaving by the throw skips
    // the commit.
    if ((del.rowsAffected() > 0) != asRead.has_value()) throw StatementError(kStatementChanged);

    db::Query ins(db, work.tr());
    ins.setSql(QStringLiteral("INSERT INTO BANKSTATEMENT (FUNDCODE, SUBACCTCODE, YYYY, MM, CONTENTS)"
                              " VALUES (:KEY, :SUB, :YYYY, :MM, :TEXT)"));
    bindStatementKey(ins, month, month.FirstDay);
    ins.bind(QStringLiteral("TEXT"), text);
    ins.exec();

    // BANKTRANS is cleared and filled again in the same transaction as the text, so a failure on
    // any line also leaves the old text in place.
    db::Query clear(db, work.tr());
    clear.setSql(QStringLiteral("DELETE FROM BANKTRANS") + kTransWhere);
    clear.bind(QStringLiteral("FUND"), month.FundCode.trimmed());
    clear.bind(QStringLiteral("UNIT"), bankTransUnit(month));
    clear.bind(QStringLiteral("SUB"), month.Account.trimmed());
    clear.bind(QStringLiteral("YYYY"), month.FirstDay.year());
    clear.bind(QStringLiteral("MM"), month.FirstDay.month());
    clear.exec();

    db::Query line(db, work.tr());
    line.setSql(
        QStringLiteral("INSERT INTO BANKTRANS (FUNDCODE, ECONUNIT, ACCTNUM, YY, MM, LINENUM, TRANDATE,"
                       " TRANCODE, CHECKNUM, DEBIT, CREDIT)"
                       " VALUES (:FUND, :UNIT, :SUB, :YYYY, :MM, :LINE, :DATE, :CODE, :CHECK, :DEBIT,"
                       " :CREDIT)"));
    int n = 0;
    for (const StatementLine& l : lines) {
        line.bind(QStringLiteral("FUND"), month.FundCode.trimmed());
        line.bind(QStringLiteral("UNIT"), bankTransUnit(month));
        line.bind(QStringLiteral("SUB"), month.Account.trimmed());
        line.bind(QStringLiteral("YYYY"), month.FirstDay.year());
        line.bind(QStringLiteral("MM"), month.FirstDay.month());
        // Lines are numbered from 1 in list order, which RecordRoad.cpp uses to sort lines of the
        // same date.
        line.bind(QStringLiteral("LINE"), ++n);
        line.bind(QStringLiteral("DATE"), ReadStatementDate(l.Date));
        line.bind(QStringLiteral("CODE"), l.TranCode.left(12));
        line.bind(QStringLiteral("CHECK"), l.CheckNum.left(20));
        // BANKTRANS gets zero for a missing amount.
        line.bind(QStringLiteral("DEBIT"), l.Debit.value_or(Currency()));
        line.bind(QStringLiteral("CREDIT"), l.Credit.value_or(Currency()));
        line.exec();
    }
    work.commit();
}

QList<OutstandingCheck> ParseOutstandingChecks(const QString& text) {
    QList<OutstandingCheck> out;
    int n = 0;
    // The pair \r\n comes first in the pattern, so a Windows line end counts as one break.
    for (const QString& raw : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if (raw.trimmed().isEmpty()) continue;
        ++n;
        QStringList f;
        QString rest = raw;
        // Cuts off payee, number and date at the first three tabs and leaves the rest as the
        // amount. When a tab is missing, the field is empty and the rest stays whole: "Payee A",
        // "1001", "250.00" with two tabs gives an empty date and the amount 250.00.
        for (int i = 0; i < 3; ++i) {
            const qsizetype tab = rest.indexOf(QLatin1Char('\t'));
            f << (tab < 0 ? QString() : rest.left(tab).trimmed());
            if (tab >= 0) rest = rest.mid(tab + 1);
        }
        f << rest.trimmed();
        OutstandingCheck c;
        c.Payee = f[0].left(100);
        c.CheckNum = f[1].left(20);
        // The date may be left out, but one that is given must be valid.
        if (!f[2].isEmpty()) {
            c.CheckDate = ReadStatementDate(f[2]);
            if (!c.CheckDate.isValid())
                throw StatementError(QStringLiteral("Line %1: '%2' is not a valid date.").arg(n).arg(f[2]));
        }
        std::optional<Currency> amount;
        try {
            amount = Currency::parse(f[3]);
        } catch (const CurrencyOverflow&) {
            amount.reset();
        }
        if (!amount)
            throw StatementError(QStringLiteral("Line %1: '%2' is not a valid amount.").arg(n).arg(f[3]));
        c.Amount = amount->rounded(2);
        out << c;
    }
    return out;
}

void StoreOutstandingChecks(db::Database& db, const BankAccountMonth& month,
                            const QList<OutstandingCheck>& checks) {
    db::Work work(db);
    const QString unit = bankTransUnit(month);
    db::Query del(db, work.tr());
    // The month's earlier list goes first, so storing an empty list leaves the month without
    // outstanding checks. Delete and inserts share one transaction, and a failed insert keeps the
    // old list.
    del.setSql(QStringLiteral("DELETE FROM OUTSTANDINGCHECKS WHERE FUNDCODE = :FUND AND SUBACCTCODE = :SUB"
                              " AND YYYY = :YYYY AND MM = :MM AND ECONUNIT = :UNIT"));
    del.bind(QStringLiteral("FUND"), month.FundCode.trimmed());
    del.bind(QStringLiteral("UNIT"), unit);
    del.bind(QStringLiteral("SUB"), month.Account.trimmed());
    del.bind(QStringLiteral("YYYY"), month.FirstDay.year());
    del.bind(QStringLiteral("MM"), month.FirstDay.month());
    del.exec();
    db::Query ins(db, work.tr());
    ins.setSql(QStringLiteral("INSERT INTO OUTSTANDINGCHECKS (FUNDCODE, ECONUNIT, SUBACCTCODE, YYYY, MM,"
                              " CHECKNUM, CHECKDATE, PAYEE, AMOUNT)"
                              " VALUES (:FUND, :UNIT, :SUB, :YYYY, :MM, :CHECK, :DATE, :PAYEE, :AMOUNT)"));
    for (const OutstandingCheck& c : checks) {
        ins.bind(QStringLiteral("FUND"), month.FundCode.trimmed());
        ins.bind(QStringLiteral("UNIT"), unit);
        ins.bind(QStringLiteral("SUB"), month.Account.trimmed());
        ins.bind(QStringLiteral("YYYY"), month.FirstDay.year());
        ins.bind(QStringLiteral("MM"), month.FirstDay.month());
        ins.bind(QStringLiteral("CHECK"), c.CheckNum);
        ins.bind(QStringLiteral("DATE"), c.CheckDate);
        ins.bind(QStringLiteral("PAYEE"), c.Payee);
        ins.bind(QStringLiteral("AMOUNT"), c.Amount);
        ins.exec();
    }
    work.commit();
}

} // namespace vantor::bank
