#include "classroom/class_sync.h"

#include <libpq-fe.h>

#include <algorithm>
#include <ctime>
#include <ostream>

#include "classroom/class_schema.h"
#include "classroom/local_rows.h"
#include "classroom/pg.h"

namespace classroom {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds ConnectMost{10};

constexpr const char* InsertHead =
    "INSERT INTO morupo.entries(record_id, row_id, at, at_ms, kind, operation, first, second,"
    " expected, typed, \"right\", answer_ms, in_phrase, age, level, shown)"
    " SELECT $1::uuid, v.r::bigint, to_timestamp(v.m::bigint / 1000.0), v.m::bigint, v.k, v.o,"
    " v.a::integer, v.b::integer, v.e::integer, v.t, v.g::boolean, v.d::bigint, v.p::boolean,"
    " v.y::integer, v.l::integer, v.s::boolean FROM (VALUES ";
constexpr const char* InsertTail =
    ") AS v(r, m, k, o, a, b, e, t, g, d, p, y, l, s) ON CONFLICT DO NOTHING";
constexpr int ParamsPerRow = 14;

// The statement for a batch of `rows` rows, $1 being the record's id.
std::string insertFor(std::size_t rows) {
  std::string sql = InsertHead;
  int param = 2;
  for (std::size_t r = 0; r < rows; ++r) {
    sql += r ? ",(" : "(";
    for (int c = 0; c < ParamsPerRow; ++c) sql += (c ? ",$" : "$") + std::to_string(param++);
    sql += ")";
  }
  return sql + InsertTail;
}

}  // namespace

ClassSync::ClassSync(std::string server, std::string recordPath, std::ostream& log)
    : ClassSync(std::move(server), std::move(recordPath), log, Options{}) {}

ClassSync::ClassSync(std::string server, std::string recordPath, std::ostream& log, Options options)
    : server_(std::move(server)),
      recordPath_(std::move(recordPath)),
      log_(log),
      options_(options),
      thread_([this] { run(); }) {}

ClassSync::~ClassSync() { finish(std::chrono::milliseconds(0)); }

void ClassSync::rowsCommitted() {
  {
    std::lock_guard lock(mutex_);
    committed_ = true;
  }
  wake_.notify_all();
}

bool ClassSync::finish(std::chrono::milliseconds wait) {
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      stopping_ = true;
      stopAt_ = Clock::now() + wait;
    }
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  return drained_;
}

std::int64_t ClassSync::sentUpTo() const {
  std::lock_guard lock(mutex_);
  return sentUpTo_;
}

Clock::time_point ClassSync::deadline(std::chrono::milliseconds most) const {
  std::lock_guard lock(mutex_);
  const Clock::time_point normal = Clock::now() + most;
  return stopAt_ && *stopAt_ < normal ? *stopAt_ : normal;
}

void ClassSync::say(const std::string& line) {
  std::lock_guard lock(mutex_);
  if (line == lastSaid_) return;
  lastSaid_ = line;
  log_ << line << std::flush;
}

// One outage, however many tries it takes and whatever each try meets, is one line.
void ClassSync::sayStopped(const std::string& line) {
  std::lock_guard lock(mutex_);
  if (stopped_) return;
  stopped_ = true;
  log_ << line << std::flush;
}

// The first batch that the server takes (or a look that finds nothing to send) ends the outage.
void ClassSync::sayGoingAgain() {
  std::lock_guard lock(mutex_);
  lastSaid_.clear();
  if (!stopped_) return;
  stopped_ = false;
  log_ << "morupo: the class server is reached again\n" << std::flush;
}

// The rows of the record that the server holds, as this pupil may read them.
bool ClassSync::readHeld(Pg& pg, const std::string& recordId) {
  const auto most = options_.statementTimeout + std::chrono::seconds(5);
  const Result held = pg.run(
      "SELECT row_id, replace(digest::text, '-', '') FROM morupo.entries"
      " WHERE record_id = $1::uuid",
      {{false, recordId}}, deadline(most));
  if (!held) return false;
  const int count = PQntuples(held.get());
  held_.clear();
  held_.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    held_.emplace_back(std::stoll(Pg::value(held.get(), i, 0)), Pg::value(held.get(), i, 1));
  }
  std::sort(held_.begin(), held_.end());
  walked_ = 0;
  return true;
}

bool ClassSync::isHeld(const LocalRow& row) const {
  return std::binary_search(held_.begin(), held_.end(), std::make_pair(row.id, row.digest));
}

void ClassSync::waitBefore(std::chrono::milliseconds pause) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, pause, [this] { return stopping_; });
}

