#!/usr/bin/env python3
"""Prints a hash of a vyxcli output that does not depend on the run.

output_hash.py < OUTPUT

The report's run times are left out, and the blocks of found files (a file
line beginning with a drive letter and ":" and the lines after it) are
sorted, because the text-search workers finish files in any order. Other
tools' outputs (one line per result) are hashed with their lines sorted.
"""
import hashlib
import re
import sys

FILE_LINE = re.compile(rb"^[A-Z?]:")


def main():
    data = sys.stdin.buffer.read()
    if data.endswith(b"\n"):
        data = data[:-1]
    lines = [l for l in data.split(b"\n") if not l.startswith(b"Runtime ")]
    head, blocks, block = [], [], None
    for line in lines:
        if FILE_LINE.match(line):
            block = [line]
            blocks.append(block)
        elif block is None:
            head.append(line)
        else:
            block.append(line)
    if not blocks:  # not a vyxcli listing: one result a line
        head.sort()
    digest = hashlib.sha256()
    for line in head:
        digest.update(line + b"\n")
    for b in sorted(blocks):
        for line in b:
            digest.update(line + b"\n")
    print(digest.hexdigest()[:16])


if __name__ == "__main__":
    main()
