/*
 * Both commands take the same path: read the whole text, refuse it if a line is bad, settle the
 * case of no games, and only then wait for the strategy table and judge the games. Each helper
 * check gives nullopt to go on, or a finished output that the command returns unchanged. Status 2
 * marks a refused text, 1 a missing table.
 */
#include "app/record_commands.hpp"

#include "coach/record_analysis.hpp"
#include "coach/record_statistics.hpp"
#include "records/record_format.hpp"

namespace quintok::app {

namespace {

// The games of the text, or the refusal of its first bad line.
std::optional<CommandOutput> Refusal(const RecordReading& reading, const std::string& source) {
    if (!reading.error) return std::nullopt;
    return CommandOutput{"", "quintok: " + source + ": " + reading.error->Describe() + "\n", 2};
}

// Call this after Wait(), with its result: a null table is explained by the source's own failure
// text, or by kTableOutOfMemory when it gives none.
std::optional<CommandOutput> NoTable(const StrategyTable* table, StrategyTableSource& source) {
    if (table != nullptr) return std::nullopt;
    return CommandOutput{"",
                         "quintok: the coach is not available: " +
                             std::string(source.Failure().value_or(kTableOutOfMemory)) + "\n",
                         1};
}

}  // namespace

CommandOutput AnalyseRecords(std::string_view text, const std::string& source,
                             StrategyTableSource& table) {
    const RecordReading reading = ReadGameRecords(text);
    if (auto refused = Refusal(reading, source)) return *refused;
    if (reading.games.empty()) return {"", "quintok: " + source + ": no finished game\n", 2};
    const StrategyTable* ready = table.Wait();
    if (auto missing = NoTable(ready, table)) return *missing;
    CommandOutput output;
    int number = 0;
    // The increment comes before the call, so the first game is number 1.
    for (const GameRecord& game : reading.games)
        output.out += AnalysisText(++number, game, AnalyseGame(*ready, game));
    return output;
}

CommandOutput RecordStatistics(std::string_view text, const std::string& source,
                               StrategyTableSource& table) {
    const RecordReading reading = ReadGameRecords(text);
    if (auto refused = Refusal(reading, source)) return *refused;
    // No games is an ordinary answer here, with status 0; AnalyseRecords treats it as an error.
    if (reading.games.empty())
        return {"No finished games are recorded in " + source + ".\n", "", 0};
    const StrategyTable* ready = table.Wait();
    if (auto missing = NoTable(ready, table)) return *missing;
    return {StatisticsText(GatherStatistics(*ready, reading.games)), "", 0};
}

}  // namespace quintok::app
