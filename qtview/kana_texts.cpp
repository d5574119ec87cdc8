#include "qtview/kana_texts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/kana_readings.h"

namespace qtview {

const std::string& KanaTexts::of(const std::string& text) {
  if (auto it = readings_.find(text); it != readings_.end()) return it->second;
  // Captions set at run time (the age, the problem) come and go; the kept ones are few.
  constexpr std::size_t MostTexts = 4096;
  if (readings_.size() >= MostTexts) readings_.clear();
  return readings_.emplace(text, core::kanaText(text)).first->second;
}

QFont fittedFont(const QFont& font, const QString& text, QSize room, int flags) {
  constexpr double Step = 0.92;
  constexpr double SmallestPixels = 6;
  QFont f = font;
  const QRectF bounds(QPointF(0, 0), QSizeF(room));
  for (;;) {
    const QRectF needed = QFontMetricsF(f).boundingRect(bounds, flags, text);
    if (needed.width() <= room.width() && needed.height() <= room.height()) return f;
    const double pixels = (f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize()) * Step;
    if (pixels < SmallestPixels) return f;
    f.setPixelSize(int(pixels));
  }
}

namespace {

constexpr QChar SoftBreak(0x200B);

// The words of a line of text, each with what joins it to the word before on the same line.
struct Word {
  QString glue, text;
};

std::vector<Word> wordsOf(const QString& line) {
  std::vector<Word> words(1);
  for (const QChar c : line) {
    if (c == u' ' || c == SoftBreak) {
      const QString glue = c == u' ' ? QStringLiteral(" ") : QString();
      if (words.back().text.isEmpty()) {
        words.back().glue += glue;  // a blank after a comma
      } else {
        words.push_back({glue, {}});
      }
      continue;
    }
    words.back().text += c;
    if (c == u'、' || c == u'。') words.push_back({});
  }
  if (words.back().text.isEmpty()) words.pop_back();
  return words;
}

QString linesOf(const QString& line, const QFontMetricsF& metrics, qreal width) {
  QString out, current;
  for (const Word& w : wordsOf(line)) {
    const QString longer = current + w.glue + w.text;
    if (current.isEmpty()) {
      current = w.text;
    } else if (metrics.horizontalAdvance(longer) <= width) {
      current = longer;
    } else {
      out += current + u'\n';
      current = w.text;
    }
  }
  return out + current;
}

// Whether the lines fit the room in this font.
bool fits(const QFont& font, const QString& lines, QSize room, int flags) {
  const QRectF needed = QFontMetricsF(font).boundingRect(QRectF(QPointF(0, 0), QSizeF(room)),
                                                         flags & ~Qt::TextWordWrap, lines);
  return needed.width() <= room.width() && needed.height() <= room.height();
}

}  // namespace

QString wordLines(const QString& text, const QFontMetricsF& metrics, qreal width) {
  QStringList lines = text.split(u'\n');
  for (QString& line : lines) line = linesOf(line, metrics, width);
  return lines.join(u'\n');
}

QString heldWords(const QString& text) {
  constexpr QChar Joiner(0x2060);
  QString held;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    held += c;
    // Latin text (a file's name, the system's words) breaks as Qt breaks it, after a "/" too.
    const bool wordGoesOn = i + 1 < text.size() && !text[i + 1].isSpace() && !c.isSpace() &&
                            c != u'、' && c != u'。' &&
                            (c.unicode() >= 0x80 || text[i + 1].unicode() >= 0x80);
    // Between the two halves of a surrogate pair nothing may stand.
    if (wordGoesOn && !c.isHighSurrogate()) held += Joiner;
  }
  return held;
}

FittedText fitFromTop(const QFont& font, const QString& text, QSize room, int flags) {
  // Narrowed no further than this, in per cent, before a smaller font is taken.
  constexpr int NarrowestStretch = 65, StretchStep = 5;
  constexpr double Step = 0.92;
  constexpr double SmallestPixels = 6;
  const bool wraps = flags & Qt::TextWordWrap;
  const auto laidOut = [&](const QFont& f) {
    return wraps ? wordLines(text, QFontMetricsF(f), room.width())
                 : QString(text).remove(SoftBreak);
  };
  // A line of the game's font is drawn where a caption of one line is, also in a label a little
  // lower than the line: a reading may take as much.
  const QSize lenient(room.width(),
                      std::max(room.height(), int(std::ceil(QFontMetricsF(font).height()))));
  FittedText fitted{font, laidOut(font)};
  for (QFont f = font; !fits(fitted.font, fitted.lines, lenient, flags);) {
    if (f.stretch() == QFont::AnyStretch) f.setStretch(QFont::Unstretched);
    if (f.stretch() - StretchStep >= NarrowestStretch) {
      f.setStretch(f.stretch() - StretchStep);
    } else {
      const double pixels = f.pixelSize() * Step;
      if (pixels < SmallestPixels) break;
      f.setPixelSize(int(pixels));
      f.setStretch(QFont::Unstretched);
    }
    fitted = {f, laidOut(f)};
  }
  const QFontMetricsF smaller(fitted.font), game(font);
  const QRectF needed = smaller.boundingRect(QRectF(QPointF(0, 0), QSizeF(room)),
                                             flags & ~Qt::TextWordWrap, fitted.lines);
  if (fitted.font.pixelSize() < font.pixelSize() && needed.height() < 2 * smaller.lineSpacing()) {
    // Never below the room's foot.
    fitted.drop = int(std::min(game.ascent() - smaller.ascent(), room.height() - needed.height()));
  }
  return fitted;
}

}  // namespace qtview
