#include "rules/rebirth.h"

#include <initializer_list>
#include <string>

#include "core/colours.h"
#include "core/game.h"
#include "core/learning_record.h"
#include "core/remarks.h"
#include "display/bars.h"
#include "display/blink.h"
#include "display/figure.h"
#include "display/problem_display.h"
#include "display/scene.h"
#include "display/timers.h"
#include "rules/status.h"
#include "sound/music.h"

namespace rules {

namespace {


// Life starts at 1 because the status rules take 0 as a death and would run the death sequence at
// their next check.
void resetValues(core::Game& g) {
  auto& p = g.pet;
  g.drill.phraseCorrect = 0;
  p.obese = 0;
  p.age = 0;
  p.life = 1;
  p.fat = 0;
  p.intelligence = 0;
  p.delinquency = 0;
  p.fatWidth = 0;
  p.stress = 0;
  p.power = 0;
}

void putExtrasBelowView(core::Game& g) {
  auto& f = g.Form1;
  for (form::Control* part : std::initializer_list<form::Control*>{
           &f.Image6, &f.Image7, &f.Image15, &f.Image16, &f.Shape6}) {
    part->top = display::BelowThePlayArea;
  }
}

void hideArmsAndBeak(core::Game& g) {
  g.Form1.Shape7.visible = false;
  g.Form1.Shape17.visible = false;
  g.Form1.Shape14.visible = false;
}

void openEyes(core::Game& g) {
  g.Form1.Label11.visible = true;
  g.Form1.Label12.visible = true;
  display::setEyes(g, core::EyeOpen);
}

// Reverses what the departed state did to the egg: Image21 gives up the picture it took from
// Image19 for that of Image22, and Image19 shows again.
void clearEgg(core::Game& g) {
  auto& f = g.Form1;
  f.Image21.visible = true;
  f.Image21.setPicture(f.Image22.picture);
  f.Image19.visible = true;
}

}  // namespace

void Image19_Click(core::Game& g) {
  auto& f = g.Form1;
  sound::stopMusic(g);
  sound::closeMusic(g);
  display::stopPhraseTimers(g);
  display::clearDrillDisplay(g);  // only the sign: the operation itself stays chosen
  resetValues(g);
  f.Label6.caption = std::to_string(g.pet.age);  // "0", the age just reset
  g.scene.flapTick = 0;
  display::UpdateBars(g);
  putExtrasBelowView(g);
  display::dropBottles(g);
  hideArmsAndBeak(g);
  g.pet.totalCorrect = 1;  // the first count of growth level 1: the baby
  openEyes(g);
  f.Image20.visible = false;
  g.pet.dead = 0;
  clearEgg(g);
  f.Command10.visible = false;
  f.Shape1.fill = core::White;
  display::ShapePetForLevel(g);
  ApplyAgeLimits(g);  // age 0: the full ceiling of 1000
  core::noteEvent(g, core::LearningRecord::Event::Rebirth);
  f.remark(core::RemarkHatching);
}

}  // namespace rules
