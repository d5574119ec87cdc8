#include "drill/problem.h"

#include <string>

#include "core/game.h"
#include "core/learning_record.h"

namespace drill {

namespace {

// 1 to bound, evenly; always 1 for a bound of 0.
core::Int16 drawOperand(core::Game& g, int bound) {
  return static_cast<int>(g.random.next() * bound) + 1;
}

// A quotient of 2 to 9 without remainder. The range is tested first, by multiplying: most pairs
// the loop draws fail it, and a division costs more than the draw itself.
bool isDivisionProblem(const core::DrillState& d) {
  const int first = d.firstOperand;
  const int second = d.secondOperand;
  if (second < 1) return false;  // the operands are drawn from 1 on
  return first >= 2 * second && first <= 9 * second && first % second == 0;
}

// The two operands, first then second, each from its own draw.
void drawPair(core::DrillState& d, core::Game& g) {
  d.firstOperand = drawOperand(g, d.maxFirst);
  d.secondOperand = drawOperand(g, d.maxSecond);
}

void showOperands(core::Game& g) {
  g.Form1.suji1.caption = std::to_string(g.drill.firstOperand);
  g.Form1.suji2.caption = std::to_string(g.drill.secondOperand);
}

}  // namespace

void DrawOperands(core::Game& g) {
  drawPair(g.drill, g);
  showOperands(g);
}

void Command3_Click(core::Game& g) {
  auto& d = g.drill;
  g.Form1.Text1.text.clear();
  DrawOperands(g);
  g.Form1.Label1.caption = d.operation;
  // Subtraction and division always draw anew at least once, also when the first pair would do;
  // drawing whole pairs again keeps the accepted problems evenly spread.
  if (d.operation == core::SignPlus) {
    d.answer = d.firstOperand + d.secondOperand;
  } else if (d.operation == core::SignMinus) {
    // Only the last pair is ever seen: the ones drawn before it are not shown on the way.
    do {
      drawPair(d, g);
    } while (d.firstOperand <= d.secondOperand);
    showOperands(g);
    d.answer = d.firstOperand - d.secondOperand;
  } else if (d.operation == core::SignDivide) {
    do {
      drawPair(d, g);
    } while (!isDivisionProblem(d));
    showOperands(g);
    d.answer = d.firstOperand / d.secondOperand;
  } else if (d.operation == core::SignTimes) {
    d.answer = d.firstOperand * d.secondOperand;
  }
  g.Form1.setFocus(g.Form1.Text1);
  core::noteProblemShown(g);
}

}  // namespace drill
