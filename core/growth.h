#pragma once

namespace core {

struct Game;

// The growth level 0 to 7 from totalCorrect and the thresholds levelB to levelG. The rows are
// tested from level 1 up and the first that holds totalCorrect wins, so with thresholds out of
// order a lower level covers what a higher one would; a count in no row is level 0.
int growthLevel(const Game& g);

}  // namespace core
