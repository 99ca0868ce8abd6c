/*
 * Takes issued checks that carry no advice number yet and turns them into a numbered advice to the
 * bank, stored as an ADVICEH header with ADVICED lines, then laid out for printing. The pending
 * list is read first and gives both the checks and the distinct bank accounts behind them; the
 * lines of one chosen account are then built from that same list. Saving draws a number, writes
 * the header and marks each check in JEVDATACKD with it, which is what removes the check from the
 * next pending list. Reading and printing work from the stored copy or from any filled Advice, as
 * the layout itself touches no database. The public database functions open their own transaction,
 * except the numbering, which joins its caller's so that number, header, marks and lines belong to
 * one write.
 */
#include "checks/AdviceStore.h"

#include "checks/ChecksIssued.h"
#include "core/SharedRoutines.h"
#include "core/TableNames.h"
#include "platform/data/DisplayFormat.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/RowSource.h"

#include <QLocale>
#include <algorithm>

namespace vantor::checks {

namespace {

// Selects the voucher postings that count as the check's credit and also the subsidiary that names
// the account, so both lookups must use the same code.
const QString kCashInBank = QStringLiteral("10102010");
// The look-back of the pending list in days: an unadvised check dated this many days ago or
// earlier is no longer offered.
constexpr int kPendingDays = 300;

// Dates are bound as dates so that the comparison with CHECKDATE is made between dates; a value of
// another type goes in as text, which suits the account code.
void bindAll(db::Query& q, const QList<std::pair<QString, QVariant>>& params) {
    for (const auto& [name, v] : params) {
        if (v.typeId() == QMetaType::QDate)
            q.bind(name, v.toDate());
        else
            q.bind(name, v.toString());
    }
}

// A missing row and a blank value both come back as an empty string, which SaveAdvice takes as
// "keep what the caller gave".
QString configValue(db::Database& db, db::Transaction& tr, const QString& name) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = :NAME"));
    q.bind(QStringLiteral("NAME"), name);
    q.open();
    const QString v = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    return v;
}

// The name of a bank account: its subsidiary's name under cash in bank (of its own unit in the General
// Fund), else the account number its bank code has in BANKS.
QString accountName(db::Database& db, db::Transaction& tr, const BankAccountRow& a) {
    // The table name is joined into the SQL because a table cannot be a parameter, so the fund
    // code must pass this check first. An invalid code skips to the BANKS lookup.
    if (IsValidFundCode(a.FundCode)) {
        // Only fund 100 is narrowed by unit; the UNIT parameter exists in the SQL only then, so
        // its bind below depends on the same flag.
        const bool general = a.FundCode == QLatin1String("100");
        db::Query q(db, tr);
        q.setSql(QStringLiteral("SELECT ACCTNAME FROM ") + SubsidiaryTableName(a.FundCode) +
                 QStringLiteral(" WHERE ACCTCODE = :CASH AND SUBACCTCODE = :SUB") +
                 (general ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()));
        q.bind(QStringLiteral("CASH"), kCashInBank);
        q.bind(QStringLiteral("SUB"), a.SubAcctCode);
        if (general) q.bind(QStringLiteral("UNIT"), a.EconUnit);
        q.open();
        // A subsidiary row that is found settles the name even when the name is blank; BANKS is
        // asked only when there is no row.
        if (!q.eof()) {
            const QString name = q.field(0).asString().trimmed();
            q.close();
            return name;
        }
        q.close();
    }
    db::Query b(db, tr);
    b.setSql(QStringLiteral("SELECT ACCTNUM FROM BANKS WHERE CODE = :CODE"));
    // The bank code is the three parts joined without separators: fund 100, unit 01 and
    // sub-account 002 give 10001002. With no such row the name stays empty.
    b.bind(QStringLiteral("CODE"), a.FundCode + a.EconUnit + a.SubAcctCode);
    b.open();
    const QString num = b.eof() ? QString() : b.field(0).asString().trimmed();
    b.close();
    return num;
}

// Keeps a NULL amount apart from zero, so that it can be stored as NULL again and printed as a
// blank.
std::optional<Currency> amountOf(const db::Query& q, int column) {
    return q.field(column).isNull() ? std::nullopt : std::optional<Currency>(q.field(column).asCurrency());
}

} // namespace

