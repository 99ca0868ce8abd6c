/*
 * Reads budget sets into lists of lines, merges pasted text into such a list, and writes a list
 * back as the complete set. The caller holds the list between load and save, together with the
 * number of rows it loaded. A save deletes the stored set, compares the deleted count with that
 * number, and only then inserts the lines and commits. Loads run in the caller's transaction,
 * while each save opens its own.
 */
#include "budget/BudgetStore.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>
#include <QStringList>

namespace vantor::budget {

namespace {

// Keeps a null column apart from a stored zero, so the caller can tell an amount never entered
// from one of 0.00.
std::optional<Currency> amount(const db::Field& f) {
    if (f.isNull()) return std::nullopt;
    return f.asCurrency();
}

// Both load queries must select code, name, original and final in this order. The fifth column
// exists only in the estimates query, so withLineNum is tested before field 4 is touched.
QList<BudgetLine> readLines(db::Query& q, bool withLineNum) {
    QList<BudgetLine> out;
    for (q.open(); !q.eof(); q.next()) {
        BudgetLine l;
        l.Code = q.field(0).asString().trimmed();
        l.Name = q.field(1).asString().trimmed();
        l.Original = amount(q.field(2));
        l.Final = amount(q.field(3));
        if (withLineNum && !q.field(4).isNull()) l.LineNum = q.field(4).asInt();
        out << l;
    }
    return out;
}

} // namespace

BudgetError::BudgetError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

// Compares with '0' to '9' instead of asking QChar::isDigit, which would also accept the digits of
// other scripts.
QString DigitsOnly(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out;
}

std::optional<QString> AccountName(db::Database& db, db::Transaction& tr, const QString& code) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 ACCTNAME FROM CHART WHERE ACCTCODE = :CODE"));
    q.bind(QStringLiteral("CODE"), code.trimmed());
    q.open();
    if (q.eof()) return std::nullopt;
    return q.field(0).asString().trimmed();
}

// The left join keeps an appropriation whose account is not in the chart; an inner join would drop
// it from the list, and the next save would then find more rows than were loaded.
QList<BudgetLine> LoadAppropriations(db::Database& db, db::Transaction& tr, const QString& key, int year,
                                     const QString& center) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT B.ACCTCODE, C.ACCTNAME, B.ORIGINAL, B.FINAL FROM ANNUALBUDGET B"
                            " LEFT JOIN CHART C ON C.ACCTCODE = B.ACCTCODE"
                            " WHERE B.FUNDCODE = :KEY AND B.YY = :YY AND B.RESPCENTER = :CENTER"
                            " ORDER BY B.ACCTCODE"));
    q.bind(QStringLiteral("KEY"), key);
    q.bind(QStringLiteral("YY"), year);
    q.bind(QStringLiteral("CENTER"), center.trimmed());
    return readLines(q, false);
}

QList<BudgetLine> LoadEstimates(db::Database& db, db::Transaction& tr, const QString& key, int year) {
    db::Query q(db, tr);
    q.setSql(
        QStringLiteral("SELECT R.ACCTCODE, C.ACCTNAME, R.ORIGINAL, R.FINAL, R.LINENUM FROM ANNUALREVENUE R"
                       " LEFT JOIN CHART C ON C.ACCTCODE = R.ACCTCODE"
                       " WHERE R.FUNDCODE = :KEY AND R.YY = :YY ORDER BY R.ACCTCODE"));
    q.bind(QStringLiteral("KEY"), key);
    q.bind(QStringLiteral("YY"), year);
    return readLines(q, true);
}

// Works on a copy of the lines, so an exception on a late line leaves the caller's list as it was.
QList<BudgetLine> PasteBudgetLines(const QList<BudgetLine>& lines, const QString& text,
                                   const std::function<QString(const QString& code)>& nameOf) {
    QList<BudgetLine> out = lines;
    int n = 0;
    // The two-character break stands first in the pattern so that it counts as one. With a lone \r
    // tried first, each such break would split twice and the line numbers in error messages would
    // run ahead.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        // Counted before blank lines are skipped, so the number in a message matches the line's
        // place in the pasted text.
        ++n;
        if (line.trimmed().isEmpty()) continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // For "5-01-01-010-00", a tab and "1,250.50", the digits are "5010101000", cut to
        // "50101010", and the amount becomes "1250.50". Without a tab the code is empty and the
        // whole line is read as the amount.
        const QString code = DigitsOnly(tab < 0 ? QString() : line.left(tab)).left(8);
        QString amountText = (tab < 0 ? line : line.mid(tab + 1)).trimmed();
        amountText.remove(QLatin1Char(','));
        if (amountText.isEmpty() || amountText == QLatin1String("-")) amountText = QStringLiteral("0.00");
        if (amountText == QLatin1String("0.00")) continue;
        // Accepts "12", "12.", ".5" and "-3.25", but not a plus sign, an exponent or a currency
        // sign.
        static const QRegularExpression number(QStringLiteral("^-?(\\d+(\\.\\d*)?|\\.\\d+)$"));
        std::optional<Currency> value;
        if (number.match(amountText).hasMatch()) {
            try {
                value = Currency::parse(amountText);
            } catch (const CurrencyOverflow&) {
                // A number too large for Currency is reported with the same message as text that
                // is no number.
                value.reset();
            }
        }
        if (!value)
            throw BudgetError(QStringLiteral("Line %1: '%2' is not a valid amount.").arg(n).arg(amountText));
        const Currency rounded = value->rounded(2);
        // The search covers lines appended earlier in this paste as well, so a code pasted twice,
        // with 100.00 and 50.00, ends as one line of 150.00. An unset Original counts as zero, and
        // Final is left alone.
        auto same = std::find_if(out.begin(), out.end(), [&](const BudgetLine& l) { return l.Code == code; });
        if (same != out.end()) {
            same->Original = same->Original.value_or(Currency()) + rounded;
        } else {
            BudgetLine l;
            l.Code = code;
            l.Name = nameOf(code);
            l.Original = rounded;
            out << l;
        }
    }
    return out;
}

