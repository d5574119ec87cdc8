#pragma once

namespace core {
struct Game;
}

namespace display {

// Sets the eye captions from the phrase clock.
void BlinkEyes(core::Game& g);

}  // namespace display