bool ClassSync::connectTo(Pg& pg, LocalRows& rows) {
  if (!rows.isOpen()) {
    if (const std::string why = rows.open(recordPath_); !why.empty()) {
      say("morupo: the class cannot read the learning record " + recordPath_ + ": " + why + "\n");
      return false;
    }
  }
  pg = Pg::connect(server_, deadline(ConnectMost), [this] {
    std::lock_guard lock(mutex_);
    return stopAt_.value_or(Clock::time_point::max());
  });
  const auto most = options_.statementTimeout + std::chrono::seconds(5);
  const std::string timeout =
      "SET statement_timeout = " + std::to_string(options_.statementTimeout.count());
  Result version;
  if (pg.ok() && pg.run(timeout, deadline(most))) {
    version = pg.run("SELECT max(version) FROM morupo.meta", deadline(most));
  }
  if (version && Pg::value(version.get(), 0, 0) != std::to_string(ServerSchemaVersion)) {
    sayStopped("morupo: the class's tables on the server are of version " +
               Pg::value(version.get(), 0, 0) + ", this game sends to version " +
               std::to_string(ServerSchemaVersion) + "; the rows wait in the record\n");
    pg = Pg();
    return false;
  }
  if (!version || !readHeld(pg, rows.recordId())) {
    sayStopped("morupo: the class server is not available: " + pg.error() +
               "; the rows wait in the record\n");
    pg = Pg();
    return false;
  }
  return true;
}

ClassSync::Step ClassSync::sendSome(Pg& pg, LocalRows& rows) {
  std::vector<LocalRow> batch;
  std::int64_t last = 0;
  if (!rows.after(walked_, options_.batchRows, batch, last)) {
    say("morupo: the class cannot read the learning record: " + rows.error() + "\n");
    return Step::ReadFailed;
  }
  if (last == walked_) return Step::Drained;
  std::erase_if(batch, [this](const LocalRow& row) { return isHeld(row); });
  const auto most = options_.statementTimeout + std::chrono::seconds(5);
  bool ok = true;
  if (!batch.empty()) {
    std::vector<Pg::Param> params{{false, rows.recordId()}};
    params.reserve(1 + batch.size() * ParamsPerRow);
    for (const LocalRow& row : batch) {
      params.push_back({false, std::to_string(row.id)});
      params.push_back({false, std::to_string(row.atMs)});
      for (const auto& [null, text] : row.columns) params.push_back({null, text});
    }
    // One transaction a batch; every month has its partition already (or the default's).
    ok = pg.run("BEGIN", deadline(most)) && pg.run(insertFor(batch.size()), params, deadline(most)) &&
         pg.run("COMMIT", deadline(most));
  }
  if (!ok) {
    sayStopped("morupo: the class server took no rows: " + pg.error() +
               "; the rows wait in the record\n");
    return Step::ServerFailed;
  }
  walked_ = last;
  if (!held_.empty() && held_.back().first <= walked_) held_ = {};  // the walk is past them
  std::lock_guard lock(mutex_);
  sentUpTo_ = std::max(sentUpTo_, last);
  return batch.empty() ? Step::Passed : Step::Sent;  // passing held rows proves no recovery
}

std::chrono::milliseconds ClassSync::nextRetry(std::chrono::milliseconds pause,
                                               const Options& options) {
  return std::min(pause * 2, options.lastRetry);
}

void ClassSync::run() {
  LocalRows rows;
  Pg pg;
  std::chrono::milliseconds retry = options_.firstRetry;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_ && Clock::now() >= *stopAt_) break;
    }
    Step step = Step::ServerFailed;
    if (pg.ok() || connectTo(pg, rows)) step = sendSome(pg, rows);
    if (step == Step::ServerFailed) {
      pg = Pg();
      {
        std::lock_guard lock(mutex_);
        if (stopping_) break;  // no waiting for a server that is down when the game ends
      }
      waitBefore(retry);
      retry = nextRetry(retry, options_);
      continue;
    }
    // Rows the server took, or nothing left to send, end an outage; rows it held already do not.
    if (step != Step::Passed) retry = options_.firstRetry;
    if (step == Step::Sent || step == Step::Drained) sayGoingAgain();
    if (step == Step::ReadFailed) waitBefore(options_.firstRetry);
    if (step != Step::Drained) continue;
    std::unique_lock lock(mutex_);
    drained_ = true;
    if (stopping_) break;
    wake_.wait(lock, [this] { return committed_ || stopping_; });
    committed_ = false;
    drained_ = false;  // what was committed meanwhile is looked for at once
  }
}

}  // namespace classroom
