"""Reads a DXF with ezdxf, audits it and prints a JSON summary of what a test checks.

With --dump first, prints instead everything the drawing holds: header values, layers,
styles, every block with its entities and model space's entities, each entity with its
layer, colour, line weight and geometry (angles in degrees, as the file has them).

Exit code 0: read, audit without errors and without fixes; 1: audit problems; 2: not readable;
3: ezdxf missing (the test skips).
"""
import json
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(3)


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


def entity_dump(e):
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


def dump(doc, auditor):
    blocks = []
    for b in doc.blocks:
        if b.name.lower() in ("*model_space", "*paper_space"):
            continue
        head = b.block.dxf
        blocks.append({"name": b.name, "base": xyz(head.base_point), "flags": head.flags,
                       "xref_path": head.xref_path if head.hasattr("xref_path") else "",
                       "entities": [entity_dump(e) for e in b]})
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
        "modelspace": [entity_dump(e) for e in doc.modelspace()],
    }


def entity_summary(e):
    kind = e.dxftype()
    item = {"type": kind, "layer": e.dxf.layer}
    if kind == "TEXT":
        item["text"] = e.dxf.text
        item["style"] = e.dxf.style
    elif kind == "INSERT":
        item["name"] = e.dxf.name
        item["insert"] = list(e.dxf.insert)[:2]
        item["clip"] = insert_clip(e)
    return item


def main(path, full=False):
    try:
        doc = ezdxf.readfile(path)
    except Exception as exc:  # noqa: BLE001 - any read failure is the answer
        print(json.dumps({"read_error": str(exc)}))
        return 2
    auditor = doc.audit()
    if full:
        print(json.dumps(dump(doc, auditor), ensure_ascii=False))
        return 1 if auditor.errors or auditor.fixes else 0
    summary = {
        "dxfversion": doc.dxfversion,
        "errors": [str(x.message) for x in auditor.errors],
        "fixes": [str(x.message) for x in auditor.fixes],
        "layers": [layer.dxf.name for layer in doc.layers],
        "styles": {s.dxf.name: [s.dxf.font, s.dxf.bigfont] for s in doc.styles},
        "blocks": [b.name for b in doc.blocks if not b.name.startswith("*")],
        "entities": [entity_summary(e) for e in doc.modelspace()],
    }
    print(json.dumps(summary, ensure_ascii=False))
    return 1 if auditor.errors or auditor.fixes else 0


if __name__ == "__main__":
    if sys.argv[1] == "--dump":
        sys.exit(main(sys.argv[2], full=True))
    sys.exit(main(sys.argv[1]))
