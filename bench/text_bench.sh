#!/usr/bin/env bash
# Times a literal text search of a tree of at least 1 GB: vyxcli against
# grep -r and rg, for "files containing it" and for "every occurrence with
# line numbers and offsets"; warm cache, median of RUNS runs, ratios
# against vyxcli, and peak memory.
#
#   bench/text_bench.sh [TREE_DIR]   (default: a generated tree of about
#                                     1.2 GB in /tmp)
source "$(dirname "$0")/common.sh"

TREE="${1:-/tmp/vyx-bench-text}"
LITERAL="${LITERAL:-needle kernel}"
bench_tools ripgrep bc time
[ $# -ge 1 ] || bench_tree "$TREE" --files 60000 --mean-size 20000
[ -x "$VYXCLI" ] || { echo "build vyxcli first (bash scripts/run.sh --help)" >&2; exit 1; }

export VYX_DRIVES="B=$TREE" VYX_INI="$(mktemp -d)/VYX.INI"
echo "tree: $TREE ($(du -sh "$TREE" | cut -f1), $(find "$TREE" -type f | wc -l) files); literal '$LITERAL'"
vyx_l=(env "$VYXCLI" --drive B --pattern '*' --text "$LITERAL" --case --no-found-line)
vyx_n=(env "$VYXCLI" --drive B --pattern '*' --text "$LITERAL" --case --all --no-found-line)
echo "files listed: vyxcli $("${vyx_l[@]}" | grep -c '^B:'), grep $(grep -rlF -e "$LITERAL" "$TREE" | wc -l), rg $(rg -uuu -l -F -e "$LITERAL" "$TREE" | wc -l)"

t_vl=$(median_seconds "${vyx_l[@]}")
t_gl=$(median_seconds grep -rlF -e "$LITERAL" "$TREE")
t_rl=$(median_seconds rg -uuu -l -F -e "$LITERAL" "$TREE")
t_vn=$(median_seconds "${vyx_n[@]}")
t_gn=$(median_seconds grep -rnbF -e "$LITERAL" "$TREE")
t_rn=$(median_seconds rg -uuu -n -b -F -e "$LITERAL" "$TREE")
echo "median of $RUNS warm runs (ratio = time / vyxcli time)"
echo "files containing the literal:"
report "  vyxcli --text" "$t_vl" "$t_vl"
report "  grep -rlF" "$t_gl" "$t_vl"
report "  rg -uuu -l -F" "$t_rl" "$t_vl"
echo "every occurrence with line numbers and offsets:"
report "  vyxcli --text --all" "$t_vn" "$t_vn"
report "  grep -rnbF" "$t_gn" "$t_vn"
report "  rg -uuu -n -b -F" "$t_rn" "$t_vn"
peak=$(/usr/bin/time -f '%M' "${vyx_n[@]}" 2>&1 >/dev/null | tail -1)
echo "vyxcli peak memory (every occurrence): ${peak} KB"
