/*
 * Runs the high-score step on a file and players made from the input, then compares the file and
 * the screen with what the step reported. The first byte and five more per player set up the game,
 * and what is left becomes the file. The places the step leaves in the game state drive the later
 * checks: whether the file may change, where each record stands and what length to expect.
 */
#include "high_score_file_input.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/headless_backend.hpp"
#include "fuzz_check.hpp"
#include "highscores/high_score_step.hpp"
#include "platform/posix/posix_record_file.hpp"
#include "state/high_score_record.hpp"

namespace quintok::fuzz {

namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The stream-buffer iterator keeps whitespace bytes that formatted reading would skip. A file
    // that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

void RunHighScoreFile(const std::uint8_t* data, std::size_t size, const std::string& path) {
    if (size < 1) return;
    HeadlessBackend backend;
    Console con(backend);
    Game game{con, {}};
    GameState& state = game.state;
    const int players = 1 + data[0] % 4;
    std::size_t at = 1;
    state.ResetPlayers(players);
    for (int p = 1; p <= players; ++p) {
        // Bytes past the end of the input count as 0, so a short input still sets up every player.
        const int low = at < size ? data[at] : 0;
        const int high = at + 1 < size ? data[at + 1] : 0;
        // The total stays within 0 to 1599: bytes 0x34 and 0x12 make 4660, which becomes 1460.
        state.Score(slot::kTotalScore, p) = (low | high << 8) % 1600;
        at += 2;
        for (int i = 0; i < 3; ++i, ++at) {
            // A multiple of 4 adds no character, which gives initials shorter than three; other
            // bytes map to codes 32 to 126. Byte 64 is skipped, byte 65 adds code 97.
            if (at < size && data[at] % 4 != 0)
                state.PlayerInitials[p] += static_cast<char>(32 + data[at] % 95);
        }
        if (state.PlayerInitials[p].empty()) state.PlayerInitials[p].push_back('A');
    }
    // The reading position may have run past the input. With one player and 3 bytes it stands at
    // 6, and the min makes the file empty instead of forming a pointer beyond the data.
    const std::vector<std::uint8_t> before(data + std::min(at, size), data + size);
    {
        // The inner block closes the stream, so the bytes are in the file before the step opens
        // it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(before.data()),
                  static_cast<std::streamsize>(before.size()));
    }
    // The answer is queued before the step runs, since nothing else supplies a key during it.
    backend.PushKeys("n");
    PosixRecordFile file(path);
    Check(HighScoreStep(game, file) == "N", "the answer");

    const std::vector<std::uint8_t> after = ReadAll(path);
    const bool entered = [&] {
        for (int p = 1; p <= players; ++p)
            if (state.PlayerPlace[p] <= kHighScorePlaces) return true;
        return false;
    }();
    // One player in the table is enough to bring a 3-byte file to 500 bytes, while a 620-byte file
    // keeps its length. With nobody entered the file must be untouched.
    Check(entered ? after.size() == std::max<std::size_t>(500, before.size()) : after == before,
          "the file's length");
    for (std::size_t i = 500; i < before.size(); ++i)
        Check(after[i] == before[i], "the bytes after offset 499");
    for (int p = 1; p <= players; ++p) {
        // Places are read after all players were entered, so each must be the final one, even if a
        // later player moved an earlier record down.
        const int place = state.PlayerPlace[p];
        Check(place >= 1, "a place was given");
        if (place > kHighScorePlaces) continue;
        // The score little-endian, then the initials padded with spaces to three bytes.
        const int total = state.Score(slot::kTotalScore, p);
        const std::string initials = (state.PlayerInitials[p] + "   ").substr(0, 3);
        const std::vector<std::uint8_t> expected = {
            static_cast<std::uint8_t>(total & 0xFF), static_cast<std::uint8_t>(total >> 8),
            static_cast<std::uint8_t>(initials[0]), static_cast<std::uint8_t>(initials[1]),
            static_cast<std::uint8_t>(initials[2])};
        const auto record = after.begin() + (place - 1) * kRecordSize;
        Check(std::equal(expected.begin(), expected.end(), record),
              "the player's record stands at the player's place");
    }
    // Every place of the table shows the record's bytes as codes, whatever they are.
    const Screen& screen = con.GetScreen();
    for (int n = 1; n <= kHighScorePlaces; ++n) {
        // Twenty places fill a screen column from row 4, and columns are 14 cells apart. Place 45
        // has its initials at row 8, column 34.
        const int row = 4 + (n - 1) % 20;
        const int column = 1 + 14 * ((n - 1) / 20) + 5;
        for (int i = 0; i < 3; ++i) {
            const std::size_t offset = static_cast<std::size_t>((n - 1) * kRecordSize + 2 + i);
            // A file left short has no bytes for the later places, which must show code 0.
            const std::uint8_t expected = offset < after.size() ? after[offset] : 0;
            Check(screen.At(row, column + i).code == expected, "the initials on the screen");
        }
    }
}

}  // namespace quintok::fuzz
