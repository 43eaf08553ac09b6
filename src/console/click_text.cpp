/*
 * Converts keys to and from the single byte a cell carries, and draws lines in parts, publishing a
 * key over those that have one. The yes/no and any-key prompts are lists of parts passed to
 * PrintParts.
 */
#include "console/click_text.hpp"

namespace quintok {

CellMeaning ClickMeaning(const Key& key) {
    CellMeaning meaning;
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) < 0x80)
        meaning.key = static_cast<std::uint8_t>(key[0]);
    else if (IsExtended(key) && static_cast<unsigned char>(key[1]) < 0x80)
        meaning.key = static_cast<std::uint8_t>(0x80 | key[1]);
    return meaning;
}

Key ClickKeyOf(const CellMeaning& meaning) {
    if (meaning.key == 0) return {};
    if ((meaning.key & 0x80) != 0) return ExtendedKey(static_cast<char>(meaning.key & 0x7F));
    return Key(1, static_cast<char>(meaning.key));
}

void PrintParts(Console& con, int row, int column, int colour,
                std::initializer_list<TextPart> parts) {
    // The widths are added up first so that the line is centred as a whole, not part by part.
    if (column == 0) {
        int length = 0;
        for (const TextPart& part : parts) length += static_cast<int>(part.text.size());
        column = CentredColumn(length);
    }
    for (const TextPart& part : parts) {
        // Parts that would start beyond the last column are left out.
        if (column > kColumns) break;
        con.PrintAt(row, column, colour, part.text);
        const int length = static_cast<int>(part.text.size());
        if (!part.key.empty()) con.Publish(row, column, length, ClickMeaning(part.key));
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
