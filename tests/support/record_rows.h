#pragma once
#include <string>
#include <vector>

namespace testing_support {

// The rows of a record file in order, one line each: an answer as
// "answer ＋ 3,4=7 '7' right 2500ms phrase age4 L2" (time "-" when none is known, "idle" outside a
// phrase, "unseen" added when no problem was on display), an event as "start age4 L2". Empty
// when the file holds no record.
std::vector<std::string> recordRows(const std::string& path);

// The record's id, its ids joined by spaces if it has several, or "<none>" when it has none.
std::string recordId(const std::string& path);

// Runs SQL on a file with SQLite's defaults, as another tool would; empty, or SQLite's error.
std::string runSql(const std::string& path, const std::string& sql);

}  // namespace testing_support
