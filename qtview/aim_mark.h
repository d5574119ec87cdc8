#pragma once
#include <QRect>

#include "form/aim.h"
#include "qtview/scale.h"

class QPainter;

namespace qtview {

// The keyboard's aim mark: a white cross edged in black, which shows on the sky, on the pet and
// on a ball alike, as many times larger as the zoom. Places are pixels of the area's client
// surface.
QRect aimMarkRect(const form::AimMark& aim, const Scale& s);
void paintAimMark(QPainter& p, const form::AimMark& aim, const Scale& s);

}  // namespace qtview
