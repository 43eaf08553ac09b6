// The built quintok in a real terminal emulator: tmux with an 80 x 25 pane, a
// UTF-8 locale and a 256-colour TERM, read back with characters and colours.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>

#include "e2e/tmux_session.hpp"
#include "support/scratch_directory.hpp"

namespace quintok::e2e {
namespace {

using namespace std::chrono_literals;

// The standard text-mode palette as the nearest xterm-256 colours.
constexpr int kBlack = 16, kBlue = 19, kRed = 124, kMagenta = 127, kLightGrey = 248,
              kLightRed = 203, kLightMagenta = 207, kYellow = 227, kWhite = 231, kCyan = 37;

// The path comes back raw. Whoever puts it into a shell command wraps it in ShellQuote first, as
// the callers below do, so that a space in the build folder cannot split it.
std::string Quintok() {
    return QUINTOK_EXECUTABLE;
}

// Runs quintok in the pane from a shell that records the terminal modes before
// and after, and the exit status.
std::string Wrapped(const std::string& directory, const std::string& locale,
                    const std::string& program = ShellQuote(Quintok())) {
    // The trap keeps this shell alive through a signal to the pane so that it can still record the
    // outcome. It runs ":" rather than ignoring the signal, because an ignored signal would be
    // inherited by the game, while a caught one is set back to its default. The locale text
    // continues the arguments of export, and may add commands after its own "&&". The status is
    // saved first, since the next command overwrites $?. FINISHED comes last, when both files are
    // written, and the sleep keeps the pane open to be read.
    return "cd " + ShellQuote(directory) + " && trap : INT HUP TERM && export TERM=tmux-256color " +
           locale + " && stty -g > modes.before && " + program +
           "; echo $? > status; stty -g > modes.after; tput cup 0 0; echo FINISHED; sleep 30";
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes of the score file as they are. A file that cannot be opened
    // gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A high-score file of 100 records with this total and these initials at place 1.
void ExpectFirstRecord(const std::string& file, int score, const std::string& initials) {
    // 100 records of 5 bytes make 500. The check is fatal because the lines below index into the
    // string, but it ends only this helper: a caller that goes on to read the file has to ask
    // HasFatalFailure().
    ASSERT_EQ(file.size(), 500u);
    // The total is stored low byte first: 300 is the bytes 2C 01, read back as 44 | 1 << 8 = 300.
    // Without the casts a byte of 128 or more could be sign-extended where char is signed, and
    // spoil the result.
    EXPECT_EQ(static_cast<unsigned char>(file[0]) | static_cast<unsigned char>(file[1]) << 8,
              score);
    // Bytes 2 to 4 hold the initials, padded with spaces to three, so callers pass "AB " and not
    // "AB".
    EXPECT_EQ(file.substr(2, 3), initials);
}

// The fixture for tests that play in a pane. No session exists until a test calls one of the Start
// helpers or makes its own, so tmux is null before that. The helpers build on each other:
// StartOnePlayerGame goes through StartAtTitle, which goes through Start.
struct QuintokInTmux : ::testing::Test {
    testing::ScratchDirectory directory;
    // Declared after the directory and therefore destroyed before it: the session goes first, then
    // the folder that its shell works in.
    std::unique_ptr<TmuxSession> tmux;

    void SetUp() override {
        // "command -v" prints nothing for a command it does not find. A skip in SetUp keeps the
        // test body from running.
        if (RunCommand("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    }
    // Returns without waiting for the game, so the caller has to wait for some text before it
    // reads the screen or relies on the game's state.
    void Start(int width = 80, int height = 25,
               const std::string& locale = "LANG=C.UTF-8 && unset LC_ALL",
               const std::string& program = ShellQuote(Quintok())) {
        // The new session is built before the assignment destroys an old one. Tests that start the
        // game twice in the same folder call tmux.reset() first, so that two sessions do not
        // overlap there.
        tmux = std::make_unique<TmuxSession>(Wrapped(directory.path().string(), locale, program),
                                             width, height);
    }
    void StartAtTitle(const std::string& options = "") {
        // The options are appended straight after the quoted path, so they have to begin with a
        // space, as in " --coach".
        Start(80, 25, "LANG=C.UTF-8 && unset LC_ALL", ShellQuote(Quintok()) + options);
        // A fatal assertion returns without a value, so a helper that uses one has to be void. It
        // ends the helper and marks the test as failed, but does not by itself end the test that
        // called it.
        ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    }
    void StartOnePlayerGame(const std::string& options = "") {
        StartAtTitle(options);
        tmux->Type("1");
        ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:"));
        tmux->Type("ab");
        tmux->Press("Enter");
        // "Roll #1" means that the first dice lie on the table and the game takes play keys. Keys
        // such as "3" or "r" sent after this wait cannot land in the initials.
        ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    }
    // Row 1, column 1 is where the wrapper's "tput cup 0 0" puts the word.
    bool Finished() { return tmux->WaitForText(1, 1, "FINISHED", 5s); }
    void ExpectModesRestored(const std::string& status) {
        // This has to come first: before FINISHED shows, the wrapper may not yet have written the
        // status and the modes that are read below.
        ASSERT_TRUE(Finished());
        // "stty -g" writes all the terminal's settings as one line, so comparing the two files
        // compares every setting at once.
        EXPECT_EQ(ReadFile(directory.path() / "modes.before"),
                  ReadFile(directory.path() / "modes.after"));
        // echo ends the status with a newline, so "0" is compared as "0\n".
        EXPECT_EQ(ReadFile(directory.path() / "status"), status + "\n");
    }
    int QuintokPid() {
        // Looks only among the children of the pane's shell and for the exact name, so a game
        // running in another terminal is not picked up.
        const std::string pid =
            RunCommand("pgrep -P " + std::to_string(tmux->PanePid()) + " -x quintok");
        // -1 stands for no such process. Callers must check for it before they pass the number to
        // kill().
        return pid.empty() ? -1 : std::stoi(pid);
    }
};

void ExpectColours(const TerminalScreen& s, int row, int column, int foreground, int background,
                   int length = 1) {
    // Row and column count from 1. From column 6 with length 5, the cells 6 to 10 are checked. The
    // checks are not fatal, so each wrong cell is reported with its place.
    for (int c = column; c < column + length; ++c) {
        EXPECT_EQ(s.At(row, c).foreground, foreground) << "foreground at " << row << "," << c;
        EXPECT_EQ(s.At(row, c).background, background) << "background at " << row << "," << c;
    }
}

TEST_F(QuintokInTmux, TitleAndPromptsAtTheirPlacesAndColours) {
    StartAtTitle();
    // The capture is a copy of one moment. It has to be taken again after each key whose effect is
    // to be seen.
    TerminalScreen s = tmux->Capture();
    EXPECT_EQ(s.TextAt(2, 32, 16), "Kiv Quintok 1.24");
    ExpectColours(s, 2, 32, kWhite, kBlue, 16);
    ExpectColours(s, 12, 28, kLightRed, kBlue, 24);
    ExpectColours(s, 1, 1, kWhite, kBlue, 80);
    tmux->Type("2");
    // The block is the input cursor. The prompt has 21 characters and two spaces follow, so the
    // cursor stands in column 27 + 23 = 50, where the first initial will appear.
    ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:  █"));
    s = tmux->Capture();
    // The prompt starts in column 28 and is 24 characters long with its last space, which puts the
    // typed digit in column 52.
    EXPECT_EQ(s.TextAt(12, 52, 1), "2");
    ExpectColours(s, 14, 27, kLightMagenta, kBlue, 22);
    tmux->Type("xy");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(15, 27, "Player #2's Initials:  █"));
    // The letters were typed small and are shown as capitals. The blank third cell shows that the
    // cursor has gone from this line.
    EXPECT_EQ(tmux->Capture().TextAt(14, 50, 3), "XY ");
}

TEST_F(QuintokInTmux, TogglingShowsBlackAndRedDiceAndTheCard) {
    StartOnePlayerGame();
    TerminalScreen s = tmux->Capture();
    // The top edge of the score card: 43 characters from column 37, so it ends in column 79 and
    // the screen's last column stays outside it.
    EXPECT_EQ(s.TextAt(1, 37, 43), "┌─────────────────────┬────┬────┬────┬────┐");
    EXPECT_EQ(s.TextAt(17, 37, 23), "│ Small Straight      │");
    ExpectColours(s, 17, 38, kBlack, kLightGrey, 10);
    ExpectColours(s, 2, 61, kWhite, kLightGrey, 2);
    ExpectColours(s, 3, 6, kWhite, kRed, 5);
    tmux->Type("3");
    // Die n is probed at row 3 + 4 * (n - 1), column 6, which gives row 11 for die 3. The key's
    // effect is waited for, since the screen changes some time after the key is sent.
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return t.At(11, 6).background == kBlack; }));
    s = tmux->Capture();
    ExpectColours(s, 10, 6, kWhite, kBlack, 5);
    // Row 7 belongs to die 2: the neighbour must not have changed along with die 3.
    ExpectColours(s, 7, 6, kWhite, kRed, 5);
    tmux->Type("3");
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return t.At(11, 6).background == kRed; }));
}

