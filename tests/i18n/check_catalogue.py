"""Checks the Japanese catalogue against the sources, as the build's
update_translations would find it: lupdate runs over the same sources into a
copy of the catalogue in a scratch folder (the catalogue itself is left as it
is), and every text that comes out unfinished (new, or never translated),
vanished or obsolete (no longer in the sources), or with an empty
translation is named. Texts outside the localized tables belong to the one
context "Glyvora".

Usage: check_catalogue.py LUPDATE CATALOGUE SOURCES_LIST
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

CONTEXTS = {"Glyvora", "Localized", "LocalizedMenu", "Preferences"}


def main():
    lupdate, catalogue, sources = sys.argv[1:4]
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, os.path.basename(catalogue))
        shutil.copyfile(catalogue, copy)
        run = subprocess.run([lupdate, "-locations", "none", "-silent", "@" + sources, "-ts", copy],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print("lupdate failed (exit code %d):\n%s%s" % (run.returncode, run.stdout, run.stderr))
            return 1
        for context in ET.parse(copy).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                source = message.findtext("source")
                translation = message.find("translation")
                kind = translation.get("type") if translation is not None else "missing"
                where = "%s: %r" % (name, source)
                if kind in ("unfinished", "missing"):
                    problems.append("no finished translation   " + where)
                elif kind in ("vanished", "obsolete"):
                    problems.append("no longer in the sources  " + where)
                elif not "".join(translation.itertext()).strip():
                    problems.append("empty translation         " + where)
                elif name not in CONTEXTS:
                    problems.append("context of its own        " + where)
    for problem in problems:
        print(problem)
    if problems:
        print("%d text(s) to see to in %s (run the update_translations target, then translate)"
              % (len(problems), catalogue))
        return 1
    return 0


sys.exit(main())
