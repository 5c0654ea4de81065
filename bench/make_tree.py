#!/usr/bin/env python3
"""Builds a deterministic tree for the benchmarks.

make_tree.py DIR [--files N] [--dupes] [--mean-size B] [--source-lines R]
                 [--rare-files R] [--big N --big-mb M]

About N files (default 200 000) in nested directories, with a mix of
extensions, sizes mostly under 20 KB, text contents with a few known words,
and (with --dupes) many same-name files, some of them true duplicates.
The extras leave the default tree as it is:
  --source-lines R   each line is an "#include" line with probability R
                     (a literal that is common but not everywhere);
  --rare-files R     a fraction R of the files holds the line
                     "marker quokka zanzibar" once (a rare literal);
  --big N --big-mb M N files of M MB each in big/ (a whole-file read of
                     them is what the memory benchmarks see).
"""
import argparse
import os
import random

EXTS = [".c", ".h", ".txt", ".md", ".py", ".json", ".log", ".cpp", ".html", ".cfg", ""]
WORDS = ["alpha", "beta", "gamma", "delta", "kernel", "widget", "search", "needle", "vyx", "lorem"]


HEADERS = ["stdio.h", "stdlib.h", "string.h", "vector", "memory", "kernel.h"]
RARE_LINE = "marker quokka zanzibar"


def text_of_size(rng, size, extra=None, source_lines=0.0):
    """Lines of random words, about `size` bytes."""
    out, total = [], 0
    while total < size:
        if extra is not None and source_lines > 0 and extra.random() < source_lines:
            line = f"#include <{extra.choice(HEADERS)}>"
            out.append(line)
            total += len(line) + 1
            continue
        line = " ".join(rng.choice(WORDS) for _ in range(rng.randint(3, 14)))
        out.append(line)
        total += len(line) + 1
    return ("\n".join(out) + "\n").encode()[: max(size, 1)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("dir")
    ap.add_argument("--files", type=int, default=200_000)
    ap.add_argument("--dupes", action="store_true")
    ap.add_argument("--mean-size", type=int, default=4000, help="mean file size in bytes")
    ap.add_argument("--source-lines", type=float, default=0.0)
    ap.add_argument("--rare-files", type=float, default=0.0)
    ap.add_argument("--big", type=int, default=0)
    ap.add_argument("--big-mb", type=int, default=50)
    args = ap.parse_args()

    rng = random.Random(20261215)
    # The extras draw from a generator of their own, so that the default
    # tree stays what it was.
    extra = random.Random(7) if (args.source_lines or args.rare_files) else None
    root = os.path.abspath(args.dir)
    os.makedirs(root, exist_ok=True)
    per_dir = 40
    dirs_needed = max(1, args.files // per_dir)
    # A tree of fan-out 8: directory k's parent is directory (k - 1) // 8.
    paths = [root]
    for k in range(1, dirs_needed):
        parent = paths[(k - 1) // 8]
        p = os.path.join(parent, f"d{k:05d}")
        paths.append(p)
    shared_names = [f"common{i:03d}{rng.choice(EXTS)}" for i in range(500)]
    blobs = {}
    made = 0
    for p in paths:
        os.makedirs(p, exist_ok=True)
        for j in range(per_dir):
            if made >= args.files:
                break
            if args.dupes and rng.random() < 0.3:
                name = rng.choice(shared_names)
            else:
                name = f"f{made:06d}{rng.choice(EXTS)}"
            size = int(rng.expovariate(1 / args.mean_size)) % (15 * args.mean_size)
            if args.dupes and name in blobs and rng.random() < 0.5:
                data = blobs[name]
            else:
                data = text_of_size(rng, size, extra, args.source_lines)
                if extra is not None and args.rare_files > 0 and extra.random() < args.rare_files:
                    lines = data.split(b"\n")
                    lines.insert(extra.randint(0, len(lines)), RARE_LINE.encode())
                    data = b"\n".join(lines)
                if args.dupes and name.startswith("common"):
                    blobs.setdefault(name, data)
            with open(os.path.join(p, name), "wb") as f:
                f.write(data)
            made += 1
    if args.big > 0:
        big_dir = os.path.join(root, "big")
        os.makedirs(big_dir, exist_ok=True)
        block = text_of_size(random.Random(11), 1 << 20, random.Random(12), args.source_lines)
        for k in range(args.big):
            with open(os.path.join(big_dir, f"big{k}.log"), "wb") as f:
                for _ in range(args.big_mb):
                    f.write(block)
        made += args.big
    print(f"{made} files in {len(paths)} directories under {root}")


if __name__ == "__main__":
    main()
