"""Reads a workbook with openpyxl and prints what a spreadsheet reader sees, as JSON.

Usage: dump_workbook.py WORKBOOK

Prints {"sheets": [names], "filter": first sheet's filter range, "rows": [[cell texts]],
"parts": {member name: text}}. Empty cells are "". openpyxl leaves _xHHHH_ escapes as they
are; the caller decodes them.
"""

import json
import sys
import zipfile

from openpyxl import load_workbook


def cell_text(value):
    return "" if value is None else str(value)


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
        "parts": parts,
    }
    json.dump(report, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
