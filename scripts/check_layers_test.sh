#!/usr/bin/env bash
# The layer check against itself: the real tree passes, and each way of pointing
# an include the wrong way, put into a scratch copy of the tree, makes it fail.
# Usage: scripts/check_layers_test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
check=$PWD/scripts/check_layers.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

scripts/check_layers.sh >/dev/null || { echo "the real tree fails the layer check"; exit 1; }

# Each case: a file, a line to add to it, and what the check must name.
cases=(
    'src/state/game_state.cpp|#include <game/game_flow.hpp>|a floor above'
    'src/state/game_state.cpp|#include "../game/game_flow.hpp"|a floor above'
    'src/state/game_state.cpp|#  include "game/game_flow.hpp"|a floor above'
    'src/state/game_state.cpp|	#	include	<phases/roll_phase.hpp>|a floor above'
    'src/dice/dice.cpp|#include "scoring/score_rules.hpp"|the same floor'
    'src/scoring/score_rules.cpp|#include "dice/dice.hpp"|the same floor'
    'src/highscores/high_score_step.cpp|#include "screens/title_screen.hpp"|the same floor'
    'src/screens/title_screen.cpp|#include "../highscores/high_score_table.hpp"|the same floor'
    'src/coach/coach.cpp|#include "opponents/computer_player.hpp"|the same floor'
    'src/opponents/computer_player.cpp|#include "coach/coach.hpp"|the same floor'
    'src/strategy/strategy_table.cpp|#include "coach/coach.hpp"|a floor above'
    'src/game/game_flow.cpp|#include "platform/terminal/terminal_backend.hpp"|a backend'
    'src/game/game_flow.cpp|#include <platform/sound/tone_player.hpp>|a backend'
    'src/platform/terminal/terminal_backend.cpp|#include "platform/sound/tone_player.hpp"|a backend'
    'src/platform/threads/background_table.cpp|#include "../terminal/key_decoder.hpp"|a backend'
    'src/game/game_flow.cpp|#include "platform/raster/text_raster.hpp"|a floor above'
    'src/platform/raster/text_raster.cpp|#include "platform/web/dom_keys.hpp"|a backend'
    'src/state/game.hpp|class Coach;|a floor above'
    'src/game/game_flow.hpp|  class TerminalBackend;  // only a pointer|a backend'
    'src/records/record_format.cpp|#include "platform/posix/careful_file.hpp"|a floor above'
    'src/highscores/high_score_step.cpp|#include "platform/posix/posix_record_file.hpp"|a floor above'
    'src/platform/posix/history_file.cpp|#include "platform/raster/text_raster.hpp"|the same floor'
    'src/platform/posix/trusted_path.cpp|#include "platform/terminal/write_all.hpp"|a backend'
    'src/console/screen.cpp|#include "support/headless_game.hpp"|outside the game code'
    'tests/game/game_flow_test.cpp|#include "platform/sound/tone_player.hpp"|a backend'
    'tests/dice/dice_test.cpp|#include "phases/roll_phase.hpp"|a floor above'
    'tests/scoring/score_card_test.cpp|#include "strategy/strategy_table.hpp"|a floor above'
    'tests/phases/suggestions_test.cpp|#include "coach/coach.hpp"|a floor above'
    'tests/platform/sound/square_wave_test.cpp|#include "platform/terminal/key_decoder.hpp"|a backend'
    'tests/game/game_flow_test.cpp|#include "screens/recording_backend.hpp"|another folder'"'"'s tests'
    'tests/game/game_flow_test.cpp|#include "app/command_line.hpp"|a floor above'
    'tests/support/headless_game.hpp|#include "platform/threads/background_table.hpp"|a backend'
    'tests/e2e/tmux_session.cpp|#include "game/game_flow.hpp"|not the end-to-end tests'
    'fuzz/high_score_file_input.hpp|#include "platform/terminal/key_decoder.hpp"|a backend'
    'fuzz/key_decoder_input.cpp|#include "support/scratch_directory.hpp"|neither game code nor its own'
    'bench/strategy_bench.cpp|#include "../tests/support/headless_game.hpp"|neither game code nor its own'
    'src/state/game_state.cpp|void Shown(Console& con) { con.PrintAt(1, 1, 15, "x"); }|neither draws nor reads keys'
    'src/state/game.hpp|inline Key Next(Console& con) { return con.ReadKey(); }|neither draws nor reads keys'
    'src/newfloor/thing.cpp|#include "console/screen.hpp"|has no floor'
)

# One copy of the code (without the browser tests' node modules); each case changes
# one file of it and puts the file back afterwards.
mkdir "$scratch/tree"
tar -c --exclude=node_modules src app tests bench fuzz | tar -x -C "$scratch/tree"
failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r file line expected <<<"$entry"
    rm -f "$scratch/original"
    [ -e "$scratch/tree/$file" ] && cp "$scratch/tree/$file" "$scratch/original"
    mkdir -p "$(dirname "$scratch/tree/$file")"
    printf '%s\n' "$line" >>"$scratch/tree/$file"
    if output=$("$check" "$scratch/tree" 2>&1); then
        echo "not caught: '$line' in $file"
        failures=$((failures + 1))
    elif ! grep -F -- "$file" <<<"$output" | grep -qF -- "$expected"; then
        echo "'$line' in $file failed the check, but not with \"$expected\":"
        echo "$output"
        failures=$((failures + 1))
    fi
    # Put back as it was: a new file goes, and with it a folder made for it alone.
    if [ -e "$scratch/original" ]; then
        cp "$scratch/original" "$scratch/tree/$file"
    else
        rm "$scratch/tree/$file"
        rmdir "$(dirname "$scratch/tree/$file")" 2>/dev/null || true
    fi
done

[ $failures -eq 0 ] || exit 1
echo "layer check: the tree passes; each of ${#cases[@]} wrong includes in a copy fails it"
