#pragma once
// The tutor's question before a costly decision, in the prompt area: what the
// choice loses and what is best, and whether to make it anyway.

#include <string>
#include <vector>

#include "console/console.hpp"

namespace quintok {

// "That loses 4.2 points: Small Straight for 30 is best. Enter it anyway? [Y/N]"
// (for a keep, "Roll anyway?"), in lines of the prompt area's 36 columns.
std::vector<std::string> TutorQuestionLines(double lost, const std::string& best, bool entry);
// Asks the question over the prompt area and puts the area back as it was; true
// when the player answers Y, false on N or Esc.
bool AskTutorQuestion(Console& con, double lost, const std::string& best, bool entry);

}  // namespace quintok
