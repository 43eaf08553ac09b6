#!/usr/bin/env bash
# The game in a real xterm under Xvfb, where xterm is the only terminal emulator:
# - started from the desktop menu (GLib's launcher, as GNOME's and others' menus
#   start an entry), it opens at 80 x 25 and shows the title, not the request;
# - an entry that lets the desktop open the terminal (Terminal=true) gets xterm's
#   default 80 x 24, and xterm's default refuses the window operation: the game
#   shows the request to enlarge, as in tmux's panes;
# - an xterm of 80 x 24 that honours window operations grows to 80 x 25 and shows
#   the title, and is 80 x 24 again after the game, after a crash and while the
#   game is stopped by Ctrl-Z (80 x 25 again once continued, or at once where
#   no shell can stop it); a window the player resized during the game keeps the
#   player's size.
# Usage: tests/xterm/window_fit_test.sh QUINTOK_EXECUTABLE
set -euo pipefail
quintok=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

# The programs the game and the launcher find on PATH: xterm as the only terminal
# emulator, and a stand-in named quintok, found as an installed game's would be,
# that notes the terminal's size around the real program.
mkdir "$work/bin"
for tool in xterm bash sh stty tty cat rm sleep; do ln -s "$(command -v "$tool")" "$work/bin/"; done
cat >"$work/bin/quintok" <<WRAPPER
#!/bin/bash
# The menu's command is the real program's, under the name the window runs again.
[ "\$1" = --new-window ] && exec -a quintok "$quintok" "\$@"
# Job control, as in a shell at a prompt: the game runs in a process group of
# its own, so that Ctrl-Z stops it (status 148) and fg continues it. Without it,
# as when a terminal runs the game itself, the kernel drops the stop.
[ -n "\${NO_JOB_CONTROL:-}" ] || set -m
tty > "\$CASE/tty"
stty size > "\$CASE/size.before"
# xterm applies a resize shortly after the bytes arrive
settle() { for i in 1 2 3 4 5 6 7 8 9 10; do [ "\$(stty size)" = "\$(cat "\$CASE/size.before")" ] && break; sleep 0.1; done; }
sh -c 'echo \$\$ > "\$CASE/pid"; exec "\$0" "\$@"' "$quintok" --scores "\$CASE/QUINTOK.DAT" "\$@"
status=\$?
while [ "\$status" -eq 148 ]; do
    settle
    stty size > "\$CASE/size.stopped"
    until [ -e "\$CASE/continue" ]; do sleep 0.1; done
    rm "\$CASE/continue"
    fg >/dev/null
    status=\$?
done
echo "\$status" > "\$CASE/status"
settle
stty size > "\$CASE/size.after"
WRAPPER
chmod +x "$work/bin/quintok"

entry="$source_dir/packaging/quintok.desktop"
# The same entry with the terminal left to the desktop.
sed -e 's/^Terminal=.*/Terminal=true/' -e 's/^Exec=.*/Exec=quintok/' "$entry" >"$work/terminal.desktop"

failures=0
fail() { echo "FAIL ($1): $2"; failures=$((failures + 1)); }

