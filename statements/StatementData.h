#pragma once
// The built-in lists of the financial statements: which cash-flow lines each account feeds, the captions an
// empty CFTEMPLATE is seeded with, and the template rows of the budget comparison's revenues.
#include <QList>
#include <QString>
#include <QStringList>

namespace vantor::statements {

// The text with every "-" and every blank taken out: "1-01-01-010" gives "10101010".
QString StripDashesAndBlanks(const QString& text);

// An account's cash-flow lines: the rows of the "Cash Flows" sheet its inflows and outflows go to; 0 is none.
struct CashFlowLines {
    int InLine = 0;
    int OutLine = 0;
};
// The lines of an account code; a code that has none gives {0, 0}.
CashFlowLines CashFlowLinesOf(const QString& acctCode);
// Every code that has a line, in code order.
QStringList CashFlowLineCodes();

// A cash-flow caption as CFTEMPLATE stores it: its LINENUM and its TEXT (leading blanks and a final TAB kept).
struct CashFlowCaption {
    int LineNum = 0;
    QString Text;
};
// The 49 captions, LINENUM 9 to 57.
const QList<CashFlowCaption>& CashFlowCaptions();

// A template row of the revenues of the budget comparison and the accounts it sums (empty for none).
struct RevenueRow {
    int Row = 0;
    QString Ranges;
};
const QList<RevenueRow>& RevenueRowMap();

} // namespace vantor::statements
