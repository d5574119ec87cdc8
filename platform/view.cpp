#include "platform/view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/form_window.h"

namespace platform {

namespace {

// The character a key types, as the game's key handlers see it; 0 for keys that type none.
char32_t characterOf(const QKeyEvent& e) {
  if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return form::KeyEnter;
  const QString text = e.text();
  if (text.isEmpty()) return 0;
  const char32_t ch = text.toUcs4().value(0);
  return ch == 127 ? 0 : ch;
}

}  // namespace

View::View(std::vector<form::Form*> forms, Dispatcher& dispatcher, Scale scale)
    : forms_(std::move(forms)), dispatcher_(dispatcher), scale_(scale) {
  dispatcher_.afterEvent = [this] { sync(); };
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
  for (form::Form* f : forms_) {
    for (form::Timer* t : f->timers) {
      auto* q = new QTimer(this);
      q->setTimerType(Qt::PreciseTimer);
      connect(q, &QTimer::timeout, this, [this, t] {
        dispatcher_.run([t] {
          if (t->enabled) t->fire();
        });
      });
      timers_[t] = q;
    }
  }
}

View::~View() {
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
      window = new FormWindow(*f, *this);
      windows_[f] = window;
    }
    if (!window) continue;
    if (window->isVisible() != f->visible) window->setVisible(f->visible);
    window->sync();
  }
  syncTimers();
}

void View::syncTimers() {
  for (auto& [t, q] : timers_) {
    if (!t->enabled) {
      q->stop();
    } else if (!q->isActive() || q->interval() != t->interval) {
      q->start(std::max(1, t->interval));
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
  for (auto& [t, q] : timers_) q->stop();
  for (auto& [form, window] : windows_) {
    if (window) window->hide();
  }
  QCoreApplication::exit(0);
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
  char32_t ch = characterOf(*static_cast<QKeyEvent*>(event));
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

}  // namespace platform
