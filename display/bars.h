#pragma once

namespace core {
struct Game;
}

namespace display {

// Sizes the four status bars to life, fat, stress and delinquency, in twips.
void UpdateBars(core::Game& g);

}  // namespace display
