#!/usr/bin/env bash
# Builds the fuzz targets in the sanitizer build (build-asan/, clang, the build that
# ./test.sh --sanitize tests) and runs them, several at a time.
#   fuzz/run.sh                      every target for 20 s, 6 at a time (the CI smoke run)
#   fuzz/run.sh -t 3600 font         one target for an hour
#   fuzz/run.sh -t 600 -j 4          every target for 10 minutes, 4 at a time
#   fuzz/run.sh --build-only
# Fails when a target finds a crash, leak, timeout or out-of-memory; the input that did it
# is kept in build-asan/fuzz/findings/, the target's log in build-asan/fuzz/logs/.
# PETAL_FUZZ_BUILD names another build folder (default build-asan).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=20
# At most 6 at a time by default: each fuzzer with its sanitizers holds a few hundred MB.
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
build_only=0
no_build=0
build=${PETAL_FUZZ_BUILD:-build-asan}
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -t) seconds="$2"; shift 2 ;;
    -j) jobs="$2"; shift 2 ;;
    --build-only) build_only=1; shift ;;
    --no-build) no_build=1; shift ;;  # run what $PETAL_FUZZ_BUILD already holds
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
all=(csv sheet_manifest stage template scene asset_json wav image font text_layout address)
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

if [ "$no_build" -eq 0 ]; then
  bash tools/setup-debian.sh
  bash tools/configure-sanitize.sh "$build"
  # PETAL_BUILD_JOBS limits the build on a shared machine; by default ninja picks.
  cmake --build "$build" --target fuzz_all ${PETAL_BUILD_JOBS:+-j "$PETAL_BUILD_JOBS"}
fi
[ "$build_only" -eq 0 ] || exit 0

out=$build/fuzz
mkdir -p "$out/logs" "$out/findings"

# Seeds: the files the game ships of the target's kind, and the fuzz/corpus/<target> folder
# (the reproducers of earlier findings, and hand-made inputs).
seed() {
  local t="$1" dir="$out/seeds/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  case "$t" in
    csv|stage|text_layout) find assets -name '*.csv' -exec cp -t "$dir" {} + ;;
    sheet_manifest) cp assets/_GameData/*.json "$dir" ;;
    template) find assets/Prefab -name '*.json' | while read -r f; do cp "$f" "$dir/$(echo "$f" | tr / _)"; done ;;
    scene) cp assets/Scenes/*.json assets/Demo/*.json "$dir" 2>/dev/null || true ;;
    asset_json)
      # The first byte picks the reader: 0 material, 1 mesh, 2 sprite sheet, 3 clip, 4 controller.
      for f in assets/Materials/*.json; do { printf '\0'; cat "$f"; } > "$dir/m_$(basename "$f")"; done
      for f in assets/Prefab/Mesh/*.json; do { printf '\1'; cat "$f"; } > "$dir/mesh_$(basename "$f")"; done
      for f in assets/Animations/*.json; do
        { printf '\3'; cat "$f"; } > "$dir/clip_$(basename "$f")"
        { printf '\4'; cat "$f"; } > "$dir/ctl_$(basename "$f")"
      done ;;
    wav) find assets/Audio -name '*.wav' -size -64k -exec cp -t "$dir" {} + ;;
    image) cp assets/Textures/*.png "$dir" ;;
    font) cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$dir" ;;  # read up to -max_len
    address) ;;
  esac
  if [ -d "fuzz/corpus/$t" ]; then cp fuzz/corpus/"$t"/* "$dir" 2>/dev/null || true; fi
}

run() {
  local t="$1"
  seed "$t"
  mkdir -p "$out/corpus/$t"
  local extra=()
  case "$t" in
    wav|image|font) extra=(-max_len=65536) ;;
    stage|csv) extra=(-max_len=16384) ;;
  esac
  if "$out/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      "${extra[@]}" -artifact_prefix="$out/findings/$t-" "$out/corpus/$t" "$out/seeds/$t" \
      > "$out/logs/$t.log" 2>&1; then
    status=ok
  else
    status=FAILED
  fi
  local execs cov
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$t.log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]*' "$out/logs/$t.log" | tail -1 | grep -o '[0-9]*' || echo "?")
  printf '%-15s %-6s %12s execs  %6s edges covered  (%s s)\n' "$t" "$status" "$execs" "$cov" "$seconds" \
    > "$out/logs/$t.summary"
  [ "$status" = ok ]
}
export -f seed run
export out seconds

for t in "${targets[@]}"; do rm -f "$out/logs/$t.summary"; done
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}' || failed=1
for t in "${targets[@]}"; do cat "$out/logs/$t.summary" 2>/dev/null || echo "$t: did not run"; done
if [ "${failed:-0}" -ne 0 ]; then
  echo "fuzz: a target failed; see $out/logs/ and $out/findings/" >&2
  grep -l -E "ERROR|SUMMARY|deadly|Timeout|out-of-memory" "$out"/logs/*.log 2>/dev/null | while read -r log; do
    echo "--- $log"; grep -m 20 -E "ERROR|SUMMARY|#0|#1|#2|#3|deadly|Timeout|out-of-memory" "$log"
  done >&2
  exit 1
fi
