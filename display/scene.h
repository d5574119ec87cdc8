#pragma once

namespace core {
struct Game;
}

namespace display {

// Tops in the play area where a part is out of sight but still counts as shown.
inline constexpr int BelowThePlayArea = 2000;
inline constexpr int FarBelowThePlayArea = 5280;
inline constexpr int AboveThePlayArea = -1000;
// The top of both feet standing on the ground.
inline constexpr int FeetDown = 1370;

// Hides the clouds and the dove of the flying scene and puts the clouds back at their places.
void hideFlyingScene(core::Game& g);
// Puts the clouds back at their places.
void putCloudsBack(core::Game& g);
// Both feet back on the ground, after the foot bounce.
void putFeetDown(core::Game& g);
// Drifts both clouds left; only the lower one comes round again from the right.
void ScrollClouds(core::Game& g);
// Hides the three energy-drink bottles and lets go of them: their flags are cleared.
void dropBottles(core::Game& g);

}  // namespace display
