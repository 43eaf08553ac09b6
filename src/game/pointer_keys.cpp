#include "game/pointer_keys.hpp"

#include <string>
#include <string_view>

#include "console/colours.hpp"
#include "console/cp437.hpp"
#include "phases/scoring_phase.hpp"
#include "scoring/score_card.hpp"

namespace quintok {

namespace {

constexpr int kPromptLastColumn = 36;
constexpr int kCardFirstColumn = 37;
constexpr int kDiceFirstColumn = 3;
constexpr int kDiceLastColumn = 10;
constexpr int kDieBodyColumn = 6;

const Cell& CellAt(const Screen& screen, int row, int column) {
    return screen.At(row, column);
}

bool IsYellow(const Cell& cell) {
    return cell.attribute.Foreground() == kYellow;
}

// The row's text as code page 437 bytes, column 1 at index 0.
std::string RowBytes(const Screen& screen, int row) {
    std::string bytes;
    for (int column = 1; column <= kColumns; ++column)
        bytes.push_back(static_cast<char>(CellAt(screen, row, column).code));
    return bytes;
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The word of letters under the column, or empty.
std::string_view WordAt(std::string_view row_bytes, int column) {
    std::size_t at = static_cast<std::size_t>(column - 1);
    if (at >= row_bytes.size() || !IsLetter(row_bytes[at])) return {};
    std::size_t first = at;
    while (first > 0 && IsLetter(row_bytes[first - 1])) --first;
    std::size_t end = at;
    while (end < row_bytes.size() && IsLetter(row_bytes[end])) ++end;
    return row_bytes.substr(first, end - first);
}

// Whether the column lies inside an occurrence of text on the row.
bool InsideText(std::string_view row_bytes, std::string_view text, int column) {
    const auto at = static_cast<std::size_t>(column - 1);
    for (std::size_t found = row_bytes.find(text); found != std::string_view::npos;
         found = row_bytes.find(text, found + 1))
        if (at >= found && at < found + text.size()) return true;
    return false;
}

// The questions that are answered by a word or a letter.
std::vector<Key> AnswerKeys(std::string_view row_bytes, int column) {
    if (row_bytes.find("Quit / Restart / Continue?") != std::string_view::npos) {
        const std::string_view word = WordAt(row_bytes, column);
        if (word == "Quit" || word == "Restart" || word == "Continue") return {Key(1, word[0])};
    }
    const std::size_t yes_no = row_bytes.find("[Y/N]");
    if (yes_no != std::string_view::npos) {
        const auto at = static_cast<std::size_t>(column - 1);
        if (at == yes_no + 1 || at == yes_no + 3) return {Key(1, row_bytes[at])};
    }
    if (InsideText(row_bytes, "Press any key", column)) return {Key(1, ' ')};
    return {};
}

// A key named on the boss screen's bar or on the title is that key: a phone has no
// Esc, F1 or F3, and no other way out of the disk utility.
std::vector<Key> NamedKeys(std::string_view row_bytes, int column) {
    struct Named {
        std::string_view line;
        std::string_view name;
        Key key;
    };
    static const Named kNamed[] = {
        {"Press Esc key or F3 to terminate Surface Analysis", "Esc", kEscKey},
        {"Press Esc key or F3 to terminate Surface Analysis", "F3", kF3Key},
        {"F1 at any moment shows the rules", "F1", ExtendedKey(scan::kF1)},
        {"Esc at the first question leaves the game", "Esc", kEscKey},
    };
    for (const Named& named : kNamed)
        if (row_bytes.find(named.line) != std::string_view::npos &&
            InsideText(row_bytes, named.name, column))
            return {named.key};
    return {};
}

// A command of a bar: its key in yellow, its name behind it up to the next command.
std::vector<Key> CommandKeys(const Screen& screen, int row, int column) {
    if (row < 22 || row > 24 || column > kPromptLastColumn) return {};
    int start = 0;  // the first yellow cell of the command under the click
    int end = 0;    // its last non-blank cell
    for (int c = 1; c <= kPromptLastColumn; ++c) {
        const Cell& cell = CellAt(screen, row, c);
        const bool starts =
            IsYellow(cell) && cell.code != ' ' && (c == 1 || !IsYellow(CellAt(screen, row, c - 1)));
        if (starts && c > column) break;
        if (starts) start = end = c;
        if (start > 0 && cell.code != ' ') end = c;
    }
    if (start == 0 || column > end) return {};
    std::string key_text;
    for (int c = start; c <= end && IsYellow(CellAt(screen, row, c)); ++c)
        key_text.push_back(static_cast<char>(CellAt(screen, row, c).code));
    if (key_text == "↑↓"_cp437.view()) {
        const std::uint8_t code = CellAt(screen, row, column).code;
        if (code == "↑"_cp437.view()[0]) return {kUpKey};
        if (code == "↓"_cp437.view()[0]) return {kDownKey};
        return {};
    }
    if (key_text == "◄┘"_cp437.view()) return {kEnterKey};
    if (key_text.size() == 1 && IsLetter(key_text[0])) return {key_text};
    return {};
}

bool RollCommandsShown(const Screen& screen) {
    return RowBytes(screen, 22).starts_with("1-5") && IsYellow(CellAt(screen, 22, 1));
}

bool ScoringCommandsShown(const Screen& screen) {
    const Cell& enter = CellAt(screen, 23, 21);
    return enter.code == "◄"_cp437.view()[0] && IsYellow(enter);
}

// Die 1 stands on rows 2 to 4, die 5 on rows 18 to 20; the row above each belongs to it.
std::vector<Key> DieKeys(const Screen& screen, int row, int column) {
    if (column < kDiceFirstColumn || column > kDiceLastColumn || row < 1 || row > 20) return {};
    if (!RollCommandsShown(screen)) return {};
    const int die = (row - 1) / 4 + 1;
    if (CellAt(screen, 4 * die - 2, kDieBodyColumn).attribute.Background() == kBlue) return {};
    return {Key(1, static_cast<char>('0' + die))};
}

std::vector<Key> BoxKeys(const Game& game, int row, int column) {
    const Screen& screen = game.con.GetScreen();
    if (column < kCardFirstColumn || !ScoringCommandsShown(screen)) return {};
    // The cursor goes back to the player's box with the next key: the click only
    // closes the hint, as H does, rather than act from the wrong box.
    if (game.advisor->HintMovedTheCursor()) return {Key("H")};
    const GameState& state = game.state;
    const int p = state.CurrentPlayer;
    int target = 0;
    int cursor = 0;
    for (int box = 1; box <= slot::kLastBox; ++box) {
        if (state.Score(box, p) != EmptySlot) continue;
        if (state.CategoryRow[box] == row) target = box;
        if (CellAt(screen, state.CategoryRow[box], ValueCellColumn(p)).attribute.Background() ==
            kMagenta)
            cursor = box;
    }
    if (target == 0 || cursor == 0) return {};
    if (target == cursor) return {kEnterKey};
    // The cursor walks over the open boxes only; the shorter way round is taken.
    std::vector<Key> down, up;
    for (int box = cursor; box != target; box = NextOpenBox(state, p, box, +1))
        down.push_back(kDownKey);
    for (int box = cursor; box != target; box = NextOpenBox(state, p, box, -1))
        up.push_back(kUpKey);
    return up.size() < down.size() ? up : down;
}

}  // namespace

std::vector<Key> KeysForClick(const Game& game, int row, int column) {
    const Screen& screen = game.con.GetScreen();
    if (row < 1 || row > kRows || column < 1 || column > kColumns) return {};
    const std::string row_bytes = RowBytes(screen, row);
    if (auto keys = AnswerKeys(row_bytes, column); !keys.empty()) return keys;
    if (auto keys = NamedKeys(row_bytes, column); !keys.empty()) return keys;
    if (auto keys = CommandKeys(screen, row, column); !keys.empty()) return keys;
    if (auto keys = DieKeys(screen, row, column); !keys.empty()) return keys;
    return BoxKeys(game, row, column);
}

}  // namespace quintok
