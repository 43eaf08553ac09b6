#pragma once
// --analyse and --stats: a record file's text in, the text to print and the
// status out, so that every answer can be checked without running the program.

#include <string>
#include <string_view>

#include "strategy/table_source.hpp"

namespace quintok::app {

struct CommandOutput {
    std::string out;  // for standard output
    std::string err;  // for standard error
    int status = 0;
};

// Every game of the text judged decision by decision. `source` names the text in
// a refusal: "quintok: games.txt: line 7: unknown box 'Sevens'", status 2, and
// nothing on standard output. The table is asked for only once the text is good.
CommandOutput AnalyseRecords(std::string_view text, const std::string& source,
                             StrategyTableSource& table);

// Each player's figures over the finished games of the record file's text.
CommandOutput RecordStatistics(std::string_view text, const std::string& source,
                               StrategyTableSource& table);

}  // namespace quintok::app
