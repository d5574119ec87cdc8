#pragma once
#include <span>
#include <string>
#include <string_view>

// The kana display: every text of both windows, their titles and the game's message boxes that
// holds kanji has a reading in kana, written by hand, which the view shows instead of the text
// while the player has asked for it. The game's own texts stay as they are.
namespace core {

struct KanaReading {
  // The text as the game shows it. "{}" stands for a part the game fills in at run time: a file's
  // name, the system's words for an error, or another text of the table (which is read too).
  const char* text;
  const char* reading;
  // Why the reading is not the one MeCab's IPA dictionary gives; empty where it is.
  const char* decided;
};

std::span<const KanaReading> kanaReadings();

// What the kana display shows for a text: its reading where the table has one, else the text as
// it is, its half-width katakana full-width in both. A text of several lines is read line by line.
std::string kanaText(std::string_view text);

// The text with its half-width katakana and signs (ｽﾄﾚｽ, ｡) as their full-width forms, a kana and
// its voicing mark (ﾄﾞ) as one.
std::string fullWidthKana(std::string_view text);

// Whether a text holds a kanji (the CJK ideographs and the iteration mark), which a young reader
// may not read yet.
bool hasKanji(std::string_view text);

}  // namespace core
