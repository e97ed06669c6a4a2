#!/usr/bin/env python3
"""Reads a workbook of the table run with openpyxl and checks it against the test routes.

usage: check_tables_xlsx.py WORKBOOK LAYOUT ROUTE
  LAYOUT  prescribed | detailed
  ROUTE   small (the eight-segment route of the tests) | tangents45 (45 tangent segments)
Exit status 0 when everything matches, 1 with the differences on stderr, 77 without openpyxl.
"""
import re
import sys
import zipfile

try:
    import openpyxl
except ImportError:
    sys.exit(77)

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def equal(got, want, what):
    check(got == want, f"{what}: got {got!r}, want {want!r}")


SHEETS = ["小客车－正向", "大货车－正向", "小客车－返向", "大货车－返向", "Sheet1", "Sheet2", "Sheet3"]
TITLES = ["运行速度计算表（小客车正向）", "运行速度计算表（大货车正向）",
          "运行速度计算表（小客车返向）", "运行速度计算表（大货车返向）"]

PRESCRIBED = {
    "last": "N",
    "headings_fwd": ["序号", "起点桩号", "终点桩号", "半径      （m）", "修正纵坡       （％）", "修正长度      （m）",
                     "车道宽度      （m）", "路肩宽度      （m）", "路缘宽度      （m）", "类型",
                     "运行速度       （km/h）", "速度差         （km/h）", "速度梯度      （km/h/100m）", "备      注"],
    "swap": {1: "终点桩号", 2: "起点桩号"},
    "widths": {1: 4, 2: 14, 3: 14, 4: 11, 5: 11, 6: 11, 7: 8, 8: 8, 9: 8, 10: 20, 11: 11, 12: 11, 13: 12, 14: 25},
    "formats": {"B": "K0+000.000", "C": "K0+000.000", "E": "0.000", "F": "0.000", "K": "0.000", "L": "0.000",
                "M": "0.000"},
    "separators": True,
}
DETAILED = {
    "last": "P",
    "headings_fwd": ["序号", "段落起点桩号", "段落终点桩号", "段落长度      （m）", "段落类型", "半径      （m）",
                     "前纵坡       （％）", "后纵坡       （％）", "曲线入口", "曲线出口", "段落起点速度   （km/h）",
                     "曲线中点速度   （km/h）", "段落终点速度   （km/h）", "速度差         （km/h）",
                     "速度梯度      （km/h/100m）", "备      注"],
    "swap": {1: "段落终点桩号", 2: "段落起点桩号", 8: "曲线出口", 9: "曲线入口", 10: "段落终点速度   （km/h）",
             12: "段落起点速度   （km/h）"},
    "widths": {1: 4, 2: 12, 3: 12, 4: 9, 5: 12, 6: 8, 7: 8, 8: 8, 9: 8, 10: 8, 11: 11, 12: 11, 13: 11, 14: 8, 15: 12,
               16: 25},
    "formats": {"B": "K0+000.000", "C": "K0+000.000", "D": "0.000", "E": "0.000", "G": "0.000", "H": "0.000",
                "K": "0.000", "L": "0.000", "M": "0.000", "N": "0.000", "O": "0.000"},
    "separators": False,
}

# Car-forward rows of the small route: int, float, str or None per column from A.
SMALL_ROWS = {
    "prescribed": {
        3: [1, 1000, 1250, None, None, 250, "3.75", "3", "0.75", "平直", 100, 4, 1.6, None],
        4: [2, 1250, 1450, 800, None, 200, "3.75", "3", "0.75", "曲线 入口直线", 104, -9, -4.5,
            "K1+300.000处达到期望速度"],
        7: [5, 1900, 2100, "612.500", None, 200, "3.75", "3", "0.75", "曲线 入口曲线", 98, -5, -2.5, None],
        8: [6, 2100, 2300, "612.500", 3.2, 200, "3.75", "3", "0.75", "弯坡组合 出口直线", 93, -3, -1.5, None],
        15: [13, 3500, None, None, None, None, None, None, None, None, 86, None, None, None],
        16: [None] * 14,
    },
    "detailed": {
        3: [1, 1000, 1250, 250, "平直", None, None, None, None, None, 100, None, 104, 4, 1.6, None],
        4: [2, 1250, 1650, 400, "曲线", 800, None, 1.5, "直线", "曲线", 104, 95, 96, -8, -2,
            "K1+300.000处达到期望速度"],
        6: [4, 1900, 2300, 400, "前曲线后弯坡", "612.500", None, 3.2, "曲线", "直线", 98, 93, 90, -8, -2, None],
        10: [8, 3200, 3500, 300, "弯坡", -900, -3, -3, "曲线", "曲线", 80, 82, 86, 6, 2, None],
        11: [None] * 16,
    },
}