TEST_F(QuintokInTmux, OnePlayerGameToTheHighScoreScreenAndFile) {
    StartOnePlayerGame();
    // The first dice of a turn fall by themselves, so two R's use up the other two rolls, and
    // Enter takes the box where the cursor starts. No die is toggled: a roll counts all the same.
    // The wait after each key keeps the next one from reaching the wrong phase.
    for (int turn = 1; turn <= 13; ++turn) {
        tmux->Type("r");
        ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #2")) << turn;
        tmux->Type("r");
        ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score")) << turn;
        tmux->Press("Enter");
        // After the thirteenth entry no roll follows. The closing prompt comes instead and is
        // waited for below the loop.
        if (turn < 13) {
            ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1")) << turn;
        }
    }
    ASSERT_TRUE(tmux->WaitForText(23, 3, "Press any key to continue...."));
    // The total has to be read now, because the next key replaces the play screen. It is the
    // reference for both the score table and the file.
    const std::string total = tmux->Capture().TextAt(24, 60, 4);
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 30, "Quintok Game Results:"));
    TerminalScreen s = tmux->Capture();
    ExpectColours(s, 1, 30, kWhite, kRed, 21);
    EXPECT_EQ(s.TextAt(24, 26, 29), "Press any key to continue....");
    EXPECT_TRUE(s.At(24, 26).blink);
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 33, "Top 100 Scores"));
    ASSERT_TRUE(tmux->WaitForText(25, 24, "Do you want to play again?  [Y/N]"));
    s = tmux->Capture();
    const int score = std::stoi(total);
    // The score is right-aligned in four columns: 187 gets 4 - 3 = 1 space. With the nine
    // characters before it, that makes the 13 that are compared.
    EXPECT_EQ(s.TextAt(4, 1, 13), " #1  AB  " + std::string(4 - std::to_string(score).size(), ' ') +
                                      std::to_string(score));
    ExpectColours(s, 4, 1, kWhite, kBlue, 13);
    ExpectColours(s, 5, 1, kWhite, kMagenta, 13);
    // With one game recorded, the last place shows the score 0 and no initials, just as its record
    // in the file holds zero and three spaces.
    EXPECT_EQ(s.TextAt(23, 57, 13), "100         0");
    tmux->Type("n");
    ExpectModesRestored("0");
    const std::string file = ReadFile(directory.path() / "QUINTOK.DAT");
    ExpectFirstRecord(file, score, "AB ");
    // The size check in ExpectFirstRecord returned only from that helper. With a file that is too
    // short, substr would throw at an offset past its end.
    if (HasFatalFailure()) return;
    // Record n starts at byte 5 * (n - 1): 5 for the second, 495 for the hundredth. The expected
    // text needs its explicit length, since a string made from the literal alone would end at the
    // first zero byte and be empty.
    for (int n = 2; n <= 100; ++n)
        EXPECT_EQ(file.substr(static_cast<std::size_t>(5 * (n - 1)), 5), std::string("\0\0   ", 5))
            << n;
}

