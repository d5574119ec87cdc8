// The kana display's readings: held against MeCab with its IPA dictionary, every difference
// decided in the table; every text both windows and the game's boxes show with kanji has one.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/kana_readings.h"
#include "support/captions.h"
#include "support/game_session.h"
#include "support/temp_folder.h"
#include "ui/exit.h"

namespace {

using core::hasKanji;
using core::kanaText;
using testing_support::GameSession;
using testing_support::TempFolder;

constexpr const char* IpaDictionary = "/var/lib/mecab/dic/ipadic-utf8";

std::string without(std::string text, std::string_view part) {
  for (std::size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
  return text;
}

// Katakana (U+30A1 to U+30F6, three bytes from E3 82 A1 to E3 83 B6) as hiragana.
std::string hiragana(const std::string& katakana) {
  std::string out;
  for (std::size_t i = 0; i < katakana.size(); ++i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(katakana[i + k]); };
    if (i + 2 < katakana.size() && b(0) == 0xE3 && (b(1) == 0x82 || b(1) == 0x83)) {
      const char32_t c = 0x3000 | (char32_t(b(1) & 0x3F) << 6) | (b(2) & 0x3F);
      if (c >= 0x30A1 && c <= 0x30F6) {
        const char32_t h = c - 0x60;
        out += char(0xE0 | (h >> 12));
        out += char(0x80 | ((h >> 6) & 0x3F));
        out += char(0x80 | (h & 0x3F));
        i += 2;
        continue;
      }
    }
    out += katakana[i];
  }
  return out;
}

// MeCab's reading of each line: every word that holds kanji in hiragana, every other word (kana,
// digits, signs) as it is written, as the table writes them too.
std::vector<std::string> mecabReadings(const std::vector<std::string>& lines) {
  TempFolder folder;
  const std::string input = folder.file("texts.txt");
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  testing_support::writeFile(input, text);
  const std::string command = std::string("mecab -d ") + IpaDictionary + " " + input;
  FILE* mecab = popen(command.c_str(), "r");
  if (!mecab) return {};
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, mecab)) > 0;) output.append(buffer, n);
  if (pclose(mecab) != 0) return {};
  std::vector<std::string> readings(1);
  std::istringstream words(output);
  for (std::string word; std::getline(words, word);) {
    if (word == "EOS") {
      readings.emplace_back();
      continue;
    }
    const std::size_t tab = word.find('\t');
    const std::string surface = word.substr(0, tab);
    std::vector<std::string> features;
    std::istringstream fields(word.substr(tab + 1));
    for (std::string f; std::getline(fields, f, ',');) features.push_back(f);
    // The eighth feature is the reading; a word MeCab does not know has none.
    readings.back() += hasKanji(surface) && features.size() > 7 ? hiragana(features[7]) : surface;
  }
  readings.pop_back();
  return readings;
}

TEST(KanaReadings, EachAgreesWithMeCabOrTheTableDecidesWhyNot) {
  std::vector<std::string> texts;
  for (const core::KanaReading& r : core::kanaReadings()) texts.push_back(without(r.text, "{}"));
  ASSERT_TRUE(std::filesystem::exists(IpaDictionary)) << "MeCab's IPA dictionary (scripts/install-deps)";
  const std::vector<std::string> mecab = mecabReadings(texts);
  ASSERT_EQ(mecab.size(), texts.size()) << "mecab ran on every text";
  std::ostringstream differences;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const core::KanaReading& r = core::kanaReadings()[i];
    const std::string ours = without(without(without(r.reading, "{}"), " "), "\u200b");
    const bool differs = ours != mecab[i];
    const bool decided = *r.decided != '\0';
    if (differs) {
      differences << "  " << r.text << ": " << r.reading << " (MeCab " << mecab[i] << ") "
                  << (decided ? r.decided : "UNDECIDED") << "\n";
    }
    EXPECT_TRUE(!differs || decided) << r.text << ": " << r.reading << ", MeCab reads " << mecab[i];
    EXPECT_TRUE(differs || !decided) << r.text << ": MeCab agrees now, the decision is stale";
  }
  std::cout << "Readings that differ from MeCab's:\n" << differences.str();
}

TEST(KanaReadings, NoReadingHoldsKanjiAndEveryTextIsReadOnce) {
  std::set<std::string> seen;
  for (const core::KanaReading& r : core::kanaReadings()) {
    EXPECT_TRUE(hasKanji(r.text)) << r.text << " needs no reading";
    EXPECT_FALSE(hasKanji(r.reading)) << r.reading;
    EXPECT_TRUE(seen.insert(r.text).second) << r.text << " is read twice";
  }
}

TEST(KanaText, ReadsWholeTextsLinesAndTheirRunTimeParts) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"年齢", "ねんれい"},
      {"MUSIC", "MUSIC"},
      {"ｽﾄﾚｽ", "ストレス"},
      {"", ""},
      {"終了しますか？\n保存できません", "おわりに しますか？\nほぞんできません"},
      {"理由: ディスクの空きが足りません。", "りゆう: ディスクの あきが たりません。"},
      {"理由: 謎", "りゆう: 謎"},  // a part the table does not know stays as it is
      {"ディスクへの書き込みに失敗しました（Input/output error）。",
       "ディスクへの かきこみに しっぱいしました（Input/output error）。"},
      {"ファイル: /home/設定/morupo.ini", "ファイル: /home/設定/morupo.ini"},
      {"知らない言葉", "知らない言葉"},
  };
  for (const auto& c : cases) EXPECT_EQ(kanaText(c.text), c.shown) << c.text;
}

