"""Reads a DXF with ezdxf, audits it and prints a JSON summary of what a test checks.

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


def entity_summary(e):
    kind = e.dxftype()
    item = {"type": kind, "layer": e.dxf.layer}
    if kind == "TEXT":
        item["text"] = e.dxf.text
        item["style"] = e.dxf.style
    elif kind == "INSERT":
        item["name"] = e.dxf.name
        item["insert"] = list(e.dxf.insert)[:2]
        clip = None
        try:
            from ezdxf.entities import XClip  # ezdxf >= 1.0
            xc = XClip(e)
            if xc.has_clipping_path:
                clip = [list(v)[:2] for v in xc.get_block_clipping_path()]
        except ImportError:
            if e.has_extension_dict:
                xdict = e.get_extension_dict()
                acad_filter = xdict.get("ACAD_FILTER") if "ACAD_FILTER" in xdict else None
                if acad_filter is not None and "SPATIAL" in acad_filter:
                    clip = spatial_filter_vertices(acad_filter["SPATIAL"])
        item["clip"] = clip
    return item


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as exc:  # noqa: BLE001 - any read failure is the answer
        print(json.dumps({"read_error": str(exc)}))
        return 2
    auditor = doc.audit()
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
    sys.exit(main(sys.argv[1]))
