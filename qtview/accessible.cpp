#include "qtview/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>
#include <set>
#include <vector>

#include "qtview/access_text.h"
#include "qtview/form_window.h"
#include "qtview/light_painter.h"
#include "qtview/view.h"
#include "qtview/widgets.h"

namespace qtview {

namespace {

class ContainerAccessible;

// Clicks a control for a screen reader's press, as a click of the player would, while it shows.
void pressFor(FormWindow& window, form::Control& c) {
  const auto* light = dynamic_cast<const form::LightControl*>(&c);
  if (light ? !light->takesMouse() : !c.visible) return;
  window.view().dispatcher().run([&] { window.form().clickControl(c); });
}

bool clickable(const form::Control& c) { return c.access.key != 0 || c.onClick; }

// A drawn control: it has no widget, so its object lives in the container's.
// What a drawn control and the status line share: an object inside a window or the play area,
// with no children of its own.
class LeafAccessible : public QAccessibleInterface {
 public:
  explicit LeafAccessible(ContainerAccessible& parent) : parent_(parent) {}
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  ContainerAccessible& parent_;
};

class DrawnAccessible : public LeafAccessible,
                        public QAccessibleActionInterface,
                        public QAccessibleValueInterface {
 public:
  DrawnAccessible(ContainerAccessible& parent, form::LightControl& c)
      : LeafAccessible(parent), control_(c) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return spokenName(control_);
    if (t == QAccessible::Description) return spokenDescription(control_);
    return {};
  }
  QRect rect() const override;
  QAccessible::Role role() const override {
    if (clickable(control_)) return QAccessible::Button;
    if (isBar()) return QAccessible::ProgressBar;
    return control_.kind() == form::LightKind::Label ? QAccessible::StaticText
                                                     : QAccessible::Graphic;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = control_.kind() == form::LightKind::Label || isBar() ? !control_.visible
                                                                       : !control_.takesMouse();
    s.readOnly = isBar();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface && isBar()) {
      return static_cast<QAccessibleValueInterface*>(this);
    }
    return t == QAccessible::ActionInterface && clickable(control_)
               ? static_cast<QAccessibleActionInterface*>(this)
               : nullptr;
  }
  bool isBar() const { return bool(control_.access.onValue); }
  QVariant currentValue() const override { return control_.access.onValue(); }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override {
    return control_.access.onMaximum ? control_.access.onMaximum() : 0;
  }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override;
  QStringList keyBindingsForAction(const QString&) const override {
    const QString key = keyName(control_);
    return key.isEmpty() ? QStringList() : QStringList{key};
  }

  form::LightControl& control() const { return control_; }

 private:
  form::LightControl& control_;
};

// The main window's notification: the last thing said at once whatever has the focus, a phrase's
// end. A screen reader says a notification as it shows.
class NewsAccessible : public LeafAccessible {
 public:
  explicit NewsAccessible(ContainerAccessible& parent) : LeafAccessible(parent) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? news : QString();
  }
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
  QString news;
};

std::set<ContainerAccessible*>& liveContainers() {
  static std::set<ContainerAccessible*> live;
  return live;
}

// A window or the play area with the drawn controls it holds as children after its widgets.
class ContainerAccessible : public QAccessibleWidget {
 public:
  ContainerAccessible(FormWindow& window, QWidget* host, form::Container& lights,
                      form::Control* self, QAccessible::Role role)
      : QAccessibleWidget(host, role), window_(window), self_(self) {
    for (form::LightControl* c : lights.lights) {
      if (c->access.exposed) drawn_.push_back(c);
    }
    if (self_ == &window_.form() && window_.form().onAnnouncement) {
      announcementsSeen_ = window_.form().announcements;
      news_ = new NewsAccessible(*this);
      newsId_ = QAccessible::registerAccessibleInterface(news_);
    }
    liveContainers().insert(this);
  }
  ~ContainerAccessible() override {
    liveContainers().erase(this);
    for (QAccessible::Id id : ids_) forget(id);
    if (news_) forget(newsId_);
  }