// Half-width katakana and signs are shown full-width, a kana and its voicing mark as one.
TEST(KanaText, ShowsHalfWidthKatakanaFullWidth) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"ﾄﾞﾘﾝｸ", "ドリンク"},
      {"ｸﾘｯｸ", "クリック"},
      {"ﾎﾞｰﾙ", "ボール"},
      {"ﾎﾞｰﾄﾞ", "ボード"},
      {"ｴﾈﾙｷﾞｰﾄﾞﾘﾝｸ", "エネルギードリンク"},
      {"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", "パピプペポ"},
      {"ｳﾞｧ", "ヴァ"},
      {"ﾂﾞﾃﾞﾄﾞｯ", "ヅデドッ"},
      {"ｱﾞﾅﾟ", "ア゛ナ゜"},  // a mark that joins no kana stays a mark
      {"｢ｿｳ｣､ｿｳ｡", "「ソウ」、ソウ。"},
      {"ﾞ", "゛"},
      {"占いﾎﾞｰﾄﾞ", "うらないボード"},
      {"ABC ﾄ", "ABC ト"},
  };
  for (const auto& c : cases) EXPECT_EQ(kanaText(c.text), c.shown) << c.text;
}

// The readings a child reads more easily: one word for one thing (いのち, おわり) and a child's
// words for the adults' ones. The game's own texts stay as they are.
TEST(KanaText, SaysOneThingByOneWordAndAsAChildWould) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"生命", "いのち"},
      {"ﾄﾞﾘﾝｸをｸﾘｯｸすると生命値が上がります。", "ドリンクを クリックすると いのちが あがります。"},
      {"終 了", "おわり"},
      {"終了しますか？", "おわりに しますか？"},
      {"終了の確認", "おわりの かくにん"},
      {"保存しないで終了", "ほぞんしないで おわる"},
      {"「保存しないで終了」: 前に保存したところまでのデータで終わります。",
       "「ほぞんしないで おわる」: まえに ほぞんした ところまでの データで おわります。"},
      {"栄養がたりません。えさをやって下さい", "おなかが すいて います。えさを やって ください"},
      {"＋、－、×、÷の選択はフレーズの途中でも変更が可能です。",
       "＋、－、×、÷は フレーズの とちゅうでも かえられます。"},
      {"１ﾌﾚｰｽﾞ(約30秒)で、基準正解数を超えると１本もらえます。",
       "１フレーズ(やく30びょう)で、きじゅん せいかいすうを こえると １ぽん もらえます。"},
      {"現在の正解数", "いまの せいかいすう"},
      {"運動", "うん\u200bどう"},
      {"勉強", "べん\u200bきょう"},
  };
  for (const auto& c : cases) EXPECT_EQ(kanaText(c.text), c.shown) << c.text;
}

// What both windows and the game's boxes show: the captions and titles after start-up with the
// settings window open, and the exit, hunger and save-failure boxes, each failure's words too.
std::vector<std::string> everyShownText() {
  GameSession<> s("[level]\ntlife= 20\n");
  s.load();
  auto& g = s.g();
  g.Form1.Image8.click();  // the settings window
  g.Form1.Command5.click();  // too hungry to exercise: the hunger box
  s.platform.answers.push_back(core::Platform::Answer::No);
  g.Form1.Command9.click();  // the exit box, answered No
  std::filesystem::remove(s.ini);
  std::filesystem::create_directory(s.ini);  // a folder in the save file's way
  g.Form1.Command9.click();  // Yes, then the failure box and back to the game
  std::vector<std::string> texts = testing_support::textsOf(g.Form1);
  for (const std::string& t : testing_support::textsOf(g.Form2)) texts.push_back(t);
  for (const auto& box : s.platform.boxes) {
    texts.push_back(box.title);
    texts.push_back(box.text);
    texts.insert(texts.end(), box.buttons.begin(), box.buttons.end());
  }
  for (int error : {EACCES, EROFS, ENOSPC, EISDIR, ENOENT, ELOOP, EIO}) {
    texts.push_back(ui::saveFailureReason(error));
  }
  EXPECT_EQ(s.platform.boxes.size(), 4u) << "the hunger box, the exit box twice, the failure box";
  EXPECT_TRUE(g.Form2.visible);
  return texts;
}

TEST(KanaReadings, EveryTextOfBothWindowsAndTheBoxesWithKanjiHasOne) {
  std::set<std::string> linesShown;
  for (const std::string& text : everyShownText()) {
    const std::string shown = kanaText(text);
    EXPECT_FALSE(hasKanji(shown)) << "no reading for: " << text;
    EXPECT_EQ(shown, core::fullWidthKana(shown)) << "half-width kana in: " << shown;
    // The bar is いのち and the button おわり: the texts about them use the same words.
    for (const char* otherWord : {"せいめい", "しゅうりょう"}) {
      EXPECT_EQ(shown.find(otherWord), std::string::npos) << shown;
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) linesShown.insert(line);
  }
  // Nor does the table keep a reading of a text the game no longer shows.
  for (const core::KanaReading& r : core::kanaReadings()) {
    const std::string text = r.text;
    const std::size_t hole = text.find("{}");
    bool shown = linesShown.contains(text);
    for (const std::string& line : linesShown) {
      shown = shown || (hole != std::string::npos && line.starts_with(text.substr(0, hole)) &&
                        line.ends_with(text.substr(hole + 2)));
    }
    EXPECT_TRUE(shown) << r.text << " is read but never shown";
  }
}

}  // namespace
