/*
 * Reads and changes the check details of an approved voucher. ReadCheckData goes from the header
 * to the bank posting, the bank's name and the check row, where the fund and unit found first
 * steer the name search; BankSubsidiariesLookup builds its pick list from that same result.
 * UpdateCheckData writes the check and stamps the header's TRANDATE, which StoredChangeTime reads
 * back.
 */
#include "jev/CheckData.h"

#include "core/TableNames.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor {
namespace {

bool isGeneralFund(const QString& fundCode) {
    return fundCode == QStringLiteral("100");
}

// The SQL of the subsidiary chart's cash-in-bank rows, for the General Fund within one economic unit.
QString bankSubsidiariesSql(const QString& fundCode, const QString& extra) {
    // The chart's table depends on the fund, and a table name cannot be a bound parameter, so it
    // is joined into the text. The extra text lands behind the WHERE conditions and has to begin
    // with a blank.
    return QStringLiteral("SELECT SUBACCTCODE, ACCTNAME FROM ") + SubsidiaryTableName(fundCode) +
           QStringLiteral(" WHERE ACCTCODE = :ACCT") +
           (isGeneralFund(fundCode) ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()) + extra;
}

// Binds UNIT under the same test that put :UNIT into the SQL; the two have to change together.
void bindBankParams(db::Query& q, const CheckDataOnFile& v) {
    q.bind(QStringLiteral("ACCT"), kCashInBankAcct);
    if (isGeneralFund(v.FundCode)) q.bind(QStringLiteral("UNIT"), v.EconUnit);
}

} // namespace

CheckDataOnFile ReadCheckData(db::Database& db, const QString& jevNum) {
    CheckDataOnFile v;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query head(db, work.tr());
    head.setSql(QStringLiteral("SELECT FUNDCODE, ECONUNIT, JEVDATE FROM JEVH WHERE JEVNUM = :NUM"));
    head.bind(QStringLiteral("NUM"), jevNum);
    head.open();
    if (head.eof()) return v;
    v.Found = true;
    v.FundCode = head.field(QStringLiteral("FUNDCODE")).asString().trimmed();
    // Trimmed again after the cut, because the fifth character can be a blank: "0101 234" is cut
    // to "0101 " and ends as "0101".
    v.EconUnit = head.field(QStringLiteral("ECONUNIT")).asString().trimmed().left(5).trimmed();
    v.JEVDate = head.field(QStringLiteral("JEVDATE")).asDate();
    head.close();
    // Fund "100" with unit "01" shows as "100-01", while fund "200" shows as "200".
    v.FundLabel = isGeneralFund(v.FundCode) ? v.FundCode + QLatin1Char('-') + v.EconUnit : v.FundCode;

    // By the voucher's number only: the account index must not join in (docs/query-plans.md).
    db::Query bank(db, work.tr());
    // A voucher with several cash-in-bank postings yields the one with the lowest line number.
    bank.setSql(
        QStringLiteral("SELECT FIRST 1 SUBACCTCODE FROM JEVSUBS WHERE JEVNUM = :NUM AND ACCTCODE = :ACCT"
                       " PLAN SORT (JEVSUBS INDEX (JEVSUBS_JEVNUM)) ORDER BY LINENUM"));
    bank.bind(QStringLiteral("NUM"), jevNum);
    bank.bind(QStringLiteral("ACCT"), kCashInBankAcct);
    bank.open();
    if (!bank.eof()) v.BankCode = bank.field(QStringLiteral("SUBACCTCODE")).asString().trimmed();
    bank.close();
    // Without a bank posting or a valid fund code there is no chart row to look for; the name
    // stays empty and the check row is still read.
    if (!v.BankCode.isEmpty() && IsValidFundCode(v.FundCode)) {
        db::Query name(db, work.tr());
        name.setSql(bankSubsidiariesSql(v.FundCode, QStringLiteral(" AND SUBACCTCODE = :SUB")));
        bindBankParams(name, v);
        name.bind(QStringLiteral("SUB"), v.BankCode);
        name.open();
        if (!name.eof()) v.BankName = name.field(QStringLiteral("ACCTNAME")).asString().trimmed();
    }

    db::Query check(db, work.tr());
    check.setSql(QStringLiteral("SELECT PAYEE, CHECKNUM, CHECKDATE FROM JEVDATACKD WHERE JEVNUM = :NUM"));
    check.bind(QStringLiteral("NUM"), jevNum);
    check.open();
    // HasCheckRow tells a voucher without a check row from one whose row holds blank fields.
    if (!check.eof()) {
        v.HasCheckRow = true;
        v.Payee = check.field(QStringLiteral("PAYEE")).asString().trimmed();
        v.CheckNum = check.field(QStringLiteral("CHECKNUM")).asString().trimmed();
        v.CheckDate = check.field(QStringLiteral("CHECKDATE")).asDate();
    }
    check.close();
    work.commit();
    return v;
}

LookupRequest BankSubsidiariesLookup(const CheckDataOnFile& v) {
    LookupRequest request;
    // Needs the fund and unit that ReadCheckData filled in, since they choose the table and the
    // UNIT value.
    request.Sql = bankSubsidiariesSql(v.FundCode, QStringLiteral(" ORDER BY SUBACCTCODE"));
    request.Params.append({QStringLiteral("ACCT"), kCashInBankAcct});
    if (isGeneralFund(v.FundCode)) request.Params.append({QStringLiteral("UNIT"), v.EconUnit});
    request.SearchField = QStringLiteral("ACCTNAME");
    request.ReturnField = QStringLiteral("SUBACCTCODE");
    return request;
}

QDateTime StoredChangeTime(db::Database& db, const QString& jevNum) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT TRANDATE FROM JEVH WHERE JEVNUM = :NUM"));
    q.bind(QStringLiteral("NUM"), jevNum);
    q.open();
    const QDateTime at = q.eof() ? QDateTime() : q.field(QStringLiteral("TRANDATE")).asDateTime();
    q.close();
    work.commit();
    return at;
}

int UpdateCheckData(db::Database& db, const QString& jevNum, const QString& checkNum,
                    const QDate& checkDate) {
    db::Work work(db);
    db::Query q(db, work.tr());
    // The header test is part of the UPDATE itself, so a number without a JEVH row changes nothing
    // and needs no select beforehand.
    q.setSql(
        QStringLiteral("UPDATE JEVDATACKD SET CHECKNUM = :CHECKNUM, CHECKDATE = :CHECKDATE, ADVICENUM = ''"
                       " WHERE JEVNUM = :NUM AND EXISTS (SELECT 1 FROM JEVH H WHERE H.JEVNUM = :NUM2)"));
    q.bind(QStringLiteral("CHECKNUM"), checkNum);
    q.bind(QStringLiteral("CHECKDATE"), checkDate);
    q.bind(QStringLiteral("NUM"), jevNum);
    q.bind(QStringLiteral("NUM2"), jevNum);
    // Zero means that JEVH lacks the number or that the voucher has no check row; TRANDATE then
    // keeps its value. Otherwise the check and the stamp are committed together.
    const int changed = static_cast<int>(q.exec());
    if (changed > 0) {
        // The voucher changed: a voucher window that retrieved it before refuses to save its older check
        // over this one.
        q.setSql(QStringLiteral("UPDATE JEVH SET TRANDATE = CURRENT_TIMESTAMP WHERE JEVNUM = :NUM"));
        q.bind(QStringLiteral("NUM"), jevNum);
        q.exec();
    }
    work.commit();
    return changed;
}

} // namespace vantor
