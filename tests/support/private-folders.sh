#!/usr/bin/env bash
# Runs a test with a home, cache, config, data, state and runtime folder of its own, removed when it
# ends, so that no test reads or writes the user's own folders and no two tests share one.
# Usage: private-folders.sh COMMAND [ARGS...]
set -u
base=$(mktemp -d "${TMPDIR:-/tmp}/kerfline-test.XXXXXX") || exit 1
export HOME="$base/home"
export XDG_CACHE_HOME="$base/cache" XDG_CONFIG_HOME="$base/config" XDG_DATA_HOME="$base/data"
export XDG_STATE_HOME="$base/state" XDG_RUNTIME_DIR="$base/runtime"
export KERFLINE_TEST_FOLDERS="$base"
mkdir -p "$HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$@" &
child=$!
# ctest ends a test that runs out of time with a signal: pass it on.
trap 'kill -TERM "$child" 2>/dev/null' TERM INT
wait "$child"
status=$?
# wait returns early when a signal came in; collect the test's own end.
while kill -0 "$child" 2>/dev/null; do wait "$child"; status=$?; done
rm -rf "$base"
exit $status
