// The game's procedures on their own, without a view: what one answer, one settlement, one layout
// of the figure, one ball tick and one problem draw cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/game.h"
#include "display/figure.h"
#include "drill/problem.h"
#include "fortune/board.h"
#include "playing.h"
#include "rules/settlement.h"
#include "rules/status.h"

namespace {

using bench::Playing;

void AnswerCheck(benchmark::State& state) {
  Playing p;
  for (auto _ : state) p.answerOnce();
}
BENCHMARK(AnswerCheck);

void StatusRules(benchmark::State& state) {
  Playing p;
  for (auto _ : state) rules::ApplyStatusRules(p.g);
}
BENCHMARK(StatusRules);

void Settlement(benchmark::State& state) {
  Playing p;
  for (auto _ : state) {
    rules::SettleAnswers(p.g);
    p.g.pet.life = 800;
  }
}
BENCHMARK(Settlement);

void FigureLayout(benchmark::State& state) {
  Playing p;
  for (auto _ : state) display::ShapePetForLevel(p.g);
}
BENCHMARK(FigureLayout);

void BallTick(benchmark::State& state) {
  Playing p;
  p.g.pet.intelligence = 2000;
  p.g.Form1.Command10.click();
  for (auto _ : state) {
    p.g.scene.fortuneClicks = 0;
    p.g.Form1.Timer4.fire();
  }
}
BENCHMARK(BallTick);

// One problem drawn for each operation; the rejection loops of subtraction and division draw
// again until a pair fits.
void ProblemDraw(benchmark::State& state) {
  Playing p;
  form::Button* buttons[] = {&p.g.Form1.Command4, &p.g.Form1.Command8, &p.g.Form1.Command5,
                             &p.g.Form1.Command7};
  buttons[state.range(0)]->click();
  for (auto _ : state) p.g.Form1.Command3.click();
}
BENCHMARK(ProblemDraw)->ArgName("op")->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();
