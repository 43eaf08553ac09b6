#!/usr/bin/env bash
# Every include points down. Floors of src/, from the bottom:
#   0 console   1 state   2 dice, scoring, highscores, screens   3 phases, records
#   4 strategy  5 coach, opponents   6 game
#   7 platform/raster, platform/posix (what backends share)   8 platform/<backend>   9 app
# A folder may include its own headers and those of lower floors, never a folder of
# its own floor or above: the folders of one floor do not know each other. The
# coach and the computer players stand on the strategy engine, so they are a floor
# above it. The shared platform floor holds what more than one backend or program
# needs and no device: the VGA text raster (raster) and the files on disk with the
# high-score file's rules (posix). Each backend (platform/terminal, platform/sound,
# platform/threads, platform/web, ...) is included only by app/, bench/, fuzz/ and
# its own tests in tests/platform/<it>.
# The other trees:
#   tests/X      what X may include, tests/X itself, tests/support, fuzz/, game/ and
#                the shared platform floor: the flow drives whole games in a test of
#                any floor, on real files as the programs do (a test is no one's
#                dependency, so this closes no loop); never a backend but its own,
#                never app/ but from tests/app
#   tests/e2e    itself, tests/support, and the data and constants of console/ and
#                state/ (it drives the built program and links none of the code)
#   tests/support  the shared harness: the whole game on the headless console, so
#                everything below the backends, and itself; never a backend
#   fuzz/        every src/ folder but app/, and itself; a test that includes a
#                fuzz/ header answers for what that header includes, as if it were
#                its own include
#   bench/       every src/ folder but app/, and itself
# Every form counts: "a/b.hpp", <a/b.hpp>, "../a/b.hpp", "# include". An include
# is resolved as the compiler does, from the including file's folder first, then
# from src/, tests/, fuzz/ and the top. A forward declaration (class X; struct X;)
# points where X is defined: it passes when a folder the file may include defines a
# class of that name (namespaces are not told apart), and is named when every
# definition stands where the file may not reach; a name defined nowhere in the
# tree (a library's) is not checked. And state/ holds data and interfaces only:
# it calls no console operation that draws or reads a key.
# Usage: scripts/check_layers.sh [tree] (exits 1 and names every include that
# does not point down)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

files=$(find src app tests bench fuzz -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) 2>/dev/null | sort)

