#!/usr/bin/env bash
# What the boss screen costs with what shows it: the game's CPU ticks (100 a
# second, every thread) beside those of the terminal that draws it, over the
# same seconds, in a real xterm under Xvfb (quintok + xterm + the X server) and
# in a tmux session (quintok + the tmux server; no client attached). The two are
# measured in turns, ROUNDS times each, so that both see the same load; STACKS
# names the ones to measure ("xterm tmux" when left out).
# Usage: bench/boss_screen_stack.sh QUINTOK_EXECUTABLE [SECONDS [ROUNDS [STACKS]]]
set -euo pipefail
usage() { echo "usage: $0 QUINTOK_EXECUTABLE [SECONDS [ROUNDS [STACKS]]]" >&2; exit 2; }
if [ $# -lt 1 ] || [ ! -x "$1" ]; then usage; fi
quintok=$(realpath "$1")
seconds=${2:-10}
rounds=${3:-2}
stacks=${4:-xterm tmux}
[[ "$seconds" =~ ^[1-9][0-9]*$ && "$rounds" =~ ^[1-9][0-9]*$ ]] || usage
for stack in $stacks; do [[ "$stack" =~ ^(xterm|tmux)$ ]] || usage; done
for tool in Xvfb xterm xdotool tmux; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is needed" >&2; exit 2; }
done
work=$(mktemp -d)
xvfb_pid=""
xterm_pid=""
socket="$work/tmux.socket"
cleanup() {
    [ -z "$xterm_pid" ] || kill "$xterm_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    [ ! -S "$socket" ] || tmux -S "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A process's CPU ticks so far, user and system, all its threads.
ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
# Bytes the process has written so far (its in-memory frames included).
written() { awk '/^wchar:/ { print $2 }' "/proc/$1/io"; }
# Runs the game (the words after it) as the process whose pid it leaves in a file.
# shellcheck disable=SC2016  # $$ and $@ are the inner shell's
noting_pid=(sh -c 'echo $$ > "$1"; shift; exec "$@"' sh "$work/pid")
# The game's pid, which noting_pid leaves in a file.
game_pid() {
    for _ in $(seq 50); do [ -s "$1" ] && { cat "$1"; return; }; sleep 0.1; done
    echo "$0: the game did not start" >&2
    exit 1
}

# Measures the given processes (label=pid ...) over the seconds; prints one line.
# The game (the first) must be writing all the while: the boss screen running.
measure() {
    local title=$1 line="" total=0 before=() pid
    shift
    local game=${1#*=}
    local bytes
    bytes=$(written "$game")
    for entry in "$@"; do before+=("$(ticks "${entry#*=}")"); done
    sleep "$seconds"
    local i=0
    for entry in "$@"; do
        pid=${entry#*=}
        local spent=$(($(ticks "$pid") - before[i]))
        total=$((total + spent))
        line+="$(printf '%s %d, ' "${entry%%=*}" "$spent")"
        i=$((i + 1))
    done
    bytes=$((($(written "$game") - bytes) / seconds))
    [ "$bytes" -gt 1000 ] || { echo "$0: the boss screen is not running ($bytes bytes/s)" >&2; exit 1; }
    awk -v title="$title" -v line="$line" -v total="$total" -v seconds="$seconds" 'BEGIN {
        printf "%-18s %stogether %d ticks (%.2f %% of a core) in %d s\n", title, line, total, total / seconds, seconds }'
}

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# Each run in a folder of its own: a game ended by its terminal's going is kept
# as a game in progress, which the next run would offer to continue.
fresh() {
    rm -rf "$work/game" "$work/pid"
    mkdir "$work/game"
}

in_xterm() {
    fresh
    # xterm as it comes, at 80 x 25, at the top left of a screen with no window
    # manager, where the pointer gives it the keyboard.
    xterm -geometry 80x25+0+0 -e "${noting_pid[@]}" "$quintok" --scores "$work/game/QUINTOK.DAT" &
    xterm_pid=$!
    local game
    game=$(game_pid "$work/pid")
    sleep 1
    xdotool mousemove 50 50
    xdotool type --delay 100 1A
    xdotool key Return
    sleep 1
    xdotool key b
    sleep 1
    measure "xterm under Xvfb:" quintok="$game" xterm="$xterm_pid" Xvfb="$xvfb_pid"
    kill "$xterm_pid"
    wait "$xterm_pid" 2>/dev/null || true
    xterm_pid=""
}

in_tmux() {
    fresh
    tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 \
        "${noting_pid[@]}" "$quintok" --scores "$work/game/QUINTOK.DAT"
    local game server
    game=$(game_pid "$work/pid")
    server=$(tmux -S "$socket" display-message -p '#{pid}')
    sleep 1
    tmux -S "$socket" send-keys 1 A Enter
    sleep 1
    tmux -S "$socket" send-keys b
    sleep 1
    tmux -S "$socket" capture-pane -p | grep -qF ' TIDYDISK V6 ' ||
        { echo "$0: the boss screen is not shown in tmux" >&2; exit 1; }
    measure "tmux:" quintok="$game" "tmux server"="$server"
    tmux -S "$socket" kill-server
}

echo "boss screen running, CPU ticks (100 a second) of each process over $seconds s, $rounds rounds in turns"
for _ in $(seq "$rounds"); do
    for stack in $stacks; do "in_$stack"; done
done
