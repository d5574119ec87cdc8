#pragma once
// Whether lines of a reading break only between words, for the tests of the kana display.
#include <gtest/gtest.h>

#include <QString>

namespace view_tests {

inline constexpr QChar SoftBreak(0x200B);

// Whether the lines are the reading broken only between words, and nothing else changed; Latin
// text within it (a file's name) may break as Qt breaks it, where `latinBreaks`. On a failure,
// says where.
inline testing::AssertionResult brokenBetweenWords(const QString& reading, const QString& lines,
                                                   bool latinBreaks = false) {
  int r = 0;
  for (int i = 0; i < lines.size(); ++i) {
    if (r < reading.size() && reading[r] == SoftBreak && lines[i] != u'\n')
      ++r;  // a break not taken
    if (lines[i] != u'\n') {
      if (r >= reading.size() || reading[r] != lines[i]) {
        return testing::AssertionFailure() << "changed at " << i << ": " << lines.toStdString();
      }
      ++r;
      continue;
    }
    const bool atBlank = r < reading.size() && (reading[r] == u' ' || reading[r] == SoftBreak);
    const bool afterStop = r > 0 && (reading[r - 1] == u'、' || reading[r - 1] == u'。');
    const bool inLatin = latinBreaks && r > 0 && r < reading.size() &&
                         reading[r - 1].unicode() < 0x80 && reading[r].unicode() < 0x80;
    if (!atBlank && !afterStop && !inLatin) {
      return testing::AssertionFailure() << "a break inside a word: " << lines.left(i).toStdString()
                                         << "|" << lines.mid(i + 1).toStdString();
    }
    if (atBlank) ++r;
  }
  if (r != reading.size())
    return testing::AssertionFailure() << "cut short: " << lines.toStdString();
  return testing::AssertionSuccess();
}

}  // namespace view_tests
