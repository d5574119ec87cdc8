#pragma once
// What the view offers windows that are not forms of the game (the player picker's): the game's
// colours and fonts at a zoom, its pictures, its sunken frames and focus ring, and a part of a
// form's picture box drawn as the game's own window draws it.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>

#include "form/colour.h"
#include "form/controls.h"
#include "qtview/scale.h"

class QPainter;
class QWidget;

namespace qtview {

QColor toQColor(form::Colour c);
// The font of a control; an empty face takes the window's default font.
QFont toQFont(const form::Font& font, const form::Font& windowDefault, const Scale& scale);
// The font a caption is drawn in inside a box of this size: the control's font, narrowed where a
// caption of one line would not fit its box.
QFont captionFont(const form::Font& font, const form::Font& windowDefault, const Scale& scale,
                  const QString& caption, QSize box);
// One of the game's pictures at a scale; an empty pixmap for the empty picture.
QPixmap pictureAt(form::PictureId id, const Scale& scale);

// The sunken frame of picture boxes and bordered labels: two bands of `band` pixels each.
void paintSunkenFrame(QPainter& p, const QRect& r, int band, const QRect& exposed = QRect());
// The width of that frame at the view's scale.
int frameWidth(const Scale& s);
// The ring around the control that has the keyboard focus: as thick as two pixels of the layout,
// so that it grows with the zoom.
void paintFocusRing(QWidget& w, const Scale& s);
// The ring's colour: black stands out at more than 4 : 1 against the main window's teal and far
// more against the settings window's lavender and the light faces of buttons and boxes (the
// style's highlight blue stood at 1.3 : 1 against the teal).
QColor focusRingColour();

// A window larger than its place moves left and up as far as all of it needs to show.
void keepOnScreen(QWidget& window);

// The part of a picture box inside these twips of its client area, drawn at a scale as the
// game's window would show it: the box's picture, then its shown light controls back to front.
QPixmap boxPicture(const form::PictureBox& box, const form::Font& windowFont, const QRect& twips,
                   const Scale& s);

}  // namespace qtview
