// The high-score step on real files in a scratch directory: the bytes of
// QUINTOK.DAT before and after, the places won and their highlight.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "game/game_flow.hpp"
#include "highscores/high_score_step.hpp"
#include "support/high_score_files.hpp"

namespace quintok::testing {
namespace {

constexpr std::size_t kTableBytes = kHighScorePlaces * kRecordSize;

// The file after one entry at a place: a shorter file reads as zeros up to 500
// bytes, the last record drops out, and bytes after offset 499 stay as they were.
Bytes Entered(Bytes before, int place, const HighScoreRecord& entry) {
    Bytes tail;
    if (before.size() > kTableBytes) tail.assign(before.begin() + kTableBytes, before.end());
    before.resize(kTableBytes);
    const RecordBytes record = EncodeRecord(entry);
    before.insert(before.begin() + static_cast<std::ptrdiff_t>(kRecordSize * (place - 1)),
                  record.begin(), record.end());
    before.resize(kTableBytes);
    before.insert(before.end(), tail.begin(), tail.end());
    return before;
}

Bytes Prefix(const Bytes& bytes, std::size_t length) {
    return Bytes(bytes.begin(), bytes.begin() + length);
}

struct FileCase {
    std::string name;
    std::optional<Bytes> before;
    std::vector<Player> players;
    Bytes after;
    std::vector<int> places;
};

std::vector<FileCase> FileCases() {
    const Bytes falling = FileOf(FallingTable(1000, 10));      // 1000, 990, ..., 10
    const Bytes falling_small = FileOf(FallingTable(300, 3));  // 300, 297, ..., 3
    Bytes longer = falling;
    longer.insert(longer.end(), {'T', 'A', 'I', 'L', 0x00, 0xFF, 0x1B});
    std::vector<HighScoreRecord> pushed_out = FallingTable(1000, 10);
    pushed_out[99] = Rec(12, "TWO");
    std::vector<HighScoreRecord> foreign = BlankTable();
    foreign[0] = Rec(12345, "BIG");
    foreign[1] = Rec(-5, "NEG");

    std::vector<FileCase> cases = {
        {"missing: created blank, later player above earlier",
         std::nullopt,
         {{"AL", 180}, {"BOB", 245}},
         FileOf(Inserted(Inserted(BlankTable(), 1, Rec(180, "AL")), 1, Rec(245, "BOB"))),
         {2, 1}},
        {"empty: zero records below the entry",
         Bytes{},
         {{"X", 50}},
         Entered({}, 1, Rec(50, "X")),
         {1}},
        {"short: entry after the end of the file",
         Prefix(falling_small, 250),
         {{"NEW", 1}},
         Entered(Prefix(falling_small, 250), 51, Rec(1, "NEW")),
         {51}},
        {"short: partial record read with zero initials",
         Prefix(falling_small, 7),
         {{"NEW", 298}},
         Entered(Prefix(falling_small, 7), 2, Rec(298, "NEW")),
         {2}},
        {"short: nothing enters, file stays short",
         Prefix(falling_small, 7),
         {{"NEW", 0}},
         Prefix(falling_small, 7),
         {101}},
        {"exactly 500: equal total goes below the older entry",
         falling,
         {{"EQ", 500}},
         Entered(falling, 52, Rec(500, "EQ")),
         {52}},
        {"longer: bytes after offset 499 preserved",
         longer,
         {{"TOP", 2000}},
         Entered(longer, 1, Rec(2000, "TOP")),
         {1}},
        {"equal totals of one game: lower player number above",
         std::nullopt,
         {{"ONE", 200}, {"TWO", 200}},
         FileOf(Inserted(Inserted(BlankTable(), 1, Rec(200, "ONE")), 2, Rec(200, "TWO"))),
         {1, 2}},
        {"later player pushes earlier out of place 100",
         falling,
         {{"ONE", 11}, {"TWO", 12}},
         FileOf(pushed_out),
         {101, 100}},
        {"full table of higher or equal scores: unchanged", falling, {{"LOW", 10}}, falling, {101}},
        {"foreign negative and five-digit scores",
         FileOf(foreign),
         {{"MID", 100}},
         Entered(FileOf(foreign), 2, Rec(100, "MID")),
         {2}},
    };
    for (std::size_t length : {1, 2, 4, 5, 6, 9, 499})
        cases.push_back({"short: " + std::to_string(length) + " bytes",
                         Prefix(falling_small, length),
                         {{"NEW", 1000}},
                         Entered(Prefix(falling_small, length), 1, Rec(1000, "NEW")),
                         {1}});
    return cases;
}

TEST(HighScoreFile, EntersTotalsByteForByte) {
    for (const FileCase& c : FileCases()) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        if (c.before) WriteBytes("QUINTOK.DAT", *c.before);
        HeadlessGame g;
        FinishGame(g, c.players);

        EXPECT_EQ(HighScoreStep(g.game), "N");

        EXPECT_EQ(ReadBytes("QUINTOK.DAT"), c.after);
        EXPECT_EQ(Places(g.game.state), c.places);
        ExpectText(g.screen(), 1, 33, "Top 100 Scores");
        EXPECT_EQ(HighlightedPlaces(g.screen()), PlacesInTable(c.places));
    }
}

TEST(HighScoreFile, SecondGameSeesTheFirstGamesEntries) {
    ScratchDirectory dir;
    HeadlessGame first;
    FinishGame(first, {{"AA", 100}});
    HighScoreStep(first.game);
    HeadlessGame second;
    FinishGame(second, {{"BB", 100}, {"CC", 150}});
    HighScoreStep(second.game);

    EXPECT_EQ(
        ReadBytes("QUINTOK.DAT"),
        FileOf(Inserted(Inserted(Inserted(BlankTable(), 1, Rec(100, "AA")), 2, Rec(100, "BB")), 1,
                        Rec(150, "CC"))));
    EXPECT_EQ(Places(second.game.state), (std::vector<int>{3, 1}));
}

// The table is one of people: a computer player's total, however high, gets no
// place, and the person's goes where it belongs.
TEST(HighScoreFile, ComputerPlayersTotalsStayOutOfTheTable) {
    struct Seated : PlayerAgent {
        Key NextRollKey(Game&) override { return "R"; }
        Key NextScoringKey(Game&, int) override { return kEnterKey; }
        double StepSeconds() const override { return 0.5; }
    } agent;
    ScratchDirectory dir;
    HeadlessGame g;
    g.game.agent = &agent;
    g.game.agent_seats = 1;
    FinishGame(g, {{"AB", 150}, {"CP1", 300}});
    EXPECT_EQ(HighScoreStep(g.game), "N");
    EXPECT_EQ(ReadBytes("QUINTOK.DAT"), FileOf(Inserted(BlankTable(), 1, Rec(150, "AB"))));
    EXPECT_EQ(Places(g.game.state), (std::vector<int>{1, 101}));
    EXPECT_EQ(HighlightedPlaces(g.screen()), PlacesInTable({1}));
}

// A game left through the dialog is neither shown nor recorded: the file is
// not created, not changed, not even opened for writing.
TEST(HighScoreFile, GameLeftByRestartOrQuitWritesNothing) {
    struct Case {
        const char* name;
        const char* keys;
    };
    const Case cases[] = {
        {"restart, then Esc at the new game's player count", "1ab\rrr\rqr\x1b"},
        {"quit", "1ab\rrr\rqq"},
    };
    // Scores below zero: any total of the abandoned game would enter.
    const std::optional<Bytes> files[] = {std::nullopt, FileOf(FallingTable(-1, 1))};
    for (const Case& c : cases) {
        for (const std::optional<Bytes>& before : files) {
            SCOPED_TRACE(std::string(c.name) + (before ? ", file present" : ", no file"));
            ScratchDirectory dir;
            if (before) WriteBytes("QUINTOK.DAT", *before);
            HeadlessGame g;
            g.Keys(c.keys);  // one box scored, then the dialog at the second turn

            EXPECT_FALSE(RunUntilScriptEnds(g)) << "the program should have ended";

            EXPECT_EQ(ReadBytes("QUINTOK.DAT"), before);
        }
    }
}

// The file the game writes to can be another than QUINTOK.DAT in the working
// directory; it follows the same rules.
TEST(HighScoreFile, GameWithAnotherPathWritesThereOnly) {
    ScratchDirectory dir;
    ASSERT_EQ(::mkdir("shared", 0755), 0);
    HeadlessGame g;
    PosixRecordFile shared_file("shared/scores.dat");
    g.game.scores_file = &shared_file;
    FinishGame(g, {{"AL", 180}, {"BOB", 245}});

    HighScoreStep(g.game);

    EXPECT_EQ(ReadBytes("shared/scores.dat"),
              FileOf(Inserted(Inserted(BlankTable(), 1, Rec(245, "BOB")), 2, Rec(180, "AL"))));
    EXPECT_EQ(ReadBytes("QUINTOK.DAT"), std::nullopt);
    ExpectText(g.screen(), 4, 1, " #1  BOB  245");
}

// An installed game's file lies in the user's data folder, which may not exist
// yet: the folders on the way are made, private to the user, when the file is
// first created. A file named by the user gets no folders made for it, and a
// folder that cannot be made leaves the table out like any unusable file.
TEST(HighScoreFile, TheDataFolderIsMadeWhenTheFileIsFirstCreated) {
    const Bytes expected = FileOf(Inserted(BlankTable(), 1, Rec(245, "BOB")));
    struct Case {
        const char* name;
        bool create_folders;
        bool folder_blocked;  // a plain file stands where the first folder would be
        bool recorded;
    };
    const Case cases[] = {
        {"folders made", true, false, true},
        {"a named file gets no folders", false, false, false},
        {"a folder that cannot be made", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        if (c.folder_blocked) WriteBytes("share", {});
        HeadlessGame g;
        PosixRecordFile file((dir.path() / "share/quintok/QUINTOK.DAT").string(), c.create_folders);
        g.game.scores_file = &file;
        FinishGame(g, {{"BOB", 245}});

        HighScoreStep(g.game);

        EXPECT_EQ(ReadBytes("share/quintok/QUINTOK.DAT"),
                  c.recorded ? std::optional(expected) : std::nullopt);
        ExpectText(g.screen(), 25, 24, "Do you want to play again?  [Y/N]");
        if (c.recorded) {
            ExpectText(g.screen(), 4, 1, " #1  BOB  245");
            for (const char* folder : {"share", "share/quintok"}) {
                struct stat info {};
                ASSERT_EQ(::stat(folder, &info), 0) << folder;
                EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
            }
        } else {
            ExpectText(g.screen(), 1, 30, "Quintok Game Results:");  // no table over it
            if (!c.folder_blocked) {
                EXPECT_FALSE(std::filesystem::exists("share"));
            }
        }
    }
}

}  // namespace
}  // namespace quintok::testing
