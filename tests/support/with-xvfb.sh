#!/usr/bin/env bash
# Runs a command inside a private Xvfb server with the openbox window manager.
# Usage: with-xvfb.sh COMMAND [ARGS...]; DISPLAY is set for the command.
set -u

screen="${XVFB_SCREEN:-1280x1024x24}"
xvfb_pid=
wm_pid=

answers() { xprop -root -display "$1" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1; }

# start_server: starts Xvfb on a free display number that Xvfb picks and tells; sets DISPLAY once
# the server answers there. A server starting while another one with the same number is closing
# can lose its socket to the closing one's clean-up, and then nobody can connect to it: such a
# server is replaced by a new one.
start_server() {
  local attempt fifo display_number
  for attempt in 1 2 3 4 5; do
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 4 -screen 0 "$screen" -nolisten tcp -ac 4>"$fifo" 2>/dev/null &
    xvfb_pid=$!
    display_number=
    read -r -t 20 display_number <"$fifo"
    rm -f "$fifo"
    if [ -n "$display_number" ]; then
      for _ in $(seq 1 50); do
        if answers ":$display_number"; then
          export DISPLAY=":$display_number"
          return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  done
  return 1
}

# start_window_manager: starts openbox and waits until it owns the screen: a test without one sees
# no frames and no focus. An openbox that ended at its start is started again.
start_window_manager() {
  local attempt
  for attempt in 1 2 3; do
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 1 300); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$wm_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
  done
  return 1
}

stop() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait $wm_pid $xvfb_pid 2>/dev/null
}

if ! start_server; then
  echo "with-xvfb: Xvfb did not start" >&2
  exit 1
fi
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

if ! start_window_manager; then
  echo "with-xvfb: the window manager did not start" >&2
  stop
  exit 1
fi

"$@"
status=$?
stop
exit $status
