#!/usr/bin/env bash
# Runs a command inside a private Xvfb server with the openbox window manager.
# Usage: with-xvfb.sh COMMAND [ARGS...]; DISPLAY is set for the command.
set -u

screen="${XVFB_SCREEN:-1280x1024x24}"
# Let Xvfb pick a free display number and tell us which.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 4 -screen 0 "$screen" -nolisten tcp -ac 4>"$fifo" 2>/dev/null &
xvfb_pid=$!
read -r -t 20 display_number <"$fifo"
rm -f "$fifo"
if [ -z "${display_number:-}" ]; then
  echo "with-xvfb: Xvfb did not start" >&2
  kill "$xvfb_pid" 2>/dev/null
  exit 1
fi
export DISPLAY=":$display_number"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
# Wait until the window manager owns the screen: a test without one sees no frames and no focus.
wm_ready=no
for _ in $(seq 1 300); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then wm_ready=yes; break; fi
  sleep 0.1
done
if [ "$wm_ready" != yes ]; then
  echo "with-xvfb: the window manager did not start" >&2
  kill "$wm_pid" "$xvfb_pid" 2>/dev/null
  exit 1
fi

"$@"
status=$?

kill "$wm_pid" 2>/dev/null
kill "$xvfb_pid" 2>/dev/null
wait "$wm_pid" "$xvfb_pid" 2>/dev/null
exit $status
