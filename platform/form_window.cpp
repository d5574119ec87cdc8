#include "platform/form_window.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "platform/cures.h"
#include "platform/light_painter.h"
#include "platform/look.h"
#include "platform/view.h"
#include "platform/widgets.h"

namespace platform {

form::MouseButton toModelButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton:
      return form::MouseButton::Right;
    case Qt::MiddleButton:
      return form::MouseButton::Middle;
    default:
      return form::MouseButton::Left;
  }
}

FormWindow::FormWindow(form::Form& f, View& view, Scale scale)
    : QWidget(nullptr), form_(f), view_(view), scale_(scale) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  const Scale& s = scale_;
  if (const QPixmap& icon = pixmapFor(view_.paintCache(), form_.icon, s); !icon.isNull()) {
    setWindowIcon(QIcon(icon));
  }
  setFont(toQFont(form_.font, form_.font, s));
  setFixedSize(s.px(form_.clientWidth), s.px(form_.clientHeight));
  move(s.px(form_.left), s.px(form_.top));
  keepOnScreen();
  build(form_, this);
  setTabOrder();
  sync();
}

void FormWindow::rescale(Scale s) {
  scale_ = s;
  setFont(toQFont(form_.font, form_.font, s));
  setFixedSize(s.px(form_.clientWidth), s.px(form_.clientHeight));
  keepOnScreen();
  sync();
}

// A window larger than its place leaves room for moves left and up, so that all of it shows.
void FormWindow::keepOnScreen() {
  QScreen* screen = this->screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QSize outer = frameGeometry().size().expandedTo(size());
  const int x = std::max(room.left(), std::min(pos().x(), room.right() + 1 - outer.width()));
  const int y = std::max(room.top(), std::min(pos().y(), room.bottom() + 1 - outer.height()));
  if (QPoint(x, y) != pos()) move(x, y);
}

void FormWindow::build(form::Container& c, QWidget* parent) {
  // Later widgets stack above earlier ones: create from back to front.
  for (auto it = c.windowed.rbegin(); it != c.windowed.rend(); ++it) {
    form::Control* child = *it;
    QWidget* w = nullptr;
    if (auto* b = dynamic_cast<form::Button*>(child)) {
      w = new ButtonWidget(*b, *this, parent);
    } else if (auto* t = dynamic_cast<form::TextBox*>(child)) {
      auto* edit = new TextBoxWidget(*t, *this, parent);
      edit->setAttribute(Qt::WA_InputMethodEnabled, t->inputMethod);
      // What the player types is the box's text, and what the box shows.
      QObject::connect(edit, &QLineEdit::textEdited, edit, [this, t](const QString& text) {
        t->text = text.toStdString();
        applied_[t].text = t->text;
      });
      w = edit;
    } else if (auto* box = dynamic_cast<form::PictureBox*>(child)) {
      auto* surface = new PictureBoxWidget(*box, *this, parent);
      build(*box, surface);
      w = surface;
    }
    if (w) widgets_[child] = w;
  }
}

// Qt's own order would be the order the widgets were made in, back to front.
void FormWindow::setTabOrder() {
  QWidget* before = nullptr;
  for (const form::Control* c : form_.tabOrder) {
    QWidget* w = widgetOf(c);
    if (before && w) QWidget::setTabOrder(before, w);
    if (w) before = w;
  }
}

form::Control* FormWindow::controlOf(const QWidget* w) const {
  for (const auto& [control, widget] : widgets_) {
    if (widget == w) return control;
  }
  return nullptr;
}

QWidget* FormWindow::widgetOf(const form::Control* c) const {
  for (const auto& [control, widget] : widgets_) {
    if (control == c) return widget;
  }
  return nullptr;
}