  FormWindow& formWindow() const { return window_; }
  QWidget* host() const { return widget(); }

  int childCount() const override {
    return widgetChildren() + int(drawn_.size()) + (news_ ? 1 : 0);
  }
  QAccessibleInterface* child(int index) const override {
    const std::vector<int> shown = shownWidgets();
    const int first = int(shown.size());
    if (index < 0) return nullptr;
    if (index < first) return QAccessibleWidget::child(shown[index]);
    if (index - first < int(drawn_.size())) return drawnAt(index - first);
    return index == childCount() - 1 ? news_ : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* iface) const override {
    if (iface && iface == news_) return childCount() - 1;
    for (std::size_t k = 0; k < interfaces_.size(); ++k) {
      if (interfaces_[k] == iface && iface) return widgetChildren() + int(k);
    }
    const std::vector<int> shown = shownWidgets();
    const int k = QAccessibleWidget::indexOfChild(iface);
    for (std::size_t n = 0; n < shown.size(); ++n) {
      if (shown[n] == k) return int(n);
    }
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    if (self_ && self_ != &window_.form()) {
      if (t == QAccessible::Name) return spokenName(*self_);
      if (t == QAccessible::Description) return spokenDescription(*self_);
    }
    return QAccessibleWidget::text(t);
  }

  // After an event: tells the screen reader what changed of what it has been shown.
  void refresh() {
    for (std::size_t k = 0; k < interfaces_.size(); ++k) {
      if (interfaces_[k] && interfaces_[k]->isBar()) {
        const int now = drawn_[k]->access.onValue();
        if (now != values_[k]) {
          values_[k] = now;
          QAccessibleValueChangeEvent e(interfaces_[k], now);
          QAccessible::updateAccessibility(&e);
        }
      }
      if (!interfaces_[k] || !drawn_[k]->access.onName) continue;
      const QString now = interfaces_[k]->text(QAccessible::Name);
      if (now != names_[k]) {
        names_[k] = now;
        QAccessibleEvent e(interfaces_[k], QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
      }
    }
    if (self_ && self_->access.onDescription) {
      const QString now = text(QAccessible::Description);
      if (now != description_) {
        description_ = now;
        QAccessibleEvent e(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&e);
      }
    }
    if (news_) sayNews();
  }

 private:
  // What the game asked to be said at once in the event, in one utterance so that no part cuts off
  // the one before it, as the window's notification showing anew. Not as a change of the focused
  // box's name or description: Qt 6.4 sends such a change with the object in place of the words,
  // and the screen reader of GNOME 43 then says nothing.
  void sayNews() {
    form::Form& form = window_.form();
    QStringList words;
    for (int remark : form.remarks) {
      if (!form.onRemark) break;
      if (QString w = QString::fromStdString(form.onRemark(remark)); !w.isEmpty()) words << w;
    }
    const bool ended = form.announcements != announcementsSeen_;
    if (ended) {
      announcementsSeen_ = form.announcements;
      words << QString::fromStdString(form.onAnnouncement());
    }
    if (words.isEmpty()) return;
    news_->news = words.join(QStringLiteral("。"));
    QAccessibleEvent e(news_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&e);
  }

  // The widgets' own children, as Qt counts them, less those that never show.
  std::vector<int> shownWidgets() const {
    std::vector<int> shown;
    for (int k = 0; k < QAccessibleWidget::childCount(); ++k) {
      QAccessibleInterface* c = QAccessibleWidget::child(k);
      auto* button = c ? qobject_cast<ButtonWidget*>(c->object()) : nullptr;
      if (!button || !button->button.access.concealed) shown.push_back(k);
    }
    return shown;
  }
  int widgetChildren() const { return int(shownWidgets().size()); }

  // The object of a drawn control, made when first asked for; Qt's cache owns it from then on.
  DrawnAccessible* drawnAt(int k) const {
    if (interfaces_.empty()) {
      interfaces_.assign(drawn_.size(), nullptr);
      ids_.assign(drawn_.size(), 0);
      names_.assign(drawn_.size(), QString());
      values_.assign(drawn_.size(), 0);
    }
    if (!interfaces_[k]) {
      interfaces_[k] = new DrawnAccessible(const_cast<ContainerAccessible&>(*this), *drawn_[k]);
      ids_[k] = QAccessible::registerAccessibleInterface(interfaces_[k]);
      names_[k] = interfaces_[k]->text(QAccessible::Name);
      if (interfaces_[k]->isBar()) values_[k] = drawn_[k]->access.onValue();
    }
    return interfaces_[k];
  }
  static void forget(QAccessible::Id id) {
    if (id && QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
  }

  FormWindow& window_;
  form::Control* self_;  // the picture box, or the form itself
  std::vector<form::LightControl*> drawn_;
  mutable std::vector<DrawnAccessible*> interfaces_;
  mutable std::vector<QAccessible::Id> ids_;
  mutable std::vector<QString> names_;
  mutable std::vector<int> values_;
  QString description_;
  NewsAccessible* news_ = nullptr;
  QAccessible::Id newsId_ = 0;
  int announcementsSeen_ = 0;
};

bool LeafAccessible::isValid() const { return parent_.isValid(); }
QWindow* LeafAccessible::window() const { return parent_.window(); }
QAccessibleInterface* LeafAccessible::parent() const { return &parent_; }
void DrawnAccessible::doAction(const QString& name) {
  if (name == pressAction()) pressFor(parent_.formWindow(), control_);
}

QRect DrawnAccessible::rect() const {
  const Scale& s = parent_.formWindow().scale();
  QRect r = s.rect(control_.left, control_.top, control_.width, control_.height);
  QWidget* host = parent_.host();
  if (auto* box = qobject_cast<PictureBoxWidget*>(host); box && box->box.border) {
    r.translate(frameWidth(s), frameWidth(s));
  }
  return {host->mapToGlobal(r.topLeft()), r.size()};
}

QRect NewsAccessible::rect() const { return parent_.rect(); }

// A push button of the game: named from the model, and pressed through it as a click would.
class ButtonAccessible : public QAccessibleWidget {
 public:
  ButtonAccessible(ButtonWidget& w, FormWindow& window)
      : QAccessibleWidget(&w, QAccessible::Button), button_(w), window_(window) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return spokenName(button_.button);
    if (t == QAccessible::Description) return spokenDescription(button_.button);
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) {
      pressFor(window_, button_.button);
    } else {
      QAccessibleWidget::doAction(name);
    }
  }

