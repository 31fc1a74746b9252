#!/usr/bin/env bash
# Without a display the programs say so and end with 1, instead of Qt's advice to reinstall and an
# abort.
set -u
BIN_DIR="${KERFLINE_BIN_DIR:?KERFLINE_BIN_DIR not set}"
failed=0

# A display number nobody serves: no socket of that number, and none in the abstract namespace
# either (an X server of that number would have its socket file too).
unserved=
for n in $(seq 390 420); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { unserved=":$n"; break; }
done

# check PROGRAM LABEL EXPECTED_MESSAGE [ENV...] [-- ARGS...]: runs the program with the environment
# changes (env's NAME=value and -u NAME) and the arguments.
check() {
  local program=$1 label=$2 expected=$3 out rc
  local environment=() arguments=()
  shift 3
  while [ $# -gt 0 ] && [ "$1" != -- ]; do environment+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  arguments=("$@")
  out=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "${environment[@]}" \
    timeout 20 "$BIN_DIR/$program" "${arguments[@]}" 2>&1)
  rc=$?
  if [ "$rc" != 1 ]; then
    echo "FAIL: $program, $label: exit code $rc, not 1; it printed: $out" >&2
    failed=1
  elif [ "$out" != "$program: $expected" ]; then
    echo "FAIL: $program, $label: printed \"$out\", not \"$program: $expected\"" >&2
    failed=1
  else
    echo "ok: $program, $label"
  fi
}

for program in stencil typeshow; do
  check "$program" "DISPLAY unset" "cannot open display: DISPLAY is not set" -u DISPLAY
  check "$program" "DISPLAY empty" "cannot open display: DISPLAY is not set" DISPLAY=
  check "$program" "no server at $unserved" "cannot open display \"$unserved\"" DISPLAY="$unserved"
  check "$program" "-display of no server" "cannot open display \"$unserved\"" -u DISPLAY \
    -- -display "$unserved"
done
exit $failed
