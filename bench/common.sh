# Shared helpers of the benchmark scripts: tool installation, the fixture
# tree, and median timing of a command over several warm runs.
set -euo pipefail

BENCH_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
REPO_DIR="$(dirname "$BENCH_DIR")"
VYXCLI="${VYXCLI:-$REPO_DIR/build/bin/vyxcli}"
RUNS="${RUNS:-5}"

# Installs the Debian packages the comparison needs (only when missing).
bench_tools() { bash "$REPO_DIR/scripts/setup.sh" "$@"; }

# bench_tree DIR [make_tree options]: makes the deterministic tree once.
bench_tree() {
  local dir="$1"; shift
  if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    python3 "$BENCH_DIR/make_tree.py" "$dir" "$@" >&2
    touch "$dir/.complete"
  fi
}

# median_seconds CMD...: runs CMD once to warm the cache, then RUNS times,
# output discarded, and prints the median wall time in seconds.
median_seconds() {
  "$@" >/dev/null 2>&1 || true
  local times=() start end
  for _ in $(seq "$RUNS"); do
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc -l)")
  done
  printf '%s\n' "${times[@]}" | sort -g | awk '{a[NR]=$1} END {printf "%.3f\n", a[int((NR+1)/2)]}'
}

# report NAME SECONDS BASE_SECONDS: one line of the result table.
report() {
  printf '%-38s %8.3f s   %6.2fx\n' "$1" "$2" "$(echo "$2 / $3" | bc -l)"
}
