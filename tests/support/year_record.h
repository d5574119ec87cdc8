#pragma once
#include <cstdint>
#include <string>

namespace testing_support {

// A record of a year (or of years) of daily play ending on the day of endMs: every day a few
// sittings of phrases of ten to fifteen answers, about 200 000 answers in all, over the four
// operations' facts, some facts harder than others; the pet dies now and then and hatches again.
// Written through the record itself, so it is what the game would have left. Returns the answers
// written.
int writeYearRecord(const std::string& path, std::int64_t endMs, int years = 1);

}  // namespace testing_support