def render(pattern, value):
    """Shows a number as a spreadsheet program shows it with a pattern of 0 slots, '.', escaped and quoted literals."""
    tokens = []
    i = 0
    while i < len(pattern):
        ch = pattern[i]
        if ch == "\\":
            tokens.append(("lit", pattern[i + 1]))
            i += 2
        elif ch == '"':
            end = pattern.index('"', i + 1)
            tokens.append(("lit", pattern[i + 1:end]))
            i = end + 1
        elif ch in "0.":
            tokens.append((ch, ch))
            i += 1
        else:
            tokens.append(("lit", ch))
            i += 1
    point = next((k for k, t in enumerate(tokens) if t[0] == "."), len(tokens))
    decimals = sum(1 for t in tokens[point:] if t[0] == "0")
    text = f"{abs(value):.{decimals}f}"
    whole, _, fraction = text.partition(".")
    slots = sum(1 for t in tokens[:point] if t[0] == "0")
    whole = whole.zfill(slots)
    surplus, whole_digits = whole[:len(whole) - slots], list(whole[len(whole) - slots:])
    out, first = [], True
    for kind, val in tokens[:point]:
        if kind == "0":
            out.append((surplus if first else "") + whole_digits.pop(0))
            first = False
        else:
            out.append(val)
    fraction_digits = list(fraction)
    for kind, val in tokens[point:]:
        out.append(fraction_digits.pop(0) if kind == "0" else val)
    return ("-" if value < 0 else "") + "".join(out)


