/*
 * Moves and hides the parts that Timer2's scenes share with the drill's buttons. Nothing here
 * touches a timer, so a caller must switch Timer2 off too, or its next flying tick shows the
 * clouds again. Scrolling adds to the current positions, which putCloudsBack resets.
 */
#include "display/scene.h"

#include "core/game.h"

namespace display {

namespace {
constexpr int LowerCloudLeft = 2040;
constexpr int UpperCloudLeft = 2400;
constexpr int UpperCloudStep = 10;
constexpr int LowerCloudStep = 20;
constexpr int LowerCloudGoneAt = -960;  // past this left the lower cloud is out of sight
constexpr int LowerCloudComesBackAt = 3000;
}  // namespace

void hideFlyingScene(core::Game& g) {
  auto& f = g.Form1;
  f.Image1.visible = false;
  f.Image11.visible = false;
  f.Image14.visible = false;
  putCloudsBack(g);
}

void putCloudsBack(core::Game& g) {
  g.Form1.Image14.left = LowerCloudLeft;
  g.Form1.Image1.left = UpperCloudLeft;
}

void putFeetDown(core::Game& g) {
  g.Form1.Shape2.top = FeetDown;
  g.Form1.Shape3.top = FeetDown;
}

void dropBottles(core::Game& g) {
  for (auto& bottle : g.Form1.Image9) bottle.visible = false;
  g.pet.drinkA = 0;
  g.pet.drinkB = 0;
  g.pet.drinkC = 0;
}

void ScrollClouds(core::Game& g) {
  auto& f = g.Form1;
  f.Image1.left -= UpperCloudStep;  // drifts on until someone puts it back
  f.Image14.setPicture(f.Image10.picture);
  f.Image14.left -= LowerCloudStep;
  // From 2040, tick 150 reaches -960 and stays there; tick 151 gives -980 and jumps to 3000.
  if (f.Image14.left < LowerCloudGoneAt) f.Image14.left = LowerCloudComesBackAt;
}

}  // namespace display