// Builds the statement without running it. The select order matters, since RefreshPendingChecks
// reads the columns by position: 6 is the sub-account, 7 its credit and 8 the credit of the
// voucher line. The PLAN clauses name their indexes, so Firebird refuses the statement if one of
// them is dropped or renamed. The join also leaves out a check whose voucher has no JEVH row.
AdviceStatement PendingChecksSql(const QDate& today) {
    AdviceStatement s;
    // One read: the check data of the period by its date, the approved header by number, and the first
    // cash-in-bank posting (or line) of the voucher by number.
    s.Sql = QStringLiteral(
        "SELECT K.JEVNUM, K.CHECKNUM, K.CHECKDATE, K.PAYEE, H.FUNDCODE, H.ECONUNIT,"
        " (SELECT FIRST 1 S.SUBACCTCODE FROM JEVSUBS S WHERE S.JEVNUM = K.JEVNUM AND S.ACCTCODE = :CASH"
        "   PLAN SORT (S INDEX (JEVSUBS_JEVNUM)) ORDER BY S.LINENUM),"
        " (SELECT FIRST 1 C.CREDIT FROM JEVSUBS C WHERE C.JEVNUM = K.JEVNUM AND C.ACCTCODE = :CASH"
        "   PLAN SORT (C INDEX (JEVSUBS_JEVNUM)) ORDER BY C.LINENUM),"
        " (SELECT FIRST 1 D.CREDIT FROM JEVD D WHERE D.JEVNUM = K.JEVNUM AND D.ACCTCODE = :CASH"
        "   PLAN SORT (D INDEX (JEVD_JEVNUM)) ORDER BY D.LINENUM)"
        " FROM JEVDATACKD K JOIN JEVH H ON H.JEVNUM = K.JEVNUM"
        " WHERE K.CHECKDATE > :SINCE AND (K.ADVICENUM IS NULL OR K.ADVICENUM = '') AND K.CHECKNUM > ''"
        " PLAN SORT (JOIN (K INDEX (JEVDATACKD_CHECKDATE), H INDEX (JEVH_JEVNUM)))"
        " ORDER BY K.CHECKNUM");
    // The comparison is strict: with today at 31 December 2024 the limit is 6 March 2024, so a
    // check of 7 March is listed and one of 6 March is not. There is no upper limit, so a
    // post-dated check is listed too.
    s.Params = {{QStringLiteral("CASH"), kCashInBank},
                {QStringLiteral("SINCE"), today.addDays(-kPendingDays)}};
    return s;
}

// Reads the checks to the end first, then derives the bank accounts from them, naming each account
// in the same transaction.
PendingChecks RefreshPendingChecks(db::Database& db, const QDate& today) {
    PendingChecks out;
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    const AdviceStatement s = PendingChecksSql(today);
    db::Query q(db, w.tr());
    q.setSql(s.Sql);
    bindAll(q, s.Params);
    for (q.open(); !q.eof(); q.next()) {
        PendingCheck c;
        c.JEVNum = q.field(0).asString().trimmed();
        c.CheckNum = q.field(1).asString().trimmed();
        c.CheckDate = q.field(2).asDate();
        c.Payee = q.field(3).asString().trimmed();
        c.FundCode = q.field(4).asString().trimmed();
        c.EconUnit = q.field(5).asString().trimmed();
        c.SubAcctCode = q.field(6).asString().trimmed();
        // The JEVD credit is used only when the voucher has neither a sub-account nor a credit in
        // JEVSUBS. If JEVSUBS gives a sub-account but a NULL credit, the check stays without an
        // amount instead of taking the JEVD figure.
        c.Amount = c.SubAcctCode.isEmpty() && q.field(7).isNull() ? amountOf(q, 8) : amountOf(q, 7);
        out.Checks.append(c);
    }
    q.close();
    // An account is added at the first check it holds, so accounts appear in the order of their
    // lowest check number, and the name lookup runs once for each account, not for each check.
    for (const PendingCheck& c : out.Checks) {
        const bool known = std::any_of(out.BankAccounts.begin(), out.BankAccounts.end(),
                                       [&](const BankAccountRow& a) { return a.holds(c); });
        if (known) continue;
        BankAccountRow a{c.FundCode, c.EconUnit, c.SubAcctCode, {}};
        a.AccountName = accountName(db, w.tr(), a);
        out.BankAccounts.append(a);
    }
    w.commit();
    return out;
}

