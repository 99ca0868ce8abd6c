"""Reads the fonts and solid fills of a workbook's cells with openpyxl and prints them as JSON:
{sheet: {cell: {"name", "size", "color", "bold", "italic", "underline", "fill"}}} for every cell that holds a
value or has a style."""
import json
import sys

import openpyxl


def rgb(color):
    if color is None or color.type != "rgb" or not isinstance(color.rgb, str):
        return ""
    return color.rgb[-6:].upper()


def main(path):
    wb = openpyxl.load_workbook(path)
    out = {}
    for ws in wb.worksheets:
        cells = {}
        for row in ws.iter_rows():
            for c in row:
                if c.value is None and not c.has_style:
                    continue
                f = c.font
                fill = c.fill
                cells[c.coordinate] = {
                    "name": f.name, "size": float(f.sz) if f.sz is not None else None, "color": rgb(f.color),
                    "bold": bool(f.b), "italic": bool(f.i), "underline": f.u or "",
                    "fill": rgb(fill.fgColor) if fill is not None and fill.fill_type == "solid" else ""}
        out[ws.title] = cells
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
