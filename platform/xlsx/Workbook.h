#pragma once
// platform/xlsx: Office Open XML workbooks (.xlsx) read and written directly, with no spreadsheet program
// running. Every workbook writer of the books uses this API; for a reader who knows a spreadsheet program's
// object model, its operations map onto this one as follows.
//
//   spreadsheet object model                 here
//   WorkBooks.Open(path) / WorkBooks.Add     Workbook::open(path) / Workbook::create()
//   (workbook saved by the user)             Workbook::save(path): atomic, through a temporary file
//   WorkSheets("Sheet1"), Sheets(2), Count   wb.sheet("Sheet1"), wb.sheet(2), wb.sheetCount()
//   ActiveSheet, Sheet.Select                wb.activeSheet(), wb.setActiveSheet(sheet)
//   Sheet.Copy After:=s, Sheet.Move After:=s wb.copySheet(sheet, s), wb.moveSheet(sheet, s)
//   Sheet.Name = "x", Sheet.Delete           sheet.setName("x"), wb.deleteSheet(sheet)
//   Sheets.Add                               wb.addSheet(name)
//   Cells(r, c).Value = ...                  sheet.setNumber / setText / setFormula / setDate / setBool
//   Range(...).Value (read)                  sheet.value(...) -> CellValue
//   Range(...).ClearContents / Delete        sheet.clearContents(range) / sheet.deleteShiftUp(range)
//   Range(a).Copy; Range(b).Paste            sheet.copyRange(a, targetSheet, b)
//   Range.Merge                              sheet.merge(range)
//   Range.NumberFormat, Font.Bold            sheet.setNumberFormat(range, text), sheet.setBold(range)
//   Range.HorizontalAlignment                sheet.setHorizontalAlignment(range, HAlign)
//   Range.Font.Name / .Size / .Color / ...   sheet.setFont(range, Font{.name = ..., .color = "red"})
//   Range.Interior.Color                     sheet.setFill(range, "FFFF00")
//   Rows(r).Insert / Rows("a:b").Delete      sheet.insertRows(r, count) / sheet.deleteRows(a, count)
//   Range(a).Cut Destination:=Range(b)       sheet.moveRange(a, b)
//   Range.Borders(i).LineStyle / .Weight     sheet.setBorder(range, BorderIndex, LineStyle, BorderWeight)
//   Range.Borders.LineStyle = xlNone         sheet.clearBorders(range)
//   Columns("D:D").ColumnWidth               sheet.setColumnWidth(Range::parse("D:D"), characters)
//   Range("D23").Select                      sheet.selectCell(CellRef::parse("D23"))
//   Sheet.Protect Password:=p                sheet.protect(p)  (p comes from the deployment settings)
//
// Ranges are given as Range values: Range::parse("A1:D9"), Range::parse("5:7"), Range::parse("D:D"),
// Range(CellRef{1, 1}, CellRef{9, 4}), or a single CellRef{row, column} (both one-based).
//
// What is kept: a part the program does not change (theme, drawings, comments, untouched sheets, printer
// settings, custom XML) is written back byte for byte; a changed sheet keeps its page setup, print titles,
// views, merges, column widths and row heights. Any change of cell contents drops the calculation chain and
// asks the spreadsheet program to recalculate everything when the file is opened, so formulas written here
// show their values there. Limits: a changed sheet writes inline rich text as plain text (shared strings keep
// their runs); formulas that named a deleted sheet stay as they were; tables and pivot tables do not come
// along with a copied sheet (their names must be unique in a workbook).
//
//     auto wb = xlsx::Workbook::open(templatePath);
//     xlsx::Worksheet& s1 = wb.sheet("Sheet1");
//     s1.setText(CellRef::parse("A3"), heading);
//     xlsx::Worksheet& s2 = wb.copySheet(s1, s1);      // "Sheet1 (2)", placed after Sheet1
//     s2.setName("Sheet2");
//     s2.setFormula({10, 6}, "=Sheet1!F34");
//     s2.setNumberFormat(Range::parse("E10:K34"), xlsx::numfmt::Accounting2);
//     s2.setBorder(Range::parse("B10:K34"), BorderIndex::EdgeTop, LineStyle::Continuous);
//     wb.save(outputPath);
//
// A Workbook is one object owned by one thread; moving it is cheap, copying is not offered. Worksheet
// references stay valid until the sheet is deleted or the workbook destroyed. Errors throw XlsxError with a
// message meant for the user.
#include "platform/db/Currency.h"
#include "platform/xlsx/CellRef.h"
#include "platform/xlsx/Formats.h"
#include "platform/xlsx/XlsxError.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vantor::xlsx {

