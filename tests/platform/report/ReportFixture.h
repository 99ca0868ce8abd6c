#pragma once
// A ledger-like table and a report over it, for the layer's tests.
#include "platform/data/MemTable.h"
#include "platform/report/Report.h"
#include "tests/platform/ui/Printers.h"

#include <QDate>

namespace vantor::report::test {

// `rows` rows: Acct (a new account every 40 rows), Line (1..rows), Name, Amount (line number in pesos), Date.
inline void fillLedger(data::MemTable& t, int rows) {
    t.addField(QStringLiteral("Acct"), data::FieldType::Text, 8);
    t.addField(QStringLiteral("Line"), data::FieldType::Integer);
    t.addField(QStringLiteral("Name"), data::FieldType::Text, 100);
    t.addField(QStringLiteral("Amount"), data::FieldType::Currency);
    t.addField(QStringLiteral("Date"), data::FieldType::Date);
    for (int i = 1; i <= rows; ++i)
        t.appendRecord({QStringLiteral("A%1").arg((i - 1) / 40 + 1, 3, 10, QLatin1Char('0')), i,
                        QStringLiteral("Row %1").arg(i), QVariant::fromValue(Currency::fromPesos(i)),
                        QDate(2024, 1, 1).addDays(i % 300)});
}

constexpr qreal kLine = 18;

// Page header on every page, column heads, a detail line per row, page footer "Page n of m", summary total.
inline Report ledgerReport(PaperKind paper) {
    Report r;
    r.page = PageSetup::paper(paper);
    r.page.margins = Margins::all(fromInch(0.5));
    r.title = QStringLiteral("Ledger");
    r.pageHeader.emplace(30)
        .label(QStringLiteral("GENERAL LEDGER"), {0, 0, 700, 20})
        .named(QStringLiteral("heading"));
    r.columnHeader.emplace(20).label(QStringLiteral("Particulars"), {60, 0, 200, 16});
    r.detail.height = kLine;
    r.detail.field(QStringLiteral("Line"), {0, 0, 50, 16});
    r.detail.field(QStringLiteral("Name"), {60, 0, 300, 16});
    r.detail.field(QStringLiteral("Amount"), {500, 0, 120, 16}, QStringLiteral(",0.00")).right();
    r.summary.emplace(24)
        .sum(QStringLiteral("Amount"), {500, 4, 120, 16})
        .right()
        .named(QStringLiteral("total"));
    r.pageFooter.emplace(20).system(SystemData::PageNofM, {500, 2, 200, 16}).named(QStringLiteral("pageno"));
    return r;
}

// A ledger of `count` rows and the ledger report over it.
struct Ledger {
    Ledger(int count, PaperKind paper) : rows(table), report(ledgerReport(paper)) {
        fillLedger(table, count);
        report.rows = &rows;
    }
    data::MemTable table;
    MemTableRows rows;
    Report report;
};

} // namespace vantor::report::test
