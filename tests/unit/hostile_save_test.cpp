// Save files a machine or a player may leave behind, each through the real start-up and a confirmed
// exit: the game starts with sane values, the exit saves or says why it cannot, and what it saved
// reads back as the values the game held.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/save_file.h"
#include "support/as_player.h"
#include "support/game_session.h"
#include "support/invariants.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

struct Saved {
  core::PetState pet;
  core::GameSettings settings;
};

bool sameSaved(const Saved& a, const Saved& b) {
  const auto& p = a.pet;
  const auto& q = b.pet;
  const auto& s = a.settings;
  const auto& t = b.settings;
  return p.totalCorrect == q.totalCorrect && p.age == q.age && p.life == q.life && p.fat == q.fat &&
         p.stress == q.stress && p.delinquency == q.delinquency && p.intelligence == q.intelligence &&
         p.power == q.power && p.drinkA == q.drinkA && p.drinkB == q.drinkB && p.drinkC == q.drinkC &&
         p.fatWidth == q.fatWidth && p.obese == q.obese && s.soundOn == t.soundOn &&
         s.levelB == t.levelB && s.levelC == t.levelC && s.levelD == t.levelD && s.levelE == t.levelE &&
         s.levelF == t.levelF && s.levelG == t.levelG && s.drinkQuota == t.drinkQuota &&
         s.fortuneThreshold == t.fortuneThreshold;
}

// The values a file gives, read as the next start-up reads them.
Saved readBack(const std::string& path) {
  testing_support::FakePlatform platform;
  core::Game g(platform);
  g.iniPath = path;
  core::readSaveFile(g);
  return {g.pet, g.settings};
}

// A few values start-up leaves as read: the total, the age, the intelligence, two thresholds.
struct Reading {
  int totalCorrect = 0;
  int age = 0;
  int intelligence = 0;
  int levelB = 80;
  int fortuneThreshold = 1500;
};

// What one start-up and exit came to; the flags travel back from a run as another user.
enum Outcome : int {
  Sane = 1,          // the window shows and the invariants hold after start-up
  ReadAsExpected = 2,
  Saved = 4,         // the program ended with the file saved
  FailureShown = 8,  // the choice box said the file cannot be saved, and the game goes on
  ReadsBack = 16,    // the file that is there now gives the values the game held at the exit
};

struct HostileCase {
  const char* name;
  std::function<void(const TempFolder&, const std::string& ini)> prepare;
  Reading reading;
  bool saves;
  bool asPlayer = false;  // permissions matter: run as a user they bind
  std::function<void(const TempFolder&, const std::string& ini)> check = {};
};

int playAndQuit(testing_support::GameSession<>& s, const Reading& r, bool saves) {
  int out = 0;
  s.load();
  auto& g = s.g();
  const bool sane = s.form().visible && testing_support::brokenInvariant(g).empty() &&
                    testing_support::brokenStatusRange(g).empty();
  if (sane) out |= Sane;
  if (g.pet.totalCorrect == r.totalCorrect && g.pet.age == r.age &&
      g.pet.intelligence == r.intelligence && g.settings.levelB == r.levelB &&
      g.settings.fortuneThreshold == r.fortuneThreshold) {
    out |= ReadAsExpected;
  }
  s.platform.choices = {2};  // a failed save: back to the game
  s.form().Command9.click();
  const bool boxShown = !s.platform.boxes.empty() && s.platform.boxes.back().buttons.size() == 3;
  if (s.platform.ended && !boxShown) out |= Saved;
  if (!s.platform.ended && boxShown && s.form().visible) out |= FailureShown;
  if (saves && sameSaved(readBack(s.ini), {g.pet, g.settings})) out |= ReadsBack;
  return out;
}

class HostileSaveFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileSaveFile, StartsSaneAndSavesWhatReadsBackOrSaysWhyNot) {
  const HostileCase& c = GetParam();
  testing_support::GameSession<> s;
  c.prepare(s.folder, s.ini);
  const auto run = [&] { return playAndQuit(s, c.reading, c.saves); };
  const int out = c.asPlayer ? testing_support::asPlayer(run) : run();
  ASSERT_NE(out, 255) << "the run as an ordinary user did not come back";
  EXPECT_TRUE(out & Sane) << "start-up left values out of range";
  EXPECT_TRUE(out & ReadAsExpected) << "the values read differ from what the file says";
  if (c.saves) {
    EXPECT_TRUE(out & Saved) << "the exit did not save";
    EXPECT_TRUE(out & ReadsBack) << "the saved file reads back otherwise:\n" << readFile(s.ini).substr(0, 400);
  } else {
    EXPECT_TRUE(out & FailureShown) << "the exit did not say the file cannot be saved";
  }
  if (c.check) c.check(s.folder, s.ini);
}

void put(const std::string& path, const std::string& text) { writeFile(path, text); }

std::string junk(std::size_t n) {
  std::mt19937 draw(14);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(draw());
  return s;
}

const std::string aPet = "[data]\ntsei= 90\nmen= 3\nuranai= 900\n[level]\ntchino= 55\nlevelb= 40\n";
const Reading aPetReads{90, 3, 55, 40, 900};

// Lines of the player's that the game does not own are still there after the save.
auto keeps(std::string part) {
  return [part = std::move(part)](const TempFolder&, const std::string& ini) {
    EXPECT_NE(readFile(ini).find(part), std::string::npos) << readFile(ini).substr(0, 400);
  };
}

// A file the save must not touch holds what it held.
auto untouched(std::string text) {
  return [text = std::move(text)](const TempFolder&, const std::string& ini) {
    EXPECT_EQ(readFile(ini), text);
  };
}

