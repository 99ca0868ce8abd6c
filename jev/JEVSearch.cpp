/*
 * Turns each voucher search or name look-up into SQL text with bound parameters, and works out the
 * next check number. A search kind first becomes a set of SQL pieces, which JEVSearchLookup joins
 * into one statement, so a piece must read correctly straight after the one before it. The look-up
 * functions run nothing themselves; the query run here is the read in ProposeCheckNumber. A check
 * number is proposed in steps: find the voucher's bank subsidiary, read the last number on file
 * for it, then add one.
 */
#include "jev/JEVSearch.h"

#include "core/TableNames.h"
#include "jev/CashOverdraft.h"
#include "jev/JEVRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor {

namespace {

// The typed text as a parameter wider than any column it is compared with, so that a long text simply
// matches nothing instead of overflowing the column's type.
const QString kText = QStringLiteral("CAST(:TEXT AS VARCHAR(%1))").arg(kSearchTextWidth);
const QString kJEVNum = QStringLiteral("JEVNUM");
// Adds nothing to the statement; JEVSearchLookup also takes its emptiness as the sign to bind no
// FUND parameter.
const QString kEveryFund;
// Needs JEVH in the FROM clause, so a search of one table without a join to JEVH cannot use it.
const QString kOneFund = QStringLiteral(" AND JEVH.FUNDCODE = :FUND");

struct SearchSql {
    QString Select;
    QString Condition; // on the column searched, with kText
    QString Fund;      // the condition on the voucher's fund; empty: every fund
    QString Order;
    QString SearchField;
    QString Plan = {}; // named where statistics could AND the fund index into a join
};

// A payee may hold the words anywhere: the side table is read in full and each header reached by its
// number, the fund checked on it.
QString payeePlan(const QString& sideTable) {
    // SORT wraps the join because the payee searches order their result; the plan has to describe
    // that step too.
    return QStringLiteral(" PLAN SORT (JOIN (") + sideTable +
           QStringLiteral(" NATURAL, JEVH INDEX (JEVH_JEVNUM)))");
}

SearchSql searchSql(JEVSearch search) {
    const auto beginsWith = [](const QString& column) {
        return column + QStringLiteral(" STARTING WITH ") + kText;
    };
    const auto contains = [](const QString& column) {
        return QStringLiteral("UPPER(") + column + QStringLiteral(") CONTAINING UPPER(") + kText +
               QLatin1Char(')');
    };
    switch (search) {
    // In each list the fourth piece is the sort order and the fifth the search field, so receipts
    // are sorted by ORNUM while the search field is JEVNUM.
    case JEVSearch::OR:
        return {QStringLiteral("SELECT ORNUM, JEVNUM FROM JEVDATACOL"), beginsWith(QStringLiteral("ORNUM")),
                kEveryFund, QStringLiteral("ORNUM"), kJEVNum};
    case JEVSearch::Invoice:
        return {QStringLiteral("SELECT INVNUM, JEVNUM FROM INVOICE"), beginsWith(QStringLiteral("INVNUM")),
                kEveryFund, QStringLiteral("INVNUM"), kJEVNum};
    case JEVSearch::PO:
        return {QStringLiteral("SELECT PONUM, JEVNUM FROM PO"), beginsWith(QStringLiteral("PONUM")),
                kEveryFund, QStringLiteral("PONUM"), kJEVNum};
    case JEVSearch::Check:
        return {QStringLiteral("SELECT CHECKNUM, JEVNUM FROM JEVDATACKD"),
                beginsWith(QStringLiteral("CHECKNUM")), kEveryFund, QStringLiteral("CHECKNUM"), kJEVNum};
    case JEVSearch::DV:
        return {QStringLiteral("SELECT DVNUM, JEVNUM FROM JEVDATACKD"), beginsWith(QStringLiteral("DVNUM")),
                kEveryFund, QStringLiteral("DVNUM"), QStringLiteral("DVNUM")};
    // DISTINCT lists a voucher once per obligation number even when several of its center rows
    // carry that number.
    case JEVSearch::OBR:
        return {QStringLiteral("SELECT DISTINCT OBRNUM, JEVNUM FROM JEVCC"),
                QStringLiteral("OBRNUM = ") + kText, kEveryFund, QStringLiteral("OBRNUM"),
                QStringLiteral("OBRNUM")};
    // Joining an empty string to JEVNUM makes the sort key an expression, which an index on the
    // plain column cannot serve.
    case JEVSearch::Particulars:
        // The fund's headers through the fund-and-date index; the few found are sorted afterwards.
        return {QStringLiteral("SELECT JEVNUM, JEVDATE, PARTICULARS FROM JEVH"),
                contains(QStringLiteral("PARTICULARS")), kOneFund, QStringLiteral("JEVNUM || '' DESC"),
                kJEVNum};
    // Both tables have a JEVNUM, so the sort names the first output column by position. The left
    // join keeps the side table first, as the plan expects, while the fund condition in WHERE
    // still drops side rows without a header.
    case JEVSearch::CheckPayee:
        return {
            QStringLiteral("SELECT JEVDATACKD.JEVNUM AS JEVNUM, PAYEE, CHECKDATE, PARTICULARS FROM JEVDATACKD"
                           " LEFT JOIN JEVH ON JEVDATACKD.JEVNUM = JEVH.JEVNUM"),
            contains(QStringLiteral("PAYEE")),
            kOneFund,
            QStringLiteral("1 DESC"),
            kJEVNum,
            payeePlan(QStringLiteral("JEVDATACKD"))};
    case JEVSearch::CashPayee:
        return {QStringLiteral("SELECT JEVDATACSD.JEVNUM AS JEVNUM, OFFICER, PARTICULARS FROM JEVDATACSD"
                               " LEFT JOIN JEVH ON JEVDATACSD.JEVNUM = JEVH.JEVNUM"),
                contains(QStringLiteral("OFFICER")),
                kOneFund,
                QStringLiteral("1 DESC"),
                kJEVNum,
                payeePlan(QStringLiteral("JEVDATACSD"))};
    }
    return {};
}

// A table name cannot be a bound parameter, so it is chosen from these fixed names.
QString nameTable(JEVNameList list) {
    switch (list) {
    case JEVNameList::Payor:
        return QStringLiteral("PAYOR");
    case JEVNameList::Payee:
        return QStringLiteral("PAYEE");
    case JEVNameList::Personnel:
        return QStringLiteral("PERSONNEL");
    }
    return {};
}

} // namespace

