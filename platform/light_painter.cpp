#include "platform/light_painter.h"

#include <ranges>
#include <string>
#include <unordered_map>

#include <QImage>

#include "platform/look.h"

namespace platform {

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

// A caption laid out and drawn once, kept for the next paints: a ball or an eye repainted at every
// tick costs a copy of its pixels, not a layout of its text.
const QImage& captionImage(const form::Label& l, const form::Font& windowFont, const Scale& s,
                           QSize size) {
  static auto& cache = *new std::unordered_map<std::string, QImage>;  // never destroyed: see pixmapFor
  const form::Font& f = l.font.face.empty() ? windowFont : l.font;
  std::string key = l.caption;
  for (double v : {f.points, s.zoom, double(f.bold), double(l.align), double(l.fore),
                   double(size.width()), double(size.height())}) {
    key += '\x1f' + std::to_string(v);
  }
  key += '\x1f' + f.face;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  constexpr std::size_t MostCaptions = 1024;  // the game shows a few dozen; settings texts change
  if (cache.size() >= MostCaptions) cache.clear();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setFont(toQFont(l.font, windowFont, s));
  painter.setPen(toQColor(l.fore));
  // Captions start at the top and wrap inside the width; Japanese breaks between characters.
  painter.drawText(QRect(QPoint(0, 0), size), alignmentFlags(l.align) | Qt::AlignTop | Qt::TextWordWrap,
                   QString::fromStdString(l.caption));
  painter.end();
  return cache.emplace(std::move(key), std::move(image)).first->second;
}

void paintLabel(QPainter& p, const form::Label& l, const form::Font& windowFont, const Scale& s) {
  QRect r = rectOf(l, s);
  if (!l.transparent) p.fillRect(r, toQColor(l.back));
  if (l.border) {
    const int frame = frameWidth(s);
    paintSunkenFrame(p, r, frame / 2);
    r.adjust(frame, frame, -frame, -frame);
  }
  if (l.caption.empty() || r.isEmpty()) return;
  p.drawImage(r.topLeft(), captionImage(l, windowFont, s, r.size()));
}

void paintImage(QPainter& p, const form::Image& i, const Scale& s) {
  const QPixmap& pixmap = pixmapFor(i.picture, s);
  if (pixmap.isNull()) return;
  // The picture shows from the image's top-left corner at its own size.
  p.drawPixmap(QPoint(s.px(i.left), s.px(i.top)), pixmap);
}

void paintShape(QPainter& p, const form::Shape& sh, const Scale& s) {
  const QRect r = rectOf(sh, s);
  if (r.width() <= 0 || r.height() <= 0) return;
  p.save();
  if (sh.maskPen) {
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  } else {
    p.setRenderHint(QPainter::Antialiasing, sh.shape != form::ShapeKind::Rectangle);
  }
  QPen pen(toQColor(sh.border));
  pen.setWidth(1);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(sh.filled ? QBrush(toQColor(sh.fill)) : Qt::NoBrush);
  // The outline lies inside the rectangle.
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
  p.restore();
}

void paintLine(QPainter& p, const form::Line& l, const Scale& s) {
  p.setPen(QPen(toQColor(l.colour), 1));
  p.drawLine(s.px(l.x1), s.px(l.y1), s.px(l.x2), s.px(l.y2));
}

}  // namespace

int frameWidth(const Scale& s) { return std::max(2, s.px(form::PictureBoxBorderTwips)); }

void paintSunkenFrame(QPainter& p, const QRect& r, int band) {
  if (r.width() < 4 * band || r.height() < 4 * band) return;
  const QColor shadow(128, 128, 128), dark(64, 64, 64), light(255, 255, 255), face(212, 208, 200);
  // Each band is drawn line by line: the outer one shadow above and light below, the inner one
  // dark above and face below.
  for (int i = 0; i < 2 * band; ++i) {
    const bool outer = i < band;
    const int l = r.left() + i, t = r.top() + i, rr = r.right() - i, b = r.bottom() - i;
    p.setPen(outer ? shadow : dark);
    p.drawLine(l, t, rr - 1, t);
    p.drawLine(l, t, l, b - 1);
    p.setPen(outer ? light : face);
    p.drawLine(l, b, rr, b);
    p.drawLine(rr, t, rr, b);
  }
}

QRect paintedRect(const form::LightControl& c, const Scale& s) {
  QRect r = rectOf(c, s);
  if (c.kind() == form::LightKind::Line) {
    const auto& l = static_cast<const form::Line&>(c);
    r = QRect(QPoint(s.px(l.x1), s.px(l.y1)), QPoint(s.px(l.x2), s.px(l.y2))).normalized();
  }
  return r.adjusted(-1, -1, 1, 1);  // a pixel more all round for smoothed edges
}

void paintLights(QPainter& p, const form::Container& c, const form::Font& windowFont,
                 const Scale& s, const QRegion& exposed) {
  for (const form::LightControl* light : std::views::reverse(c.lights)) {
    if (!light->visible || !exposed.intersects(paintedRect(*light, s))) continue;
    switch (light->kind()) {
      case form::LightKind::Label:
        paintLabel(p, static_cast<const form::Label&>(*light), windowFont, s);
        break;
      case form::LightKind::Image:
        paintImage(p, static_cast<const form::Image&>(*light), s);
        break;
      case form::LightKind::Shape:
        paintShape(p, static_cast<const form::Shape&>(*light), s);
        break;
      case form::LightKind::Line:
        paintLine(p, static_cast<const form::Line&>(*light), s);
        break;
    }
  }
}

}  // namespace platform
