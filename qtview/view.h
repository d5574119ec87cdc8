#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

#include "form/form.h"
#include "qtview/dispatcher.h"
#include "qtview/kana_texts.h"
#include "qtview/paint_cache.h"
#include "qtview/scale.h"

class QKeyEvent;

namespace qtview {

class FormWindow;

// Renders the game's forms with Qt: one top-level window per shown form, real widgets for the
// windowed controls, one QTimer per timer. Input becomes the model's events through the
// dispatcher; after each event every window is brought up to date with the model.
class View : public QObject {
  Q_OBJECT

 public:
  View(std::vector<form::Form*> forms, Dispatcher& dispatcher, Scale scale);

  // Whole zoom steps, 1 to 4, for both windows; a window that would not fit the screen at the
  // step takes the largest step that fits.
  static constexpr int MinZoom = 1;
  static constexpr int MaxZoom = 4;
  void setZoom(int step);
  int zoom() const { return zoom_; }
  // The largest step at which the main window sits comfortably in the screen's free area.
  int comfortableZoom() const;
  // The same for any window of this client area (twips), the game's or another shown before it.
  static int comfortableZoomFor(int clientWidth, int clientHeight);
  // The scale of the largest step up to this one at which a window of this client area fits the
  // screen's free area.
  static Scale fittingScale(int step, int clientWidth, int clientHeight);
  // Told of every zoom the view takes, to be kept with the save file.
  std::function<void(int)> onZoom;
  ~View() override;

  void sync();
  // Joins a step to those that run after each event, after every step joined before it. The
  // constructor joins the view's own, in this order: the windows brought up to date with the
  // model (sync), then the screen reader told what changed in them.
  void afterEachEvent(std::function<void()> step);
  FormWindow* windowOf(const form::Form& f) const;
  const std::vector<form::Form*>& forms() const { return forms_; }
  FormWindow* mainWindow() const { return forms_.empty() ? nullptr : windowOf(*forms_.front()); }
  Dispatcher& dispatcher() { return dispatcher_; }
  PaintCache& paintCache() { return paintCache_; }
  // The scale a form's window is drawn at.
  Scale scaleFor(const form::Form& f) const;
  // The kana display: while it is on, every text of both windows and of the game's boxes that
  // holds kanji shows its reading instead. Off unless the player switches it on.
  void setKana(bool on);
  bool kana() const { return paintCache_.kana != nullptr; }
  // Told of every switch of the kana display, to be kept with the save file.
  std::function<void(bool)> onKana;
  // Ends the program at once: no handler of the game runs after it.
  void endProgram();
  // Shows the main window in front of the others, and any box of the game open over it.
  void bringToFront();
  // The window a box of the game opens over: the active window while it is one of the game's that
  // shows, else the main window while it shows, else none. Never a window the game has hidden or
  // discarded: the window system may still call it the active one, and a discarded one waits for
  // its deletion, which would take an open box along.
  FormWindow* boxOwner() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void syncTimers();
  void followFocus(QWidget* now);
  bool zoomKey(const QKeyEvent& e);
  bool aimKey(form::Form& f, const QKeyEvent& e);

  std::vector<form::Form*> forms_;
  Dispatcher& dispatcher_;
  std::vector<std::function<void()>> afterEachEvent_;
  PaintCache paintCache_;  // outlives the windows, which are deleted first
  KanaTexts kanaTexts_;
  int zoom_;
  std::map<const form::Form*, QPointer<FormWindow>> windows_;
  // Each timer of the game with its clock and its count of starts at the last sync.
  struct Clock {
    form::Timer* timer;
    QTimer* clock;
    int starts;
  };
  std::vector<Clock> timers_;
};

}  // namespace qtview
