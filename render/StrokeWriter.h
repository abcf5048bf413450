#pragma once

#include <QImage>
#include <QLine>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QRgb>
#include <array>
#include <cstddef>
#include <vector>

class QPainter;

namespace ktv {

// Draws the strokes of a map through a painter onto its 32-bit picture with exactly the pixels
// the painter alone gives, only faster.
//
// Most strokes of a whole-scenery view are tiny: a line to a neighbouring pixel, or a curve whose
// four points lie in a 2 x 2 pixel box. With a pen one pixel wide such a stroke always sets the
// same few pixels around it, wherever it lies away from the picture's edges. Those
// pixels are recorded once, by drawing every such stroke with QPainter itself, and from then on
// written straight into the picture. Other lines of a solid one-pixel pen go to the painter in
// batches: the painter draws each line of a batch as it would draw it alone. Everything else goes
// to the painter one stroke at a time.
//
// Order is kept where it shows: only lines of the current pen are held back, and strokes of one
// opaque colour give the same pixels in any order. Call flush() before anything else draws on the
// picture (the destructor flushes too).
class StrokeWriter {
 public:
  // `painter` is active on `picture` (Format_RGB32) with no transform, clip or antialiasing.
  StrokeWriter(QPainter& painter, QImage& picture);
  ~StrokeWriter();
  StrokeWriter(const StrokeWriter&) = delete;
  StrokeWriter& operator=(const StrokeWriter&) = delete;

  // The pen of the strokes that follow. Brush: none.
  void setPen(const QPen& pen);
  // Only the pen's colour changes (opaque, as every colour of a QRgb given to a pen is).
  void setColor(QRgb color);

  void line(QPoint p1, QPoint p2);
  // The cubic Bezier from p1 through the controls c1 and c2 to p2.
  void curve(QPoint p1, QPoint c1, QPoint c2, QPoint p2);

  // Draws the lines held back.
  void flush();

  // A stroke pattern: the pixels set, relative to the stroke's origin. An unusable pattern (one
  // the painter did not draw as a few opaque pixels near the origin) has count -1.
  static constexpr int kMaxPatternPixels = 8;
  struct Pattern {
    int count = -1;
    std::array<QPoint, kMaxPatternPixels> pixels{};
  };
  // The patterns of one pen: lines by (dx + 1) * 3 + (dy + 1) from p1; curves by the places of
  // p1, c1, c2 and p2 in their 2 x 2 box, two bits each from the lowest (x in the lower bit),
  // relative to the box's top-left corner.
  struct Patterns {
    std::array<Pattern, 9> lines;
    std::array<Pattern, 256> curves;
  };
  // The patterns of `pen`, recorded on first use; null for pens the writer leaves to the painter
  // (other than one pixel wide, solid with round caps or dotted with flat caps, opaque).
  static const Patterns* PatternsFor(const QPen& pen);

 private:
  struct Offsets {
    int count = -1;
    std::array<std::ptrdiff_t, kMaxPatternPixels> at{};
  };
  bool awayFromEdges(QPoint p) const;
  void write(const Offsets& offsets, QPoint origin);
  void usePen();

  QPainter& painter_;
  QRgb* bits_;
  std::ptrdiff_t pixelsPerLine_;
  int width_, height_;

  QPen pen_;
  bool painterHasPen_ = false;
  bool penColorStale_ = false;  // pen_ has yet to take the colour of pixel_
  bool batching_ = false;
  QRgb pixel_ = 0;
  const Patterns* patterns_ = nullptr;
  std::array<Offsets, 9> lineOffsets_;
  std::array<Offsets, 256> curveOffsets_;
  std::vector<QLine> batch_;
  QPainterPath path_;
};

}  // namespace ktv
