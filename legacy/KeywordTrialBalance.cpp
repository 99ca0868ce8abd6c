/*
 * Fills a template workbook in place, driven by keywords in column F: each row's keyword is read,
 * cleared and then acted on as a section switch, a date, a totals line or an account code. The
 * section is shared state that carries from row to row and from sheet to sheet, and it decides how
 * a code's balance is written. Codes take one of two paths, the old chart directly or the new
 * chart through a map to old accounts, and both read the stored month-end sums of the period. A
 * non-empty message stops the fill at once, leaving what was already written in the workbook.
 */
#include "legacy/KeywordTrialBalance.h"

#include "core/TableNames.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"

#include <QLocale>
#include <QRegularExpression>

namespace vantor::legacy {

namespace {

// Bounds the rows searched for keywords, not the rows written: a fixed asset listing that starts
// near the end can run past it.
constexpr int kLastRow = 220;
constexpr int kA = 1, kB = 2, kC = 3, kD = 4, kE = 5, kKeyword = 6;

// A SUM over no rows is NULL, so an account without postings in the period counts as zero.
Currency amount(const db::Query& q, int column) {
    return q.field(column).isNull() ? Currency() : q.field(column).asCurrency();
}

// The English locale is fixed so that month names do not follow the machine's regional settings.
QString longDate(const QDate& d, const QString& format) {
    return QLocale(QLocale::English).toString(d, format);
}

} // namespace

// Positive when the balance stands on the account's usual side. Debit 100 and credit 30 give 70
// for a debit-natural code and -70 for the others.
Currency NaturalBalance(const QString& code, const Currency& debit, const Currency& credit) {
    return IsDebitNatural(code) ? debit - credit : credit - debit;
}

// Accepts an account of 1 to 20 letters or digits, optionally followed by one dash and a
// sub-account of 1 to 30. "110-12" passes; text with a space or a second dash does not.
bool LooksLikeCode(const QString& code) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]{1,20}(-[A-Za-z0-9]{1,30})?$"));
    return pattern.match(code).hasMatch();
}

QString KeywordTrialBalance::run(xlsx::Workbook& workbook) {
    if (!period_.isValid()) throw LegacyPeriodError();
    // Cleared once per run and not per sheet, so a section opened on one sheet still holds on the
    // next.
    section_ = Section::None;
    const int sheets = codes_ == Codes::Old ? 15 : 10;
    for (int i = 1; i <= sheets; ++i) {
        xlsx::Worksheet* s = workbook.findSheet(QStringLiteral("Sheet%1").arg(i));
        // Sheets are taken in number order and the first missing one ends the fill, even if a
        // later number exists.
        if (!s) break;
        if (QString message = sheet(*s); !message.isEmpty()) return message;
    }
    return {};
}

QString KeywordTrialBalance::sheet(xlsx::Worksheet& s) {
    const bool old = codes_ == Codes::Old;
    const int dateColumn = old ? kA : kB;
    for (int row = 1; row <= kLastRow; ++row) {
        const QString key = s.text({row, kKeyword}).trimmed().toUpper();
        // The keyword is cleared before it is acted on, so it does not stay in the finished sheet
        // and a second run over the same rows finds nothing to do.
        s.setText({row, kKeyword}, QString());
        if (key.isEmpty()) continue;
        if (key == QLatin1String("TRIAL BALANCE"))
            section_ = Section::TrialBalance;
        else if (key == QLatin1String("BANK"))
            section_ = Section::Bank;
        else if (key == QLatin1String("FIXED ASSETS"))
            section_ = Section::FixedAssets;
        else if (key == QLatin1String("REPORTDATE"))
            s.setText({row, dateColumn}, longDate(period_.last(), QStringLiteral(" MMMM dd, yyyy")));
        else if (key == QLatin1String("REPORTDATEBANK"))
            s.setText({row, dateColumn},
                      QStringLiteral("As of ") + longDate(period_.first(), QStringLiteral("MMMM yyyy")));
        else if (old && key == QLatin1String("REPORTDATERECEIVABLE")) {
            // The date goes into the row above the keyword, which row 1 does not have.
            if (row > 1)
                s.setText({row - 1, kA}, QStringLiteral("As of ") +
                                             longDate(period_.last(), QStringLiteral(" MMMM dd, yyyy")));
        } else if (key == QLatin1String("NEXT PAGE") || key == QLatin1String("END OF REPORT") ||
                   (!old && key == QLatin1String("END")))
            return {};
        else if (key == QLatin1String("BALANCE") && section_ == Section::TrialBalance) {
            // The month's totals of the stored end columns, as numbers.
            db::Work w(db_, db::Transaction::Mode::ReadOnly);
            db::Query q(db_, w.tr());
            // An aggregate without GROUP BY returns one row even when nothing matches, so the
            // fields can be read without an eof check.
            q.setSql(QStringLiteral("SELECT SUM(ENDDEBIT), SUM(ENDCREDIT) FROM GLSUMMARY"
                                    " WHERE FUNDCODE = :FUND AND STARTDATE = :START"));
            q.bind(QStringLiteral("FUND"), period_.Fund);
            q.bind(QStringLiteral("START"), period_.first());
            q.open();
            s.setNumber({row, kD}, amount(q, 0));
            s.setNumber({row, kE}, amount(q, 1));
        } else {
            if (!LooksLikeCode(key))
                return QStringLiteral("%1 F%2: \"%3\" is not an account code.")
                    .arg(s.name())
                    .arg(row)
                    .arg(key);
            // The row is passed by reference: a fixed asset listing moves it past the rows it
            // wrote, and the loop goes on below them. Keywords in the rows passed over are neither
            // read nor cleared.
            if (QString message = old ? codeStep(s, row, key) : newCodeStep(s, row, key); !message.isEmpty())
                return message;
        }
    }
    return {};
}

