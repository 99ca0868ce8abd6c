"""Reads a workbook with openpyxl (an implementation independent of ours) and prints what the tests compare
as JSON: per sheet its cells (value, number format, bold, alignment, borders), merges, column widths, row
heights, page setup, print titles and area, protection, the selected cell; and the active sheet."""
import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def cell_info(c):
    v = c.value
    if hasattr(v, "isoformat"):
        v = v.isoformat()
    info = {"value": v, "format": c.number_format}
    if c.font is not None and c.font.b:
        info["bold"] = True
    if c.alignment is not None and c.alignment.horizontal:
        info["align"] = c.alignment.horizontal
    borders = {}
    for side in ("left", "right", "top", "bottom"):
        s = getattr(c.border, side)
        if s is not None and s.style:
            borders[side] = s.style
    if c.border.diagonal is not None and c.border.diagonal.style:
        if c.border.diagonalDown:
            borders["diagonalDown"] = c.border.diagonal.style
        if c.border.diagonalUp:
            borders["diagonalUp"] = c.border.diagonal.style
    if borders:
        info["borders"] = borders
    return info


def sheet_info(ws):
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            info = cell_info(c)
            if c.value is not None or c.has_style and (info.get("bold") or info.get("align") or info.get("borders")
                                                         or info["format"] != "General"):
                cells[c.coordinate] = info
    widths = {}
    for key, dim in ws.column_dimensions.items():
        if dim.customWidth and dim.width:
            for col in range(dim.min or 0, (dim.max or 0) + 1):
                if col:
                    widths[get_column_letter(col)] = dim.width
    heights = {str(k): d.height for k, d in ws.row_dimensions.items() if d.height}
    ps = ws.page_setup
    p = ws.protection
    return {
        "cells": cells,
        "merges": sorted(str(r) for r in ws.merged_cells.ranges),
        "widths": widths,
        "heights": heights,
        "page": {"orientation": ps.orientation, "paperSize": ps.paperSize, "fitToWidth": ps.fitToWidth,
                 "fitToHeight": ps.fitToHeight, "fitToPage": bool(ws.sheet_properties.pageSetUpPr
                                                                  and ws.sheet_properties.pageSetUpPr.fitToPage)},
        "printTitleRows": ws.print_title_rows,
        "printArea": ws.print_area,
        "protection": {"sheet": bool(p.sheet), "algorithmName": p.algorithmName, "hashValue": p.hashValue,
                       "saltValue": p.saltValue, "spinCount": p.spinCount},
        "selection": ws.sheet_view.selection[0].activeCell if ws.sheet_view.selection else None,
    }


def main(path):
    wb = openpyxl.load_workbook(path)
    out = {"sheets": [ws.title for ws in wb.worksheets], "active": wb.active.title,
           "sheet": {ws.title: sheet_info(ws) for ws in wb.worksheets},
           "names": {dn.name: dn.attr_text for dn in wb.defined_names.definedName if dn.localSheetId is None}}
    json.dump(out, sys.stdout, default=str)


if __name__ == "__main__":
    main(sys.argv[1])
