"""Writes fonts whose own text or tables try to mislead the record and the
glyph list, into the folder given as argv[1].

forged_notice.otf   a CFF whose Notice holds line feeds and fake dump lines
forged_glyphname.otf  a CFF whose glyph 1 is named "A<LF>glyph[2] {...}"
version_gt.ttf      version string "Version 1>2 <b>"
same_ps.ttc         two members that share the PostScript name Same-Regular
                    (member 0 "Version 1.000", member 1 "Version 2.000", 3 glyphs)
zero_glyphs.ttf     a TrueType whose maxp glyph count reads 0
runaway_cmap.ttf    a format 12 cmap group ending at 0xFFFFFFFF: spot prints without end
bluescale_nocmap.otf  a CFF whose /BlueScale tx ignores with a warning, and no cmap:
                    tx -0 fails after the warning
name_out_of_order.ttf  a table directory out of order (spot warns) and a name table
                    whose length runs past the end of the file (spot -t name fails)
head_missing.ttf    a table directory out of order whose head record is renamed: spot warns
                    that the tables are out of order before and after the warning that it
                    cannot read head, and exits 0; tx refuses the font
head_missing.otf    the same damage to a CFF font, which tx reads: only spot's head run fails
no_font.ttf         plain text under a font's name: spot says only "bad file ... (ignored)"
                    and exits 1
warning_flood.ttf   a format 4 cmap that maps every BMP code point to glyphs the font does
                    not have: tx lists the two glyphs and writes a warning per code point
                    (3 MB) to standard error
stack_overflow.otf  glyph A pushes 50 operands: tx says "(t2c) operand stack overflow <A>",
                    then closes with "charstring parse error"
deep_subrs.otf      glyph A calls a chain of 14 nested subroutines, and
looping_subrs.otf   glyph A calls a subroutine that calls itself: tx reports the depth
                    ("subr depth: 11") and "(t2c) subr recursion level limit exceeded <A>"
empty_charstring.otf  glyph "space" has an empty charstring ("source stream error <space>")
cid_empty.otf       a CID-keyed font whose CID 2 has an empty charstring
                    ("source stream error <cid-2>")
hint_flood.otf      glyph A pushes 50 operands and the 6,000 glyphs after it have a hint mask
                    tx corrects, with a line each: a listing split over glyph ranges fails in
                    its first range and prints more than 64 KB of corrections in the others
late_fail.otf       the same 6,000 corrected glyphs before glyph A: the range that fails
                    prints more than 64 KB of corrections before it says why

Run with Debian's /usr/bin/python3 (python3-fonttools)."""
import os
import struct
import sys

from fontTools.cffLib import FDArrayIndex, FDSelect, FontDict, SubrsIndex
from fontTools.fontBuilder import FontBuilder
from fontTools.misc.psCharStrings import T2CharString
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables.DefaultTable import DefaultTable
from fontTools.ttLib.ttCollection import TTCollection

# The shared outlines stand with the fixtures.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "fixtures"))
from ttglyphs import contour_glyph  # noqa: E402

out = sys.argv[1]


def charstring():
    pen = T2CharStringPen(600, None)
    pen.moveTo((100, 0))
    pen.lineTo((100, 700))
    pen.lineTo((500, 700))
    pen.closePath()
    return pen.getCharString()


def common(fb, names, ps, version="Version 1.000"):
    fb.setupHorizontalMetrics({n: (600, 100) for n in names})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": ps.split("-")[0], "styleName": "Regular", "psName": ps,
                       "version": version})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost()


def cff(names, ps, top=None, cmap=None):
    fb = FontBuilder(1000, isTTF=False)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap or {})
    fb.setupCFF(ps, dict({"FullName": ps}, **(top or {})), {n: charstring() for n in names}, {})
    common(fb, names, ps)
    return fb


