#!/usr/bin/env bash
# Times the directory report (vyxcli --dir-report) of a whole tree against
# `du -a` (every file and directory with its size) and `du -s` (the total
# only) on the same tree, warm cache, median of RUNS runs, ratios against
# vyxcli. The aim: the report takes at most the time of `du -a`.
#
#   bench/dirsize_bench.sh [TREE_DIR]   (default: a generated tree of
#                                        about 150 000 files in /tmp)
source "$(dirname "$0")/common.sh"

TREE="${1:-/tmp/vyx-bench-dirsize}"
bench_tools bc
[ $# -ge 1 ] || bench_tree "$TREE" --files 150000
[ -x "$VYXCLI" ] || { echo "build vyxcli first (bash scripts/run.sh --help)" >&2; exit 1; }

export VYX_DRIVES="B=$TREE" VYX_INI="$(mktemp -d)/VYX.INI"
files=$(find "$TREE" -type f | wc -l)
dirs=$(find "$TREE" -mindepth 1 -type d | wc -l)
echo "tree: $TREE ($files files, $dirs directories)"
"$VYXCLI" --dir-report 'B:\' | sed -n '7,9p'
echo "du -s: $(du -s -B1 "$TREE" | cut -f1) bytes allocated (the directories' own blocks included)"

vyx=$(median_seconds "$VYXCLI" --dir-report 'B:\')
empty=$(median_seconds "$VYXCLI" --dir-report 'B:\' --empty-only)
dua=$(median_seconds du -a "$TREE")
dus=$(median_seconds du -s "$TREE")
echo "median of $RUNS warm runs (ratio = time / vyxcli --dir-report time)"
report "vyxcli --dir-report" "$vyx" "$vyx"
report "vyxcli --dir-report --empty-only" "$empty" "$vyx"
report "du -a" "$dua" "$vyx"
report "du -s" "$dus" "$vyx"