namespace detail {
struct BookData;
struct SheetData;
} // namespace detail

// What a cell holds, as read.
struct CellValue {
    enum class Type { Empty, Number, Text, Boolean, Error };
    Type type = Type::Empty;
    // Number: the digits as stored ("1234.5", "1E-3"), never a float's rendering. Text: the string (shared
    // or inline). Boolean: "TRUE" or "FALSE". Error: "#DIV/0!" and the like. For a formula, its cached result
    // (empty when the file holds none, as after this layer wrote it).
    QString text;
    QString formula; // with its leading "=", empty when the cell holds none

    bool isEmpty() const { return type == Type::Empty && formula.isEmpty(); }
    bool isFormula() const { return !formula.isEmpty(); }
    // The number exactly (four decimals, half away from zero beyond); nullopt when it is no number.
    std::optional<Currency> currency() const;
    std::optional<double> number() const;
};

struct PageSetup {
    enum class Orientation { Default, Portrait, Landscape };
    Orientation orientation = Orientation::Default;
    int paperSize = 0;   // Excel's paper numbers: 1 Letter, 5 Legal, 9 A4, 14 Folio; 0 leaves it unset
    int scale = 0;       // percent; 0 leaves it unset
    int fitToWidth = -1; // pages; -1 leaves fitting off
    int fitToHeight = -1;
    // Margins in inches; negative leaves the file's margins.
    double left = -1, right = -1, top = -1, bottom = -1, header = -1, footer = -1;
    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

class Workbook;

class Worksheet {
public:
    ~Worksheet();
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    QString name() const;
    // Renames the sheet; formulas and print titles that name it follow. Throws XlsxError when the name is
    // empty, longer than 31 characters, holds one of [ ] : * ? / \ or is another sheet's name.
    void setName(const QString& name);
    // The position in the workbook, from 1.
    int index() const;
    Workbook& workbook() const;

    // --- reading
    CellValue value(CellRef cell) const;
    // The cell's value as text: the string, the stored digits of a number, "TRUE"/"FALSE", or empty.
    QString text(CellRef cell) const;
    // The last row and column holding a value or a formula (0 when the sheet is empty).
    int lastRow() const;
    int lastColumn() const;

