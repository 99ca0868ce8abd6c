#pragma once
// The formatting vocabulary of the writers: Excel's automation constants for borders, line styles, weights
// and horizontal alignment, the number formats the books use, and the one table that maps Excel's border line
// style and weight to the workbook file's border styles.
//
//   Excel line style (XlLineStyle)   weight hairline / thin / medium / thick     file style
//   xlLineStyleNone (-4142), 0       any                                          (no border)
//   xlContinuous (1)                 hair / thin / medium / thick                 hair, thin, medium, thick
//   xlDash (-4115)                   dashed / dashed / mediumDashed / mediumDashed
//   xlDashDot (4)                    dashDot / dashDot / mediumDashDot / mediumDashDot
//   xlDashDotDot (5)                 dashDotDot / dashDotDot / mediumDashDotDot / mediumDashDotDot
//   xlSlantDashDot (13)              slantDashDot (every weight)
//   xlDot (-4118)                    dotted (every weight)
//   xlDouble (-4119), 9              double (every weight)
//   2                                as xlContinuous                              hair, thin, medium, thick
//
// The books' writers pass the bare numbers 0, 1, 2 and 9 as line styles: 0 erases a line, 1 and 2 draw a
// continuous line (2 is the journals' frame around a total row) and 9 is the double rule drawn under totals,
// so lineStyleFromExcel() reads 0 as none, 2 as continuous and 9 as double beside the named constants.
//
// Border indexes, the second half of the table: 1-12 are Excel's XlBordersIndex (each cell's sides 1-4, the
// diagonals 5-6, the range's edges 7-10, the inside lines 11-12); the journals also pass the older constants
// xlLeft (-4131), xlTop (-4160), xlRight (-4152) and xlBottom (-4107), which borderIndexFromExcel() reads as
// the range's edges 7, 8, 10 and 9.
#include <QString>
#include <optional>

namespace vantor::xlsx {

// Excel's XlBordersIndex: 1-4 each cell's own sides, 5-6 each cell's diagonals, 7-10 the outer edges of the
// range, 11-12 the lines between its cells.
enum class BorderIndex : int {
    Left = 1,   // xlLeft
    Right = 2,  // xlRight
    Top = 3,    // xlTop
    Bottom = 4, // xlBottom
    DiagonalDown = 5,
    DiagonalUp = 6,
    EdgeLeft = 7,
    EdgeTop = 8,
    EdgeBottom = 9,
    EdgeRight = 10,
    InsideVertical = 11,
    InsideHorizontal = 12,
};
inline constexpr BorderIndex xlDiagonalDown = BorderIndex::DiagonalDown;
inline constexpr BorderIndex xlDiagonalUp = BorderIndex::DiagonalUp;
inline constexpr BorderIndex xlEdgeLeft = BorderIndex::EdgeLeft;
inline constexpr BorderIndex xlEdgeTop = BorderIndex::EdgeTop;
inline constexpr BorderIndex xlEdgeBottom = BorderIndex::EdgeBottom;
inline constexpr BorderIndex xlEdgeRight = BorderIndex::EdgeRight;
inline constexpr BorderIndex xlInsideVertical = BorderIndex::InsideVertical;
inline constexpr BorderIndex xlInsideHorizontal = BorderIndex::InsideHorizontal;
// Excel's index number (1 to 12, or -4131, -4160, -4152, -4107 for the left, top, right and bottom edges) as
// a BorderIndex; throws XlsxError for any other number.
BorderIndex borderIndexFromExcel(int index);

// Excel's XlLineStyle.
enum class LineStyle : int {
    None = -4142, // xlLineStyleNone
    Continuous = 1,
    Dash = -4115,
    DashDot = 4,
    DashDotDot = 5,
    Dot = -4118,
    Double = -4119,
    SlantDashDot = 13,
};
// The line style of an Excel number: the constants above, and the books' 0 (none), 2 (continuous) and 9
// (double). Throws
// XlsxError for any other number.
LineStyle lineStyleFromExcel(int value);

// Excel's XlBorderWeight.
enum class BorderWeight : int { Hairline = 1, Thin = 2, Medium = -4138, Thick = 4 };

// The file's border style for a line style and weight (the table above); empty for none.
QString borderStyleName(LineStyle style, BorderWeight weight);

// A cell's own sides, as the file stores them.
enum class Side { Left, Right, Top, Bottom, DiagonalDown, DiagonalUp };

// Excel's XlHAlign.
enum class HAlign : int {
    General = 1,
    Left = -4131,
    Center = -4108,
    Right = -4152,
    Fill = 5,
    Justify = -4130,
    CenterAcrossSelection = 7,
    Distributed = -4117,
};
// Throws XlsxError for a number that is not one of the constants.
HAlign hAlignFromExcel(int value);

// A cell's font. setFont changes the parts given and keeps the others; Worksheet::font reads every part
// back (color empty for the automatic or a theme colour).
struct Font {
    std::optional<QString> name = {};  // "Arial Narrow"
    std::optional<double> size = {};   // points
    std::optional<QString> color = {}; // as colorFromText reads it: "FF0000", "#FF0000" or "red"
    std::optional<bool> bold = {};
    std::optional<bool> italic = {};
    std::optional<bool> underline = {}; // a single underline
    friend bool operator==(const Font&, const Font&) = default;
};

// A colour as the file stores it, six upper-case hexadecimal digits "RRGGBB", from six digits (a leading "#"
// allowed; eight digits "AARRGGBB" drop their alpha) or from one of the names black, white, red, green,
// blue, yellow, magenta, cyan (the automation constants vbRed and the like). Throws XlsxError naming the
// text for anything else.
QString colorFromText(const QString& text);

// Number formats the books use.
namespace numfmt {
inline const QString General = QStringLiteral("General");
inline const QString Text = QStringLiteral("@");
// Amounts with two decimals, negatives in parentheses, zero as a blank.
inline const QString Accounting2 = QStringLiteral(R"(_( * #,##0.00_);_( * (#,##0.00);_( * " "_);_(@_))");
// Amounts in whole pesos, the same shape.
inline const QString Accounting0 = QStringLiteral(R"(_( * #,##0_);_( * (#,##0);_( * " "_);_(@_))");
// Two decimals, negatives red in parentheses.
inline const QString RedNegative2 = QStringLiteral("#,##0.00_);[Red](#,##0.00)");
inline const QString Date = QStringLiteral("m/d/yyyy");
} // namespace numfmt

} // namespace vantor::xlsx