def truetype(names, ps, version="Version 1.000"):
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({0x41: names[1]} if len(names) > 1 else {})
    # The same triangle as the CFF outline.
    fb.setupGlyf({n: contour_glyph([(100, 0), (100, 700), (500, 700)]) for n in names})
    common(fb, names, ps, version)
    return fb


def path(name):
    return os.path.join(out, name)


cff([".notdef", "A", "B"], "ForgedNotice-Regular",
    {"Notice": "x\nsup.srcFontType     TrueType\nsup.nGlyphs         7\n"}).save(path("forged_notice.otf"))

forged = "A\nglyph[2] {Z,0x0041,1,{1,2,3,4}}"
cff([".notdef", forged, "B", "C"], "ForgedName-Regular", cmap={0x41: forged}).save(path("forged_glyphname.otf"))

truetype([".notdef", "A"], "VersionGt-Regular", "Version 1>2 <b>").save(path("version_gt.ttf"))

first = truetype([".notdef", "A"], "Same-Regular", "Version 1.000").font
second = truetype([".notdef", "A", "B"], "Same-Regular", "Version 2.000").font
for font, name in ((first, "same0.ttf"), (second, "same1.ttf")):
    font.save(path(name))
collection = TTCollection()
collection.fonts = [TTFont(path("same0.ttf")), TTFont(path("same1.ttf"))]
collection.save(path("same_ps.ttc"))

truetype([".notdef", "A"], "ZeroGlyphs-Regular").save(path("zero_glyphs.ttf"))
with open(path("zero_glyphs.ttf"), "r+b") as f:
    data = f.read()
    count = struct.unpack(">H", data[4:6])[0]
    for i in range(count):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        if tag == b"maxp":
            f.seek(offset + 4)
            f.write(struct.pack(">H", 0))

runaway = truetype([".notdef", "A"], "Runaway-Regular")
table = DefaultTable("cmap")
group = struct.pack(">HHIIIIII", 12, 0, 28, 0, 1, 0x20, 0xFFFFFFFF, 1)
table.data = struct.pack(">HHHHI", 0, 1, 3, 10, 12) + group
runaway.font["cmap"] = table
runaway.save(path("runaway_cmap.ttf"))

flood = truetype([".notdef", "A"], "WarningFlood-Regular")
# One segment 0000-FFFE with an idDelta of 5 (glyphs 5 upwards, wrapping),
# then the closing FFFF segment.
ends, starts, deltas = (0xFFFE, 0xFFFF), (0x0000, 0xFFFF), (5, 1)
segments = (struct.pack(">HH", *ends) + b"\0\0" + struct.pack(">HH", *starts)
            + struct.pack(">HH", *deltas) + struct.pack(">HH", 0, 0))
subtable = struct.pack(">HHHHHHH", 4, 14 + len(segments), 0, 4, 4, 1, 0) + segments
table = DefaultTable("cmap")
table.data = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + subtable
flood.font["cmap"] = table
flood.save(path("warning_flood.ttf"))

blue = cff([".notdef", "A"], "BlueNoCmap-Regular")
private = blue.font["CFF "].cff.topDictIndex[0].Private
private.BlueValues = [-10, 0, 700, 710]
private.BlueScale = 5.0
del blue.font["cmap"]
blue.save(path("bluescale_nocmap.otf"))

def misorder_tables(name, ps, damage, make=truetype):
    """Saves a two-glyph font (TrueType, or what `make` builds) whose first
    two table records swap places (the directory out of order), then lets
    `damage(data, record)` change each record (its offset in `data`)."""
    make([".notdef", "A"], ps).save(path(name))
    with open(path(name), "r+b") as f:
        data = bytearray(f.read())
        count = struct.unpack(">H", data[4:6])[0]
        records = [data[12 + 16 * i:28 + 16 * i] for i in range(count)]
        data[12:28], data[28:44] = records[1], records[0]
        for i in range(count):
            damage(data, 12 + 16 * i)
        f.seek(0)
        f.write(data)


def name_past_the_end(data, record):
    if data[record:record + 4] == b"name":
        struct.pack_into(">I", data, record + 12, 0x100000)