// Looks for the exact code and gives nullopt when BANKS has no such row, so the caller can tell an
// unknown bank from one with blank details.
std::optional<BankInfo> FindBank(db::Database& db, const QString& code) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT CODE, NAME, ADDRESS, ACCTNUM FROM BANKS WHERE CODE = :CODE"));
    q.bind(QStringLiteral("CODE"), code);
    q.open();
    std::optional<BankInfo> b;
    if (!q.eof())
        b = BankInfo{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                     q.field(2).asString().trimmed(), q.field(3).asString().trimmed()};
    q.close();
    w.commit();
    return b;
}

// Picks the checks the account holds out of a list already read, so it reflects the moment of that
// refresh; SaveAdvice tests again whether each check is still pending. The given account number is
// copied to every line.
QList<AdviceLine> AdviceLinesOf(db::Database& db, const PendingChecks& pending, const BankAccountRow& account,
                                const QString& acctNum) {
    QList<AdviceLine> lines;
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    // The statement is set once and run again for each check with a new JEV value, which is why it
    // is closed inside the loop before the next bind.
    q.setSql(QStringLiteral("SELECT PARTICULARS FROM JEVH WHERE JEVNUM = :JEV"));
    for (const PendingCheck& c : pending.Checks) {
        if (!account.holds(c) || c.CheckNum.isEmpty()) continue;
        AdviceLine l{acctNum, c.CheckNum, c.CheckDate, c.Payee, c.Amount, {}, c.JEVNum};
        q.bind(QStringLiteral("JEV"), c.JEVNum);
        q.open();
        if (!q.eof()) l.Particulars = q.field(0).asString().trimmed();
        q.close();
        lines.append(l);
    }
    w.commit();
    // Check numbers are compared as text, so "1000" comes before "999"; numbers of equal length
    // sort as expected. Equal numbers keep the order of the pending list.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const AdviceLine& a, const AdviceLine& b) { return a.CheckNum < b.CheckNum; });
    return lines;
}

// Joins the fund, the year and month of today and the next sequence value padded to four digits:
// fund 100 in March 2024 with value 57 gives 100-2024-03-0057. The sequence is not reset by a new
// month, so the last part runs on across months.
QString NextAdviceNumber(db::Database& db, db::Transaction& tr, const QString& fundCode, const QDate& today) {
    const QString fund = fundCode.trimmed();
    QString sequence;
    if (fund == QLatin1String("100"))
        sequence = QStringLiteral("ADVICENUM_GENR1");
    else if (fund == QLatin1String("200"))
        sequence = QStringLiteral("ADVICENUM_GENR2");
    else if (fund.startsWith(QLatin1String("300")) && IsValidFundCode(fund))
        sequence = QStringLiteral("ADVICENUM_GENR3");
    else
        throw AdviceError(QStringLiteral("Fund %1 has no advice numbers.").arg(fund));
    db::Query q(db, tr);
    // Firebird sequences stand outside transaction control: a value drawn by a write that is
    // rolled back is not given out again, so gaps in the numbers are normal.
    q.setSql(QStringLiteral("SELECT NEXT VALUE FOR ") + sequence + QStringLiteral(" FROM RDB$DATABASE"));
    q.open();
    const qint64 value = q.field(0).asInt64();
    q.close();
    return fund + QLatin1Char('-') + today.toString(QStringLiteral("yyyy-MM-")) + ZeroPad(value, 4);
}