// Adds up the balances of all the given codes, so several old accounts can feed one new code. The
// name is the first non-empty one among codes that have rows in the period.
KeywordTrialBalance::Balance KeywordTrialBalance::account(const QStringList& codes) {
    db::Work w(db_, db::Transaction::Mode::ReadOnly);
    db::Query q(db_, w.tr());
    q.setSql(
        QStringLiteral("SELECT MAX(C.ACCTNAME), SUM(G.ENDDEBIT), SUM(G.ENDCREDIT), COUNT(*) FROM GLSUMMARY G"
                       " LEFT JOIN CHART C ON C.ACCTCODE = G.ACCTCODE"
                       " WHERE G.FUNDCODE = :FUND AND G.STARTDATE = :START AND G.ACCTCODE = :ACCT"));
    Balance b;
    for (const QString& code : codes) {
        q.bind(QStringLiteral("FUND"), period_.Fund);
        q.bind(QStringLiteral("START"), period_.first());
        q.bind(QStringLiteral("ACCT"), code);
        q.open();
        if (q.field(3).asInt() > 0 && b.name.isEmpty()) b.name = q.field(0).asString().trimmed();
        b.debit += amount(q, 1);
        b.credit += amount(q, 2);
        // The same query is bound and opened again for the next code, so it is closed first.
        q.close();
    }
    return b;
}

// The sums and the name come from separate queries, so a sub-account without postings still gets
// its name, and one absent from the fund's chart keeps its amounts with an empty name.
KeywordTrialBalance::Balance KeywordTrialBalance::subAccount(const QString& acct, const QString& sub) {
    db::Work w(db_, db::Transaction::Mode::ReadOnly);
    db::Query q(db_, w.tr());
    q.setSql(QStringLiteral("SELECT SUM(ENDDEBIT), SUM(ENDCREDIT) FROM SLSUMMARY WHERE FUNDCODE = :FUND"
                            " AND STARTDATE = :START AND ACCTCODE = :ACCT AND SUBACCTCODE = :SUB"));
    q.bind(QStringLiteral("FUND"), period_.Fund);
    q.bind(QStringLiteral("START"), period_.first());
    q.bind(QStringLiteral("ACCT"), acct);
    q.bind(QStringLiteral("SUB"), sub);
    q.open();
    Balance b;
    b.debit = amount(q, 0);
    b.credit = amount(q, 1);
    q.close();
    db::Query n(db_, w.tr());
    // The table name depends on the fund and is put into the text because SQL parameters can stand
    // only for values.
    n.setSql(QStringLiteral("SELECT ACCTNAME FROM %1 WHERE ACCTCODE = :ACCT AND SUBACCTCODE = :SUB")
                 .arg(SubsidiaryTableName(period_.Fund)));
    n.bind(QStringLiteral("ACCT"), acct);
    n.bind(QStringLiteral("SUB"), sub);
    n.open();
    if (!n.eof()) b.name = n.field(0).asString().trimmed();
    return b;
}

void KeywordTrialBalance::place(xlsx::Worksheet& s, int row, const QString& code, const QString& name,
                                const Currency& balance) {
    s.setText({row, kB}, name.trimmed());
    s.setText({row, kC}, code);
    // A negative balance moves to the opposite column and is written without its sign. A
    // debit-natural code with -50 gives true != true, so 50 goes to the credit column E; a
    // credit-natural code with -50 goes to D.
    const bool debitSide = IsDebitNatural(code) != balance.isNegative();
    s.setNumber({row, debitSide ? kD : kE}, balance.isNegative() ? -balance : balance);
}

