#pragma once
// The pieces the ledger prints share: fonts, the ledger columns with their heads and detail fields, the
// "Start at line" rule of the heading, and the rows of a list as a report's row source.
#include "platform/report/Report.h"

#include <QDate>
#include <QList>
#include <functional>
#include <optional>

namespace vantor {
struct LedgerPrintHeading;
}

namespace vantor::ledgerprint {

constexpr qreal kLine = 16;

QFont font(qreal size = 9, bool bold = false);

// Left edges of the ledger columns over a width: line number, date, particulars, reference, debit, credit,
// balance (the three amounts of one width, flush right).
struct Columns {
    qreal no = 0, date = 0, particulars = 0, ref = 0, debit = 0, credit = 0, balance = 0;
    qreal amount = 0; // width of each amount column
    qreal right = 0;  // the right edge of the balance
    static Columns over(qreal width, bool withLineNo = true);
};

// Two head lines: refTop above refBottom over the reference column, "AMOUNT" above "Debit" and "Credit",
// with rules above and below. Returns the y under the lower rule.
qreal columnHeads(report::Band& band, qreal y, const Columns& c, const QString& refTop,
                  const QString& refBottom, bool withBalance = true);

// The detail fields LineNo, Date, Particulars, Ref, Debit, Credit and Balance of a ledger row (LineNo only
// when the columns have it; Balance only with withBalance), and the month-total rule "TotalRule" under the
// amounts, hidden until a hook shows it.
void ledgerDetail(report::Band& band, const Columns& c, bool withBalance = true);

// Debit, credit and balance in bold with the rule under them on a month-total row.
void markMonthTotal(report::BandContext& ctx);

// A page heading that, with "Start at line" N above 1, prints (as blank space of its height) only on pages
// starting at row N or later; every element prints there.
std::function<void(report::BandContext&)> headingFromLine(int startLine);

// Every text of the report's bands kept in its box, one line each as on a ledger card: an amount (flush
// right) prints smaller until it fits, any other text is cut after its last word that fits. Call before
// layout().
void fitTexts(report::Report& r);

// A list's rows as the report's rows: `value(item, field)` for each item.
template <typename T>
report::FunctionRows rowsOf(const QList<T>& items,
                            std::function<QVariant(const T&, int row, const QString&)> value) {
    return report::FunctionRows(static_cast<int>(items.size()), [&items, value](int row, const QString& f) {
        return value(items.at(row), row, f);
    });
}

QVariant amount(const Currency& c);

// The value of a ledger detail field (LineNo, Date, Particulars, Ref, Debit, Credit, Balance) of a row; the
// reference column prints `ref`.
struct LedgerLine {
    QDate date;
    QString particulars, ref;
    Currency debit, credit;
    std::optional<Currency> balance;
};
QVariant lineValue(const LedgerLine& line, int row, const QString& field);

// The heading's first lines: the title (large, bold) and HeadingLine1, centred; then "FUND: " and "CY:" on
// one line. Returns the y under them.
qreal titleFundAndYear(report::Band& band, qreal width, const QString& title, const LedgerPrintHeading& h);
// "ACCOUNT TITLE:" with the name and "ACCOUNT CODE:" with the code, in bold, on one line at y.
void accountTitleAndCode(report::Band& band, qreal y, qreal width, const LedgerPrintHeading& h);

// A signature at (x, y): the caption, the name in bold over a rule, the position under it (the elements
// named prefix + "Name" and prefix + "Position"); 84 pixels high.
void signature(report::Band& band, qreal x, qreal y, const QString& caption, const QString& name,
               const QString& position, const QString& prefix);

} // namespace vantor::ledgerprint
