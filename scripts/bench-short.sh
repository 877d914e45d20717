#!/usr/bin/env bash
# Runs every benchmark of karvo-bench once, on small data (KARVO_BENCH_SHORT=1),
# in a folder of its own; exits non-zero when one fails. Its output goes to
# build/bench-short.log, whose end is shown when it fails. After scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
log=$root/build/bench-short.log
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s)
if (cd "$work" && KARVO_BENCH_SHORT=1 QT_QPA_PLATFORM=offscreen "$root/build/bench/karvo-bench") >"$log" 2>&1; then
  echo "karvo-bench: every benchmark ran once in $(( $(date +%s) - start )) s (build/bench-short.log)"
else
  status=$?
  tail -n 40 "$log"
  echo "karvo-bench failed (exit $status): see build/bench-short.log" >&2
  exit "$status"
fi