    // --- writing values (the cell keeps its format)
    void setNumber(CellRef cell, Currency amount); // exact: the amount's own digits
    void setNumber(CellRef cell, double value);
    void setText(CellRef cell, const QString& text); // through the shared string table
    void setInlineText(CellRef cell, const QString& text);
    // A formula, with or without its leading "=" ("=SUM(F10:F33)"); recalculated when the file is opened.
    void setFormula(CellRef cell, const QString& formula);
    // A date as a serial number shown in `format` (a number format such as "m/d/yyyy" or "mmmm d, yyyy").
    // A writer that wants the date as text writes setText(cell, date.toString(...)) instead.
    void setDate(CellRef cell, const QDate& date, const QString& format = numfmt::Date);
    void setBool(CellRef cell, bool value);
    // Empties the values and formulas of the range; formats stay.
    void clearContents(const Range& range);
    // Deletes the range and moves the cells below it up (in its columns); formulas anywhere in the workbook
    // that point below follow, those that pointed into it become #REF!; merges below move up. Deleting whole
    // rows also moves the rows' heights and formats, and the print area and titles. Throws XlsxError,
    // changing nothing, when a merged area lies across the range's side columns.
    void deleteShiftUp(const Range& range);
    // Copies the range's values, formulas (relative references moved, as a paste does) and formats to
    // `target` in this workbook with its top-left cell at `to`; merges inside the range come along, and so do
    // the row heights when whole rows are copied.
    void copyRange(const Range& range, Worksheet& target, CellRef to) const;
    // Inserts `count` empty rows before `row`: the rows from `row` down move down with their values, styles,
    // heights and merges; a merge across the point grows. Every reference in the workbook that points at or
    // across the moving rows follows, as the spreadsheet program's Insert does: a range that spans the point
    // grows, one below moves; absolute and other sheets' references alike; defined names (the print area and
    // titles), hyperlinks, data validations, conditional formats, the auto filter and page breaks too.
    // Pictures and comments keep their places (the templates carry only a heading logo, above the rows
    // writers insert).
    // Throws XlsxError, changing nothing, for a row outside 1..1048576, a negative count, cells that would be
    // pushed past the sheet's last row, or a sheet holding tables (whose parts this layer does not edit).
    // A count of 0 changes nothing.
    void insertRows(int row, int count);
    // Deletes `count` rows from `row` on, moving the rows below up; references into them become #REF!,
    // ranges across them shrink, and the rest follows as with insertRows. Throws as insertRows does.
    void deleteRows(int row, int count);
    // Moves the block to `to` (its new top-left cell), as a cut and paste does: values, formulas, styles and
    // the merges inside it (and the heights, for whole rows) move, the cells it leaves are empty and
    // unformatted, and every reference to a cell or range inside the block follows it (references to the
    // block's new place that it covers become #REF!, as the paste overwrote them). Throws XlsxError, changing
    // nothing, when a cell of the new place outside the block holds data, when the block or its new place
    // cuts through a merged area, or when the new place runs off the sheet.
    void moveRange(const Range& range, CellRef to);

    // --- formats
    // Merges the range (its other cells are emptied); a merged area it overlaps is absorbed.
    void merge(const Range& range);
    void unmerge(const Range& range);
    std::vector<Range> merges() const;
    void setNumberFormat(const Range& range, const QString& format);
    void setBold(const Range& range, bool bold = true);
    void setHorizontalAlignment(const Range& range, HAlign align);
    // The parts of `font` given (name, size, colour, bold, italic, underline) change; the others stay. The
    // fonts are shared in the style sheet. Throws XlsxError, changing nothing, for an unknown colour, a size
    // outside 1..409 points or an empty name.
    void setFont(const Range& range, const Font& font);
    // A solid fill of the colour (see colorFromText); an empty colour removes the fill. Throws XlsxError,
    // changing nothing, for an unknown colour.
    void setFill(const Range& range, const QString& color);
    // Excel's Borders(index).LineStyle and .Weight: 1-4 every cell's side, 5-6 diagonals, 7-10 the range's
    // edges, 11-12 the lines between its cells. A line removed also leaves the neighbouring cell's side it
    // shared (as the spreadsheet program draws one line there).
    void setBorder(const Range& range, BorderIndex index, LineStyle style,
                   BorderWeight weight = BorderWeight::Thin);
    // Every border of the range's cells removed, diagonals included, and the neighbours' sides along its
    // outline (Range.Borders.LineStyle = xlNone): what setting the indexes 1 to 6 to none one by one gives,
    // in one pass over the cells.
    void clearBorders(const Range& range);
    QString numberFormat(CellRef cell) const;
    bool bold(CellRef cell) const;
    HAlign horizontalAlignment(CellRef cell) const;
    // The file's style of one side ("thin", "double", ...), empty when it has none.
    QString border(CellRef cell, Side side) const;
    Font font(CellRef cell) const;    // every part given; color "RRGGBB", empty for automatic
    QString fill(CellRef cell) const; // the solid fill's colour "RRGGBB", empty for none

