"""Reads a workbook with openpyxl and prints what a spreadsheet reader sees, as JSON.

Usage: dump_workbook.py WORKBOOK

Prints {"sheets": [names], "filter": first sheet's filter range, "rows": [[cell texts]],
"kinds": [[cell kinds]], "parts": {member name: text}}. Empty cells are "". A date cell's text
is its day as yyyy-mm-dd and its kind "date:" followed by its number format; other kinds are
"number", "text" and "" for an empty cell. openpyxl leaves _xHHHH_ escapes as they are; the
caller decodes them.
"""

import datetime
import json
import sys
import zipfile

from openpyxl import load_workbook


def cell_text(value):
    if isinstance(value, (datetime.date, datetime.datetime)):
        return value.strftime("%Y-%m-%d")
    return "" if value is None else str(value)


def cell_kind(cell):
    if cell.value is None:
        return ""
    if isinstance(cell.value, (datetime.date, datetime.datetime)):
        return "date:" + cell.number_format
    if isinstance(cell.value, (int, float)):
        return "number"
    return "text"


def main(path):
    workbook = load_workbook(path)
    sheet = workbook.worksheets[0]
    with zipfile.ZipFile(path) as archive:
        parts = {
            name: archive.read(name).decode("utf-8")
            for name in archive.namelist()
            if not name.endswith("/")
        }
    report = {
        "sheets": workbook.sheetnames,
        "filter": sheet.auto_filter.ref,
        "rows": [[cell_text(cell.value) for cell in row] for row in sheet.iter_rows()],
        "kinds": [[cell_kind(cell) for cell in row] for row in sheet.iter_rows()],
        "parts": parts,
    }
    json.dump(report, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
