#pragma once
// What the end-to-end tests share: the built quintok in a real terminal emulator
// (tmux with an 80 x 25 pane, a UTF-8 locale and a 256-colour TERM), read back with
// characters and colours, and the wrapper that records the terminal modes and the
// exit status around it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "e2e/tmux_session.hpp"
#include "support/scratch_directory.hpp"

namespace quintok::e2e {

using namespace std::chrono_literals;

// The standard text-mode palette as the nearest xterm-256 colours.
constexpr int kBlack = 16, kBlue = 19, kRed = 124, kMagenta = 127, kLightGrey = 248,
              kLightRed = 203, kLightMagenta = 207, kYellow = 227, kWhite = 231, kCyan = 37;

inline std::string Quintok() {
    return QUINTOK_EXECUTABLE;
}

// Runs quintok in the pane from a shell that records the terminal modes before
// and after, and the exit status.
inline std::string Wrapped(const std::string& directory, const std::string& locale,
                           const std::string& program = ShellQuote(Quintok())) {
    return "cd " + ShellQuote(directory) + " && trap : INT HUP TERM && export TERM=tmux-256color " +
           locale + " && stty -g > modes.before && " + program +
           "; echo $? > status; stty -g > modes.after; tput cup 0 0; echo FINISHED; sleep 30";
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A high-score file of 100 records with this total and these initials at place 1.
inline void ExpectFirstRecord(const std::string& file, int score, const std::string& initials) {
    ASSERT_EQ(file.size(), 500u);
    EXPECT_EQ(static_cast<unsigned char>(file[0]) | static_cast<unsigned char>(file[1]) << 8,
              score);
    EXPECT_EQ(file.substr(2, 3), initials);
}

struct QuintokInTmux : ::testing::Test {
    testing::ScratchDirectory directory;
    std::unique_ptr<TmuxSession> tmux;

    void SetUp() override { QUINTOK_SKIP_WITHOUT_TMUX(); }
    void Start(int width = 80, int height = 25,
               const std::string& locale = "LANG=C.UTF-8 && unset LC_ALL",
               const std::string& program = ShellQuote(Quintok())) {
        tmux = std::make_unique<TmuxSession>(Wrapped(directory.path().string(), locale, program),
                                             width, height);
    }
    void StartAtTitle(const std::string& options = "") {
        Start(80, 25, "LANG=C.UTF-8 && unset LC_ALL", ShellQuote(Quintok()) + options);
        ASSERT_TRUE(tmux->WaitForText(12, 28, "How many players? (1-4) "));
    }
    void StartOnePlayerGame(const std::string& options = "") {
        StartAtTitle(options);
        tmux->Type("1");
        ASSERT_TRUE(tmux->WaitForText(14, 27, "Player #1's Initials:"));
        tmux->Type("ab");
        tmux->Press("Enter");
        ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1"));
    }
    // Thirteen turns of two rolls with every die held, each entered where the cursor
    // starts, to the game's last "Press any key".
    void PlayQuickTurns() {
        for (int turn = 1; turn <= 13; ++turn) {
            ASSERT_TRUE(tmux->WaitForText(24, 21, "Roll #1")) << turn;
            tmux->Type("rr");
            ASSERT_TRUE(tmux->WaitForText(23, 24, "Enter Score")) << turn;
            tmux->Press("Enter");
        }
        ASSERT_TRUE(tmux->WaitForText(23, 3, "Press any key to continue...."));
    }
    bool Finished() { return tmux->WaitForText(1, 1, "FINISHED", 5s); }
    void ExpectModesRestored(const std::string& status) {
        ASSERT_TRUE(Finished());
        EXPECT_EQ(ReadFile(directory.path() / "modes.before"),
                  ReadFile(directory.path() / "modes.after"));
        EXPECT_EQ(ReadFile(directory.path() / "status"), status + "\n");
    }
    int QuintokPid() {
        const std::string pid =
            RunCommand("pgrep -P " + std::to_string(tmux->PanePid()) + " -x quintok");
        return pid.empty() ? -1 : std::stoi(pid);
    }
};

inline void ExpectColours(const TerminalScreen& s, int row, int column, int foreground,
                          int background, int length = 1) {
    for (int c = column; c < column + length; ++c) {
        EXPECT_EQ(s.At(row, c).foreground, foreground) << "foreground at " << row << "," << c;
        EXPECT_EQ(s.At(row, c).background, background) << "background at " << row << "," << c;
    }
}

inline bool ScreenContains(const TerminalScreen& s, const std::string& text) {
    for (int row = 1; row <= static_cast<int>(s.rows.size()); ++row)
        if (s.Row(row).find(text) != std::string::npos) return true;
    return false;
}

inline bool DieToggled(const TerminalScreen& s, int die) {
    return s.At(3 + 4 * (die - 1), 6).background == kBlack;
}

// Whether the pane's program asked for mouse button reports ("1") in the SGR
// form ("1"): "11" while the game runs with the mouse, "00" otherwise.
inline std::string MouseModes(TmuxSession& tmux) {
    return tmux.PaneFormat("#{mouse_standard_flag}#{mouse_sgr_flag}");
}

// Waits for a file that the wrapper writes when the program has ended.
inline bool FileAppears(const std::filesystem::path& path, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

struct CommandOutcome {
    std::string out;
    std::string err;
    int status;
};

// Runs quintok with arguments and standard input from /dev/null (no terminal).
inline CommandOutcome RunQuintok(const std::string& arguments) {
    testing::ScratchDirectory directory;
    const std::string status =
        RunCommand(ShellQuote(Quintok()) + " " + arguments + " < /dev/null > out 2> err; echo $?");
    return {ReadFile(directory.path() / "out"), ReadFile(directory.path() / "err"),
            std::stoi(status)};
}

}  // namespace quintok::e2e