LookupRequest JEVSearchLookup(JEVSearch search, const QString& fundCode, const QString& text) {
    const SearchSql s = searchSql(search);
    LookupRequest r;
    r.Sql = s.Select + QStringLiteral(" WHERE ") + s.Condition;
    // PLAN has to stand after the WHERE conditions and before ORDER BY.
    r.Sql += s.Fund + s.Plan;
    r.Sql += QStringLiteral(" ORDER BY ") + s.Order;
    r.Params = {{QStringLiteral("TEXT"), text.trimmed()}};
    // The same test decides whether :FUND stands in the statement, so text and parameters stay in
    // step.
    if (!s.Fund.isEmpty()) r.Params.append({QStringLiteral("FUND"), fundCode});
    r.SearchField = s.SearchField;
    // The voucher's number, whatever the list is searched by.
    r.ReturnField = kJEVNum;
    return r;
}

LookupRequest JEVNameLookup(JEVNameList list, const QString& text) {
    LookupRequest r;
    r.Sql = QStringLiteral("SELECT NAME FROM ") + nameTable(list) +
            QStringLiteral(" WHERE UPPER(NAME) CONTAINING UPPER(") + kText +
            QStringLiteral(") ORDER BY NAME");
    r.Params = {{QStringLiteral("TEXT"), text.trimmed()}};
    r.SearchField = QStringLiteral("NAME");
    r.ReturnField = QStringLiteral("NAME");
    return r;
}

