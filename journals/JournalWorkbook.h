#pragma once
// The journal workbook: one month's journal written into a copy of the fund's template. The template's code
// row names the columns; the journal's grid fill builds the row table from those columns; the rows go onto
// one sheet per printed page, each full sheet closed with "total brought forward" sums that the next sheet
// takes over as "total carried forward", the last one ending in "GRAND TOTAL"; the "Recap" sheet gets the
// recapitulation (and its level-2 block with CONFIG JOURNAL2LEVEL "Y"). The workbook is saved under
// "reports" only when all of it was written, then handed to the desktop.
//
// The procedure is the same for every journal; a JournalLayout holds what each journal fixes (template name,
// header cells, code row, prefix, fixed columns, last-row key, border rows, LimitPages sheets, protection).
//
//     JournalWorkbook book(CashReceiptsLayout(), tr, window);
//     JournalExport request{selection, HeadingLine1, noExcel, ExcelProtect, LimitPages, password};
//     book.Export(request, rows, recap, [&](const JournalColumns& cols) { return fill(cols); });
#include "journals/JournalColumns.h"
#include "journals/JournalSelection.h"
#include "platform/data/MemTable.h"
#include "platform/xlsx/Workbook.h"

#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QWidget;

namespace vantor::db {
class Transaction;
}

