#include "qtview/drawing.h"

#include <QPainter>
#include <QRegion>

#include "qtview/light_painter.h"
#include "qtview/light_snapshot.h"
#include "qtview/look.h"
#include "qtview/paint_cache.h"

namespace qtview {

QPixmap pictureAt(form::PictureId id, const Scale& scale) {
  PaintCache cache;  // the pixmap shares its pixels, so it outlives the cache
  return pixmapFor(cache, id, scale);
}

QPixmap boxPicture(const form::PictureBox& box, const form::Font& windowFont, const QRect& twips,
                   const Scale& s) {
  const QRect shown = s.rect(twips.x(), twips.y(), twips.width(), twips.height());
  QPixmap out(shown.size());
  PaintCache cache;  // drawn once; the caller keeps the pixmap
  const QPixmap& ground = pixmapFor(cache, box.picture, s);
  QPainter p(&out);
  p.translate(-shown.topLeft());
  const LightSnapshot unseen;  // every light's place is found afresh
  paintLights(p, cache, box, windowFont, s, QRegion(shown), unseen, [&](const QRect& r) {
    p.fillRect(r, toQColor(form::SystemWindow));
    p.drawPixmap(r.topLeft(), ground, r);
  });
  return out;
}

}  // namespace qtview
