// Hostile rows of the learning record through the report: the bytes become a moment, a calendar
// and up to 300 rows of the table entries in a database in memory, each column of any type SQLite
// keeps (NULL, integers to the 64-bit limits, reals with NaN and infinities, text and blobs of any
// bytes, markup among them). The report is read from them and its page made: the reading must
// succeed, the page must hold the report's own tags only, none of the planted markup, and counts
// that agree with one another and with the rows.
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "record/calendar.h"
#include "record/record_file.h"
#include "record/report_data.h"
#include "report/report_page.h"

namespace {

using Int = std::numeric_limits<std::int64_t>;

constexpr std::size_t MostRows = 300;
constexpr std::int64_t CenturyMs = 3'155'760'000'000;

constexpr std::array<std::string_view, 6> Kinds{"answer", "start", "phrase_end",
                                                 "death",  "rebirth", "drink"};
constexpr std::array<std::string_view, 5> Operations{"＋", "－", "×", "÷", ""};
// Markup the page must never show as it is: it would be read as tags or break out of an attribute.
constexpr std::array<std::string_view, 5> Markup{
    "<b>x", "<script>alert(1)</script>", "\"><img src=x onerror=alert(1)>",
    "</title></rect><i>", "<!-- --><svg onload=alert(1)>"};
// Every tag the page itself writes.
constexpr std::array<std::string_view, 28> Tags{
    "html", "head",    "meta",  "title", "style", "body", "header", "h1",     "h2", "span",
    "p",    "section", "svg",   "rect",  "g",     "text", "line",   "circle", "ul", "ol",
    "li",   "br",      "table", "thead", "tbody", "tr",   "th",     "td"};

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint64_t bits(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | byte();
    return v;
  }
  std::string_view take(std::size_t n) {
    n = std::min(n, size_ - std::min(at_, size_));
    const std::string_view s(reinterpret_cast<const char*>(data_) + at_, n);
    at_ += n;
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Sums that wrap instead of overflowing: a hostile moment plus an offset is still a moment.
std::int64_t plus(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

std::int64_t extreme(std::uint8_t pick, std::int64_t nowMs) {
  const std::array<std::int64_t, 18> values{
      Int::min(), Int::min() + 1, Int::max(), Int::max() - 1, -1, 0, 1,
      // where an int and a double stop being exact
      INT32_MIN, INT32_MAX, std::int64_t(INT32_MAX) + 1, UINT32_MAX, (std::int64_t(1) << 53) + 1,
      // the edges of a sane row
      record::EarliestRowMs - 1, record::EarliestRowMs, plus(nowMs, record::DayMs),
      plus(nowMs, record::DayMs + 1), record::DayMs, record::DayMs + 1};
  return values[pick % values.size()];
}

double special(std::uint8_t pick, std::int64_t nowMs) {
  constexpr double Inf = std::numeric_limits<double>::infinity();
  const std::array<double, 10> values{std::numeric_limits<double>::quiet_NaN(),
                                      Inf, -Inf, -0.0, 0.5, 1.5, 9.2233720368547758e18, -9.3e18,
                                      1e300, double(nowMs) - 0.5};
  return values[pick % values.size()];
}

// Binds one column's value; the integer bound, if one was.
std::optional<std::int64_t> bindValue(sqlite3_stmt* s, int column, Bytes& in, std::int64_t nowMs,
                                      std::int64_t lastAt,
                                      std::span<const std::string_view> words = {}) {
  const std::uint8_t mode = in.byte();
  std::optional<std::int64_t> n;
  if (!words.empty() && mode < 128) {  // kind and operation mostly take the game's own words
    const std::uint8_t pick = in.byte();
    const std::string_view w = words[pick % words.size()];
    if (pick & 0x80) {
      sqlite3_bind_blob(s, column, w.data(), int(w.size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_text(s, column, w.data(), int(w.size()), SQLITE_TRANSIENT);
    }
    return n;
  }
  switch (mode % 12) {
    case 0: sqlite3_bind_null(s, column); return n;
    case 1: n = in.byte() % 12; break;                                 // an operand, a level
    case 2: n = std::int64_t(in.bits(2)) * 100; break;                 // an answer's time
    case 3: n = plus(nowMs, -std::int64_t(in.bits(3)) * 1000); break;  // the last half year
    case 4: n = plus(lastAt, (std::int64_t(in.byte()) - 16) * 1000); break;  // after the row before
    case 5: n = std::int64_t(in.bits(8)); break;
    case 6: n = extreme(in.byte(), nowMs); break;
    case 7: sqlite3_bind_double(s, column, std::bit_cast<double>(in.bits(8))); return n;
    case 8: sqlite3_bind_double(s, column, special(in.byte(), nowMs)); return n;
    case 9: {
      const std::string_view m = Markup[in.byte() % Markup.size()];
      sqlite3_bind_text(s, column, m.data(), int(m.size()), SQLITE_TRANSIENT);
      return n;
    }
    case 10:
    case 11: {
      const std::string_view t = in.take(in.byte() % 64);
      if (mode % 12 == 10) {
        sqlite3_bind_text(s, column, t.data(), int(t.size()), SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_blob(s, column, t.data(), int(t.size()), SQLITE_TRANSIENT);
      }
      return n;
    }
  }
  sqlite3_bind_int64(s, column, *n);
  return n;
}

// Fills the table; the number of rows it took.
std::size_t insertRows(sqlite3* db, Bytes& in, std::int64_t nowMs) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db,
                         "INSERT INTO entries(at_ms, kind, operation, first, second, expected, "
                         "typed, right, answer_ms, in_phrase, age, level, shown) "
                         "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                         -1, &s, nullptr) != SQLITE_OK) {
    std::abort();
  }
  std::size_t rows = 0;
  std::int64_t lastAt = nowMs;
  for (; rows < MostRows && !in.empty(); ++rows) {
    if (const auto at = bindValue(s, 1, in, nowMs, lastAt)) lastAt = *at;
    bindValue(s, 2, in, nowMs, lastAt, Kinds);
    bindValue(s, 3, in, nowMs, lastAt, Operations);
    for (int column = 4; column <= 13; ++column) bindValue(s, column, in, nowMs, lastAt);
    if (sqlite3_step(s) != SQLITE_DONE) std::abort();  // the table takes any value
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  return rows;
}

// Every '<' of the page opens a tag of its own, its first line or a comment.
bool onlyOwnTags(const std::string& page) {
  for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
    std::size_t from = at + 1;
    if (page.compare(from, 9, "!DOCTYPE ") == 0 || page.compare(from, 3, "!--") == 0) continue;
    if (from < page.size() && page[from] == '/') ++from;
    std::size_t to = from;
    while (to < page.size() && std::isalnum(static_cast<unsigned char>(page[to]))) ++to;
    const std::string_view name(page.data() + from, to - from);
    if (std::find(Tags.begin(), Tags.end(), name) == Tags.end()) return false;
    if (to >= page.size() || (page[to] != ' ' && page[to] != '>' && page[to] != '/')) return false;
  }
  return true;
}

// The counts of the report against each other and against the rows they came from.
bool countsAgree(const record::ReportData& d, std::size_t rows) {
  if (d.right < 0 || d.right > d.answers || d.skipped < 0) return false;
  if (std::size_t(d.answers) + std::size_t(d.otherPresses) + std::size_t(d.skipped) > rows) {
    return false;
  }
  if (d.practice.size() != std::size_t(d.answers)) return false;
  const bool kept = std::size_t(d.skipped) < rows;
  if (d.days.empty() == kept || d.life.empty() == kept) return false;
  if (kept && d.life.front().kind != record::LifeMark::Kind::Begins) return false;
  long answers = 0, right = 0, asked = 0;
  for (const auto& [day, s] : d.days) {
    if (s.right > s.answers || s.playedMs < 0) return false;
    answers += s.answers;
    right += s.right;
  }
  for (const auto& [key, f] : record::factsBetween(d, INT64_MIN, INT64_MAX)) {
    if (f.asked <= 0 || f.right > f.asked || f.answerMs.size() > std::size_t(f.asked)) return false;
    for (const std::int64_t ms : f.answerMs) {
      if (ms < 0 || ms > record::DayMs) return false;
    }
    asked += f.asked;
  }
  long sat = 0;
  for (const record::Sitting& s : d.sittings) {
    if (s.right > s.answers || s.toMs < s.fromMs || s.playedMs > s.toMs - s.fromMs) return false;
    sat += s.answers;
  }
  return answers == d.answers && right == d.right && asked == d.answers && sat == d.answers;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A zone with summer time, so that local days are not all 24 hours long.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const std::uint8_t head = in.byte();
  const record::Calendar calendar{(head & 1) != 0};
  std::int64_t nowMs = 0;
  switch ((head >> 1) % 8) {
    case 6: nowMs = std::int64_t(in.bits(8)); break;
    case 7: nowMs = extreme(in.byte(), record::EarliestRowMs); break;
    default: nowMs = record::EarliestRowMs + std::int64_t(in.bits(6) % CenturyMs);
  }

  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) std::abort();
  // The record's own columns, without its NOT NULL: a file made by hand need not have them.
  if (sqlite3_exec(db,
                   "CREATE TABLE entries(id INTEGER PRIMARY KEY, at_ms INTEGER, kind TEXT,"
                   " operation TEXT, first INTEGER, second INTEGER, expected INTEGER, typed TEXT,"
                   " right INTEGER, answer_ms INTEGER, in_phrase INTEGER, age INTEGER,"
                   " level INTEGER, shown INTEGER)",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::abort();
  }
  const std::size_t rows = insertRows(db, in, nowMs);

  record::ReportData report;
  const std::string error =
      record::readReportData(db, record::SchemaVersion, calendar, nowMs, report);
  sqlite3_close(db);
  if (!error.empty()) std::abort();  // a whole table of any values must read
  if (!countsAgree(report, rows)) std::abort();

  const std::string page = report::reportPage(report, calendar, nowMs);
  if (!page.starts_with("<!DOCTYPE html>")) std::abort();
  if (page.find("<script") != std::string::npos) std::abort();
  for (const std::string_view m : Markup) {
    if (page.find(m) != std::string::npos) std::abort();  // planted markup shown as it is
  }
  if (!onlyOwnTags(page)) std::abort();
  return 0;
}
