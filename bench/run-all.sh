#!/usr/bin/env bash
# Runs every benchmark program that `make bench` built.
set -euo pipefail
build="${1:-build}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export KERFLINE_BIN_DIR="$(cd "$build" && pwd)/bin"
for program in "$build"/bench-bin/*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program"
done
