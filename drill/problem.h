#pragma once

namespace core {
struct Game;
}

namespace drill {

// The new-problem action, behind Space: draws a problem for the current operation, stores its
// answer and gives the answer box the focus.
void Command3_Click(core::Game& g);

}  // namespace drill