    // Column width in characters of the default font's digits, as Excel's ColumnWidth (possibly fractional).
    void setColumnWidth(const Range& columns, double characters);
    // The selected cell (Range.Select): the active cell of the sheet's view when the file is opened.
    void selectCell(CellRef cell);
    // The active cell of the sheet's view; nullopt when the file names none.
    std::optional<CellRef> selectedCell() const;
    // The width in characters; nullopt when the column has the sheet's default width.
    std::optional<double> columnWidth(int column) const;
    void setRowHeight(int row, double points);
    std::optional<double> rowHeight(int row) const;

    // --- printing
    void setPageSetup(const PageSetup& setup);
    PageSetup pageSetup() const;
    // Rows repeated at the top of every printed page ("1:9"); an empty range (nullopt) removes them.
    void setPrintTitleRows(std::optional<Range> rows);
    std::optional<Range> printTitleRows() const;
    void setPrintArea(std::optional<Range> area);
    std::optional<Range> printArea() const;

    // --- protection
    // Protects the sheet with the password (salted SHA-512, 100000 rounds). The password comes from the
    // installation's settings, never from the program's text; an empty one protects without a password.
    void protect(const QString& password);
    void unprotect();
    bool isProtected() const;
    // True when `password` opens the protection.
    bool passwordMatches(const QString& password) const;

private:
    friend class Workbook;
    friend struct detail::BookData;
    explicit Worksheet(std::unique_ptr<detail::SheetData> d);
    std::unique_ptr<detail::SheetData> d;
};

class Workbook {
public:
    // Opens the file; throws XlsxError naming it when it is missing or no workbook.
    static Workbook open(const QString& path);
    // A new workbook with one empty sheet "Sheet1".
    static Workbook create();

    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;
    ~Workbook();

    // Writes the workbook to `path` through a temporary file beside it and a rename: a save that fails (no
    // room, no right, a read-only file or folder) throws XlsxError and leaves what stood there as it was.
    void save(const QString& path);

    int sheetCount() const;
    // True when the file carries a macro project (a workbook saved with macros and renamed ".xlsx").
    bool hasMacros() const;
    // By position from 1, or by name (case-insensitive); throws XlsxError when there is none.
    Worksheet& sheet(int index);
    Worksheet& sheet(const QString& name);
    Worksheet* findSheet(const QString& name);
    QStringList sheetNames() const;

    // The sheet shown when the file is opened; kept on save.
    Worksheet& activeSheet();
    void setActiveSheet(Worksheet& sheet);

    // A new empty sheet after `after` (at the end when null); an empty name gives "SheetN".
    Worksheet& addSheet(const QString& name = {}, Worksheet* after = nullptr);
    // A copy of `source` after `after`, named as the spreadsheet program names a copy ("Sheet1 (2)"): values,
    // formats, merges, column widths, row heights, page setup, print titles and drawings come along. The copy
    // becomes the active sheet, as a copy does in the spreadsheet program.
    Worksheet& copySheet(Worksheet& source, Worksheet& after);
    void moveSheet(Worksheet& sheet, Worksheet& after);
    // Removes the sheet; the last sheet of a workbook cannot be deleted.
    void deleteSheet(Worksheet& sheet);

    // Why `name` cannot name a new sheet (or `renamed` when given), empty when it can.
    QString sheetNameProblem(const QString& name, const Worksheet* renamed = nullptr) const;

private:
    Workbook();
    friend class Worksheet;
    std::unique_ptr<detail::BookData> d;
};

// The salted SHA-512 hash of a sheet protection password as the file stores it (base64), for `salt` (raw
// bytes) and `spinCount` rounds.
QString protectionHash(const QString& password, const QByteArray& salt, int spinCount = 100000);

} // namespace vantor::xlsx
