/*
 * Loads opening payables from pasted text in two steps. Parsing turns the tabbed lines into
 * OpeningPayable values and touches no database, so an unreadable amount stops the load before
 * anything is written. Importing then writes, in a single transaction, a header, a debit line and
 * up to two credit lines for each payable. Each credit is also posted to the payee's subsidiary
 * account, with an opening balance, when the chart has one by that name.
 */
#include "checks/PayablesImport.h"

#include "core/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QStringList>

namespace vantor::checks {

namespace {

// Both the debit line and the payables credit use this account; the amount due to officers is
// credited to the one below.
const QString kPayables = QStringLiteral("20101010");
const QString kDueToOfficers = QStringLiteral("20101020");
const QDate kVoucherDate(2016, 12, 31);
// The start date of the opening balances, the day after the vouchers' date.
const QDate kOpeningDate(2017, 1, 1);

// Text left empty once its commas are gone means no amount, which differs from a written zero: a
// zero still gets its own credit line. The line number serves only the error message.
std::optional<Currency> amount(const QString& text, int lineNo) {
    const QString t = RemoveCommas(text);
    if (t.isEmpty()) return std::nullopt;
    const std::optional<Currency> a = Currency::parse(t);
    if (!a)
        throw PayablesImportError(
            QStringLiteral("Line %1: \"%2\" is not an amount.").arg(lineNo).arg(text.trimmed()));
    return RoundCentavos(*a);
}

// The name must equal the account's name in the chart. When several accounts share it the lowest
// code is taken; when none has it the result is empty.
QString subsidiaryNamed(db::Database& db, db::Transaction& tr, const QString& acct, const QString& name) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT SUBACCTCODE FROM CHARTSUB100 WHERE ACCTCODE = :ACCT AND ACCTNAME = :NAME"
                            " ORDER BY SUBACCTCODE"));
    q.bind(QStringLiteral("ACCT"), acct);
    q.bind(QStringLiteral("NAME"), name);
    q.open();
    const QString code = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    return code;
}

// Writes one line of the voucher. Callers give the amount on one side and a zero Currency on the
// other.
void line(db::Database& db, db::Transaction& tr, const QString& jev, int lineNum, const QString& title,
          const QString& acct, Currency debit, Currency credit) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, RESPCENTER, ACCOUNT, ACCTCODE, DEBIT, CREDIT)"
                            " VALUES (:JEV, :LINE, 'OTH', :TITLE, :ACCT, :DEBIT, :CREDIT)"));
    q.bind(QStringLiteral("JEV"), jev);
    q.bind(QStringLiteral("LINE"), lineNum);
    q.bind(QStringLiteral("TITLE"), title);
    q.bind(QStringLiteral("ACCT"), acct);
    q.bind(QStringLiteral("DEBIT"), debit);
    q.bind(QStringLiteral("CREDIT"), credit);
    q.exec();
}

// The payee's posting on the line and its opening balance, when the payee has a subsidiary of the account.
void subsidiary(db::Database& db, db::Transaction& tr, const QString& jev, int lineNum, const QString& acct,
                const QString& payee, Currency credit) {
    // A payee without a subsidiary is no error: the voucher keeps its credit line, and only the
    // posting and the opening balance are left out.
    const QString sub = subsidiaryNamed(db, tr, acct, payee);
    if (sub.isEmpty()) return;
    db::Query s(db, tr);
    s.setSql(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                            " VALUES (:JEV, :LINE, :ACCT, :SUB, 0, :CREDIT)"));
    s.bind(QStringLiteral("JEV"), jev);
    s.bind(QStringLiteral("LINE"), lineNum);
    s.bind(QStringLiteral("ACCT"), acct);
    s.bind(QStringLiteral("SUB"), sub);
    s.bind(QStringLiteral("CREDIT"), credit);
    s.exec();
    db::Query o(db, tr);
    // MATCHING names the key, so a balance already there for the same fund, day, account,
    // subsidiary and unit has its BEGINCREDIT replaced instead of getting a second row.
    o.setSql(QStringLiteral(
        "UPDATE OR INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT,"
        " BEGINCREDIT) VALUES ('100', :START, :ACCT, :SUB, '01', :CREDIT)"
        " MATCHING (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT)"));
    o.bind(QStringLiteral("START"), kOpeningDate);
    o.bind(QStringLiteral("ACCT"), acct);
    o.bind(QStringLiteral("SUB"), sub);
    o.bind(QStringLiteral("CREDIT"), credit);
    o.exec();
}

} // namespace

