#include "drill/problem.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/game.h"
#include "core/learning_record.h"
#include "core/remarks.h"

namespace drill {

namespace {

// 1 to bound, evenly; always 1 for a bound of 0.
core::Int16 drawOperand(core::Game& g, int bound) {
  return static_cast<int>(g.random.next() * bound) + 1;
}

// A quotient of 2 to 9 without remainder. The range is tested first, by multiplying: most pairs
// fail it, and a division costs more than the multiplication.
constexpr bool isDivisionProblem(int first, int second) {
  if (second < 1) return false;  // the operands are drawn from 1 on
  return first >= 2 * second && first <= 9 * second && first % second == 0;
}

struct Pair {
  int first;
  int second;
};

// The widest bounds an operation button sets: "÷" draws dividends to 81 and divisors to 9.
constexpr int WidestFirst = 81;
constexpr int WidestSecond = 9;

constexpr std::size_t countDivisionPairs() {
  std::size_t n = 0;
  for (int first = 1; first <= WidestFirst; ++first)
    for (int second = 1; second <= WidestSecond; ++second) n += isDivisionProblem(first, second);
  return n;
}

// Every division problem within the widest bounds, by dividend and then divisor; the problems of
// narrower bounds keep the same order among themselves.
constexpr auto DivisionPairs = [] {
  std::array<Pair, countDivisionPairs()> pairs{};
  std::size_t n = 0;
  for (int first = 1; first <= WidestFirst; ++first)
    for (int second = 1; second <= WidestSecond; ++second)
      if (isDivisionProblem(first, second)) pairs[n++] = {first, second};
  return pairs;
}();

// How many problems of the table have a dividend within each bound: the leading run that a bound
// draws from, counted when the game is built.
constexpr auto PairsWithin = [] {
  std::array<std::size_t, WidestFirst + 1> counts{};
  for (const Pair& p : DivisionPairs) {
    for (int bound = p.first; bound <= WidestFirst; ++bound) ++counts[std::size_t(bound)];
  }
  return counts;
}();

// The two operands, first then second, each from its own draw.
void drawPair(core::DrillState& d, core::Game& g) {
  d.firstOperand = drawOperand(g, d.maxFirst);
  d.secondOperand = drawOperand(g, d.maxSecond);
}

// Drawing whole pairs again until one divides: about ten pairs on average.
void drawUntilItDivides(core::DrillState& d, core::Game& g) {
  do {
    drawPair(d, g);
  } while (!isDivisionProblem(d.firstOperand, d.secondOperand));
}

// One of the pairs a division problem may show, each as likely as the others: the same spread as
// drawing whole pairs again until one divides, from one draw.
void drawDivisionPair(core::DrillState& d, core::Game& g) {
  const int maxFirst = d.maxFirst;
  // Every button sets the divisor bound 9; other bounds, which none sets, draw until it divides.
  if (maxFirst > WidestFirst || d.maxSecond != WidestSecond) return drawUntilItDivides(d, g);
  const std::size_t count = maxFirst < 0 ? 0 : PairsWithin[std::size_t(maxFirst)];
  if (count == 0) return drawUntilItDivides(d, g);  // a bound below the least dividend, 2
  const auto pick = static_cast<std::size_t>(g.random.next() * static_cast<double>(count));
  const Pair& p = DivisionPairs[std::min(pick, count - 1)];
  d.firstOperand = p.first;
  d.secondOperand = p.second;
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
  g.Form1.remark(core::RemarkProblem);
}

}  // namespace drill