LookupRequest CheckPayeeHistoryLookup(const QString& fundCode, const QString& text) {
    // The rows stay one per check disbursement, so a payee paid three times is listed three times.
    LookupRequest r = JEVSearchLookup(JEVSearch::CheckPayee, fundCode, text);
    r.ReturnField = QStringLiteral("PAYEE");
    return r;
}

LookupRequest TrustProjectLookup() {
    LookupRequest r;
    // ACCTCODE has to stay in the column list, because TrustProjectOf builds the project code from
    // it.
    r.Sql = QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, ACCTNAME FROM ") +
            SubsidiaryTableName(QStringLiteral("30001")) +
            QStringLiteral(
                " WHERE ACCTCODE IN ('20201050', '20201070', '20301010') ORDER BY ACCTCODE, SUBACCTCODE");
    r.SearchField = QStringLiteral("SUBACCTCODE");
    r.ReturnField = QStringLiteral("SUBACCTCODE");
    return r;
}

TrustProject TrustProjectOf(const LookupRow& row) {
    // Account 20201070 with sub-account 0003 gives 700003. The three accounts end in 50, 70 and
    // 10, so equal sub-account codes under different accounts still give different projects.
    return {row.value(QStringLiteral("ACCTCODE")).mid(6, 2) +
                row.value(QStringLiteral("SUBACCTCODE")).trimmed(),
            row.value(QStringLiteral("ACCTNAME")).trimmed()};
}

std::optional<QString> CheckNumberAfter(const QString& last) {
    const QString number = last.trimmed();
    // Eighteen digits plus one still fit a signed 64-bit integer, whereas some nineteen-digit
    // numbers do not. The digit test also turns away signs and inner blanks.
    if (number.isEmpty() || !IsAllDigits(number) || number.size() > 18) return std::nullopt;
    const QString next = QString::number(number.toLongLong() + 1);
    // Padding never shortens the text, so 999 becomes 1000, one digit wider.
    return next.rightJustified(number.size(), QLatin1Char('0'));
}

QString BankSubsidiaryOf(JEVRecord& record) {
    data::MemTable& lines = record.Tmp;
    if (lines.isEmpty()) return {};
    lines.checkBrowseMode();
    const int current = lines.currentRow();
    QString found;
    for (int i = 0; i < lines.recordCount(); ++i) {
        // Subs shows the subsidiary rows of the current line, so the cursor has to move to a line
        // before they are read.
        lines.moveTo(i);
        if (lines.asString(QStringLiteral("AcctCode")).trimmed() != kCashInBankAcctCode) continue;
        data::MemTable& subs = record.Subs;
        for (int j = 0; j < subs.recordCount(); ++j) {
            const data::Record row = subs.record(j);
            // The loops do not stop at a match, which is what makes the last row with an amount
            // win.
            if (!row.asCurrency(QStringLiteral("Debit")).isZero() ||
                !row.asCurrency(QStringLiteral("Credit")).isZero())
                found = row.asString(QStringLiteral("SubAcctCode")).trimmed();
        }
    }
    // Puts the cursor back, so the caller still stands on the line it had selected.
    lines.moveTo(current);
    return found;
}

std::optional<QString> ProposeCheckNumber(db::Database& db, const QString& fundCode,
                                          const QString& subAcctCode) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(
        QStringLiteral("SELECT CHECKNUM FROM LASTCHECKNUM WHERE FUNDCODE = :FUND AND SUBACCTCODE = :SUB"));
    q.bind(QStringLiteral("FUND"), fundCode);
    q.bind(QStringLiteral("SUB"), subAcctCode);
    q.open();
    // The read reserves nothing: two workstations asking before either one saves get the same
    // proposal.
    std::optional<QString> last;
    if (!q.eof()) last = q.field(0).asString();
    q.close();
    work.commit();
    if (!last) return std::nullopt;
    return CheckNumberAfter(*last);
}

} // namespace vantor
