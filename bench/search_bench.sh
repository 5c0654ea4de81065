#!/usr/bin/env bash
# Times a DOS-pattern file search of a large tree: vyxcli against
# `find -iname` and `fdfind` doing the same job, warm cache, median of
# RUNS runs, ratios against vyxcli.
#
#   bench/search_bench.sh [TREE_DIR]   (default: a generated tree of
#                                       about 200 000 files in /tmp)
source "$(dirname "$0")/common.sh"

TREE="${1:-/tmp/vyx-bench-tree}"
PATTERN="${PATTERN:-*.h}"
bench_tools fd-find bc
[ $# -ge 1 ] || bench_tree "$TREE" --files 200000
[ -x "$VYXCLI" ] || { echo "build vyxcli first (bash scripts/run.sh --help)" >&2; exit 1; }

export VYX_DRIVES="B=$TREE" VYX_INI="$(mktemp -d)/VYX.INI"
files=$(find "$TREE" -type f | wc -l)
found=$("$VYXCLI" --drive B --pattern "$PATTERN" | grep -c '^B:' || true)
echo "tree: $TREE ($files files); pattern $PATTERN: $found files found by vyxcli"

vyx=$(median_seconds "$VYXCLI" --drive B --pattern "$PATTERN")
find_t=$(median_seconds find "$TREE" -iname "$PATTERN")
fd_t=$(median_seconds fdfind -uu --glob --ignore-case "$PATTERN" "$TREE")
echo "median of $RUNS warm runs (ratio = time / vyxcli time)"
report "vyxcli --pattern '$PATTERN'" "$vyx" "$vyx"
report "find -iname '$PATTERN'" "$find_t" "$vyx"
report "fdfind -uu --glob -i '$PATTERN'" "$fd_t" "$vyx"
