#!/usr/bin/env bash
# Times printing the output list of a large search into a PDF file:
# `vyxcli --print-list` against the same search alone and against
# `enscript` laying out the same list as PostScript pages with page
# headers, warm cache, median of RUNS runs, ratios against vyxcli's print.
#
#   bench/print_bench.sh [TREE_DIR]   (default: a generated tree of
#                                      about 100 000 files in /tmp)
source "$(dirname "$0")/common.sh"

TREE="${1:-/tmp/vyx-bench-print-tree}"
bench_tools enscript bc poppler-utils
[ $# -ge 1 ] || bench_tree "$TREE" --files 100000
[ -x "$VYXCLI" ] || { echo "build vyxcli first (bash scripts/run.sh --help)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export VYX_DRIVES="B=$TREE" VYX_INI="$work/VYX.INI"
"$VYXCLI" --drive B --pattern '*' >"$work/list.txt"
lines=$(wc -l <"$work/list.txt")
"$VYXCLI" --drive B --pattern '*' --print-list "$work/list.pdf" >/dev/null
pages=$(pdfinfo "$work/list.pdf" | awk '/^Pages:/ {print $2}')
echo "tree: $TREE; output list: $lines lines, printed on $pages pages"

print_t=$(median_seconds "$VYXCLI" --drive B --pattern '*' --print-list "$work/list.pdf")
search_t=$(median_seconds "$VYXCLI" --drive B --pattern '*')
enscript_t=$(median_seconds enscript -q -f Courier8 -p "$work/list.ps" "$work/list.txt")
echo "median of $RUNS warm runs (ratio = time / vyxcli --print-list time)"
report "vyxcli --print-list (search + print)" "$print_t" "$print_t"
report "vyxcli search alone" "$search_t" "$print_t"
report "enscript (layout of the list only)" "$enscript_t" "$print_t"
printf 'print alone (difference):              %8.3f s\n' "$(echo "$print_t - $search_t" | bc -l)"
