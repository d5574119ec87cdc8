// The readings of the kana display, by hand. Words stand apart by a blank where a sentence has
// several, as in a first reader; a caption of one word has none. Digits, katakana and signs stay
// as the game writes them. The third column decides every reading that differs from MeCab's.
#include "core/kana_readings.h"

#include <unordered_map>
#include <vector>

namespace core {

namespace {

constexpr KanaReading readings[] = {
    // The main window.
    {"機能設定および説明", "きのう せってい および せつめい", ""},
    {"赤ちゃんにもどります", "あかちゃんに もどります", ""},
    {"年齢", "ねんれい", ""},
    {"生命", "いのち",
     "いのち is how a child names it, and, at three characters like しぼう beside it, it fits its "
     "box; せいめい would not"},
    {"不良", "ふりょう", ""},
    // The care captions are one word each, too long for a line of their narrow boxes: a soft break
    // (U+200B) says where a line may break between the word's two halves.
    {"運動", "うん\u200bどう", ""},
    {"遊び", "あそび", ""},
    {"勉強", "べん\u200bきょう", ""},
    {"終 了", "おわり",
     "the blank spreads two kanji over the button; おわり fills it by itself, and a child knows the "
     "word (MeCab reads 終 alone as おわり and 了 as a given name, with the blank between them)"},
    {"占い", "うらない", ""},
    {"恋愛", "れんあい", ""},
    {"相性", "あいしょう", ""},
    {"友情", "ゆうじょう", ""},
    // The columns of the board, one character to a cell: 金運, 勉教 (read as 勉強), 健康.
    {"金", "きん", "the first half of 金運, きんうん; MeCab takes 金 alone for a family name"},
    {"運", "うん", ""},
    {"勉", "べん", "the first half of the column's べんきょう; MeCab takes 勉 alone for a given name"},
    {"教", "きょう", ""},
    {"健", "けん", ""},
    {"康", "こう", "the second half of 健康, けんこう; MeCab reads 康 alone as a given name"},

    // The settings window.
    {"設定", "せってい", ""},
    {"育て方", "そだてかた", ""},
    {"＋、－、×、÷を選択しスタートボタンを押すと問題が出ます。答えをテンキーで入力し、Enterキーを押す"
     "と次の問題が出ます。一定時間がたつと問題がでなくなるので、再度計算を選びスタートボタンを押します。"
     "この一定時間を１フレーズとよびます。",
     "＋、－、×、÷を えらんで スタートボタンを おすと もんだいが でます。こたえを テンキーで "
     "いれて、Enterキーを おすと つぎの もんだいが でます。いっていじかんが たつと もんだいが "
     "でなくなるので、さいど けいさんを えらび スタートボタンを おします。この いっていじかんを "
     "１フレーズと よびます。",
     "in a child's words: えらんで for せんたくし and いれて for にゅうりょくし"},
    {"＋、－、×、÷の選択はフレーズの途中でも変更が可能です。",
     "＋、－、×、÷は フレーズの とちゅうでも かえられます。",
     "in a child's words: かえられます for せんたくは へんこうが かのうです"},
    {"スタートボタンを押すごとに年齢が１歳あがります。",
     "スタートボタンを おす ごとに ねんれいが １さい あがります。", ""},
    {"ストレスがたまると病気になります。", "ストレスが たまると びょうきに なります。", ""},
    {"現在の正解数", "いまの せいかいすう", "in a child's words: いまの for げんざいの"},
    {"現在の知能", "いまの ちのう", "in a child's words: いまの for げんざいの"},
    {"成長レベルの設定", "せいちょうレベルの せってい", ""},
    {"成長レベルは、計算の正解数により６段階アップします。",
     "せいちょうレベルは、けいさんの せいかいすうにより ６だんかい アップします。", ""},
    {"２レベル正解数", "２レベル せいかいすう", ""},
    {"３レベル正解数", "３レベル せいかいすう", ""},
    {"４レベル正解数", "４レベル せいかいすう", ""},
    {"５レベル正解数", "５レベル せいかいすう", ""},
    {"６レベル正解数", "６レベル せいかいすう", ""},
    {"７レベル正解数", "７レベル せいかいすう", ""},
    {"１ﾌﾚｰｽﾞ(約30秒)で、基準正解数を超えると１本もらえます。",
     "１ﾌﾚｰｽﾞ(やく30びょう)で、きじゅん せいかいすうを こえると １ぽん もらえます。",
     "after １ (いち) the counter 本 is said ぽん, as in いっぽん; MeCab reads the counter alone, ほん"},
    {"ﾄﾞﾘﾝｸをｸﾘｯｸすると生命値が上がります。", "ﾄﾞﾘﾝｸを ｸﾘｯｸすると いのちが あがります。",
     "the value is the bar's いのち: one thing has one word"},
    {"基準正解数", "きじゅん せいかいすう", ""},
    {"占い機能", "うらない きのう", ""},
    {"勉強すると知能が上がり、基準値を超えると占いボタンが表示されます。飛び交うﾎﾞｰﾙをｸﾘｯｸすると、ﾎﾞｰﾙが"
     "持っている数字が占いﾎﾞｰﾄﾞに表示され、縦、横１列揃えばその列に書いてある運勢が吉となり、ﾄﾞﾘﾝｸが"
     "もらえます。(ﾄﾞﾘﾝｸは横に揃った時だけ)",
     "べんきょうすると ちのうが あがり、きじゅんちを こえると うらないボタンが でます。"
     "とびかう ﾎﾞｰﾙを ｸﾘｯｸすると、ﾎﾞｰﾙが もっている すうじが うらないﾎﾞｰﾄﾞに でて、たて、"
     "よこ １れつ そろえば その れつに かいてある うんせいが きちと なり、ﾄﾞﾘﾝｸが もらえます。"
     "(ﾄﾞﾘﾝｸは よこに そろった ときだけ)",
     "in a child's words: でます and でて for ひょうじされます and ひょうじされ"},
    {"占いﾎﾞｰﾄﾞ", "うらないﾎﾞｰﾄﾞ", ""},
    {"知能基準値", "ちのう きじゅんち", ""},
    {"初期値", "しょきち", ""},

    // The message boxes: the exit, the hunger box and the save that failed.
    // The exit button reads おわり, and so do its box and its title.
    {"終了しますか？", "おわりに しますか？", "おわり, as the button that asks it"},
    {"終了の確認", "おわりの かくにん", "おわり, as the button that asks it"},
    {"栄養がたりません。えさをやって下さい", "おなかが すいて います。えさを やって ください",
     "in a child's words: おなかが すいて います for えいようが たりません"},
    {"保存できません", "ほぞんできません", ""},
    {"もう一度", "もう いちど", ""},
    {"保存しないで終了", "ほぞんしないで おわる", "おわる, as the exit button's おわり"},
    {"ゲームに戻る", "ゲームに もどる", ""},
    {"ペットのデータを保存できませんでした。", "ペットの データを ほぞんできませんでした。", ""},
    {"理由: {}", "りゆう: {}", ""},
    {"「もう一度」: もう一度保存します。", "「もう いちど」: もう いちど ほぞんします。", ""},
    {"「保存しないで終了」: 前に保存したところまでのデータで終わります。",
     "「ほぞんしないで おわる」: まえに ほぞんした ところまでの データで おわります。",
     "the button's name as its button reads it, ほぞんしないで おわる"},
    {"「ゲームに戻る」: 終わらずに遊びを続けます。", "「ゲームに もどる」: おわらずに あそびを つづけます。",
     ""},
    {"このファイルか、それが入っているフォルダーに書き込む許可がありません。",
     "この ファイルか、それが はいっている フォルダーに かきこむ きょかが ありません。", ""},
    {"書き込みのできない（読み取り専用の）ディスクにあります。",
     "かきこみの できない（よみとり せんようの）ディスクに あります。", ""},
    {"ディスクの空きが足りません。", "ディスクの あきが たりません。", ""},
    {"同じ名前のフォルダーがあって、ファイルを置けません。",
     "おなじ なまえの フォルダーが あって、ファイルを おけません。", ""},
    {"保存先のフォルダーが見つかりません。", "ほぞんさきの フォルダーが みつかりません。", ""},
    {"ディスクへの書き込みに失敗しました（{}）。", "ディスクへの かきこみに しっぱいしました（{}）。", ""},
};

constexpr std::string_view Hole = "{}";

// A text with a part filled in at run time, split at that part.
struct Pattern {
  std::string_view before, after, readingBefore, readingAfter;
};

struct Index {
  std::unordered_map<std::string_view, std::string_view> whole;
  std::vector<Pattern> patterns;
};

const Index& index() {
  static const Index built = [] {
    Index i;
    for (const KanaReading& r : readings) {
      const std::string_view text = r.text, reading = r.reading;
      const std::size_t at = text.find(Hole), readingAt = reading.find(Hole);
      if (at == std::string_view::npos) {
        i.whole.emplace(text, reading);
        continue;
      }
      i.patterns.push_back({text.substr(0, at), text.substr(at + Hole.size()),
                            reading.substr(0, readingAt), reading.substr(readingAt + Hole.size())});
    }
    return i;
  }();
  return built;
}

std::string readLine(std::string_view line) {
  const Index& i = index();
  if (auto it = i.whole.find(line); it != i.whole.end()) return std::string(it->second);
  for (const Pattern& p : i.patterns) {
    if (line.size() < p.before.size() + p.after.size() || !line.starts_with(p.before) ||
        !line.ends_with(p.after)) {
      continue;
    }
    const std::string_view part = line.substr(p.before.size(), line.size() - p.before.size() - p.after.size());
    // The part is read when it is a text of the table; a file's name or the system's words stay.
    const auto known = i.whole.find(part);
    return std::string(p.readingBefore) +
           std::string(known == i.whole.end() ? part : known->second) + std::string(p.readingAfter);
  }
  return std::string(line);
}

// The code point that starts at `at` in UTF-8 text, and `at` moved past it; a stray byte stands for
// itself.
char32_t decodeAt(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  std::size_t length = 1;
  if (lead >= 0xC0) length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (length == 1 || at + length > text.size()) return char32_t(text[at++] & 0xFF);
  char32_t c = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (byte(k) & 0x3F);
  at += length;
  return c;
}

char32_t peekAt(std::string_view text, std::size_t at) { return decodeAt(text, at); }

std::string encode(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// ハ to ホ, which also take the semi-voicing mark (ハ into パ).
bool takesSemiVoicing(char32_t k) { return k >= U'ハ' && k <= U'ホ' && (k - U'ハ') % 3 == 0; }

// The kana that a voicing mark turns into the next code point (カ into ガ), and ウ into ヴ.
bool takesVoicing(char32_t k) {
  return (k >= U'カ' && k <= U'チ' && (k - U'カ') % 2 == 0) ||
         (k >= U'ツ' && k <= U'ト' && (k - U'ツ') % 2 == 0) || takesSemiVoicing(k) || k == U'ウ';
}

}  // namespace

std::span<const KanaReading> kanaReadings() { return readings; }

std::string kanaText(std::string_view text) {
  if (!hasKanji(text)) return fullWidthKana(text);
  std::string shown;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    shown += readLine(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return fullWidthKana(shown);
    shown += '\n';
    start = end + 1;
  }
}

std::string fullWidthKana(std::string_view text) {
  // U+FF61 to U+FF9F in their order, the last two the voicing marks.
  static const std::u32string wide =
      U"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテト"
      U"ナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
  constexpr char32_t First = 0xFF61, Voiced = 0xFF9E, SemiVoiced = 0xFF9F;
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = decodeAt(text, i);
    if (c < First || c > SemiVoiced) {
      out += c;
      continue;
    }
    const char32_t mark = i < text.size() ? peekAt(text, i) : 0;
    char32_t k = wide[c - First];
    // A kana and the voicing mark after it are one full-width kana.
    if (mark == Voiced && takesVoicing(k)) {
      k = k == U'ウ' ? U'ヴ' : k + 1;
      decodeAt(text, i);
    } else if (mark == SemiVoiced && takesSemiVoicing(k)) {
      k += 2;
      decodeAt(text, i);
    }
    out += k;
  }
  return encode(out);
}

bool hasKanji(std::string_view text) {
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if ((lead & 0xF0) != 0xE0) continue;  // the ideographs of the plane the game writes take three bytes
    const char32_t c = (char32_t(lead & 0x0F) << 12) | (char32_t(text[i + 1] & 0x3F) << 6) |
                       char32_t(text[i + 2] & 0x3F);
    if ((c >= 0x3400 && c <= 0x9FFF && !(c >= 0x4DC0 && c <= 0x4DFF)) || c == 0x3005) return true;
    i += 2;
  }
  return false;
}

}  // namespace core
