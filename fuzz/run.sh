#!/usr/bin/env bash
# Builds every fuzz target (fuzz/*_fuzz.cpp) with clang into build-fuzz/ and
# runs each on its seed corpus for a short fixed time. Exits non-zero when a
# target does not build or any run finds a crash, a leak, a timeout or an
# out-of-memory input; the input is kept under build-fuzz/artifacts/<target>/.
#
#   FUZZ_SECONDS=600 fuzz/run.sh        longer runs (default 15 s a target)
#   FUZZ_JOBS=4 fuzz/run.sh             parallel workers per target
#   FUZZ_KEEP_GOING=1 (with FUZZ_JOBS)  go on past findings, collect them all
#   FUZZ_TARGETS="keys_fuzz" fuzz/run.sh  only these targets
#   FUZZ_BUILD_ONLY=1 fuzz/run.sh       build, do not run
#   FUZZ_SKIP_BUILD=1 fuzz/run.sh       run what was built before
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-15}
jobs=${FUZZ_JOBS:-1}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is missing (apt-get install clang libclang-rt-14-dev)" >&2
  exit 1
fi

mkdir -p "$build"
# FUZZ_SKIP_BUILD: run what an earlier call built (parallel runs of
# several targets share one build).
if [ -z "${FUZZ_SKIP_BUILD:-}" ]; then
  if ! CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" >"$build/configure.log" 2>&1; then
    cat "$build/configure.log" >&2
    echo "fuzz: configuring failed" >&2
    exit 1
  fi
  if ! cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-${QORVEX_JOBS:-8}}" >"$build/build.log" 2>&1; then
    grep -E 'error|Error' "$build/build.log" | head -40 >&2
    echo "fuzz: building failed (full log: $build/build.log)" >&2
    exit 1
  fi
  warnings=$(grep -c 'warning:' "$build/build.log" || true)
  if [ "$warnings" -gt 0 ]; then
    echo "fuzz: clang gave $warnings warnings (see $build/build.log)"
  fi
fi
[ -n "${FUZZ_BUILD_ONLY:-}" ] && exit 0

targets=${FUZZ_TARGETS:-$(cd "$build/bin" && ls -- *_fuzz 2>/dev/null)}
if [ -z "$targets" ]; then
  echo "fuzz: no targets were built" >&2
  exit 1
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}:detect_leaks=1
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
for t in $targets; do
  name=${t%_fuzz}
  work=$build/corpus/$t
  mkdir -p "$work"
  # Seeds: fuzz/corpus/<name>/, or else the plain files of fuzz/corpus/
  # itself (copied, since libFuzzer would read the other targets' folders).
  seeds=""
  if [ -d "$root/fuzz/corpus/$name" ]; then
    seeds=$root/fuzz/corpus/$name
  elif [ -d "$root/fuzz/corpus" ]; then
    find "$root/fuzz/corpus" -maxdepth 1 -type f -exec cp -n {} "$work/" \;
  fi
  artifacts=$build/artifacts/$t
  log=$build/$t.log
  mkdir -p "$artifacts"
  rm -f "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-* \
        "$artifacts"/slow-unit-*
  opts=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -print_final_stats=1
        -artifact_prefix="$artifacts/")
  [ -f "$root/fuzz/$name.dict" ] && opts+=(-dict="$root/fuzz/$name.dict")
  [ -f "$root/fuzz/$name.options" ] && read -r -a extra <"$root/fuzz/$name.options" && opts+=("${extra[@]}")
  if [ "$jobs" -gt 1 ]; then
    # FUZZ_KEEP_GOING=1: a long run goes on past a finding and collects all.
    if [ -n "${FUZZ_KEEP_GOING:-}" ]; then
      opts+=(-fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
    else
      opts+=(-fork="$jobs" -ignore_crashes=0)
    fi
  fi
  echo "== fuzz $t: ${seconds}s, seeds: ${seeds:-none}"
  rc=0
  mkdir -p "$build/logs/$t"
  (cd "$build/logs/$t" && "$build/bin/$t" "${opts[@]}" "$work" ${seeds:+"$seeds"}) >"$log" 2>&1 || rc=$?
  findings=$(ls "$artifacts" 2>/dev/null | grep -cE '^(crash|leak|timeout|oom)-' || true)
  # The last progress line: "#<executions> ... cov: <edges> ft: <features> ...";
  # with -fork the main process prints the totals of all its workers.
  stats=$(grep -aE '^#[0-9]+.*cov:' "$log" | tail -1)
  execs=$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$stats")
  cov=$(sed -nE 's/.*cov: ([0-9]+).*/\1/p' <<<"$stats")
  ft=$(sed -nE 's/.*ft: ([0-9]+).*/\1/p' <<<"$stats")
  echo "   executions: ${execs:-?}, coverage: ${cov:-?} edges, ${ft:-?} features"
  if [ "$rc" -ne 0 ] || [ "$findings" -gt 0 ]; then
    echo "   FINDING in $t (exit $rc); log: $log; inputs:"
    ls "$artifacts" | sed 's/^/     /'
    grep -E 'ERROR|\*\*\* fuzz check|runtime error|SUMMARY' "$log" | head -10 | sed 's/^/   /'
    status=1
  fi
done
exit "$status"