 private:
  ButtonWidget& button_;
  FormWindow& window_;
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
  if (auto* w = qobject_cast<FormWindow*>(object)) {
    return new ContainerAccessible(*w, w, w->form(), &w->form(), QAccessible::Window);
  }
  auto* widget = qobject_cast<QWidget*>(object);
  auto* window = widget ? qobject_cast<FormWindow*>(widget->window()) : nullptr;
  if (!window) return nullptr;
  if (auto* box = qobject_cast<PictureBoxWidget*>(object)) {
    return new ContainerAccessible(*window, box, box->box, &box->box, QAccessible::Canvas);
  }
  if (auto* button = qobject_cast<ButtonWidget*>(object))
    return new ButtonAccessible(*button, *window);
  return nullptr;
}

}  // namespace

Accessibility::Accessibility(View& view) : QObject(&view), view_(view) {
  static const bool installed = [] {
    QAccessible::installFactory(interfaceFor);
    return true;
  }();
  (void)installed;
}

// Qt makes the windows' objects for its own updates also when no screen reader listens, and
// telling nobody what changed would cost a look at every spoken text after every event.
void Accessibility::tellWhatChanged() {
  if (listening()) {
    for (ContainerAccessible* c : liveContainers()) c->refresh();
  }
  for (form::Form* f : view_.forms()) f->remarks.clear();
}

}  // namespace qtview
