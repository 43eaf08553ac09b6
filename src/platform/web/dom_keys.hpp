#pragma once
// The keys of a browser's keyboard events as the game reads them: the same keys
// the terminal gives it.

#include <deque>
#include <optional>
#include <string_view>

#include "console/keys.hpp"

namespace quintok::web {

// Modifier bits of a keyboard event.
inline constexpr int kShiftDown = 1;
inline constexpr int kAltDown = 2;
inline constexpr int kCtrlDown = 4;
inline constexpr int kMetaDown = 8;

// The key of an event with this `key` value; none for a key the page leaves to
// the browser (a lone modifier, Tab, F11, F12, shortcuts with Ctrl, Alt or Meta).
std::optional<Key> KeyOfEvent(std::string_view dom_key, int modifiers);

// Pasted text as typed keys: its printable ASCII characters only, as in the terminal,
// and only as many as the queue holds (console/key_queue.hpp): the rest of the text
// is never looked at, so that any paste costs the same.
void AppendPastedKeys(std::string_view utf8_text, std::deque<Key>& keys);

}  // namespace quintok::web
