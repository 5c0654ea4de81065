#!/usr/bin/env python3
"""Checks the include rule of the layers against the README's folder table.

The table (README.md, section "Layout") has one row per source folder:
folder | layer | what it holds | may include. A folder may include its own
files, every folder of a lower layer, and the folders its row names in
backticks. A file in a folder's tests/ follows the folder's row; it may also
include the test fixtures (tests/ headers) of any folder the row allows.
Headers without a folder (Qt's generated .moc files) are not checked.

Exit status 0 when every include keeps the rule and the table matches the
tree (a row for every folder that holds sources, no row without sources);
1 with one line per fault otherwise.
"""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ROW = re.compile(r"^\|\s*`([a-z0-9_/]+)/`\s*\|\s*(\d+)[^|]*\|[^|]*\|([^|]*)\|\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SUBFOLDERS = ("ui", "qt")


def read_table(readme):
    """Folder -> (layer, set of folders named in its "may include" cell)."""
    text = readme.read_text(encoding="utf-8")
    section = text.split("\n## Layout", 1)
    if len(section) != 2:
        sys.exit("check_layers: README.md has no \"## Layout\" section")
    body = section[1].split("\n## ", 1)[0]
    table = {}
    for line in body.splitlines():
        m = ROW.match(line)
        if m:
            named = {name.rstrip("/") for name in re.findall(r"`([a-z0-9_/]+)/?`", m.group(3))}
            table[m.group(1)] = (int(m.group(2)), named)
    if not table:
        sys.exit("check_layers: the Layout section of README.md has no folder table")
    return table


def folder_of(path):
    """The table folder a source path belongs to: "text/ui" for text/ui/x.h
    and text/ui/tests/y.cpp, "text" for text/x.h and text/tests/y.cpp."""
    parts = path.split("/")[:-1]
    if not parts:
        return None
    if len(parts) > 1 and parts[1] in SUBFOLDERS:
        return parts[0] + "/" + parts[1]
    return parts[0]


def is_test_fixture(path):
    return "/tests/" in "/" + path


def main():
    table = read_table(ROOT / "README.md")
    files = subprocess.run(["git", "ls-files", "*.h", "*.cpp"], cwd=ROOT, capture_output=True, text=True,
                           check=True).stdout.split()
    faults = []
    seen = set()
    for path in files:
        source = folder_of(path)
        if source is None:
            continue
        seen.add(source)
        if source not in table:
            faults.append(f"{path}: folder {source}/ has no row in the README's layout table")
            continue
        layer, named = table[source]
        text = (ROOT / path).read_text(encoding="utf-8", errors="replace")
        for target in INCLUDE.findall(text):
            if "/" not in target:
                continue  # generated next to the file (.moc)
            wanted = folder_of(target)
            if wanted == source:
                continue
            if wanted not in table:
                faults.append(f"{path}: includes {target}, from a folder with no row in the table")
                continue
            allowed = table[wanted][0] < layer or wanted in named
            if is_test_fixture(target) and not is_test_fixture(path):
                faults.append(f"{path}: includes the test fixture {target}")
            elif not allowed:
                faults.append(f"{path}: includes {target} ({wanted}/, layer {table[wanted][0]}) "
                              f"from layer {layer}")
    for folder in sorted(set(table) - seen):
        faults.append(f"README.md: the layout table names {folder}/, which holds no sources")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) break the layer rule", file=sys.stderr)
        return 1
    print(f"check_layers: {len(files)} files keep the layer rule of {len(table)} folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
