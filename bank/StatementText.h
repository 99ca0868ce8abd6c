#pragma once
// A bank statement as text, the way it is pasted in and stored: lines separated by CR LF, each of five
// TAB-separated fields (date, transaction code, check number, debit, credit). The stored text begins with a
// "BB" line carrying the beginning balance:
//
//     03/01/2024<TAB>BB<TAB><TAB>12000<TAB>0
//     03/06/2024<TAB>CHK<TAB>1001<TAB>500<TAB>0
//
// Amounts are written in their shortest plain form (1500, 1500.5, "0" for none). A line with fewer TABs is
// read with its fields shifted toward the credit: each missing TAB leaves the field it would end empty.
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace vantor::bank {

// A line that cannot be read: the message a user sees ("Line 2: Date is not within the month.").
class StatementError : public std::runtime_error {
public:
    explicit StatementError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

inline const QString kDateNotInMonth = QStringLiteral("Date is not within the month.");

struct StatementLine {
    QString Date; // as typed, pasted or stored
    QString TranCode;
    QString CheckNum;
    std::optional<Currency> Debit; // none: the field was empty
    std::optional<Currency> Credit;
};

struct StatementText {
    std::optional<Currency> Beginning; // the last "BB" line's debit; none without a "BB" line
    QList<StatementLine> Lines;        // every other line, in order
};

// The five fields of one line, cut at TABs; the credit is the rest of the line, trimmed.
QStringList SplitStatementFields(const QString& line);

// A line's amount: empty text is none; otherwise a plain decimal number ("1500", "-12.5"), rounded to
// centavos. Throws StatementError naming the text for anything else (thousands separators included).
std::optional<Currency> ReadStatementAmount(const QString& text);

// A line's date: "MM/dd/yyyy" as stored, or older text in the short forms "M/d/yyyy" and "M/d/yy" (the
// years 2000 to 2099). Invalid QDate when the text is no date.
QDate ReadStatementDate(const QString& text);

// Throws StatementError when the date text is no date, or lies outside first..last (both included).
void CheckStatementDate(const QString& text, const QDate& first, const QDate& last);

// The stored text: the "BB" line dated `firstDay` with `beginning`, then one line per bank line, CR LF
// between lines.
QString FormatStatementText(const QDate& firstDay, Currency beginning, const QList<StatementLine>& lines);

// The stored text read back (trimmed, blank lines skipped): the "BB" line sets the beginning balance, every
// other line must carry readable amounts and a date within first..last. Throws StatementError ("Line n: ...")
// at the first that does not.
StatementText ParseStatementText(const QString& text, const QDate& first, const QDate& last);

// Pasted bank lines, all or none: every line must carry readable amounts and a date within first..last;
// the first that does not throws StatementError ("Line 2: Date is not within the month."). A pasted "BB"
// line is an ordinary bank line. Blank lines are skipped.
QList<StatementLine> ParsePastedLines(const QString& text, const QDate& first, const QDate& last);

// The bank's ending balance: beginning − debits + credits.
Currency BankEnding(Currency beginning, const QList<StatementLine>& lines);

} // namespace vantor::bank
