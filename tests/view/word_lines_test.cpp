// The kana display breaks a reading's lines only between words: at a blank (which the break
// takes), after a comma or a full stop, or at the soft break the readings put inside a long care
// caption; never inside a word, whatever the width.
#include <QFontMetricsF>
#include <QStringList>

#include "qtview/kana_texts.h"
#include "qtview/look.h"
#include "view_fixture.h"
#include "word_breaks.h"

namespace view_tests {
namespace {

TEST(WordLines, BreakOnlyBetweenWordsAtEveryWidth) {
  application();
  const form::Font game{form::GothicFace, 9, false};
  const QFontMetricsF metrics(qtview::toQFont(game, game, qtview::Scale{}));
  const struct {
    const char* reading;
    int fewestLines;  // at the width of two kana
  } cases[] = {
      {"こたえを テンキーで いれて、Enterキーを おすと", 5},
      {"この ファイルか、それが はいっている フォルダーに かきこむ きょかが ありません。", 8},
      {"１フレーズ(やく30びょう)で、きじゅん せいかいすうを こえると １ぽん もらえます。", 6},
      {"べん\u200bきょう", 2},
      {"うん\u200bどう", 2},
      {"にゅうりょくしましょう", 1},  // one word wider than its line stays whole
      {"えさ、 あそび、 べんきょう", 3},  // a blank after a comma stays on an unbroken line
  };
  for (const auto& c : cases) {
    const QString reading = QString::fromUtf8(c.reading);
    for (int kana : {2, 3, 5, 8, 13, 40}) {
      const qreal width = kana * metrics.horizontalAdvance(u'あ');
      const QString lines = qtview::wordLines(reading, metrics, width);
      EXPECT_TRUE(brokenBetweenWords(reading, lines)) << c.reading << " in " << kana << " kana";
      const QStringList each = lines.split(u'\n');
      for (const QString& line : each) {
        // A line is as wide as its width allows, unless it is a single word too wide for it.
        const bool oneWord = !line.contains(u' ') && !line.chopped(1).contains(u'、');
        if (!oneWord) EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
      }
      if (kana == 2) EXPECT_GE(each.size(), c.fewestLines) << c.reading;
      if (kana == 40) EXPECT_EQ(each.size(), 1) << c.reading;
    }
  }
}

}  // namespace
}  // namespace view_tests
