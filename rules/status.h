#pragma once

namespace core {
struct Game;
}

namespace rules {

// Clamps the pet's values, shows their bands on the bars and the figure, and starts the death
// sequence of a pet without life.
void ApplyStatusRules(core::Game& g);
// Lowers the life ceiling with age and charges the age penalty.
void ApplyAgeLimits(core::Game& g);

}  // namespace rules
