#pragma once
// Small helpers shared by the screens: the prompt area at the bottom left, key
// reading with a set of accepted keys, and number padding.

#include <string>
#include <string_view>

#include "console/console.hpp"

namespace quintok {

// Blanks columns 1 to 36 of rows 22 to 24 in the current background; whatever
// was open there closes with it.
void ClearPromptLines(Console& con);
// Says, on the prompt area's cells, what the keys do while it shows what was just drawn.
void OpenPrompt(Console& con, Prompt prompt);
// The prompt open in the prompt area, as the screen that drew it said.
Prompt OpenPromptOf(const Screen& screen);
// The initials editor of player p at row 13 + p, column 50: 1 to 3 characters.
std::string EnterInitials(Console& con, int player);
// Waits for a key found in allowed; letters are upper-cased unless keep_case.
Key GetKeyFrom(Console& con, std::string_view allowed, bool keep_case);
// "Y" or "N"; Esc answers "N".
std::string GetYesNo(Console& con);
// Whether PadLeft first removes the text's leading and trailing spaces.
enum class Trim { kSpaces, kNone };
// The text right-aligned in width characters: trimmed unless told not to, with fill
// in front, cut to its last width characters.
std::string PadLeft(std::string_view text, std::string_view fill, int width,
                    Trim trim = Trim::kSpaces);
inline std::string PadLeft(int number, std::string_view fill, int width) {
    return PadLeft(std::to_string(number), fill, width);
}
// A lower-case letter a to z as its capital; every other character as it is.
constexpr char UpperCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
// Waits for any key and consumes it.
void WaitKey(Console& con);

}  // namespace quintok
