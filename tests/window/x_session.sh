# Shell functions for running the window under a virtual X server, for the window test and the
# idle benchmark. Source it; needs Xvfb and xdotool.
#
#   start_x_server DIR      starts Xvfb on a free display and exports DISPLAY
#   start_window DIR PROG [ARGS...]   starts PROG (the window) in DIR with ARGS; sets WINDOW_PID
#                                     and WINDOW_ID
#   stop_all                ends the window and the server (safe to call twice)

X_SERVER_PID=""
WINDOW_PID=""
WINDOW_ID=""

# Waits up to $2 seconds (in tenths) for the command in $1 to succeed.
wait_for() {
  local tries=$(($2 * 10))
  while ! eval "$1"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

start_x_server() {
  local dir=$1
  : >"$dir/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  X_SERVER_PID=$!
  if ! wait_for "[ -s '$dir/display' ]" 10; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$dir/display")"
}

start_window() {
  local dir=$1 program=$2
  shift 2
  (cd "$dir" && exec "$program" "$@" 2>"$dir/window.err") &
  WINDOW_PID=$!
  WINDOW_ID=$(timeout 10 xdotool search --sync --pid "$WINDOW_PID" | head -n1) || true
  if [ -z "$WINDOW_ID" ]; then
    echo "the window did not appear:" >&2
    cat "$dir/window.err" >&2
    return 1
  fi
}

stop_all() {
  if [ -n "$WINDOW_PID" ] && kill -0 "$WINDOW_PID" 2>/dev/null; then
    kill "$WINDOW_PID" 2>/dev/null || true
    wait "$WINDOW_PID" 2>/dev/null || true
  fi
  if [ -n "$X_SERVER_PID" ]; then
    kill "$X_SERVER_PID" 2>/dev/null || true
    wait "$X_SERVER_PID" 2>/dev/null || true
  fi
  WINDOW_PID=""
  X_SERVER_PID=""
}
