#include "classroom/row_bounds.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace classroom {

namespace {

// The columns of LocalRow::columns, in the server's order.
enum Column {
  Kind,
  Operation,
  First,
  Second,
  Expected,
  Typed,
  Right,
  AnswerMs,
  InPhrase,
  Age,
  Level,
  Shown,
  Count
};

// The columns only an answer fills; answer_ms may stay empty on an answer too.
constexpr std::array<Column, 8> AnswerOnly{Operation, First, Second,   Expected,
                                           Typed,     Right, InPhrase, Shown};

constexpr std::array<std::string_view, 5> Signs{"＋", "－", "×", "÷", ""};

bool within(const std::string& text, std::int64_t least, std::int64_t most) {
  const std::int64_t v = std::strtoll(text.c_str(), nullptr, 10);
  return v >= least && v <= most;
}

std::size_t characters(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  return n;
}

bool answerWithinBounds(const std::vector<std::pair<bool, std::string>>& c) {
  for (const Column k : AnswerOnly) {
    if (c[k].first) return false;
  }
  bool sign = false;
  for (const std::string_view s : Signs) sign = sign || c[Operation].second == s;
  return sign && within(c[First].second, 0, bounds::MostFirst) &&
         within(c[Second].second, 0, bounds::MostSecond) &&
         within(c[Expected].second, 0, bounds::MostExpected) &&
         characters(c[Typed].second) <= std::size_t(bounds::MostTypedChars) &&
         (c[AnswerMs].first || within(c[AnswerMs].second, 0, bounds::EndAnswerMs - 1));
}

}  // namespace

bool withinBounds(const LocalRow& row) {
  const auto& c = row.columns;
  if (c.size() != Count || c[Kind].first || c[Age].first || c[Level].first) return false;
  if (row.id < 1 || row.atMs < bounds::EarliestAtMs || row.atMs >= bounds::EndAtMs) return false;
  if (!within(c[Age].second, bounds::LeastAge, bounds::MostAge) ||
      !within(c[Level].second, 0, bounds::MostLevel)) {
    return false;
  }
  if (c[Kind].second == "answer") return answerWithinBounds(c);
  for (const Column k : AnswerOnly) {
    if (!c[k].first) return false;
  }
  return c[AnswerMs].first;
}

}  // namespace classroom
