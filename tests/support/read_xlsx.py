#!/usr/bin/env python3
"""Dumps what an .xlsx file holds as openpyxl reads it, one tab-separated line per fact: sheets,
cells with their values and styles, merges, widths, heights, page set-up and page breaks.

Usage: read_xlsx.py FILE
Exit status 0 when read, 2 when the file cannot be read, 3 when openpyxl is missing.
"""
import posixpath
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

try:
    import openpyxl
    from openpyxl.utils import get_column_letter
except ImportError:
    sys.exit(3)


def text(value):
    return str(value).replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


def emit(*fields):
    print("\t".join(text(f) for f in fields))


def number(value):
    return repr(float(value)) if value is not None else "None"


def side(border_side):
    return border_side.style if border_side is not None and border_side.style else "none"


def color(border_side):
    if border_side is None or border_side.color is None or border_side.color.rgb is None:
        return "auto"
    rgb = border_side.color.rgb
    return rgb if isinstance(rgb, str) else "auto"


def dump_cells(ws):
    for (row, column), cell in sorted(ws._cells.items()):
        coord = get_column_letter(column) + str(row)
        if cell.value is not None:
            kind = "n" if isinstance(cell.value, (int, float)) else "s"
            value = number(cell.value) if kind == "n" else cell.value
            emit("cell", ws.title, coord, kind, value)
        f, a, b = cell.font, cell.alignment, cell.border
        emit("style", ws.title, coord,
             "font=%s,%s,%s,%s" % (f.name, number(f.sz), int(bool(f.b)), int(bool(f.i))),
             "num=" + cell.number_format,
             "h=%s" % a.horizontal, "v=%s" % a.vertical,
             "wrap=%d" % int(bool(a.wrap_text)), "shrink=%d" % int(bool(a.shrink_to_fit)),
             "rot=%s" % int(a.text_rotation or 0),
             "border=%s,%s,%s,%s" % (side(b.left), side(b.top), side(b.bottom), side(b.right)),
             "colors=%s,%s,%s,%s" % (color(b.left), color(b.top), color(b.bottom), color(b.right)))


def dump_layout(ws):
    for merged in sorted(str(r) for r in ws.merged_cells.ranges):
        emit("merge", ws.title, merged)
    for dim in ws.column_dimensions.values():
        if dim.customWidth:
            for column in range(dim.min, dim.max + 1):
                emit("width", ws.title, get_column_letter(column), number(dim.width))
    for row, dim in sorted(ws.row_dimensions.items()):
        if dim.ht is not None:
            emit("height", ws.title, row, number(dim.ht))


def dump_page(ws):
    emit("titles", ws.title, ws.print_title_rows or "")
    # openpyxl's reading of the sections gives the font size; their text comes from the raw
    # header (its reading drops a blank that follows a size code).
    for kind, hf in (("header", ws.oddHeader), ("footer", ws.oddFooter)):
        for name in ("left", "center", "right"):
            part = getattr(hf, name)
            emit(kind, ws.title, name, part.size if part.size is not None else "")
    m = ws.page_margins
    emit("margins", ws.title, number(m.left), number(m.right), number(m.top), number(m.bottom),
         number(m.header), number(m.footer))
    emit("paper", ws.title, ws.page_setup.paperSize, ws.page_setup.orientation)
    # Each manual break by the last row above it, as the file numbers it.
    breaks = [str(b.id) for b in ws.row_breaks.brk if b.man]
    if breaks:
        emit("row_breaks", ws.title, ",".join(breaks))


MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
RELS = "{http://schemas.openxmlformats.org/package/2006/relationships}"
DOC_RELS = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"


def dump_raw_headers(path):
    """The header and footer texts exactly as the file holds them."""
    with zipfile.ZipFile(path) as archive:
        book = ElementTree.fromstring(archive.read("xl/workbook.xml"))
        rels = ElementTree.fromstring(archive.read("xl/_rels/workbook.xml.rels"))
        targets = {r.get("Id"): r.get("Target") for r in rels.iter(RELS + "Relationship")}
        for sheet in book.iter(MAIN + "sheet"):
            target = targets[sheet.get(DOC_RELS + "id")]
            member = target.lstrip("/") if target.startswith("/") else posixpath.join("xl", target)
            root = ElementTree.fromstring(archive.read(member))
            for kind in ("oddHeader", "oddFooter"):
                element = root.find(MAIN + "headerFooter/" + MAIN + kind)
                emit("raw_" + kind[3:].lower(), sheet.get("name"), element.text if element is not None and element.text else "")


def main():
    try:
        wb = openpyxl.load_workbook(sys.argv[1])
    except Exception as error:  # the test reports what went wrong
        print(error, file=sys.stderr)
        sys.exit(2)
    emit("sheets", *wb.sheetnames)
    emit("active", wb.active.title)
    emit("formats", len(wb._cell_styles))
    for ws in wb.worksheets:
        dump_cells(ws)
        dump_layout(ws)
        dump_page(ws)
    dump_raw_headers(sys.argv[1])


main()