// Returns the advice as stored, with its number, date and signatory filled in; the caller's own
// object is left unchanged, so later steps must use the result.
Advice SaveAdvice(db::Database& db, const QString& fundCode, const Advice& advice, const QDate& today) {
    Advice stored = advice;
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        // The body can run more than once, so each attempt starts from the caller's advice and
        // drops the number and names set by a failed one.
        stored = advice;
        const QString accountant = configValue(db, tr, QStringLiteral("ACCOUNTANT"));
        const QString position = configValue(db, tr, QStringLiteral("ACCOUNTANTPOSITION"));
        // The configured accountant and position win over the caller's values, each on its own, so
        // one may come from CONFIG and the other from the caller.
        if (!accountant.isEmpty()) stored.Accountant = accountant;
        if (!position.isEmpty()) stored.Designation = position;
        stored.AdviceNum = NextAdviceNumber(db, tr, fundCode, today);
        stored.AdviceDate = today;

        db::Query h(db, tr);
        h.setSql(QStringLiteral(
            "INSERT INTO ADVICEH (ADVICENUM, ADVICEDATE, BANK, ACCOUNTNUM, ACCOUNTANT,"
            " REPRESENTATIVE, ACCOUNTANTDESIGNATION) VALUES (:NUM, :DATE, :BANK, :ACCT, :ACCOUNTANT,"
            " :REP, :POSITION) RETURNING ADVICENUM"));
        h.bind(QStringLiteral("NUM"), stored.AdviceNum);
        h.bind(QStringLiteral("DATE"), today);
        h.bind(QStringLiteral("BANK"), stored.Bank);
        h.bind(QStringLiteral("ACCT"), stored.AccountNum);
        h.bind(QStringLiteral("ACCOUNTANT"), stored.Accountant);
        h.bind(QStringLiteral("REP"), stored.Representative);
        h.bind(QStringLiteral("POSITION"), stored.Designation);
        h.open();
        // RETURNING gives the number as the new row holds it. Taking it from there keeps the check
        // marks and the lines on the same key as the header, even if the database changed the
        // value on insert.
        if (!h.eof()) stored.AdviceNum = h.field(0).asString().trimmed();
        h.close();

        int lineNum = 0;
        for (const AdviceLine& l : stored.Lines) {
            // Only a check still pending takes the number: one another workstation's advice took since it
            // was listed is refused, and nothing of this advice stays.
            db::Query mark(db, tr);
            mark.setSql(QStringLiteral("UPDATE JEVDATACKD SET ADVICENUM = :NUM WHERE JEVNUM = :JEV"
                                       " AND (ADVICENUM IS NULL OR ADVICENUM = '')"));
            mark.bind(QStringLiteral("NUM"), stored.AdviceNum);
            mark.bind(QStringLiteral("JEV"), l.JEVNum);
            // A count of zero means that the voucher has no check row still free of an advice
            // number. The exception leaves the body and so abandons the header and the lines
            // already written.
            if (mark.exec() == 0)
                throw AdviceError(
                    QStringLiteral("Check %1 is no longer waiting for an advice; nothing was stored.")
                        .arg(l.CheckNum));
            db::Query d(db, tr);
            d.setSql(QStringLiteral(
                "INSERT INTO ADVICED (ADVICENUM, LINENUM, ACCTNUM, CHECKDATE, CHECKNUM, PAYEE, AMOUNT,"
                " PARTICULARS) VALUES (:NUM, :LINE, :ACCT, :DATE, :CHECK, :PAYEE, :AMOUNT, :PART)"));
            d.bind(QStringLiteral("NUM"), stored.AdviceNum);
            // Lines are numbered from 1 in the order given, and LoadAdvice reads them back by this
            // number, so the print keeps the order of the list.
            d.bind(QStringLiteral("LINE"), ++lineNum);
            d.bind(QStringLiteral("ACCT"), l.AcctNum);
            d.bind(QStringLiteral("DATE"), l.CheckDate);
            d.bind(QStringLiteral("CHECK"), l.CheckNum);
            d.bind(QStringLiteral("PAYEE"), l.Payee);
            if (l.Amount)
                d.bind(QStringLiteral("AMOUNT"), *l.Amount);
            else
                d.bindNull(QStringLiteral("AMOUNT"));
            d.bind(QStringLiteral("PART"), l.Particulars);
            d.exec();
        }
        return true;
    });
    return stored;
}