TEST_F(QuintokInTmux, BossScreenGivesThePlayScreenBackAfterEscAndF3) {
    StartOnePlayerGame();
    // A toggled die makes the play screen differ from that of a fresh turn, so a game that merely
    // redrew the start of the turn would fail the comparison.
    tmux->Type("2");
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return t.At(7, 6).background == kBlack; }));
    const TerminalScreen before = tmux->Capture();
    for (const char* key : {"Escape", "F3"}) {
        tmux->Type("b");
        ASSERT_TRUE(tmux->WaitForText(1, 1, " TIDYDISK V6 ")) << key;
        ASSERT_TRUE(tmux->WaitForText(4, 27, "Disk(ette) Surface Analysis"));
        TerminalScreen boss = tmux->Capture();
        ExpectColours(boss, 1, 15, kBlack, kCyan, 4);
        EXPECT_EQ(boss.TextAt(5, 3, 5), "◘◘◘◘◘");
        ExpectColours(boss, 22, 37, kBlue, kYellow);  // bright background, not blinking
        EXPECT_FALSE(boss.At(22, 37).blink);
        tmux->Press(key);
        ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1")) << key;
        const TerminalScreen after = tmux->Capture();
        // All 80 x 25 cells are compared with the one capture taken before the loop, so the second
        // visit must not leave a trace of the first either.
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(after.Row(row), before.Row(row)) << key << " row " << row;
            for (int column = 1; column <= 80; ++column) {
                EXPECT_EQ(after.At(row, column).foreground, before.At(row, column).foreground)
                    << row << "," << column;
                EXPECT_EQ(after.At(row, column).background, before.At(row, column).background)
                    << row << "," << column;
            }
        }
    }
    tmux->Type("2");  // the game goes on at the same prompt
    // One press turns die 2 red again, which shows that the game itself, and not just the picture,
    // kept it toggled.
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return t.At(7, 6).background == kRed; }));
}

TEST_F(QuintokInTmux, QuitGivesTheTerminalBack) {
    StartOnePlayerGame();
    // The first Q opens the question and the second answers it with Quit. Other tests send both at
    // once as "qq".
    tmux->Type("q");
    ASSERT_TRUE(tmux->WaitForText(22, 5, "Quit / Restart / Continue?"));
    tmux->Type("q");
    ExpectModesRestored("0");
}

TEST_F(QuintokInTmux, SignalsGiveTheTerminalBack) {
    // A shell reports a program that ended by a signal as 128 plus its number: SIGINT is 2 and
    // gives 130, SIGTERM is 15 and gives 143. The numbers expected here are those of Linux, with
    // 34 for SIGRTMIN.
    struct Case {
        const char* name;
        int signal;
        const char* status;  // "0": the game goes on and is left by Quit
    } cases[] = {
        {"Ctrl-C", SIGINT, "130"},   {"SIGTERM", SIGTERM, "143"},   {"SIGHUP", SIGHUP, "129"},
        {"SIGSEGV", SIGSEGV, "139"}, {"SIGABRT", SIGABRT, "134"},   {"Ctrl-\\", SIGQUIT, "131"},
        {"SIGALRM", SIGALRM, "142"}, {"SIGUSR1", SIGUSR1, "138"},   {"SIGUSR2", SIGUSR2, "140"},
        {"SIGSYS", SIGSYS, "159"},   {"SIGRTMIN", SIGRTMIN, "162"}, {"SIGPIPE", SIGPIPE, "0"},
        {"SIGXFSZ", SIGXFSZ, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOnePlayerGame();
        if (c.signal == SIGINT) {
            tmux->Press("C-c");
        } else if (c.signal == SIGQUIT) {
            tmux->Press("'C-\\'");
        } else {
            const int pid = QuintokPid();
            // This must stand before kill(): the -1 of a failed search would send the signal to
            // every process that the user may signal.
            ASSERT_GT(pid, 0);
            kill(pid, c.signal);
        }
        if (std::string(c.status) == "0") {
            // ignored: the game still answers its keys
            tmux->Type("1");
            // Row 3 is die 1. Its change shows that the game outlived the signal and still reads
            // keys, before it is left by Quit with status 0.
            ASSERT_TRUE(tmux->WaitFor(
                [](const TerminalScreen& t) { return t.At(3, 6).background == kBlack; }));
            tmux->Type("qq");
        }
        ExpectModesRestored(c.status);
        // Ends this round's session before the next one starts in the same folder.
        tmux.reset();
        // Otherwise a round that wrote no modes of its own would be compared with the file of the
        // round before.
        std::filesystem::remove(directory.path() / "modes.after");
    }
}

// Looks through as many rows as the capture has, so it serves panes of any height. Each row is
// searched by itself: text that is broken over two rows is not found.
bool ScreenContains(const TerminalScreen& s, const std::string& text) {
    for (int row = 1; row <= static_cast<int>(s.rows.size()); ++row)
        if (s.Row(row).find(text) != std::string::npos) return true;
    return false;
}

// Ctrl-Z needs a shell with job control: an interactive bash in the pane.
TEST_F(QuintokInTmux, CtrlZGivesTheScreenBackAndFgRedraws) {
    // Wrapped() is not used, since the game has to be a job of an interactive shell for "fg" to
    // bring it back. The empty environment and the two options keep the user's own bash settings
    // out of the pane.
    tmux = std::make_unique<TmuxSession>(
        "env -i PATH=/usr/bin:/bin HOME=/tmp bash --norc --noprofile -i");
    // The prompt is set to "$ " because the last wait of this test looks for it. The "&&" starts
    // the game only after the folder and the cleared screen are in place.
    tmux->Type("PS1='$ '; export TERM=tmux-256color LANG=C.UTF-8; cd " +
               ShellQuote(directory.path().string()) + " && clear && " + ShellQuote(Quintok()));
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    tmux->Type("1z");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    tmux->Press("C-z");
    // "Stopped" is what bash prints about a suspended job, so the shell has the terminal back by
    // then.
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return ScreenContains(t, "Stopped"); }));
    EXPECT_FALSE(ScreenContains(tmux->Capture(), "Roll #1"));
    tmux->Type("fg");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    // "fg" sends no key to the game, so it must redraw by itself. The corner of the card shows
    // that the whole picture came back and not just the prompt line.
    EXPECT_EQ(tmux->Capture().TextAt(1, 37, 3), "┌──");
    tmux->Type("1");  // keys work again
    ASSERT_TRUE(
        tmux->WaitFor([](const TerminalScreen& t) { return t.At(3, 6).background == kBlack; }));
    tmux->Type("qq");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return ScreenContains(t, "$ "); }));
}

