"""Writes the tiny fonts of the font-record tests into the folder given as argv[1].

Run with Debian's /usr/bin/python3 (python3-fonttools)."""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.ttCollection import TTCollection
from fontTools.ttLib.tables import otTables as ot

# The shared outlines stand with the fixtures.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "fixtures"))
from ttglyphs import box_glyph  # noqa: E402

out = sys.argv[1]
dejavu = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def truetype(family, ps, version="Version 1.000"):
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder([".notdef", "A"])
    fb.setupCharacterMap({0x41: "A"})
    fb.setupGlyf({".notdef": box_glyph(100, 0, 500, 700), "A": box_glyph(100, 0, 500, 700)})
    fb.setupHorizontalMetrics({".notdef": (600, 100), "A": (600, 100)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": family, "styleName": "Regular", "psName": ps,
                       "version": version})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=900, usWinDescent=250,
                sxHeight=500, sCapHeight=700)
    fb.setupPost()
    return fb


def save(fb_or_font, name):
    font = fb_or_font.font if isinstance(fb_or_font, FontBuilder) else fb_or_font
    font.save(os.path.join(out, name))


def base_axis(tags, rows):
    """rows: list of (script tag, [values in tag order]), default baseline index 0."""
    axis = ot.Axis()
    axis.BaseTagList = ot.BaseTagList()
    axis.BaseTagList.BaselineTag = list(tags)
    axis.BaseTagList.BaseTagCount = len(tags)
    axis.BaseScriptList = ot.BaseScriptList()
    records = []
    for script, values in rows:
        rec = ot.BaseScriptRecord()
        rec.BaseScriptTag = script
        rec.BaseScript = ot.BaseScript()
        bv = ot.BaseValues()
        bv.DefaultIndex = tags.index("ideo") if "ideo" in tags else 0
        coords = []
        for v in values:
            c = ot.BaseCoord()
            c.Format = 1
            c.Coordinate = v
            coords.append(c)
        bv.BaseCoord = coords
        bv.BaseCoordCount = len(coords)
        rec.BaseScript.BaseValues = bv
        rec.BaseScript.DefaultMinMax = None
        rec.BaseScript.BaseLangSysRecord = []
        rec.BaseScript.BaseLangSysCount = 0
        records.append(rec)
    axis.BaseScriptList.BaseScriptRecord = records
    axis.BaseScriptList.BaseScriptCount = len(records)
    return axis


def base_table(h, v):
    t = newTable("BASE")
    t.table = ot.BASE()
    t.table.Version = 0x00010000
    t.table.HorizAxis = h
    t.table.VertAxis = v
    return t


def cff(ps, names, notice, windows_only=False, version="Version 1.000"):
    glyphs = [".notdef", "space", "A", "uni4E00"][: len(names)] if names is None else names
    fb = FontBuilder(1000, isTTF=False)
    fb.setupGlyphOrder(glyphs)
    fb.setupCharacterMap({0x20: "space", 0x41: "A", 0x4E00: "uni4E00"})
    charstrings = {}
    for g in glyphs:
        pen = T2CharStringPen(1000, None)
        if g != "space":
            pen.moveTo((100, -120))
            pen.lineTo((100, 880))
            pen.lineTo((900, 880))
            pen.lineTo((900, -120))
            pen.closePath()
        charstrings[g] = pen.getCharString()
    fb.setupCFF(ps, {"FullName": ps, "Notice": notice}, charstrings, {})
    fb.setupHorizontalMetrics({g: (1000, 100) for g in glyphs})
    fb.setupHorizontalHeader(ascent=880, descent=-120)
    fb.setupNameTable({"familyName": ps.split("-")[0], "styleName": "Regular", "psName": ps,
                       "version": version}, mac=not windows_only)
    fb.setupOS2(sTypoAscender=880, sTypoDescender=-120, usWinAscent=1000, usWinDescent=200,
                sxHeight=500, sCapHeight=700)
    fb.setupPost()
    return fb


# One-glyph TrueType faces and their collection.
one = truetype("FixTTC One", "FixTTCOne-Regular")
two = truetype("FixTTC Two", "FixTTCTwo-Regular")
save(one, "one.ttf")
save(two, "two.ttf")
ttc = TTCollection()
ttc.fonts = [TTFont(os.path.join(out, "one.ttf")), TTFont(os.path.join(out, "two.ttf"))]
ttc.save(os.path.join(out, "two.ttc"))

# Fonts without OS/2 or hhea.
f = TTFont(os.path.join(out, "one.ttf"))
del f["OS/2"]
f.save(os.path.join(out, "noos2.ttf"))
f = TTFont(os.path.join(out, "one.ttf"))
del f["hhea"]
f.save(os.path.join(out, "nohhea.ttf"))

# A truncated font and a text file dressed as one.
with open(dejavu, "rb") as src:
    head = src.read(2000)
with open(os.path.join(out, "trunc.ttf"), "wb") as dst:
    dst.write(head)
with open(os.path.join(out, "notfont.ttf"), "w") as dst:
    dst.write("This is not a font.\n")

# A one-glyph variable TrueType with one wght axis.
fb = truetype("FixVar", "FixVar-Regular")
fb.setupFvar([("wght", 100, 400, 900, "Weight")], [])
from fontTools.ttLib.tables._g_v_a_r import TupleVariation  # noqa: E402
fb.setupGvar({"A": [TupleVariation({"wght": (0, 1.0, 1.0)}, [(10, 0), (10, 0), (-10, 0), (-10, 0), (0, 0), (0, 0), (0, 0), (0, 0)])]})
save(fb, "var.ttf")

# Name-keyed CFF with vmtx, VORG, a BASE of scripts hani and latn only, and
# a Notice holding the Latin-1 byte 0xA9 (tx prints it raw).
fb = cff("FixCFF-Regular", [".notdef", "space", "A", "uni4E00"], "Copyright \xa9 test")
fb.setupVerticalHeader(ascent=500, descent=-500)
fb.setupVerticalMetrics({g: (1000, 120) for g in fb.font.getGlyphOrder()})
vorg = newTable("VORG")
vorg.majorVersion, vorg.minorVersion = 1, 0
vorg.defaultVertOriginY = 880
vorg.VOriginRecords = {"A": 860, "uni4E00": 900}
vorg.numVertOriginYMetrics = 2
fb.font["VORG"] = vorg
fb.font["BASE"] = base_table(
    base_axis(["ideo", "idtp", "romn"], [("hani", [-120, 880, 0]), ("latn", [-120, 880, 0])]),
    base_axis(["ideo", "idtp", "romn"], [("hani", [0, 1000, 120]), ("latn", [0, 1000, 120])]))
save(fb, "cffbase.otf")

# CFF whose BASE has one DFLT script per axis, with Windows name records only.
fb = cff("FixDflt-Regular", [".notdef", "space", "A", "uni4E00"], "plain", windows_only=True,
         version="Version 1.234")
fb.font["BASE"] = base_table(
    base_axis(["icfb", "icft", "ideo", "idtp", "romn"], [("DFLT", [-70, 830, -120, 880, 0])]),
    base_axis(["icfb", "icft", "ideo", "idtp", "romn"], [("DFLT", [50, 950, 0, 1000, 120])]))
save(fb, "dfltbase.otf")

# A collection of a variable face and a static one.
mixed = TTCollection()
mixed.fonts = [TTFont(os.path.join(out, "two.ttf")), TTFont(os.path.join(out, "var.ttf"))]
mixed.save(os.path.join(out, "mixed.ttc"))
