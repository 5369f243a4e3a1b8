#!/usr/bin/env bash
# The bytes the terminal frontend writes, measured on the real program under tmux (what the
# program writes to its pane is piped to a file by `tmux pipe-pane`): one keystroke in the
# slide-show editor (a letter typed into the show's name), one in the menu (Down: the marker
# moves), the editor's whole screen (Ctrl+L), two idle seconds at the menu; and the same
# keystroke by ncurses (Python's curses module over Debian's ncurses, TERM=tmux-256color)
# drawing the same editor screen, for the comparison in docs/terminal.md.
#   bench/terminal_bytes.sh QUILLOMATIC      (BYTES_SHOW=1: the bytes themselves on stderr)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/bench/table.sh"
program=$(realpath "$1")
work=$(mktemp -d)
socket="quil-terminal-bytes-$$"
tmux_() { tmux -L "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; [[ -n ${BYTES_SHOW:-} ]] && cat "$work/seen" >&2; rm -rf "$work"' EXIT
cp "$top"/examples/* "$work"/

await() {
  for _ in $(seq 200); do
    tmux_ capture-pane -p -t bench | grep -Eq -- "$1" && return 0
    sleep 0.05
  done
  echo "terminal_bytes.sh: no /$1/ on the screen" >&2
  return 1
}

# The bytes written after the keys, once the pane has settled (no byte for 300 ms).
bytes_for() {
  : >"$work/out"
  tmux_ pipe-pane -t bench -o "cat >> '$work/out'"
  tmux_ send-keys -t bench "$@"
  local last=-1 size
  for _ in $(seq 100); do
    sleep 0.3
    size=$(stat -c %s "$work/out")
    [[ $size == "$last" ]] && break
    last=$size
  done
  tmux_ pipe-pane -t bench
  cat -v "$work/out" >>"$work/seen"; echo >>"$work/seen"
  echo "$last"
}

tmux_ -f /dev/null new-session -d -s bench -x 100 -y 30 -c "$work" \
  "TERM=tmux-256color QUIL_TERMINAL_SOUND=none QUIL_SPEED=0 '$program' --terminal; sleep 600"
tmux_ set-option -g escape-time 0
await "HIT +ANY +KEY"
tmux_ send-keys -t bench Enter
await "USE ↑ and ↓"
menu_key=$(bytes_for Down)
: >"$work/out"
tmux_ pipe-pane -t bench -o "cat >> '$work/out'"
sleep 2
tmux_ pipe-pane -t bench
idle=$(stat -c %s "$work/out")
tmux_ send-keys -t bench Down
tmux_ send-keys -t bench Enter
await "1Edit +2Run"
whole=$(bytes_for C-l)
tmux_ send-keys -t bench F1
await "Slide Show Name:"
sleep 0.3
tmux_ capture-pane -p -t bench >"$work/editor.txt"
editor_key=$(bytes_for A)
tmux_ kill-server

# ncurses: the editor's screen as the program drew it (its text in grey on black), then the
# same letter typed at the name's place in the same bright white.
cat >"$work/curses_screen.py" <<'PY'
import curses, sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
def main(screen):
    curses.start_color()
    curses.init_pair(1, 248, 16)
    curses.init_pair(2, 231, 16)
    screen.bkgd(" ", curses.color_pair(1))
    for y, line in enumerate(lines[:30]):
        screen.addstr(y, 0, line[:99], curses.color_pair(1))
    screen.move(2, 27)
    screen.refresh()
    screen.getch()
    screen.addstr(2, 27, "A", curses.color_pair(2))
    screen.refresh()
    screen.getch()
curses.wrapper(main)
PY
tmux_ -f /dev/null new-session -d -s bench -x 100 -y 30 -c "$work" \
  "TERM=tmux-256color python3 curses_screen.py editor.txt; sleep 600"
tmux_ set-option -g escape-time 0
await "Slide Show Name:"
sleep 0.3
curses_key=$(bytes_for x)

table_row "Terminal: bytes written for a letter typed in the editor (under tmux)" "$editor_key bytes" "a few bytes, not a screen" "bench/terminal_bytes.sh"
table_row "Terminal: bytes written for Down in the main menu (the marker moves)" "$menu_key bytes" "—" "bench/terminal_bytes.sh"
table_row "Terminal: bytes written for the editor's whole screen (Ctrl+L)" "$whole bytes" "—" "bench/terminal_bytes.sh"
table_row "Terminal: bytes written in 2 idle seconds at the main menu" "$idle bytes" "0" "bench/terminal_bytes.sh"
table_row "Terminal: the same letter typed by ncurses on the same screen (for comparison)" "$curses_key bytes" "—" "bench/terminal_bytes.sh"
