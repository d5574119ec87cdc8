#include "display/motion.h"

#include <initializer_list>

#include "core/game.h"
#include "display/scene.h"

namespace display {

namespace {

constexpr int FastInterval = 100;  // ms: the ascent and the flying scene
constexpr int BounceInterval = 800;
constexpr int RisePerTick = 12;
constexpr int AscentEndsAbove = -180;  // the left foot's top
constexpr int FootUp = 1320;

void riseOneStep(core::MainWindow& f) {
  for (form::Control* part : std::initializer_list<form::Control*>{
           &f.Shape1, &f.Shape2, &f.Shape3, &f.Label11, &f.Label12, &f.Shape14, &f.Shape7,
           &f.Shape17, &f.Image6, &f.Image7, &f.Image15, &f.Image16, &f.Image20}) {
    part->top -= RisePerTick;
  }
}

// The pet has risen out of view: the sky clears and the egg is left in the play area, seen only
// if the egg target is shown.
void endAscent(core::MainWindow& f) {
  f.Timer2.enabled = false;
  f.Image1.setPicture(f.Image22.picture);
  f.Image14.setPicture(f.Image22.picture);
  f.Image21.setPicture(f.Image19.picture);
  f.Image19.visible = false;
}

void ascentStep(core::Game& g) {
  auto& f = g.Form1;
  dropBottles(g);
  f.Shape6.top = BelowThePlayArea;
  f.Image1.visible = true;
  f.Image14.visible = true;
  f.Timer2.interval = FastInterval;
  riseOneStep(f);
  f.Image1.setPicture(f.Image10.picture);
  ScrollClouds(g);
  if (f.Shape2.top < AscentEndsAbove) endAscent(f);
}

void footBounceStep(core::Game& g) {
  auto& f = g.Form1;
  f.Timer2.interval = BounceInterval;
  const bool leftDown = g.scene.stepToggle == 0;
  f.Shape2.top = leftDown ? FeetDown : FootUp;
  f.Shape3.top = leftDown ? FootUp : FeetDown;
  g.scene.stepToggle = leftDown ? 1 : 0;
}

void flyingStep(core::Game& g) {
  auto& f = g.Form1;
  g.scene.airborne = 1;
  f.Image1.visible = true;
  f.Image14.visible = true;
  f.Image11.visible = true;
  f.Timer2.interval = FastInterval;
  // The figure makes way for the dove.
  for (form::Control* part : std::initializer_list<form::Control*>{
           &f.Shape1, &f.Shape2, &f.Shape3, &f.Label11, &f.Label12, &f.Shape14, &f.Shape7,
           &f.Shape6, &f.Shape17, &f.Image6, &f.Image7}) {
    part->top = BelowThePlayArea;
  }
  f.Image15.visible = false;
  f.Image16.visible = false;
  f.Image1.setPicture(f.Image10.picture);
  ScrollClouds(g);
  f.Image11.setPicture(g.scene.doveFrame ? f.Image12.picture : f.Image13.picture);
  g.scene.doveFrame = !g.scene.doveFrame;
}

}  // namespace

void Timer2_Timer(core::Game& g) {
  // Chosen afresh on every tick, so a pet that dies mid-scene rises at the next one; a total of
  // exactly levelE, still the level-4 figure, already flies.
  if (g.pet.dead == 1) {
    ascentStep(g);
  } else if (g.pet.totalCorrect < g.settings.levelE) {
    footBounceStep(g);
  } else {
    flyingStep(g);
  }
}

}  // namespace display
