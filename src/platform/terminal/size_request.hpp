#pragma once
// The request for a larger window, fitted to the window it is shown in: the
// whole sentence, wrapped over rows where one row is too short, else a shorter
// form, else just "80x25?". A line breaks only between words and never inside a
// size, so that no number is ever cut; where not even "80x25?" fits, nothing is
// shown.

#include <string>
#include <vector>

namespace quintok::terminal {

// The lines of the request for a window of `columns` x `rows` cells, at most
// `rows` lines of at most `columns` characters each.
std::vector<std::string> SizeRequestLines(int columns, int rows);
// The same, naming the window's own size where the lines must fit fewer cells.
std::vector<std::string> SizeRequestLines(int columns, int rows, int window_columns,
                                          int window_rows);

}  // namespace quintok::terminal
