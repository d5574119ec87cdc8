// The least a Qt Widgets program needs to move the fortune board's nine balls: a window of the main
// window's size, a picture under the balls, each ball drawn from an image made once, and at each
// 50 ms tick only the places a ball left and reached repainted, one rectangle at a time. What the
// game's board figure costs beyond Qt itself.
// Usage: minimal_board ZOOM
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int BallTwips = 255;
constexpr int DiscPixels = 13;  // the ball's disc at 1x, inside its square

struct Ball {
  int left, top, dx, dy;  // twips
};

class Board : public QWidget {
 public:
  explicit Board(int zoom) : zoom_(zoom) {
    setWindowTitle(QStringLiteral("MINIMAL_BOARD"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(368 * zoom, 257 * zoom);
    ground_ = QImage(370 * zoom, 270 * zoom, QImage::Format_RGB32);
    ground_.fill(QColor(0, 128, 255));
    const int side = px(BallTwips);
    disc_ = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    disc_.fill(Qt::transparent);
    QPainter p(&disc_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::yellow);
    p.drawEllipse(QRect(zoom, zoom, DiscPixels * zoom, DiscPixels * zoom));
    p.end();
    auto* timer = new QTimer(this);
    timer->setInterval(50);
    connect(timer, &QTimer::timeout, this, [this] { tick(); });
    timer->start();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    for (const QRect& r : e->region()) {
      p.setClipRect(r);
      for (int top = r.top(); top <= r.bottom(); top += 64) {
        const QRect band(r.left(), top, r.width(), std::min(64, r.bottom() - top + 1));
        p.drawImage(band.topLeft(), ground_, band);
      }
      for (const Ball& b : balls_) {
        if (place(b).intersects(r)) p.drawImage(place(b).topLeft(), disc_);
      }
    }
  }

 private:
  int px(int twips) const { return twips * zoom_ / TwipsPerPixel; }
  QRect place(const Ball& b) const {
    return QRect(px(b.left), px(b.top), px(BallTwips), px(BallTwips));
  }
  void tick() {
    for (Ball& b : balls_) {
      const QRect before = place(b);
      if (b.left < 100 || b.left > 2550) b.dx = -b.dx;
      if (b.top < 100 || b.top > 1700) b.dy = -b.dy;
      b.left += b.dx;
      b.top += b.dy;
      update(before | place(b));
    }
  }

  int zoom_;
  QImage ground_, disc_;
  // Where the balls start, and the game's own speeds.
  std::array<Ball, 9> balls_{{{200, 200, 80, 150},
                              {600, 300, 100, 110},
                              {1000, 400, 100, 100},
                              {1400, 500, -60, -120},
                              {1800, 600, 100, 100},
                              {2200, 700, -120, 80},
                              {400, 1200, -60, 80},
                              {1200, 1300, 130, 80},
                              {2000, 1400, 100, 100}}};
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const int zoom = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 4) : 1;
  Board board(zoom);
  board.show();
  return QApplication::exec();
}
