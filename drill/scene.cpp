/*
 * Puts the moving parts of Form1's scene back by writing fixed positions straight into its
 * controls.
 */
#include "drill/scene.h"

namespace drill {

namespace {
// Twips from the container's left edge, 15 to a pixel: 2040 is pixel 136.
constexpr int LowerCloudLeft = 2040;
constexpr int UpperCloudLeft = 2400;
constexpr int FeetDown = 1370;
}  // namespace

void HideFlyingScene(core::Game& g) {
  auto& f = g.Form1;
  f.Image1.visible = false;
  f.Image11.visible = false;
  f.Image14.visible = false;
  PutCloudsBack(g);
}

void PutCloudsBack(core::Game& g) {
  g.Form1.Image14.left = LowerCloudLeft;
  g.Form1.Image1.left = UpperCloudLeft;
}

void PutFeetDown(core::Game& g) {
  g.Form1.Shape2.top = FeetDown;
  g.Form1.Shape3.top = FeetDown;
}

}  // namespace drill
