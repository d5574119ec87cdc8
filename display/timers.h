#pragma once

namespace core {
struct Game;
}

namespace display {

// Switches off the phrase clock, the scene and the wing flap, in this order; the fortune balls run
// on.
void stopPhraseTimers(core::Game& g);

}  // namespace display
