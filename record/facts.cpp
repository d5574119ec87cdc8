#include "record/facts.h"

namespace record {

namespace {

Fact anyPair(int row, int column) { return {row, column}; }
Fact greaterFirst(int row, int column) { return row > column ? Fact{row, column} : Fact{}; }
// Rows are the divisor, columns the quotient: every such pair is drawn, dividend up to 81.
Fact divisorAndQuotient(int row, int column) { return {row * column, row}; }

// The pairs each button's bounds give: 9 and 9, first above second for subtraction, a quotient of
// 2 to 9 for division.
constexpr std::array<GridOperation, 4> Operations{{
    {"＋", "+", "add", "たし算", "Addition", "左の数", "右の数", 1, 9, 1, 9, anyPair},
    {"－", "−", "sub", "ひき算", "Subtraction", "左の数", "右の数", 2, 9, 1, 8, greaterFirst},
    {"×", "×", "mul", "かけ算", "Multiplication", "左の数", "右の数", 1, 9, 1, 9, anyPair},
    {"÷", "÷", "div", "わり算", "Division", "わる数", "答え", 1, 9, 2, 9, divisorAndQuotient},
}};

}  // namespace

const std::array<GridOperation, 4>& gridOperations() { return Operations; }

int operationIndex(std::string_view sign) {
  for (std::size_t i = 0; i < Operations.size(); ++i) {
    if (sign == Operations[i].sign) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace record