TEST_F(QuintokInTmux, LargerWindowCentresTheScreenInTheBorderColour) {
    StartAtTitle();
    tmux->Resize(90, 29);  // 5 columns and 2 rows to spare on each side
    // The offsets add to the usual place: 12 + 2 = row 14 and 28 + 5 = column 33.
    ASSERT_TRUE(tmux->WaitForText(14, 33, "How many players? (1-4) "));
    const TerminalScreen s = tmux->Capture();
    EXPECT_EQ(s.TextAt(4, 37, 16), "Kiv Quintok 1.24");
    // Strips of the border: the two rows above, five columns on either side of row 10 (1 to 5 and
    // 86 to 90, with the game in 6 to 85), and the last row.
    for (auto [row, column, length] :
         {std::tuple{1, 1, 90}, {2, 1, 90}, {10, 1, 5}, {10, 86, 5}, {29, 1, 90}})
        for (int c = column; c < column + length; ++c)
            EXPECT_EQ(s.At(row, c).background, kBlue) << row << "," << c;
}

TEST_F(QuintokInTmux, GlyphsShowInAPlainCLocaleToo) {
    // LC_ALL overrides LANG and the other locale variables, so here it is set and not unset as in
    // the default.
    Start(80, 25, "LC_ALL=C");
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    tmux->Type("1z");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    const TerminalScreen s = tmux->Capture();
    EXPECT_EQ(s.TextAt(1, 37, 3), "┌──");
    EXPECT_EQ(s.TextAt(25, 79, 1), "┘");
    EXPECT_EQ(s.TextAt(2, 61, 1), "Z");
}

TEST_F(QuintokInTmux, SmallWindowAsksForRoomAndGrowsIntoTheGame) {
    // One row short of the 25 that the game needs.
    Start(80, 24);
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) {
        for (const auto& row : t.rows) {
            std::string text;
            for (const auto& cell : row) text += cell.glyph;
            if (text.find("80 x 25") != std::string::npos) return true;
        }
        return false;
    }));
    tmux->Type("3");  // no game key is consumed while the window is too small
    tmux->Resize(80, 25);
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:"));
    // The 3 was typed while the request was on the screen. It was kept, and answered the question
    // as soon as there was room.
    EXPECT_EQ(tmux->Capture().TextAt(12, 52, 1), "3");
}

// A terminal without colours: reverse video and underline tell what the colours tell.
TEST_F(QuintokInTmux, OnAVt100HeldDiceAreReversedAndThePlayerOnTurnUnderlined) {
    // The second export runs after the wrapper's own and replaces its TERM, so the game sees a
    // vt100 although tmux itself can show colours.
    Start(80, 25, "LANG=C.UTF-8 && unset LC_ALL && export TERM=vt100");
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    // The keys are sent ahead without waiting: the 2 answers the question and the letters go on to
    // the first player's initials.
    tmux->Type("2ab");
    tmux->Press("Enter");
    tmux->Type("cd");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    tmux->Type("3");
    // Without colours a die is in reverse video until it is toggled, so the wait is for row 11,
    // die 3, to lose it.
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return !t.At(11, 6).reverse; }));
    const TerminalScreen s = tmux->Capture();
    for (int c = 6; c <= 10; ++c) {
        EXPECT_TRUE(s.At(3, c).reverse) << "held die 1 at column " << c;
        EXPECT_FALSE(s.At(10, c).reverse) << "toggled die 3 at column " << c;
    }
    // -1 is the cell's default colour, which is what remains when the program sets none.
    EXPECT_EQ(s.At(3, 6).background, -1) << "no colours are sent";
    EXPECT_TRUE(s.At(2, 61).underline && s.At(2, 62).underline) << "player 1 on turn";
    EXPECT_FALSE(s.At(2, 66).underline) << "player 2 waiting";
    tmux->Type("rr");
    // The second R leads to the scoring phase, where the cursor covers the four cells 60 to 63 of
    // row 4. The first is checked for reverse video here and the last for the underline below.
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return t.At(4, 60).reverse; }));
    EXPECT_TRUE(tmux->Capture().At(4, 63).underline) << "the scoring cursor";
}

