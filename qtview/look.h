#pragma once
#include <QColor>
#include <QFont>
#include <QPixmap>

#include "form/colour.h"
#include "form/controls.h"
#include "qtview/paint_cache.h"
#include "qtview/scale.h"

namespace platform {

QColor toQColor(form::Colour c);
// The font of a control; an empty face takes the window's default font.
QFont toQFont(const form::Font& font, const form::Font& windowDefault, const Scale& scale);
// The font a caption is drawn in inside a box of this size: the control's font, narrowed where a
// caption of one line would not fit its box.
QFont captionFont(const form::Font& font, const form::Font& windowDefault, const Scale& scale,
                  const QString& caption, QSize box);
// The picture at the view's scale, from the view's cache; an empty pixmap for the empty picture.
const QPixmap& pixmapFor(PaintCache& cache, form::PictureId id, const Scale& scale);
// The names the layout gives fonts are mapped to the Japanese faces installed here.
void installFontSubstitutions();

}  // namespace platform
