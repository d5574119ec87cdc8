#pragma once
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "form/controls.h"
#include "qtview/kana_texts.h"

namespace qtview {

// What a caption's pixels depend on: its text, its font, its colour and alignment, and the size
// it is laid out in.
struct CaptionKey {
  std::string caption, face;
  double points, zoom;
  bool bold;
  form::Align align;
  form::Colour fore;
  int width, height;
  bool operator==(const CaptionKey&) const = default;
};

// Folds v into the hash h: the keys of the painted-image caches.
inline void mixHash(std::size_t& h, std::size_t v) {
  h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
}

struct CaptionKeyHash {
  std::size_t operator()(const CaptionKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.caption);
    for (std::size_t v : {std::hash<std::string>{}(k.face), std::hash<double>{}(k.points),
                          std::hash<double>{}(k.zoom), std::size_t(k.bold), std::size_t(k.align),
                          std::size_t(k.fore), std::size_t(k.width), std::size_t(k.height)}) {
      mixHash(h, v);
    }
    return h;
  }
};

// A caption laid out and drawn once, kept for the next paints: a ball or an eye repainted at every
// tick costs a copy of its pixels, not a layout of its text. The ink is where the caption's pixels
// are not clear, so that a clear label repaints only there.
struct Caption {
  QImage image;
  QRect ink;
};

// What a smoothed shape's pixels depend on.
struct ShapeLook {
  form::ShapeKind shape;
  bool filled;
  form::Colour fill, border;
  int width, height;
  bool operator==(const ShapeLook&) const = default;
};

// What the view draws once and copies at later paints: each picture at each zoom, the labels'
// captions and the smoothed shapes. The view owns it, so that it ends with the view, before the
// application whose pixmaps it holds.
struct PaintCache {
  std::map<std::pair<form::PictureId, double>, QPixmap> pictures;
  std::unordered_map<CaptionKey, Caption, CaptionKeyHash> captions;
  // What each label showed when last asked: a label asked at every tick finds its caption here
  // without building and hashing a key.
  std::unordered_map<const form::Label*, std::pair<CaptionKey, const Caption*>> lastCaptionOf;
  // One image per shape, so a shape that keeps changing its size takes no more.
  std::unordered_map<const form::Shape*, std::pair<ShapeLook, QImage>> shapes;
  // While the kana display is on: the readings the labels show instead of their captions.
  KanaTexts* kana = nullptr;
};

}  // namespace qtview
