#include "qtview/kana_texts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>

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

FittedText fitFromTop(const QFont& font, const QString& text, QSize room, int flags) {
  FittedText fitted{fittedFont(font, text, room, flags)};
  const QFontMetricsF smaller(fitted.font), game(font);
  const QRectF needed = smaller.boundingRect(QRectF(QPointF(0, 0), QSizeF(room)), flags, text);
  if (fitted.font != font && needed.height() < 2 * smaller.lineSpacing()) {
    // Never below the room's foot.
    fitted.drop = int(std::min(game.ascent() - smaller.ascent(), room.height() - needed.height()));
  }
  return fitted;
}

}  // namespace qtview
