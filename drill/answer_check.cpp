#include "drill/answer_check.h"

#include "core/game.h"
#include "core/learning_record.h"
#include "core/remarks.h"
#include "display/bars.h"
#include "display/figure.h"
#include "drill/number_text.h"
#include "drill/phrase.h"
#include "drill/problem.h"
#include "rules/care_effects.h"
#include "rules/drinks.h"
#include "rules/settlement.h"
#include "rules/status.h"

namespace drill {

namespace {

constexpr int PhraseEndTick = 270;

void judgeAnswer(core::Game& g) {
  auto& d = g.drill;
  const bool right = readNumber(g.Form1.Text1.text) == d.answer;
  if (right) {
    d.phraseCorrect += 1;
    d.drinkProgress += 1;
  }
  core::noteAnswer(g, right);
  g.Form1.remark(right ? core::RemarkRight : core::RemarkWrong);
  rules::setPendingChanges(g, right);
  if (!right) g.platform.beep();
}

// Right answers wait in phraseCorrect while the pet is in the air, until the phrase ends.
void settleUnlessAirborne(core::Game& g) {
  const auto& s = g.scene;
  if (s.airborne == 1) return;
  if (!(s.exercising == 1 && s.winged == 1)) display::ShapePetForLevel(g);
  rules::SettleAnswers(g);
}

}  // namespace

void Command2_Click(core::Game& g) {
  auto& d = g.drill;
  judgeAnswer(g);
  // Before the answer's changes, after every answer, right or wrong.
  if (d.drinkProgress >= g.settings.drinkQuota && d.drinkAwarded == 0) rules::AwardDrink(g);
  rules::applyPendingChanges(g);
  settleUnlessAirborne(g);
  rules::ApplyStatusRules(g);
  display::UpdateBars(g);
  if (d.tick < PhraseEndTick) {
    Command3_Click(g);
  } else {
    endPhrase(g);
  }
}

}  // namespace drill
