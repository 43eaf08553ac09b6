#include "platform/terminal/size_request.hpp"

#include <optional>

namespace quintok::terminal {
namespace {

// Words, filled greedily into lines of `columns`; nothing when a word is wider
// than a line or the lines are more than `rows`.
std::optional<std::vector<std::string>> Wrap(const std::vector<std::string>& words, int columns,
                                             int rows) {
    const std::size_t width = static_cast<std::size_t>(columns);
    std::vector<std::string> lines;
    for (const std::string& word : words) {
        if (word.size() > width) return std::nullopt;
        if (!lines.empty() && lines.back().size() + 1 + word.size() <= width) {
            lines.back() += ' ' + word;
        } else {
            lines.push_back(word);
        }
    }
    if (lines.size() > static_cast<std::size_t>(rows)) return std::nullopt;
    return lines;
}

}  // namespace

std::vector<std::string> SizeRequestLines(int columns, int rows) {
    return SizeRequestLines(columns, rows, columns, rows);
}

std::vector<std::string> SizeRequestLines(int columns, int rows, int window_columns,
                                          int window_rows) {
    const std::string size = std::to_string(window_columns) + " x " + std::to_string(window_rows);
    // Longest first; each size is one word, so that a line never breaks inside it.
    const std::vector<std::string> forms[] = {
        {"Please", "enlarge", "the", "window", "to", "80 x 25", "(it", "is", size + ")."},
        {"Enlarge", "to", "80 x 25"},
        {"80x25?"},
    };
    for (const auto& words : forms)
        if (auto lines = Wrap(words, columns, rows)) return *lines;
    return {};
}

}  // namespace quintok::terminal
