#!/usr/bin/env bash
# Writes the seed corpus of the fuzz targets (tests/fuzz/corpus/<target>/):
# real spot and tx output of the test fonts (made here with fontTools) and of
# the Debian fonts, each seed kept under 16 KB. Run again only to renew them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
spot=/usr/libexec/afdko/spot
tx=/usr/libexec/afdko/tx
fonts=$(mktemp -d)
trap 'rm -rf "$fonts"' EXIT
/usr/bin/python3 "$root/tests/fontinfo/makefonts.py" "$fonts" >/dev/null
/usr/bin/python3 "$root/tests/fontinfo/makehostile.py" "$fonts" >/dev/null
/usr/bin/python3 "$root/tests/fixtures/make_suitcase_fonts.py" "$fonts" >/dev/null
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
ipa=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
noto=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc

out=$here/corpus
rm -rf "$out"
mkdir -p "$out"/{recorddumps,listing,cmap,hmtx,vmtx,vorg,base,suitcase,prefs}

# seed TARGET NAME [PREFIX-HEX] -- COMMAND...: the command's standard output,
# cut at 16 KB, after the prefix bytes the target reads first.
seed() {
  local target=$1 name=$2 prefix=$3; shift 4
  { printf "$prefix"; "$@" 2>/dev/null | head -c 16384 || true; } > "$out/$target/$name"
}

tiny=$(ls "$fonts"/*.ttf "$fonts"/*.otf 2>/dev/null | grep -v -e trunc -e runaway | head -12)
for f in $tiny $dejavu $ipa; do
  b=$(basename "$f")
  for t in head OS/2 hhea name=3 BASE=5; do
    seed recorddumps "$b.${t//\//}" "" -- "$spot" -t "$t" "$f"
  done
  seed recorddumps "$b.cmap11" "" -- "$spot" -t cmap=11 "$f"
  seed recorddumps "$b.tx0" "" -- "$tx" -0 "$f"
  seed listing "$b.mtx" '\xff\xff' -- "$tx" -mtx -x "$f"
  seed cmap "$b.cmap" '\x40' -- "$spot" -t cmap=5 -C1 "$f"
  seed hmtx "$b.hmtx" '\x40' -- "$spot" -t hmtx "$f"
  seed vmtx "$b.vmtx" '\x40' -- "$spot" -t vmtx "$f"
  seed vorg "$b.vorg" '\x40' -- "$spot" -t VORG "$f"
  seed base "$b.base" '' -- "$spot" -t BASE=5 "$f"
done
seed recorddumps noto.ttcf "" -- "$spot" -tttcf "$noto"
seed recorddumps noto0.BASE "" -- "$spot" -o0x34 -t BASE=5 "$noto"
seed recorddumps noto0.name "" -- "$spot" -o0x34 -t name=3 "$noto"
seed recorddumps noto0.tx0 "" -- "$tx" -i 0 -0 "$noto"
seed base noto0.base "" -- "$spot" -o0x34 -t BASE=5 "$noto"
seed listing noto0.mtx '\xff\xff' -- "$tx" -i 0 -mtx -x -g 0-300 "$noto"
seed vorg noto0.vorg '\xff' -- "$spot" -o0x34 -t VORG "$noto"
for f in "$fonts"/*.dfont; do
  seed suitcase "$(basename "$f").ttcf" "" -- "$spot" -tttcf "$f"
done
cp "$root"/tests/fixtures/glyphtable/*.mtx.txt "$out/listing/" 2>/dev/null || true

# Preferences: what the program writes, and files it must survive.
printf '{\n  "prefsVer": 9,\n  "Setting:MainWindow": [\n    70,\n    100,\n    1200,\n    750\n  ],\n  "openRecent": [\n    "DejaVu Sans - Book"\n  ],\n  "view:SliderValue": 250,\n  "slideshow:Delay": 0.5,\n  "LastUsedFamily": "A\\/B"\n}' > "$out/prefs/written"
printf '{"prefsVer": 9, "Setting:MainWindow": [70, 2147483000, 1200, 750], "Setting:SlideshowPanel": [1e300, 5]}' > "$out/prefs/edges"
printf '{"prefsVer": 8, "future": {"a": [1, 2.5, "x"]}}' > "$out/prefs/older"

# A seed of the prefix alone (a table without output) says nothing new.
find "$out" -type f -size -3c -delete
