#pragma once
#include "core/game.h"

namespace display {

// Hides the clouds and the dove of the flying scene and puts the clouds back at their places.
void HideFlyingScene(core::Game& g);
// Puts the clouds back at their places.
void PutCloudsBack(core::Game& g);
// Both feet back on the ground, after the foot bounce.
void PutFeetDown(core::Game& g);
// Drifts both clouds left; only the lower one comes round again from the right.
void ScrollClouds(core::Game& g);

}  // namespace display
