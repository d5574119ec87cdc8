#pragma once
#include "core/game.h"

namespace display {

// Sets the eye captions from the phrase clock.
void BlinkEyes(core::Game& g);

}  // namespace display
