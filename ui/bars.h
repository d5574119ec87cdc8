#pragma once

namespace core {
struct Game;
}

namespace ui {

// Sizes the four status bars to life, fat, stress and delinquency, in twips.
void UpdateBars(core::Game& g);

}  // namespace ui