// Gives nullopt when no header has this number. The lines are looked up by the number read from
// the header, not by the text passed in.
std::optional<Advice> LoadAdvice(db::Database& db, const QString& adviceNum) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query h(db, w.tr());
    h.setSql(
        QStringLiteral("SELECT ADVICENUM, ADVICEDATE, BANK, ACCOUNTNUM, ACCOUNTANT, ACCOUNTANTDESIGNATION"
                       " FROM ADVICEH WHERE ADVICENUM = :NUM"));
    h.bind(QStringLiteral("NUM"), adviceNum.trimmed());
    h.open();
    if (h.eof()) {
        h.close();
        w.commit();
        return std::nullopt;
    }
    Advice a;
    a.AdviceNum = h.field(0).asString().trimmed();
    a.AdviceDate = h.field(1).asDate();
    a.Bank = h.field(2).asString().trimmed();
    a.AccountNum = h.field(3).asString().trimmed();
    a.Accountant = h.field(4).asString().trimmed();
    a.Designation = h.field(5).asString().trimmed();
    // Gives the print a title under the accountant's name when the header was stored without one.
    if (a.Designation.isEmpty()) a.Designation = QStringLiteral("Municipal Accountant");
    h.close();
    db::Query d(db, w.tr());
    d.setSql(QStringLiteral("SELECT ACCTNUM, CHECKNUM, CHECKDATE, PAYEE, PARTICULARS, AMOUNT FROM ADVICED"
                            " WHERE ADVICENUM = :NUM ORDER BY LINENUM"));
    d.bind(QStringLiteral("NUM"), a.AdviceNum);
    // The values follow the field order of AdviceLine, not that of the select, so amount (column
    // 5) comes before particulars (column 4). The voucher number is left empty because ADVICED
    // does not keep it; loaded lines therefore cannot be used to mark checks.
    for (d.open(); !d.eof(); d.next())
        a.Lines.append({d.field(0).asString().trimmed(),
                        d.field(1).asString().trimmed(),
                        d.field(2).asDate(),
                        d.field(3).asString().trimmed(),
                        amountOf(d, 5),
                        d.field(4).asString().trimmed(),
                        {}});
    d.close();
    w.commit();
    return a;
}

// Returns one pair for each matching line, so an advice with two matching payees appears twice.
QList<std::pair<QString, QString>> FindAdvicesByPayee(db::Database& db, const QString& text) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT ADVICENUM, PAYEE FROM ADVICED WHERE UPPER(PAYEE) LIKE :PAYEE ESCAPE '\\'"
                            " ORDER BY ADVICENUM, LINENUM"));
    // Both sides are put in upper case to ignore case. The ESCAPE character in the statement must
    // stay the one ContainsPattern uses.
    q.bind(QStringLiteral("PAYEE"), ContainsPattern(text.trimmed().toUpper()));
    QList<std::pair<QString, QString>> out;
    for (q.open(); !q.eof(); q.next())
        out.append({q.field(0).asString().trimmed(), q.field(1).asString().trimmed()});
    q.close();
    w.commit();
    return out;
}

// ---- The print
// -----------------------------------------------------------------------------------------------

