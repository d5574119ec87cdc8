#include "qtview/view.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "qtview/accessible.h"
#include "qtview/cures.h"
#include "qtview/form_window.h"
#include "qtview/keys.h"

namespace qtview {

namespace {

// The character a key types, as the game's key handlers see it; 0 for keys that type none.
char32_t characterOf(const QKeyEvent& e) {
  if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return form::KeyEnter;
  const QString text = e.text();
  if (text.isEmpty()) return 0;
  const char32_t ch = text.toUcs4().value(0);
  return ch == 127 ? 0 : ch;
}

// Room for a window's frame and title bar beside its client area.
const QSize FrameAllowance{16, 40};

}  // namespace

View::View(std::vector<form::Form*> forms, Dispatcher& dispatcher, Scale scale)
    : forms_(std::move(forms)),
      dispatcher_(dispatcher),
      zoom_(std::clamp(static_cast<int>(scale.zoom), MinZoom, MaxZoom)) {
  dispatcher_.afterEvent = [this] {
    for (const auto& step : afterEachEvent_) step();
  };
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
  for (form::Form* f : forms_) {
    for (form::Timer* t : f->timers) {
      auto* q = new QTimer(this);
      q->setTimerType(cures().coarseTimers ? Qt::CoarseTimer : Qt::PreciseTimer);
      connect(q, &QTimer::timeout, this, [this, t] {
        dispatcher_.run([t] {
          if (t->enabled) t->fire();
        });
      });
      timers_.push_back({t, q, 0});
    }
  }
  // The keyboard's and the screen reader's ways into the game, beside the mouse's.
  new Keys(*this);
  auto* screenReader = new Accessibility(*this);
  // After each event the windows take the model's state first, so that what the screen reader is
  // then told of is what the windows show.
  afterEachEvent([this] { sync(); });
  afterEachEvent([screenReader] { screenReader->tellWhatChanged(); });
}

View::~View() {
  dispatcher_.afterEvent = nullptr;
  qApp->removeEventFilter(this);
  for (auto& [form, window] : windows_) delete window.data();
}

FormWindow* View::windowOf(const form::Form& f) const {
  auto it = windows_.find(&f);
  return it == windows_.end() ? nullptr : it->second.data();
}

void View::sync() {
  for (form::Form* f : forms_) {
    FormWindow* window = windowOf(*f);
    if (window && !f->created) {
      windows_.erase(f);
      window->hide();
      window->deleteLater();
      window = nullptr;
    }
    if (!window && f->created && f->visible) {
      window = new FormWindow(*f, *this, scaleFor(*f));
      windows_[f] = window;
    }
    if (!window) continue;
    if (window->isVisible() != f->visible) window->setVisible(f->visible);
    window->sync();
  }
  syncTimers();
}

void View::afterEachEvent(std::function<void()> step) {
  afterEachEvent_.push_back(std::move(step));
}

Scale View::scaleFor(const form::Form& f) const {
  return fittingScale(zoom_, f.clientWidth, f.clientHeight);
}

Scale View::fittingScale(int step, int clientWidth, int clientHeight) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  for (; step > MinZoom; --step) {
    const Scale s{static_cast<double>(step)};
    if (s.px(clientWidth) + FrameAllowance.width() <= room.width() &&
        s.px(clientHeight) + FrameAllowance.height() <= room.height()) {
      return s;
    }
  }
  return Scale{static_cast<double>(MinZoom)};
}

int View::comfortableZoom() const {
  return comfortableZoomFor(forms_.front()->clientWidth, forms_.front()->clientHeight);
}

int View::comfortableZoomFor(int clientWidth, int clientHeight) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  for (int step = MaxZoom; step > MinZoom; --step) {
    const Scale s{static_cast<double>(step)};
    if ((s.px(clientWidth) + FrameAllowance.width()) * 4 <= room.width() * 3 &&
        (s.px(clientHeight) + FrameAllowance.height()) * 4 <= room.height() * 3) {
      return step;
    }
  }
  return MinZoom;
}

void View::setZoom(int step) {
  zoom_ = std::clamp(step, MinZoom, MaxZoom);
  for (auto& [form, window] : windows_) {
    if (window) window->rescale(scaleFor(*form));
  }
  if (onZoom) onZoom(zoom_);
}

