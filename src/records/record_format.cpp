/*
 * Writes games as blocks of text lines and reads them back, accepting a block only if its
 * decisions can be replayed. SplitBlocks cuts the text at blank lines, ReadBlocks hands each block
 * to a fresh BlockReader, and that reader goes through header, decisions and totals in this order
 * while it applies the decisions to its own GameState. The first broken rule is thrown as a
 * Refusal, which ReadBlocks turns into the reading's error. FormatGameRecord writes the form that
 * the reader expects, so a change on one side needs its match on the other.
 */
#include "records/record_format.hpp"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "records/record_replay.hpp"
#include "scoring/score_card.hpp"
#include "scoring/score_rules.hpp"

namespace quintok {

namespace {

// The reader counts on past this: a round_ of 14 means that the game is over.
constexpr int kRounds = 13;

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string SeatSuffix(Seat seat) {
    switch (seat) {
        case Seat::kPerson:
            return "";
        case Seat::kComputerBest:
            return ":best";
        case Seat::kComputerEasy:
            return ":easy";
    }
    return "";
}

// The reader splits lines at blanks, so initials must be one word: 'A B' is written A_B. The
// players line, the decisions and the totals must share this spelling, because the reader compares
// them as they stand.
std::string WrittenInitials(std::string initials) {
    std::replace(initials.begin(), initials.end(), ' ', '_');
    return initials;
}

std::string Number(int n) {
    return std::to_string(n);
}

// A first roll of which two threes are kept reads AB 1 1 3 3 5 1 2 keep 3 3; when nothing is kept
// the line ends at the word keep. Players count from 1, and a number outside the record's players
// makes at() throw.
void AppendDecision(std::string& out, const GameRecord& record, const RecordedDecision& d) {
    out += WrittenInitials(record.players.at(static_cast<std::size_t>(d.player - 1)).initials);
    out += ' ' + Number(d.round) + ' ' + Number(d.roll);
    for (const int face : d.dice) out += ' ' + Number(face);
    if (d.IsEntry()) {
        out += " enter " + std::string(BoxName(d.box)) + ' ' + Number(d.points);
    } else {
        out += " keep";
        for (const int face : d.kept) out += ' ' + Number(face);
    }
    out += '\n';
}

// ---- reading ----

using Words = std::vector<std::string_view>;

// The words are views into the line and live no longer than its text. A run of blanks separates
// like a single one, and blanks at either end give no empty word.
Words SplitWords(std::string_view line) {
    Words words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// Decimal digits only, at most four of them.
std::optional<int> WholeNumber(std::string_view word) {
    // Four digits keep the value at 9999 or less, so the conversion cannot overflow. from_chars
    // stops at the first character that is no digit and reports success, hence the test below that
    // the whole word was used: 12x is refused.
    if (word.empty() || word.size() > 4) return std::nullopt;
    int n = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (error != std::errc{} || end != word.data() + word.size() || word.front() == '-' ||
        word.front() == '+')
        return std::nullopt;
    return n;
}

// The length test turns away padded forms such as 03, which WholeNumber accepts.
std::optional<int> Face(std::string_view word) {
    const std::optional<int> n = WholeNumber(word);
    if (!n || *n < 1 || *n > 6 || word.size() != 1) return std::nullopt;
    return n;
}

bool IsDate(std::string_view d) {
    // 2026-12-25T21:04:17Z
    if (d.size() != 20) return false;
    for (std::size_t i = 0; i < d.size(); ++i) {
        // In the pattern a d stands for a digit, and any other character must match exactly. This
        // comes before the ranges are tested, so that field can combine two characters without
        // checking them.
        const char expected = "dddd-dd-ddTdd:dd:ddZ"[i];
        if (expected == 'd' ? (d[i] < '0' || d[i] > '9') : d[i] != expected) return false;
    }
    const auto field = [&](std::size_t at) { return (d[at] - '0') * 10 + (d[at + 1] - '0'); };
    // A second of 60 passes, because UTC writes a leap second that way.
    return field(5) >= 1 && field(5) <= 12 && field(8) >= 1 && field(8) <= 31 && field(11) < 24 &&
           field(14) < 60 && field(17) <= 60;
}

// Bytes outside ASCII fail whether char is signed or not: they are either negative or above 127.
bool IsInitials(std::string_view initials) {
    return !initials.empty() && initials.size() <= 3 &&
           std::all_of(initials.begin(), initials.end(), [](char c) { return c > ' ' && c < 127; });
}

std::string FacesText(const std::vector<int>& faces) {
    std::string text;
    for (const int face : faces) text += (text.empty() ? "" : " ") + Number(face);
    return text.empty() ? "none" : text;
}

// Whether every face of `part` is shown by its own die of `dice`.
bool FacesWithin(const std::vector<int>& part, const std::array<int, 5>& dice) {
    // Counts the dice by face, then takes one away for each face of the part. With dice 3 3 5 1 2
    // and the part 3 3 3, the count of threes goes from 2 to 1, 0 and -1, and the third one fails.
    // The faces index this array, so both lists must already be checked to hold 1 to 6.
    std::array<int, 7> left{};
    for (const int face : dice) ++left[static_cast<std::size_t>(face)];
    for (const int face : part)
        if (--left[static_cast<std::size_t>(face)] < 0) return false;
    return true;
}

struct Line {
    int number = 0;
    std::string_view text;
};

// Refusals travel as this exception inside the reader only.
struct Refusal {
    RecordError error;
};

// Since this does not return, the checks below can use a value right after refusing its absence.
[[noreturn]] void Refuse(int line, std::string what) {
    throw Refusal{{line, std::move(what)}};
}

// One block, its decisions replayed on a state of its own.
class BlockReader {
  public:
    // A finished game must have its totals. One in progress must not, and its block may stop after
    // any decision.
    enum class End { kFinished, kInProgress };

    explicit BlockReader(End end) : end_(end) {}

    // Good for one block per object: the record is moved out at the end and the turn counters are
    // not set back. It needs at least one line, and a word in each, which SplitBlocks provides by
    // leaving blank lines out.
    GameRecord Read(const std::vector<Line>& lines, int end_line) {
        std::size_t i = 0;
        ReadFormatLine(lines.at(i++));
        for (; i < lines.size(); ++i) {
            const Words words = SplitWords(lines[i].text);
            // A player's initials or the word totals end the header. Before the players line no
            // initials are known, so a decision placed there goes to ReadHeaderLine and is judged
            // as a header line.
            if (StartsDecisions(words)) break;
            ReadHeaderLine(lines[i], words);
        }
        if (record_.date.empty()) Refuse(HeaderEnd(lines, i), "the header has no 'date' line");
        if (record_.players.empty())
            Refuse(HeaderEnd(lines, i), "the header has no 'players' line");
        // The replay needs the players, so it starts only after both required header lines are
        // known to be there.
        state_ = StartOfRecord(record_);
        for (; i < lines.size(); ++i) {
            const Words words = SplitWords(lines[i].text);
            if (!record_.totals.empty())
                Refuse(lines[i].number, "the game ended with its totals: a blank line must follow");
            if (words.front() == "totals")
                ReadTotals(lines[i].number, words);
            else
                ReadDecision(lines[i].number, words);
        }
        if (end_ == End::kFinished && record_.totals.empty()) {
            // Two messages tell a game that only lacks its totals from one that was cut earlier.
            // Both point at the blank line that closes the block.
            if (Over()) Refuse(end_line, "the game ends without its 'totals' line");
            Refuse(end_line, "the game stops before its end: " + Next() + " comes next");
        }
        return std::move(record_);
    }

  private:
    // Where a missing header line is noticed: the first decision, or the block's end.
    static int HeaderEnd(const std::vector<Line>& lines, std::size_t i) {
        return i < lines.size() ? lines[i].number : lines.back().number + 1;
    }

    void ReadFormatLine(const Line& line) {
        const Words words = SplitWords(line.text);
        if (words.size() < 2 || words[0] != "quintok-game")
            Refuse(line.number,
                   "a game starts with the line '" + std::string(kRecordFormatLine) + "'");
        // The version is tested before the number of words, so a line of another version with more
        // words is still reported as an unknown version.
        if (words[1] != "1")
            Refuse(line.number, "format version " + Quoted(words[1]) +
                                    " is not known: this reader knows version 1");
        if (words.size() != 2)
            Refuse(line.number, "the line '" + std::string(kRecordFormatLine) + "' stands alone");
    }

    // The answer depends on the players read so far: one word can be a header key above the
    // players line and start a decision below it. ReadHeaderLine refuses a record where that
    // happens.
    bool StartsDecisions(const Words& words) const {
        return words.front() == "totals" ||
               std::any_of(record_.players.begin(), record_.players.end(),
                           [&](const auto& p) { return p.initials == words.front(); });
    }

    // Header keys are lower-case words, unlike the initials the game writes.
    static bool IsHeaderKey(std::string_view key) {
        return key.front() >= 'a' && key.front() <= 'z' &&
               std::all_of(key.begin(), key.end(), [](char c) {
                   return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
               });
    }

    void ReadHeaderLine(const Line& line, const Words& words) {
        const std::string_view key = words.front();
        if (key == "date") {
            if (!record_.date.empty()) Refuse(line.number, "a second 'date' line");
            if (words.size() != 2 || !IsDate(words[1]))
                Refuse(line.number, "the date must be UTC in the form 2026-12-25T21:04:17Z");
            record_.date = words[1];
        } else if (key == "players") {
            if (!record_.players.empty()) Refuse(line.number, "a second 'players' line");
            if (words.size() < 2 || words.size() > 1 + kMaxPlayers)
                Refuse(line.number, "a game has 1 to 4 players");
            for (std::size_t w = 1; w < words.size(); ++w)
                record_.players.push_back(ReadPlayer(line.number, words[w]));
            // Below this line such a word starts the decisions: it is no header key.
            for (const HeaderLine& earlier : record_.other_header)
                if (StartsDecisions({earlier.key}))
                    Refuse(line.number,
                           "the initials " + Quoted(earlier.key) + " stand above as a header key");
        } else if (key == "coach") {
            if (words.size() != 2 || (words[1] != "on" && words[1] != "off"))
                Refuse(line.number, "the coach is 'on' or 'off'");
            record_.coach = words[1] == "on";
        } else if (!IsHeaderKey(key)) {
            Refuse(line.number, record_.players.empty()
                                    ? "the header has no 'players' line"
                                    : Quoted(key) + " is not one of the players");
        } else {
            // The key is a view into line.text, so the difference of the pointers is its offset,
            // even in an indented line. Cutting the value from the text instead of joining the
            // words keeps the spacing inside it.
            const auto after_key =
                static_cast<std::size_t>(key.data() - line.text.data()) + key.size();
            const std::size_t value = line.text.find_first_not_of(" \t", after_key);
            std::string_view rest =
                value == std::string_view::npos ? std::string_view() : line.text.substr(value);
            // Trailing blanks are no part of the value: a writer may add them or not.
            while (!rest.empty() &&
                   (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
                rest.remove_suffix(1);
            record_.other_header.push_back({std::string(key), std::string(rest)});
        }
    }

    static RecordedPlayer ReadPlayer(int line, std::string_view word) {
        RecordedPlayer player;
        // The last colon splits off a level only when nothing but lower-case letters follow it.
        // JB:best gives JB at the best level, while A:B and A: stay whole as initials. A
        // lower-case ending that is no level is refused, not taken as part of the initials.
        const std::size_t colon = word.rfind(':');
        std::string_view initials = word;
        if (colon != std::string_view::npos && colon + 1 < word.size() &&
            std::all_of(word.begin() + static_cast<std::ptrdiff_t>(colon + 1), word.end(),
                        [](char c) { return c >= 'a' && c <= 'z'; })) {
            const std::string_view level = word.substr(colon + 1);
            if (level == "best")
                player.seat = Seat::kComputerBest;
            else if (level == "easy")
                player.seat = Seat::kComputerEasy;
            else
                Refuse(line, "unknown level " + Quoted(level) + " (best or easy)");
            initials = word.substr(0, colon);
        }
        if (!IsInitials(initials))
            Refuse(line, "initials " + Quoted(initials) + " are not 1 to 3 printable characters");
        player.initials = initials;
        return player;
    }

    int Players() const { return static_cast<int>(record_.players.size()); }
    const std::string& InitialsOf(int player) const {
        return record_.players[static_cast<std::size_t>(player - 1)].initials;
    }
    bool Over() const { return round_ > kRounds; }
    // The decision expected next, as a reader would name it.
    std::string Next() const {
        return "round " + Number(round_) + ", roll " + Number(roll_) + " of " + InitialsOf(player_);
    }

    void ReadDecision(int line, const Words& words) {
        if (Over()) Refuse(line, "the game is over after round 13: the 'totals' line comes next");
        if (words.size() < 9)
            Refuse(line,
                   "a decision needs initials, round, roll, five dice and "
                   "what was done");
        const std::optional<int> round = WholeNumber(words[1]);
        const std::optional<int> roll = WholeNumber(words[2]);
        if (!round || *round < 1 || *round > kRounds)
            Refuse(line, "round " + Quoted(words[1]) + " is not 1 to 13");
        if (!roll || *roll < 1 || *roll > 3)
            Refuse(line, "roll " + Quoted(words[2]) + " is not 1, 2 or 3");
        const auto known = std::find_if(record_.players.begin(), record_.players.end(),
                                        [&](const auto& p) { return p.initials == words[0]; });
        if (known == record_.players.end())
            Refuse(line, Quoted(words[0]) + " is not one of the players");
        // The reader's own counters say whose turn it is, so a skipped, repeated or swapped
        // decision stops here. Below this line the counters and the words agree.
        if (words[0] != InitialsOf(player_) || *round != round_ || *roll != roll_)
            Refuse(line, "out of order: " + Next() + " comes next");

        RecordedDecision decision;
        decision.player = player_;
        decision.round = round_;
        decision.roll = roll_;
        for (std::size_t n = 0; n < 5; ++n) {
            const std::optional<int> face = Face(words[3 + n]);
            if (!face)
                Refuse(line, "die " + Number(static_cast<int>(n) + 1) + " shows " +
                                 Quoted(words[3 + n]) + ": a die shows 1 to 6");
            decision.dice[n] = *face;
        }
        // After keeping 3 3, a next roll of 3 1 3 6 2 passes and 3 1 4 6 2 does not. A keep
        // replaces the one before it, so a face let go after roll 2 is not asked for at roll 3.
        if (roll_ > 1 && !FacesWithin(kept_, decision.dice))
            Refuse(line, "the dice do not show the faces kept after roll " + Number(roll_ - 1) +
                             " (" + FacesText(kept_) + ")");
        if (roll_ < 3)
            ReadKeep(line, words, decision);
        else
            ReadEntry(line, words, decision);
        // Applied only once the checks have passed: the test for a box already entered and the
        // totals both read this state, so it must hold accepted decisions alone.
        ApplyDecision(state_, decision);
        record_.decisions.push_back(std::move(decision));
        Advance();
    }

    void ReadKeep(int line, const Words& words, RecordedDecision& decision) {
        if (words[8] != "keep")
            Refuse(line, "after roll " + Number(roll_) +
                             " the decision is 'keep' and the faces "
                             "kept");
        // Nine words stand before the first kept face, so five faces make 14. A line of just nine
        // words keeps nothing, which is allowed.
        if (words.size() > 14) Refuse(line, "more than five faces kept");
        for (std::size_t w = 9; w < words.size(); ++w) {
            const std::optional<int> face = Face(words[w]);
            if (!face) Refuse(line, "kept face " + Quoted(words[w]) + " is not 1 to 6");
            decision.kept.push_back(*face);
        }
        if (!FacesWithin(decision.kept, decision.dice))
            Refuse(line, "keep " + FacesText(decision.kept) + " is not part of the dice");
        kept_ = decision.kept;
    }

    void ReadEntry(int line, const Words& words, RecordedDecision& decision) {
        if (words[8] != "enter")
            Refuse(line, "after roll 3 the decision is 'enter', a box and its points");
        if (words.size() < 11) Refuse(line, "an entry needs a box and its points");
        // A box name may hold spaces, so what stands between enter and the last word belongs to
        // it. Counting from 0, a line of 12 words has its name in words 9 and 10 and its points in
        // word 11.
        std::string name(words[9]);
        for (std::size_t w = 10; w + 1 < words.size(); ++w) name += " " + std::string(words[w]);
        const int box = BoxOfName(name);
        if (box == 0) Refuse(line, "unknown box " + Quoted(name));
        if (state_.Score(box, player_) != EmptySlot)
            Refuse(line, InitialsOf(player_) + " has already entered " + name);
        const std::optional<int> points = WholeNumber(words.back());
        if (!points) Refuse(line, "points " + Quoted(words.back()) + " are not a whole number");
        DiceValues dice{};
        // DiceValues is filled from index 1, while the decision's dice start at 0.
        for (int n = 1; n <= 5; ++n) dice[n] = decision.dice[static_cast<std::size_t>(n - 1)];
        const int worth = ScoreCategory(box, dice);
        if (*points != worth)
            Refuse(line, Number(*points) + " points do not match the dice: " + name + " scores " +
                             Number(worth));
        decision.box = box;
        decision.points = *points;
    }

    // Moves from roll to player to round. With two players, roll 3 of player 1 in round 1 leads to
    // roll 1 of player 2, and that player's roll 3 leads to round 2 and player 1. The kept faces
    // go with the turn, so they do not bind the next player's dice.
    void Advance() {
        if (++roll_ <= 3) return;
        roll_ = 1;
        kept_.clear();
        if (++player_ <= Players()) return;
        player_ = 1;
        ++round_;
    }

    void ReadTotals(int line, const Words& words) {
        if (end_ == End::kInProgress) Refuse(line, "a game in progress has no totals");
        if (!Over()) Refuse(line, "totals before the end of the game: " + Next() + " comes next");
        if (words.size() != static_cast<std::size_t>(1 + 2 * Players()))
            Refuse(line, "the totals name each player and the Total Score, in the players' order");
        for (int p = 1; p <= Players(); ++p) {
            // Each player takes two words after the first one. In a game of two the line has 5
            // words, and for player 2 the initials are word 3 and the score is word 4.
            const auto w = static_cast<std::size_t>(2 * p - 1);
            if (words[w] != InitialsOf(p))
                Refuse(line, "the totals name " + Quoted(words[w]) + " where " + InitialsOf(p) +
                                 " stands in the players' order");
            const std::optional<int> total = WholeNumber(words[w + 1]);
            // The score comes from the replayed card; the written number is only compared with it.
            const int card = state_.Score(slot::kTotalScore, p);
            if (!total || *total != card)
                Refuse(line, InitialsOf(p) + "'s Total Score is " + Number(card) + ", not " +
                                 Quoted(words[w + 1]));
            record_.totals.push_back(card);
        }
    }

    End end_;
    GameRecord record_;
    // The game as the accepted decisions have made it; used boxes and total scores are looked up
    // here.
    GameState state_;
    int round_ = 1;
    int player_ = 1;
    int roll_ = 1;
    std::vector<int> kept_;  // after the last keep of the turn
};

// The lines of the text, split into blocks at blank lines. A last block that the
// text's end cuts off before its blank line is dropped.
struct Block {
    std::vector<Line> lines;
    int end_line = 0;  // the blank line after it
    BlockSpan span;
};

std::vector<Block> SplitBlocks(std::string_view text) {
    std::vector<Block> blocks;
    Block current;
    int number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t newline = text.find('\n', at);
        if (newline == std::string_view::npos) break;  // cut mid-line: the block is torn
        std::string_view line = text.substr(at, newline - at);
        const std::size_t line_start = at;
        at = newline + 1;
        ++number;
        // With the carriage return gone, a text with CRLF endings gives the same words, and its
        // blank lines still close a block.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            if (!current.lines.empty()) {
                current.end_line = number;
                current.span.end = at;
                blocks.push_back(std::move(current));
                current = {};
            }
            continue;
        }
        if (current.lines.empty()) current.span.begin = line_start;
        current.lines.push_back({number, line});
    }
    return blocks;
}

// Reading stops at the first refused block: the games before it stay in the result beside the
// error, and later blocks are not tried. A torn last block does not get this far, so it causes no
// error.
RecordReading ReadBlocks(std::string_view text, BlockReader::End end) {
    RecordReading reading;
    for (const Block& block : SplitBlocks(text)) {
        try {
            reading.games.push_back(BlockReader(end).Read(block.lines, block.end_line));
        } catch (const Refusal& refusal) {
            reading.error = refusal.error;
            break;
        }
    }
    return reading;
}

}  // namespace

// The blank line at the end is part of the block: without it SplitBlocks would take the block for
// a torn one and drop it. Totals are written only if the record has them, so a game in progress
// can be written here too and read back by ReadGameInProgress.
std::string FormatGameRecord(const GameRecord& record) {
    std::string out(kRecordFormatLine);
    out += "\ndate " + record.date + "\nplayers";
    for (const RecordedPlayer& player : record.players)
        out += ' ' + WrittenInitials(player.initials) + SeatSuffix(player.seat);
    out += record.coach ? "\ncoach on\n" : "\ncoach off\n";
    for (const HeaderLine& line : record.other_header) out += line.key + ' ' + line.value + '\n';
    for (const RecordedDecision& decision : record.decisions) AppendDecision(out, record, decision);
    if (!record.totals.empty()) {
        out += "totals";
        for (std::size_t p = 0; p < record.players.size() && p < record.totals.size(); ++p)
            out +=
                ' ' + WrittenInitials(record.players[p].initials) + ' ' + Number(record.totals[p]);
        out += '\n';
    }
    out += '\n';
    return out;
}

std::string RecordError::Describe() const {
    return "line " + Number(line) + ": " + what;
}

RecordReading ReadGameRecords(std::string_view text) {
    return ReadBlocks(text, BlockReader::End::kFinished);
}

RecordReading ReadGameInProgress(std::string_view text) {
    return ReadBlocks(text, BlockReader::End::kInProgress);
}

// Looks at the layout alone: any lines closed by a blank line count as a block, whether or not
// they would read as a game.
std::vector<BlockSpan> CompleteBlocks(std::string_view text) {
    std::vector<BlockSpan> spans;
    for (const Block& block : SplitBlocks(text)) spans.push_back(block.span);
    return spans;
}

std::string UtcDate(std::time_t moment) {
    std::tm utc{};
    // A moment that gmtime_r cannot express still gets a date in the form that IsDate accepts.
    if (::gmtime_r(&moment, &utc) == nullptr) return "1970-01-01T00:00:00Z";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The spelling must match exactly. Boxes count from 1, which leaves 0 free to mean an unknown
// name.
int BoxOfName(std::string_view name) {
    for (int box = 1; box <= slot::kLastBox; ++box)
        if (BoxName(box) == name) return box;
    return 0;
}

}  // namespace quintok
