#pragma once
#include "core/game.h"

namespace rules {

// Shows the lowest-numbered hidden energy-drink bottle; with all three showing it does nothing.
void AwardDrink(core::Game& g);

}  // namespace rules
