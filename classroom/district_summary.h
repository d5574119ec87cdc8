#pragma once
#include <iosfwd>
#include <string>

namespace classroom {

class Pg;

// The district's table of each pupil's latest answers of each fact, kept as the answers arrive,
// so that the page's facts known by heart read it instead of every answer of the year. For each
// school, class, pupil and fact it holds the last two answers of all, and the last two before the
// start of the seven days (from a Sunday, UTC) of the newest one and before the seven days before
// those: with the answers from such a start to a week's end, that gives the last two before any
// week's end. A trigger fills it, whatever order the answers arrive in; a row of the answers
// changed, deleted or truncated marks it stale, and the page then reads the answers themselves
// until the setup makes it again. Made, or found, by --district-setup after the district's tables;
// when made over answers there already, it is filled from them. False with the reason on err.
bool setUpDistrictSummary(Pg& pg, const std::string& command, std::ostream& out, std::ostream& err);

// Whether the page may read the table in this snapshot: made, not stale, and no answer dated
// later than a week after the page's week ($1, ms).
extern const char* const SummaryUsable;

// The statements of the page over the table, as those over the answers give them: every school
// with each class that has answers (its class NULL when it has none), and every answer the
// district holds.
extern const char* const SummaryClassesSelect;
extern const char* const SummaryAnswersCount;

// Each pupil's last two answers before $1 (ms), in order of time, as district_report.cpp's cursor
// over the answers gives them, of each fact whose last two were right within $2 ms each.
extern const char* const SummaryLatestCursor;

}  // namespace classroom
