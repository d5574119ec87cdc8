// What the learning record adds to one answer check: the check without a record, with the record
// as it runs (a commit about once a second), and with a commit after every answer, as when the
// player takes a second or more over each.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/game.h"
#include "playing.h"
#include "record/sqlite_record.h"
#include "support/record_clock.h"
#include "support/temp_folder.h"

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

}  // namespace

BENCHMARK_MAIN();
