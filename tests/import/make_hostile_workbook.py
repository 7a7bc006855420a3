"""Writes a small workbook of one sheet in a shape a damaged or hostile file takes, for the
import tests and the fuzzer's seeds.

Usage: make_hostile_workbook.py KIND OUTPUT

KIND is one of: plain, reference (a cell reference of 14 letters), wide (ZZZZZZ2), xfd (a
cell in the last column), xfe (one past it), row (a row past the last), long (an inline text
of 40,000 characters), bomb (a shared string that inflates to 100 MB), shared (2,000 title
cells naming one shared string of 20 MB), gaps (rows 2 and 5 hold papers, row 3 a blank
cell, and a last row without a number follows row 5).
"""

import sys
import zipfile

WORKBOOK = ('<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
            '<sheets><sheet name="Papers" sheetId="1" r:id="rId1"/></sheets></workbook>')
RELS = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
HEADER = ('<row r="1"><c r="A1" t="inlineStr"><is><t>Title</t></is></c>'
          '<c r="B1" t="inlineStr"><is><t>Journal</t></is></c></row>')


def inline(reference, text):
    return '<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (reference, text)


def sheet(rows):
    return '<worksheet><sheetData>%s%s</sheetData></worksheet>' % (HEADER, ''.join(rows))


def shared_rows(count):
    return ['<row r="%d"><c r="A%d" t="s"><v>0</v></c>%s</row>'
            % (n, n, inline('B%d' % n, 'Nature')) for n in range(2, count + 2)]


def parts(kind):
    one_row = {
        'plain': inline('A2', 'Ice cores') + inline('B2', 'Nature'),
        'reference': inline('GKGWBYLWRXTLPP2', 'x'),
        'wide': inline('ZZZZZZ2', 'x'),
        'xfd': inline('A2', 'Ice cores') + inline('XFD2', 'last'),
        'xfe': inline('A2', 'Ice cores') + inline('XFE2', 'past'),
        'row': inline('A1048577', 'x'),
        'long': inline('A2', 'y' * 40000) + inline('B2', 'Nature'),
    }
    if kind == 'gaps':
        return {'xl/worksheets/sheet1.xml': sheet([
            '<row r="2">%s%s</row>' % (inline('A2', 'Ice'), inline('B2', 'Nature')),
            '<row r="3"><c r="A3"/></row>',
            '<row r="5">%s%s</row>' % (inline('A5', 'Snow'), inline('B5', 'Tellus')),
            '<row><c t="inlineStr"><is><t>Firn</t></is></c></row>'])}
    if kind in one_row:
        return {'xl/worksheets/sheet1.xml': sheet(['<row>%s</row>' % one_row[kind]])}
    text = 'z' * (100 * 1024 * 1024 if kind == 'bomb' else 20 * 1024 * 1024)
    return {'xl/sharedStrings.xml': '<sst><si><t>%s</t></si></sst>' % text,
            'xl/worksheets/sheet1.xml': sheet(shared_rows(2000))}


def write(kind, path):
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('xl/workbook.xml', WORKBOOK)
        z.writestr('xl/_rels/workbook.xml.rels', RELS)
        for name, text in parts(kind).items():
            z.writestr(name, text)


if __name__ == '__main__':
    write(sys.argv[1], sys.argv[2])
