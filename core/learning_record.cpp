#include "core/learning_record.h"

#include "core/game.h"
#include "core/growth.h"

namespace core {

void noteProblemShown(Game& g) {
  if (g.record) g.record->problemShown();
}

void noteAnswer(Game& g, bool right) {
  if (!g.record) return;
  const auto& d = g.drill;
  LearningRecord::Answer a;
  a.operation = d.operation;
  a.first = d.firstOperand;
  a.second = d.secondOperand;
  a.expected = d.answer;
  a.typed = g.Form1.Text1.text;
  a.right = right;
  a.inPhrase = g.Form1.Timer1.enabled;
  // A settlement empties the display but keeps the answer: Enter then answers nothing on view.
  a.shown = !g.Form1.suji1.caption.empty();
  a.age = g.pet.age;
  a.level = growthLevel(g);
  g.record->answered(a);
}

void noteEvent(Game& g, LearningRecord::Event event) {
  if (g.record) g.record->happened(event, g.pet.age, growthLevel(g));
}

}  // namespace core
