#pragma once
#include <cstddef>
#include <string>

namespace record {
struct ReportData;
}  // namespace record

namespace report {

struct Period;

inline constexpr std::size_t AdviceShown = 3;  // of the facts missed lately
inline constexpr int RecentAnswers = 5;     // of a fact, what "lately" looks at
inline constexpr double SlowSeconds = 6.0;  // a median above this is slow

// What to practise next: the few facts that are still hard now, the most missed and the slowest
// of those answered right, in sentences a parent can read out, how many more meet the rule, and a
// sentence for each operation that has had no answers yet.
std::string adviceHtml(const record::ReportData& data, const Period& period);

}  // namespace report
