#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "record/calendar.h"

struct sqlite3;

namespace record {

// One answer that was practice: typed to a problem on display, in a phrase, by a living pet.
// Kept small: ten years of play hold two million of them.
struct Practice {
  std::int32_t day = 0;
  std::int32_t answerMs = -1;  // -1 where the time is not known (at most a day)
  std::int16_t first = 0;
  std::int16_t second = 0;
  std::int8_t op = 0;  // as in gridOperations()
  bool right = false;
};

struct FactStats {
  int asked = 0;
  int right = 0;
  std::vector<std::int64_t> answerMs;  // of the answers whose time is known
};

struct DayStats {
  int answers = 0;  // practice
  int right = 0;
  std::int64_t playedMs = 0;
};

// One sitting at the game: rows without a pause longer than SittingGapMs between them.
struct Sitting {
  std::int64_t fromMs = 0;
  std::int64_t toMs = 0;
  std::int64_t playedMs = 0;
  int phrases = 0;
  unsigned operations = 0;  // a bit per operation index that had practice answers
  int answers = 0;          // practice
  int right = 0;
  int levelBefore = 0;
  int levelAfter = 0;
  int deaths = 0;  // of the pet, each once though a pet saved dead dies again at every start
};

// A point of the pet's life: where the record begins, a birth from the egg, a death, a growth
// level reached for the first time in that life.
struct LifeMark {
  enum class Kind { Begins, Born, Died, Level };
  std::int64_t atMs = 0;
  Kind kind = Kind::Begins;
  int age = 0;
  int level = 0;
};

// (operation index, first, second), the operation as in gridOperations().
using FactKey = std::tuple<int, int, int>;
using FactMap = std::map<FactKey, FactStats>;

struct ReportData {
  std::vector<Practice> practice;         // in the record's order
  std::map<std::int64_t, DayStats> days;  // by day number
  std::vector<Sitting> sittings;
  std::vector<LifeMark> life;
  int answers = 0;  // practice
  int right = 0;
  int otherPresses = 0;  // answer checks that were no practice
  int skipped = 0;       // rows left out for a time or a duration that cannot be
};

// Two rows closer than this count as play time between them; a longer pause is not play.
inline constexpr std::int64_t PauseMs = 120'000;
// A pause longer than this begins a new sitting.
inline constexpr std::int64_t SittingGapMs = 600'000;

// The times a row may have: from the year 2000 to a day after the report's moment (a clock a little
// ahead), and an answer that took a day at most. A row outside them is counted, not used.
inline constexpr std::int64_t EarliestRowMs = 946'684'800'000;  // 2000-01-01, UTC
inline constexpr std::int64_t LatestRowMs = 253'402'300'799'999;  // the end of the year 9999
inline constexpr std::int64_t DayMs = 86'400'000;
bool saneRow(std::int64_t atMs, std::optional<std::int64_t> answerMs, std::int64_t nowMs);

// Which answer checks are practice: a sign in force, the phrase clock running, the problem's
// numbers on display and something typed, by a living pet, which the rows of its death and of
// the egg's hatching tell. Follows the rows in order.
class PracticeRule {
 public:
  void follow(std::string_view kind);  // of every row, after it is judged
  bool dead() const { return dead_; }
  bool practice(int op, bool inPhrase, bool shown, std::string_view typed) const;

 private:
  bool dead_ = false;  // from a death until the egg hatches
};

// What says, in a record of a version, that an answer's problem was on display: the column kept
// from version 2 on; before it, an answer with a time of its own had a problem drawn for it since
// the answer before (which misses only an operation button pressed in the middle of a phrase,
// whose settlement empties the display).
const char* shownColumn(int version);

// Reads every row of an open record of the given layout version, as seen at nowMs; empty on
// success, otherwise why it could not be read.
std::string readReportData(sqlite3* db, int version, const Calendar& calendar, std::int64_t nowMs,
                           ReportData& out);

// The facts of the practice answers of the days from fromDay to toDay, both included.
FactMap factsBetween(const ReportData& data, std::int64_t fromDay, std::int64_t toDay);

// The median of the known answer times in seconds; empty when none is known.
std::optional<double> medianSeconds(const FactStats& stats);
std::optional<double> medianSeconds(std::vector<std::int64_t> ms);

}  // namespace record