// The old rows must go before the inserts, as a code that stays in the set would otherwise collide
// with its own stored row on the table's key.
void SaveAppropriations(db::Database& db, const QString& key, int year, const QString& center,
                        const QList<BudgetLine>& lines, int loadedRows) {
    db::Work work(db, db::Transaction::Mode::Snapshot);
    db::Query del(db, work.tr());
    del.setSql(QStringLiteral(
        "DELETE FROM ANNUALBUDGET WHERE FUNDCODE = :KEY AND YY = :YY AND RESPCENTER = :CENTER"));
    del.bind(QStringLiteral("KEY"), key);
    del.bind(QStringLiteral("YY"), year);
    del.bind(QStringLiteral("CENTER"), center.trimmed());
    del.exec();
    // A set shown with 12 rows of which 13 are now deleted stops here. The throw comes before the
    // commit, which is what keeps the stored set intact.
    if (del.rowsAffected() != loadedRows) throw BudgetError(kBudgetChanged);
    db::Query ins(db, work.tr());
    ins.setSql(QStringLiteral("INSERT INTO ANNUALBUDGET (FUNDCODE, YY, RESPCENTER, ACCTCODE, ORIGINAL, FINAL)"
                              " VALUES (:KEY, :YY, :CENTER, :CODE, :ORIGINAL, :FINAL)"));
    for (const BudgetLine& l : lines) {
        ins.bind(QStringLiteral("KEY"), key);
        ins.bind(QStringLiteral("YY"), year);
        ins.bind(QStringLiteral("CENTER"), center.trimmed());
        ins.bind(QStringLiteral("CODE"), l.Code.trimmed().left(20));
        // An unset amount is written as zero, so it comes back as 0.00 and no longer as empty
        // after a reload.
        ins.bind(QStringLiteral("ORIGINAL"), l.Original.value_or(Currency()));
        ins.bind(QStringLiteral("FINAL"), l.Final.value_or(Currency()));
        ins.exec();
    }
    work.commit();
}

// Follows the same delete, count and insert order as SaveAppropriations, but the set has no
// center: loadedRows must count all estimates of the key and year.
void SaveEstimates(db::Database& db, const QString& key, int year, const QList<BudgetLine>& lines,
                   int loadedRows) {
    db::Work work(db, db::Transaction::Mode::Snapshot);
    db::Query del(db, work.tr());
    del.setSql(QStringLiteral("DELETE FROM ANNUALREVENUE WHERE FUNDCODE = :KEY AND YY = :YY"));
    del.bind(QStringLiteral("KEY"), key);
    del.bind(QStringLiteral("YY"), year);
    del.exec();
    if (del.rowsAffected() != loadedRows) throw BudgetError(kBudgetChanged);
    db::Query ins(db, work.tr());
    ins.setSql(QStringLiteral("INSERT INTO ANNUALREVENUE (FUNDCODE, YY, ACCTCODE, ORIGINAL, FINAL, LINENUM)"
                              " VALUES (:KEY, :YY, :CODE, :ORIGINAL, :FINAL, :LINE)"));
    for (const BudgetLine& l : lines) {
        ins.bind(QStringLiteral("KEY"), key);
        ins.bind(QStringLiteral("YY"), year);
        ins.bind(QStringLiteral("CODE"), l.Code.trimmed().left(20));
        ins.bind(QStringLiteral("ORIGINAL"), l.Original.value_or(Currency()));
        ins.bind(QStringLiteral("FINAL"), l.Final.value_or(Currency()));
        // One query object serves all lines, so LINE is set on both branches; a line added by a
        // paste has no number and stores null.
        if (l.LineNum)
            ins.bind(QStringLiteral("LINE"), *l.LineNum);
        else
            ins.bindNull(QStringLiteral("LINE"));
        ins.exec();
    }
    work.commit();
}

// The name is compared in upper case and the backslash is the escape character, so :NAME must come
// from AccountLookupPattern, which follows both conventions.
QString AccountLookupSql() {
    return QStringLiteral("SELECT ACCTNAME, ACCTCODE FROM CHART WHERE LVL = 8 AND UPPER(ACCTNAME) LIKE :NAME"
                          " ESCAPE '\\' ORDER BY ACCTNAME");
}

// Typing "50%_a" gives "%50\%\_A%". The backslash is escaped too, or a typed one would act on the
// character after it. Blank input gives "%%", which matches every name that is not null.
QString AccountLookupPattern(const QString& typed) {
    QString escaped;
    for (const QChar c : typed.trimmed().toUpper()) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace vantor::budget
