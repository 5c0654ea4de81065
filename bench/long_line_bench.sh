#!/usr/bin/env bash
# Times vyxcli on three long-line fixtures that used to take minutes:
#   1. a 5 MB line with 1.28 M occurrences, found lines shown with one
#      context line (and, for comparison, without context);
#   2. a 200 KB line searched with a pattern-language string holding a
#      Joker ("a*b": every position walks on to the line's end);
#   3. 2 M occurrences replaced with --all in a copy of an 8 MB file.
# Each should finish in seconds. One run per case (the fixtures are big);
# a case still running after TIMEOUT seconds is stopped and reported so.
#
#   bench/long_line_bench.sh [WORK_DIR]   (default: a directory in /tmp)
source "$(dirname "$0")/common.sh"

WORK="${1:-/tmp/vyx-bench-longline}"
TIMEOUT="${TIMEOUT:-600}"
bench_tools bc
[ -x "$VYXCLI" ] || { echo "build vyxcli first (bash scripts/run.sh --help)" >&2; exit 1; }

FIXTURES="$WORK/fixtures"
DRIVE="$WORK/drive"
mkdir -p "$FIXTURES" "$DRIVE"
if [ ! -f "$FIXTURES/.complete" ]; then
  python3 - "$FIXTURES" <<'EOF'
import sys, os
d = sys.argv[1]
with open(os.path.join(d, "LONG.TXT"), "wb") as f:          # 1.28 M times "ab"
    f.write(b"before\r\n" + b"abcd" * 1_280_000 + b"\r\n")
with open(os.path.join(d, "JOKER.TXT"), "wb") as f:         # no "b" on the line
    f.write(b"first\r\n" + b"a" * 200_000 + b"\r\nlast\r\n")
with open(os.path.join(d, "REPLACE.TXT"), "wb") as f:       # 2 M times "abc"
    f.write((b"abc " * 16 + b"\n") * 125_000)
EOF
  touch "$FIXTURES/.complete"
fi

export VYX_DRIVES="B=$DRIVE" VYX_INI="$WORK/VYX.INI"
rm -f "$VYX_INI"

# run NAME FILE VYXCLI-OPTIONS...: copies FILE alone onto the drive, runs
# vyxcli on it once and prints the wall time and the occurrences counted.
run() {
  local name="$1" file="$2"; shift 2
  rm -f "$DRIVE"/*
  cp "$FIXTURES/$file" "$DRIVE/$file"
  local out="$WORK/out.txt" start end status=0
  LAST_STATUS=0
  start=$(date +%s.%N)
  timeout "$TIMEOUT" "$VYXCLI" --drive B --pattern "$file" "$@" >"$out" 2>"$WORK/err.txt" || status=$?
  end=$(date +%s.%N)
  LAST_STATUS=$status
  local seconds
  seconds=$(echo "$end - $start" | bc -l)
  local count
  count=$(grep -m1 -o '^[0-9]* Occurences found' "$out" | cut -d' ' -f1 || true)
  if [ "$status" = 124 ]; then
    printf '%-46s > %6d s   (stopped)\n' "$name" "$TIMEOUT"
  else
    printf '%-46s %8.2f s   %s occurrences, %s output lines, exit %s\n' "$name" "$seconds" \
      "${count:-0}" "$(wc -l <"$out")" "$status"
  fi
}

echo "fixtures in $FIXTURES; one run each, stopped after $TIMEOUT s"
run "5 MB line, 'ab' --all, found lines, no context" LONG.TXT \
  --text ab --case --all --found-line --context 0
run "5 MB line, 'ab' --all, found lines, context 1" LONG.TXT \
  --text ab --case --all --found-line --context 1
run "200 KB line, special 'a*b'" JOKER.TXT \
  --text 'a*b' --special --no-found-line
run "200 KB line, special 'a*b' --all, found lines" JOKER.TXT \
  --text 'a*b' --special --all --found-line --context 1
run "2 M x 'abc' -> 'abcx' --all --yes" REPLACE.TXT \
  --text abc --case --all --replace abcx --yes --no-found-line
if [ "$LAST_STATUS" = 0 ] && ! cmp -s <(sed 's/abc/abcx/g' "$FIXTURES/REPLACE.TXT") "$DRIVE/REPLACE.TXT"; then
  echo "  the replaced file is not what sed makes of it" >&2
  exit 1
fi
