#include "platform/look.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPalette>
#include <map>

namespace platform {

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

namespace {

QPixmap loadPicture(const form::PictureInfo& info) {
  QPixmap p(QStringLiteral(":/pictures/") + QString::fromLatin1(info.file));
  if (!p.isNull()) return p;
  // A picture missing from the build still takes its place, in the play area's sky blue.
  QPixmap blank(info.widthPx, info.heightPx);
  blank.fill(info.icon ? QColor(Qt::transparent) : QColor(0, 128, 255));
  return blank;
}

}  // namespace

const QPixmap& pixmapFor(form::PictureId id, const Scale& scale) {
  // Kept until the process ends: pixmaps must not outlive the application in destructors of
  // statics, so these are never destroyed.
  static auto& cache = *new std::map<std::pair<form::PictureId, double>, QPixmap>;
  static const QPixmap& none = *new QPixmap;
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

}  // namespace platform
