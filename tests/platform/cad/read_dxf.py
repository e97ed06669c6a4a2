"""Reads a DXF file with ezdxf and prints what a CAD program would see, one item per line.

Usage: read_dxf.py FILE. Exit status 3 when ezdxf is missing, 2 when the file cannot be read.
"""
import logging
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(3)


def num(v):
    text = ("%.6f" % v).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pt(v):
    return "(%s,%s)" % (num(v[0]), num(v[1]))


def shown(s):
    """A text as a CAD program shows it: the \\U+XXXX forms decoded, UTF-16 halves joined."""
    decoded = ezdxf.decode_dxf_unicode(s) if ezdxf.has_dxf_unicode(s) else s
    return decoded.encode("utf-16", "surrogatepass").decode("utf-16")


def look(e):
    return "layer=%s color=%d lw=%d" % (shown(e.dxf.layer), e.dxf.color, e.dxf.lineweight)


def clip_of(insert):
    """The rectangle of an INSERT's spatial filter: as stored, and mapped into block coordinates."""
    if not insert.has_extension_dict:
        return ""
    xdict = insert.get_extension_dict()
    acad_filter = xdict.get("ACAD_FILTER")
    if acad_filter is None:
        return " clip=none"
    spatial = acad_filter.get("SPATIAL")
    if spatial is None or spatial.dxftype() != "SPATIAL_FILTER":
        return " clip=bad"
    tags = spatial.xtags.get_subclass("AcDbSpatialFilter")
    vertices = [t.value for t in tags if t.code == 10]
    matrix = [t.value for t in tags if t.code == 40][-24:]
    inverse, transform = matrix[:12], matrix[12:]
    enabled = [t.value for t in tags if t.code == 71]

    def apply(m, v):
        x, y = v[0], v[1]
        return (m[0] * x + m[1] * y + m[3], m[4] * x + m[5] * y + m[7])

    in_block = [apply(inverse, v) for v in vertices]
    return " clip=[%s] clip_block=[%s] clip_enabled=%s transform=%s" % (
        ",".join(pt(v) for v in vertices),
        ",".join(pt(v) for v in in_block),
        enabled[0] if enabled else "-",
        ",".join(num(v) for v in transform),
    )


def entity_line(e):
    kind = e.dxftype()
    head = "%s %s" % (kind, look(e))
    if kind == "LINE":
        return head + " start=%s end=%s" % (pt(e.dxf.start), pt(e.dxf.end))
    if kind == "LWPOLYLINE":
        points = ["(%s,%s,%s,%s)" % (num(x), num(y), num(s), num(w)) for x, y, s, w, _ in e.get_points("xyseb")]
        return head + " points=[%s]" % ",".join(points)
    if kind == "CIRCLE":
        return head + " center=%s r=%s" % (pt(e.dxf.center), num(e.dxf.radius))
    if kind == "POINT":
        return head + " at=%s" % pt(e.dxf.location)
    if kind == "TEXT":
        return head + " text=%s insert=%s align=%s h=%s width=%s style=%s rot=%s halign=%d valign=%d" % (
            shown(e.dxf.text), pt(e.dxf.insert), pt(e.dxf.align_point), num(e.dxf.height), num(e.dxf.width),
            e.dxf.style, num(e.dxf.rotation), e.dxf.halign, e.dxf.valign)
    if kind == "INSERT":
        return head + " name=%s at=%s scale=(%s,%s,%s) rot=%s%s" % (
            e.dxf.name, pt(e.dxf.insert), num(e.dxf.xscale), num(e.dxf.yscale), num(e.dxf.zscale),
            num(e.dxf.rotation), clip_of(e))
    return head


class Collect(logging.Handler):
    """Keeps what ezdxf logs while loading: a file it had to repair shows up here."""

    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def main():
    collected = Collect()
    logging.getLogger("ezdxf").addHandler(collected)
    try:
        doc = ezdxf.readfile(sys.argv[1])
    except (IOError, ezdxf.DXFStructureError) as failure:
        print("unreadable %s" % failure)
        sys.exit(2)
    auditor = doc.audit()
    for message in collected.messages:
        print("warning %s" % message)
    print("audit errors=%d fixes=%d" % (len(auditor.errors), len(auditor.fixes)))
    for entry in auditor.errors:
        print("error %s" % entry.message)
    for entry in auditor.fixes:
        print("fix %s" % entry.message)
    print("version %s codepage %s encoding %s" % (doc.dxfversion, doc.header.get("$DWGCODEPAGE"), doc.encoding))
    print("xclipframe %s" % doc.header.get("$XCLIPFRAME", "-"))
    print("clayer %s" % doc.header.get("$CLAYER", "-"))
    for layer in doc.layers:
        print("layer %s color=%d" % (shown(layer.dxf.name), layer.dxf.color))
    for style in doc.styles:
        print("style %s font=%s bigfont=%s" % (style.dxf.name, style.dxf.font, style.dxf.bigfont))
    for block in doc.blocks:
        if block.name.startswith("*"):
            continue
        xref = block.block.dxf.get("xref_path", "") if block.block.is_xref else "-"
        print("block %s base=%s xref=%s" % (block.name, pt(block.block.dxf.base_point), xref))
        for e in block:
            print("  " + entity_line(e))
    for e in doc.modelspace():
        print(entity_line(e))


main()
