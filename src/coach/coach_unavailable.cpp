/*
 * Words and shows the message that the strategy table failed, for a running game or for its start.
 */
#include "coach/coach_unavailable.hpp"

#include "coach/advice_area.hpp"
#include "console/colours.hpp"

namespace quintok {

std::vector<std::string> CoachUnavailableLines(std::string_view reason) {
    // Broken where the 25 columns of the area force it.
    return {"the coach is not", "available: " + std::string(reason)};
}

void ShowCoachUnavailable(Console& con, std::string_view reason) {
    PrintAdviceLines(con, kLightRed, CoachUnavailableLines(reason));
    // Leaves bright white on blue as the current colour for what is printed next.
    con.SetColour(kBrightWhite, kBlue);
}

std::vector<std::string> StartNotice(const StrategyTableSource& table, bool coach,
                                     bool best_computer) {
    const std::optional<std::string_view> failure = table.Failure();
    if (!failure || !(coach || best_computer)) return {};
    std::vector<std::string> lines = CoachUnavailableLines(*failure);
    // With a best computer player this makes three lines, even when the coach is off.
    if (best_computer) lines.emplace_back("the computer plays easy");
    return lines;
}

}  // namespace quintok