void FormWindow::syncWidget(form::Control& c, QWidget& w) {
  const Scale& s = scale_;
  QRect r = s.rect(c.left, c.top, c.width, c.height);
  if (w.parentWidget() != this) {
    // Children of a picture box are placed inside its frame.
    if (auto* box = dynamic_cast<PictureBoxWidget*>(w.parentWidget()); box && box->box.border) {
      r.translate(frameWidth(s), frameWidth(s));
    }
  }
  if (w.geometry() != r) w.setGeometry(r);
  // Only what changed since the last sync is handed to Qt: each property set makes the widget
  // repaint, and converting every caption at every timer tick costs more than the tick itself.
  Applied& last = applied_[&c];
  if (auto* b = dynamic_cast<ButtonWidget*>(&w)) {
    if (!last.valid || last.text != b->button.caption) b->setText(QString::fromStdString(b->button.caption));
    if (!last.valid || last.back != b->button.back) {
      QPalette pal = b->palette();
      pal.setColor(QPalette::Button, toQColor(b->button.back));
      b->setPalette(pal);
    }
    last.text = b->button.caption;
    last.back = b->button.back;
  } else if (auto* edit = dynamic_cast<QLineEdit*>(&w)) {
    auto& box = static_cast<form::TextBox&>(c);
    if (!last.valid || last.text != box.text) {
      edit->setText(QString::fromStdString(box.text));
      edit->setCursorPosition(0);  // a value longer than the box shows its start, its sign
    }
    if (!last.valid || last.align != box.align) {
      edit->setAlignment(box.align == form::Align::Centre  ? Qt::AlignCenter
                         : box.align == form::Align::Right ? Qt::AlignRight | Qt::AlignVCenter
                                                           : Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (!last.valid || last.font != box.font || last.zoom != s.zoom) {
      edit->setFont(toQFont(box.font, form_.font, s));
    }
    if (!last.valid || last.back != box.back) {
      QPalette pal = edit->palette();
      pal.setColor(QPalette::Base, toQColor(box.back));
      edit->setPalette(pal);
    }
    last.text = box.text;
    last.align = box.align;
    last.font = box.font;
    last.zoom = s.zoom;
    last.back = box.back;
  } else if (auto* box = dynamic_cast<PictureBoxWidget*>(&w)) {
    box->repaintChanges();
  }
  last.valid = true;
  if (w.isVisibleTo(w.parentWidget()) != c.visible) w.setVisible(c.visible);
}

void FormWindow::sync() {
  if (form_.caption != appliedCaption_) {
    appliedCaption_ = form_.caption;
    setWindowTitle(QString::fromStdString(form_.caption));
  }
  for (auto& [control, widget] : widgets_) syncWidget(*control, *widget);
  if (form_.raiseRequests != appliedRaiseRequests_ && isVisible()) {
    appliedRaiseRequests_ = form_.raiseRequests;
    raise();
    activateWindow();
  }
  if (form_.focusRequests != appliedFocusRequests_ && isVisible()) {
    appliedFocusRequests_ = form_.focusRequests;
    if (QWidget* w = widgetOf(form_.focus)) w->setFocus(Qt::OtherFocusReason);
  }
  if (const std::optional<QRegion> changed =
          lights_.changes(view_.paintCache(), form_, form_.font, scale_)) {
    if (!changed->isEmpty()) cures().partialRepaint ? update(*changed) : update();
  } else {
    update();
  }
}

void FormWindow::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QColor back = toQColor(form_.back);
  paintLights(p, view_.paintCache(), form_, form_.font, scale_, e->region(),
              [&](const QRect& r) { p.fillRect(r, back); });
  view_.painted();
}

void FormWindow::pointerPress(QPoint windowPx, Qt::MouseButton b) {
  const form::Point at = scale_.toTwips(windowPx);
  view_.dispatcher().run([&] { form_.pointerPress(at, toModelButton(b)); });
}

void FormWindow::pointerRelease(QPoint windowPx, Qt::MouseButton b) {
  const form::Point at = scale_.toTwips(windowPx);
  view_.dispatcher().run([&] { form_.pointerRelease(at, toModelButton(b)); });
}

void FormWindow::pointerMove(QPoint windowPx) {
  const form::Point at = scale_.toTwips(windowPx);
  view_.dispatcher().run([&] { form_.pointerMove(at); });
}

void FormWindow::mousePressEvent(QMouseEvent* e) { pointerPress(e->position().toPoint(), e->button()); }
void FormWindow::mouseReleaseEvent(QMouseEvent* e) {
  pointerRelease(e->position().toPoint(), e->button());
}
void FormWindow::mouseMoveEvent(QMouseEvent* e) { pointerMove(e->position().toPoint()); }

void FormWindow::closeEvent(QCloseEvent* e) {
  if (form_.onQueryClose) {
    // The handler decides; a box of the game that is open already keeps the window as it is.
    e->ignore();
    view_.dispatcher().run(form_.onQueryClose);
    return;
  }
  if (view_.dispatcher().busy()) {
    e->ignore();
    return;
  }
  view_.dispatcher().run([this] { form_.discard(); });
  e->accept();
}

}  // namespace platform
