#pragma once
// The readable source of a template: a JSON file that lists each sheet's cells, formats, merges, column
// widths, row heights, page setup and print titles. xlsxgen turns it into the .xlsx the program reads, so a
// change of a template shows in review as a change of text.
//
//   {
//     "sheets": [{
//       "name": "Sheet1",
//       "active": true,
//       "columns": {"A": 3, "B:D": 12.5},                   width in characters
//       "rows": {"1": 24},                                   height in points
//       "cells": {"A3": "text", "F11": 12.5, "F12": "=SUM(F10:F11)", "B2": "'=literal text"},
//       "merge": ["A1:K1"],
//       "formats": [{"range": "E10:K40", "numberFormat": "accounting2", "bold": true, "align": "center",
//                    "borders": [{"index": "edges", "style": "continuous", "weight": "thin"}],
//                    "font": {"name": "Arial Narrow", "size": 9, "color": "red", "bold": true,
//                             "italic": false, "underline": false},
//                    "fill": "FFFF00"}],
//       "pageSetup": {"orientation": "landscape", "paper": "legal", "fitToWidth": 1, "fitToHeight": 0,
//                     "margins": {"left": 0.5, "right": 0.5, "top": 0.5, "bottom": 0.5}},
//       "printTitles": "1:9",
//       "printArea": "A1:K40",
//       "protect": false
//     }]
//   }
//
// numberFormat: "accounting2", "accounting0", "text", "general", "redNegative2", "date" or any format text.
// align: "general", "left", "center", "right", "centerAcrossSelection". borders index: "left", "right",
// "top", "bottom", "diagonalDown", "diagonalUp", "edgeLeft", "edgeTop", "edgeBottom", "edgeRight",
// "insideVertical", "insideHorizontal", or "edges" (the four edges) and "grid" (edges and inside lines);
// style: "none", "continuous", "dash", "dot", "double", "dashDot", "dashDotDot", "slantDashDot"; weight:
// "hairline", "thin", "medium", "thick". font: any of its keys; color and fill: six hexadecimal digits
// ("FF0000", "#FF0000") or black, white, red, green, blue, yellow, magenta, cyan; an empty fill removes it.
// paper: "letter", "legal", "a4", "folio" or Excel's paper number.
#include "platform/xlsx/Workbook.h"

#include <QByteArray>

namespace vantor::xlsxgen {

// The workbook the source describes; throws xlsx::XlsxError naming what is wrong in it.
xlsx::Workbook buildTemplate(const QByteArray& json);

} // namespace vantor::xlsxgen