def head_renamed(data, record):
    if data[record:record + 4] == b"head":
        data[record:record + 4] = b"hexd"


misorder_tables("name_out_of_order.ttf", "NameOutOfOrder-Regular", name_past_the_end)
misorder_tables("head_missing.ttf", "HeadMissing-Regular", head_renamed)
misorder_tables("head_missing.otf", "HeadMissingCff-Regular", head_renamed, cff)

with open(path("no_font.ttf"), "wb") as f:
    f.write(b"This file holds text, not a font.\n" * 64)


def with_charstrings(ps, charstrings, subrs=(), cid=False):
    """A CFF font of the given charstrings (glyph order as given, with
    ".notdef" first), which tx reads when it lists the glyphs. fontTools
    would run them to compute the font's bounding box: it is not asked to."""
    names = list(charstrings)
    fb = FontBuilder(1000, isTTF=False)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({0x41: names[1]})
    fb.setupCFF(ps, {"FullName": ps}, charstrings, {})
    common(fb, names, ps)
    top = fb.font["CFF "].cff.topDictIndex[0]
    if subrs:
        top.Private.Subrs = SubrsIndex()
        for subr in subrs:
            top.Private.Subrs.append(subr)
    for c in charstrings.values():
        c.private = top.Private
        c.subrs = top.Private.Subrs if subrs else None
    if cid:
        top.ROS = ("Adobe", "Identity", 0)
        top.CIDCount = len(names)
        fd = FontDict()
        fd.setCFF2(False)
        fd.FontName = ps + "-Generic"
        fd.Private = top.Private
        top.FDArray = FDArrayIndex()
        top.FDArray.append(fd)
        top.FDSelect = FDSelect()
        top.FDSelect.format = 3
        top.FDSelect.gidArray = [0] * len(names)
    fb.font.recalcBBoxes = False
    return fb


def operands(count):
    return T2CharString(program=[600] + list(range(count)) + ["endchar"])


# Subroutine numbers are biased by 107 in a font with fewer than 1,240 of them.
def calls(subr, then):
    return T2CharString(program=[subr - 107, "callsubr"] + then)


with_charstrings("StackOverflow-Regular",
                 {".notdef": charstring(), "A": operands(50)}).save(path("stack_overflow.otf"))
with_charstrings("DeepSubrs-Regular", {".notdef": charstring(), "A": calls(0, ["endchar"])},
                 [calls(i + 1, ["return"]) for i in range(13)] + [T2CharString(program=["return"])]
                 ).save(path("deep_subrs.otf"))
with_charstrings("LoopingSubrs-Regular", {".notdef": charstring(), "A": calls(0, ["endchar"])},
                 [calls(0, ["return"])]).save(path("looping_subrs.otf"))
with_charstrings("EmptyCharstring-Regular",
                 {".notdef": charstring(), "A": charstring(), "space": T2CharString(bytecode=b"")}
                 ).save(path("empty_charstring.otf"))
with_charstrings("CidEmpty-Regular",
                 {".notdef": charstring(), "cid00001": charstring(), "cid00002": T2CharString(bytecode=b""),
                  "cid00003": charstring()}, cid=True).save(path("cid_empty.otf"))

corrected = T2CharString(program=[600, 0, 100, "hstemhm", "hintmask", b"\xff", 100, 0, "rmoveto", 0, 700,
                                  "rlineto", 400, 0, "rlineto", "endchar"])
glyphs = {".notdef": charstring(), "A": operands(50)}
glyphs.update(("g%d" % i, corrected) for i in range(6000))
with_charstrings("HintFlood-Regular", glyphs).save(path("hint_flood.otf"))
glyphs = {".notdef": charstring()}
glyphs.update(("g%d" % i, corrected) for i in range(6000))
glyphs["A"] = operands(50)
with_charstrings("LateFail-Regular", glyphs).save(path("late_fail.otf"))
