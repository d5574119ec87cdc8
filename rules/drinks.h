#pragma once

namespace core {
struct Game;
}

namespace rules {

// Shows the lowest-numbered hidden energy-drink bottle; with all three showing it does nothing.
void AwardDrink(core::Game& g);
// The Click of a bottle, index 1 to 3: the pet drinks it.
void Image9_Click(core::Game& g, int index);

}  // namespace rules
