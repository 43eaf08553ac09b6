/*
 * Shows the kept games as a list to review from, or as a page of statistics, and translates clicks
 * on these screens into keys. Both screens first need the games read from the record text and then
 * the strategy table; when either is not to be had, a notice says why and the screen ends. After
 * that each loops: draw everything anew, wait for a key, leave on Esc, else move. The list
 * publishes a meaning for its rows, and the click translation reads those same marks back from the
 * screen.
 */
#include "game/past_games.hpp"

#include <algorithm>
#include <string>

#include "coach/coach_unavailable.hpp"
#include "coach/record_statistics.hpp"
#include "console/click_text.hpp"
#include "console/colours.hpp"
#include "console/command_bar.hpp"
#include "console/cp437.hpp"
#include "console/prompts.hpp"
#include "game/record_review.hpp"
#include "records/record_format.hpp"

namespace quintok {

namespace {

constexpr int kBarRow = 24;
// The list takes rows 4 to 18, with its column heads on row 3 and the "1 to 15 of 40" line on row
// 19.
constexpr int kListTop = 4;
// Few enough that a click on any of them is at most a queue's worth of keys.
constexpr int kListRows = 15;
// Text fills rows 3 to 21, clear of the title above and the bar below.
constexpr int kTextTop = 3;
constexpr int kTextRows = 19;
constexpr int kMarkColumn = 2;
constexpr auto kUpDown = "↑↓"_cp437;
constexpr auto kEnter = "◄┘"_cp437;
constexpr auto kMark = "►"_cp437;

constexpr Command kListBar[] = {
    {kBarRow, 1, kUpDown, " Choose"}, {kBarRow, 12, "PgUp", ""}, {kBarRow, 17, "PgDn", " Page"},
    {kBarRow, 29, "Home", ""},        {kBarRow, 34, "End", ""},  {kBarRow, 41, kEnter, " Review"},
    {kBarRow, 53, "Esc", " Back"},
};
constexpr Command kTextBar[] = {
    {kBarRow, 1, kUpDown, " Scroll"},
    {kBarRow, 12, "PgUp", ""},
    {kBarRow, 17, "PgDn", " Page"},
    {kBarRow, 29, "Esc", " Back"},
};

void BlankScreen(Console& con, std::string_view title) {
    con.SetColour(kBrightWhite, kBlue, kBlue);
    con.ClearScreen();
    con.PrintAt(1, 0, kYellow, title);
}

// A screen of a few lines, until a key.
void Notice(Console& con, std::string_view title, const std::vector<std::string>& lines) {
    BlankScreen(con, title);
    int row = 11;
    for (const std::string& line : lines) con.PrintAt(row++, 0, kBrightWhite, line);
    con.PrintAt(kBarRow, 0, kLightGrey, "Press any key to go back.");
    // A phone has no keys: a tap anywhere goes back.
    for (int r = 1; r <= kRows; ++r) con.Publish(r, 1, kColumns, ClickMeaning(kEscKey));
    // Which key it was does not matter, so the tap's Esc serves as well as another.
    con.WaitForKey();
}

// The table, worked out first when it is not ready yet (the page's first visit);
// none, with the screen saying why, when it cannot be had.
const StrategyTable* ReadyTable(Console& con, std::string_view title, StrategyTableSource& table) {
    // No table and no failure means that it is still being worked out; a table at hand or a known
    // failure needs no waiting screen.
    if (table.TryGet() == nullptr && !table.Failure()) {
        BlankScreen(con, title);
        con.PrintAt(12, 0, kLightCyan, "The coach is working out its table: a moment, please.");
        // Shown before Wait, which holds the program until the table is there or has failed.
        con.Present();
    }
    if (const StrategyTable* ready = table.Wait()) return ready;
    // A table missing without a stated failure is reported as out of memory.
    Notice(con, title, CoachUnavailableLines(table.Failure().value_or(kTableOutOfMemory)));
    return nullptr;
}

// The record, or none with the screen saying why.
std::optional<std::vector<GameRecord>> GamesOf(Console& con, std::string_view title,
                                               std::optional<std::string_view> text) {
    // No text at all is a different case from a text that holds no games, which gets its own
    // notice below.
    if (!text) {
        Notice(con, title, {"The games kept cannot be used: Load games replaces them."});
        return std::nullopt;
    }
    RecordReading reading = ReadGameRecords(*text);
    if (reading.error) {
        Notice(con, title, {"The games kept cannot be read:", reading.error->Describe() + "."});
        return std::nullopt;
    }
    if (reading.games.empty()) {
        Notice(con, title, {"No game is kept yet: every game played to its end will be."});
        return std::nullopt;
    }
    // A member of a local is not moved by itself on return; without the move the whole list would
    // be copied.
    return std::move(reading.games);
}

// Fills up on the left, so numbers line up at their last digit: "7" in width 4 gets three spaces
// before it. Longer text stays whole.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// "  3  2026-12-25 21:04  AB 231  CP1:best 280": its number as --review counts.
std::string ListLine(int number, const GameRecord& record) {
    const std::string& date = record.date;
    // Takes the first 10 characters as the day and 5 from position 11 as the time, dropping the
    // separator and whatever follows the minutes. A date under 16 characters is shown as it
    // stands, since cutting it could reach past its end.
    std::string line = Padded(std::to_string(number), 4) + "  " +
                       (date.size() >= 16 ? date.substr(0, 10) + " " + date.substr(11, 5) : date);
    for (std::size_t i = 0; i < record.players.size(); ++i) {
        const RecordedPlayer& player = record.players[i];
        line += "  " + player.initials;
        if (player.seat == Seat::kComputerBest) line += ":best";
        if (player.seat == Seat::kComputerEasy) line += ":easy";
        // A record may hold fewer totals than players; the rest are listed without one.
        if (i < record.totals.size()) line += " " + std::to_string(record.totals[i]);
    }
    return line;
}

// Both chosen and top count from 0 at the newest game. The caller keeps chosen within the 15 rows
// from top, so that a cursor row is on the screen for clicks to measure from.
void DrawList(Console& con, const std::vector<GameRecord>& games, int chosen, int top) {
    const auto count = static_cast<int>(games.size());
    BlankScreen(con, "The " + std::to_string(count) + (count == 1 ? " game" : " games") +
                         " kept, the newest first");
    con.PrintAt(kListTop - 1, 3, kLightCyan, "No.  Date (UTC)        Players and totals");
    for (int i = top; i < std::min(count, top + kListRows); ++i) {
        const int row = kListTop + i - top;
        const bool here = i == chosen;
        con.SetColour(std::nullopt, here ? kCyan : kBlue);
        // Spaces across the whole row first, so that the cursor's bar reaches both edges and not
        // just as far as the text.
        con.PrintAt(row, 1, here ? kBlack : kBrightWhite, std::string(kColumns, ' '));
        if (here) con.PrintAt(row, kMarkColumn, kBlack, kMark.view());
        con.PrintAt(row, 3, here ? kBlack : kBrightWhite,
                    ListLine(i + 1, games[static_cast<std::size_t>(count - 1 - i)]));
        // The chosen game is reviewed at a click, another one chosen.
        CellMeaning line = here ? ClickMeaning(kEnterKey) : CellMeaning{};
        // PastGamesKeysForClick looks for these two marks: it counts the rows from a clicked
        // kChoice to the kCursor.
        line.mark = here ? Mark::kCursor : Mark::kChoice;
        con.Publish(row, 1, kColumns, line);
    }
    // The last row drawn may have been the cursor's, and its cyan ground would run on into the
    // lines below.
    con.SetColour(std::nullopt, kBlue);
    if (count > kListRows)
        con.PrintAt(kListTop + kListRows, 3, kLightGrey,
                    std::to_string(top + 1) + " to " +
                        std::to_string(std::min(count, top + kListRows)) + " of " +
                        std::to_string(count));
    DrawCommandBar(con, kListBar, false);
    con.PublishView(View::kGameList);
}

// Where a key moves a cursor over `count` lines with `page` on the screen.
int Moved(const Key& key, int at, int count, int page) {
    if (key == kUpKey) --at;
    if (key == kDownKey) ++at;
    if (key == kPageUpKey) at -= page;
    if (key == kPageDownKey) at += page;
    if (key == kHomeKey) at = 0;
    if (key == kEndKey) at = count - 1;
    // Steps past either end stop there: PgDn from 10 among 20 lines, 15 to a page, makes 25 and
    // lands on 19. An empty list gives 0, and a key that moves nothing returns the place
    // unchanged.
    return std::clamp(at, 0, std::max(count - 1, 0));
}

// --stats' table, broken for 80 columns where its lines are longer: every
// player's games first, then the people's points lost and luck.
std::vector<std::string> StatisticsLines(const std::vector<PlayerStatistics>& players) {
    const std::string text = StatisticsText(players);
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find('\n', from);
        // For a last line without a line break the length is huge, and substr cuts it at the end
        // of the text. A closing line break adds no empty line, as the loop has then reached the
        // end.
        lines.push_back(text.substr(from, end - from));
        from = end == std::string::npos ? text.size() : end + 1;
    }
    // The head line tells where to cut the others, so this relies on its column names. Everything
    // from "  Lost" on goes to the second block, behind a repeat of the name column, which ends
    // two characters before "Games". Without a "  Lost" column split is npos, and the lines stay
    // whole with no second block.
    const std::size_t split = lines.front().find("  Lost");
    const std::size_t name_width = lines.front().find("Games") - 2;
    std::vector<std::string> shown, people;
    for (const std::string& line : lines) {
        shown.push_back(line.substr(0, split));
        if (line.size() > split) people.push_back(line.substr(0, name_width) + line.substr(split));
    }
    // The head line itself counts as one, so the second block needs at least one player's line to
    // appear.
    if (people.size() > 1) {
        shown.push_back("");
        shown.insert(shown.end(), people.begin(), people.end());
    }
    return shown;
}

}  // namespace

