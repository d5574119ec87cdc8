#pragma once
#include <QFont>
#include <QSize>
#include <QString>
#include <string>
#include <unordered_map>

namespace qtview {

// The readings the kana display shows, each worked out once from the game's table and kept: a
// caption asked at every paint finds its reading here.
class KanaTexts {
 public:
  const std::string& of(const std::string& text);

 private:
  std::unordered_map<std::string, std::string> readings_;
};

// A reading is longer than its text: the font it is drawn in, made smaller step by step until
// the reading fits the room it has (wrapped as `flags` say), but never below a few pixels. The
// font itself where it fits.
QFont fittedFont(const QFont& font, const QString& text, QSize room, int flags);

// A reading drawn from the top of its room: in the font that fits, and lowered so that a reading
// of one line stands on the line the game's font would have stood on, beside its neighbours.
struct FittedText {
  QFont font;
  int drop = 0;
};
FittedText fitFromTop(const QFont& font, const QString& text, QSize room, int flags);

}  // namespace qtview
