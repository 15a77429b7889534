#!/usr/bin/env bash
# Fuzzing of every reader of outside input (response frames, protocol classes, property lists and
# scrambled tables, the settings file, the updater's files and name check): builds the libFuzzer
# targets of tests/fuzz/ with clang++, AddressSanitizer and UBSan (preset "fuzz", build/fuzz) and
# runs each for a time budget.
#
# Usage: scripts/fuzz.sh [seconds-per-target | ci] [target...]
#   seconds-per-target  default 30 (0: until stopped); targets run one after another unless
#                       FUZZ_PARALLEL=1.
#   ci                  CI's short run: every target at once for 60 s, one process each within
#                       its memory limit (2 GB, the frames target 1.5 GB), so that the run stays
#                       near a minute whatever their number; plus the build.
#   target...           default: every target built (fuzz_* in build/fuzz/tests/fuzz/).
# A long run, as long as one likes (one process per target; the closing run was an hour or ten
# million inputs per target, whichever came first):
#   FUZZ_PARALLEL=1 FUZZ_RUNS=10000000 scripts/fuzz.sh 3600
# Environment:
#   FUZZ_PARALLEL=1     run the targets at the same time, one process each
#   FUZZ_RUNS=n         also stop a target after n inputs (e.g. 10000000 for a long run)
#   FUZZ_ARGS="..."     more libFuzzer flags, e.g. "-max_len=65536"
#
# Each target starts from its seed corpus (tests/fuzz/corpus/<target>/, read only) and keeps what
# it learns in build/fuzz/corpus/<target>/, so later runs go on from there. Output goes to
# build/fuzz/logs/<target>.log; the last lines give the executions and the coverage ("cov:",
# "ft:"). An input that fails a target is saved in build/fuzz/findings/<target>/ and the script
# exits non-zero: replay it with `build/fuzz/tests/fuzz/fuzz_<target> <file>`, fix the cause,
# then keep the file in tests/fuzz/regressions/<target>/ so that test_fuzz (the ordinary test
# run) replays it from then on.
#
# The seed corpora are written by a disabled test of test_fuzz:
#   test_fuzz --gtest_also_run_disabled_tests --gtest_filter='FuzzSeedCorpus.*'
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-30}
shift || true

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

bin=$root/build/fuzz/tests/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$bin"/fuzz_*; do
    [ -x "$exe" ] && targets+=("${exe##*/fuzz_}")
  done
fi
if [ "$seconds" = ci ]; then
  FUZZ_PARALLEL=1
  seconds=60
fi

mkdir -p build/fuzz/logs
run_target() {
  local target=$1
  local work=$root/build/fuzz/corpus/$target findings=$root/build/fuzz/findings/$target
  local seeds=$root/tests/fuzz/corpus/$target
  mkdir -p "$work" "$findings"
  local flags=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
               -artifact_prefix="$findings/")
  [ -n "${FUZZ_RUNS:-}" ] && flags+=(-runs="$FUZZ_RUNS")
  [ -f "$root/tests/fuzz/$target.dict" ] && flags+=(-dict="$root/tests/fuzz/$target.dict")
  # With the whole catalogue's coverage, the entropic schedule spends most of the time on itself.
  case $target in frames|messages) flags+=(-entropic=0) ;; esac
  # A decoded frame holds at most about eight times its size (empty strings: 32 bytes for a
  # 4-byte length word), so the largest frame the reader takes (64 MiB) stays near 1.2 GB with
  # the target's own ~500 MB; lists grown by doubling held twice that and would pass 1.5 GB.
  case $target in frames) flags+=(-rss_limit_mb=1536 -malloc_limit_mb=1536) ;; esac
  # shellcheck disable=SC2206
  [ -n "${FUZZ_ARGS:-}" ] && flags+=(${FUZZ_ARGS})
  if "$bin/fuzz_$target" "${flags[@]}" "$work" "$seeds" >"build/fuzz/logs/$target.log" 2>&1; then
    echo "fuzz $target: ok ($(grep -E '^#[0-9]+' "build/fuzz/logs/$target.log" | tail -1 | cut -c1-80))"
  else
    echo "fuzz $target: FAILED, see build/fuzz/logs/$target.log and $findings/"
    return 1
  fi
}

status=0
if [ "${FUZZ_PARALLEL:-0}" = 1 ]; then
  pids=()
  for target in "${targets[@]}"; do
    run_target "$target" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
else
  for target in "${targets[@]}"; do run_target "$target" || status=1; done
fi
exit $status