QString KeywordTrialBalance::codeStep(xlsx::Worksheet& s, int& row, const QString& code) {
    const qsizetype dash = code.indexOf(u'-');
    Balance b;
    if (dash < 0) {
        b = account({code});
    } else {
        b = subAccount(code.left(dash), code.mid(dash + 1, 30));
    }
    const Currency balance = NaturalBalance(code, b.debit, b.credit);
    // Outside the trial balance and fixed asset sections this is the only cell written, and a code
    // without a dash writes nothing.
    if (dash >= 0) s.setNumber({row, kE}, balance);
    if (section_ == Section::TrialBalance)
        place(s, row, code, b.name, balance);
    else if (section_ == Section::FixedAssets)
        fixedAssets(s, row, code, balance);
    return {};
}

// Lists the account's sub-accounts below it and leaves the row on the last one used. With the
// account on row 10, row 11 stays blank and three sub-accounts fill rows 12 to 14, with the total
// on row 16. A single sub-account gets no total, as its line already shows the amount.
void KeywordTrialBalance::fixedAssets(xlsx::Worksheet& s, int& row, const QString& code,
                                      const Currency& balance) {
    db::Work w(db_, db::Transaction::Mode::ReadOnly);
    const QString chart = SubsidiaryTableName(period_.Fund);
    db::Query k(db_, w.tr());
    k.setSql(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ACCTCODE = :ACCT AND SUBACCTCODE STARTING WITH '18'")
            .arg(chart));
    k.bind(QStringLiteral("ACCT"), code);
    k.open();
    // When the chart has sub-accounts starting with "18" under this account, their sums are added
    // to the line of sub-account "1" and they get no lines of their own: 500 on "1" and 40 on
    // "182" print as 540.
    const bool folds = k.field(0).asInt() > 0;
    Currency foldDebit, foldCredit;
    // Summed ahead of the listing because "1" sorts before "18" and its line is written first.
    if (folds) {
        db::Query f(db_, w.tr());
        f.setSql(QStringLiteral(
            "SELECT SUM(ENDDEBIT), SUM(ENDCREDIT) FROM SLSUMMARY WHERE FUNDCODE = :FUND"
            " AND STARTDATE = :START AND ACCTCODE = :ACCT AND SUBACCTCODE STARTING WITH '18'"));
        f.bind(QStringLiteral("FUND"), period_.Fund);
        f.bind(QStringLiteral("START"), period_.first());
        f.bind(QStringLiteral("ACCT"), code);
        f.open();
        foldDebit = amount(f, 0);
        foldCredit = amount(f, 1);
    }
    // The account's sub-accounts of the month, the units summed.
    db::Query q(db_, w.tr());
    q.setSql(
        QStringLiteral("SELECT L.SUBACCTCODE, MAX(S.ACCTNAME), SUM(L.ENDDEBIT), SUM(L.ENDCREDIT)"
                       " FROM SLSUMMARY L LEFT JOIN %1 S ON S.ACCTCODE = L.ACCTCODE"
                       " AND S.SUBACCTCODE = L.SUBACCTCODE WHERE L.FUNDCODE = :FUND AND L.STARTDATE = :START"
                       " AND L.ACCTCODE = :ACCT GROUP BY L.SUBACCTCODE ORDER BY L.SUBACCTCODE")
            .arg(chart));
    q.bind(QStringLiteral("FUND"), period_.Fund);
    q.bind(QStringLiteral("START"), period_.first());
    q.bind(QStringLiteral("ACCT"), code);
    q.open();
    // Without sub-accounts the balance stands on the account's own row and the row does not move.
    if (q.eof()) {
        s.setNumber({row, kE}, balance);
        return;
    }
    ++row; // one blank row between the account and its listing
    int listed = 0;
    for (; !q.eof(); q.next()) {
        const QString sub = q.field(0).asString().trimmed();
        Currency debit = amount(q, 2), credit = amount(q, 3);
        if (folds && sub == QLatin1String("1")) {
            debit += foldDebit;
            credit += foldCredit;
        }
        if (folds && sub.startsWith(QLatin1String("18"))) continue;
        ++row;
        s.setText({row, kB}, q.field(1).asString().trimmed());
        s.setNumber({row, kE}, NaturalBalance(code, debit, credit));
        ++listed;
    }
    if (listed == 1) {
        ++row;
    } else if (listed > 1) {
        row += 2;
        s.setNumber({row, kE}, balance);
    }
}

