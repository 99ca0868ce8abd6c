"""Adds a workbook-wide defined name to a workbook with openpyxl (another program writing the file our layer
then changes): add_defined_name.py in.xlsx out.xlsx Name "'Sheet'!$B$3:$B$7"."""
import sys

import openpyxl
from openpyxl.workbook.defined_name import DefinedName

wb = openpyxl.load_workbook(sys.argv[1])
wb.defined_names.append(DefinedName(sys.argv[3], attr_text=sys.argv[4]))
wb.save(sys.argv[2])
