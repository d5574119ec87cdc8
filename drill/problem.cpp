#include "drill/problem.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/learning_record.h"

namespace drill {

namespace {

// 1 to bound, evenly; always 1 for a bound of 0.
core::Int16 drawOperand(core::Game& g, int bound) {
  return static_cast<int>(g.random.next() * bound) + 1;
}

// A quotient of 2 to 9 without remainder. The range is tested first, by multiplying: most pairs
// fail it, and a division costs more than the multiplication.
bool isDivisionProblem(int first, int second) {
  if (second < 1) return false;  // the operands are drawn from 1 on
  return first >= 2 * second && first <= 9 * second && first % second == 0;
}

using Pair = std::pair<core::Int16, core::Int16>;

// Every pair a division problem may show under the given bounds, by dividend and then divisor.
// Kept for the last bounds asked for: they change only when another operation button is pressed.
const std::vector<Pair>& divisionPairs(int maxFirst, int maxSecond) {
  static struct {
    int maxFirst = -1, maxSecond = -1;
    std::vector<Pair> pairs;
  } kept;
  if (kept.maxFirst != maxFirst || kept.maxSecond != maxSecond) {
    kept = {maxFirst, maxSecond, {}};
    for (int first = 1; first <= maxFirst; ++first)
      for (int second = 1; second <= maxSecond; ++second)
        if (isDivisionProblem(first, second)) kept.pairs.emplace_back(first, second);
  }
  return kept.pairs;
}

// The two operands, first then second, each from its own draw.
void drawPair(core::DrillState& d, core::Game& g) {
  d.firstOperand = drawOperand(g, d.maxFirst);
  d.secondOperand = drawOperand(g, d.maxSecond);
}

// One of the pairs a division problem may show, each as likely as the others: the same spread as
// drawing whole pairs again until one divides, without the ten pairs that takes on average.
void drawDivisionPair(core::DrillState& d, core::Game& g) {
  const std::vector<Pair>& pairs = divisionPairs(d.maxFirst, d.maxSecond);
  if (pairs.empty()) {  // no bounds the buttons set leave none; drawing on is all there is
    do {
      drawPair(d, g);
    } while (!isDivisionProblem(d.firstOperand, d.secondOperand));
    return;
  }
  const auto pick = static_cast<std::size_t>(g.random.next() * static_cast<double>(pairs.size()));
  std::tie(d.firstOperand, d.secondOperand) = pairs[std::min(pick, pairs.size() - 1)];
}

void showOperands(core::Game& g) {
  g.Form1.suji1.caption = std::to_string(g.drill.firstOperand);
  g.Form1.suji2.caption = std::to_string(g.drill.secondOperand);
}

}  // namespace

void Command3_Click(core::Game& g) {
  auto& d = g.drill;
  g.Form1.Text1.text.clear();
  drawPair(d, g);  // shown once the problem is settled, after any redraws
  g.Form1.Label1.caption = d.operation;
  // Subtraction and division always draw anew at least once, also when the first pair would do.
  // Only the last pair is ever seen: the ones drawn before it are not shown on the way.
  if (d.operation == core::SignPlus) {
    d.answer = d.firstOperand + d.secondOperand;
  } else if (d.operation == core::SignMinus) {
    do {
      drawPair(d, g);
    } while (d.firstOperand <= d.secondOperand);
    d.answer = d.firstOperand - d.secondOperand;
  } else if (d.operation == core::SignDivide) {
    drawDivisionPair(d, g);
    d.answer = d.firstOperand / d.secondOperand;
  } else if (d.operation == core::SignTimes) {
    d.answer = d.firstOperand * d.secondOperand;
  }
  showOperands(g);
  g.Form1.setFocus(g.Form1.Text1);
  core::noteProblemShown(g);
}

}  // namespace drill
