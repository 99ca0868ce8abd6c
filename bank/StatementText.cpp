/*
 * Turns bank statement text into checked lines and back. Stored and pasted text take the same
 * road: cut into non-blank lines, each line split into five fields, its amounts and date read, and
 * the first failure rethrown as a StatementError with the line's number in front. The stored-text
 * reader also takes a "BB" line as the beginning balance. No state is kept between calls; the
 * month's limits come from the caller.
 */
#include "bank/StatementText.h"

#include <QLocale>
#include <QRegularExpression>

namespace vantor::bank {

namespace {

const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");
const QString kBB = QStringLiteral("BB");

// An absent amount is written as "0", so it reads back as zero, not as none. The "0" also keeps
// the text from ending in a TAB, which the trim in ParseStatementText would cut off.
QString plain(const std::optional<Currency>& amount) {
    return amount ? amount->toPlainString() : QStringLiteral("0");
}

QStringList lines(const QString& text) {
    QStringList out;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if (!line.trimmed().isEmpty()) out << line;
    }
    return out;
}

StatementLine fromFields(const QStringList& f) {
    return StatementLine{f[0].trimmed(), f[1].trimmed(), f[2].trimmed(), ReadStatementAmount(f[3]),
                         ReadStatementAmount(f[4])};
}

// The message goes in last: it can quote the user's text, and a "%1" in that text would be
// replaced by a later arg().
QString numbered(int line, const QString& message) {
    return QStringLiteral("Line %1: %2").arg(line).arg(message);
}

} // namespace

StatementError::StatementError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QStringList SplitStatementFields(const QString& line) {
    QStringList fields;
    QString rest = line;
    for (int i = 0; i < 4; ++i) {
        const qsizetype tab = rest.indexOf(QLatin1Char('\t'));
        // Example: date TAB CHK TAB 500 gives the date, CHK, two empty fields and 500 as the
        // credit. The result has five fields for every input, which fromFields relies on.
        if (tab < 0) {
            fields << QString();
            continue;
        }
        fields << rest.left(tab);
        rest = rest.mid(tab + 1);
    }
    // Text after a fifth TAB stays inside the credit, so ReadStatementAmount refuses the line.
    fields << rest.trimmed();
    return fields;
}

std::optional<Currency> ReadStatementAmount(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    static const QRegularExpression plainNumber(QStringLiteral("^-?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    std::optional<Currency> value;
    if (plainNumber.match(t).hasMatch()) {
        try {
            value = Currency::parse(t);
        } catch (const CurrencyOverflow&) {
            // A number too large for Currency gets the same message as text that is no number.
            value.reset();
        }
    }
    if (!value) throw StatementError(QStringLiteral("'%1' is not a valid amount.").arg(t));
    return value->rounded(2);
}

QDate ReadStatementDate(const QString& text) {
    const QString t = text.trimmed();
    for (const QString& format : {QStringLiteral("MM/dd/yyyy"), QStringLiteral("M/d/yyyy")}) {
        const QDate d = QDate::fromString(t, format);
        if (d.isValid()) return d;
    }
    const QDate shortYear = QDate::fromString(t, QStringLiteral("M/d/yy"));
    // Qt reads a two-digit year as 19yy: "3/6/24" comes out as 1924 and is moved to 2024.
    if (shortYear.isValid()) return shortYear.addYears(shortYear.year() < 2000 ? 100 : 0);
    return {};
}

void CheckStatementDate(const QString& text, const QDate& first, const QDate& last) {
    const QDate d = ReadStatementDate(text);
    if (!d.isValid()) throw StatementError(QStringLiteral("'%1' is not a valid date.").arg(text.trimmed()));
    if (d < first || d > last) throw StatementError(kDateNotInMonth);
}

QString FormatStatementText(const QDate& firstDay, Currency beginning, const QList<StatementLine>& lines) {
    QStringList out;
    out << QStringList{firstDay.toString(QStringLiteral("MM/dd/yyyy")), kBB, QString(),
                       beginning.toPlainString(), QStringLiteral("0")}
               .join(kTab);
    for (const StatementLine& l : lines)
        out << QStringList{l.Date, l.TranCode, l.CheckNum, plain(l.Debit), plain(l.Credit)}.join(kTab);
    return out.join(kLineEnd);
}

StatementText ParseStatementText(const QString& text, const QDate& first, const QDate& last) {
    StatementText st;
    int n = 0;
    for (const QString& line : lines(text.trimmed())) {
        // Counts non-blank lines, the "BB" line included, so blank lines do not shift the number
        // shown.
        ++n;
        try {
            const QStringList f = SplitStatementFields(line);
            if (f[1].trimmed().toUpper() == kBB) {
                // An empty debit means a beginning balance of zero. The date of this line is not
                // checked.
                st.Beginning = ReadStatementAmount(f[3]).value_or(Currency());
                continue;
            }
            StatementLine l = fromFields(f);
            CheckStatementDate(l.Date, first, last);
            st.Lines << l;
        } catch (const StatementError& e) {
            throw StatementError(numbered(n, e.message()));
        }
    }
    return st;
}

QList<StatementLine> ParsePastedLines(const QString& text, const QDate& first, const QDate& last) {
    QList<StatementLine> out;
    int n = 0;
    for (const QString& line : lines(text)) {
        ++n;
        try {
            StatementLine l = fromFields(SplitStatementFields(line));
            CheckStatementDate(l.Date, first, last);
            out << l;
        } catch (const StatementError& e) {
            throw StatementError(numbered(n, e.message()));
        }
    }
    return out;
}

// Example: 12000 with a debit of 500 and a credit of 1500 ends at 13000.
Currency BankEnding(Currency beginning, const QList<StatementLine>& lines) {
    Currency ending = beginning;
    for (const StatementLine& l : lines) {
        ending -= l.Debit.value_or(Currency());
        ending += l.Credit.value_or(Currency());
    }
    return ending;
}

} // namespace vantor::bank