void View::setKana(bool on) {
  paintCache_.kana = on ? &kanaTexts_ : nullptr;
  for (auto& [form, window] : windows_) {
    if (window) window->showTextsAgain();
  }
  if (onKana) onKana(on);
}

// Ctrl and "+" or "=" one step larger, Ctrl and "-" one smaller, Ctrl and "0" back to 1x. These
// keys go nowhere else.
bool View::zoomKey(const QKeyEvent& e) {
  if (!(e.modifiers() & Qt::ControlModifier)) return false;
  switch (e.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      setZoom(zoom_ + 1);
      return true;
    case Qt::Key_Minus:
      setZoom(zoom_ - 1);
      return true;
    case Qt::Key_0:
      setZoom(MinZoom);
      return true;
    default:
      return false;
  }
}

// While the keyboard's aim mark shows, the arrow keys move it, with Shift by longer steps. A shot
// held down shoots once, as a held mouse button clicks once.
bool View::aimKey(form::Form& f, const QKeyEvent& e) {
  if (!f.aim.shown()) return false;
  const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
  if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) return false;
  const bool shot = characterOf(e) == form::KeyEnter || characterOf(e) == form::KeySpace;
  if (shot) return e.isAutoRepeat();  // the first press shoots through the form's own keys
  int right = 0, down = 0;
  switch (e.key()) {
    case Qt::Key_Left:
      right = -1;
      break;
    case Qt::Key_Right:
      right = 1;
      break;
    case Qt::Key_Up:
      down = -1;
      break;
    case Qt::Key_Down:
      down = 1;
      break;
    default:
      return false;
  }
  dispatcher_.run([&] { f.moveAim(right, down, mods == Qt::ShiftModifier); });
  return true;
}

void View::syncTimers() {
  for (Clock& c : timers_) {
    const int starts = c.timer->starts();
    const bool startedAfresh = std::exchange(c.starts, starts) != starts;
    if (!c.timer->enabled) {
      c.clock->stop();
    } else if (startedAfresh || !c.clock->isActive()) {
      c.clock->start(std::max(1, int{c.timer->interval}));
    }
  }
}

void View::followFocus(QWidget* now) {
  if (!now) return;
  for (const auto& [form, window] : windows_) {
    if (!window || now->window() != window) continue;
    if (form::Control* c = window->controlOf(now)) const_cast<form::Form*>(form)->focus = c;
  }
}

void View::endProgram() {
  dispatcher_.end();
  for (Clock& c : timers_) c.clock->stop();
  for (auto& [form, window] : windows_) {
    if (window) window->hide();
  }
  QCoreApplication::exit(0);
}

FormWindow* View::boxOwner() const {
  const auto shown = [this](const QWidget* w) -> FormWindow* {
    if (!w) return nullptr;
    for (const auto& [form, window] : windows_) {
      if (window.data() == w && form->created && form->visible && window->isVisible()) {
        return window.data();
      }
    }
    return nullptr;
  };
  if (FormWindow* active = shown(QApplication::activeWindow())) return active;
  return shown(mainWindow());
}

void View::bringToFront() {
  if (FormWindow* main = windowOf(*forms_.front())) {
    if (main->isMinimized()) main->showNormal();
    main->raise();
    main->activateWindow();
  }
  if (QWidget* box = QApplication::activeModalWidget()) {
    box->raise();
    box->activateWindow();
  }
}

bool View::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  auto* window = qobject_cast<FormWindow*>(widget->window());
  if (!window) return false;
  // The window sees the key once, when it first reaches the focused control.
  QWidget* focused = QApplication::focusWidget();
  if (widget != (focused ? focused : window)) return false;
  const auto& key = *static_cast<QKeyEvent*>(event);
  if (zoomKey(key)) return true;
  if (aimKey(window->form(), key)) return true;
  char32_t ch = characterOf(key);
  if (ch == 0) return false;
  if (dispatcher_.busy()) return true;

  form::Control* target = window->controlOf(widget);
  bool typed = false;
  dispatcher_.run([&] { typed = window->form().routeKey(ch, target); });
  if (!typed || dispatcher_.ended()) return true;
  // Buttons do not act on Enter or Space by themselves: those keys belong to the drill.
  if (qobject_cast<QPushButton*>(widget) && (ch == form::KeyEnter || ch == form::KeySpace)) return true;
  return false;
}

}  // namespace qtview
