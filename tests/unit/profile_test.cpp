// The save file's text format: how keys are read back and how a write changes the text around it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/profile.h"

namespace {

using core::Profile;

struct ReadCase {
  const char* what;
  const char* text;
  const char* section;
  const char* key;
  int fallback;
  int expected;
};

// A case's description as a test name: letters and digits kept, everything else an underscore.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p) {
    const bool word = std::isalnum(static_cast<unsigned char>(*p)) != 0;
    if (word) name += *p;
    else if (!name.empty() && name.back() != '_') name += '_';
  }
  return name;
}

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, ReadsTheNumberAfterTheEqualsSignOrTheDefault) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(Profile(c.text).readInt(c.section, c.key, c.fallback), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProfileRead,
    ::testing::Values(
        ReadCase{"as the game writes it", "[level]\ntlife= 480\n", "level", "tlife", 1, 480},
        ReadCase{"without the blank", "[level]\ntlife=480\n", "level", "tlife", 1, 480},
        ReadCase{"several leading blanks", "[level]\ntlife=   7\n", "level", "tlife", 1, 7},
        ReadCase{"negative", "[level]\ntchino=-33\n", "level", "tchino", 0, -33},
        ReadCase{"zero is not the default", "[level]\ntlife= 0\n", "level", "tlife", 1, 0},
        ReadCase{"section and key in other case", "[LeVeL]\nTLIFE= 12\n", "level", "tlife", 1, 12},
        ReadCase{"the key of another section", "[data]\ntlife= 9\n[level]\n", "level", "tlife", 1, 1},
        // Only the first section of a name is read; a later one of the same name is kept unread.
        ReadCase{"a repeated section", "[data]\ntsei= 7\n[level]\ntlife= 500\n[data]\nmen= 40\n",
                 "data", "men", 0, 0},
        ReadCase{"the first of two sections", "[data]\nmen= 3\n[data]\nmen= 40\n", "data", "men", 0, 3},
        ReadCase{"a key before any section", "tlife= 9\n[level]\n", "level", "tlife", 1, 1},
        ReadCase{"a commented-out key", "[level]\n;tlife= 9\n", "level", "tlife", 1, 1},
        ReadCase{"missing key", "[level]\ntsibo= 5\n", "level", "tlife", 1, 1},
        ReadCase{"missing section", "[data]\ntsei= 5\n", "level", "tlife", 1, 1},
        ReadCase{"empty file", "", "data", "uranai", 1500, 1500},
        ReadCase{"empty value", "[data]\nuranai=\n", "data", "uranai", 1500, 1500},
        ReadCase{"blank value", "[data]\nuranai=   \n", "data", "uranai", 1500, 1500},
        ReadCase{"not a number", "[data]\nuranai=abc\n", "data", "uranai", 1500, 1500},
        ReadCase{"a sign alone", "[data]\nuranai=-\n", "data", "uranai", 1500, 1500},
        ReadCase{"a sign apart from its digits", "[data]\nuranai=- 5\n", "data", "uranai", 1500, 1500},
        ReadCase{"above 16 bits", "[data]\ntsei= 40000\n", "data", "tsei", 0, 32767},
        ReadCase{"below 16 bits", "[data]\ntsei=-40000\n", "data", "tsei", 0, -32768},
        ReadCase{"far above any integer", "[data]\ntsei=99999999999999999999999\n", "data", "tsei", 0, 32767},
        ReadCase{"far below any integer", "[data]\ntsei=-99999999999999999999999\n", "data", "tsei", 0, -32768},
        ReadCase{"the largest number", "[data]\ntsei= 32767\n", "data", "tsei", 0, 32767},
        ReadCase{"the smallest number", "[data]\ntsei=-32768\n", "data", "tsei", 0, -32768},
        // An editor's byte-order mark must not hide the first section and with it the pet.
        ReadCase{"a byte-order mark", "\xEF\xBB\xBF[data]\ntsei= 42\n", "data", "tsei", 0, 42},
        ReadCase{"CRLF line ends", "[data]\r\ntsei= 42\r\nmen= 3\r\n", "data", "tsei", 0, 42},
        ReadCase{"the last line of a CRLF file", "[data]\r\ntsei= 42\r\nmen= 3\r\n", "data", "men", 0, 3},
        ReadCase{"CR line ends", "[data]\rtsei= 42\rmen= 3\r", "data", "men", 0, 3},
        ReadCase{"mixed line ends", "[data]\ntsei= 42\r[level]\r\ntlife= 9\n", "level", "tlife", 1, 9}),
    caseName<ReadCase>);

struct Write {
  const char* section;
  const char* key;
  int value;
};

