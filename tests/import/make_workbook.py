"""Writes a workbook the way a spreadsheet program does, with openpyxl, for the import tests.

Usage: make_workbook.py OUTPUT

Sheet "Papers": a header row of common names, shared strings, date cells, numbers, a boolean
and a formula whose cached value differs from what evaluating it would give. openpyxl writes
neither cached values nor shared strings, so the first sheet's XML is patched afterwards the
way other spreadsheet programs write it: its strings move into a shared string table (one of
them in two formatted runs) and the formula cell gets a cached value. A second sheet, "Notes",
keeps openpyxl's inline strings and lets a test pick another sheet.
"""

import datetime
import re
import shutil
import sys
import tempfile
import zipfile

from openpyxl import Workbook


def write(path):
    book = Workbook()
    sheet = book.active
    sheet.title = "Papers"
    sheet.append(["Paper", "Journal", "Date submitted", "Decision", "Ms ID", "Lab", "Open"])
    sheet.append(["Ice cores", "Journal of Glaciology", datetime.date(2026, 3, 15),
                  "R&R", 12345, "Polar", True])
    sheet.append(["Sea ice", "Cryosphere", datetime.datetime(2025, 11, 2, 9, 30),
                  "In review", 7.5, "Polar", False])
    sheet.append(['="Evaluated"', "Nature", datetime.date(2024, 1, 31),
                  "Desk reject", "N-1", None, None])
    sheet["C4"].number_format = "dd/mm/yyyy"
    notes = book.create_sheet("Notes")
    notes.append(["Title", "Journal"])
    notes.append(["From the second sheet", "Tellus"])
    book.save(path)


SHARED = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings"


def share_strings(text, strings):
    """Moves the inline strings of a sheet's XML into `strings`."""

    def replace(match):
        strings.append(match.group(2))
        return '<c r="%s" t="s"><v>%d</v></c>' % (match.group(1), len(strings) - 1)

    return re.sub(r'<c r="([A-Z]+[0-9]+)" t="inlineStr"><is><t>(.*?)</t></is></c>', replace,
                  text)


def shared_strings_part(strings):
    items = []
    for text in strings:
        if text == "Journal of Glaciology":
            items.append('<si><r><t xml:space="preserve">Journal of </t></r>'
                         '<r><rPr><b/></rPr><t>Glaciology</t></r>'
                         '<rPh sb="0" eb="1"><t>HINT</t></rPh></si>')
        else:
            items.append("<si><t>%s</t></si>" % text)
    return ('<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            'count="%d" uniqueCount="%d">%s</sst>' % (len(strings), len(strings), "".join(items)))


def patch_part(name, text, cached, strings):
    if name == "xl/worksheets/sheet1.xml":
        text, count = re.subn(r'<c r="A4"([^>]*)><f>(.*?)</f>(<v\s*/>|<v></v>)?</c>',
                              r'<c r="A4" t="str"><f>\2</f><v>' + cached + "</v></c>", text)
        if count != 1:
            raise SystemExit("formula cell not found")
        return share_strings(text, strings)
    if name == "[Content_Types].xml":
        return text.replace("</Types>", '<Override PartName="/xl/sharedStrings.xml" ContentType='
                            '"application/vnd.openxmlformats-officedocument.spreadsheetml.'
                            'sharedStrings+xml"/></Types>')
    if name == "xl/_rels/workbook.xml.rels":
        return text.replace("</Relationships>", '<Relationship Type="%s" '
                            'Target="sharedStrings.xml" Id="rId99"/></Relationships>' % SHARED)
    return text


def patch(path, cached):
    """Shares the first sheet's strings and gives the one formula cell a cached value."""
    with tempfile.NamedTemporaryFile(delete=False) as out:
        temporary = out.name
    with zipfile.ZipFile(path) as source, zipfile.ZipFile(temporary, "w",
                                                          zipfile.ZIP_DEFLATED) as target:
        strings = []
        items = sorted(source.infolist(), key=lambda item: item.filename == "[Content_Types].xml")
        for item in items:
            text = source.read(item.filename).decode("utf-8")
            target.writestr(item, patch_part(item.filename, text, cached, strings))
        target.writestr("xl/sharedStrings.xml", shared_strings_part(strings))
    shutil.move(temporary, path)


if __name__ == "__main__":
    write(sys.argv[1])
    patch(sys.argv[1], "Cached title")
