#pragma once
#include <QColor>
#include <QFont>
#include <QPixmap>

#include "form/colour.h"
#include "form/controls.h"
#include "qtview/drawing.h"
#include "qtview/paint_cache.h"
#include "qtview/scale.h"

namespace qtview {

// The picture at the view's scale, from the view's cache; an empty pixmap for the empty picture.
const QPixmap& pixmapFor(PaintCache& cache, form::PictureId id, const Scale& scale);
// The names the layout gives fonts are mapped to the Japanese faces installed here.
void installFontSubstitutions();

}  // namespace qtview