void ReviewPastGames(Console& con, std::optional<std::string_view> record_text,
                     StrategyTableSource& table) {
    constexpr std::string_view kTitle = "Review";
    const std::optional<std::vector<GameRecord>> games = GamesOf(con, kTitle, record_text);
    if (!games) return;
    // Asked for after the games, so that nobody waits for the table when there is nothing to
    // review.
    const StrategyTable* ready = ReadyTable(con, kTitle, table);
    if (ready == nullptr) return;
    const auto count = static_cast<int>(games->size());
    int chosen = 0;
    int top = 0;
    for (;;) {
        top = std::clamp(top, chosen - kListRows + 1, chosen);
        DrawList(con, *games, chosen, top);
        const Key key = con.WaitForKey();
        if (key == kEscKey) return;
        if (key == kEnterKey || key == " ") {
            // A game of its own on the same console, made anew for each review, so that nothing of
            // one carries over into the next.
            Game review{con, {}, nullptr};
            ReviewRecordedGame(review, (*games)[static_cast<std::size_t>(count - 1 - chosen)],
                               *ready);
        }
        // Enter and space move nothing, so the list comes back from a review with the same game
        // chosen.
        chosen = Moved(key, chosen, count, kListRows);
    }
}

void ShowPastStatistics(Console& con, std::optional<std::string_view> record_text,
                        StrategyTableSource& table) {
    constexpr std::string_view kTitle = "Statistics";
    const std::optional<std::vector<GameRecord>> games = GamesOf(con, kTitle, record_text);
    if (!games) return;
    const StrategyTable* ready = ReadyTable(con, kTitle, table);
    if (ready == nullptr) return;
    const std::vector<std::string> lines = StatisticsLines(GatherStatistics(*ready, *games));
    // The top line at which the end of the text sits on the last row: 40 lines less 19 gives 21.
    // Text that fits on one screen gives 0 and does not scroll.
    const int last_top = std::max(0, static_cast<int>(lines.size()) - kTextRows);
    int top = 0;
    for (;;) {
        BlankScreen(con, kTitle);
        for (int row = 0; row < kTextRows; ++row) {
            const auto i = static_cast<std::size_t>(top + row);
            if (i >= lines.size()) break;
            con.PrintAt(kTextTop + row, 1,
                        lines[i].starts_with("Player") ? kLightCyan : kBrightWhite, lines[i]);
        }
        DrawCommandBar(con, kTextBar, false);
        const Key key = con.WaitForKey();
        if (key == kEscKey) return;
        // What moves here is the top line, which has last_top + 1 places, and not a cursor over
        // the lines; the text thus never scrolls beyond its last full screen.
        top = std::min(Moved(key, top, last_top + 1, kTextRows), last_top);
    }
}

std::vector<Key> PastGamesKeysForClick(const Screen& screen, int row, int column) {
    if (row < 1 || row > kRows || column < 1 || column > kColumns) return {};
    const CellMeaning& meaning = screen.At(row, column).meaning;
    // A key given to the cell itself comes first. This covers the commands of the bars and the
    // cursor's own row, which stands for Enter.
    if (Key key = ClickKeyOf(meaning); !key.empty()) return {key};
    // A review steps on, as a key does there.
    if (screen.view == View::kReview) return ReviewKeysForClick(screen, row, column);
    if (meaning.mark != Mark::kChoice) return {};
    // Finds the cursor's row in the clicked column, which works because the list marks its rows
    // over their full width. With the cursor on row 6, a click on row 9 gives three Down keys and
    // one on row 4 two Up keys. The click only chooses; a second one on the same row then opens
    // the review.
    for (int r = 1; r <= kRows; ++r) {
        if (screen.At(r, column).meaning.mark != Mark::kCursor) continue;
        return std::vector<Key>(static_cast<std::size_t>(std::abs(row - r)),
                                row < r ? kUpKey : kDownKey);
    }
    return {};
}

}  // namespace quintok
