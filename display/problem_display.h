#pragma once

namespace core {
struct Game;
}

namespace display {

// Empties the problem display and the answer box; the expected answer stays stored.
void clearProblemDisplay(core::Game& g);
// The same and the operation sign too.
void clearDrillDisplay(core::Game& g);

}  // namespace display