void KeywordTrialBalance::readNewChart() {
    // Both are master tables of a few thousand rows without an index on what is looked up: read once per
    // fill rather than scanned once per code.
    if (newChartRead_) return;
    db::Work w(db_, db::Transaction::Mode::ReadOnly);
    db::Query q(db_, w.tr());
    // Several old accounts may share one new code. The ordering fixes the sequence of each list,
    // and newFixedAssets relies on it by taking the first entry.
    q.setSql(QStringLiteral("SELECT NEW, ACCTCODE FROM CHART WHERE NEW IS NOT NULL ORDER BY ACCTCODE"));
    for (q.open(); !q.eof(); q.next())
        oldAccounts_[q.field(0).asString().trimmed()] << q.field(1).asString().trimmed();
    db::Query n(db_, w.tr());
    n.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME FROM NEWCHARTDESC"));
    for (n.open(); !n.eof(); n.next()) {
        const QString code = n.field(0).asString().trimmed();
        // If a code is described twice, the first row read wins.
        if (!newNames_.contains(code)) newNames_.insert(code, n.field(1).asString().trimmed());
    }
    newChartRead_ = true;
}

// Converts the new code to its old accounts and reads their balances, but takes the name and the
// natural side from the new code. A code without a dash sums all its old accounts.
QString KeywordTrialBalance::newCodeStep(xlsx::Worksheet& s, int& row, const QString& code) {
    const qsizetype dash = code.indexOf(u'-');
    const QString newAccount = dash < 0 ? code : code.left(dash);
    readNewChart();
    const QStringList olds = oldAccounts_.value(newAccount);
    const QString name = newNames_.value(code);
    const QString noOld = QStringLiteral("NEW CODE = %1 DOES NOT HAVE OLD CODE").arg(code);
    if (olds.isEmpty()) return noOld;
    Balance b;
    if (dash < 0) {
        b = account(olds);
    } else {
        // A sub-account belongs to one old account; with several candidates there is no telling
        // which is meant, so the fill stops with a message.
        if (olds.size() > 1) return QStringLiteral("Cannot convert this account: ") + code;
        b = subAccount(olds.first(), code.mid(dash + 1, 30));
    }
    const Currency balance = NaturalBalance(code, b.debit, b.credit);
    if (dash >= 0) s.setNumber({row, kE}, balance);
    if (section_ == Section::TrialBalance)
        place(s, row, code, name, balance);
    else if (section_ == Section::FixedAssets)
        newFixedAssets(s, row, code, balance);
    return {};
}

// Differs from fixedAssets in layout: no blank row before the listing, names in column C, no
// folding of "18", and a total even for a single line. From row 10, three sub-accounts fill rows
// 11 to 13 and the total stands on row 14.
void KeywordTrialBalance::newFixedAssets(xlsx::Worksheet& s, int& row, const QString& code,
                                         const Currency& balance) {
    // The sub-accounts of one old account the new code converts from, under the new code's class rule.
    db::Work w(db_, db::Transaction::Mode::ReadOnly);
    readNewChart();
    // A code not in the map, such as one with a dash, yields an empty account here.
    const QString old = oldAccounts_.value(code).value(0);
    db::Query q(db_, w.tr());
    q.setSql(
        QStringLiteral("SELECT L.SUBACCTCODE, MAX(S.ACCTNAME), SUM(L.ENDDEBIT), SUM(L.ENDCREDIT)"
                       " FROM SLSUMMARY L LEFT JOIN %1 S ON S.ACCTCODE = L.ACCTCODE"
                       " AND S.SUBACCTCODE = L.SUBACCTCODE WHERE L.FUNDCODE = :FUND AND L.STARTDATE = :START"
                       " AND L.ACCTCODE = :ACCT GROUP BY L.SUBACCTCODE ORDER BY L.SUBACCTCODE")
            .arg(SubsidiaryTableName(period_.Fund)));
    q.bind(QStringLiteral("FUND"), period_.Fund);
    q.bind(QStringLiteral("START"), period_.first());
    q.bind(QStringLiteral("ACCT"), old);
    q.open();
    if (q.eof()) s.setNumber({row, kE}, balance);
    int listed = 0;
    for (; !q.eof(); q.next(), ++listed) {
        ++row;
        s.setText({row, kC}, q.field(1).asString().trimmed());
        s.setNumber({row, kE}, NaturalBalance(code, amount(q, 2), amount(q, 3)));
    }
    if (listed > 0) ++row;
    // With nothing listed the row has not moved, so this is again the account's own row.
    s.setNumber({row, kE}, balance);
    // Passes over one more row, so after a total on row 14 the caller reads its next keyword on
    // row 16.
    ++row;
}

} // namespace vantor::legacy
