#pragma once

namespace core {
struct Game;
}

namespace display {

// Sets the eye captions from the phrase clock.
void BlinkEyes(core::Game& g);
// Both eyes show the caption: open "●" or closed "━".
void setEyes(core::Game& g, const char* caption);

}  // namespace display
