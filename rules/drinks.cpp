#include "rules/drinks.h"

#include "core/game.h"
#include "core/learning_record.h"
#include "display/bars.h"
#include "rules/status.h"

namespace rules {

void AwardDrink(core::Game& g) {
  auto& bottles = g.Form1.Image9;
  auto& p = g.pet;
  if (!bottles[1].visible) {
    bottles[1].visible = true;
    p.drinkA = 1;
  } else if (!bottles[2].visible) {
    bottles[2].visible = true;
    p.drinkA = 1;
    p.drinkB = 1;
  } else if (!bottles[3].visible) {
    bottles[3].visible = true;
    p.drinkA = 1;
    p.drinkB = 1;
    p.drinkC = 1;
  } else {
    return;  // no room: the award is lost and drinkAwarded stays as it was
  }
  g.drill.drinkAwarded = 1;
}

void Image9_Click(core::Game& g, int index) {
  constexpr int DrinkLife = 300;
  auto& p = g.pet;
  p.life += DrinkLife;
  if (p.life >= p.lifeMax) p.life = p.lifeMax;
  display::UpdateBars(g);
  ApplyStatusRules(g);  // a dead pet's pale body takes the life straight back
  // Its flag stays set until the exit finds the bottle gone.
  g.Form1.Image9[index].visible = false;
  core::noteEvent(g, core::LearningRecord::Event::Drink);
}

}  // namespace rules