// NO_COLOR set and not empty: the same look as on a vt100, on a colour terminal;
// set but empty, it asks nothing.
TEST_F(QuintokInTmux, NoColorGivesTheLookWithoutColours) {
    Start(80, 25, "LANG=C.UTF-8 NO_COLOR=1 && unset LC_ALL");
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    tmux->Type("1ab");
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    tmux->Type("3");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return !t.At(11, 6).reverse; }));
    const TerminalScreen s = tmux->Capture();
    EXPECT_TRUE(s.At(3, 6).reverse) << "held die 1";
    EXPECT_FALSE(s.At(10, 6).reverse) << "toggled die 3";
    // Fatal on purpose: the first coloured cell ends the test, where a plain check could report up
    // to 2000 of them.
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            ASSERT_TRUE(s.At(row, column).background == -1 && s.At(row, column).foreground == -1)
                << "a colour at " << row << "," << column;

    tmux.reset();
    // Here NO_COLOR is exported with an empty value, which is not the same as unset, and the title
    // must have its usual colours.
    Start(80, 25, "LANG=C.UTF-8 NO_COLOR= && unset LC_ALL");
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    ExpectColours(tmux->Capture(), 2, 32, kWhite, kBlue, 16);
}

TEST_F(QuintokInTmux, SmallWindowsGetTheRequestInWholeWords) {
    Start(50, 15);
    // The text is centred: this line has 43 characters, and (50 - 43) / 2 = 3 columns are left
    // free, so it starts in column 4. Two lines in 15 rows leave (15 - 2) / 2 = 6 rows above them.
    ASSERT_TRUE(tmux->WaitForText(7, 4, "Please enlarge the window to 80 x 25 (it is"));
    EXPECT_EQ(tmux->Capture().TextAt(8, 21, 9), "50 x 15).");
    tmux->Resize(30, 5);
    // Narrower, the break falls earlier: 28 characters on the first line start in column 2, and
    // these 23 start in column 4. The size in brackets follows the resize.
    ASSERT_TRUE(tmux->WaitForText(3, 4, "80 x 25 (it is 30 x 5)."));
    EXPECT_EQ(tmux->Capture().TextAt(2, 2, 28), "Please enlarge the window to");
    tmux->Resize(10, 2);
    // Ten columns get a shorter wording without the present size. "Enlarge to" fills its row
    // exactly.
    ASSERT_TRUE(tmux->WaitForText(2, 2, "80 x 25"));
    EXPECT_EQ(tmux->Capture().TextAt(1, 1, 10), "Enlarge to");
    tmux->Resize(80, 25);
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
}

// --computer 1 with one player at the prompt: the computer fills in its initials
// and plays the whole game on the screen by itself, up to the play-again question.
// Its pace is cut to a tenth of a second a step, so that the game takes half a
// minute rather than a few.
TEST_F(QuintokInTmux, ComputerPlaysAWholeGameByItself) {
    // A wrapper of its own, since the pace has to be exported and the option added. It leaves the
    // same files and the same FINISHED as Wrapped(), so that ExpectModesRestored works here too.
    tmux = std::make_unique<TmuxSession>("cd " + ShellQuote(directory.path().string()) +
                                         " && export TERM=tmux-256color LANG=C.UTF-8 "
                                         "QUINTOK_COMPUTER_PACE_MS=100 && unset LC_ALL && " +
                                         "stty -g > modes.before && " + ShellQuote(Quintok()) +
                                         " --computer 1; echo $? > status; stty -g > modes.after; "
                                         "tput cup 0 0; echo FINISHED; sleep 30");
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    tmux->Type("1");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    EXPECT_EQ(tmux->Capture().TextAt(2, 61, 3), "CP1");
    // Its moves show: a die toggled for the next roll (black), the cursor on its
    // column (magenta).
    for (auto [column, colour] : {std::pair{6, kBlack}, {61, kMagenta}}) {
        // Any row from 2 to 24 will do, because which die or box the computer takes depends on the
        // dice. The copies in the capture list are needed as C++17 does not let a lambda capture
        // structured bindings by their plain names.
        ASSERT_TRUE(tmux->WaitFor(
            [column = column, colour = colour](const TerminalScreen& t) {
                for (int row = 2; row <= 24; ++row)
                    if (t.At(row, column).background == colour) return true;
                return false;
            },
            30s))
            << column;
    }
    // No key has been sent since the number of players, so the computer must also have passed the
    // closing prompt and the results by itself.
    ASSERT_TRUE(tmux->WaitForText(25, 24, "Do you want to play again?  [Y/N]", 90s));
    const TerminalScreen s = tmux->Capture();
    EXPECT_EQ(s.TextAt(4, 1, 9), " #1  CP1 ");
    // The score follows the nine characters compared above, in columns 10 to 13. stoi skips the
    // spaces in front of it.
    const int score = std::stoi(s.TextAt(4, 10, 4));
    // A loose lower bound: the dice differ from game to game, so no exact total can be expected.
    EXPECT_GT(score, 50);
    tmux->Type("n");
    ExpectModesRestored("0");
    ExpectFirstRecord(ReadFile(directory.path() / "QUINTOK.DAT"), score, "CP1");
}

}  // namespace
}  // namespace quintok::e2e

