#pragma once

namespace core {
struct Game;
}

namespace display {

// Lays the pet's figure out for its growth level.
void ShapePetForLevel(core::Game& g);

}  // namespace display
