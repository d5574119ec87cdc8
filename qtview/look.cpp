#include "qtview/look.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <cstring>
#include <map>
#include <vector>

#include "qtview/baked_pictures.h"

namespace qtview {

QColor toQColor(form::Colour c) {
  switch (c) {
    // The game's outlines and captions are black on white whatever the desktop's theme.
    case form::SystemWindow:
      return Qt::white;
    case form::SystemWindowText:
      return Qt::black;
    case form::SystemButtonFace:
      return QApplication::palette().color(QPalette::Button);
    default:
      return {form::redOf(c), form::greenOf(c), form::blueOf(c)};
  }
}

QFont toQFont(const form::Font& font, const form::Font& windowDefault, const Scale& scale) {
  const form::Font& f = font.face.empty() ? windowDefault : font;
  QFont q(QString::fromStdString(f.face));
  // Points at 96 dots per inch, whatever the screen says, so the layout keeps its proportions.
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.points * 96.0 / 72.0 * scale.zoom))));
  q.setBold(f.bold);
  q.setStyleStrategy(QFont::PreferAntialias);
  return q;
}

// The faces installed here are wider than the one the layout names, most of all in their Latin
// letters: "MUSIC" would be cut at both edges of its box at every zoom. Such a caption keeps its
// height and is narrowed until it leaves a pixel of the layout free on either side. A caption of
// several lines wraps instead.
QFont captionFont(const form::Font& font, const form::Font& windowDefault, const Scale& scale,
                  const QString& caption, QSize box) {
  QFont q = toQFont(font, windowDefault, scale);
  const QFontMetrics metrics(q);
  const int room = box.width() - 2 * scale.px(form::TwipsPerPixel);
  const int width = metrics.tightBoundingRect(caption).width();
  if (width <= room || room <= 0 || box.height() >= 2 * metrics.lineSpacing()) return q;
  constexpr int NarrowestStretch = 50;
  q.setStretch(std::max(NarrowestStretch, 100 * room / width));
  return q;
}

namespace {

QPixmap loadPicture(const form::PictureInfo& info) {
  for (const BakedPicture& baked : bakedPictures()) {
    if (std::strcmp(baked.file, info.file) != 0) continue;
    const QImage image(reinterpret_cast<const uchar*>(baked.pixels), baked.width, baked.height,
                       baked.width * 4,
                       baked.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return QPixmap::fromImage(image);  // a copy: the pixels stay where the program keeps them
  }
  // A picture missing from the build still takes its place, in the play area's sky blue.
  QPixmap blank(info.widthPx, info.heightPx);
  blank.fill(info.icon ? QColor(Qt::transparent) : QColor(0, 128, 255));
  return blank;
}

}  // namespace

const QPixmap& pixmapFor(PaintCache& paintCache, form::PictureId id, const Scale& scale) {
  auto& cache = paintCache.pictures;
  static const QPixmap& none = *new QPixmap;  // a pixmap must not outlive the application
  const form::PictureInfo* info = form::findPicture(id);
  if (!info) return none;
  auto key = std::make_pair(id, scale.zoom);
  auto it = cache.find(key);
  if (it == cache.end()) {
    QPixmap p = loadPicture(*info);
    if (scale.zoom != 1.0) {
      p = p.scaled(scale.px(info->widthPx * form::TwipsPerPixel),
                   scale.px(info->heightPx * form::TwipsPerPixel), Qt::IgnoreAspectRatio,
                   Qt::FastTransformation);
    }
    it = cache.emplace(key, p).first;
  }
  return it->second;
}

void installFontSubstitutions() {
  QFont::insertSubstitutions(QString::fromUtf8(form::GothicFace),
                             {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                              QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"),
                              QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic")});
}

}  // namespace qtview
