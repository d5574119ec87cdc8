#pragma once

namespace core {
struct Game;
}

namespace drill {

// Draws both operands within the current bounds and shows them.
void DrawOperands(core::Game& g);
// The new-problem action, behind Space: draws a problem for the current operation, stores its
// answer and gives the answer box the focus.
void Command3_Click(core::Game& g);
// Empties the problem display and the answer box; the expected answer stays stored.
void ClearProblemDisplay(core::Game& g);
// The same and the operation sign too.
void ClearDrillDisplay(core::Game& g);

}  // namespace drill
