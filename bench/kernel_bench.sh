#!/usr/bin/env bash
# Runs the text-search jobs and a file-name search of vyxcli on a real source
# tree nobody here wrote - the Linux kernel source of Debian's
# linux-source-6.1 package (about 78 600 files, 1.5 GB), unpacked once - each
# against the peer tool doing the same work (rg -uuu, fd -uu), both in one
# hyperfine run (warm cache). Prints the ratios VYX / peer of the median wall
# times, of the processor times (user + system: less sensitive to other load
# on a shared machine) and of the peak memory, both peaks, and the hash of
# vyxcli's output (bench/output_hash.py); with VYXCLI_BEFORE set to an older
# vyxcli its hash must be the same (exit 1 otherwise).
#
#   bench/kernel_bench.sh [CACHE_DIR]   (default /tmp/vyx-bench-kernel: the
#                                        tarball is unpacked there once)
#
# Jobs: files with a literal (case-sensitive, case-insensitive, whole word),
# files with any of four literals, every occurrence of a rare literal and of
# a common word with the found line and no context lines (rg -n -b), the
# regular expressions [A-Z]+_RESUME and \w{5}\s+\w{5}\s+\w{5} (files with,
# every occurrence), and file names *.c (fd -uu -g). Environment: RUNS
# (default 5), LITERAL, WORD, COMMON, ANY (four literals, blank-separated),
# VYXCLI, VYXCLI_BEFORE, JOBS (an extended regular expression: only the jobs
# whose names match it run).
source "$(dirname "$0")/common.sh"

CACHE="${1:-/tmp/vyx-bench-kernel}"
LITERAL="${LITERAL:-PM_RESUME}"
WORD="${WORD:-PM_RESUME}"
COMMON="${COMMON:-static}"
ANY="${ANY:-ERR_SYS PME_TURN_OFF LINK_REQ_RST CFG_BME_EVT}"
bench_tools ripgrep fd-find hyperfine bc time
TREE="$(bench_kernel_tree "$CACHE")"
[ -x "$VYXCLI" ] || { echo "build vyxcli first (bash scripts/run.sh --help)" >&2; exit 1; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export VYX_DRIVES="B=$TREE" VYX_INI="$WORK/VYX.INI"
HASH="python3 $BENCH_DIR/output_hash.py"
DIFFERENT=0

vyx_any="" rg_any=""
for s in $ANY; do
  vyx_any+=" --text $s --case"
  rg_any+=" -e $s"
done

echo "tree: $TREE ($(du -sh "$TREE" | cut -f1), $(find "$TREE" -type f | wc -l) files)"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)   processors: $(nproc)"
peer_job_heading
# Only the jobs JOBS names (all by default).
if [ -n "${JOBS:-}" ]; then
  eval "all_$(declare -f peer_job)"
  peer_job() { [[ "$1" =~ $JOBS ]] && all_peer_job "$@"; return 0; }
fi
peer_job literal "--pattern '*' --text $LITERAL --case --no-found-line" "rg -uuu -l -F $LITERAL $TREE"
peer_job literal-nocase "--pattern '*' --text $LITERAL --no-found-line" "rg -uuu -l -i -F $LITERAL $TREE"
peer_job word "--pattern '*' --text $WORD --case --word --no-found-line" "rg -uuu -l -w -F $WORD $TREE"
peer_job any-of-four "--pattern '*'$vyx_any --no-found-line" "rg -uuu -l -F$rg_any $TREE"
peer_job every-rare "--pattern '*' --text $LITERAL --case --all --context 0" "rg -uuu -n -b -F $LITERAL $TREE"
peer_job every-common "--pattern '*' --text $COMMON --case --all --context 0" "rg -uuu -n -b -F $COMMON $TREE"
# Regular expressions (PCRE2 with its JIT; rg with its own engine): one with
# a required literal for the literal finder, one without any.
for rx in '[A-Z]+_RESUME' '\w{5}\s+\w{5}\s+\w{5}'; do
  name=$([ "$rx" = '[A-Z]+_RESUME' ] && echo regex-resume || echo regex-words)
  peer_job "$name" "--pattern '*' --text '$rx' --regex --case --no-found-line" "rg -uuu -l '$rx' $TREE"
  peer_job "$name-every" "--pattern '*' --text '$rx' --regex --case --all --context 0" "rg -uuu -n -b '$rx' $TREE"
done
peer_job names-c "--pattern '*.c'" "fdfind -uu -g '*.c' $TREE"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ "$DIFFERENT" = 1 ]; then echo "output differs from VYXCLI_BEFORE's" >&2; exit 1; fi
