/*
 * Converts between address text and one-based row and column numbers. Parsing strips "$" signs,
 * splits letters from digits and checks both against the sheet's limits; the small helpers report
 * failure by return value, and the public parse functions turn it into an XlsxError. Range's
 * corner constructor sorts its corners and checks the limits, and the parsed ranges pass through
 * it.
 */
#include "platform/xlsx/CellRef.h"

#include "platform/xlsx/XlsxError.h"

#include <algorithm>

namespace vantor::xlsx {

// Letters are digits of base 26 without a zero, hence the n - 1 in both steps. For 28, 27 % 26 = 1
// gives "B" and 27 / 26 = 1 goes on to give "A", so the name is "AB".
QString columnName(int column) {
    if (column < 1 || column > kMaxColumn)
        throw XlsxError(QStringLiteral("Column number %1 is outside the sheet.").arg(column));
    QString name;
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// The limit of three letters also keeps `n` from overflowing. "XFD" runs 24, 24 * 26 + 6 = 630,
// 630 * 26 + 4 = 16384, the last column; "XFE" would be 16385 and gives 0.
int columnNumber(QStringView letters) {
    if (letters.isEmpty() || letters.size() > 3) return 0;
    int n = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z') return 0;
        n = n * 26 + (u - u'A' + 1);
    }
    return n <= kMaxColumn ? n : 0;
}

namespace {

QStringView stripDollar(QStringView s) {
    return s.startsWith(u'$') ? s.mid(1) : s;
}

// Splits "$B$7" into column letters and row digits; false when it is not that shape.
bool splitCell(QStringView s, int& row, int& column) {
    // `row` and `column` may be overwritten even when the result is false, so callers use them
    // only after success.
    s = stripDollar(s);
    qsizetype i = 0;
    while (i < s.size() && s[i].isLetter())
        ++i;
    QStringView letters = s.left(i);
    QStringView digits = stripDollar(s.mid(i));
    column = columnNumber(letters);
    if (column == 0 || digits.isEmpty()) return false;
    bool ok = false;
    for (QChar c : digits)
        if (!c.isDigit()) return false;
    row = digits.toInt(&ok);
    return ok && row >= 1 && row <= kMaxRow;
}

bool parseRowNumber(QStringView s, int& row) {
    s = stripDollar(s);
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    bool ok = false;
    row = s.toInt(&ok);
    return ok && row >= 1 && row <= kMaxRow;
}

[[noreturn]] void badAddress(QStringView address) {
    throw XlsxError(QStringLiteral("\"%1\" is not a cell or range address.").arg(address.toString()));
}

} // namespace

CellRef CellRef::parse(QStringView address) {
    CellRef r;
    if (!splitCell(address.trimmed(), r.row, r.column)) badAddress(address);
    return r;
}

QString CellRef::address() const {
    return columnName(column) + QString::number(row);
}

Range::Range(int top_, int left_, int bottom_, int right_)
    : top(std::min(top_, bottom_)), left(std::min(left_, right_)), bottom(std::max(top_, bottom_)),
      right(std::max(left_, right_)) {
    if (top < 1 || bottom > kMaxRow || left < 1 || right > kMaxColumn)
        throw XlsxError(QStringLiteral("The range lies outside the sheet."));
}

Range::Range(CellRef a, CellRef b) : Range(a.row, a.column, b.row, b.column) {}

// Tries cells, then rows, then columns; both sides must have the same shape, so "A1:7" is refused,
// as is a lone "D" without a colon. Blanks are trimmed only around the whole address, not beside
// the colon.
Range Range::parse(QStringView address) {
    const QStringView s = address.trimmed();
    const qsizetype colon = s.indexOf(u':');
    if (colon < 0) return Range(CellRef::parse(s));
    const QStringView a = s.left(colon), b = s.mid(colon + 1);
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (splitCell(a, r1, c1) && splitCell(b, r2, c2)) return Range(r1, c1, r2, c2);
    if (parseRowNumber(a, r1) && parseRowNumber(b, r2)) return rows(std::min(r1, r2), std::max(r1, r2));
    c1 = columnNumber(stripDollar(a));
    c2 = columnNumber(stripDollar(b));
    if (c1 && c2) return columns(std::min(c1, c2), std::max(c1, c2));
    badAddress(address);
}

QString Range::address() const {
    // The whole sheet is both whole rows and whole columns; it is written as rows, "1:1048576".
    if (wholeColumns() && !wholeRows()) return columnName(left) + u':' + columnName(right);
    if (wholeRows()) return QString::number(top) + u':' + QString::number(bottom);
    const QString first = CellRef{top, left}.address();
    if (top == bottom && left == right) return first;
    return first + u':' + CellRef{bottom, right}.address();
}

} // namespace vantor::xlsx
