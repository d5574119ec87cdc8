#include "rules/status.h"

#include "core/game.h"
#include "rules/death.h"
#include "rules/pet_colours.h"

namespace rules {

namespace {

constexpr int ObeseWidth = 120;
constexpr int FlushOutOfView = 4800;

// A dead pet's pale body keeps its life at zero, so step 5 runs the death sequence again.
void PaleBodyRule(core::Game& g) {
  if (g.Form1.Shape1.fill == PaleBody) g.pet.life = 0;
}

void WidenBody(core::Game& g) {
  auto& body = g.Form1.Shape1;
  g.pet.fatWidth = ObeseWidth;
  g.Form1.Shape13.fill = BarRed;
  body.width += g.pet.fatWidth;
  body.left -= g.pet.fatWidth / 2;
  g.pet.obese = 1;
}

void NarrowBody(core::Game& g) {
  auto& body = g.Form1.Shape1;
  body.width -= g.pet.fatWidth;
  body.left += g.pet.fatWidth / 2;
  g.pet.obese = 0;
  g.pet.fatWidth = 0;
}

void FatRule(core::Game& g) {
  auto& p = g.pet;
  if (p.fat < 0) {
    p.fat = 0;
  } else if (p.fat >= 1 && p.fat <= 699) {
    if (p.obese == 1) NarrowBody(g);
    g.Form1.Shape13.fill = FatBarNormal;
  } else if (p.fat >= 700 && p.fat <= 1000) {
    if (p.obese != 1) WidenBody(g);
    // Feeding or studying an obese pet wears on it, at every run.
    if (g.drill.operation == core::SignPlus || g.drill.operation == core::SignMinus) p.stress += 10;
  } else if (p.fat > 1000) {
    p.fat = 1000;  // the widening waits for the next run
  }
}

void StressRule(core::Game& g) {
  auto& p = g.pet;
  auto& f = g.Form1;
  if (p.stress < 0) {
    p.stress = 0;
  } else if (p.stress >= 1 && p.stress <= 699) {
    f.Shape16.fill = StressBarNormal;
    f.Shape6.top = FlushOutOfView;
  } else if (p.stress >= 700 && p.stress <= 1000) {
    p.life -= 10;
    f.Shape6.top = f.Label11.top;  // the flush follows the eyes wherever the figure stands
    f.Shape16.fill = BarRed;
  } else if (p.stress > 1000) {
    p.stress = 1000;
    p.dead = 1;
    p.life = 0;
    f.Timer2.enabled = true;
  }
}

void DelinquencyRule(core::Game& g) {
  auto& p = g.pet;
  if (p.delinquency <= 0) p.delinquency = 0;
  if (p.delinquency >= 1000) p.delinquency = 1000;
}

void LifeRule(core::Game& g) {
  auto& p = g.pet;
  if (p.life <= 0) {
    RunDeathSequence(g);
  } else if (p.life <= 399) {
    g.Form1.Shape10.fill = BarRed;
  } else if (p.life <= p.lifeMax) {
    g.Form1.Shape10.fill = LifeBarNormal;
  } else {
    p.life = p.lifeMax;
    p.fat += 10;  // the surplus turns to fat, however large it was
  }
}

void FortuneRule(core::Game& g) {
  if (g.pet.intelligence > g.settings.fortuneThreshold) g.Form1.Command10.visible = true;
}

}  // namespace

void ApplyStatusRules(core::Game& g) {
  PaleBodyRule(g);
  FatRule(g);
  StressRule(g);
  DelinquencyRule(g);
  LifeRule(g);
  FortuneRule(g);
}

void ApplyAgeLimits(core::Game& g) {
  auto& p = g.pet;
  if (p.age < 30) {
    p.lifeMax = 1000;
  } else if (p.age <= 35) {
    p.lifeMax = 800;
    p.stress += 20;
    p.life -= 10;
  } else {
    p.lifeMax = 600;
    p.stress += 25;
    p.life -= 15;
  }
  // The frame of the life bar shows the ceiling.
  g.Form1.Shape11.width = p.lifeMax;
}

}  // namespace rules