def check_sheet(ws, index, layout, route, raw_xml):
    last = layout["last"]
    width = len(layout["headings_fwd"])
    forward = index < 2
    equal(ws["A1"].value, TITLES[index], f"{ws.title} title")
    equal([str(r) for r in ws.merged_cells.ranges], [f"A1:{last}1"], f"{ws.title} merges")
    headings = list(layout["headings_fwd"])
    if not forward:
        for k, v in layout["swap"].items():
            headings[k] = v
    equal([ws.cell(2, c).value for c in range(1, width + 2)], headings + [None], f"{ws.title} headings")

    a1, a2 = ws["A1"], ws["A2"]
    equal((a1.font.name, a1.font.sz), ("宋体", 24), f"{ws.title} A1 font")
    equal((a2.font.name, a2.font.sz, bool(a2.alignment.wrap_text)), ("宋体", 10, False), f"{ws.title} A2 font, wrap")
    for cell in ("B2", "C3", f"{last}500"):
        c = ws[cell]
        equal((c.font.name, c.font.sz, c.alignment.horizontal, c.alignment.vertical, bool(c.alignment.wrap_text)),
              ("宋体", 10, "center", "center", True), f"{ws.title} {cell} font and alignment")
    check(ws["A501"].font.name != "宋体", f"{ws.title} A501 is not formatted")

    for column, pattern in layout["formats"].items():
        fmt = ws[f"{column}3"].number_format
        equal(ws[f"{column}500"].number_format, fmt, f"{ws.title} {column}500 format")
        if pattern == "K0+000.000":
            equal(render(fmt, 12345.678), "K12+345.678", f"{ws.title} {column}3 shows a station")
            equal(render(fmt, 500), "K0+500.000", f"{ws.title} {column}3 shows a short station")
        else:
            equal(render(fmt, 3.5), "3.500", f"{ws.title} {column}3 shows three decimals")
    equal(ws["A3"].number_format, "General", f"{ws.title} A3 format")

    widths = {}
    for dim in ws.column_dimensions.values():
        if dim.customWidth:
            for c in range(dim.min, dim.max + 1):
                widths[c] = dim.width
    equal(sorted(widths), sorted(layout["widths"]), f"{ws.title} columns with a width")
    for c, w in layout["widths"].items():
        check(c in widths and w <= widths[c] < w + 1, f"{ws.title} column {c} width {widths.get(c)} for {w}")
    equal([ws.row_dimensions[r].height for r in (1, 2, 3, 250, 500, 501)], [70, 32, 16, 16, 16, None],
          f"{ws.title} row heights")

    pages = 1 if route == "small" else 2
    end = 40 * pages + 2
    corner = ws[f"{last}{end}"].border
    equal((ws["A2"].border.left.style, ws["A2"].border.top.style), ("medium", "medium"), f"{ws.title} frame top left")
    equal((corner.right.style, corner.bottom.style), ("medium", "medium"), f"{ws.title} frame bottom right")
    equal((ws["C10"].border.left.style, ws["C10"].border.bottom.style), ("thin", "thin"), f"{ws.title} inside lines")
    check(ws[f"C{end + 1}"].border.bottom.style is None and ws[f"A{end + 1}"].border.left.style is None,
          f"{ws.title} nothing framed below row {end}")
    for p in range(1, pages):
        want = "medium" if layout["separators"] else "thin"
        equal(ws[f"E{40 * p + 2}"].border.bottom.style, want, f"{ws.title} separator under row {40 * p + 2}")

    header = re.search(r"<oddHeader>(.*?)</oddHeader>", raw_xml, re.S)
    footer = re.search(r"<oddFooter>(.*?)</oddFooter>", raw_xml, re.S)
    equal(header and header.group(1),
          "&amp;L&amp;11\n\n\n      示例公路&amp;R&amp;11\n\n\n第 &amp;P 页  共 &amp;N 页", f"{ws.title} header")
    equal(footer and footer.group(1),
          "&amp;L                    编  制：&amp;C复  核：&amp;R审\u3000核：" + " " * 25, f"{ws.title} footer")
    m = ws.page_margins
    for name, got, want in (("left", m.left, 1.18110236220472), ("right", m.right, 0.47244094488189),
                            ("top", m.top, 0.26), ("bottom", m.bottom, 0.511811023622047),
                            ("header", m.header, 0.48), ("footer", m.footer, 0.43)):
        check(abs(got - want) < 1e-9, f"{ws.title} {name} margin {got}")
    equal((int(ws.page_setup.paperSize), ws.page_setup.orientation), (8, "landscape"), f"{ws.title} paper")
    equal(ws.print_title_rows, "$1:$2", f"{ws.title} print titles")

    if route == "small" and index == 0:
        kind = "prescribed" if last == "N" else "detailed"
        for row, cells in SMALL_ROWS[kind].items():
            for c, want in enumerate(cells, start=1):
                got = ws.cell(row, c).value
                where = f"{ws.title} {ws.cell(row, c).coordinate}"
                if isinstance(want, str) or want is None:
                    equal(got, want, where)
                else:
                    check(isinstance(got, (int, float)) and not isinstance(got, bool) and abs(got - want) < 1e-9,
                          f"{where}: got {got!r}, want the number {want!r}")
            a = ws.cell(row, 1).value
            check(a is None or isinstance(a, int), f"{ws.title} A{row} is an integer: {a!r}")


def main():
    path, layout_name, route = sys.argv[1], sys.argv[2], sys.argv[3]
    layout = PRESCRIBED if layout_name == "prescribed" else DETAILED
    wb = openpyxl.load_workbook(path)
    equal(wb.sheetnames, SHEETS, "sheet names")
    with zipfile.ZipFile(path) as z:
        names = {}
        rels = z.read("xl/_rels/workbook.xml.rels").decode()
        book = z.read("xl/workbook.xml").decode()
        targets = dict(re.findall(r'Id="(rId\d+)"[^>]*Target="([^"]+)"', rels))
        targets.update({k: v for v, k in re.findall(r'Target="([^"]+)"[^>]*Id="(rId\d+)"', rels)})
        for name, rid in re.findall(r'<sheet name="([^"]+)"[^>]*r:id="(rId\d+)"', book):
            names[name] = z.read("xl/" + targets[rid].lstrip("/").removeprefix("xl/")).decode()
    for index in range(4):
        ws = wb.worksheets[index]
        check_sheet(ws, index, layout, route, names.get(ws.title, ""))
    if failures:
        print("\n".join(failures), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
