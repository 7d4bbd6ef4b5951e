#!/usr/bin/python3
"""Reads the logo movie with Debian's python3-yaswfp, a reader of the file format written apart
from this project, and checks what the player relies on: the header, that every tag and shape
record parses to its end, that shapes stay inside their bounds and close their filled outlines,
and that the placements form a display list that starts and ends empty.

usage: check_logo_with_yaswfp.py LOGO.swf SWFGEN   (SWFGEN writes the uncompressed variant)
"""
import os
import subprocess
import sys
import tempfile

from yaswfp import swfparser

EXPECTED_TAGS = {"FileAttributes", "SetBackgroundColor", "DefineShape3", "PlaceObject2",
                 "RemoveObject2", "ShowFrame"}


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def signed(value, bits):
    """Signed reading of a bit field that the parser returned as unsigned."""
    if bits and value >= 1 << (bits - 1):
        return value - (1 << bits)
    return value


def candidate_bounds(values):
    """This parser hands RECT fields back unsigned, without their bit width. The width is either
    one more than the longest field (all fields positive) or that field's length (it is negative):
    the readings whose minimum lies below their maximum are the candidates."""
    longest = max(v.bit_length() for v in values)
    readings = [list(values), [signed(v, longest) for v in values]]
    return [r for r in readings if r[0] <= r[1] and r[2] <= r[3]]


def shape_points(tag):
    """Every point the edges reach, and whether each filled outline ends where it began."""
    x = y = 0
    start = None
    fill0 = fill1 = 0
    points = []
    closed = True
    for record in tag.Shapes.ShapeRecords:
        kind = type(record).__name__
        if kind == "StyleChangeRecord":
            if start is not None and (fill0 or fill1) and (x, y) != start:
                closed = False
            if record.StateMoveTo:
                x, y = record.MoveDeltaX, record.MoveDeltaY
            if record.StateFillStyle0:
                fill0 = record.FillStyle0
            if record.StateFillStyle1:
                fill1 = record.FillStyle1
            start = (x, y)
        elif kind == "StraightEdgeRecord":
            x += getattr(record, "DeltaX", 0)
            y += getattr(record, "DeltaY", 0)
        elif kind == "CurvedEdgeRecord":
            x += record.ControlDeltaX
            y += record.ControlDeltaY
            points.append((x, y))
            x += record.AnchorDeltaX
            y += record.AnchorDeltaY
        else:
            fail(f"shape {tag.ShapeId}: unexpected record {kind}")
        points.append((x, y))
    if start is not None and (fill0 or fill1) and (x, y) != start:
        closed = False
    return points, closed


def check_shape(tag):
    points, closed = shape_points(tag)
    if not closed:
        fail(f"shape {tag.ShapeId}: a filled outline does not close")
    for xmin, xmax, ymin, ymax in candidate_bounds(tag.ShapeBounds):
        if all(xmin <= x <= xmax and ymin <= y <= ymax for x, y in points):
            return
    fail(f"shape {tag.ShapeId}: edges leave the shape's bounds {tag.ShapeBounds}")


def check(path, signature, frame_size):
    swfparser.SWFParser.unknown_alert = True  # a structure it cannot read is an error
    swf = swfparser.parsefile(path)
    h = swf.header
    names = [t.name for t in swf.tags]
    if h.Signature != signature:
        fail(f"{path}: signature {h.Signature}")
    if tuple(h.FrameSize) != frame_size:
        fail(f"{path}: frame size {h.FrameSize}")
    if h.FrameRate != 24 * 256:
        fail(f"{path}: frame rate {h.FrameRate / 256}")
    if h.FrameCount != names.count("ShowFrame") or h.FrameCount < 72:
        fail(f"{path}: {h.FrameCount} frames declared, {names.count('ShowFrame')} shown")
    if signature == "FWS" and h.FileLength != os.path.getsize(path):
        fail(f"{path}: length {h.FileLength} declared, {os.path.getsize(path)} on disk")
    if set(names) - {"End"} != EXPECTED_TAGS:
        fail(f"{path}: tags {sorted(set(names))}")

    shapes = set()
    depths = {}
    for t in swf.tags:
        if t.name == "DefineShape3":
            check_shape(t)
            shapes.add(t.ShapeId)
        elif t.name == "PlaceObject2":
            if t.PlaceFlagHasCharacter:
                if t.CharacterId not in shapes:
                    fail(f"placement of undefined character {t.CharacterId}")
                if not t.PlaceFlagMove and t.Depth in depths:
                    fail(f"depth {t.Depth} placed twice")
                depths[t.Depth] = t.CharacterId
            elif t.Depth not in depths:
                fail(f"move of empty depth {t.Depth}")
            if t.PlaceFlagHasMatrix:
                m = t.Matrix
                tx = signed(m.TranslateX, m.NTranslateBits) / 20
                ty = signed(m.TranslateY, m.NTranslateBits) / 20
                if not (-200 <= tx <= 600 and -200 <= ty <= 400):
                    fail(f"depth {t.Depth} placed far off the stage at {tx},{ty}")
        elif t.name == "RemoveObject2":
            if depths.pop(t.Depth, None) is None:
                fail(f"removal of empty depth {t.Depth}")
    if depths:
        fail(f"objects left on the stage at the end: {sorted(depths)}")
    return names, len(shapes)


def main():
    logo, swfgen = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([swfgen, "--corpus", folder], check=True)
        plain = os.path.join(folder, "logo-fws.swf")
        frame = (0, 8000, 0, 3000)
        names_c, shapes = check(logo, "CWS", frame)
        names_f, _ = check(plain, "FWS", frame)
    if names_c != names_f:
        fail("compressed and uncompressed logos hold different tags")
    print(f"ok: {len(names_c)} tags, {shapes} shapes, {names_c.count('ShowFrame')} frames")


if __name__ == "__main__":
    main()
