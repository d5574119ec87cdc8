// The kana display in the view: the switch on the windows' bare surface, and the texts Qt shows
// itself (titles, buttons) in their readings. The labels' readings are painted by the light
// painter; the game's records and controls keep their own texts throughout.
#include <QContextMenuEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionButton>

#include "qtview/form_window.h"
#include "qtview/view.h"
#include "qtview/widgets.h"

namespace platform {

void View::setKana(bool on) {
  paintCache_.kana = on ? &kanaTexts_ : nullptr;
  for (auto& [form, window] : windows_) {
    if (window) window->showTextsAgain();
  }
  if (onKana) onKana(on);
}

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
  // handler of the game there.
  const bool bare = e->reason() == QContextMenuEvent::Mouse && !childAt(e->pos()) &&
                    form_.hitAt(scale_.toTwips(e->pos())).control == &form_ && !form_.onMouseDown &&
                    !form_.onClick && !view_.dispatcher().busy();
  if (!bare) {
    e->ignore();
    return;
  }
  e->accept();
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("kanaMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setFont(font());  // the window's font at its zoom
  QAction* kana = menu->addAction(QStringLiteral("かなで ひょうじ"));
  kana->setCheckable(true);
  kana->setChecked(view_.kana());
  connect(kana, &QAction::toggled, this, [this](bool on) { view_.setKana(on); });
  menu->popup(e->globalPos());
}

}  // namespace platform
