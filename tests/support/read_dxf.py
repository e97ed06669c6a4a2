#!/usr/bin/env python3
"""Reads a DXF file with ezdxf, audits it and prints what a CAD program would see.

Usage: read_dxf.py FILE         one line per header value, layer, style, block and entity, texts
                                decoded as a CAD program shows them
       read_dxf.py --json FILE  all of it as one JSON tree: header values, layers, styles, every
                                block with its entities and model space's entities, each entity
                                with its layer, colour, line weight and geometry (angles in
                                degrees, as the file has them)
Exit status 0 when read and audited without errors and without fixes, 1 when the audit found
some, 2 when the file cannot be read, 3 when ezdxf is missing.
"""
import json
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


def findings(auditor):
    return 1 if auditor.errors or auditor.fixes else 0


def print_lines(path):
    collected = Collect()
    logging.getLogger("ezdxf").addHandler(collected)
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFStructureError) as failure:
        print("unreadable %s" % failure)
        return 2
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
    return findings(auditor)


# The JSON tree: texts and names as the file holds them, clips as ezdxf gives them.

def spatial_filter_vertices(spatial):
    """Boundary vertices of a SPATIAL_FILTER, also where ezdxf keeps it as raw tags."""
    if hasattr(spatial, "boundary_vertices"):
        return [list(v)[:2] for v in spatial.boundary_vertices]
    for subclass in spatial.xtags.subclasses:
        if subclass and subclass[0].value == "AcDbSpatialFilter":
            return [list(tag.value)[:2] for tag in subclass if tag.code == 10]
    return None


def insert_clip(e):
    """The clip rectangle's corners of an INSERT, or None."""
    try:
        from ezdxf.entities import XClip  # ezdxf >= 1.0
        xc = XClip(e)
        if xc.has_clipping_path:
            return [list(v)[:2] for v in xc.get_block_clipping_path()]
        return None
    except ImportError:
        pass
    if not e.has_extension_dict:
        return None
    xdict = e.get_extension_dict()
    acad_filter = xdict.get("ACAD_FILTER") if "ACAD_FILTER" in xdict else None
    if acad_filter is not None and "SPATIAL" in acad_filter:
        return spatial_filter_vertices(acad_filter["SPATIAL"])
    return None


def xyz(v):
    return [float(c) for c in v]


def entity_tree(e):
    kind = e.dxftype()
    d = e.dxf
    item = {"type": kind, "layer": d.layer, "color": d.color, "lineweight": d.lineweight}
    if kind == "LINE":
        item.update(start=xyz(d.start), end=xyz(d.end))
    elif kind == "LWPOLYLINE":
        item.update(closed=e.closed, vertices=[[float(c) for c in v] for v in e.get_points("xyse")])
    elif kind == "CIRCLE":
        item.update(center=xyz(d.center), radius=d.radius)
    elif kind == "POINT":
        item.update(location=xyz(d.location))
    elif kind == "TEXT":
        item.update(text=d.text, height=d.height, width=d.width, style=d.style, rotation=d.rotation,
                    halign=d.halign, valign=d.valign, insert=xyz(d.insert),
                    align_point=xyz(d.align_point) if d.hasattr("align_point") else None)
    elif kind == "INSERT":
        item.update(name=d.name, insert=xyz(d.insert), xscale=d.xscale, yscale=d.yscale, zscale=d.zscale,
                    rotation=d.rotation, clip=insert_clip(e))
    return item


def drawing_tree(doc, auditor):
    blocks = []
    for b in doc.blocks:
        if b.name.lower() in ("*model_space", "*paper_space"):
            continue
        head = b.block.dxf
        blocks.append({"name": b.name, "base": xyz(head.base_point), "flags": head.flags,
                       "xref_path": head.xref_path if head.hasattr("xref_path") else "",
                       "entities": [entity_tree(e) for e in b]})
    return {
        "dxfversion": doc.dxfversion,
        "errors": [str(x.message) for x in auditor.errors],
        "fixes": [str(x.message) for x in auditor.fixes],
        "header": {"xclipframe": doc.header.get("$XCLIPFRAME"), "clayer": doc.header.get("$CLAYER"),
                   "textstyle": doc.header.get("$TEXTSTYLE"), "codepage": doc.header.get("$DWGCODEPAGE")},
        "layers": [{"name": la.dxf.name, "color": la.dxf.color, "lineweight": la.dxf.lineweight}
                   for la in doc.layers],
        "styles": [{"name": s.dxf.name, "font": s.dxf.font, "bigfont": s.dxf.bigfont} for s in doc.styles],
        "blocks": blocks,
        "modelspace": [entity_tree(e) for e in doc.modelspace()],
    }


def print_json(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as exc:  # noqa: BLE001 - any read failure is the answer
        print(json.dumps({"read_error": str(exc)}))
        return 2
    auditor = doc.audit()
    print(json.dumps(drawing_tree(doc, auditor), ensure_ascii=False))
    return findings(auditor)


if __name__ == "__main__":
    if sys.argv[1] == "--json":
        sys.exit(print_json(sys.argv[2]))
    sys.exit(print_lines(sys.argv[1]))