namespace vantor::journals {

class RecapTables;

struct JournalLayout {
    // "journal-col.xls"; it may name a subfolder of the fund's template folder ("old chart/journal-col.xls"),
    // the output then taking the file's own name.
    QString TemplateName;
    QString JournalType;    // "COL"
    QString LastRowKey;     // "COLLASTLINE"
    bool UnitFolder = true; // the enterprise's folder first, when "Enterprise" is chosen
    // The General Fund's unit folder first whatever the unit choice ("templates 10000" for Consolidated).
    bool UnitFolderAlways = false;
    // The output's name: "2024 January journal-col.xlsx", or without the blank before the template name
    // ("2024 Marchjournal-ckd.xlsx").
    bool OutputNameBlank = true;
    // Header cells of the first sheet (an empty cell name: not written).
    QString HeadingCell = QStringLiteral("A3");
    QString PeriodCell = QStringLiteral("A4");
    QString FundCell = QStringLiteral("B5");
    // The period cell's text from year and month (empty: "March 1-31, 2005").
    std::function<QString(int year, int month)> PeriodText;
    // "Sheet No. n" is written on every journal sheet.
    bool SheetNumbers = true;
    // Further header cells of the first sheet (address, text), written as given.
    QList<std::pair<QString, QString>> HeaderCells;
    // "Sheet No. n": in a fixed cell ("O4"), or, when none is given, in row SheetNoRow two columns left of
    // the end marker.
    QString SheetNoCell;
    // The cell of the sheets after the first, when it is another one.
    QString FurtherSheetNoCell;
    int SheetNoRow = 5;
    // The code row (R0), where its reading starts, the journal's account prefix and the width of the
    // matching texts.
    int CodeRow = 10;
    int CodeFirstColumn = 5;
    int CodeMaxColumn = 70;
    int PrefixLength = 2;
    int ListWidth = 15;
    int FirstDataColumn = 6;
    // The last code column may not lie right of this one (0: anywhere before the marker's limit).
    int MaxLastColumn = 0;
    // A code containing this word names an account-code column (written through FormatAcctCode, never
    // summed); the field written beside it under the DUSTAMERON/PORVESTILA headings: AccountNameField, or
    // when empty the code's first letter + "ACCTNAME".
    QString AccountCodeWord = QStringLiteral("CODE");
    QString AccountNameField;
    // The template check: false looks up each debit column's main account and each credit column's account
    // ("... is not a valid Main Account Code."); true looks up every account column's whole code, in CHART,
    // or with "-" in the fund's subsidiary chart under the selection's unit code ("... is not a valid
    // Account Code.").
    bool CheckWholeCodes = false;
    // Sheets needed: rows div (last row - SheetRowsBase) + 1 (0: the code row). The last row must lie
    // below it.
    int SheetRowsBase = 0;
    // The first column of the page totals and of the carried totals, and of the grand total (0: the first
    // data column).
    int PageTotalsFrom = 0;
    int GrandTotalsFrom = 0;
    // At a page total: the number format of the total row from PageTotalRowFormatFrom (0: right of the
    // label) to the last column, and the format of an account-code column's cells.
    int PageTotalRowFormatFrom = 0;
    QString PageTotalRowFormat = xlsx::numfmt::Accounting2;
    QString PageTotalCodeFormat = xlsx::numfmt::Text;
    // The carried totals: CarryCodedColumnsOnly takes over only the coded columns (else every column
    // without an account code, empty codes too), an account-code column then getting PageTotalCodeFormat in
    // the carried row; with CarryFormats the carried cells take the two-decimal format down to the previous
    // total row; with CarryErasesBorders the borders below the previous sheet's total row are erased.
    bool CarryCodedColumnsOnly = false;
    bool CarryFormats = false;
    bool CarryErasesBorders = true;
    // Page totals and carried totals in these columns whatever the code row holds (empty: the coded
    // columns); the carried row clears CarryClearedColumns.
    std::vector<int> PageTotalColumns;
    std::vector<int> CarryClearedColumns;
    // The borders of a page total at row t and of the grand total at row g, with `last` the last column
    // (empty: the cash receipts journal's).
    std::function<void(xlsx::Worksheet& sheet, int t, int last)> PageTotalBorders;
    std::function<void(xlsx::Worksheet& sheet, int g, int last)> GrandTotalBorders;
    // "Recap": the TOTAL row's sums in bold; ExcelProtect protects the sheet also without the level-2 block.
    bool RecapTotalBold = true;
    bool ProtectRecapAlways = false;
    // The merged label block of the total rows, and the first column of the borders.
    int LabelFirstColumn = 2;
    int LabelLastColumn = 4;
    // The rows down to which the borders below a page total and below the grand total are erased.
    int PageTotalBordersDownTo = 100;
    int GrandTotalBordersDownTo = 100;
    int LimitPagesSheets = 2; // sheets written when LimitPages is set
    // A journal whose sheets always end at this row (0: the row stored under LastRowKey).
    int FixedLastRow = 0;
    // An account-code column's text: through FormatAcctCode, or as it stands (the older three-digit chart and
    // its account-subsidiary keys).
    bool FormatAccountCodes = true;
    // An account-code column's cells are centred with their text format at every total.
    bool CenterAccountCodes = false;
    // The cell above the end marker (a label for the template's author) is emptied with the code row.
    bool ClearAboveEndMark = false;
    // The workbook gets its own empty "Recap" sheet after the last journal sheet (the template has none).
    bool AddRecapSheet = false;
    // The template check in place of the common one: each code that names nothing is reported (its code in
    // the row, the message); runs on the export's transaction.
    std::function<void(db::Transaction& tr, const JournalColumns& cols,
                       const std::function<void(const QString& code, const QString& text)>& report)>
        CheckCodes;
    // A template code that names no account ends the export (after its message) instead of going on.
    bool StopOnBadCodes = false;
    // Which journal sheets ExcelProtect protects: those closed with a page total, the one with the grand
    // total.
    bool ProtectFullSheets = true;
    bool ProtectLastSheet = true;
    // A journal with fixed columns reads no code row: these columns are used instead (the amount columns
    // named by the row table's fields). Empty (LastColumn 0) for a journal whose template defines them.
    JournalColumns FixedColumns;
    // A "Recap" sheet of the journal's own form; empty for the common one (WriteRecap).
    std::function<void(xlsx::Worksheet& recap, RecapTables& tables, const QString& periodText, bool protect,
                       const QString& password)>
        WriteRecapSheet;
    // Reads the code row into columns in place of the common grammar (empty: ParseJournalColumns).
    std::function<JournalColumns(const xlsx::CodeRow& row)> ParseColumns;
    // Refuses a code row the journal cannot fill, throwing JournalError with the message (empty: any).
    std::function<void(const JournalColumns& cols)> CheckColumns;
    // The row table's fields for the columns (the grid fill's table).
    std::function<void(data::MemTable& rows, const JournalColumns& cols)> DefineRows;
    // The fixed columns of one data row, with the template's columns and the heading (HeadingLine1).
    std::function<void(xlsx::Worksheet& sheet, int row, const data::Record& record,
                       const JournalColumns& cols, const QString& heading)>
        WriteFixedColumns;
};

struct JournalExport {
    JournalSelection Selection;
    QString Heading;         // HeadingLine1
    bool NoExcel = false;    // the grid only
    bool Protect = false;    // ExcelProtect
    bool LimitPages = false; // stop after the layout's sheets
    QString Password;        // [DEPLOYMENT] SheetProtectionPassword
};

class JournalWorkbook {
public:
    JournalWorkbook(JournalLayout layout, db::Transaction& tr, QWidget* parent = nullptr);

