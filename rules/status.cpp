#include "rules/status.h"

#include "core/colours.h"
#include "core/game.h"
#include "rules/death.h"

namespace rules {

namespace {

constexpr int ObeseWidth = 120;
constexpr int FlushOutOfView = 4800;

// A dead pet's pale body keeps its life at zero, so step 5 runs the death sequence again.
void paleBodyRule(core::Game& g) {
  if (g.Form1.Shape1.fill == core::PaleBlue) g.pet.life = 0;
}

void widenBody(core::Game& g) {
  auto& body = g.Form1.Shape1;
  g.pet.fatWidth = ObeseWidth;
  g.Form1.Shape13.fill = core::Red;
  body.width += g.pet.fatWidth;
  body.left -= g.pet.fatWidth / 2;
  g.pet.obese = 1;
}

void narrowBody(core::Game& g) {
  auto& body = g.Form1.Shape1;
  body.width -= g.pet.fatWidth;
  body.left += g.pet.fatWidth / 2;
  g.pet.obese = 0;
  g.pet.fatWidth = 0;
}

void fatRule(core::Game& g) {
  auto& p = g.pet;
  if (p.fat < 0) {
    p.fat = 0;
  } else if (p.fat >= 1 && p.fat <= 699) {
    if (p.obese == 1) narrowBody(g);
    g.Form1.Shape13.fill = core::LightYellow;
  } else if (p.fat >= 700 && p.fat <= 1000) {
    if (p.obese != 1) widenBody(g);
    // Feeding or studying an obese pet wears on it, at every run.
    if (g.drill.operation == core::SignPlus || g.drill.operation == core::SignMinus) p.stress += 10;
  } else if (p.fat > 1000) {
    p.fat = 1000;  // the widening waits for the next run
  }
}

void stressRule(core::Game& g) {
  auto& p = g.pet;
  auto& f = g.Form1;
  if (p.stress < 0) {
    p.stress = 0;
  } else if (p.stress >= 1 && p.stress <= 699) {
    f.Shape16.fill = core::Green;
    f.Shape6.top = FlushOutOfView;
  } else if (p.stress >= 700 && p.stress <= 1000) {
    p.life -= 10;
    f.Shape6.top = f.Label11.top;  // the flush follows the eyes wherever the figure stands
    f.Shape16.fill = core::Red;
  } else if (p.stress > 1000) {
    p.stress = 1000;
    p.dead = 1;
    p.life = 0;
    f.Timer2.enabled = true;
  }
}

void delinquencyRule(core::Game& g) {
  auto& p = g.pet;
  if (p.delinquency <= 0) p.delinquency = 0;
  if (p.delinquency >= 1000) p.delinquency = 1000;
}

void lifeRule(core::Game& g) {
  auto& p = g.pet;
  if (p.life <= 0) {
    runDeathSequence(g);
  } else if (p.life <= 399) {
    g.Form1.Shape10.fill = core::Red;
  } else if (p.life <= p.lifeMax) {
    g.Form1.Shape10.fill = core::LightRed;
  } else {
    p.life = p.lifeMax;
    p.fat += 10;  // the surplus turns to fat, however large it was
  }
}

void fortuneRule(core::Game& g) {
  if (g.pet.intelligence > g.settings.fortuneThreshold) g.Form1.Command10.visible = true;
}

}  // namespace

void ApplyStatusRules(core::Game& g) {
  paleBodyRule(g);
  fatRule(g);
  stressRule(g);
  delinquencyRule(g);
  lifeRule(g);
  fortuneRule(g);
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
