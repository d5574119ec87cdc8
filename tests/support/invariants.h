#pragma once
#include <string>

#include "core/game.h"

namespace testing_support {

// What must hold between any two events once start-up has run; empty when all of it holds, else
// the first rule broken with the values that break it.
inline std::string brokenInvariant(const core::Game& g) {
  const auto& p = g.pet;
  const auto show = [](const char* what, int v) { return std::string(what) + " " + std::to_string(v); };
  if (p.lifeMax != 1000 && p.lifeMax != 800 && p.lifeMax != 600) return show("lifeMax", p.lifeMax);
  if (p.fatWidth != 0 && p.fatWidth != 120) return show("fatWidth", p.fatWidth);
  if (p.obese != 0 && p.obese != 1) return show("obese", p.obese);
  if (p.dead != 0 && p.dead != 1) return show("dead", p.dead);
  return {};
}

// What must hold right after a run of the status rules: every status value in its range, a dead
// pet without life. Fat may stand 10 above its limit: a life surplus turns to fat after the clamp.
inline std::string brokenStatusRange(const core::Game& g) {
  const auto& p = g.pet;
  const auto outside = [](int v, int lo, int hi) { return v < lo || v > hi; };
  const auto show = [](const char* what, int v) { return std::string(what) + " " + std::to_string(v); };
  if (outside(p.life, 0, p.lifeMax)) return show("life", p.life);
  if (outside(p.fat, 0, 1010)) return show("fat", p.fat);
  if (outside(p.stress, 0, 1000)) return show("stress", p.stress);
  if (outside(p.delinquency, 0, 1000)) return show("delinquency", p.delinquency);
  if (p.dead == 1 && p.life != 0) return show("life of a dead pet", p.life);
  return {};
}

}  // namespace testing_support
