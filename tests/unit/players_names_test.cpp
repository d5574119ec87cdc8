// The names a child may type for a player: what is refused, and which names count as one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/names.h"

namespace {

using players::refuseName;

struct NameCase {
  const char* what;
  std::string name;
  bool accepted;
};

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

class NameRule : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameRule, RefusesWhatCouldBeAPathOrHidesAndTakesTheRest) {
  const NameCase& c = GetParam();
  const auto why = refuseName(c.name, {});
  EXPECT_EQ(!why.has_value(), c.accepted) << c.what;
  if (why) {
    EXPECT_FALSE(why->english.empty()) << c.what;
    EXPECT_FALSE(why->japanese.empty()) << c.what;
    EXPECT_EQ(why->english.find('\n'), std::string::npos) << c.what << ": one line";
    // A refusal never repeats the name, which may hold what a terminal acts on.
    if (c.name.size() > 2) {
      EXPECT_EQ(why->english.find(c.name), std::string::npos) << c.what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameRule,
    ::testing::Values(
        NameCase{"a plain name", "yuki", true},
        NameCase{"kana", "ゆうき", true},
        NameCase{"a space inside", "ゆう き", true},
        NameCase{"a dot inside", "a.b", true},
        NameCase{"one emoji is one character", "🐣", true},
        NameCase{"an emoji with a joiner", "👨‍👩‍👧", true},
        NameCase{"16 kana", repeated("あ", 16), true},
        NameCase{"17 kana", repeated("あ", 17), false},
        NameCase{"16 emoji, 64 bytes", repeated("🐣", 16), true},
        NameCase{"200 characters", repeated("x", 200), false},
        NameCase{"empty", "", false},
        NameCase{"up and across", "../x", false},
        NameCase{"a folder below", "a/b", false},
        NameCase{"a backslash", "a\\b", false},
        NameCase{"the folder above", "..", false},
        NameCase{"the folder itself", ".", false},
        NameCase{"two dots inside", "a..b", false},
        NameCase{"a hidden folder", ".yuki", false},
        NameCase{"a dot at the end", "yuki.", false},
        NameCase{"a space first", " yuki", false},
        NameCase{"a space last", "yuki ", false},
        NameCase{"an ideographic space last", "ゆうき\u3000", false},
        NameCase{"a line feed", "yu\nki", false},
        NameCase{"a tab", "yu\tki", false},
        NameCase{"an escape", "\x1b[31m", false},
        NameCase{"a null byte", std::string("yu\0ki", 5), false},
        NameCase{"delete", "yu\x7fki", false},
        NameCase{"a C1 control", "yu\u0085ki", false},
        NameCase{"the line separator", "yu\u2028ki", false},
        NameCase{"the paragraph separator", "yu\u2029ki", false},
        NameCase{"a right-to-left override", "yuki\u202Egpj", false},
        NameCase{"a zero-width space", "yu\u200Bki", false},
        NameCase{"a byte order mark first", "\uFEFFBen", false},
        NameCase{"a left-to-right mark", "Be\u200En", false},
        NameCase{"a right-to-left mark", "Be\u200Fn", false},
        NameCase{"a word joiner", "Be\u2060n", false},
        NameCase{"a left-to-right isolate", "\u2066Ben", false},
        NameCase{"a right-to-left isolate", "\u2067Ben", false},
        NameCase{"a first-strong isolate", "\u2068Ben", false},
        NameCase{"the end of an isolate", "Ben\u2069", false},
        NameCase{"the Arabic letter mark", "Be\u061Cn", false},
        NameCase{"a stray continuation byte", "yu\x80ki", false},
        NameCase{"a cut sequence", "\xE3\x81", false},
        NameCase{"an overlong slash", "\xC0\xAF", false},
        NameCase{"an overlong dot dot", "\xE0\x80\xAE\xE0\x80\xAE", false},
        // Decodes to a dot between letters, which a name may hold: only the form refuses it.
        NameCase{"an overlong dot inside", "a\xE0\x80\xAE" "b", false},
        NameCase{"an overlong letter", "yu\xE0\x81\xAB" "i", false},
        NameCase{"a surrogate", "\xED\xA0\x80", false},
        NameCase{"past U+10FFFF", "\xF4\x90\x80\x80", false}));

struct SameNameCase {
  std::string taken;
  std::string typed;
  bool same;
};

class OneNameInAnyCase : public ::testing::TestWithParam<SameNameCase> {};

TEST_P(OneNameInAnyCase, NamesDifferingOnlyInCaseAreOne) {
  const SameNameCase& c = GetParam();
  EXPECT_EQ(refuseName(c.typed, {"ゆうき", c.taken}).has_value(), c.same)
      << c.taken << " / " << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneNameInAnyCase,
    ::testing::Values(SameNameCase{"Yuki", "yuki", true}, SameNameCase{"yuki", "YUKI", true},
                      SameNameCase{"Yuki", "Yuka", false},
                      SameNameCase{"Émile", "éMILE", true},            // Latin-1
                      SameNameCase{"Łukasz", "łUKASZ", true},          // Latin Extended-A
                      SameNameCase{"Đặng", "đẶNG", true},              // Vietnamese
                      SameNameCase{"Straße", "STRASSE", true},         // ß folds to ss
                      SameNameCase{"Σοφία", "σΟΦΊΑ", true},            // Greek with its accent
                      SameNameCase{"ΟΔΥΣΣΕΥΣ", "οδυσσευς", true},      // capital sigma, small
                      SameNameCase{"οδυσσευς", "οδυσσευσ", true},      // final sigma is sigma
                      SameNameCase{"Οδυσσευς", "ΟΔΥΣΣΕΥΣ", true},      // folds as small sigma
                      SameNameCase{"Юлия", "юЛИЯ", true},              // Cyrillic
                      SameNameCase{"Անի", "ԱՆԻ", true},                // Armenian
                      SameNameCase{"Ёжик", "ёЖИК", true},              // Cyrillic beyond А-Я
                      SameNameCase{"Ｙｕｋｉ", "ｙＵＫＩ", true},       // full-width Latin
                      SameNameCase{"Ｙｕｋｉ", "Yuki", false},         // full width is not case
                      SameNameCase{"ゆうき", "ユウキ", false},         // kana are no case
                      SameNameCase{"Kelvin", "\u212Aelvin", true},    // the Kelvin sign
                      // An accent written as one code point or as a combining mark is one name,
                      // in any case; another accent or none is another name.
                      SameNameCase{"J\u00F6rg", "Jo\u0308rg", true},   // ö composed, decomposed
                      SameNameCase{"Jo\u0308rg", "J\u00F6rg", true},   // the other way round
                      SameNameCase{"J\u00F6rg", "JO\u0308RG", true},   // and in capitals
                      SameNameCase{"\u00D6zil", "o\u0308ZIL", true},   // Ö composed, ö apart
                      SameNameCase{"Zoe\u0308", "ZO\u00CB", true},     // ë apart, Ë composed
                      SameNameCase{"Đặng", "đA\u0323\u0306NG", true},  // two marks apart
                      SameNameCase{"\u1F08ννα", "\u1F00ΝΝΑ", true},    // Greek with its breathing
                      SameNameCase{"\uD558\uB098", "\u1112\u1161\u1102\u1161", true},  // Hangul
                      SameNameCase{"J\u00F6rg", "Jorg", false},        // no accent is no ö
                      SameNameCase{"J\u00F6rg", "Jo\u0301rg", false}, // another accent
                      SameNameCase{"\u00C5sa", "A\u030Asa", true}));  // Å, and the ring apart

TEST(NameFolding, TheTakenNamesBeforeAnyCaseAreFoundAmongSeveral) {
  const std::vector<std::string> taken{"はじめの子", "Anna", "Ben"};
  EXPECT_TRUE(refuseName("BEN", taken));
  EXPECT_TRUE(refuseName("はじめの子", taken));
  EXPECT_FALSE(refuseName("Benno", taken));
}

TEST(Utf8, DecodesWhatItEncodes) {
  const std::u32string text = U"aé€🐣";
  EXPECT_EQ(players::decodeUtf8(players::encodeUtf8(text)), text);
  EXPECT_EQ(players::encodeUtf8(text), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xA3");
}

}  // namespace
