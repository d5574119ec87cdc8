#include "drill/phrase.h"

#include "core/colours.h"
#include "core/game.h"
#include "core/learning_record.h"
#include "display/bars.h"
#include "display/blink.h"
#include "display/scene.h"
#include "display/timers.h"
#include "drill/problem.h"
#include "rules/settlement.h"
#include "sound/music.h"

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
  core::noteEvent(g, core::LearningRecord::Event::Start);
  sound::startMusic(g, "moru.Mid");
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

void endPhrase(core::Game& g) {
  auto& f = g.Form1;
  display::stopPhraseTimers(g);
  f.Image15.visible = true;
  f.Image16.visible = true;
  g.scene.airborne = 0;
  g.scene.exercising = 0;
  g.scene.winged = 0;
  display::setEyes(g, f.Shape1.fill == core::PaleBlue ? core::EyeClosed : core::EyeOpen);
  f.Timer2.interval = SceneInterval;
  display::hideFlyingScene(g);
  sound::stopMusic(g);
  display::putFeetDown(g);
  rules::SettleAnswers(g);
  display::UpdateBars(g);  // the settlement moved life and stress: the bars follow
  ++f.announcements;       // a screen reader hears of the phrase's end, record or no record
  core::noteEvent(g, core::LearningRecord::Event::PhraseEnd);
}

}  // namespace drill
