#include "qtview/light_painter.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QImage>

#include "qtview/cures.h"
#include "qtview/light_snapshot.h"
#include "qtview/look.h"

namespace qtview {

namespace {

QRect rectOf(const form::Control& c, const Scale& s) { return s.rect(c.left, c.top, c.width, c.height); }

int alignmentFlags(form::Align a) {
  switch (a) {
    case form::Align::Centre:
      return Qt::AlignHCenter;
    case form::Align::Right:
      return Qt::AlignRight;
    case form::Align::Left:
      break;
  }
  return Qt::AlignLeft;
}

QRect inkOf(const QImage& image) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Whether a key describes what a label would show now, compared field by field without copying
// its texts.
bool describes(const CaptionKey& k, const std::string& shown, const form::Label& l,
               const form::Font& f, const Scale& s, QSize size) {
  return k.caption == shown && k.face == f.face && k.points == f.points && k.zoom == s.zoom &&
         k.bold == f.bold && k.align == l.align && k.fore == l.fore && k.width == size.width() &&
         k.height == size.height();
}

// The font a label's caption is drawn in.
const form::Font& fontOf(const form::Label& l, const form::Font& windowFont) {
  return l.font.face.empty() ? windowFont : l.font;
}

// What a label shows: its caption, or its reading while the kana display is on.
const std::string& shownCaption(PaintCache& cache, const form::Label& l) {
  return cache.kana ? cache.kana->of(l.caption) : l.caption;
}

CaptionKey keyOf(const std::string& shown, const form::Label& l, const form::Font& f, const Scale& s,
                 QSize size) {
  return {shown, f.face, f.points, s.zoom, f.bold, l.align, l.fore, size.width(), size.height()};
}

// The caption as the label would show it now, if it has been drawn; null if not yet.
const Caption* keptCaption(PaintCache& cache, const form::Label& l, const form::Font& windowFont,
                           const Scale& s, QSize size) {
  auto& captions = cache.captions;
  auto& lastCaptionOf = cache.lastCaptionOf;
  const form::Font& f = fontOf(l, windowFont);
  const std::string& shown = shownCaption(cache, l);
  if (auto last = lastCaptionOf.find(&l);
      last != lastCaptionOf.end() && describes(last->second.first, shown, l, f, s, size)) {
    return last->second.second;
  }
  CaptionKey key = keyOf(shown, l, f, s, size);
  auto it = captions.find(key);
  if (it == captions.end()) return nullptr;
  // Labels come and go with their windows: what the gone ones showed is forgotten now and then.
  constexpr std::size_t MostLabels = 4096;
  if (lastCaptionOf.size() >= MostLabels) lastCaptionOf.clear();
  lastCaptionOf.insert_or_assign(&l, std::pair{std::move(key), &it->second});
  return &it->second;
}

// The caption as the label shows it now, drawn if it has not been.
const Caption& captionFor(PaintCache& cache, const form::Label& l, const form::Font& windowFont,
                          const Scale& s, QSize size) {
  auto& captions = cache.captions;
  auto& lastCaptionOf = cache.lastCaptionOf;
  if (!cures().paintCache) {
    captions.clear();
    lastCaptionOf.clear();
  }
  if (const Caption* kept = keptCaption(cache, l, windowFont, s, size)) return *kept;
  constexpr std::size_t MostCaptions = 1024;  // the game shows a few dozen; settings texts change
  if (captions.size() >= MostCaptions) {
    captions.clear();
    lastCaptionOf.clear();
  }
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const std::string& shown = shownCaption(cache, l);
  const QString text = QString::fromStdString(shown);
  // Captions start at the top and wrap inside the width; Japanese breaks between characters.
  const int flags = alignmentFlags(l.align) | Qt::AlignTop | Qt::TextWordWrap;
  // The game's own caption is narrowed where it is wider than its box; a reading is broken into
  // lines between words, and narrowed or made smaller only where it does not fit so.
  const bool own = shown == l.caption;
  const FittedText fitted = own ? FittedText{captionFont(l.font, windowFont, s, text, size), text}
                                : fitFromTop(toQFont(l.font, windowFont, s), text, size, flags);
  painter.setFont(fitted.font);
  painter.setPen(toQColor(l.fore));
  // A reading comes with its lines broken between words already.
  painter.drawText(QRect(QPoint(0, fitted.drop), size), own ? flags : flags & ~Qt::TextWordWrap,
                   fitted.lines);
  painter.end();
  const QRect ink = inkOf(image);
  captions.emplace(keyOf(shown, l, fontOf(l, windowFont), s, size), Caption{std::move(image), ink});
  return *keptCaption(cache, l, windowFont, s, size);  // found now, and remembered for the label
}

}  // namespace

// Where a label's caption goes: inside its frame, if it has one. A reading of the kana display
// goes in the label's reading room, where it has one of its own.
QRect captionRect(const PaintCache& cache, const form::Label& l, const Scale& s) {
  QRect r = rectOf(l, s);
  if (cache.kana && (l.readingWidth > 0 || l.readingHeight > 0) &&
      cache.kana->of(l.caption) != l.caption) {
    r = s.rect(l.left, l.top, l.readingWidth > 0 ? l.readingWidth : l.width,
               l.readingHeight > 0 ? l.readingHeight : l.height);
  }
  if (l.border) {
    const int frame = frameWidth(s);
    r.adjust(frame, frame, -frame, -frame);
  }
  return r;
}

namespace {

void paintLabel(QPainter& p, PaintCache& cache, const form::Label& l, const form::Font& windowFont,
                const Scale& s) {
  if (!l.transparent) p.fillRect(rectOf(l, s), toQColor(l.back));
  if (l.border) paintSunkenFrame(p, rectOf(l, s), frameWidth(s) / 2);
  const QRect r = captionRect(cache, l, s);
  if (l.caption.empty() || r.isEmpty()) return;
  p.drawImage(r.topLeft(), captionFor(cache, l, windowFont, s, r.size()).image);
}

void paintImage(QPainter& p, PaintCache& cache, const form::Image& i, const Scale& s) {
  const QPixmap& pixmap = pixmapFor(cache, i.picture, s);
  if (pixmap.isNull()) return;
  // The picture shows from the image's top-left corner at its own size.
  p.drawPixmap(QPoint(s.px(i.left), s.px(i.top)), pixmap);
}

// Draws the shape in r, its outline inside the rectangle.
void drawShape(QPainter& p, const form::Shape& sh, const QRect& r) {
  QPen pen(toQColor(sh.border));
  pen.setWidth(1);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(sh.filled ? QBrush(toQColor(sh.fill)) : Qt::NoBrush);
  QRectF inner = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
  switch (sh.shape) {
    case form::ShapeKind::Rectangle:
      p.drawRect(r.adjusted(0, 0, -1, -1));
      break;
    case form::ShapeKind::Oval:
      p.drawEllipse(inner);
      break;
    case form::ShapeKind::Circle: {
      const double d = std::min(inner.width(), inner.height());
      p.drawEllipse(QRectF(inner.center().x() - d / 2, inner.center().y() - d / 2, d, d));
      break;
    }
    case form::ShapeKind::RoundedRectangle: {
      const double radius = std::min(inner.width(), inner.height()) / 6;
      p.drawRoundedRect(inner, radius, radius);
      break;
    }
  }
}

// A smoothed shape drawn on a clear image and kept until the shape's look changes: the cells of the
// fortune board are painted at every tick, and copying their pixels costs far less than smoothing
// their edges again.
const QImage& shapeImage(PaintCache& cache, const form::Shape& sh, QSize size) {
  const ShapeLook look{sh.shape, sh.filled, sh.fill, sh.border, size.width(), size.height()};
  auto& [keptLook, image] = cache.shapes[&sh];
  if (image.isNull() || !(keptLook == look) || !cures().paintCache) {
    keptLook = look;
    image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawShape(painter, sh, QRect(QPoint(0, 0), size));
  }
  return image;
}

void paintShape(QPainter& p, PaintCache& cache, const form::Shape& sh, const Scale& s) {
  const QRect r = rectOf(sh, s);
  if (r.width() <= 0 || r.height() <= 0) return;
  if (sh.maskPen || sh.shape == form::ShapeKind::Rectangle) {
    // A mask pen works on what lies beneath, and a rectangle has no edges to smooth.
    p.save();
    if (sh.maskPen) {
      p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    } else {
      p.setRenderHint(QPainter::Antialiasing, false);
    }
    drawShape(p, sh, r);
    p.restore();
    return;
  }
  p.drawImage(r.topLeft(), shapeImage(cache, sh, r.size()));
}

void paintLine(QPainter& p, const form::Line& l, const Scale& s) {
  p.setPen(QPen(toQColor(l.colour), 1));
  p.drawLine(s.px(l.x1), s.px(l.y1), s.px(l.x2), s.px(l.y2));
}

void paintLight(QPainter& p, PaintCache& cache, const form::LightControl& light,
                const form::Font& windowFont, const Scale& s) {
  switch (light.kind()) {
    case form::LightKind::Label:
      paintLabel(p, cache, static_cast<const form::Label&>(light), windowFont, s);
      break;
    case form::LightKind::Image:
      paintImage(p, cache, static_cast<const form::Image&>(light), s);
      break;
    case form::LightKind::Shape:
      paintShape(p, cache, static_cast<const form::Shape&>(light), s);
      break;
    case form::LightKind::Line:
      paintLine(p, static_cast<const form::Line&>(light), s);
      break;
  }
}

}  // namespace

int frameWidth(const Scale& s) { return std::max(2, s.px(form::PictureBoxBorderTwips)); }

void paintSunkenFrame(QPainter& p, const QRect& r, int band, const QRect& exposed) {
  if (r.width() < 4 * band || r.height() < 4 * band) return;
  const QColor shadow(128, 128, 128), dark(64, 64, 64), light(255, 255, 255), face(212, 208, 200);
  // Each line is a rectangle one pixel thick, filled only where it reaches into the exposed part.
  const auto line = [&](int x1, int y1, int x2, int y2, const QColor& c) {
    QRect l(QPoint(x1, y1), QPoint(x2, y2));
    if (!exposed.isNull()) l &= exposed;
    if (!l.isEmpty()) p.fillRect(l, c);
  };
  // Each band is drawn line by line: the outer one shadow above and light below, the inner one
  // dark above and face below.
  for (int i = 0; i < 2 * band; ++i) {
    const bool outer = i < band;
    const int l = r.left() + i, t = r.top() + i, rr = r.right() - i, b = r.bottom() - i;
    line(l, t, rr - 1, t, outer ? shadow : dark);
    line(l, t, l, b - 1, outer ? shadow : dark);
    line(l, b, rr, b, outer ? light : face);
    line(rr, t, rr, b, outer ? light : face);
  }
}

QRect paintedRect(PaintCache& cache, const form::LightControl& c, const form::Font& windowFont,
                  const Scale& s) {
  QRect r = rectOf(c, s);
  if (c.kind() == form::LightKind::Line) {
    const auto& l = static_cast<const form::Line&>(c);
    r = QRect(QPoint(s.px(l.x1), s.px(l.y1)), QPoint(s.px(l.x2), s.px(l.y2))).normalized();
  } else if (c.kind() == form::LightKind::Label) {
    // A clear label without a frame shows only its caption's ink: a ball repaints its disc, not the
    // square around it. A caption not drawn yet is not drawn here, before it is needed: until it
    // is, its whole place counts.
    const auto& l = static_cast<const form::Label&>(c);
    const QRect text = captionRect(cache, l, s);
    if (l.transparent && !l.border && !l.caption.empty() && !text.isEmpty()) {
      if (const Caption* caption = keptCaption(cache, l, windowFont, s, text.size())) {
        if (caption->ink.isNull()) return QRect();
        r = caption->ink.translated(text.topLeft());
      }
    }
  }
  return r.adjusted(-1, -1, 1, 1);  // a pixel more all round for smoothed edges
}

void paintLights(QPainter& p, PaintCache& cache, const form::Container& c,
                 const form::Font& windowFont, const Scale& s, const QRegion& exposed,
                 const LightSnapshot& seen, const std::function<void(const QRect&)>& ground) {
  // The lights that reach into the region, back to front, and where each paints.
  std::vector<std::pair<const form::LightControl*, QRect>> reaching;
  const QRect bounds = exposed.boundingRect();
  const bool known = seen.saw(c);
  for (std::size_t i = c.lights.size(); i-- > 0;) {
    const form::LightControl* light = c.lights[i];
    if (!light->visible) continue;
    const QRect at = known ? seen.paintsAt(i) : paintedRect(cache, *light, windowFont, s);
    if (at.intersects(bounds) && exposed.intersects(at)) reaching.emplace_back(light, at);
  }
  if (!cures().clipPerRect) {
    p.setClipRegion(exposed);
    for (const QRect& r : exposed) ground(r);
    for (const auto& [light, at] : reaching) paintLight(p, cache, *light, windowFont, s);
    p.setClipping(false);
    return;
  }
  for (const QRect& r : exposed) {
    p.setClipRect(r);
    ground(r);
    for (const auto& [light, at] : reaching) {
      if (at.intersects(r)) paintLight(p, cache, *light, windowFont, s);
    }
  }
  p.setClipping(false);
}

}  // namespace qtview
