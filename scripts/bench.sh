#!/usr/bin/env bash
# Builds the benchmarks and runs every one of them, then prints one table of
# the figures, with the ratios the goals are stated in (bench/README.md).
# The style choice runs twice: on every core and on two (taskset -c 0,1).
# Each benchmark's whole output is kept in the log folder.
#
# Usage: scripts/bench.sh [BUILD_DIR] [LOG_DIR]
#   BUILD_DIR  default build-bench (configured and built here when missing)
#   LOG_DIR    default a fresh folder under /tmp
# GLYVORA_BENCH_ROUNDS sets the rounds of the style choice and the restart
# (default 5 and 7). Run it on a quiet machine: the figures are wall times.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$here/build-bench}")
logs=${2:-$(mktemp -d /tmp/glyvora-bench.XXXXXX)}
mkdir -p "$logs"

bash "$here/scripts/build.sh" "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGLYVORA_BUILD_BENCH=ON
bench=$build/bench
export QT_QPA_PLATFORM=offscreen
rounds=${GLYVORA_BENCH_ROUNDS:-}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); logs in $logs" >&2
run() {
  local name=$1; shift
  echo "running $name" >&2
  "$@" > "$logs/$name.txt" 2>&1 || echo "($name exited with $?)" >> "$logs/$name.txt"
}

run stylechoice-all "$bench/bench_stylechoice" ${rounds:+--rounds "$rounds"}
run stylechoice-2 taskset -c 0,1 "$bench/bench_stylechoice" --no-sequential ${rounds:+--rounds "$rounds"}
run restart "$bench/bench_restart" ${rounds:+--rounds "$rounds"}
run glyphpdf "$bench/bench_glyphpdf"
run mainroad "$bench/bench_mainroad"
run floor "$bench/bench_floor"
for b in fontinfo toolruns fontcatalog glyphtable glyphview glyphsearch listcommands csvexport coveredcharset \
         checkedlayer regexhelpers; do
  run "$b" "$bench/bench_$b"
done
hostile=$(mktemp -d)
# Debian's python3, which has fontTools (python3-fonttools), as the tests use it.
if /usr/bin/python3 "$here/tests/fontinfo/makehostile.py" "$hostile" > /dev/null 2>&1; then
  run runaway "$bench/bench_runaway" "$hostile/runaway_cmap.ttf"
fi
rm -rf "$hostile"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)" >&2

/usr/bin/python3 - "$logs" <<'EOF'
import os
import re
import sys

logs = sys.argv[1]
rows = []  # benchmark, case, figure, against, ratio, goal


def text(name):
    path = os.path.join(logs, name + ".txt")
    return open(path, encoding="utf-8", errors="replace").read() if os.path.exists(path) else ""


def row(bench, case, figure, against="", ratio=None, goal=""):
    rows.append((bench, case, figure, against, "" if ratio is None else f"{ratio:.2f}", goal))


# The style choice against the tools alone: the goal is at most 1.1 x the
# faster of the build's own commands and one unsplit run of them.
for name, cores in (("stylechoice-all", "all cores"), ("stylechoice-2", "2 cores")):
    for line in text(name).splitlines():
        if not line.startswith("summary\t"):
            continue
        _, face, parts, build, split, whole, floor, gap, runs = line.split("\t")
        build, split, whole = float(build), float(split), float(whole)
        listing = "one run" if runs == "1" else runs + " ranges"
        case = f"{face}, {cores} ({listing})"
        row("stylechoice", case, f"{build:.0f} ms", f"tools split {split:.0f}, unsplit {whole:.0f} ms",
            build / min(split, whole), "<= 1.10")
        if face == "HanaMinA" and cores == "all cores":
            row("stylechoice", "HanaMinA, all cores", f"{build:.0f} ms", "1600 ms", build / 1600, "<= 1.00")
        row("stylechoice", f"{face}, {cores}: longest gap", f"{float(gap):.0f} ms", "50 ms", float(gap) / 50,
            "< 1.00")

# Every glyph of the split build against one sequential build: exact or not.
face = None
for line in text("stylechoice-all").splitlines():
    m = re.match(r"(\S.*?) \(\d+ rows, listing in", line)
    if m:
        face = m.group(1)
    m = re.match(r"\s+glyphs differing from the sequential build:(.*)", line)
    if m and face:
        differing = sum(int(n) for n in re.findall(r"\d+", m.group(1)))
        row("stylechoice", f"{face}: glyphs differing from one sequential build", str(differing), "", None, "0")

for line in text("restart").splitlines():
    m = re.match(r"(built during the splash|built by the window)\s+(\d+) ms .*longest block (\d+) ms", line)
    if m:
        row("restart", m.group(1), f"{m.group(2)} ms", "1500 ms", float(m.group(2)) / 1500, "< 1.00")
        row("restart", m.group(1) + ": longest block", f"{m.group(3)} ms", "50 ms", float(m.group(3)) / 50,
            "< 1.00")

for line in text("glyphpdf").splitlines():
    m = re.match(r"(.+?)\s+([\d.]+) ms\s+([\d.]+) ms\s+([\d.]+) ms", line)
    if m:
        one = "checked" not in m.group(1)  # the goal is for one glyph
        row("glyphpdf", m.group(1).strip(), f"{m.group(3)} ms (slowest {m.group(4)})", "1000 ms" if one else "",
            float(m.group(4)) / 1000 if one else None, "< 1.00" if one else "")

# The search prints a table of its own (times in ms): the query with the list update.
for line in text("glyphsearch").splitlines():
    m = re.match(r"  (\S.*?)\s+(\d+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)$", line)
    if m:
        row("glyphsearch", m.group(1) + ", with the list update", f"{m.group(4)} ms (first {m.group(6)})")

# The runner against the tools alone, a run at a time.
for line in text("toolruns").splitlines():
    m = re.match(r"(.+?): runner median ([\d.]+) ms a run, tools alone ([\d.]+) ms, ratio ([\d.]+)", line)
    if m:
        row("toolruns", m.group(1), f"{m.group(2)} ms", f"tools alone {m.group(3)} ms", float(m.group(4)))

# The rest as they print it: each line with a time, the median where one is given.
for name in ("mainroad", "floor", "fontinfo", "fontcatalog", "glyphtable", "glyphview", "glyphsearch",
             "listcommands", "csvexport", "coveredcharset", "checkedlayer", "regexhelpers", "runaway"):
    for line in text(name).splitlines():
        m = re.search(r"median\s+([\d.]+) ms", line) or re.search(r"([\d.]+) (ms|us)\b", line)
        if not m:
            continue
        case = line[: m.start()].strip(" :,(") or line.strip()
        case = re.sub(r"\s+", " ", case)[:70]
        unit = m.group(2) if m.lastindex and m.lastindex >= 2 else "ms"
        row(name, case, f"{m.group(1)} {unit}")
    if "exited with" in text(name):
        row(name, "did not finish", "", "", None, "")

head = ("benchmark", "case", "figure", "against", "ratio", "goal")
widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
for r in [head, tuple("-" * w for w in widths)] + rows:
    print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())
EOF