struct WriteCase {
  const char* what;
  const char* before;
  std::vector<Write> writes;
  const char* after;
};

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyTheKeysWritten) {
  const WriteCase& c = GetParam();
  Profile p(c.before);
  for (const Write& w : c.writes) p.write(w.section, w.key, core::profileNumber(w.value));
  EXPECT_EQ(p.text(), c.after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Text, ProfileWrite,
    ::testing::Values(
        // The writes of a first exit, in the exit's order: each key joins the end of its section,
        // so the two sections come out grouped though the writes alternate between them.
        WriteCase{"a first exit into no file",
                  "",
                  {{"data", "tsei", 0},      {"data", "men", 3},        {"level", "tlife", 480},
                   {"level", "tsibo", 0},    {"level", "tstress", 0},   {"level", "moru", 0},
                   {"level", "tchino", -33}, {"level", "power", 10},    {"data", "soundflag", 1},
                   {"data", "drinka", 0},    {"data", "drinkb", 1},     {"data", "drinkc", 0},
                   {"data", "buta", 120},    {"data", "himan", 1},      {"level", "levelb", 80},
                   {"level", "levelc", 160}, {"level", "leveld", 240},  {"level", "levele", 320},
                   {"level", "levelf", 400}, {"level", "levelg", 480},  {"data", "egd", 20},
                   {"data", "uranai", 1500}},
                  "[data]\n"
                  "tsei= 0\n"
                  "men= 3\n"
                  "soundflag= 1\n"
                  "drinka= 0\n"
                  "drinkb= 1\n"
                  "drinkc= 0\n"
                  "buta= 120\n"
                  "himan= 1\n"
                  "egd= 20\n"
                  "uranai= 1500\n"
                  "[level]\n"
                  "tlife= 480\n"
                  "tsibo= 0\n"
                  "tstress= 0\n"
                  "moru= 0\n"
                  "tchino=-33\n"
                  "power= 10\n"
                  "levelb= 80\n"
                  "levelc= 160\n"
                  "leveld= 240\n"
                  "levele= 320\n"
                  "levelf= 400\n"
                  "levelg= 480\n"},
        WriteCase{"a byte-order mark is kept and its section found",
                  "\xEF\xBB\xBF[data]\ntsei= 1\n",
                  {{"data", "tsei", 2}},
                  "\xEF\xBB\xBF[data]\ntsei= 2\n"},
        WriteCase{"an existing key is replaced where it stands",
                  "[data]\ntsei= 1\nmen= 2\negd= 20\n",
                  {{"data", "men", -7}},
                  "[data]\ntsei= 1\nmen=-7\negd= 20\n"},
        WriteCase{"the same key twice gives one line",
                  "",
                  {{"data", "men", 1}, {"data", "men", 2}},
                  "[data]\nmen= 2\n"},
        WriteCase{"section and key match in any case and keep their spelling",
                  "[DATA]\nMen= 2\n",
                  {{"data", "men", 5}},
                  "[DATA]\nMen= 5\n"},
        WriteCase{"a repeated section: only the first is written",
                  "[data]\ntsei= 7\n[level]\ntlife= 500\n[data]\nmen= 40\n",
                  {{"data", "men", 0}},
                  "[data]\ntsei= 7\nmen= 0\n[level]\ntlife= 500\n[data]\nmen= 40\n"},
        WriteCase{"the key of the other section is not taken",
                  "[level]\ntsei= 9\n[data]\ntsei= 1\n",
                  {{"data", "tsei", 4}},
                  "[level]\ntsei= 9\n[data]\ntsei= 4\n"},
        WriteCase{"a missing key joins the end of its section, before the next one",
                  "[data]\ntsei= 1\n[level]\ntlife= 5\n",
                  {{"data", "men", 3}},
                  "[data]\ntsei= 1\nmen= 3\n[level]\ntlife= 5\n"},
        WriteCase{"a missing key goes before the blank lines that end its section",
                  "[data]\ntsei= 1\n\n\n[level]\ntlife= 5\n",
                  {{"data", "men", 3}},
                  "[data]\ntsei= 1\nmen= 3\n\n\n[level]\ntlife= 5\n"},
        WriteCase{"a missing key joins an empty section",
                  "[data]\n[level]\ntlife= 5\n",
                  {{"data", "men", 3}},
                  "[data]\nmen= 3\n[level]\ntlife= 5\n"},
        WriteCase{"a missing section goes to the end of the file",
                  "[other]\nx=y\n",
                  {{"level", "tlife", 1}},
                  "[other]\nx=y\n[level]\ntlife= 1\n"},
        WriteCase{"a file without a last line end",
                  "[data]\ntsei= 1",
                  {{"data", "men", 3}},
                  "[data]\ntsei= 1\nmen= 3\n"},
        WriteCase{"comments, foreign keys, odd lines and other sections are kept",
                  "; saved by hand\n"
                  "[data]\n"
                  "; the age\n"
                  "men = 2\n"
                  "colour=blue\n"
                  "not a key line\n"
                  "[other]\n"
                  "men= 99\n",
                  {{"data", "men", 4}, {"data", "tsei", 6}, {"other2", "k", 0}},
                  "; saved by hand\n"
                  "[data]\n"
                  "; the age\n"
                  "men= 4\n"
                  "colour=blue\n"
                  "not a key line\n"
                  "tsei= 6\n"
                  "[other]\n"
                  "men= 99\n"
                  "[other2]\n"
                  "k= 0\n"},
        WriteCase{"CRLF files keep CRLF, also on new lines",
                  "[data]\r\ntsei= 1\r\n",
                  {{"data", "tsei", 2}, {"data", "men", 3}, {"level", "tlife", 4}},
                  "[data]\r\ntsei= 2\r\nmen= 3\r\n[level]\r\ntlife= 4\r\n"},
        WriteCase{"CR files keep CR, also on new lines",
                  "[data]\rtsei= 1\r",
                  {{"data", "tsei", 2}, {"level", "tlife", 4}},
                  "[data]\rtsei= 2\r[level]\rtlife= 4\r"},
        WriteCase{"mixed line ends become the first one",
                  "[data]\r\ntsei= 1\nmen= 2\r",
                  {{"data", "tsei", 3}},
                  "[data]\r\ntsei= 3\r\nmen= 2\r\n"}),
    caseName<WriteCase>);

TEST(ProfileNumber, WritesABlankBeforeNumbersOfZeroAndAbove) {
  const struct {
    int n;
    const char* text;
  } cases[] = {{0, " 0"}, {480, " 480"}, {32767, " 32767"}, {-1, "-1"}, {-33, "-33"}, {-32768, "-32768"}};
  for (const auto& c : cases) EXPECT_EQ(core::profileNumber(c.n), c.text) << c.n;
}

}  // namespace
