#pragma once
// A game on the headless console, and checks that read like the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "coach/coach.hpp"
#include "console/console.hpp"
#include "console/headless_backend.hpp"
#include "game/game_flow.hpp"
#include "platform/posix/posix_record_file.hpp"
#include "state/game.hpp"
#include "support/keys_run_out.hpp"
#include "support/real_clock_backend.hpp"
#include "support/table_sources.hpp"

namespace quintok::testing {

// A game on a headless console with the high-score file QUINTOK.DAT of the working
// directory; on the virtual clock, or on the machine's (RealClockGame). It has the
// coach every program installs, without costs, on the table every test of the
// process shares: built at the first H, once.
template <class ConsoleBackend>
struct BasicHeadlessGame {
    ConsoleBackend backend;
    Console con{backend};
    PosixRecordFile scores_file{"QUINTOK.DAT"};
    Game game{con, {}, &scores_file};
    std::unique_ptr<Coach> coach = InstallCoach(game, SharedStrategyTable(), false);

    const Screen& screen() const { return con.GetScreen(); }
    void Keys(std::string_view characters) { backend.PushKeys(characters); }
    void Key(const quintok::Key& key) { backend.PushKey(key); }
};

using HeadlessGame = BasicHeadlessGame<HeadlessBackend>;
using RealClockGame = BasicHeadlessGame<RealClockBackend>;

// Number of characters (not bytes) of a UTF-8 text.
inline int CharacterCount(std::string_view utf8) {
    int count = 0;
    for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

inline void ExpectText(const Screen& screen, int row, int column, std::string_view utf8) {
    EXPECT_EQ(screen.TextAt(row, column, CharacterCount(utf8)), utf8)
        << "at row " << row << ", column " << column;
}

// Every cell of a stretch in one foreground and background (blink flag ignored).
inline void ExpectColours(const Screen& screen, int row, int column, int foreground, int background,
                          int length = 1) {
    for (int c = column; c < column + length; ++c) {
        const Attribute a = screen.At(row, c).attribute;
        EXPECT_EQ(a.Foreground(), foreground) << "foreground at row " << row << ", column " << c;
        EXPECT_EQ(a.Background(), background) << "background at row " << row << ", column " << c;
    }
}

// Runs the program until the script of keys is used up (true) or the program
// ends by itself (false).
template <class ConsoleBackend>
bool RunUntilScriptEnds(BasicHeadlessGame<ConsoleBackend>& g) {
    try {
        return !ReturnsBeforeTheKeysRunOut([&] { StartProgram(g.game); });
    } catch (const ExitToSystemRequest&) {
        return false;
    }
}

}  // namespace quintok::testing
