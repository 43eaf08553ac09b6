/*
 * Clears and marks the prompt area, and reads the answers typed at prompts. An open prompt exists
 * only as a mark on the screen's cells, so OpenPrompt has to come after the area's text is
 * printed: printing over a cell takes its mark away. The readers sleep in WaitForKey and drop keys
 * they have no use for until one settles the answer.
 */
#include "console/prompts.hpp"

#include <algorithm>

#include "console/cp437.hpp"

namespace quintok {

namespace {

constexpr auto kBlock = "█"_cp437;

constexpr int kPromptFirstRow = 22;
constexpr int kPromptLastRow = 24;
constexpr int kPromptWidth = 36;

}  // namespace

void ClearPromptLines(Console& con) {
    const std::string blanks(kPromptWidth, ' ');
    for (int row = kPromptFirstRow; row <= kPromptLastRow; ++row)
        con.PrintAt(row, 1, kBrightWhite, blanks);
}

void OpenPrompt(Console& con, Prompt prompt) {
    for (int row = kPromptFirstRow; row <= kPromptLastRow; ++row)
        con.PublishPrompt(row, 1, kPromptWidth, prompt);
}

Prompt OpenPromptOf(const Screen& screen) {
    // Every line of the area begins with it while it is open: whatever is written
    // there in its place (a question, the computer's turn) starts at a line's
    // beginning after blanking the area, and takes it away.
    const Prompt prompt = screen.At(kPromptFirstRow, 1).meaning.prompt;
    // Rows that disagree, as when only one was overwritten, count as no open prompt.
    for (int row = kPromptFirstRow + 1; row <= kPromptLastRow; ++row)
        if (screen.At(row, 1).meaning.prompt != prompt) return Prompt::kNone;
    return prompt;
}

std::string EnterInitials(Console& con, int player) {
    const int row = 13 + player;
    std::string initials;
    auto column_after = [&] { return 50 + static_cast<int>(initials.size()); };
    // The outer loop redraws the block cursor after each change; the inner one takes keys until
    // the text changes.
    for (;;) {
        con.Locate(row, column_after());
        con.PrintText(kBlock);
        for (;;) {
            const Key key = con.WaitForKey();
            const auto first = static_cast<unsigned char>(key[0]);
            if (key == kBackspaceKey) {
                if (initials.empty()) continue;
                con.Locate(row, column_after() - 1);
                // One blank wipes the last letter, the other the block: with two letters typed,
                // columns 51 and 52.
                con.PrintText("  ");
                initials.pop_back();
                break;
            }
            if (key == kEnterKey) {
                if (initials.empty()) continue;
                con.Locate(row, column_after());
                con.PrintText(" ");
                return initials;
            }
            // Extended keys start with code 0, so they are dropped here together with the control
            // characters.
            if (first < 32 || first > 126) continue;
            if (initials.size() == 3) {
                con.Beep();
                continue;
            }
            const char c = UpperCase(key[0]);
            con.Locate(row, column_after());
            con.PrintText(std::string_view(&c, 1));
            initials.push_back(c);
            break;
        }
    }
}

Key GetKeyFrom(Console& con, std::string_view allowed, bool keep_case) {
    for (;;) {
        Key key = con.WaitForKey();
        if (!keep_case) std::transform(key.begin(), key.end(), key.begin(), UpperCase);
        // A substring search: an extended key matches only where code 0 and its scan code stand
        // together in allowed.
        if (allowed.find(key) != std::string_view::npos) return key;
    }
}

std::string GetYesNo(Console& con) {
    for (;;) {
        const Key key = con.WaitForKey();
        if (key == kEscKey) return "N";
        if (key.size() != 1) continue;
        const char c = UpperCase(key[0]);
        if (c == 'N') return "N";
        if (c == 'Y') return "Y";
    }
}

std::string PadLeft(std::string_view text, std::string_view fill, int width, Trim trim) {
    if (trim == Trim::kSpaces) {
        const auto first = text.find_first_not_of(' ');
        text = first == std::string_view::npos
                   ? std::string_view{}
                   : text.substr(first, text.find_last_not_of(' ') - first + 1);
    }
    // Putting width fill characters in front and keeping the last width characters pads short text
    // and cuts long text on the left: at width 3, "7" gets two fills and "12345" becomes "345".
    std::string padded(static_cast<std::size_t>(width), fill.empty() ? ' ' : fill[0]);
    padded += text;
    return padded.substr(padded.size() - static_cast<std::size_t>(width));
}

void WaitKey(Console& con) {
    con.WaitForKey();
}

}  // namespace quintok
