#include "coach/coach_review.hpp"

#include "coach/advice_area.hpp"
#include "console/colours.hpp"
#include "console/prompts.hpp"

namespace quintok {

namespace {
constexpr int kReviewColumns[] = {12, 22, 32, 46, 58};
}

void ShowCoachReview(Console& con, const std::vector<ReviewLine>& lines) {
    con.SetColour(kBrightWhite, kBlue, kBlue);
    con.ClearScreen();
    con.PrintAt(3, 0, kYellow, "The Coach's Review");
    const char* const heads[] = {"Player", "Total", "Best play", "Skill", "Luck"};
    for (int i = 0; i < 5; ++i) con.PrintAt(6, kReviewColumns[i], kLightCyan, heads[i]);
    int row = 8;
    for (const ReviewLine& line : lines) {
        const double luck = line.total - line.best_play - line.cost;
        const std::string cells[] = {line.initials, std::to_string(line.total),
                                     OneDecimal(line.best_play), OneDecimal(line.cost, true),
                                     OneDecimal(luck, true)};
        for (int i = 0; i < 5; ++i) con.PrintAt(row, kReviewColumns[i], kBrightWhite, cells[i]);
        row += 2;
    }
    con.PrintAt(18, 0, kLightGrey,
                "Best play: the average total of the best decisions from the first roll.");
    con.PrintAt(19, 0, kLightGrey,
                "Skill: the expected points the decisions cost against the best ones.");
    con.PrintAt(20, 0, kLightGrey, "Luck: what the dice gave beyond that.");
    con.PrintAt(24, 0, Blinking(kYellow), "Press any key to continue....");
    WaitKey(con);
}

}  // namespace quintok
