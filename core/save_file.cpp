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
  Int16& (*field)(Game&);
};

// In the order start-up reads them.
const std::array<SavedValue, 22> savedValues{{
    {"data", "tsei", 0, [](Game& g) -> Int16& { return g.pet.totalCorrect; }},
    {"data", "men", 0, [](Game& g) -> Int16& { return g.pet.age; }},
    {"level", "tlife", 1, [](Game& g) -> Int16& { return g.pet.life; }},
    {"level", "tsibo", 0, [](Game& g) -> Int16& { return g.pet.fat; }},
    {"level", "tstress", 0, [](Game& g) -> Int16& { return g.pet.stress; }},
    {"level", "moru", 0, [](Game& g) -> Int16& { return g.pet.delinquency; }},
    {"level", "tchino", 0, [](Game& g) -> Int16& { return g.pet.intelligence; }},
    {"level", "power", 0, [](Game& g) -> Int16& { return g.pet.power; }},
    {"data", "soundflag", 1, [](Game& g) -> Int16& { return g.settings.soundOn; }},
    {"data", "drinka", 0, [](Game& g) -> Int16& { return g.pet.drinkA; }},
    {"data", "drinkb", 0, [](Game& g) -> Int16& { return g.pet.drinkB; }},
    {"data", "drinkc", 0, [](Game& g) -> Int16& { return g.pet.drinkC; }},
    {"data", "buta", 0, [](Game& g) -> Int16& { return g.pet.fatWidth; }},
    {"data", "himan", 0, [](Game& g) -> Int16& { return g.pet.obese; }},
    {"data", "uranai", 1500, [](Game& g) -> Int16& { return g.settings.fortuneThreshold; }},
    {"data", "egd", 20, [](Game& g) -> Int16& { return g.settings.drinkQuota; }},
    {"level", "levelb", 80, [](Game& g) -> Int16& { return g.settings.levelB; }},
    {"level", "levelc", 160, [](Game& g) -> Int16& { return g.settings.levelC; }},
    {"level", "leveld", 240, [](Game& g) -> Int16& { return g.settings.levelD; }},
    {"level", "levele", 320, [](Game& g) -> Int16& { return g.settings.levelE; }},
    {"level", "levelf", 400, [](Game& g) -> Int16& { return g.settings.levelF; }},
    {"level", "levelg", 480, [](Game& g) -> Int16& { return g.settings.levelG; }},
}};

// The order of the exit's writes, which decides the order of the keys in a new file.
constexpr std::array<std::string_view, 22> writeOrder{
    "tsei",   "men",    "tlife",  "tsibo",  "tstress", "moru",   "tchino", "power",
    "soundflag", "drinka", "drinkb", "drinkc", "buta",  "himan",  "levelb", "levelc",
    "leveld", "levele", "levelf", "levelg", "egd",     "uranai"};

const SavedValue& savedValue(std::string_view key) {
  for (const SavedValue& v : savedValues) {
    if (key == v.key) return v;
  }
  return savedValues.front();  // unreachable: every key of writeOrder is in the table
}

}  // namespace

void ReadSaveFile(Game& g) {
  const Profile file(readTextFile(g.iniPath).text.value_or(""));
  constexpr std::size_t beforeAge = 7;  // the age box shows the age once the first keys are read
  for (std::size_t i = 0; i < savedValues.size(); ++i) {
    const SavedValue& v = savedValues[i];
    v.field(g) = file.readInt(v.section, v.key, v.fallback);
    if (i + 1 == beforeAge) g.Form1.Label6.caption = std::to_string(g.pet.age);
  }
}

int WriteSaveFile(Game& g) {
  const FileText old = readTextFile(g.iniPath);
  // A file that is there but cannot be read is not replaced: its other lines would be lost.
  if (!old.text && old.error != ENOENT) return old.error;
  Profile file(old.text.value_or(""));
  for (std::string_view key : writeOrder) {
    const SavedValue& v = savedValue(key);
    file.write(v.section, v.key, profileNumber(v.field(g)));
  }
  return saveTextFile(g.iniPath, file.text(), old.text);
}

}  // namespace core
