#!/usr/bin/env bash
# Runs the whole suite RUNS times in a row on the idle machine, then RUNS times with every core kept
# busy, then the sanitized suite SANITIZE_RUNS times with every core busy, and prints how many runs
# of each passed. Also checks that no run left anything in the user's own folders.
# Usage: repeat.sh BUILD_DIR RUNS JOBS [SANITIZE_BUILD_DIR SANITIZE_RUNS]
set -u
here="$(cd "$(dirname "$0")" && pwd)"
build=$1 runs=$2 jobs=$3
sanitize_build=${4:-} sanitize_runs=${5:-0}
marker=$(mktemp)
logs=$(mktemp -d)
stress_pid=
cleanup() {
  [ -n "$stress_pid" ] && kill "$stress_pid" 2>/dev/null
  rm -f "$marker"
}
trap cleanup EXIT

failed_tests() { grep -E '^\s+[0-9]+ - ' "$1" | sed 's/^ *[0-9]* - //' | tr '\n' ' '; }

# rounds LABEL COUNT COMMAND...: COUNT runs of COMMAND; prints the failed tests of each failed run.
rounds() {
  local label=$1 count=$2 passed=0 i start
  shift 2
  for i in $(seq 1 "$count"); do
    start=$(date +%s)
    if "$@" >"$logs/$label-$i.log" 2>&1; then
      passed=$((passed + 1))
      echo "$label run $i: passed ($(($(date +%s) - start)) s)"
    else
      echo "$label run $i: FAILED ($(($(date +%s) - start)) s): $(failed_tests "$logs/$label-$i.log")"
    fi
  done
  echo "$label: $passed of $count full runs passed"
  [ "$passed" = "$count" ]
}

suite() { (cd "$build" && ctest -j "$jobs" --timeout 300 --output-on-failure); }
sanitized_suite() { bash "$here/../sanitizer/run.sh" "$sanitize_build" "$jobs"; }

status=0
rounds idle "$runs" suite || status=1

# stress-ng --cpu 0: one busy process on every core.
stress-ng --cpu 0 --timeout 0 >/dev/null 2>&1 &
stress_pid=$!
echo "loaded: a busy process on each of $(nproc) cores"
rounds loaded "$runs" suite || status=1
if [ -n "$sanitize_build" ] && [ "$sanitize_runs" -gt 0 ]; then
  rounds sanitized-loaded "$sanitize_runs" sanitized_suite || status=1
fi
kill "$stress_pid" 2>/dev/null
stress_pid=

left=$(find "$HOME/.cache" "$HOME/.config" "$HOME/.local" "$HOME/.qttest" -newer "$marker" 2>/dev/null |
  grep -v -e "^$HOME/.cache$" -e "^$HOME/.config$" -e "^$HOME/.local$" | head -5)
if [ -n "$left" ]; then
  echo "The runs wrote into the user's folders:"
  echo "$left"
  status=1
fi
echo "logs: $logs"
exit $status
