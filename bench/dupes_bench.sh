#!/usr/bin/env bash
# Times the duplicate finder and the N-extreme mode on a large tree with many
# same-name files and some true duplicates, warm cache, median of RUNS runs.
#
#  1. Time to an answer about duplicate contents: vyxcli --duplicates
#     contents against `jdupes -r` and `fdupes -r` (ratio = time / vyxcli
#     time). The jobs differ: vyxcli compares only files of the same name
#     and size, the other two every pair of files of the same size.
#  2. Each comparison mode against the plain pattern search of the same tree
#     (ratio = time / plain search time; the aim is at most 2).
#
#   bench/dupes_bench.sh [TREE_DIR]   (default: a generated tree of about
#                                      200 000 files in /tmp)
source "$(dirname "$0")/common.sh"

TREE="${1:-/tmp/vyx-bench-dupes}"
bench_tools jdupes fdupes bc
[ $# -ge 1 ] || bench_tree "$TREE" --files 200000 --dupes
[ -x "$VYXCLI" ] || { echo "build vyxcli first (bash scripts/run.sh --help)" >&2; exit 1; }

export VYX_DRIVES="B=$TREE" VYX_INI="$(mktemp -d)/VYX.INI"
vyx() { "$VYXCLI" --drive B --pattern '*' "$@"; }

files=$(find "$TREE" -type f | wc -l)
groups=$(vyx --duplicates contents 2>/dev/null | grep -c '^  Identical (contents)' || true)
jgroups=$(jdupes -r -q "$TREE" 2>/dev/null | awk 'NF==0 {g++} END {print g+0}')
echo "tree: $TREE ($files files)"
echo "sets of identical files: vyxcli $groups (same name and size), jdupes $jgroups (any name)"

echo
echo "time to an answer about duplicate contents, median of $RUNS warm runs (ratio = time / vyxcli time)"
dup=$(median_seconds vyx --duplicates contents)
jd=$(median_seconds jdupes -r -q "$TREE")
fd=$(median_seconds fdupes -r -q "$TREE")
report "vyxcli --duplicates contents" "$dup" "$dup"
report "jdupes -r" "$jd" "$dup"
report "fdupes -r" "$fd" "$dup"

echo
echo "comparison modes against the plain pattern search (ratio = time / plain time; aim: at most 2)"
plain=$(median_seconds vyx)
report "vyxcli --pattern '*'" "$plain" "$plain"
# The plain search reads names only; every comparison mode reads each file's
# size and dates. This search does that too and lists nothing: the floor of
# the comparison modes on this machine.
report "vyxcli --size eq:999999999 (no match)" "$(median_seconds vyx --size eq:999999999)" "$plain"
report "vyxcli --duplicates name" "$(median_seconds vyx --duplicates name)" "$plain"
report "vyxcli --duplicates size" "$(median_seconds vyx --duplicates size)" "$plain"
report "vyxcli --duplicates contents" "$dup" "$plain"
report "vyxcli --extreme smallest:100" "$(median_seconds vyx --extreme smallest:100)" "$plain"
report "vyxcli --extreme newest:100" "$(median_seconds vyx --extreme newest:100)" "$plain"
