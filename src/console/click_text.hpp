#pragma once
// Text whose words are keys to a click: each part of it publishes the key it
// stands for as it is drawn, so a click reads the key where the text lies.

#include <initializer_list>
#include <string_view>

#include "console/console.hpp"

namespace quintok {

// The meaning of a cell that a click makes the key, and the key of a cell's meaning.
CellMeaning ClickMeaning(const Key& key);
Key ClickKeyOf(const CellMeaning& meaning);

struct TextPart {
    std::string_view text;
    Key key;  // empty: a click on the part means nothing
};

// The parts one after another from (row, column) as PrintAt writes text: column 0
// centres them all, only the foreground colour changes.
void PrintParts(Console& con, int row, int column, int colour,
                std::initializer_list<TextPart> parts);

// The letters of a question answered with Y or N, a click on each its answer.
inline constexpr std::string_view kYesNo = "[Y/N]";
// The question, then "[Y/N]", as PrintParts writes them.
void PrintYesNoQuestion(Console& con, int row, int column, int colour, std::string_view question);

// "Press any key", a click on which is a key (a space), then the rest of the line.
void PrintPressAnyKey(Console& con, int row, int column, int colour, std::string_view rest);

}  // namespace quintok
