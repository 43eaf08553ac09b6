/*
 * Wraps the tutor's question to the prompt area, draws it there, waits for the answer and puts the
 * old cells back. The wrapped text ends with the answer letters, and the drawing step looks for
 * that ending to decide which line gets clickable keys.
 */
#include "coach/tutor_question.hpp"

#include <string_view>

#include "coach/advice_area.hpp"
#include "coach/saved_cells.hpp"
#include "console/click_text.hpp"
#include "console/colours.hpp"
#include "console/prompts.hpp"

namespace quintok {

namespace {

constexpr int kPromptFirstRow = 22;
constexpr int kPromptRows = 3;
constexpr int kPromptWidth = 36;

}  // namespace

std::vector<std::string> TutorQuestionLines(double lost, const std::string& best, bool entry) {
    const std::string text = "That loses " + OneDecimal(lost) + " points: " + best + " is best. " +
                             (entry ? "Enter it anyway?" : "Roll anyway?") + " " +
                             std::string(kYesNo);
    // Word by word; the answer's letters stay whole at the end, where they are
    // drawn as the keys a click gives.
    std::vector<std::string> lines(1);
    // A view into text, which therefore has to outlive the loop.
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        const std::string_view word = rest.substr(0, space);
        // The joining space counts: 30 characters and a word of 5 make 36 and fit, a word of 6
        // starts a new line. A word wider than the area gets a line of its own, unbroken.
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > kPromptWidth)
            lines.emplace_back();
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += word;
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return lines;
}

bool AskTutorQuestion(Console& con, double lost, const std::string& best, bool entry) {
    SavedCells saved;
    // The cells must be saved before ClearPromptLines wipes them.
    for (int row = kPromptFirstRow; row < kPromptFirstRow + kPromptRows; ++row)
        saved.Save(con, row, 1, kPromptWidth);
    con.SetColour(kYellow, kBlue);
    ClearPromptLines(con);
    int row = kPromptFirstRow;
    for (const std::string_view line : TutorQuestionLines(lost, best, entry)) {
        // Only the rows saved above may be drawn on, as Restore would not put back a row beyond
        // them.
        if (row >= kPromptFirstRow + kPromptRows) break;
        // The ending is cut off because PrintYesNoQuestion draws the letters itself, each with its
        // key.
        if (line.ends_with(kYesNo))
            PrintYesNoQuestion(con, row++, 1, kYellow, line.substr(0, line.size() - kYesNo.size()));
        else
            con.PrintAt(row++, 1, kYellow, line);
    }
    const bool anyway = GetYesNo(con) == "Y";
    saved.Restore(con);
    return anyway;
}

}  // namespace quintok