namespace quintok::e2e {
namespace {

// Keeps the two output streams apart, so that a test can tell what was printed on which, along
// with the exit status.
struct CommandOutcome {
    std::string out;
    std::string err;
    int status;
};

// Runs quintok with arguments and standard input from /dev/null (no terminal).
CommandOutcome RunQuintok(const std::string& arguments) {
    // The command writes "out" and "err" by relative names, and they are read back through
    // directory.path(). This works because the scratch folder is the current one while the object
    // lives, so it must be made before the command runs.
    testing::ScratchDirectory directory;
    // The program's own output goes to files, so the text that comes back from the shell is the
    // exit status alone.
    const std::string status =
        RunCommand(ShellQuote(Quintok()) + " " + arguments + " < /dev/null > out 2> err; echo $?");
    return {ReadFile(directory.path() / "out"), ReadFile(directory.path() / "err"),
            std::stoi(status)};
}

TEST(CommandLine, HelpAndVersionPrintAndSucceed) {
    const CommandOutcome version = RunQuintok("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "quintok 1.24\n");
    const CommandOutcome help = RunQuintok("--help");
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the words.
    EXPECT_EQ(help.out.rfind("Usage: quintok", 0), 0u);
    EXPECT_EQ(help.err, "");
}

TEST(CommandLine, UnknownOptionIsOneLineOnStandardErrorWithStatus2) {
    // An unknown short option, an unknown long one, and an argument that is no option at all.
    for (const char* option : {"-x", "--colour", "extra"}) {
        const CommandOutcome outcome = RunQuintok(option);
        EXPECT_EQ(outcome.status, 2) << option;
        EXPECT_EQ(outcome.out, "") << option;
        // Exactly one newline means exactly one line, whatever its wording.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST(CommandLine, WithoutATerminalItRefusesInOneLine) {
    const CommandOutcome outcome = RunQuintok("");
    EXPECT_NE(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "quintok: standard input and output must be a terminal\n");
}

TEST_F(QuintokInTmux, HintShowsTheBestMoveInBothPhasesAndGoesWithTheNextKey) {
    StartOnePlayerGame();
    const TerminalScreen before = tmux->Capture();
    tmux->Type("h");  // the first H starts the table: "thinking..." until it is ready
    // The wait is for the second line of the hint, which appears with the finished answer, and the
    // timeout leaves time for the table to be worked out.
    ASSERT_TRUE(tmux->WaitForText(2, 12, "Expected total ", 10s));
    TerminalScreen s = tmux->Capture();
    EXPECT_EQ(s.TextAt(1, 12, 6), "Best: ");
    constexpr int kLightCyan = 87;
    ExpectColours(s, 2, 12, kLightCyan, kBlue, 15);
    tmux->Type("x");
    // The hint's place is columns 12 to 36, 25 cells, which ends just before the card in column
    // 37. Blanks there show that the next key cleared it.
    ASSERT_TRUE(tmux->WaitForText(2, 12, std::string(25, ' ')));
    s = tmux->Capture();
    // The X must have done nothing but remove the hint: the text of every row is as it was before
    // H.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.Row(row), before.Row(row)) << "row " << row;
    tmux->Type("r");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #2"));
    tmux->Type("r");
    ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score"));
    // A capital H this time, so both forms of the key are covered.
    tmux->Type("H");
    ASSERT_TRUE(tmux->WaitForText(1, 12, "Best: box at the cursor"));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 12, std::string(25, ' ')));
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
}

TEST_F(QuintokInTmux, CoachShowsEveryDecisionsCostAndAReviewAfterTheResults) {
    StartOnePlayerGame(" --coach");
    tmux->Type("h");  // the table was started with the program; the hint shows it ready
    ASSERT_TRUE(tmux->WaitForText(2, 12, "Expected total ", 10s));
    tmux->Type("x");
    for (int turn = 1; turn <= 13; ++turn) {
        tmux->Type("r");
        // The coach's line is waited for before the next key, because a further key could clear
        // it.
        ASSERT_TRUE(tmux->WaitForText(1, 12, "AB's roll: ")) << turn;
        ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #2")) << turn;
        tmux->Type("r");
        ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score")) << turn;
        tmux->Press("Enter");
        ASSERT_TRUE(tmux->WaitForText(1, 12, "AB's entry: ")) << turn;
        if (turn < 13) {
            ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1")) << turn;
        }
    }
    ASSERT_TRUE(tmux->WaitForText(23, 3, "Press any key to continue...."));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 30, "Quintok Game Results:"));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(3, 31, "The Coach's Review"));
    const TerminalScreen s = tmux->Capture();
    EXPECT_EQ(s.TextAt(8, 12, 2), "AB");
    EXPECT_NE(s.TextAt(8, 46, 1), " ");  // the skill figure
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 33, "Top 100 Scores"));
    tmux->Type("n");
    ExpectModesRestored("0");
}

}  // namespace
}  // namespace quintok::e2e

