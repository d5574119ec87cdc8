#include "drill/phrase.h"

#include "core/game.h"
#include "display/blink.h"
#include "display/scene.h"
#include "drill/problem.h"
#include "rules/pet_colours.h"
#include "rules/settlement.h"
#include "sound/music.h"
#include "ui/bars.h"

namespace drill {

namespace {

constexpr int LastTick = 300;
constexpr int SceneInterval = 800;

}  // namespace

void Command1_Click(core::Game& g) {
  auto& f = g.Form1;
  auto& d = g.drill;
  g.pet.age += 1;  // the age box follows at the next settlement
  d.phraseCorrect = 0;
  d.drinkAwarded = 0;
  d.drinkProgress = 0;
  sound::StartMusic(g, "moru.Mid");
  f.Timer1.enabled = true;
  d.tick = 0;
  if (d.operation != core::SignTimes) {
    f.Timer2.enabled = false;
    f.Image15.visible = true;
    f.Image16.visible = true;
  } else {
    f.Timer2.enabled = true;  // the exercise scene
  }
  Command3_Click(g);
}

void Timer1_Timer(core::Game& g) {
  g.drill.tick += 1;
  display::BlinkEyes(g);
  if (g.drill.tick > LastTick) g.drill.tick = 0;
}

void EndPhrase(core::Game& g) {
  auto& f = g.Form1;
  f.Timer1.enabled = false;
  f.Timer2.enabled = false;
  f.Timer3.enabled = false;
  f.Image15.visible = true;
  f.Image16.visible = true;
  g.scene.airborne = 0;
  g.scene.exercising = 0;
  g.scene.winged = 0;
  const char* eyes = f.Shape1.fill == rules::PaleBody ? core::EyeClosed : core::EyeOpen;
  f.Label11.caption = eyes;
  f.Label12.caption = eyes;
  f.Timer2.interval = SceneInterval;
  display::HideFlyingScene(g);
  sound::StopMusic(g);
  display::PutFeetDown(g);
  rules::SettleAnswers(g);
  ui::UpdateBars(g);  // the settlement moved life and stress: the bars follow
}

}  // namespace drill
