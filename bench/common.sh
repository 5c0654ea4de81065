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

# bench_kernel_tree DIR: the Linux kernel source of the distribution's
# linux-source-6.1 package, unpacked once into DIR (a tree nobody here
# wrote); prints the tree's root.
bench_kernel_tree() {
  local dir="$1" tarball=/usr/src/linux-source-6.1.tar.xz
  if [ ! -f "$dir/.complete" ]; then
    bench_tools linux-source-6.1 xz-utils >&2
    rm -rf "$dir"
    mkdir -p "$dir"
    tar -xJf "$tarball" -C "$dir"
    touch "$dir/.complete"
  fi
  echo "$dir/linux-source-6.1"
}

# peer_job NAME 'VYXCLI OPTIONS' 'PEER COMMAND': vyxcli (drive B, the
# options after it) and the peer doing the same work, in one hyperfine run
# (warm cache, RUNS runs each); prints the ratio VYX / peer of the median
# wall times, of the processor times (user + system) and of the peak
# memory, both peaks, and the hash of vyxcli's output (output_hash.py);
# with VYXCLI_BEFORE set, that vyxcli's hash must be the same (DIFFERENT=1
# otherwise). Needs WORK (a scratch directory) and HASH.
peer_job() {
  local name="$1" vyx_opts="$2" peer="$3"
  local vyx_cmd="$VYXCLI --drive B $vyx_opts"
  hyperfine -N --warmup 1 --runs "$RUNS" --export-json "$WORK/$name.json" "$vyx_cmd" "$peer" >/dev/null 2>&1 ||
    hyperfine --warmup 1 --runs "$RUNS" --export-json "$WORK/$name.json" "$vyx_cmd" "$peer" >/dev/null
  local vyx_kb peer_kb hash before=""
  vyx_kb=$(eval "/usr/bin/time -f %M $vyx_cmd" 2>&1 >/dev/null | tail -1)
  peer_kb=$(eval "/usr/bin/time -f %M $peer" 2>&1 >/dev/null | tail -1)
  hash=$(eval "$vyx_cmd" 2>/dev/null | $HASH)
  if [ -n "${VYXCLI_BEFORE:-}" ]; then
    # An older vyxcli may not know a job's options (usage error, status 2):
    # that job has nothing to compare with.
    local old status=0
    eval "$VYXCLI_BEFORE --drive B $vyx_opts" >"$WORK/before.out" 2>/dev/null || status=$?
    if [ "$status" = 2 ]; then
      before=" (before: options unknown)"
    else
      old=$($HASH <"$WORK/before.out")
      if [ "$old" = "$hash" ]; then before=" (same before)"; else before=" (BEFORE: $old)"; DIFFERENT=1; fi
    fi
  fi
  python3 - "$WORK/$name.json" "$name" "$vyx_kb" "$peer_kb" "$hash$before" <<'PY'
import json, sys
path, name, vkb, pkb, hash_ = sys.argv[1:]
r = json.load(open(path))["results"]
v, p = r[0]["median"], r[1]["median"]
cpu = (r[0]["user"] + r[0]["system"]) / (r[1]["user"] + r[1]["system"])
mem = int(vkb) / int(pkb) if vkb.isdigit() and pkb.isdigit() and int(pkb) > 0 else float("nan")
print(f"{name:<28} {v:9.3f} {p:9.3f} {v / p:7.2f} {cpu:7.2f} {mem:7.2f} {vkb:>10} {pkb:>10}  {hash_}")
PY
}

# The heading of peer_job's table.
peer_job_heading() {
  printf '%-28s %9s %9s %7s %7s %7s %10s %10s  %s\n' job "vyx s" "peer s" ratio cpu memory "vyx KB" "peer KB" "output hash"
}

# report NAME SECONDS BASE_SECONDS: one line of the result table.
report() {
  printf '%-38s %8.3f s   %6.2fx\n' "$1" "$2" "$(echo "$2 / $3" | bc -l)"
}