    // The whole export. `fill` is the journal's grid fill: it builds `rows` (defined by the layout) and the
    // recapitulation into `recap`, answering false after showing its own error. Messages go through
    // platform/prompts; false when the export stopped (nothing written under "reports" then).
    using GridFill = std::function<bool(const JournalColumns& cols)>;
    bool Export(const JournalExport& request, data::MemTable& rows, RecapTables& recap, const GridFill& fill);

    const JournalColumns& Columns() const { return cols_; }
    int LastRow() const { return lastRow_; }
    QString OutputPath() const { return output_; }
    // A word for the status bar: why the sheets stayed unprotected, or empty.
    QString Notice() const { return notice_; }

    // The parts of the procedure, for the journals that differ and for tests.
    // Sheets needed for `rowCount` rows: rowCount div (last row - R0) + 1.
    int SheetCount(int rowCount) const;
    // Writes the rows, the totals and the grand total into `wb` (Sheet1 and its copies); returns the rows
    // written.
    int WriteSheets(xlsx::Workbook& wb, const data::MemTable& rows, const JournalExport& request);
    // The "Recap" sheet.
    void WriteRecap(xlsx::Workbook& wb, RecapTables& recap, const QString& periodText, bool level2,
                    bool protect, const QString& password);

private:
    // Shows each code of the template that names no account; returns how many.
    int checkAccounts(const JournalSelection& s, const QString& templatePath);
    void checkWholeCodes(const JournalSelection& s,
                         const std::function<void(const QString&, const QString&)>& report);
    int sheetRowsBase() const { return layout_.SheetRowsBase > 0 ? layout_.SheetRowsBase : layout_.CodeRow; }
    int firstColumn(int knob) const { return knob > 0 ? knob : layout_.FirstDataColumn; }
    void closeSheet(xlsx::Worksheet& sheet, int t, bool protect);
    void openSheet(xlsx::Worksheet& sheet, int number, int previousTotalRow);
    void grandTotal(xlsx::Worksheet& sheet, int g, bool protect);
    // Each coded column's total in row t over R0..t-1 (account-code columns get the text format instead).
    void writeTotals(xlsx::Worksheet& sheet, int t, int from, const QString& codeFormat);
    void planRows(const data::FieldDefs& fields, bool accountNames);
    JournalColumns readColumns(const xlsx::CodeRow& row) const;
    void writeRow(xlsx::Worksheet& sheet, int row, const data::Record& r, const QString& heading);
    void protect(xlsx::Worksheet& sheet, bool on);

    // A coded column of the row table: its field, and for an account-code column the name written beside
    // it (-1: none).
    struct ColumnPlan {
        int Column = 0;
        int Field = -1;
        bool AccountCode = false;
        int NameField = -1;
    };

    JournalLayout layout_;
    std::vector<ColumnPlan> plan_;
    db::Transaction& tr_;
    QWidget* parent_;
    JournalColumns cols_;
    int lastRow_ = 33;
    QString output_;
    QString notice_;
    QString password_;
};

// "mmmm 1-d, yyyy" of the month's last day: "January 1-31, 2024".
QString JournalPeriodText(int year, int month);
// "2024 January journal-col.xls" ("2024 Januaryjournal-col.xls" without the blank)
QString JournalOutputName(int year, int month, const QString& templateName, bool blank = true);
// Excel's Borders(index).LineStyle = style over a range, by the numbers the journals pass (an empty range
// is skipped).
void JournalBorders(xlsx::Worksheet& sheet, const xlsx::Range& range, std::initializer_list<int> indexes,
                    int style);
// The heading switches: "DUSTAMERON"/"PORVESTILA" write account names beside account-code columns,
// "MORVATH" writes the recapitulation's level-2 block.
bool WritesAccountNames(const QString& heading);
bool ForcesLevel2(const QString& heading);

} // namespace vantor::journals
