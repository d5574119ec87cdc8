#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace report {

// A pupil's practice over some days: as the learning report counts it, practice answers and play
// time (pauses over two minutes left out).
struct PracticeFigures {
  int answers = 0;
  int right = 0;
  std::int64_t playedMs = 0;
};

struct ClassPupil {
  std::string role;         // the database role the pupil connects as
  std::string displayName;  // set by the administrator; empty for none
  PracticeFigures thisWeek;
  PracticeFigures weekBefore;
  int answersEver = 0;  // practice answers of all the rows on the server
  const std::string& shownName() const { return displayName.empty() ? role : displayName; }
};

// A fact of the two weeks and how hard the class finds it.
struct ClassFact {
  int op = 0;  // as in gridOperations()
  int first = 0;
  int second = 0;
  int pupilsHard = 0;   // pupils for whom it is hard (HardFactWrong, HardFactShare)
  int pupilsAsked = 0;  // pupils who answered it at all
  int asked = 0;        // answers of the whole class
  int right = 0;
};

// A pupil finds a fact hard when, over the two weeks, they got it wrong at least twice and right
// in less than three answers of four.
inline constexpr int HardFactWrong = 2;
inline constexpr int HardFactSharePercent = 75;
// The class page lists this many of the hardest facts.
inline constexpr int HardestShown = 10;

// The weeks of the class page run from Monday 00:00 in the report's calendar: this week, which
// holds the report's moment, and the week before it.
struct ClassWeeks {
  std::int64_t thisWeekDay = 0;  // day numbers of the two Mondays
  std::int64_t weekBeforeDay = 0;
  std::int64_t weekBeforeMs = 0;  // UTC, where each week begins
  std::int64_t thisWeekMs = 0;
  std::int64_t nextWeekMs = 0;
};

struct ClassData {
  std::string teacher;  // the role that made the report
  ClassWeeks weeks;
  std::vector<ClassPupil> pupils;  // by role, in the server's order of names
  std::vector<ClassFact> hardest;  // the hardest first
  std::int64_t rows = 0;           // the class's rows on the server
  // Of those, the rows with a time no right clock gives (before 2000, or more than a day after the
  // server took them): a pupil's clock was wrong.
  std::int64_t impossibleTimes = 0;
};

}  // namespace report
