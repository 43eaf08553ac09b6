#pragma once
// Cells of the screen remembered before advice is drawn over them and put back
// afterwards, character, colour and meaning alike, so that the screen is as it was.

#include <vector>

#include "console/console.hpp"

namespace quintok {

class SavedCells {
  public:
    void Save(const Console& con, int row, int column, int length);
    // Writes every remembered cell back; the colours end as bright white on blue.
    void Restore(Console& con) const;

  private:
    struct Saved {
        int row;
        int column;
        Cell cell;
    };
    std::vector<Saved> cells_;
};

}  // namespace quintok
