#pragma once

namespace core {
struct Game;
}

namespace rules {

// The death sequence: the pale body, the halo, the death music and the ascent.
void runDeathSequence(core::Game& g);
// What the operation buttons show while the pet is dead: the egg it left.
void ShowDepartedState(core::Game& g);

}  // namespace rules