report::PageModel LayoutAdvice(const Advice& a, const AdvicePrintHeading& h) {
    using report::fromInch;
    // The height of one text row; nearly all vertical steps below are built from it.
    constexpr qreal line = 16;
    report::Report r;
    r.title = QStringLiteral("Accountant's Advice ") + a.AdviceNum;
    r.page = report::PageSetup::paper(report::PaperKind::A4);
    r.page.margins = {fromInch(0.5), fromInch(0.5), fromInch(0.5), fromInch(0.5)};
    const qreal w = r.page.printable().width();
    // Left edges of the columns. Amount is anchored to the right side and the first three are
    // fixed, so a change of paper or margins is taken up by the payee column alone.
    const qreal acct = 0, check = 130, date = 240, payee = 330, amount = w - 120;
    const auto arial = [](report::Element& e) -> report::Element& {
        return e.family(QStringLiteral("Arial"));
    };
    const auto draft = [](report::Element& e) -> report::Element& { return e.family(report::kDraft12cpi); };

    report::Band& t = r.titleBand.emplace(0);
    // The running top of the next row: elements placed before y is raised share a row, so the
    // order of these statements is part of the layout.
    qreal y = 0;
    for (const QString& text :
         {h.HeadingLine1, h.HeadingLine2, QStringLiteral("OFFICE OF THE MUNICIPAL ACCOUNTANT")}) {
        arial(t.label(text, {0, y, w, line})).bold().center();
        y += line + 2;
    }
    y += 6;
    for (const QString& text :
         {QStringLiteral("ACCOUNTANT'S ADVICE OF"), QStringLiteral("LOCAL CHECK DISBURSEMENT")}) {
        arial(t.label(text, {0, y, w, line + 4})).bold().size(12).center();
        y += line + 6;
    }
    y += 6;
    // The right-hand block is 220 wide: 80 for the caption and 140 for the value, with a rule
    // under the value only.
    const qreal right = w - 220;
    arial(t.label(QStringLiteral("Advice No."), {right, y, 80, line}));
    arial(t.label(a.AdviceNum, {right + 80, y, 140, line})).named(QStringLiteral("AdviceNum")).bold();
    t.hline(right + 80, w, y + line);
    arial(t.label(QStringLiteral("To: The Bank Manager"), {0, y, right - 10, line}));
    y += line + 4;
    arial(t.label(QStringLiteral("Date"), {right, y, 80, line}));
    // The English locale keeps the month name the same on every workstation, as in "Mar 5, 2024".
    // The date printed is the heading's PrintedDate, not the advice's AdviceDate.
    arial(t.label(QLocale(QLocale::English).toString(h.PrintedDate, QStringLiteral("MMM d, yyyy")),
                  {right + 80, y, 140, line}))
        .named(QStringLiteral("Date"));
    t.hline(right + 80, w, y + line);
    arial(t.label(h.BankName, {0, y, right - 10, line})).named(QStringLiteral("BankName")).bold();
    y += line + 2;
    arial(t.label(h.BankAddress, {0, y, right - 10, line})).named(QStringLiteral("BankAddress"));
    y += line + 12;
    arial(t.label(QStringLiteral("Please be informed that the following checks were issued by this Office :"),
                  {0, y, w, line}));
    y += line + 6;
    t.box({0, y, w, 2 * line + 4});
    arial(t.label(QStringLiteral("Bank"), {acct + 4, y + 2, check - acct, line})).bold();
    arial(t.label(QStringLiteral("Account No."), {acct + 4, y + line + 2, check - acct, line})).bold();
    arial(t.label(QStringLiteral("Check No/s."), {check, y + 8, date - check, line})).bold();
    arial(t.label(QStringLiteral("Date"), {date, y + 8, payee - date, line})).bold();
    arial(t.label(QStringLiteral("Payee"), {payee, y + 8, amount - payee, line})).bold();
    arial(t.label(QStringLiteral("Amount"), {amount, y + 8, 116, line})).bold().right();
    // Set last, once y is known: the heading box is 2 * 16 + 4 = 36 high, so 4 units stay free
    // above the first check.
    t.height = y + 2 * line + 8;

    report::Band& d = r.detail;
    d.height = line;
    // The field names here must match those answered by the row function at the end; a name it
    // does not know yields an empty value, not an error.
    draft(d.field(QStringLiteral("AcctNum"), {acct + 4, 0, check - acct - 6, line}));
    draft(d.field(QStringLiteral("CheckNum"), {check, 0, date - check - 4, line}));
    draft(d.field(QStringLiteral("CheckDate"), {date, 0, payee - date - 4, line}, data::kDateFormat));
    // The payee is a memo because a name may be longer than its column; its line height is set to
    // the row height so that wrapped text keeps the spacing of the rows.
    draft(d.memoField(QStringLiteral("Payee"), {payee, 0, amount - payee - 6, line})).lineHeight = line;
    draft(d.field(QStringLiteral("Amount"), {amount, 0, 116, line}, data::kAmountFormat)).right();

    // The total is worked out from the lines on each print. A line without an amount counts as
    // zero: 1,000.00, none and 250.50 give 1,250.50.
    Currency total;
    for (const AdviceLine& l : a.Lines)
        total += l.Amount.value_or(Currency());
    report::Band& s = r.summary.emplace(0);
    y = 8;
    s.box({0, y, w, line + 8});
    arial(s.label(QStringLiteral("TOTAL AMOUNT"), {4, y + 4, 200, line})).bold();
    // Starts 40 further left than the column to leave room for a larger sum, yet ends at amount +
    // 116 like the detail amounts, so the figures line up on the right.
    draft(s.label(data::formatNumber(data::kAmountFormat, total), {amount - 40, y + 4, 156, line}))
        .named(QStringLiteral("Total"))
        .bold()
        .right();
    y += line + 14;
    s.box({0, y, w, 2 * line + 10});
    arial(s.label(QStringLiteral("Total Amount"), {4, y + 4, 100, line}));
    // Two rows high, since the sum in words may not fit on one; the box around it is sized for the
    // same two rows.
    draft(s.memo(AmountInWords(total) + QStringLiteral(" ONLY"), {110, y + 4, w - 116, 2 * line}))
        .named(QStringLiteral("Words"))
        .bold();
    y += 2 * line + 30;
    arial(s.label(QStringLiteral("Certified Correct:"), {0, y, 200, line}));
    y += 2 * line;
    arial(s.label(a.Accountant, {0, y, 260, line})).named(QStringLiteral("Accountant")).bold();
    y += line;
    arial(s.label(a.Designation, {0, y, 260, line})).named(QStringLiteral("Designation"));
    y += 2 * line;
    arial(s.label(QStringLiteral("Delivered by"), {0, y, 200, line}));
    // Signature entries for the bank start at half the width, opposite those of the office, and
    // share their y values.
    arial(s.label(QStringLiteral("Received by"), {w / 2, y, 200, line}));
    y += 2 * line;
    arial(s.label(a.Representative, {0, y, 260, line})).named(QStringLiteral("Representative")).bold();
    s.hline(0, 260, y + line);
    s.hline(w / 2, w / 2 + 260, y + line);
    y += line + 2;
    arial(s.label(QStringLiteral("Accountant's Representative"), {0, y, 260, line}));
    arial(s.label(QStringLiteral("Bank Representative"), {w / 2, y, 260, line}));
    s.height = y + line;

    // Answers each cell from the advice by row and field name. It holds references to local data,
    // and the report keeps only a pointer to it, so layout() must run before this function
    // returns.
    const report::FunctionRows rows(static_cast<int>(a.Lines.size()),
                                    [&](int row, const QString& f) -> QVariant {
                                        const AdviceLine& l = a.Lines[row];
                                        if (f == QLatin1String("AcctNum")) return l.AcctNum;
                                        if (f == QLatin1String("CheckNum")) return l.CheckNum;
                                        if (f == QLatin1String("CheckDate")) return l.CheckDate;
                                        if (f == QLatin1String("Payee")) return l.Payee;
                                        // A missing amount is returned as an invalid QVariant, so
                                        // that it is not shown as a zero amount.
                                        if (f == QLatin1String("Amount"))
                                            return l.Amount ? QVariant::fromValue(*l.Amount) : QVariant();
                                        return {};
                                    });
    r.rows = &rows;
    return r.layout();
}

} // namespace vantor::checks
