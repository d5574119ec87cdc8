#pragma once
#include <array>
#include <string_view>

namespace record {

// One arithmetic fact the game can ask: the operands as drawn, in the order shown.
struct Fact {
  int first = 0;
  int second = 0;
  bool exists() const { return first != 0; }
};

// An operation's grid of every problem its own button lets the game draw: a cell per row and
// column value, blank where that pair is never drawn.
struct GridOperation {
  const char* sign;    // as the game keeps it
  const char* symbol;  // as the page writes a fact: "7 × 8"
  const char* id;
  const char* nameJa;
  const char* nameEn;
  const char* rowsAre;  // what the rows and the columns count, for the grid's corner
  const char* columnsAre;
  int rowFrom, rowTo, columnFrom, columnTo;
  Fact (*factAt)(int row, int column);
};

const std::array<GridOperation, 4>& gridOperations();
// The index of the operation of a sign in gridOperations(), or -1 for an empty or unknown sign.
int operationIndex(std::string_view sign);

}  // namespace record