# Waits up to five seconds for a file to hold text.
wait_for() {
    local file=$1 text=$2
    for _ in $(seq 50); do
        grep -aqF -- "$text" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Runs one case: `start` (words) opens the window, xterm with the resources
# `allow` gives window operations; the game in it is ended by SIGTERM once
# `shown` is on its screen, after `during` (a command, run with the case's
# folder) if given. xterm logs its screen through its resources, as those of any
# xterm the case opens are read from XENVIRONMENT.
run_case() {
    local name=$1 allow=$2 start=$3 shown=$4 during=${5:-}
    export CASE="$work/$name"
    mkdir "$CASE"
    printf 'XTerm*logging: true\nXTerm*logFile: %s\nXTerm*allowWindowOps: %s\n' \
        "$CASE/screen.log" "$allow" >"$CASE/resources"
    # shellcheck disable=SC2086
    XENVIRONMENT="$CASE/resources" PATH="$work/bin" $start >"$CASE/start.log" 2>&1 &
    local start_pid=$!
    if ! wait_for "$CASE/screen.log" "$shown"; then
        fail "$name" "\"$shown\" never shown; the terminal got: $(tr -c '[:print:]' ' ' <"$CASE/screen.log" 2>/dev/null | head -c 300) $(cat "$CASE/start.log")"
    fi
    [ -n "$during" ] && "$during" "$CASE"
    kill -TERM "$(cat "$CASE/pid")" 2>/dev/null || true
    wait_for "$CASE/size.after" " " || fail "$name" "the game did not end"
    wait "$start_pid" 2>/dev/null || true
}
menu="$(command -v gio) launch"
title="How many players? (1-4)"

run_case menu false "$menu $entry" "$title"
grep -aqF "Please enlarge" "$work/menu/screen.log" && fail menu "the request was shown"
[ "$(cat "$work/menu/size.before")" = "25 80" ] || fail menu "the window opened at $(cat "$work/menu/size.before"), not 25 80"

run_case refused false "$menu $work/terminal.desktop" "Please enlarge the window to 80 x 25 (it is 80 x 24)."
[ "$(cat "$work/refused/size.after")" = "24 80" ] || fail refused "the window is $(cat "$work/refused/size.after") after the game"

honouring="xterm -e quintok"
run_case grows true "$honouring" "$title"
grep -aqF "Please enlarge" "$work/grows/screen.log" && fail grows "the request was shown"
[ "$(cat "$work/grows/size.before")" = "24 80" ] || fail grows "xterm opened at $(cat "$work/grows/size.before"), not 24 80"
[ "$(cat "$work/grows/size.after")" = "24 80" ] || fail grows "the window is $(cat "$work/grows/size.after") after the game, not 24 80"

# The player makes the window 30 x 90 during the game: it stays so.
resize_by_player() { printf '\033[8;30;90t' >"$(cat "$1/tty")"; sleep 0.5; }
run_case resized true "$honouring" "$title" resize_by_player
[ "$(cat "$work/resized/size.after")" = "30 90" ] || fail resized "the window is $(cat "$work/resized/size.after") after the game, not the player's 30 90"

# Ctrl-Z: the window is 80 x 24 while the game is stopped, 80 x 25 again once
# it is continued, and 80 x 24 after the game.
suspend_and_continue() {
    kill -TSTP "$(cat "$1/pid")"
    wait_for "$1/size.stopped" " " || { fail suspended "the game did not stop"; return; }
    [ "$(cat "$1/size.stopped")" = "24 80" ] || fail suspended "the window is $(cat "$1/size.stopped") while the game is stopped, not 24 80"
    touch "$1/continue"
    for _ in $(seq 50); do [ "$(stty -F "$(cat "$1/tty")" size)" = "25 80" ] && return; sleep 0.1; done
    fail suspended "the window is $(stty -F "$(cat "$1/tty")" size) once the game is continued, not 25 80"
}
run_case suspended true "$honouring" "$title" suspend_and_continue
[ "$(cat "$work/suspended/size.after")" = "24 80" ] || fail suspended "the window is $(cat "$work/suspended/size.after") after the game, not 24 80"

# Ctrl-Z where no shell can continue the game: it goes on, at 80 x 25.
suspend_without_shell() {
    kill -TSTP "$(cat "$1/pid")"
    for _ in $(seq 50); do
        [ "$(grep -aoF "$title" "$1/screen.log" | wc -l)" -ge 2 ] && [ "$(stty -F "$(cat "$1/tty")" size)" = "25 80" ] && return
        sleep 0.1
    done
    fail unstoppable "the title was not shown again at 80 x 25 (the window is $(stty -F "$(cat "$1/tty")" size))"
}
export NO_JOB_CONTROL=1
run_case unstoppable true "$honouring" "$title" suspend_without_shell
unset NO_JOB_CONTROL
grep -aqF "Please enlarge" "$work/unstoppable/screen.log" && fail unstoppable "the request was shown"

# A crash (a fault of the program) gives the window back too.
crash() { kill -SEGV "$(cat "$1/pid")"; }
run_case crashed true "$honouring" "$title" crash
[ "$(cat "$work/crashed/status")" = "139" ] || fail crashed "the game ended with status $(cat "$work/crashed/status"), not by its crash"
[ "$(cat "$work/crashed/size.after")" = "24 80" ] || fail crashed "the window is $(cat "$work/crashed/size.after") after the crash, not 24 80"

[ "$failures" -eq 0 ] || exit 1
echo "xterm under Xvfb: the desktop menu opens the game at 80 x 25 on its title; a terminal the desktop opens at 80 x 24 that refuses the resize shows the request; one that honours it grows to the title and is 80 x 24 again after the game, a crash and while stopped by Ctrl-Z (80 x 25 once continued, at once where no shell can stop it); the player's own size kept"
