"""Writes the tiny fonts of the covered-character tests into the folder argv[1].

ctl.ttf    control characters, specials, surrogate code points and one
           supplementary character, in (3,1) format 4 and (3,10) format 12
empty.ttf  U+0000 and U+000D on glyphs without outline, "A" with one
sym.ttf    a (3,0) Symbol map only: U+F020, F041, F061, F0FF
astral.ttf characters above U+FFFF only

Run with Debian's /usr/bin/python3 (python3-fonttools)."""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4, cmap_format_12

# The shared outlines stand with the fixtures.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "fixtures"))
from ttglyphs import box_glyph  # noqa: E402

out = sys.argv[1]


def blank():
    return TTGlyphPen(None).glyph()


def build(ps, glyphs, subtables):
    """glyphs: {name: outline or None}; subtables: cmap subtables, already filled."""
    order = [".notdef"] + [g for g in glyphs if g != ".notdef"]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({})
    fb.setupGlyf({g: (box_glyph(100, 0, 500, 700) if g == ".notdef" or glyphs.get(g) else blank()) for g in order})
    fb.setupHorizontalMetrics({g: (600, 100) for g in order})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": ps.split("-")[0], "styleName": "Regular", "psName": ps})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=900, usWinDescent=250)
    fb.setupPost()
    cmap = newTable("cmap")
    cmap.tableVersion = 0
    cmap.tables = subtables
    fb.font["cmap"] = cmap
    fb.font.save(os.path.join(out, ps + ".ttf"))


def subtable(fmt, platform, encoding, mapping):
    t = cmap_format_4(4) if fmt == 4 else cmap_format_12(12)
    t.platformID = platform
    t.platEncID = encoding
    t.language = 0
    t.cmap = dict(mapping)
    return t


ctl_codes = [0x0000, 0x0009, 0x000A, 0x000D, 0x001F, 0x0020, 0x0035, 0x005C, 0x007B, 0x007D,
             0x007F, 0x00A0, 0x00E9, 0x2028, 0x2029, 0xE000, 0xFDD0, 0xFDD1, 0xFEFF, 0xFFFC,
             0xFFFE, 0xFFFF, 0xD800, 0xDFFF, 0x1F600]
ctl = {c: "g%04X" % c for c in ctl_codes}
build("ctl", {g: True for g in ctl.values()},
      [subtable(4, 3, 1, {c: g for c, g in ctl.items() if c <= 0xFFFF and c != 0xFFFF}),
       subtable(12, 3, 10, ctl)])

empty = {0x0000: ".null", 0x000D: "nonmarkingreturn", 0x0041: "A"}
build("empty", {".null": False, "nonmarkingreturn": False, "A": True}, [subtable(4, 3, 1, empty)])

sym = {0xF020: "space", 0xF041: "A", 0xF061: "a", 0xF0FF: "ydieresis"}
build("sym", {g: g != "space" for g in sym.values()}, [subtable(4, 3, 0, sym)])

astral = {0x1F600: "smile", 0x20000: "u20000"}
build("astral", {g: True for g in astral.values()}, [subtable(12, 3, 10, astral)])
