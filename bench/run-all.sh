#!/usr/bin/env bash
# Runs every benchmark program that `make bench` built, then gathers the ratios to the floors (the
# lines "ratio: <label>: <value> (goal <limit>)" that each program prints) into one closing table.
set -euo pipefail
build="${1:-build}"
root="$(cd "$(dirname "$0")/.." && pwd)"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export KERFLINE_BIN_DIR="$(cd "$build" && pwd)/bin"
output=$(mktemp)
trap 'rm -f "$output"' EXIT
rows=()
for program in "$build"/bench-bin/*; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  echo "== $name"
  # Start-ups are measured as a user meets them: in an X server with a window manager.
  run=("$program")
  [[ "$name" == *_startup ]] && run=(bash "$root/tests/support/with-xvfb.sh" "$program")
  if ! "${run[@]}" 2>&1 | tee "$output"; then
    rows+=("$name|did not finish|-|-")
    continue
  fi
  while IFS= read -r line; do
    if [[ "$line" =~ ^ratio:\ (.*):\ ([^ ]+)\ \(goal\ ([^\)]+)\)$ ]]; then
      rows+=("$name|${BASH_REMATCH[1]}|${BASH_REMATCH[2]}|${BASH_REMATCH[3]}")
    fi
  done < <(sed 's/\x1b\[[0-9;]*m//g' "$output")
done

echo
echo "== ratios to the floors"
printf '%-24s %-50s %8s %8s\n' program measure ratio goal
for row in "${rows[@]}"; do
  IFS='|' read -r program label value goal <<<"$row"
  printf '%-24s %-50s %8s %8s\n' "$program" "$label" "$value" "$goal"
done
