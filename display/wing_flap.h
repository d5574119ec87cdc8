#pragma once

namespace core {
struct Game;
}

namespace display {

// The Timer event of Timer3: one step of the wing flap, a cycle of 110 ticks in which the wings
// fold and open seven times.
void Timer3_Timer(core::Game& g);

}  // namespace display
