#pragma once

namespace core {
struct Game;
}

namespace rules {

// Moves the right answers of the phrase into the total and brings the pet up to date.
void SettleAnswers(core::Game& g);
// Lays the figure out again and applies the status rules.
void RefreshPet(core::Game& g);

}  // namespace rules
