#pragma once
#include <QMessageBox>

// A message box of the game drawn at a window's zoom as the box it is at 1x, made larger: its
// text in the window's font, and its margins, spacings, buttons and icon as many times larger,
// with its lines broken where they break at 1x.
namespace qtview {

class ZoomedBox : public QMessageBox {
  Q_OBJECT

 public:
  ZoomedBox(Icon icon, const QString& title, const QString& text, QWidget* over, double zoom);
  double zoom() const { return zoom_; }

 protected:
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;

 private:
  // After the toolkit has sized the box for its own limits: the size of the 1x box, zoomed.
  void fitToZoom();
  double zoom_;
};

// Gives a box and all its parts the metrics of the zoom: margins, spacings, the buttons' least
// width and the indent beside the icon. Nothing at 1x.
void zoomBoxMetrics(QMessageBox& box, double zoom);

}  // namespace qtview
