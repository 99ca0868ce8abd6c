#pragma once
// Cell and range addresses as the writers give them: "B7", "A1:D9", two corner cells, whole rows ("5:7") and
// whole columns ("D:D"). Rows and columns are one-based, as in Excel.
#include <QString>
#include <QStringView>

namespace vantor::xlsx {

inline constexpr int kMaxRow = 1048576;
inline constexpr int kMaxColumn = 16384; // XFD

// "A" for 1, "Z" for 26, "AA" for 27 ... "XFD" for 16384. Throws XlsxError outside 1..16384.
QString columnName(int column);
// The column number of letters such as "BR" (case-insensitive); 0 when they are not column letters in range.
int columnNumber(QStringView letters);

struct CellRef {
    int row = 1;
    int column = 1;

    // "B7" or "$B$7"; throws XlsxError on anything else.
    static CellRef parse(QStringView address);
    QString address() const; // "B7"
    friend bool operator==(const CellRef&, const CellRef&) = default;
};

// A rectangle of cells, corners included. Whole rows span every column, whole columns every row.
struct Range {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    Range() = default;
    Range(int top_, int left_, int bottom_, int right_);
    Range(CellRef cell) : Range(cell.row, cell.column, cell.row, cell.column) {}
    // The rectangle two corner cells span, in any order.
    Range(CellRef a, CellRef b);

    // "B7", "A1:D9", "5:7" (whole rows), "D:D" or "D:F" (whole columns); "$" signs allowed. Throws XlsxError.
    static Range parse(QStringView address);
    static Range rows(int first, int last) { return {first, 1, last, kMaxColumn}; }
    static Range columns(int first, int last) { return {1, first, kMaxRow, last}; }

    bool wholeRows() const { return left == 1 && right == kMaxColumn; }
    bool wholeColumns() const { return top == 1 && bottom == kMaxRow; }
    int rowCount() const { return bottom - top + 1; }
    int columnCount() const { return right - left + 1; }
    bool contains(int row, int column) const {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool contains(const Range& o) const {
        return o.top >= top && o.bottom <= bottom && o.left >= left && o.right <= right;
    }
    bool intersects(const Range& o) const {
        return o.top <= bottom && o.bottom >= top && o.left <= right && o.right >= left;
    }
    // "B7", "A1:D9", "5:7" or "D:F", as Excel writes them.
    QString address() const;
    friend bool operator==(const Range&, const Range&) = default;
};

} // namespace vantor::xlsx
