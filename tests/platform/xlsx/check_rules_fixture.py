"""Checks the workbook of make_rules_fixture.py after 4 rows were inserted at row 3 and row 1 was deleted
(row r from 3 on is now r + 3): everything that named a cell followed its cell."""
import sys

import openpyxl

ws = openpyxl.load_workbook(sys.argv[1])["Rules"]
problems = []


def expect(what, got, want):
    if got != want:
        problems.append(f"{what}: {got!r}, expected {want!r}")


expect("external link", ws["A11"].hyperlink.target if ws["A11"].hyperlink else None, "https://example.org/x")
expect("inner link", ws["A12"].hyperlink.location if ws["A12"].hyperlink else None, "Rules!B13")
dvs = ws.data_validations.dataValidation
expect("validations", len(dvs), 1)
if dvs:
    expect("validation range", str(dvs[0].sqref), "C8:C12")
    expect("validation bounds", (dvs[0].formula1, dvs[0].formula2), ("$B$1", "$B$13"))
cfs = [(str(cf.sqref), [r.formula for r in cf.rules]) for cf in ws.conditional_formatting]
expect("conditional formats", cfs, [("D8:D12", [["$B$11"]])])
expect("page breaks", [b.id for b in ws.row_breaks.brk], [9])
if problems:
    sys.exit("\n".join(problems))