namespace quintok::e2e {
namespace {

// Dice stand four rows apart: die 1 is probed in row 3, die 3 in row 11, die 5 in row 19. Black
// means toggled for the next roll. The number has to be from 1 to 5.
bool DieToggled(const TerminalScreen& s, int die) {
    return s.At(3 + 4 * (die - 1), 6).background == kBlack;
}

// Waits for a file that the wrapper writes when the program has ended.
bool FileAppears(const std::filesystem::path& path, std::chrono::milliseconds timeout) {
    // A steady clock, so that a change of the system's time cannot stretch or cut the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Only the file's existence is tested. The shell creates it before echo writes into it, so its
    // appearance tells that the program has ended, not that the contents are complete.
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // The short pause keeps the polling's share of a measured time small next to the 200 ms
        // limit tested below.
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

TEST_F(QuintokInTmux, CtrlSNeverFreezesTheScreen) {
    StartOnePlayerGame();
    // Ctrl-S is the terminal's stop character. If flow control were still on, output would halt
    // and the toggled die could not show until Ctrl-Q.
    tmux->Press("C-s");
    tmux->Type("3");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return DieToggled(t, 3); }, 3s));
    tmux->Press("C-q");
    tmux->Type("3");
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return !DieToggled(t, 3); }, 3s));
    tmux->Type("qq");
    ExpectModesRestored("0");  // flow control is the shell's again
}

TEST_F(QuintokInTmux, PastedTextArrivesAsTypedKeysWithoutItsControlBytes) {
    StartAtTitle();
    tmux->Paste("2");
    ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:  █"));
    EXPECT_EQ(tmux->Capture().TextAt(12, 52, 1), "2");
    tmux->Paste("ab\r\x1b[Bc");  // Enter and Down are dropped, the letters are typed
    // An accepted Enter would have ended the initials at AB. All three letters, with the cursor
    // still behind them, show that the control bytes between them were not obeyed.
    ASSERT_TRUE(tmux->WaitForText(14, 50, "ABC█"));
    tmux->Press("Enter");
    ASSERT_TRUE(tmux->WaitForText(15, 27, "Player #2's Initials:  █"));
}

TEST_F(QuintokInTmux, OnlyPlainF3OrEscEndsTheBossScreenNeverAPaste) {
    StartOnePlayerGame();
    tmux->Type("b");
    ASSERT_TRUE(tmux->WaitForText(4, 27, "Disk(ette) Surface Analysis"));
    for (const char* key : {"S-F3", "C-F3", "M-F3", "C-S-F3"}) tmux->Press(key);
    // Pasted bytes equal to those of the keys themselves: a bare Esc, then two of the sequences
    // that terminals send for F3.
    tmux->Paste("\x1b");
    tmux->Paste("\x1bOR");
    tmux->Paste("\x1b[13~");
    // every one of them has been read once the sector counter has moved on after them
    const std::string sector = tmux->Capture().TextAt(21, 24, 7);
    ASSERT_TRUE(
        tmux->WaitFor([&](const TerminalScreen& t) { return t.TextAt(21, 24, 7) != sector; }));
    std::this_thread::sleep_for(300ms);
    // Reads the screen once more after the pause, in case a key took effect late.
    EXPECT_EQ(tmux->Capture().TextAt(4, 27, 27), "Disk(ette) Surface Analysis");
    tmux->Press("F3");
    ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
}

TEST_F(QuintokInTmux, LoneEscAtThePlayerCountEndsTheProgramWithin200Milliseconds) {
    StartAtTitle();
    // Taken before the key is sent, so the time measured includes tmux's delivery and the polling
    // as well as the game's own delay. A lone Esc is the hard case, because the same byte also
    // begins the sequences of other keys.
    const auto pressed = std::chrono::steady_clock::now();
    tmux->Press("Escape");
    // The timeout is longer than the limit, so that a slow exit is reported below with its
    // measured time.
    ASSERT_TRUE(FileAppears(directory.path() / "status", 2s));
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - pressed);
    EXPECT_LT(elapsed.count(), 200) << "ms from the key to the end";
    ExpectModesRestored("0");
}

TEST_F(QuintokInTmux, OnlySixteenKeysWaitWhileTheWindowIsTooSmall) {
    Start(80, 24);
    // The request must be on the screen before the keys are typed, or the game might not have seen
    // yet that the window is too small.
    ASSERT_TRUE(tmux->WaitFor([](const TerminalScreen& t) { return ScreenContains(t, "80"); }));
    // the 16th key chooses one player; the initials typed after it are beyond the limit
    tmux->Type(std::string(15, 'x') + "1abc");
    std::this_thread::sleep_for(500ms);  // read by the game while the window is still small
    tmux->Resize(80, 25);
    ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:"));
    tmux->Type("d");
    // D is the first initial: A, B and C were the 17th to 19th keys and were dropped. Had they
    // been kept, they would stand here instead.
    ASSERT_TRUE(tmux->WaitForText(14, 50, "D█"));
}

TEST_F(QuintokInTmux, TerminalsThatCannotShowTheGameAreRefusedInOneLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"dumb", "quintok: the terminal type \"dumb\" cannot place the cursor\n"},
        {"no-such-terminal", "quintok: unknown terminal type \"no-such-terminal\"\n"},
    };
    for (const auto& [type, message] : cases) {
        SCOPED_TRACE(type);
        // The wait below asks only whether the file exists, so the one left by the previous case
        // would end it at once.
        std::filesystem::remove(directory.path() / "status");
        // TERM is set for the game alone, and its message goes to a file so that the text can be
        // compared byte for byte.
        tmux = std::make_unique<TmuxSession>(
            "cd " + ShellQuote(directory.path().string()) +
            " && stty -g > modes.before && TERM=" + type + " " + ShellQuote(Quintok()) +
            " 2> err; echo $? > status; stty -g > modes.after; sleep 30");
        ASSERT_TRUE(FileAppears(directory.path() / "status", 5s));
        std::this_thread::sleep_for(100ms);  // the modes after it are written next
        EXPECT_EQ(ReadFile(directory.path() / "status"), "1\n");
        EXPECT_EQ(ReadFile(directory.path() / "err"), message);
        EXPECT_EQ(ReadFile(directory.path() / "modes.before"),
                  ReadFile(directory.path() / "modes.after"));
    }
}

