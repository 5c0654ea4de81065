#!/usr/bin/env bash
# The streaming formats of vyxcli against rg on the same tree: the time
# until the first result reaches a pipe, the time to the end, and the peak
# memory (maximum resident set, /usr/bin/time %M), for
#   the files holding a word:  vyxcli --format paths   vs rg -l
#   every occurrence:          vyxcli --format jsonl   vs rg --json (and rg -n,
#                              whose peak memory is the yardstick: the
#                              streaming formats stay within twice it)
# on a generated tree and, when KERNEL_TREE names a directory (a Linux
# kernel source tree, say), on that one too. Median of RUNS warm runs.
#
#   bench/stream_bench.sh [TREE_DIR]   (default: a generated tree of about
#                                       80 MB in /tmp)
#   WORD=static KERNEL_TREE=~/src/linux bench/stream_bench.sh
source "$(dirname "$0")/common.sh"

TREE="${1:-/tmp/vyx-bench-stream}"
WORD="${WORD:-needle}"
KERNEL_WORD="${KERNEL_WORD:-static}"
bench_tools ripgrep time
[ $# -ge 1 ] || bench_tree "$TREE" --files 20000 --mean-size 4000
[ -x "$VYXCLI" ] || { echo "build vyxcli first (bash scripts/run.sh --help)" >&2; exit 1; }
export VYX_INI="$(mktemp -d)/VYX.INI"

# peak_kb CMD...: the command's peak resident memory in KB.
peak_kb() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1; }

# row NAME CMD...: first byte, end, bytes written and peak memory of CMD.
row() {
  local name="$1"; shift
  local first end bytes peak
  read -r first end bytes < <(python3 "$BENCH_DIR/first_byte.py" "$RUNS" "$@")
  peak=$(peak_kb "$@")
  printf '%-38s %8.3f s %8.3f s %12s B %9s KB\n' "$name" "$first" "$end" "$bytes" "$peak"
}

# bench_on DIR WORD: the table for one tree.
bench_on() {
  local dir="$1" word="$2"
  export VYX_DRIVES="B=$dir"
  echo
  echo "tree: $dir ($(du -sh "$dir" | cut -f1), $(find "$dir" -type f | wc -l) files); word '$word'"
  printf '%-38s %10s %10s %14s %12s\n' "" "first byte" "end" "output" "peak memory"
  echo "files holding the word:"
  row "  vyxcli --format paths" env "$VYXCLI" --drive B --pattern '*' --text "$word" --case --format paths
  row "  rg -uuu -l -F" rg -uuu -l -F -e "$word" "$dir"
  echo "every occurrence:"
  row "  vyxcli --format jsonl --all" env "$VYXCLI" --drive B --pattern '*' --text "$word" --case --all \
    --format jsonl
  row "  rg -uuu --json -F" rg -uuu --json -F -e "$word" "$dir"
  row "  rg -uuu -n -F" rg -uuu -n -F -e "$word" "$dir"
  row "  vyxcli --all (text, for reference)" env "$VYXCLI" --drive B --pattern '*' --text "$word" --case --all
}

bench_on "$TREE" "$WORD"
if [ -n "${KERNEL_TREE:-}" ] && [ -d "$KERNEL_TREE" ]; then
  bench_on "$(cd "$KERNEL_TREE" && pwd)" "$KERNEL_WORD"
fi
