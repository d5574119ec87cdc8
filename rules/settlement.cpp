#include "rules/settlement.h"

#include <string>

#include "core/game.h"
#include "display/figure.h"
#include "display/problem_display.h"
#include "display/scene.h"
#include "rules/status.h"

namespace rules {

namespace {

constexpr int WingDelinquency = 800;

// A grown pet that has gone bad enough flaps its wings; any other loses the flap and is laid out
// afresh.
void wingTest(core::Game& g) {
  auto& f = g.Form1;
  if (g.pet.totalCorrect < g.settings.levelE + 1 || g.pet.delinquency < WingDelinquency) {
    g.scene.winged = 0;
    RefreshPet(g);
  } else {
    f.Timer3.enabled = true;
    f.Shape7.top = display::FarBelowThePlayArea;
    f.Shape17.top = display::FarBelowThePlayArea;
    g.scene.winged = 1;
  }
}

void clearPendingChanges(core::Game& g) {
  auto& d = g.drill;
  d.phraseCorrect = 0;
  d.dLife = 0;
  d.dFat = 0;
  d.dStress = 0;
  d.dDelinquency = 0;
  d.dIntelligence = 0;
}

}  // namespace

void SettleAnswers(core::Game& g) {
  display::clearProblemDisplay(g);
  g.pet.totalCorrect += g.drill.phraseCorrect;
  // Shown already at equality here, while ApplyStatusRules waits for the threshold to be passed.
  if (g.pet.intelligence >= g.settings.fortuneThreshold) g.Form1.Command10.visible = true;
  display::ShapePetForLevel(g);
  ApplyStatusRules(g);
  wingTest(g);
  g.Form1.Label6.caption = std::to_string(g.pet.age);
  // Last, so its penalty stands unclamped until the next run of the status rules.
  ApplyAgeLimits(g);
  clearPendingChanges(g);
}

void RefreshPet(core::Game& g) {
  const auto& s = g.scene;
  // The wing flap of an exercising pet in the air keeps the figure as the scene has it.
  if (s.exercising == 1 && s.airborne == 1 && s.winged == 1) return;
  display::ShapePetForLevel(g);
  ApplyStatusRules(g);
}

}  // namespace rules