const HostileCase hostileCases[] = {
    {"Empty", [](auto&, auto& ini) { put(ini, ""); }, {}, true},
    {"BinaryJunk", [](auto&, auto& ini) { put(ini, junk(4096)); }, {}, true},
    {"TenMebibytes",
     [](auto&, auto& ini) {
       std::string text = aPet;
       for (int i = 0; text.size() < (10u << 20); ++i) text += "; line " + std::to_string(i) + " of a big file\n";
       put(ini, text);
     },
     aPetReads, true, false, keeps("; line 99999 of a big file\n")},
    {"TenMegabyteLine",
     [](auto&, auto& ini) { put(ini, std::string(10'000'000, 'x') + "\n" + aPet); }, aPetReads, true},
    {"NulBytes",
     [](auto&, auto& ini) {
       put(ini, "[data]\ntsei= 90\0 7\nmen= 3\nuranai= 900\nnote=\0\0\n[level]\ntchino= 55\nlevelb= 40\n"s);
     },
     aPetReads, true, false, keeps("\nnote=\0\0\n"s)},
    {"CrOnly",
     [](auto&, auto& ini) { put(ini, "[data]\rtsei= 90\rmen= 3\ruranai= 900\r[level]\rtchino= 55\rlevelb= 40\r"); },
     aPetReads, true, false,
     [](auto&, const std::string& ini) {
       const std::string text = readFile(ini);
       EXPECT_EQ(text.find('\n'), std::string::npos) << "CR line ends are kept";
       EXPECT_NE(text.find("\rtsei= 90\r"), std::string::npos) << text;
     }},
    {"MixedLineEnds",
     [](auto&, auto& ini) { put(ini, "[data]\r\ntsei= 90\nmen= 3\ruranai= 900\r\n[level]\ntchino= 55\rlevelb= 40"); },
     aPetReads, true},
    {"ByteOrderMark", [](auto&, auto& ini) { put(ini, "\xEF\xBB\xBF" + aPet); }, aPetReads, true,
     false, [](auto&, const std::string& ini) { EXPECT_TRUE(readFile(ini).starts_with("\xEF\xBB\xBF[data]\n")); }},
    {"DuplicateSectionsAndKeys",
     [](auto&, auto& ini) { put(ini, aPet + "tsei= 7\n[data]\ntsei= 8\nmen= 9\n[level]\ntchino= 1\n"); },
     aPetReads, true, false, keeps("[data]\ntsei= 8\nmen= 9\n[level]\ntchino= 1\n")},
    {"KeysInOtherCases",
     [](auto&, auto& ini) { put(ini, "[Data]\nTSEI= 90\nMen= 3\nURANAI= 900\n[LEVEL]\ntChino= 55\nLevelB= 40\n"); },
     aPetReads, true, false, keeps("TSEI= 90\n")},
    {"MinusZero", [](auto&, auto& ini) { put(ini, "[data]\ntsei=-0\n"); }, {}, true},
    {"PlusSign", [](auto&, auto& ini) { put(ini, "[data]\ntsei=+5\n"); }, {5}, true},
    {"PastSixteenBits", [](auto&, auto& ini) { put(ini, "[data]\ntsei= 99999\n[level]\ntchino=-99999\n"); },
     {32767, 0, -32768}, true},
    {"DigitsThenLetters", [](auto&, auto& ini) { put(ini, "[data]\ntsei= 12abc\n"); }, {12}, true},
    {"BlankValue", [](auto&, auto& ini) { put(ini, "[data]\ntsei= \nuranai= \n"); }, {}, true},
    {"NoLevelSection", [](auto&, auto& ini) { put(ini, "[data]\ntsei= 90\nmen= 3\nuranai= 900\n"); },
     {90, 3, 0, 80, 900}, true},
    {"InvalidUtf8",
     [](auto&, auto& ini) { put(ini, "[data]\n\xFF\xFE name=\xC0\x80\xED\xA0\x80\ntsei= 90\nmen= 3\nuranai= 900\n[level]\ntchino= 55\nlevelb= 40\n"); },
     aPetReads, true, false, keeps("\xFF\xFE name=\xC0\x80\xED\xA0\x80\n")},
    {"DanglingSymlink",
     [](const TempFolder& f, auto& ini) { fs::create_symlink("pet.ini", ini); (void)f; }, {}, true, false,
     [](const TempFolder& f, const std::string& ini) {
       EXPECT_TRUE(fs::is_symlink(ini)) << "the link stays a link";
       EXPECT_NE(readFile(f.file("pet.ini")).find("tsei= 0"), std::string::npos) << "saved through the link";
     }},
    {"FolderInItsPlace",
     [](auto&, auto& ini) { fs::create_directory(ini); writeFile(ini + "/inside", aPet); }, {}, false,
     false, [](auto&, const std::string& ini) { EXPECT_EQ(readFile(ini + "/inside"), aPet); }},
    {"NoReadPermission",
     [](auto& f, auto& ini) {
       put(ini, aPet);
       fs::permissions(ini, fs::perms::owner_write);
       fs::permissions(f.path(), fs::perms::all);
     },
     {}, false, true,
     [](auto&, const std::string& ini) {
       fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
       EXPECT_EQ(readFile(ini), aPet);
     }},
    {"ReadOnlyFile",
     [](auto& f, auto& ini) {
       put(ini, aPet);
       fs::permissions(ini, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       fs::permissions(f.path(), fs::perms::all);
     },
     aPetReads, false, true, untouched(aPet)},
};

INSTANTIATE_TEST_SUITE_P(Files, HostileSaveFile, ::testing::ValuesIn(hostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
