#pragma once
#include "core/game.h"

namespace display {

// Lays the pet's figure out for its growth level.
void ShapePetForLevel(core::Game& g);

}  // namespace display
