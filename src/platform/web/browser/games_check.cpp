// The page's "Load games" asks the game's own reader whether a file is a game
// record, so that the page keeps nothing the game would refuse.

#include <emscripten.h>

#include <string>
#include <string_view>

#include "records/record_format.hpp"

// The number of games in the record, or what is wrong with it
// ("line 7: unknown box 'Sevens'"); valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quintok_check_games(const char* bytes, int length) {
    static std::string answer;
    const quintok::RecordReading reading =
        quintok::ReadGameRecords(std::string_view(bytes, static_cast<std::size_t>(length)));
    answer = reading.error ? reading.error->Describe() : std::to_string(reading.games.size());
    return answer.c_str();
}