// The build that the installed game is made from; QUINTOK_INSTALLED_EXECUTABLE
// names another one (the test command's unpacked Debian package).
std::string InstalledQuintok() {
    const char* other = std::getenv("QUINTOK_INSTALLED_EXECUTABLE");
    // A variable that is set but empty counts as not set, and the path compiled into the test is
    // used.
    return other != nullptr && *other != '\0' ? other : QUINTOK_INSTALLED_EXECUTABLE;
}

// An installed game started from / has no folder of its own to write in: its scores
// go to the user's data folder, made private to the user when the first game ends.
TEST_F(QuintokInTmux, AnInstalledGameStartedFromTheRootRecordsInTheUsersDataFolder) {
    // A file that was there already is no fault of this run, so it is noted before the game starts
    // and the last check depends on it.
    const bool root_file_before = std::filesystem::exists("/QUINTOK.DAT");
    const std::filesystem::path home = directory.path() / "home";
    std::filesystem::create_directory(home);
    // The unset variables keep the tester's own settings from reaching the game. "cd /" happens in
    // an inner shell, so the outer one still writes its status and modes into the scratch folder.
    // The path arrives as $0, and exec puts the game in that shell's place, which makes the
    // recorded status the game's own.
    Start(80, 25,
          "LANG=C.UTF-8 HOME=" + ShellQuote(home.string()) +
              " && unset LC_ALL XDG_DATA_HOME QUINTOK_SCORES",
          "sh -c 'cd / && exec \"$0\"' " + ShellQuote(InstalledQuintok()));
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    tmux->Type("1ab");
    tmux->Press("Enter");
    // The wait for "Roll #1" stands at the top of the turn, so the last turn needs no special
    // case.
    for (int turn = 1; turn <= 13; ++turn) {
        ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1")) << turn;
        tmux->Type("rr");
        ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score")) << turn;
        tmux->Press("Enter");
    }
    ASSERT_TRUE(tmux->WaitForText(23, 3, "Press any key to continue...."));
    const int score = std::stoi(tmux->Capture().TextAt(24, 60, 4));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 30, "Quintok Game Results:"));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 33, "Top 100 Scores"));
    ASSERT_TRUE(tmux->WaitForText(25, 24, "Do you want to play again?  [Y/N]"));
    EXPECT_EQ(tmux->Capture().TextAt(4, 1, 9), " #1  AB  ");
    tmux->Type("n");
    ExpectModesRestored("0");
    ExpectFirstRecord(ReadFile(home / ".local/share/quintok/QUINTOK.DAT"), score, "AB ");
    // Each folder on the way is checked, not just the last: read, write and search for the owner
    // and nothing for anyone else, which is mode 0700.
    for (const char* folder : {".local", ".local/share", ".local/share/quintok"})
        EXPECT_EQ(std::filesystem::status(home / folder).permissions(),
                  std::filesystem::perms::owner_all)
            << folder;
    if (!root_file_before) {
        EXPECT_FALSE(std::filesystem::exists("/QUINTOK.DAT"));
    }
}

// A file size limit of 0 makes the score write fail: the game must not die of
// SIGXFSZ but give up on the file and ask the play-again question.
TEST_F(QuintokInTmux, AFileSizeLimitFailsTheScoreWriteButNotTheGame) {
    // The limit is set in the inner shell and so holds for the game alone. In the outer shell it
    // would also stop the wrapper from writing the status and the modes.
    Start(80, 25, "LANG=C.UTF-8 && unset LC_ALL",
          "sh -c 'ulimit -f 0 && exec \"$0\"' " + ShellQuote(Quintok()));
    ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    tmux->Type("1");
    ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:"));
    tmux->Type("ab");
    tmux->Press("Enter");
    for (int turn = 1; turn <= 13; ++turn) {
        ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1")) << turn;
        tmux->Type("rr");
        ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score")) << turn;
        tmux->Press("Enter");
    }
    ASSERT_TRUE(tmux->WaitForText(23, 3, "Press any key to continue...."));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(1, 30, "Quintok Game Results:"));
    tmux->Type("x");
    ASSERT_TRUE(tmux->WaitForText(25, 24, "Do you want to play again?  [Y/N]"));
    EXPECT_EQ(tmux->Capture().TextAt(1, 30, 21), "Quintok Game Results:");  // no table of scores
    tmux->Type("n");
    ExpectModesRestored("0");
    // The limit stops writing but not creating, so the file is there with no bytes in it.
    // file_size throws when there is no file, so this also demands that it exists.
    EXPECT_EQ(std::filesystem::file_size(directory.path() / "QUINTOK.DAT"), 0u);
}

}  // namespace
}  // namespace quintok::e2e

namespace quintok::e2e {
namespace {

TEST(CommandLine, AFailedWriteOfTheHelpOrTheVersionIsAnError) {
    for (const char* option : {"--help", "--version"}) {
        testing::ScratchDirectory directory;
        // /dev/full can be opened like any file, but each write to it fails for want of space. The
        // program therefore learns of the failure only when its output is really written, and has
        // to check for it then.
        const std::string status = RunCommand(ShellQuote(Quintok()) + " " + option +
                                              " < /dev/null > /dev/full 2> err; echo $?");
        // The status is compared as the shell printed it, newline included.
        EXPECT_EQ(status, "1\n") << option;
        EXPECT_EQ(ReadFile(directory.path() / "err"),
                  "quintok: write error: No space left on device\n")
            << option;
    }
}

}  // namespace
}  // namespace quintok::e2e
