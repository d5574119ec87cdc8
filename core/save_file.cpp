#include "core/save_file.h"

#include <array>
#include <cerrno>
#include <optional>
#include <string_view>

#include "core/game.h"
#include "core/profile.h"
#include "core/text_file.h"

namespace core {

namespace {

struct SavedValue {
  const char* section;
  const char* key;
  int fallback;
  std::size_t writeRank;  // its place among the exit's writes, which orders the keys of a new file
  Int16& (*field)(Game&);
};

// In the order start-up reads them.
constexpr std::array<SavedValue, 22> savedValues{{
    {"data", "tsei", 0, 0, [](Game& g) -> Int16& { return g.pet.totalCorrect; }},
    {"data", "men", 0, 1, [](Game& g) -> Int16& { return g.pet.age; }},
    {"level", "tlife", 1, 2, [](Game& g) -> Int16& { return g.pet.life; }},
    {"level", "tsibo", 0, 3, [](Game& g) -> Int16& { return g.pet.fat; }},
    {"level", "tstress", 0, 4, [](Game& g) -> Int16& { return g.pet.stress; }},
    {"level", "moru", 0, 5, [](Game& g) -> Int16& { return g.pet.delinquency; }},
    {"level", "tchino", 0, 6, [](Game& g) -> Int16& { return g.pet.intelligence; }},
    {"level", "power", 0, 7, [](Game& g) -> Int16& { return g.pet.power; }},
    {"data", "soundflag", 1, 8, [](Game& g) -> Int16& { return g.settings.soundOn; }},
    {"data", "drinka", 0, 9, [](Game& g) -> Int16& { return g.pet.drinkA; }},
    {"data", "drinkb", 0, 10, [](Game& g) -> Int16& { return g.pet.drinkB; }},
    {"data", "drinkc", 0, 11, [](Game& g) -> Int16& { return g.pet.drinkC; }},
    {"data", "buta", 0, 12, [](Game& g) -> Int16& { return g.pet.fatWidth; }},
    {"data", "himan", 0, 13, [](Game& g) -> Int16& { return g.pet.obese; }},
    {"data", "uranai", 1500, 21, [](Game& g) -> Int16& { return g.settings.fortuneThreshold; }},
    {"data", "egd", 20, 20, [](Game& g) -> Int16& { return g.settings.drinkQuota; }},
    {"level", "levelb", 80, 14, [](Game& g) -> Int16& { return g.settings.levelB; }},
    {"level", "levelc", 160, 15, [](Game& g) -> Int16& { return g.settings.levelC; }},
    {"level", "leveld", 240, 16, [](Game& g) -> Int16& { return g.settings.levelD; }},
    {"level", "levele", 320, 17, [](Game& g) -> Int16& { return g.settings.levelE; }},
    {"level", "levelf", 400, 18, [](Game& g) -> Int16& { return g.settings.levelF; }},
    {"level", "levelg", 480, 19, [](Game& g) -> Int16& { return g.settings.levelG; }},
}};

// The keys in the exit's order of writing.
constexpr std::array<const SavedValue*, 22> writeOrder = [] {
  std::array<const SavedValue*, 22> order{};
  for (const SavedValue& v : savedValues) order.at(v.writeRank) = &v;
  return order;
}();

// Every place of the order is taken by exactly one key.
static_assert([] {
  for (const SavedValue* v : writeOrder) {
    if (v == nullptr) return false;
  }
  return true;
}());

// The view's zoom lives in a section of its own, which the game's values never touch.
constexpr const char* ViewSection = "view";
constexpr const char* ZoomKey = "zoom";
constexpr const char* KanaKey = "kana";

}  // namespace

void readSaveFile(Game& g) {
  readSavedValues(g, Profile(readTextFile(g.iniPath, SaveFileLimit).text.value_or("")));
}

int savedZoom(const std::string& iniPath) {
  return Profile(readTextFile(iniPath, SaveFileLimit).text.value_or(""))
      .readInt(ViewSection, ZoomKey, 0);
}

void readSavedValues(Game& g, const Profile& file) {
  g.viewZoom = file.readInt(ViewSection, ZoomKey, 0);
  g.viewKana = file.readInt(ViewSection, KanaKey, 0) == 1;
  constexpr std::size_t beforeAge = 7;  // the age box shows the age once the first keys are read
  for (std::size_t i = 0; i < savedValues.size(); ++i) {
    const SavedValue& v = savedValues[i];
    v.field(g) = file.readInt(v.section, v.key, v.fallback);
    if (i + 1 == beforeAge) g.Form1.Label6.caption = std::to_string(g.pet.age);
  }
}

int writeSaveFile(Game& g) {
  const FileText old = readTextFile(g.iniPath, SaveFileLimit);
  // A file that is there but cannot be read is not replaced: its other lines would be lost.
  if (!old.text && old.error != ENOENT) return old.error;
  Profile file(old.text.value_or(""));
  writeSavedValues(g, file);
  return saveTextFile(g.iniPath, file.text(), old.text);
}

void writeSavedValues(Game& g, Profile& file) {
  for (const SavedValue* v : writeOrder) file.write(v->section, v->key, profileNumber(v->field(g)));
  if (g.viewZoom > 0) file.write(ViewSection, ZoomKey, profileNumber(g.viewZoom));
  // A file gets the key once the player has switched the kana display on.
  if (g.viewKana || file.value(ViewSection, KanaKey)) {
    file.write(ViewSection, KanaKey, profileNumber(g.viewKana ? 1 : 0));
  }
}

}  // namespace core
