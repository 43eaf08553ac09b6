#pragma once
// The easy level: a few rules of thumb that a beginner can beat. It keeps the most
// common face, goes for a straight when four faces run, keeps a made hand whole
// and takes the box that scores most, with zeros dumped where they hurt least.

#include "opponents/move_chooser.hpp"

namespace quintok {

class EasyChooser : public MoveChooser {
  public:
    int ChooseReroll(const GameState& state, int player) override;
    int ChooseBox(const GameState& state, int player) override;
};

}  // namespace quintok
