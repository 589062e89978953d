"""Fails when a file of the core's folders includes a Qt Widgets header,
however the include is spelled: through the module's folder
(<QtWidgets/QWidget>, <QtWidgets/qwidget.h>, <QtWidgets>, a longer path
through it) or by the bare name of one of its headers (<QWidget>,
<qwidget.h>) that no module the core compiles with also has. A bare name
does not compile in the core today, but would the day the core linked
Qt Widgets. A header of glyvora_ui ("widgets/general.h") counts too: it
stands on a floor above the core, where the widgets are.

Usage: check_core_widgets.py LIST
LIST holds one entry a line, as the build writes it:
  core-folder DIR   a folder that gives sources to glyvora_core
  include-dir DIR   a folder on the core's own include path
  ui-source FILE    a source of glyvora_ui (left out if it shares a folder)
  widgets DIR       Qt Widgets' own header folder
  core-module DIR   a header folder of a Qt module the core compiles with
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".c", ".cc", ".cpp", ".cxx")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^>"\n]+)[>"]', re.MULTILINE)


def read_list(path):
    entries = {"core-folder": [], "include-dir": [], "ui-source": [], "widgets": [], "core-module": []}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            kind, _, value = line.partition(" ")
            entries[kind].append(os.path.normpath(value))
    return entries


def headers_in(folders):
    names = set()
    for folder in folders:
        if os.path.isdir(folder):
            names.update(os.listdir(folder))
    return names


def main():
    entries = read_list(sys.argv[1])
    if not entries["core-folder"] or not entries["widgets"]:
        print("the list names no core folder or no Qt Widgets folder: nothing would be checked")
        return 1
    # A bare name counts only where it can reach Qt Widgets alone: QtWidgets
    # also carries forwarding headers of Qt Gui's (qaction.h, qshortcut.h).
    widget_names = headers_in(entries["widgets"]) - headers_in(entries["core-module"])
    ui_sources = set(entries["ui-source"])
    problems = []
    for folder in sorted(set(entries["core-folder"])):
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if not name.endswith(SOURCE_SUFFIXES) or path in ui_sources or not os.path.isfile(path):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                included = match.group(1).strip()
                parts = included.split("/")
                through_module = any(part.lower() == "qtwidgets" for part in parts)
                bare = len(parts) == 1 and included in widget_names
                ours = any(os.path.normpath(os.path.join(d, included)) in ui_sources
                           for d in [folder] + entries["include-dir"])
                if through_module or bare or ours:
                    line = text.count("\n", 0, match.start()) + 1
                    what = "a header of glyvora_ui" if ours else "a Qt Widgets header"
                    problems.append("%s:%d: includes %s, %s" % (path, line, included, what))
    for problem in problems:
        print(problem)
    if problems:
        print("glyvora_core has no widgets: its folders include neither Qt Widgets nor the headers of glyvora_ui")
        return 1
    return 0


sys.exit(main())
