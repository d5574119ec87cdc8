#include "drill/problem.h"

#include <string>

#include "core/game.h"

namespace drill {

namespace {

// 1 to bound, evenly; always 1 for a bound of 0.
core::Int16 drawOperand(core::Game& g, int bound) {
  return static_cast<int>(g.random.next() * bound) + 1;
}

bool isDivisionProblem(const core::DrillState& d) {
  if (d.firstOperand % d.secondOperand != 0) return false;
  const int quotient = d.firstOperand / d.secondOperand;
  return quotient >= 2 && quotient <= 9;
}

}  // namespace

void DrawOperands(core::Game& g) {
  auto& d = g.drill;
  d.firstOperand = drawOperand(g, d.maxFirst);
  g.Form1.suji1.caption = std::to_string(d.firstOperand);
  d.secondOperand = drawOperand(g, d.maxSecond);
  g.Form1.suji2.caption = std::to_string(d.secondOperand);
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
    do {
      DrawOperands(g);
    } while (d.firstOperand <= d.secondOperand);
    d.answer = d.firstOperand - d.secondOperand;
  } else if (d.operation == core::SignDivide) {
    do {
      DrawOperands(g);
    } while (!isDivisionProblem(d));
    d.answer = d.firstOperand / d.secondOperand;
  } else if (d.operation == core::SignTimes) {
    d.answer = d.firstOperand * d.secondOperand;
  }
  g.Form1.setFocus(g.Form1.Text1);
}

}  // namespace drill
