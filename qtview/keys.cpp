#include "qtview/keys.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

#include "qtview/access_text.h"
#include "qtview/form_window.h"
#include "qtview/look.h"
#include "qtview/view.h"
#include "qtview/widgets.h"

namespace qtview {

namespace {

// The letter or digit of a key pressed with Alt alone, as the model names keys; 0 for any other.
char32_t altKeyOf(const QKeyEvent& e) {
  if ((e.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return 0;
  const int k = e.key();
  if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)) return char32_t(k);
  return 0;
}

// The Menu key, and Shift+F10 for a keyboard without one: they open the kana display's menu.
bool opensMenu(const QKeyEvent& e) {
  const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
  return (e.key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
         (e.key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
}

bool pressesButton(const QKeyEvent& e) {
  if ((e.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  return e.key() == Qt::Key_Space || e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
}

}  // namespace

Keys::Keys(View& view) : QObject(&view), view_(view) { qApp->installEventFilter(this); }

Keys::~Keys() { qApp->removeEventFilter(this); }

bool Keys::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      return keyPress(watched, *static_cast<QKeyEvent*>(event));
    case QEvent::ToolTip:
      return toolTip(watched, *static_cast<QHelpEvent*>(event));
    default:
      return false;
  }
}

bool Keys::keyPress(QObject* watched, const QKeyEvent& e) {
  auto* widget = qobject_cast<QWidget*>(watched);
  auto* window = widget ? qobject_cast<FormWindow*>(widget->window()) : nullptr;
  if (!window) return false;
  // A key reaches the focused widget after its parents' filters: take it there, once.
  QWidget* focused = QApplication::focusWidget();
  if (widget != (focused ? focused : window)) return false;
  Dispatcher& dispatcher = view_.dispatcher();
  form::Form& form = window->form();
  if (opensMenu(e)) {
    if (!e.isAutoRepeat()) window->openKanaMenu();
    return true;
  }
  if (const char32_t key = altKeyOf(e)) {
    // A held key clicks once, as a held mouse button does.
    if (e.isAutoRepeat() || dispatcher.busy()) return true;
    bool carried = false;
    dispatcher.run([&] { carried = form.pressAccessKey(key); });
    // Alt+K, which no control of either window carries, is the kana display's switch, as the
    // K of its menu entry.
    if (!carried && key == U'K') view_.setKana(!view_.kana());
    return true;
  }
  auto* button = qobject_cast<ButtonWidget*>(widget);
  if (button && !form.onKeyPress && pressesButton(e)) {
    if (!e.isAutoRepeat()) dispatcher.run([&] { form.clickControl(button->button); });
    return true;
  }
  return false;
}

bool Keys::toolTip(QObject* watched, const QHelpEvent& e) {
  auto* widget = qobject_cast<QWidget*>(watched);
  auto* window = widget ? qobject_cast<FormWindow*>(widget->window()) : nullptr;
  if (!window) return false;
  const QPoint inWindow = widget == window ? e.pos() : widget->mapTo(window, e.pos());
  const form::Control* under = window->form().hitAt(window->scale().toTwips(inWindow)).control;
  // With the kana display on, a hint with kanji shows its reading, as the captions do.
  const QString hint = under ? window->shownText(hoverHint(*under).toStdString()) : QString();
  if (hint.isEmpty()) {
    QToolTip::hideText();
  } else {
    // In the window's face at its zoom, as the captions beside it.
    QToolTip::setFont(toQFont(window->form().font, window->form().font, window->scale()));
    QToolTip::showText(e.globalPos(), hint, widget);
  }
  return true;
}

}  // namespace qtview
