#pragma once

namespace core {
struct Game;
}

namespace rules {

// Connects the reset button and the three bottles to their handlers. The egg in the play area
// already passes its Click on to the reset button; the bottles make no click sound.
void WireRules(core::Game& g);

}  // namespace rules
