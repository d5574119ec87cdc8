// The least a Qt Widgets program needs for each of the game's moving scenes, in a window of the
// main window's size over a picture: at each tick only the places that changed are repainted, one
// rectangle at a time, each sprite drawn from an image made once, beside a focused answer box.
// What the game's scenes cost beyond Qt itself.
//   board:  the fortune board's nine balls at the game's own speeds, a tick every 50 ms;
//   flying: two clouds drifting left at 10 and 20 twips a tick and a dove beating its wings (two
//           frames in turn), a tick every 100 ms.
// Usage: minimal_motion board|flying ZOOM
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int TwipsPerPixel = 15;

struct Sprite {
  enum Kind { Ball, Cloud, Dove } kind;
  int left, top, dx, dy;  // twips, and twips a tick
  const QImage* image;
};

class Motion : public QWidget {
 public:
  Motion(bool flying, int zoom) : zoom_(zoom) {
    setWindowTitle(QStringLiteral("MINIMAL_MOTION"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(368 * zoom, 257 * zoom);
    ground_ = QImage(370 * zoom, 270 * zoom, QImage::Format_RGB32);
    ground_.fill(QColor(0, 128, 255));
    flying ? makeSky() : makeBoard();
    // The answer box, which keeps the focus in both of the game's scenes, and the caret that Qt
    // blinks in it.
    auto* answer = new QLineEdit(this);
    answer->setGeometry(px(2280), px(3120), px(495), px(495));
    answer->setFocus();
    auto* timer = new QTimer(this);
    timer->setInterval(flying ? 100 : 50);
    connect(timer, &QTimer::timeout, this, [this] { tick(); });
    timer->start();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    for (const QRect& r : e->region()) {
      p.setClipRect(r);
      p.drawImage(r.topLeft(), ground_, r);
      for (const Sprite& s : sprites_) {
        if (place(s).intersects(r)) p.drawImage(place(s).topLeft(), *s.image);
      }
    }
  }

 private:
  int px(int twips) const { return twips * zoom_ / TwipsPerPixel; }
  QRect place(const Sprite& s) const {
    return QRect(QPoint(px(s.left), px(s.top)), s.image->size());
  }
  // An image of a size in twips with an ellipse of a colour on a clear ground.
  QImage blob(int widthTwips, int heightTwips, QColor colour, QRect inside) const {
    QImage image(px(widthTwips), px(heightTwips), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(inside.isNull() ? image.rect() : inside);
    return image;
  }
  void makeBoard() {
    images_.push_back(blob(255, 255, Qt::yellow, QRect(zoom_, zoom_, 13 * zoom_, 13 * zoom_)));
    // Where the balls start, and the game's own speeds.
    for (const auto& [left, top, dx, dy] : std::array<std::array<int, 4>, 9>{{{200, 200, 80, 150},
                                                                            {600, 300, 100, 110},
                                                                            {1000, 400, 100, 100},
                                                                            {1400, 500, -60, -120},
                                                                            {1800, 600, 100, 100},
                                                                            {2200, 700, -120, 80},
                                                                            {400, 1200, -60, 80},
                                                                            {1200, 1300, 130, 80},
                                                                            {2000, 1400, 100, 100}}}) {
      sprites_.push_back({Sprite::Ball, left, top, dx, dy, &images_[0]});
    }
  }
  void makeSky() {
    images_.reserve(3);
    images_.push_back(blob(1080, 510, Qt::white, {}));                          // a cloud
    images_.push_back(blob(630, 510, Qt::white, QRect(0, 0, px(630), px(300))));  // wings up
    images_.push_back(blob(630, 510, Qt::white, QRect(0, px(210), px(630), px(300))));  // down
    sprites_ = {{Sprite::Cloud, 2400, 360, -10, 0, &images_[0]},
                {Sprite::Cloud, 2040, 1320, -20, 0, &images_[0]},
                {Sprite::Dove, 1200, 720, 0, 0, &images_[1]}};
  }
  void step(Sprite& s) {
    switch (s.kind) {
      case Sprite::Ball:  // bounces off the walls
        if (s.left < 100 || s.left > 2550) s.dx = -s.dx;
        if (s.top < 100 || s.top > 1700) s.dy = -s.dy;
        s.left += s.dx;
        s.top += s.dy;
        break;
      case Sprite::Cloud:  // comes back from the right once it is out of sight
        s.left += s.dx;
        if (s.left < -960) s.left = 3000;
        break;
      case Sprite::Dove:
        s.image = s.image == &images_[1] ? &images_[2] : &images_[1];
        break;
    }
  }
  void tick() {
    for (Sprite& s : sprites_) {
      const QRect before = place(s);
      step(s);
      update(before | place(s));
    }
  }

  int zoom_;
  QImage ground_;
  std::vector<QImage> images_;
  std::vector<Sprite> sprites_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool flying = argc > 1 && std::strcmp(argv[1], "flying") == 0;
  const int zoom = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 4) : 1;
  Motion motion(flying, zoom);
  motion.show();
  // The game takes the keyboard when its window shows, and a desktop gives it to a new window, so
  // the caret blinks in both; without a window manager nothing would give it unasked.
  motion.activateWindow();
  return QApplication::exec();
}
