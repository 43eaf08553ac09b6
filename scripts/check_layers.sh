#!/usr/bin/env bash
# Every include points down: a file may include headers of its own floor or of the
# floors below it, never above. Floors, from the bottom: the console, the game
# state, the rules and screens, the phases of a turn, the strategy engine with what
# draws its advice and the computer players, the game flow, the platform's backends,
# and the program's entry in app/.
# Usage: scripts/check_layers.sh (exits 1 and names every upward include)
set -euo pipefail
cd "$(dirname "$0")/.."

floor_of() {
    case $1 in
        console) echo 0 ;;
        state) echo 1 ;;
        dice | scoring | highscores | screens) echo 2 ;;
        phases) echo 3 ;;
        strategy | coach | opponents) echo 4 ;;
        game) echo 5 ;;
        platform) echo 6 ;;
        app) echo 7 ;;
        *) echo "" ;;
    esac
}

status=0
while IFS= read -r file; do
    own=${file#src/}
    own=${own%%/*}
    [ "${file%%/*}" = app ] && own=app
    own_floor=$(floor_of "$own")
    [ -n "$own_floor" ] || { echo "$file: folder '$own' has no floor in $0"; status=1; continue; }
    while IFS= read -r included; do
        folder=${included%%/*}
        floor=$(floor_of "$folder")
        [ -n "$floor" ] || continue
        if [ "$floor" -gt "$own_floor" ]; then
            echo "$file includes \"$included\" from a floor above its own"
            status=1
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find src app -name '*.cpp' -o -name '*.hpp' | sort)

[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
