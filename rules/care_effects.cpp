#include "rules/care_effects.h"

#include <array>
#include <string_view>

#include "core/game.h"

namespace rules {

namespace {

struct CareEffect {
  std::string_view operation;
  bool right;
  int dLife, dFat, dStress, dDelinquency, dIntelligence;
  bool setsPower;  // a right exercise answer sets power to 10
};

// What one answer does to the pet, by care action and by a right or a wrong answer.
constexpr std::array<CareEffect, 8> CareEffects{{
    // operation        right   life  fat  stress delinq. intell. power
    {core::SignPlus,    true,    19,   10,   -5,     8,     2,    false},  // feed
    {core::SignTimes,   true,   -15,  -15,  -15,    -3,     2,    true},   // exercise
    {core::SignDivide,  true,    -5,  -12,  -21,    25,     2,    false},  // play
    {core::SignMinus,   true,    -5,    2,   17,   -15,    13,    false},  // study
    {core::SignPlus,    false,  -17,   25,   17,    17,    -8,    false},
    {core::SignTimes,   false,  -25,   25,   25,     8,     0,    false},
    {core::SignDivide,  false,   -8,   25,   17,    25,    -8,    false},
    {core::SignMinus,   false,   -8,    8,   17,    25,   -25,    false},
}};

constexpr core::Int16 ExercisePower = 10;

}  // namespace

void setPendingChanges(core::Game& g, bool right) {
  for (const CareEffect& e : CareEffects) {
    if (e.operation != g.drill.operation || e.right != right) continue;
    g.drill.dLife = e.dLife;
    g.drill.dFat = e.dFat;
    g.drill.dStress = e.dStress;
    g.drill.dDelinquency = e.dDelinquency;
    g.drill.dIntelligence = e.dIntelligence;
    if (e.setsPower) g.pet.power = ExercisePower;
    return;
  }
}

void applyPendingChanges(core::Game& g) {
  g.pet.life += g.drill.dLife;
  g.pet.fat += g.drill.dFat;
  g.pet.stress += g.drill.dStress;
  g.pet.delinquency += g.drill.dDelinquency;
  g.pet.intelligence += g.drill.dIntelligence;
}

}  // namespace rules
