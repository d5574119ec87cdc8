#include "qtview/form_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "qtview/drawing.h"
#include "qtview/light_painter.h"
#include "qtview/look.h"
#include "qtview/view.h"
#include "qtview/widgets.h"

namespace qtview {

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

void keepOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QSize outer = window.frameGeometry().size().expandedTo(window.size());
  const QPoint at = window.pos();
  const int x = std::max(room.left(), std::min(at.x(), room.right() + 1 - outer.width()));
  const int y = std::max(room.top(), std::min(at.y(), room.bottom() + 1 - outer.height()));
  if (QPoint(x, y) != at) window.move(x, y);
}

// A window larger than its place leaves room for moves left and up, so that all of it shows.
void FormWindow::keepOnScreen() { qtview::keepOnScreen(*this); }

void FormWindow::build(form::Container& c, QWidget* parent, const form::PictureBox* inside) {
  // Later widgets stack above earlier ones: create from back to front.
  for (auto it = c.windowed.rbegin(); it != c.windowed.rend(); ++it) {
    form::Control* child = *it;
    if (auto* b = dynamic_cast<form::Button*>(child)) {
      auto* button = new ButtonWidget(*b, *this, parent);
      entries_.push_back({child, button, button, nullptr, nullptr, inside, {}});
    } else if (auto* t = dynamic_cast<form::TextBox*>(child)) {
      auto* edit = new TextBoxWidget(*t, *this, parent);
      edit->setAttribute(Qt::WA_InputMethodEnabled, t->inputMethod);
      // What the player types is the box's text, and what the box shows.
      QObject::connect(edit, &QLineEdit::textEdited, edit, [this, t](const QString& text) {
        t->text = text.toStdString();
        entryOf(t)->applied.text = t->text;
      });
      entries_.push_back({child, edit, nullptr, edit, nullptr, inside, {}});
    } else if (auto* box = dynamic_cast<form::PictureBox*>(child)) {
      auto* surface = new PictureBoxWidget(*box, *this, parent);
      entries_.push_back({child, surface, nullptr, nullptr, surface, inside, {}});
      build(*box, surface, box);
    }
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

FormWindow::Entry* FormWindow::entryOf(const form::Control* c) {
  for (Entry& e : entries_) {
    if (e.control == c) return &e;
  }
  return nullptr;
}

form::Control* FormWindow::controlOf(const QWidget* w) const {
  for (const Entry& e : entries_) {
    if (e.widget == w) return e.control;
  }
  return nullptr;
}

QWidget* FormWindow::widgetOf(const form::Control* c) const {
  for (const Entry& e : entries_) {
    if (e.control == c) return e.widget;
  }
  return nullptr;
}

// Only what changed since the last sync is handed to Qt: each property set makes the widget
// repaint, and converting every caption at every timer tick costs more than the tick itself.
void FormWindow::syncButton(ButtonWidget& b, Applied& last) {
  if (!last.valid || last.text != b.button.caption || last.zoom != scale_.zoom) {
    showCaption(b);
    last.text = b.button.caption;
    last.zoom = scale_.zoom;
  }
  if (!last.valid || last.back != b.button.back) {
    QPalette pal = b.palette();
    pal.setColor(QPalette::Button, toQColor(b.button.back));
    b.setPalette(pal);
    last.back = b.button.back;
  }
}

void FormWindow::syncEdit(QLineEdit& edit, const form::TextBox& box, Applied& last) {
  const Scale& s = scale_;
  if (!last.valid || last.text != box.text) {
    edit.setText(QString::fromStdString(box.text));
    edit.setCursorPosition(0);  // a value longer than the box shows its start, its sign
    last.text = box.text;
  }
  if (!last.valid || last.align != box.align) {
    edit.setAlignment(box.align == form::Align::Centre  ? Qt::AlignCenter
                      : box.align == form::Align::Right ? Qt::AlignRight | Qt::AlignVCenter
                                                        : Qt::AlignLeft | Qt::AlignVCenter);
    last.align = box.align;
  }
  if (!last.valid || last.font != box.font || last.zoom != s.zoom) {
    edit.setFont(toQFont(box.font, form_.font, s));
    last.font = box.font;
    last.zoom = s.zoom;
  }
  if (!last.valid || last.back != box.back) {
    QPalette pal = edit.palette();
    pal.setColor(QPalette::Base, toQColor(box.back));
    edit.setPalette(pal);
    last.back = box.back;
  }
}

void FormWindow::syncWidget(Entry& e) {
  const Scale& s = scale_;
  form::Control& c = *e.control;
  QWidget& w = *e.widget;
  Applied& last = e.applied;
  const std::array<int, 4> place{c.left, c.top, c.width, c.height};
  if (!last.valid || last.place != place || last.placedAt != s.zoom) {
    QRect r = s.rect(c.left, c.top, c.width, c.height);
    // Children of a picture box are placed inside its frame.
    if (e.inside && e.inside->border) r.translate(frameWidth(s), frameWidth(s));
    if (w.geometry() != r) w.setGeometry(r);
    last.place = place;
    last.placedAt = s.zoom;
  }
  if (e.button) {
    syncButton(*e.button, last);
  } else if (e.edit) {
    syncEdit(*e.edit, static_cast<form::TextBox&>(c), last);
  } else if (e.box) {
    e.box->repaintChanges();
  }
  if (!last.valid || last.visible != c.visible) {
    if (w.isVisibleTo(w.parentWidget()) != c.visible) w.setVisible(c.visible);
    last.visible = c.visible;
  }
  last.valid = true;
}

void FormWindow::sync() {
  if (form_.caption != appliedCaption_) {
    appliedCaption_ = form_.caption;
    setWindowTitle(shownText(form_.caption));
  }
  for (Entry& e : entries_) syncWidget(e);
  if (form_.raiseRequests != appliedRaiseRequests_ && isVisible()) {
    appliedRaiseRequests_ = form_.raiseRequests;
    raise();
    activateWindow();
  }
  if (form_.focusRequests != appliedFocusRequests_ && isVisible()) {
    appliedFocusRequests_ = form_.focusRequests;
    if (QWidget* w = widgetOf(form_.focus)) w->setFocus(Qt::OtherFocusReason);
  }
  lights_.repaint(*this, view_.paintCache(), form_, form_.font, scale_);
}

void FormWindow::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QColor back = toQColor(form_.back);
  paintLights(p, view_.paintCache(), form_, form_.font, scale_, e->region(), lights_,
              [&](const QRect& r) { p.fillRect(r, back); });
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

// The kana display: the texts Qt shows itself (titles, buttons) in their readings. The labels'
// readings are painted by the light painter; the game's records and controls keep their own texts.

QString FormWindow::shownText(const std::string& text) const {
  return QString::fromStdString(view_.kana() ? view_.paintCache().kana->of(text) : text);
}

void FormWindow::showTextsAgain() {
  appliedCaption_ = form_.caption;
  setWindowTitle(shownText(form_.caption));
  for (Entry& e : entries_) {
    if (e.button) {
      e.applied.valid = false;
    } else if (e.box) {
      e.box->forgetLooks();
    }
  }
  lights_.forget();
  sync();
}

// A reading that is wider than its button is drawn in a smaller font, on that button alone; a
// caption the game shows as it is keeps the window's font.
void FormWindow::showCaption(ButtonWidget& b) {
  const QString text = shownText(b.button.caption);
  b.setText(text);
  if (text == QString::fromStdString(b.button.caption)) {
    if (b.testAttribute(Qt::WA_SetFont)) b.setFont(QFont());
    return;
  }
  QStyleOptionButton option;
  option.initFrom(&b);
  option.text = text;
  const QRect room = b.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &b);
  const QFont fitted = fittedFont(font(), text, room.size(), Qt::AlignCenter | Qt::TextSingleLine);
  b.setFont(fitted == font() ? QFont() : fitted);
}

void FormWindow::contextMenuEvent(QContextMenuEvent* e) {
  // Only where the press reached the window's own surface: no widget, no label or image, and no
  // handler of the game there. The keys that open a menu open it from anywhere (see Keys).
  const bool bare = e->reason() == QContextMenuEvent::Mouse && !childAt(e->pos()) &&
                    form_.hitAt(scale_.toTwips(e->pos())).control == &form_ && !form_.onMouseDown &&
                    !form_.onClick && !view_.dispatcher().busy();
  if (!bare) {
    e->ignore();
    return;
  }
  e->accept();
  openKanaMenu(e->globalPos());
}

void FormWindow::openKanaMenu(QPoint at) {
  if (view_.dispatcher().busy()) return;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("kanaMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setFont(font());  // the window's font at its zoom
  // K for kana: no control of either window has it.
  QAction* kana = menu->addAction(QStringLiteral("かなで ひょうじ(&K)"));
  kana->setCheckable(true);
  kana->setChecked(view_.kana());
  connect(kana, &QAction::toggled, this, [this](bool on) { view_.setKana(on); });
  // From 2x on, the style gives the entry less room than its text takes beside the check mark and
  // shortens it ("かなで …"): one line's height more keeps it whole at every zoom.
  menu->setMinimumWidth(menu->sizeHint().width() + QFontMetrics(menu->font()).height());
  menu->popup(at);
}

void FormWindow::openKanaMenu() {
  // Below the focused control, as a menu of the keyboard opens; else at the window's corner.
  const QWidget* focused = focusWidget();
  const QPoint corner = focused && focused->isVisible()
                            ? focused->mapToGlobal(QPoint(0, focused->height()))
                            : mapToGlobal(QPoint(0, 0));
  openKanaMenu(corner);
  if (auto* menu = findChild<QMenu*>(QStringLiteral("kanaMenu")))
    menu->setActiveAction(menu->actions().value(0));
}

}  // namespace qtview
