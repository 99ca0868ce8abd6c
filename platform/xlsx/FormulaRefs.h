#pragma once
// The cell references inside formula text (UTF-8, without the leading "="), found and rewritten the way Excel
// does when cells move: "A1", "$B$7", "A1:D9", "5:7", "D:F", each optionally behind a sheet ("Sheet2!A1",
// "'Sheet No. 2'!A1"). Text inside string literals and brackets is left alone; a name followed by "(" is a
// function, not a reference.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::xlsx {

struct FormulaRef {
    enum Kind { Cell, Area, Rows, Columns };
    std::string sheet; // the sheet as written before "!" (quotes included), empty when the formula names none
    Kind kind = Cell;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0; // rows are 0 for Columns, columns are 0 for Rows
    bool absR1 = false, absC1 = false, absR2 = false, absC2 = false;

    // The sheet name without quotes ("'Sheet No. 2'" gives Sheet No. 2); empty when none.
    std::string sheetName() const;
    // The reference as formula text, the sheet prefix included.
    std::string text() const;
};

// Every reference of `formula`, in order, goes through `edit`: a returned text replaces it ("#REF!" for a
// reference that no longer exists), nullopt keeps it as written.
using RefEdit = std::function<std::optional<std::string>(const FormulaRef&)>;
std::string rewriteRefs(std::string_view formula, const RefEdit& edit);

// The formula as it reads when copied `rows` down and `columns` right: relative parts move, "$" parts stay;
// a part pushed off the sheet becomes #REF!.
std::string shiftRelative(std::string_view formula, int rows, int columns);

// A sheet name as a formula writes it: quoted with ' (inner quotes doubled) unless it is plain letters,
// digits,
// "_" and "." and does not start with a digit or look like a cell.
std::string quoteSheetName(std::string_view name);

} // namespace vantor::xlsx
