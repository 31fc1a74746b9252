#!/usr/bin/env bash
# Runs the whole suite RUNS times in a row on the idle machine, then RUNS times while as many busy
# processes as half the cores load it, and prints how many runs passed of each. Also checks that no
# run left anything in the user's own folders.
# Usage: repeat.sh BUILD_DIR RUNS JOBS
set -u
build=$1 runs=$2 jobs=$3
cores=$(nproc)
load=$((cores / 2 > 0 ? cores / 2 : 1))
marker=$(mktemp)
logs=$(mktemp -d)
stress_pid=
cleanup() {
  [ -n "$stress_pid" ] && kill "$stress_pid" 2>/dev/null
  rm -f "$marker"
}
trap cleanup EXIT

# rounds LABEL: RUNS full runs; prints the failed tests of each failed run.
rounds() {
  local label=$1 passed=0 i
  for i in $(seq 1 "$runs"); do
    if (cd "$build" && ctest -j "$jobs" --timeout 300 --output-on-failure) >"$logs/$label-$i.log" 2>&1; then
      passed=$((passed + 1))
      echo "$label run $i: passed"
    else
      echo "$label run $i: FAILED: $(grep -E '^\s+[0-9]+ - ' "$logs/$label-$i.log" | sed 's/^ *[0-9]* - //' | tr '\n' ' ')"
    fi
  done
  echo "$label: $passed of $runs full runs passed"
  [ "$passed" = "$runs" ]
}

status=0
rounds idle || status=1
stress-ng --cpu "$load" --timeout 0 >/dev/null 2>&1 &
stress_pid=$!
echo "loaded: $load busy processes on $cores cores"
rounds loaded || status=1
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
