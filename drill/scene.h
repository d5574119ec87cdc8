#pragma once
#include "core/game.h"

namespace drill {

// Hides the clouds and the dove of the flying scene and puts the clouds back at their places.
void HideFlyingScene(core::Game& g);
// Puts the clouds back at their places.
void PutCloudsBack(core::Game& g);
// Both feet back on the ground, after the foot bounce.
void PutFeetDown(core::Game& g);

}  // namespace drill