QList<OpeningPayable> ParseOpeningPayables(const QString& text) {
    QList<OpeningPayable> out;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString l = lines[i];
        // Splitting at the line feed leaves a carriage return on text pasted with Windows line
        // ends.
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        if (l.trimmed().isEmpty()) continue;
        const QStringList f = l.split(QLatin1Char('\t'));
        OpeningPayable p;
        // value() gives an empty string for a field the line lacks, so a line with only a name is
        // accepted, with both amounts unset.
        p.Payee = f.value(0).trimmed();
        p.Particulars = f.value(1).trimmed();
        p.Payable = amount(f.value(2), i + 1);
        // Everything past the third tab is read as one amount, so extra columns are not silently
        // dropped. i + 1 counts blank lines as well, so the number in a message matches the pasted
        // text.
        p.DueToOfficers = amount(f.mid(3).join(QLatin1Char('\t')), i + 1);
        out.append(p);
    }
    return out;
}

// Vouchers are numbered by position from XXX-0, so a second import meets XXX-0 on file and is
// refused. An empty list writes nothing and returns 0.
int ImportOpeningPayables(db::Database& db, const QList<OpeningPayable>& payables) {
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        for (int k = 0; k < payables.size(); ++k) {
            const OpeningPayable& p = payables[k];
            const QString jev = QStringLiteral("XXX-%1").arg(k);
            db::Query exists(db, tr);
            exists.setSql(QStringLiteral("SELECT 1 FROM JEVH WHERE JEVNUM = :JEV"));
            exists.bind(QStringLiteral("JEV"), jev);
            exists.open();
            const bool onFile = !exists.eof();
            exists.close();
            // Throwing inside the lambda abandons the whole transaction, including vouchers
            // already inserted for earlier payees.
            if (onFile)
                throw PayablesImportError(
                    QStringLiteral("The voucher %1 is already on file; nothing was imported.").arg(jev));

            db::Query h(db, tr);
            h.setSql(
                QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, PARTICULARS, FUNDCODE, ECONUNIT)"
                               " VALUES (:JEV, :DATE, 'OTH', :PARTICULARS, '100', '01')"));
            h.bind(QStringLiteral("JEV"), jev);
            h.bind(QStringLiteral("DATE"), kVoucherDate);
            h.bind(QStringLiteral("PARTICULARS"), p.Particulars);
            h.exec();

            const Currency payable = p.Payable.value_or(Currency()),
                           due = p.DueToOfficers.value_or(Currency());
            line(db, tr, jev, 1, QStringLiteral("Accounts Payable"), kPayables, payable + due, Currency());
            int next = 2;
            if (p.Payable) {
                line(db, tr, jev, next, QStringLiteral("Accounts Payable"), kPayables, Currency(), payable);
                subsidiary(db, tr, jev, next, kPayables, p.Payee, payable);
                ++next;
            }
            if (p.DueToOfficers) {
                line(db, tr, jev, next, QStringLiteral("Due to Officers and Employees"), kDueToOfficers,
                     Currency(), due);
                subsidiary(db, tr, jev, next, kDueToOfficers, p.Payee, due);
            }
        }
        return true;
    });
    return static_cast<int>(payables.size());
}

} // namespace vantor::checks
