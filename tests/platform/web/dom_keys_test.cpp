/*
 * Checks how browser key events and pasted text become the console's keys. A table of events goes
 * through KeyOfEvent, which has three outcomes: a key, kUnknownKey for a press that is taken but
 * has no key of its own, or nullopt for an event left to the browser. AppendPastedKeys works on a
 * queue the test owns, checked first for the characters it drops and then for stopping at
 * kKeyQueueLimit.
 */
#include "platform/web/dom_keys.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "console/key_queue.hpp"

namespace quintok::web {
namespace {

TEST(DomKeys, TheKeysTheTerminalGives) {
    struct Case {
        std::string_view dom_key;
        int modifiers;
        std::optional<Key> key;
    };
    const Case cases[] = {
        {"Escape", 0, kEscKey},
        {"Enter", 0, kEnterKey},
        {"Backspace", 0, kBackspaceKey},
        {"ArrowUp", 0, kUpKey},
        {"ArrowDown", kCtrlDown, kDownKey},
        {"ArrowLeft", 0, ExtendedKey(scan::kLeft)},
        {"Home", 0, ExtendedKey(scan::kHome)},
        {"Delete", 0, ExtendedKey(scan::kDelete)},
        {"PageDown", 0, ExtendedKey(scan::kPageDown)},
        {"F1", 0, ExtendedKey(scan::kF1)},
        {"F3", 0, kF3Key},
        {"F10", 0, ExtendedKey(scan::kF10)},
        {"F3", kShiftDown, ExtendedKey(86)},
        {"F3", kCtrlDown, ExtendedKey(96)},
        {"F3", kAltDown, ExtendedKey(106)},
        {"F3", kCtrlDown | kShiftDown, kUnknownKey},
        {"r", 0, Key("r")},
        {"R", kShiftDown, Key("R")},
        {"5", 0, Key("5")},
        {" ", 0, Key(" ")},
        {"~", kShiftDown, Key("~")},
        {"é", 0, kUnknownKey},
        {"€", 0, kUnknownKey},
        // Left to the browser: shortcuts, lone modifiers, focus and its own keys.
        {"c", kCtrlDown, std::nullopt},
        {"v", kMetaDown, std::nullopt},
        {"q", kAltDown, std::nullopt},
        {"Shift", kShiftDown, std::nullopt},
        {"Tab", 0, std::nullopt},
        {"F11", 0, std::nullopt},
        {"F12", 0, std::nullopt},
        {"Dead", 0, std::nullopt},
        {"Unidentified", 0, std::nullopt},
        {"", 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyOfEvent(c.dom_key, c.modifiers), c.key)
            << "key \"" << c.dom_key << "\" with modifiers " << c.modifiers;
}

TEST(DomKeys, PasteGivesPrintableCharactersOnly) {
    std::deque<Key> keys;
    // The literal is in two parts because a 3 straight after \x7f would be read as one more hex
    // digit of that escape. Only the escape byte of \x1b[B is dropped: the [ and B after it are
    // printable and stay.
    AppendPastedKeys(
        "A b\r\n\x1b[Bé\t\x7f"
        "3",
        keys);
    EXPECT_EQ(keys, (std::deque<Key>{"A", " ", "b", "[", "B", "3"}));
}

// A paste of any length adds no more keys than the queue holds, from its start.
TEST(DomKeys, PasteTakesOnlyWhatTheQueueHolds) {
    std::deque<Key> keys{"x", "y"};
    // The two control characters must not use up room, and the Z would be the last key if the end
    // of the paste were kept instead of its start.
    const std::string text = "\x01\x02" + std::string(1 << 20, 'a') + "Z";
    AppendPastedKeys(text, keys);
    ASSERT_EQ(keys.size(), kKeyQueueLimit);
    EXPECT_EQ(keys[1], Key("y"));
    EXPECT_EQ(keys[2], Key("a"));
    EXPECT_EQ(keys.back(), Key("a"));
    AppendPastedKeys("more", keys);
    EXPECT_EQ(keys.size(), kKeyQueueLimit);
}

}  // namespace
}  // namespace quintok::web
