#pragma once
// The wages workbook: the month's wages vouchers (cash disbursements of the kind "W") written into a copy of
// the fund's "journal-csdW" template. Its code row names the columns by the short account codes of the older
// chart ("D701" debit, "C101" credit) or by a field of the journal's rows ("ACCTCODE", "DEBIT"); the rows go
// onto sheets of 30 and then 29 rows with page totals in the fixed amount columns, a grand total, and a
// "Recap" sheet added after the last journal sheet with the month's accounts. Nothing is protected.
//
//     WagesWorkbook book(tr, window);
//     book.Export(request, rows, recap, [&](const JournalColumns& cols) { return fillWages(cols); });
#include "journals/JournalWorkbook.h"

namespace vantor::journals {

// The columns of a wages code row: the codes as typed and trimmed (not upper-cased); a code of exactly four
// characters beginning with "D" or "C" is an account column of that side, matched by its account part.
// Nothing is broken down.
JournalColumns ParseWagesColumns(const xlsx::CodeRow& row);

class WagesWorkbook {
public:
    static constexpr int kCodeRow = 9;
    // Sheet1 holds rows 9 to 38, every later sheet 10 to 38 (row 9 carries the totals).
    static constexpr int kLastRow = 38;

    WagesWorkbook(db::Transaction& tr, QWidget* parent = nullptr);

    // The whole export, as JournalWorkbook::Export: `fill` is the grid fill for the kind "W". False when it
    // stopped (nothing written under "reports" then); messages through platform/ui Prompts.
    bool Export(const JournalExport& request, data::MemTable& rows, RecapTables& recap,
                const JournalWorkbook::GridFill& fill);

    const JournalColumns& Columns() const { return cols_; }
    QString OutputPath() const { return output_; }

    // Sheets needed for `rowCount` rows: rowCount div 29 + 1.
    static int SheetCount(int rowCount) { return rowCount / 29 + 1; }
    void WriteSheets(xlsx::Workbook& wb, const data::MemTable& rows);
    void WriteRecap(xlsx::Workbook& wb, RecapTables& recap);

private:
    void checkCodes(const data::MemTable& rows) const;
    void checkAccounts();
    void writeRow(xlsx::Worksheet& sheet, int row, const data::Record& r);
    void closeSheet(xlsx::Worksheet& sheet, int t);
    void openSheet(xlsx::Worksheet& sheet, int number);
    void grandTotal(xlsx::Worksheet& sheet, int g);
    void clearBelow(xlsx::Worksheet& sheet, int t);

    db::Transaction& tr_;
    QWidget* parent_;
    JournalColumns cols_;
    QString output_;
};

// "FOR THE MONTH OF MARCH, 2024"
QString WagesPeriodText(int year, int month);

} // namespace vantor::journals
