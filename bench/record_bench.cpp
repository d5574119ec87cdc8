// What the learning record adds to one answer check: the check without a record, with the record
// as it runs (a commit about once a second), and with a commit after every answer, as when the
// player takes a second or more over each. And the report of a year and of ten years of play.
//
// The figure: with answers a second apart, the most often the record commits, an answer check
// takes less than 100 µs longer than without the record (AnswerCheckCommittingEach against
// AnswerCheckWithoutRecord, wall-clock time, as the player waits). scripts/bench holds the two to
// it; tests/unit/record_cost_test.cpp checks the same run for what it keeps and how often it
// commits.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/game.h"
#include "playing.h"
#include "record/sqlite_record.h"
#include "report/report.h"
#include "support/record_clock.h"
#include "support/temp_folder.h"
#include "support/year_record.h"

namespace {

using bench::Playing;

void AnswerCheckWithoutRecord(benchmark::State& state) {
  Playing p;
  for (auto _ : state) p.answerOnce();
}
BENCHMARK(AnswerCheckWithoutRecord);

void AnswerCheckWithRecord(benchmark::State& state) {
  testing_support::TempFolder folder;
  Playing p;
  record::SqliteRecord r(folder.file("morupo-record.sqlite"));
  p.g.record = &r;
  for (auto _ : state) p.answerOnce();
  p.g.record = nullptr;
}
BENCHMARK(AnswerCheckWithRecord);

// Under AnswerCheckWithoutRecord + 100 µs.
void AnswerCheckCommittingEach(benchmark::State& state) {
  testing_support::TempFolder folder;
  testing_support::RecordClock clock;
  Playing p;
  record::SqliteRecord r(folder.file("morupo-record.sqlite"), clock.clock());
  p.g.record = &r;
  for (auto _ : state) {
    clock.advance(1000);
    p.answerOnce();
  }
  p.g.record = nullptr;
}
BENCHMARK(AnswerCheckCommittingEach);

// The report as "morupo --report" makes it, from a record written once for all the runs.
void ReportOfYears(benchmark::State& state) {
  constexpr std::int64_t Now = 1'766'250'000'000;  // 2025-12-20
  testing_support::TempFolder folder;
  const std::string record = folder.file("morupo-record.sqlite");
  testing_support::writeYearRecord(record, Now, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(report::writeReport(record, folder.file("report.html"), {Now, false}));
  }
}
BENCHMARK(ReportOfYears)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
