#pragma once
// Keys as the game reads them: empty when none is waiting, one character for an
// ordinary key, code 0 and the scan code for an extended key.

#include <string>
#include <string_view>

namespace quintok {

using Key = std::string;

namespace scan {
inline constexpr char kF1 = 59;
inline constexpr char kF3 = 61;
inline constexpr char kF10 = 68;
inline constexpr char kHome = 71;
inline constexpr char kUp = 72;
inline constexpr char kPageUp = 73;
inline constexpr char kLeft = 75;
inline constexpr char kRight = 77;
inline constexpr char kEnd = 79;
inline constexpr char kDown = 80;
inline constexpr char kPageDown = 81;
inline constexpr char kInsert = 82;
inline constexpr char kDelete = 83;
inline constexpr char kF11 = static_cast<char>(133);
inline constexpr char kF12 = static_cast<char>(134);
// No keyboard gives these: the page's buttons beside the screen, for the games
// kept in the browser.
inline constexpr char kPageReview = static_cast<char>(240);
inline constexpr char kPageStatistics = static_cast<char>(241);
// No key has scan code 0: input that is no key of the game (a non-ASCII
// character, an unknown sequence) arrives as code 0 twice, which every prompt drops.
inline constexpr char kNone = 0;
}  // namespace scan

inline Key ExtendedKey(char scan_code) {
    return Key{'\0', scan_code};
}

inline const Key kEscKey = "\x1b";
inline const Key kEnterKey = "\r";
inline const Key kBackspaceKey = "\b";
inline const Key kUpKey = ExtendedKey(scan::kUp);
inline const Key kDownKey = ExtendedKey(scan::kDown);
inline const Key kF1Key = ExtendedKey(scan::kF1);
inline const Key kF3Key = ExtendedKey(scan::kF3);
inline const Key kLeftKey = ExtendedKey(scan::kLeft);
inline const Key kRightKey = ExtendedKey(scan::kRight);
inline const Key kHomeKey = ExtendedKey(scan::kHome);
inline const Key kEndKey = ExtendedKey(scan::kEnd);
inline const Key kPageUpKey = ExtendedKey(scan::kPageUp);
inline const Key kPageDownKey = ExtendedKey(scan::kPageDown);
inline const Key kUnknownKey = ExtendedKey(scan::kNone);

inline bool IsExtended(std::string_view key) {
    return key.size() == 2 && key[0] == '\0';
}

}  // namespace quintok
