/*
 * Turns an account list such as "211-219;231" into ranges that can be tested in memory. Both
 * conversions split the list through the same helper; the plain one keeps the codes as they are,
 * while the contra one keeps only items that start with "2", moves them to "3" and throws on
 * incomplete items.
 */
#include "statements/OldChartRanges.h"

#include "core/SharedRoutines.h"

namespace vantor::statements {

namespace {

constexpr int kUpperLength = 10;

// Trailing blanks do not count when the database compares text; the bounds drop them so the test in memory
// agrees with it.
QString withoutTrailingBlanks(QString text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    text.truncate(n);
    return text;
}

struct Item {
    QString Text; // the item as written, for messages
    QString Low;
    QString High;
    bool Single = true;
};

// The items as NextCodeRange takes them off the list, the upper bound cut to 10 characters.
std::vector<Item> itemsOf(const QString& list) {
    std::vector<Item> out;
    QString rest = list;
    while (!rest.isEmpty()) {
        const qsizetype semi = rest.indexOf(QLatin1Char(';'));
        Item item;
        // Copied before NextCodeRange runs, because that call takes the item off rest; the loop
        // ends only because rest gets shorter.
        item.Text = semi < 0 ? rest : rest.left(semi);
        QString from, to;
        NextCodeRange(rest, from, to);
        item.Single = !item.Text.contains(QLatin1Char('-'));
        item.Low = from;
        item.High = item.Single ? from : to.left(kUpperLength);
        out.push_back(std::move(item));
    }
    return out;
}

AccountRange rangeOf(const QString& low, const QString& high, bool single) {
    AccountRange r;
    r.Single = single;
    r.Low = withoutTrailingBlanks(low);
    // A single code has equal bounds, whatever was passed as high.
    r.High = single ? r.Low : withoutTrailingBlanks(high);
    return r;
}

} // namespace

OldChartRangeError::OldChartRangeError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

AccountRanges AcctRangesToSQL(const QString& list) {
    AccountRanges out;
    for (const Item& item : itemsOf(list))
        out.push_back(rangeOf(item.Low, item.High, item.Single));
    return out;
}

AccountRanges ContraRangesToSQL(const QString& list) {
    AccountRanges out;
    for (const Item& item : itemsOf(list)) {
        if (item.Text.isEmpty())
            throw OldChartRangeError(QStringLiteral("The account list \"%1\" has an empty item.").arg(list));
        if (item.Low.isEmpty())
            throw OldChartRangeError(
                QStringLiteral("The range \"%1\" of the account list has no lower code.").arg(item.Text));
        // Items of other groups are skipped only after the two checks above, so an empty item or a
        // missing lower code throws in any group, but a missing upper code only in this one.
        if (!item.Low.startsWith(QLatin1Char('2'))) continue;
        if (!item.Single && item.High.isEmpty())
            throw OldChartRangeError(
                QStringLiteral("The range \"%1\" of the account list has no upper code.").arg(item.Text));
        // Only the first character changes: "211-219" becomes "311-319".
        const QString low = QLatin1Char('3') + item.Low.mid(1);
        const QString high = item.Single ? low : QLatin1Char('3') + item.High.mid(1);
        out.push_back(rangeOf(low, high, item.Single));
    }
    return out;
}

QString ContraAcctCode(const QString& code) {
    // Keeps at most five characters after the first, so "2110123" gives "311012"; an empty code
    // gives "3".
    return QLatin1Char('3') + code.mid(1, 5);
}

} // namespace vantor::statements
