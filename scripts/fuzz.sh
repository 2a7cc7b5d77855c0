#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for SECONDS (default 60), all at
# once, from seeds painted by the painter and real screenshots. Fails when a
# target finds a crash, a leak, undefined behaviour or an input slower than
# 30 s; the input is kept in build/fuzz/artifacts/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)"
out=build/fuzz
rm -rf "$out/seeds"
"$out/fuzz/quibra_fuzz_seeds" "$out/seeds" fuzz/seeds/png/*.png tests/data/*.png
cp tests/data/realshots/JonathanNiehenke__Inspector-Bot__Custom.gif "$out/seeds/gif/"

declare -A pids
for target in bmp png gif jpeg pipeline options arguments; do
  corpus="$out/corpus/$target"
  mkdir -p "$corpus" "$out/artifacts/$target"
  "$out/fuzz/fuzz_$target" "$corpus" "$out/seeds/$target" -max_total_time="$seconds" \
    -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$target/" >"$out/fuzz_$target.log" 2>&1 &
  pids[$target]=$!
done
failed=0
for target in "${!pids[@]}"; do
  if wait "${pids[$target]}"; then
    echo "fuzz_$target: $(grep -E '^stat::number_of_executed_units' "$out/fuzz_$target.log" | awk '{print $2}') runs, no finding"
  else
    echo "fuzz_$target: FINDING, see $out/fuzz_$target.log and $out/artifacts/$target/"
    tail -n 30 "$out/fuzz_$target.log"
    failed=1
  fi
done
exit $failed
