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
    {"運動", "うんどう", ""},
    {"遊び", "あそび", ""},
    {"勉強", "べんきょう", ""},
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
     "＋、－、×、÷を せんたくし スタートボタンを おすと もんだいが でます。こたえを テンキーで "
     "にゅうりょくし、Enterキーを おすと つぎの もんだいが でます。いっていじかんが たつと もんだいが "
     "でなくなるので、さいど けいさんを えらび スタートボタンを おします。この いっていじかんを "
     "１フレーズと よびます。",
     ""},
    {"＋、－、×、÷の選択はフレーズの途中でも変更が可能です。",
     "＋、－、×、÷の せんたくは フレーズの とちゅうでも へんこうが かのうです。", ""},
    {"スタートボタンを押すごとに年齢が１歳あがります。",
     "スタートボタンを おす ごとに ねんれいが １さい あがります。", ""},
    {"ストレスがたまると病気になります。", "ストレスが たまると びょうきに なります。", ""},
    {"現在の正解数", "げんざいの せいかいすう", ""},
    {"現在の知能", "げんざいの ちのう", ""},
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
    {"ﾄﾞﾘﾝｸをｸﾘｯｸすると生命値が上がります。", "ﾄﾞﾘﾝｸを ｸﾘｯｸすると せいめいちが あがります。", ""},
    {"基準正解数", "きじゅん せいかいすう", ""},
    {"占い機能", "うらない きのう", ""},
    {"勉強すると知能が上がり、基準値を超えると占いボタンが表示されます。飛び交うﾎﾞｰﾙをｸﾘｯｸすると、ﾎﾞｰﾙが"
     "持っている数字が占いﾎﾞｰﾄﾞに表示され、縦、横１列揃えばその列に書いてある運勢が吉となり、ﾄﾞﾘﾝｸが"
     "もらえます。(ﾄﾞﾘﾝｸは横に揃った時だけ)",
     "べんきょうすると ちのうが あがり、きじゅんちを こえると うらないボタンが ひょうじされます。"
     "とびかう ﾎﾞｰﾙを ｸﾘｯｸすると、ﾎﾞｰﾙが もっている すうじが うらないﾎﾞｰﾄﾞに ひょうじされ、たて、"
     "よこ １れつ そろえば その れつに かいてある うんせいが きちと なり、ﾄﾞﾘﾝｸが もらえます。"
     "(ﾄﾞﾘﾝｸは よこに そろった ときだけ)",
     ""},
    {"占いﾎﾞｰﾄﾞ", "うらないﾎﾞｰﾄﾞ", ""},
    {"知能基準値", "ちのう きじゅんち", ""},
    {"初期値", "しょきち", ""},

    // The message boxes: the exit, the hunger box and the save that failed.
    {"終了しますか？", "しゅうりょうしますか？", ""},
    {"終了の確認", "しゅうりょうの かくにん", ""},
    {"栄養がたりません。えさをやって下さい", "えいようが たりません。えさを やって ください", ""},
    {"保存できません", "ほぞんできません", ""},
    {"もう一度", "もう いちど", ""},
    {"保存しないで終了", "ほぞんしないで しゅうりょう", ""},
    {"ゲームに戻る", "ゲームに もどる", ""},
    {"ペットのデータを保存できませんでした。", "ペットの データを ほぞんできませんでした。", ""},
    {"理由: {}", "りゆう: {}", ""},
    {"「もう一度」: もう一度保存します。", "「もう いちど」: もう いちど ほぞんします。", ""},
    {"「保存しないで終了」: 前に保存したところまでのデータで終わります。",
     "「ほぞんしないで しゅうりょう」: まえに ほぞんした ところまでの データで おわります。", ""},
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

}  // namespace

std::span<const KanaReading> kanaReadings() { return readings; }

std::string kanaText(std::string_view text) {
  if (!hasKanji(text)) return std::string(text);
  std::string shown;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    shown += readLine(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return shown;
    shown += '\n';
    start = end + 1;
  }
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
