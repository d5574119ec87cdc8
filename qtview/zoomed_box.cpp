#include "qtview/zoomed_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QScreen>
#include <QSpacerItem>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <map>

namespace qtview {

namespace {

// The widest a box's text runs on one line at 1x before the toolkit breaks it, and the room
// kept beside a box for its frame.
constexpr int OneLineLimitPx = 500;
constexpr int FrameAllowancePx = 16;
// The least width of a button with a caption, at 1x.
constexpr int ButtonLeastWidthPx = 80;

int times(int pixels, double zoom) { return static_cast<int>(std::lround(pixels * zoom)); }

// The application's style with every pixel measure made larger by the zoom.
class ZoomStyle : public QProxyStyle {
 public:
  ZoomStyle(double zoom)
      : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), zoom_(zoom) {}

  int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
    const int base = QProxyStyle::pixelMetric(m, o, w);
    return base > 0 ? times(base, zoom_) : base;
  }
  QSize sizeFromContents(ContentsType t, const QStyleOption* o, const QSize& contents,
                         const QWidget* w) const override {
    QSize s = QProxyStyle::sizeFromContents(t, o, contents, w);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(o);
    if (t == CT_PushButton && button && !button->text.isEmpty()) {
      s.setWidth(std::max(s.width(), times(ButtonLeastWidthPx, zoom_)));
    }
    return s;
  }

 private:
  double zoom_;
};

// One style for each zoom, for the whole run: a box's parts keep using it while they go.
QStyle* styleFor(double zoom) {
  static std::map<double, ZoomStyle*> styles;
  auto& style = styles[zoom];
  if (!style) {
    style = new ZoomStyle(zoom);
    style->setParent(qApp);
  }
  return style;
}

// The box lays its text out beside a fixed indent that the style does not give.
void zoomIndent(QMessageBox& box, double zoom) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  for (int i = 0; i < grid->count(); ++i) {
    if (QSpacerItem* spacer = grid->itemAt(i)->spacerItem()) {
      const QSize at1x = spacer->sizeHint();
      spacer->changeSize(times(at1x.width(), zoom), at1x.height(), QSizePolicy::Fixed,
                         QSizePolicy::Fixed);
    }
  }
  grid->invalidate();
}

}  // namespace

void zoomBoxMetrics(QMessageBox& box, double zoom) {
  if (zoom == 1.0) return;
  QStyle* style = styleFor(zoom);
  // The icon is kept and put back: a new style gives the box the style's own.
  auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
  const QPixmap picture = icon ? icon->pixmap() : QPixmap();
  box.setStyle(style);
  for (QWidget* part : box.findChildren<QWidget*>()) part->setStyle(style);
  if (icon && !picture.isNull()) icon->setPixmap(picture);
  zoomIndent(box, zoom);
}

ZoomedBox::ZoomedBox(Icon icon, const QString& title, const QString& text, QWidget* over,
                     double zoom)
    : QMessageBox(icon, title, text, QMessageBox::NoButton, over), zoom_(zoom) {}

void ZoomedBox::showEvent(QShowEvent* e) {
  QMessageBox::showEvent(e);
  if (zoom_ != 1.0) fitToZoom();
}

// The toolkit sizes the box again at every request of its layout, for its own limits.
bool ZoomedBox::event(QEvent* e) {
  const bool taken = QMessageBox::event(e);
  if (e->type() == QEvent::LayoutRequest && zoom_ != 1.0 && isVisible()) fitToZoom();
  return taken;
}

void ZoomedBox::fitToZoom() {
  auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  QLayout* grid = layout();
  if (!label || !grid) return;
  const QPoint middle = geometry().center();
  // Where the text's lines would break at 1x, they break here at the zoom's width of it.
  label->setWordWrap(false);
  grid->activate();
  int width = grid->totalMinimumSize().width();
  const int limit = times(OneLineLimitPx, zoom_);
  if (width > limit) {
    label->setWordWrap(true);
    grid->activate();
    width = std::max(limit, grid->totalMinimumSize().width());
  }
  const QRect room = screen() ? screen()->availableGeometry() : QRect();
  if (!room.isEmpty()) width = std::min(width, room.width() - FrameAllowancePx);
  grid->activate();
  const int height = grid->hasHeightForWidth() ? grid->totalHeightForWidth(width)
                                               : grid->totalMinimumSize().height();
  setFixedSize(width, height);
  QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
  // Where the toolkit placed it, about its middle, and all of it on the screen.
  QPoint at = pos() + middle - geometry().center();
  if (!room.isEmpty()) {
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - width)));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height)));
  }
  move(at);
}

}  // namespace qtview
