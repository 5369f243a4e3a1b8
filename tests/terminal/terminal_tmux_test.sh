#!/usr/bin/env bash
# The terminal frontend in a real terminal: quillomatic --terminal under tmux (escape-time 0),
# read back with capture-pane (-e for the colours). The menu as text, the slide-show editor,
# F3 DEMO, F2 playing the show on the graphics screen in half blocks with its texts as
# characters, Esc back to the editor, resizes (larger, too small, back), the end by EXIT TO DOS
# and by SIGTERM, each leaving the terminal as it was (the shell's screen, the cursor shown,
# line wrap on, the same stty settings).
#   terminal_tmux_test.sh QUILLOMATIC EXAMPLES_DIR
set -euo pipefail
program=$(realpath "$1")
examples=$(realpath "$2")
work=$(mktemp -d)
socket="quil-terminal-test-$$"
tmux_() { tmux -L "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$examples"/* "$work"/

fail() {
  echo "FAIL: $*" >&2
  echo "--- the pane:" >&2
  tmux_ capture-pane -p -t quil >&2 || true
  exit 1
}

screen() { tmux_ capture-pane -p -t quil; }

# Waits until the pane shows the extended regular expression (the program runs in real time).
await() {
  local pattern=$1 what=$2
  for _ in $(seq 200); do
    if screen | grep -Eq -- "$pattern"; then return 0; fi
    sleep 0.05
  done
  fail "$what: no /$pattern/ on the screen"
}

# The column (from 0) at which the first line holding the text starts showing it.
column_of() {
  screen | grep -m1 -F -- "$1" | awk -v text="$1" '{ print index($0, text) - 1 }'
}

# Starts the program in a new tmux server, in a shell that records the terminal's settings
# before and after and the program's exit status.
start() {
  tmux_ -f /dev/null new-session -d -s quil -x 100 -y 30 -c "$work" \
    "stty -g > stty.before; sh -c 'echo \$\$ > pid; QUIL_TERMINAL_SOUND=none \
     QUIL_TERMINAL_COLOURS=24bit QUIL_SPEED=0 exec \"\$0\" --terminal' '$program'; \
     echo \"status \$?\"; stty -g > stty.after; exec sleep 600"
  tmux_ set-option -g escape-time 0
}

# The terminal is as it was: the status line printed on the shell's screen, no alternate
# screen, the cursor shown, wrap on, the same line settings.
expect_restored() {
  await "^status $1\$" "the program's end"
  [[ $(tmux_ display -p -t quil '#{alternate_on} #{cursor_flag} #{wrap_flag}') == "0 1 1" ]] ||
    fail "alternate screen, cursor and wrap: $(tmux_ display -p -t quil '#{alternate_on} #{cursor_flag} #{wrap_flag}')"
  for _ in $(seq 100); do [[ -s $work/stty.after ]] && break; sleep 0.05; done
  cmp -s "$work/stty.before" "$work/stty.after" || fail "the terminal's settings differ after the end"
}

start
await "HIT +ANY +KEY" "the title's prompt as characters on the graphics screen"
tmux_ send-keys -t quil Enter
await "USE ↑ and ↓ TO MOVE THROUGH MENU" "the main menu"
screen | grep -q "QUIL - GRAPHICS EDITOR" || fail "the menu's first item as text"
screen | grep -q "┌──────" || fail "the menu's frame in the code page's box characters"
[[ $(column_of "USE ↑") == 14 ]] || fail "the 80 x 25 screen centred in 100 columns"

tmux_ send-keys -t quil Down Down Enter
await "1Edit +2Run +3Load" "the slide-show editor's key labels"
await "Slide Show Name:" "the editor's screen"
tmux_ send-keys -t quil F3
await "NAME" "F3's question"
tmux_ send-keys -t quil D E M O Enter
await '0\\T\\3,C\\QUILLOMATIC SLIDE SHOW' "DEMO.SHW's events listed"

tmux_ send-keys -t quil F2
await "QUILLOMATIC SLIDE SHOW" "the show's first text as characters"
await "▀" "the show's picture in half blocks"
# The mark in its bright palette 0 colours (24-bit): half blocks over its yellow, in its green.
colours=$(tmux_ capture-pane -e -p -t quil)
grep -qF $'\x1b[48;2;255;255;85m\xe2\x96\x80' <<<"$colours" || fail "a half block over bright yellow"
grep -qF $'\x1b[38;2;85;255;85m' <<<"$colours" || fail "the mark's bright green"
tmux_ send-keys -t quil Escape
await 'TIME\\COMMAND\\DETAILS' "Esc back to the editor"

tmux_ resize-window -t quil -x 120 -y 40
await "^ {20}1Edit" "the editor centred again in 120 columns"
tmux_ resize-window -t quil -x 70 -y 20
await "needs a terminal of 80 x 25 or more" "a terminal too small says so"
await "this one is 70 x 20" "the size it has"
tmux_ resize-window -t quil -x 100 -y 30
await "^ {10}1Edit" "the editor back at 100 columns"

tmux_ send-keys -t quil F10
await "CONFIRM EXIT TO MAIN MENU" "F10's question"
tmux_ send-keys -t quil y
await "USE ↑ and ↓ TO MOVE THROUGH MENU" "F10 back to the menu"
tmux_ send-keys -t quil Up Enter
await "CONFIRM EXIT TO DOS" "the exit's question"
tmux_ send-keys -t quil y
expect_restored 0

# SIGTERM ends the run in order and gives the terminal back.
tmux_ kill-server
while tmux_ has-session 2>/dev/null; do sleep 0.05; done
rm -f "$work/stty.after" "$work/pid"
start
await "HIT +ANY +KEY" "the title again"
kill -TERM "$(cat "$work/pid")"
expect_restored 0
echo "PASS"