status=0
awk -v files="$files" '
function normalise(path,    parts, n, i, out, k, result) {
    n = split(path, parts, "/")
    k = 0
    for (i = 1; i <= n; ++i) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (k > 0) --k; else return ""; continue }
        out[++k] = parts[i]
    }
    result = ""
    for (i = 1; i <= k; ++i) result = result (i > 1 ? "/" : "") out[i]
    return result
}
function directory_of(path) {
    return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "."
}
# The folder a file belongs to: src/X -> X, src/platform/X -> platform/X,
# tests/X -> tests/X, tests/platform/X -> tests/platform/X, app, bench, fuzz.
function unit_of(path,    p, n) {
    n = split(path, p, "/")
    if (p[1] == "src") return p[2] == "platform" && n > 3 ? "platform/" p[3] : p[2]
    if (p[1] == "tests") return p[2] == "platform" && n > 3 ? "tests/platform/" p[3] : "tests/" p[2]
    return p[1]
}
function floor_of(unit) {
    if (unit == "console") return 0
    if (unit == "state") return 1
    if (unit ~ /^(dice|scoring|highscores|screens)$/) return 2
    if (unit ~ /^(phases|records)$/) return 3
    if (unit == "strategy") return 4
    if (unit ~ /^(coach|opponents)$/) return 5
    if (unit == "game") return 6
    if (is_shared_platform(unit)) return 7
    if (unit ~ /^platform\/[^\/]+$/) return 8
    if (unit == "app") return 9
    return -1
}
function is_shared_platform(unit) { return unit ~ /^platform\/(raster|posix)$/ }
function is_code_unit(unit) { return floor_of(unit) >= 0 }
function is_backend(unit) { return unit ~ /^platform\// && !is_shared_platform(unit) }
# Why "from" may not include "to", or "" when it may.
function refusal(from, to,    tested) {
    if (from == to) return ""
    if (is_code_unit(from)) {
        if (!is_code_unit(to)) return "outside the game code"
        if (is_backend(to) && from != "app") return "a backend, for app/, bench/, fuzz/ and its own tests only"
        if (floor_of(to) == floor_of(from)) return "a folder of the same floor"
        if (floor_of(to) > floor_of(from)) return "a floor above"
        return ""
    }
    if (from == "bench" || from == "fuzz") {
        if (is_code_unit(to) && to != "app") return ""
        return "neither game code nor its own"
    }
    if (from == "tests/support") {
        if (is_code_unit(to) && !is_backend(to) && to != "app") return ""
        return is_backend(to) ? "a backend, which the shared test support must not reach" : "not below the backends"
    }
    if (from == "tests/e2e")
        return to ~ /^(tests\/support|console|state)$/ ? "" : "not the end-to-end tests'\'' own, the test support or the data of console/ and state/"
    if (from ~ /^tests\//) {
        tested = substr(from, 7)
        if (!is_code_unit(tested)) return "from a test folder with no folder of src/ or app/ to test"
        if (to == "tests/support" || to == "fuzz" || to == "game" || is_shared_platform(to)) return ""
        if (to ~ /^tests\//) return "another folder'\''s tests"
        if (!is_code_unit(to)) return "neither game code nor test support"
        return refusal(tested, to)
    }
    return "from a folder with no floor"
}
function resolve(file, name, quoted,    roots, i, candidate) {
    if (quoted) {
        candidate = normalise(directory_of(file) "/" name)
        if (candidate in exists) return candidate
    }
    split("src tests fuzz .", roots, " ")
    for (i = 1; i <= 4; ++i) {
        candidate = normalise(roots[i] "/" name)
        if (candidate in exists) return candidate
    }
    return ""
}
function report(file, written, target, unit, reason) {
    printf "%s includes %s (%s): %s\n", file, written, unit_of(target), reason
    failed = 1
}
BEGIN {
    count = split(files, list, "\n")
    for (i = 1; i <= count; ++i) if (list[i] != "") exists[list[i]] = 1
    for (i = 1; i <= count; ++i) {
        file = list[i]
        if (file == "") continue
        edges[file] = 0
        line_number = 0
        while ((getline line < file) > 0) {
            ++line_number
            if (line ~ /^[ \t]*(class|struct)[ \t]+[A-Za-z_][A-Za-z_0-9]*[ \t]*;/) {
                name = line
                sub(/^[ \t]*(class|struct)[ \t]+/, "", name)
                sub(/[^A-Za-z_0-9].*$/, "", name)
                k = ++declarations[file]
                declared_name[file, k] = name
                declared_line[file, k] = line_number
            } else if (line ~ /^[ \t]*(class|struct)[ \t]+[A-Za-z_][A-Za-z_0-9]*([ \t]+final)?[ \t]*(:[^:]|\{|$)/) {
                name = line
                sub(/^[ \t]*(class|struct)[ \t]+/, "", name)
                sub(/[^A-Za-z_0-9].*$/, "", name)
                defined_in[name] = defined_in[name] " " unit_of(file)
            }
            if (line !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) continue
            quoted = line ~ /^[ \t]*#[ \t]*include[ \t]*"/
            name = line
            sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", name)
            sub(/[>"].*$/, "", name)
            target = resolve(file, name, quoted)
            if (target == "") continue
            k = ++edges[file]
            edge_target[file, k] = target
            edge_text[file, k] = (quoted ? "\"" name "\"" : "<" name ">")
        }
        close(file)
        if (file ~ /^src\/state\//) {
            # state/ holds data and interfaces: no drawing, no reading of keys.
            line_number = 0
            while ((getline line < file) > 0) {
                ++line_number
                if (line ~ /^[ \t]*\/\//) continue
                if (match(line, /(PrintAt|PrintText|SetColour|ClearScreen|Locate|SaveScreen|RestoreScreen|ReadKey|WaitKey|GetKeyFrom|GetYesNo|EnterInitials|ClearPromptLines|DrawCommandBar|Tone|Beep|Present)[ \t]*\(/)) {
                    printf "%s:%d calls %s: state/ neither draws nor reads keys\n", file, line_number, substr(line, RSTART, RLENGTH - 1)
                    failed = 1
                }
            }
            close(file)
        }
    }
    for (i = 1; i <= count; ++i) {
        file = list[i]
        if (file == "") continue
        from = unit_of(file)
        if (!is_code_unit(from) && from !~ /^(bench|fuzz|tests\/.*)$/) {
            printf "%s: folder %s has no floor in scripts/check_layers.sh\n", file, from
            failed = 1
            continue
        }
        for (k = 1; k <= declarations[file]; ++k) {
            name = declared_name[file, k]
            if (!(name in defined_in)) continue
            places = split(substr(defined_in[name], 2), place, " ")
            reason = ""
            for (j = 1; j <= places; ++j) {
                reason = refusal(from, place[j])
                if (reason == "") break
                refused = place[j]
            }
            if (reason != "") {
                printf "%s:%d declares %s, defined in %s: %s\n", file, declared_line[file, k], name, refused, reason
                failed = 1
            }
        }
        for (k = 1; k <= edges[file]; ++k) {
            target = edge_target[file, k]
            reason = refusal(from, unit_of(target))
            if (reason != "") { report(file, edge_text[file, k], target, from, reason); continue }
            # What a fuzz/ header includes counts as included by whoever includes it.
            if (from != "fuzz" && unit_of(target) == "fuzz") {
                delete seen
                queue_length = 1; queue[1] = target; seen[target] = 1
                for (q = 1; q <= queue_length; ++q) {
                    inner = queue[q]
                    for (j = 1; j <= edges[inner]; ++j) {
                        next_target = edge_target[inner, j]
                        if (next_target in seen) continue
                        seen[next_target] = 1
                        if (unit_of(next_target) == "fuzz") { queue[++queue_length] = next_target; continue }
                        reason = refusal(from, unit_of(next_target))
                        if (reason != "")
                            report(file, edge_text[file, k] " (" target "), which includes " next_target, next_target, from, reason)
                    }
                }
            }
        }
    }
    exit failed
}' || status=1

[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
