/*
 * Writes the schedule table to spreadsheets in two shapes. One is a sheet of blocks, each with its
 * subsidiaries, their total and a verdict against the account's balance; the other is a flat list
 * with a summing formula, laid into a template when there is one. Both writers take the rows in
 * table order and rely on that order. The export functions open the workbook, let a writer fill it
 * and return what finishing it reports, or false when it could not be opened.
 */
#include "statements/ScheduleWorkbooks.h"

#include "platform/data/MemTable.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "statements/ScheduleBuilders.h"

#include <QFile>
#include <QLocale>

namespace vantor::statements {

namespace {

using xlsx::CellRef;
using xlsx::Range;

// Also the mark for an empty sheet: while row still equals it, no block has been written and there
// is nothing to close.
constexpr int kFirstBlockRow = 7;
// The SUM formula below names E9 literally and has to change together with this row.
constexpr int kFirstDataRow = 9;
// The template's footer rows, moved below the data.
constexpr int kFooterTop = 10;
constexpr int kFooterRows = 4;

enum Col { A = 1, B, C, D, E, F, G };

QString longDate(const QDate& d, const QString& format) {
    return QLocale(QLocale::English).toString(d, format);
}

// "1,234.50", "(1,234.50)" never: a negative balance keeps its minus sign, as the verdict is plain text.
QString verdictAmount(Currency amount) {
    // The conversion to double serves the text only; the verdict itself compares Currency values.
    return QLocale(QLocale::English).toString(amount.toDouble(), 'f', 2);
}

void headingRow(xlsx::Worksheet& s, int row, const QString& text) {
    const Range line(CellRef{row, A}, CellRef{row, G});
    s.merge(line);
    s.setText({row, A}, text);
    s.setHorizontalAlignment(line, xlsx::HAlign::Center);
}

} // namespace

void WriteSchedulesSheet(xlsx::Worksheet& s, const data::MemTable& acct, const ScheduleWorkbookHeading& h) {
    // One width for each of A to F, indexed by c - 1; G keeps its default width.
    const double widths[] = {37, 1.29, 11.29, 1.29, 17.29, 17.29};
    for (int c = A; c <= F; ++c)
        s.setColumnWidth(Range(CellRef{1, c}, CellRef{xlsx::kMaxRow, c}), widths[c - 1]);
    headingRow(s, 1,
               QStringLiteral("LOCAL GOVERNMENT UNIT, ") + h.HeadingLine1 + QStringLiteral(", ") +
                   h.HeadingLine2);
    headingRow(s, 2, QStringLiteral("SCHEDULE OF ACCOUNTS"));
    headingRow(s, 3, QStringLiteral("As of ") + longDate(h.AsOf, QStringLiteral("MMMM dd, yyyy")));
    headingRow(s, 5, h.FundCaption);

    int row = kFirstBlockRow;
    int number = 1;
    Currency blockSum, blockBalance;
    QString blockCode;
    bool open = false;
    // Writes the total on the given row and clears only the sum. Callers must close a block before
    // they overwrite blockBalance, because the verdict still needs the old one. An account on row
    // 7 with 1,000.00 and subsidiaries of 600.00 and 300.00 on rows 8 and 9 gets 900.00 and "not
    // ok 1,000.00" on row 10; the next block starts on row 12, after a blank row.
    const auto close = [&](int at) {
        s.setText({at, A}, QStringLiteral("Total"));
        s.setBold(CellRef{at, A});
        s.setNumber({at, E}, blockSum);
        if (blockSum == blockBalance) {
            s.setText({at, F}, QStringLiteral("ok"));
        } else {
            s.setText({at, F}, QStringLiteral("not ok ") + verdictAmount(blockBalance));
            s.setFont(CellRef{at, F}, xlsx::Font{.color = QStringLiteral("red")});
        }
        blockSum = Currency();
    };
    for (int i = 0; i < acct.recordCount(); ++i) {
        const ScheduleRow r = ScheduleRowOf(acct.record(i));
        if (r.isAccountRow()) {
            if (row > kFirstBlockRow) {
                close(row);
                row += 2;
            }
            blockBalance = r.Balance.value_or(Currency());
            blockCode = r.BreakCode;
            open = true;
            // The name is appended after arg() has run, so a percent sign in it is not taken for a
            // place marker.
            s.setText({row, A}, QStringLiteral("Schedule %1 ").arg(number) + r.Name);
            s.setBold(CellRef{row, A});
            ++number;
        } else {
            // Subsidiaries of an account without an account row (its balance is zero) are a block of their
            // own.
            if (!open || r.BreakCode != blockCode) {
                if (row > kFirstBlockRow) {
                    close(row);
                    row += 2;
                }
                // With no account row to supply a balance, the sum is held against zero. Such a
                // block gets no "Schedule" heading and uses up no number.
                blockBalance = Currency();
                blockCode = r.BreakCode;
                open = true;
            }
            s.setText({row, A}, r.Name);
            s.setText({row, C}, r.Code + QLatin1Char('-') + r.SubCode.trimmed());
            s.setNumber({row, E}, r.SubBalance.value_or(Currency()));
            blockSum += r.SubBalance.value_or(Currency());
        }
        ++row;
    }
    // A block is otherwise closed only when the next one begins, so the last needs this call. row
    // stays on its total, which the number format below therefore includes.
    if (row > kFirstBlockRow) close(row);
    s.setNumberFormat(Range(CellRef{kFirstBlockRow, E}, CellRef{std::max(row, kFirstBlockRow), E}),
                      xlsx::numfmt::Accounting2);
    // The whole sheet in one face, set last so every written cell keeps its bold and colour.
    s.setFont(Range(CellRef{1, A}, CellRef{xlsx::kMaxRow, xlsx::kMaxColumn}),
              xlsx::Font{.name = QStringLiteral("Arial Narrow"), .size = 9.0});
}

void WriteReceivablesPayablesSheet(xlsx::Worksheet& s, const data::MemTable& acct,
                                   const ScheduleWorkbookHeading& h) {
    const int n = acct.recordCount();
    s.setText({3, A}, h.Title);
    s.setText({4, A}, QStringLiteral("As of ") + longDate(h.AsOf, QStringLiteral("MMMM d, yyyy")));
    // The footer rows go below the data before any data is written.
    if (n > 0)
        s.moveRange(Range(CellRef{kFooterTop, 1}, CellRef{kFooterTop + kFooterRows - 1, xlsx::kMaxColumn}),
                    CellRef{n + kFooterTop, 1});
    // After the loop row is the first one below the data and takes the total. With three records
    // the data fills rows 9 to 11, the total is on row 12 and the moved footer starts on row 13.
    int row = kFirstDataRow;
    for (int i = 0; i < n; ++i, ++row) {
        const ScheduleRow r = ScheduleRowOf(acct.record(i));
        s.setText({row, A}, r.Code);
        s.setText({row, B}, r.SubCode); // text, so "007" stays "007"
        s.setNumberFormat(CellRef{row, B}, xlsx::numfmt::Text);
        s.setText({row, C}, r.Name);
        // Unset and zero amounts leave the cell empty instead of showing a zero.
        if (r.SubBalance && !r.SubBalance->isZero()) s.setNumber({row, D}, *r.SubBalance);
        if (r.Balance && !r.Balance->isZero()) s.setNumber({row, E}, *r.Balance);
    }
    if (n > 0)
        s.setNumberFormat(Range(CellRef{kFirstDataRow, D}, CellRef{row - 1, E}), xlsx::numfmt::Accounting2);
    s.setBorder(Range(CellRef{row, A}, CellRef{row, F}), xlsx::BorderIndex::EdgeTop,
                xlsx::LineStyle::Continuous);
    // A formula, so the total follows later edits in the sheet; three records give =SUM(E9:E11).
    // Subsidiary amounts are in D and stay out of it.
    s.setFormula({row, E}, QStringLiteral("=SUM(E9:E%1)").arg(row - 1));
    s.setNumberFormat(CellRef{row, E}, xlsx::numfmt::Accounting2);
}

bool ExportSchedulesWorkbook(QWidget* parent, const data::MemTable& acct, const ScheduleWorkbookHeading& h) {
    xlsx::SpreadsheetApp app(parent);
    if (!app.openNew(kSchedulesWorkbookName)) return false;
    WriteSchedulesSheet(app.workbook().sheet(1), acct, h);
    return app.finish();
}

bool ExportReceivablesPayables(QWidget* parent, const data::MemTable& acct,
                               const ScheduleWorkbookHeading& h) {
    xlsx::SpreadsheetApp app(parent);
    const QString path =
        xlsx::SpreadsheetApp::templatePath(QStringLiteral("templates"), kPayablesWorkbookName);
    // Without its template the layout goes into a new workbook.
    const bool opened = QFile::exists(path) ? app.openTemplate(path, kPayablesWorkbookName)
                                            : app.openNew(kPayablesWorkbookName);
    if (!opened) return false;
    WriteReceivablesPayablesSheet(app.workbook().activeSheet(), acct, h);
    return app.finish();
}

} // namespace vantor::statements
