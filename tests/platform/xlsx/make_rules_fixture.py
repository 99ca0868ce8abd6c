"""Writes a workbook with openpyxl whose sheet "Rules" carries what names cells besides formulas: an external
hyperlink at A8, a link to Rules!B10 at A9, a validation on C5:C9 bounded by $B$2 and $B$10, a conditional
format on D5:D9 comparing with $B$8, and a page break after row 6."""
import sys

import openpyxl
from openpyxl.formatting.rule import CellIsRule
from openpyxl.styles import PatternFill
from openpyxl.worksheet.datavalidation import DataValidation
from openpyxl.worksheet.hyperlink import Hyperlink
from openpyxl.worksheet.pagebreak import Break

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Rules"
for r in range(1, 11):
    ws.cell(r, 2, r)
ws["A8"] = "site"
ws["A8"].hyperlink = "https://example.org/x"
ws["A9"] = "jump"
ws["A9"].hyperlink = Hyperlink(ref="A9", location="Rules!B10")
dv = DataValidation(type="whole", operator="between", formula1="$B$2", formula2="$B$10")
dv.add("C5:C9")
ws.add_data_validation(dv)
ws.conditional_formatting.add(
    "D5:D9", CellIsRule(operator="greaterThan", formula=["$B$8"], fill=PatternFill("solid", fgColor="FFFF00")))
ws.row_breaks.append(Break(id=6))
wb.save(sys.argv[1])
