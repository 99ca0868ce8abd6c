"""Writes a workbook with openpyxl carrying what a template made in a spreadsheet program carries besides cells:
a theme, document properties, a comment (comments and VML drawing parts), defined names, page setup and print
titles. The tests check that our layer keeps those parts."""
import sys

import openpyxl
from openpyxl.comments import Comment
from openpyxl.workbook.defined_name import DefinedName

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Sheet1"
ws["A1"] = "Heading"
ws["B2"] = 12.5
ws["B3"] = 7.25
ws["B4"] = "=SUM(B2:B3)"
ws["A1"].comment = Comment("Keep me", "Vantor")
ws.merge_cells("A6:C6")
ws.column_dimensions["A"].width = 30
ws.row_dimensions[2].height = 25
ws.page_setup.orientation = "landscape"
ws.page_setup.paperSize = 5
ws.print_title_rows = "1:2"
other = wb.create_sheet("Other")
other["A1"] = "=Sheet1!B4*2"
wb.defined_names.append(DefinedName("Rate", attr_text="Sheet1!$B$2"))
wb.save(sys.argv[1])
