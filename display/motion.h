#pragma once

namespace core {
struct Game;
}

namespace display {

// The Timer event of Timer2: one step of the scene that suits the pet at this tick, the ascent of
// a dead pet, the foot bounce below levelE or the flying scene from levelE on.
void Timer2_Timer(core::Game& g);

}  // namespace display
