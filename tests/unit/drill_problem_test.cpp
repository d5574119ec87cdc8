#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/started_game.h"

namespace {

using playing::drawFor;
using playing::scriptDraws;
using playing::StartedGame;
using Pair = std::pair<int, int>;

// A situation the generator meets, the problems it must give there and their answers.
struct Spread {
  const char* name;
  std::function<void(core::Game&)> prepare;
  int maxFirst, maxSecond;
  std::function<bool(int, int)> accepted;
  std::function<int(int, int)> answer;  // nullptr: the answer stays as it was
  std::string sign;
  std::size_t pairs;  // how many pairs the rules give
};

void press(core::Game& g, form::Button core::MainWindow::*button) { (g.Form1.*button).click(); }

// The operands the window shows.
Pair shownPair(const core::Game& g) {
  return {std::stoi(g.Form1.suji1.caption), std::stoi(g.Form1.suji2.caption)};
}

// A pet with life to spare takes every operation; a hungry one only food.
std::function<void(core::Game&)> pressFed(form::Button core::MainWindow::*button) {
  return [button](core::Game& g) {
    g.pet.life = 500;
    press(g, button);
  };
}
std::function<void(core::Game&)> pressFedThenHungry(form::Button core::MainWindow::*fed,
                                                    form::Button core::MainWindow::*hungry) {
  return [fed, hungry](core::Game& g) {
    g.pet.life = 500;
    press(g, fed);
    g.pet.life = 10;
    press(g, hungry);
  };
}

const auto any = [](int, int) { return true; };
const auto greater = [](int a, int b) { return a > b; };
const auto quotient2to9 = [](int a, int b) { return a % b == 0 && a / b >= 2 && a / b <= 9; };
const auto sum = [](int a, int b) { return a + b; };
const auto difference = [](int a, int b) { return a - b; };
const auto product = [](int a, int b) { return a * b; };
const auto quotient = [](int a, int b) { return a / b; };

using W = core::MainWindow;

class ProblemSpread : public testing::TestWithParam<Spread> {};

// Over many seeded draws every accepted pair shows up, none other does, and the stored answer
// fits the pair on display.
TEST_P(ProblemSpread, GivesEveryAcceptedPairAndNoOther) {
  const Spread& c = GetParam();
  StartedGame t;
  core::Game& g = *t.game;
  c.prepare(g);
  ASSERT_EQ(g.drill.maxFirst, c.maxFirst);
  ASSERT_EQ(g.drill.maxSecond, c.maxSecond);
  g.random.seed(2024);

  std::set<Pair> expected;
  for (int a = 1; a <= c.maxFirst; ++a)
    for (int b = 1; b <= c.maxSecond; ++b)
      if (c.accepted(a, b)) expected.insert({a, b});
  ASSERT_EQ(expected.size(), c.pairs);

  std::set<Pair> seen;
  const int problems = static_cast<int>(c.pairs) * 40;
  for (int i = 0; i < problems; ++i) {
    const int answerBefore = g.drill.answer;
    g.Form1.pressKey(form::KeySpace);
    const Pair shown = shownPair(g);
    ASSERT_EQ(shown, Pair(g.drill.firstOperand, g.drill.secondOperand));
    ASSERT_TRUE(expected.count(shown)) << shown.first << " " << c.sign << " " << shown.second;
    ASSERT_EQ(g.drill.answer, c.answer ? c.answer(shown.first, shown.second) : answerBefore);
    seen.insert(shown);
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(g.Form1.Label1.caption, c.sign);
  EXPECT_EQ(g.Form1.focus, &g.Form1.Text1);
}

INSTANTIATE_TEST_SUITE_P(
    Generator, ProblemSpread,
    testing::Values(
        Spread{"Plus", pressFed(&W::Command4), 9, 9, any, sum, core::SignPlus, 81},
        Spread{"Minus", pressFed(&W::Command8), 9, 9, greater, difference, core::SignMinus, 36},
        Spread{"Times", pressFed(&W::Command5), 9, 9, any, product, core::SignTimes, 81},
        Spread{"Divide", pressFed(&W::Command7), 81, 9, quotient2to9, quotient, core::SignDivide,
               72},
        // The hunger test leaves the old operation in place with the pressed button's bounds.
        Spread{"DivideWithBoundsOfTimes", pressFedThenHungry(&W::Command7, &W::Command5), 9, 9,
               quotient2to9, quotient, core::SignDivide, 14},
        Spread{"MinusWithBoundsOfDivide", pressFedThenHungry(&W::Command8, &W::Command7), 81, 9,
               greater, difference, core::SignMinus, 684},
        Spread{"PlusWithBoundsOfDivide", pressFedThenHungry(&W::Command4, &W::Command7), 81, 9,
               any, sum, core::SignPlus, 729},
        Spread{"NoOperationAfterHungryPress", [](core::Game& g) { press(g, &W::Command5); }, 9,
               9, any, nullptr, "", 81}),
    [](const testing::TestParamInfo<Spread>& info) { return std::string(info.param.name); });

// Bounds of 0 draw operands of 1: the only problem is 1 and 1. The box is emptied before the
// Space that drew the problem types its blank into it.
TEST(ProblemGenerator, SpaceBeforeAnyOperationShowsOneAndOneWithNoSign) {
  StartedGame t;
  core::Game& g = *t.game;
  g.Form1.setFocus(g.Form1.Text1);
  g.Form1.Text1.text = "12";
  g.Form1.pressKey(form::KeySpace);
  EXPECT_EQ(g.Form1.Text1.text, " ");
  EXPECT_EQ(g.Form1.suji1.caption, "1");
  EXPECT_EQ(g.Form1.suji2.caption, "1");
  EXPECT_EQ(g.Form1.Label1.caption, "");
  EXPECT_EQ(g.drill.answer, 0);
}

struct Scripted {
  const char* name;
  form::Button core::MainWindow::*button;
  std::vector<Pair> draws;  // operand pairs in the order drawn
  Pair shown;
  int answer;
};

class ScriptedDraws : public testing::TestWithParam<Scripted> {};

// Subtraction and division replace the first pair even when it would do, and draw anew until a
// pair is accepted; addition and multiplication keep the first pair.
TEST_P(ScriptedDraws, KeepsTheFirstAcceptedPairAfterTheRedraws) {
  const Scripted& c = GetParam();
  StartedGame t;
  core::Game& g = *t.game;
  g.pet.life = 500;
  (g.Form1.*c.button).click();
  std::vector<double> values;
  for (const Pair& p : c.draws) {
    values.push_back(drawFor(p.first, g.drill.maxFirst));
    values.push_back(drawFor(p.second, g.drill.maxSecond));
  }
  scriptDraws(g, values);
  g.Form1.Command1.click();  // Start draws the first problem
  EXPECT_EQ(shownPair(g), c.shown);
  EXPECT_EQ(g.drill.answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Generator, ScriptedDraws,
    testing::Values(Scripted{"PlusKeepsFirst", &W::Command4, {{3, 4}, {9, 9}}, {3, 4}, 7},
                    Scripted{"TimesKeepsFirst", &W::Command5, {{3, 4}, {9, 9}}, {3, 4}, 12},
                    Scripted{"MinusReplacesFirstAndEqual",
                             &W::Command8,
                             {{8, 1}, {5, 5}, {2, 6}, {6, 2}},
                             {6, 2},
                             4}),
    [](const testing::TestParamInfo<Scripted>& info) { return std::string(info.param.name); });

struct DivisionPick {
  const char* name;
  std::function<void(core::Game&)> prepare;
  Pair first;   // the pair of the first draw, which division always replaces
  double pick;  // the one value that chooses among the pairs division may show
  Pair shown;
};

class DivisionPicks : public testing::TestWithParam<DivisionPick> {};

// Division replaces the first pair, also one that divides, by one of the pairs it may show, taken
// evenly by a single draw from those pairs in order of dividend and then divisor.
TEST_P(DivisionPicks, ReplacesTheFirstPairByThePickedOne) {
  const DivisionPick& c = GetParam();
  StartedGame t;
  core::Game& g = *t.game;
  c.prepare(g);
  scriptDraws(g, {drawFor(c.first.first, g.drill.maxFirst),
                  drawFor(c.first.second, g.drill.maxSecond), c.pick});
  g.Form1.pressKey(form::KeySpace);
  EXPECT_EQ(shownPair(g), c.shown);
  EXPECT_EQ(g.drill.answer, c.shown.first / c.shown.second);
}

// With bounds 81 and 9 there are 72 pairs, 2 ÷ 1 first and 81 ÷ 9 last; 8 ÷ 4 is the 12th. With
// the bounds of "×" (9 and 9) there are 14, 9 ÷ 3 last.
INSTANTIATE_TEST_SUITE_P(
    Generator, DivisionPicks,
    testing::Values(
        DivisionPick{"Lowest", pressFed(&W::Command7), {8, 4}, 0.0, {2, 1}},
        DivisionPick{"Highest", pressFed(&W::Command7), {8, 4}, 0.99999, {81, 9}},
        DivisionPick{"TwelfthOf72", pressFed(&W::Command7), {7, 2}, 11.5 / 72, {8, 4}},
        DivisionPick{"LastWithBoundsOfTimes", pressFedThenHungry(&W::Command7, &W::Command5),
                     {9, 9}, 13.5 / 14, {9, 3}},
        // Bounds change back and forth: the pairs follow them.
        DivisionPick{"BackToItsOwnBounds",
                     [](core::Game& g) {
                       pressFedThenHungry(&W::Command7, &W::Command5)(g);
                       g.Form1.pressKey(form::KeySpace);
                       pressFed(&W::Command7)(g);
                     },
                     {3, 3}, 0.99999, {81, 9}}),
    [](const testing::TestParamInfo<DivisionPick>& info) { return std::string(info.param.name); });

}  // namespace
