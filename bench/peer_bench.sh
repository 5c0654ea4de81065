#!/usr/bin/env bash
# Runs each text-search and comparison job of vyxcli against the peer tool
# doing the same work on the same tree, both in one hyperfine run (warm
# cache), and prints the ratio VYX / peer of the median wall times and of
# the processor times (user + system: less sensitive to other load on a
# shared machine), the peak memory of both, and a
# hash of vyxcli's output (run times left out, found files' blocks sorted:
# bench/output_hash.py). With VYXCLI_BEFORE set to an older vyxcli, its
# output hash is printed beside and must be the same.
#
#   bench/peer_bench.sh [TREE_DIR]
#
# Jobs: files with a rare literal (rg -l -F, grep -rlF), the same case-
# insensitive (rg -l -i -F), every occurrence of a common literal with the
# found line and 3 context lines (rg -n -b -C3) and with --context 0
# (rg -n -b), the rare-literal and every-occurrence jobs again with one busy
# process beside both, duplicates by size (find -printf '%s %T@ %p\n'), and
# --threads 2 against the default threads limit.
#
# Environment: RUNS (default 5), RARE, COMMON (the literals), VYXCLI,
# VYXCLI_BEFORE. The default tree (about 440 MB: 40 000 files, two of
# 60 MB) is made in /tmp once.
source "$(dirname "$0")/common.sh"

TREE="${1:-/tmp/vyx-bench-perf}"
RARE="${RARE:-zanzibar}"
COMMON="${COMMON:-include}"
bench_tools ripgrep hyperfine bc time
[ $# -ge 1 ] || bench_tree "$TREE" --files 40000 --mean-size 8000 --source-lines 0.003 --rare-files 0.002 \
  --big 2 --big-mb 60
[ -x "$VYXCLI" ] || { echo "build vyxcli first (bash scripts/run.sh --help)" >&2; exit 1; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"; [ -n "${BUSY_PID:-}" ] && kill "$BUSY_PID" 2>/dev/null || true' EXIT
export VYX_DRIVES="B=$TREE" VYX_INI="$WORK/VYX.INI"
HASH="python3 $BENCH_DIR/output_hash.py"
DIFFERENT=0

echo "tree: $TREE ($(du -sh "$TREE" | cut -f1), $(find "$TREE" -type f | wc -l) files)"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)   processors: $(nproc)"
peer_job_heading

# job NAME 'VYXCLI OPTIONS' 'PEER COMMAND': every file of the tree.
job() { peer_job "$1" "--pattern '*' $2" "$3"; }

job rare-literal "--text $RARE --case --no-found-line" "rg -uuu -l -F $RARE $TREE"
job rare-literal-grep "--text $RARE --case --no-found-line" "grep -rlF $RARE $TREE"
job rare-literal-nocase "--text $RARE --no-found-line" "rg -uuu -l -i -F $RARE $TREE"
job every-occurrence-context3 "--text $COMMON --case --all" "rg -uuu -n -b -C3 -F $COMMON $TREE"
job every-occurrence-context0 "--text $COMMON --case --all --context 0" "rg -uuu -n -b -F $COMMON $TREE"
job duplicates-size "--duplicates size" "find $TREE -type f -printf '%s %T@ %p\n'"
job threads-2-vs-default "--text $RARE --case --no-found-line --threads 2" "$VYXCLI --drive B --pattern '*' --text $RARE --case --no-found-line"

# The same with one busy process beside both.
sh -c 'while :; do :; done' &
BUSY_PID=$!
job busy-rare-literal "--text $RARE --case --no-found-line" "rg -uuu -l -F $RARE $TREE"
job busy-every-occurrence "--text $COMMON --case --all" "rg -uuu -n -b -C3 -F $COMMON $TREE"
kill "$BUSY_PID"
BUSY_PID=""
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ "$DIFFERENT" = 1 ]; then echo "output differs from VYXCLI_BEFORE's" >&2; exit 1; fi
