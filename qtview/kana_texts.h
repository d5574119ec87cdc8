#pragma once
#include <QFont>
#include <QFontMetricsF>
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

// A reading in lines no wider than `width`, where it can be: a line breaks only between words, at
// a blank (which the break takes), after a comma or a full stop, or at a soft break (U+200B) that
// the readings put inside a long word. A word wider than a line has a line of its own. The soft
// breaks not taken are left out.
QString wordLines(const QString& text, const QFontMetricsF& metrics, qreal width);

// A reading for a text that Qt wraps itself (a message box's): its words held together by word
// joiners (U+2060), so that a line breaks only at a blank or after a comma or a full stop. Latin
// text within it (a file's name, the system's words) breaks where Qt would break it.
QString heldWords(const QString& text);

// A reading drawn from the top of its room, in lines that break between words: in the game's
// font where it fits, else narrowed a little, else smaller; and lowered so that a reading of one
// line in a smaller font stands on the line the game's font would have stood on.
struct FittedText {
  QFont font;
  QString lines;  // the reading with its line breaks
  int drop = 0;
};
FittedText fitFromTop(const QFont& font, const QString& text, QSize room, int flags);

}  // namespace qtview
