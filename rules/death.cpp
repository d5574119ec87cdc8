#include "rules/death.h"

#include <initializer_list>

#include "core/colours.h"
#include "core/game.h"
#include "core/learning_record.h"
#include "core/remarks.h"
#include "display/blink.h"
#include "display/figure.h"
#include "display/scene.h"
#include "sound/click.h"
#include "sound/music.h"

namespace rules {

namespace {

constexpr int HaloAboveBody = 480;
constexpr int DeadWingsTop = 360;

// Only the halo's top follows the body; its left edge stays where it is.
void showHalo(core::Game& g) {
  auto& f = g.Form1;
  f.Image20.visible = true;
  f.Image20.top = f.Shape1.top - HaloAboveBody;
}

void hideStartAndActions(core::Game& g) {
  g.Form1.Command1.visible = false;
  // Already hidden; Enter and Space reach them through the window's key handler all the same.
  g.Form1.Command2.visible = false;
  g.Form1.Command3.visible = false;
}

void leaveEggInPlace(core::Game& g) {
  auto& f = g.Form1;
  f.Image21.visible = true;
  f.Image21.setPicture(f.Image19.picture);
  f.Image19.visible = false;
}

void liftFigureOutOfView(core::Game& g) {
  auto& f = g.Form1;
  for (form::Control* part : std::initializer_list<form::Control*>{
           &f.Shape1, &f.Shape2, &f.Shape3, &f.Shape6, &f.Label11, &f.Label12, &f.Shape14,
           &f.Shape7, &f.Shape17, &f.Image6, &f.Image7, &f.Image15, &f.Image16, &f.Image20}) {
    part->top = display::AboveThePlayArea;
  }
}

}  // namespace

void runDeathSequence(core::Game& g) {
  auto& f = g.Form1;
  // A dead pet runs the sequence again at every status check; only the first run, which finds
  // the body not yet pale, is a death.
  if (f.Shape1.fill != core::PaleBlue) {
    core::noteEvent(g, core::LearningRecord::Event::Death);
    f.remark(core::RemarkDeath);
  }
  g.pet.life = 0;
  g.pet.dead = 1;
  display::ShapePetForLevel(g);  // also brings the parts back from the flying scene
  f.Shape1.fill = core::PaleBlue;
  display::setEyes(g, core::EyeClosed);
  f.Timer1.enabled = false;
  f.Timer2.enabled = false;
  showHalo(g);
  f.Image11.visible = false;
  f.Image6.top = DeadWingsTop;
  f.Image7.top = DeadWingsTop;
  hideStartAndActions(g);
  display::ShapePetForLevel(g);
  sound::closeMusic(g);
  sound::PlayDeathMusic(g);
  sound::closeClick(g);  // silent clicks until an operation button opens the sound again
  // Its ticks run the ascent while dead is 1, at whatever interval it had.
  f.Timer2.enabled = true;
}

void ShowDepartedState(core::Game& g) {
  auto& f = g.Form1;
  f.Timer2.enabled = false;  // an unfinished ascent stops where it is
  f.Image1.setPicture(f.Image22.picture);
  f.Image14.setPicture(f.Image22.picture);
  leaveEggInPlace(g);
  liftFigureOutOfView(g);
}

}  // namespace rules
