#include "console/click_text.hpp"

namespace quintok {

void PrintParts(Console& con, int row, int column, int colour,
                std::initializer_list<TextPart> parts) {
    if (column == 0) {
        int length = 0;
        for (const TextPart& part : parts) length += static_cast<int>(part.text.size());
        column = CentredColumn(length);
    }
    for (const TextPart& part : parts) {
        if (column > kColumns) break;
        con.PrintAt(row, column, colour, part.text);
        const int length = static_cast<int>(part.text.size());
        if (!part.key.empty()) con.Publish(row, column, length, CellMeaning::ForKey(part.key));
        column += length;
    }
}

void PrintYesNoQuestion(Console& con, int row, int column, int colour, std::string_view question) {
    PrintParts(con, row, column, colour,
               {{question, {}}, {"[", {}}, {"Y", "Y"}, {"/", {}}, {"N", "N"}, {"]", {}}});
}

void PrintPressAnyKey(Console& con, int row, int column, int colour, std::string_view rest) {
    PrintParts(con, row, column, colour, {{"Press any key", " "}, {rest, {}}});
}

}  // namespace quintok
