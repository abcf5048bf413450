#include "StrokeWriter.h"

#include <QPainter>
#include <algorithm>

namespace ktv {

namespace {

// Pattern pixels lie at most this far from their origin; a stroke is written from its pattern
// only where its points keep one pixel more than that from every edge, so that the painter would
// neither have clipped it nor drawn any of it outside the picture.
constexpr int kPatternReach = 3;
constexpr int kEdgeMargin = kPatternReach + 1;

// Lines held back before the painter is given them.
constexpr std::size_t kBatchLines = 1024;

QPoint CurvePoint(int key, int i) {
  return {(key >> (2 * i)) & 1, (key >> (2 * i + 1)) & 1};
}

// Draws one stroke with the pen in white onto black around the middle of a small picture, and
// keeps the pixels it set.
template <typename Draw>
StrokeWriter::Pattern Record(const QPen& pen, Draw&& draw) {
  constexpr int kSide = 4 * kPatternReach + 4;
  const QPoint origin(kSide / 2, kSide / 2);
  const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
  QImage picture(kSide, kSide, QImage::Format_RGB32);
  picture.fill(black);
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen recording = pen;
    recording.setColor(QColor(white));
    painter.setPen(recording);
    painter.setBrush(Qt::NoBrush);
    draw(painter, origin);
  }
  StrokeWriter::Pattern pattern;
  pattern.count = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const QRgb pixel = picture.pixel(x, y) | 0xFF000000u;
      if (pixel == black) continue;
      const QPoint at = QPoint(x, y) - origin;
      const bool near = std::max(std::abs(at.x()), std::abs(at.y())) <= kPatternReach;
      // Only whole pixels of the pen's colour, and not too many of them.
      if (pixel != white || !near || pattern.count == StrokeWriter::kMaxPatternPixels) return {};
      pattern.pixels[pattern.count++] = at;
    }
  }
  return pattern;
}

StrokeWriter::Patterns RecordPatterns(const QPen& pen) {
  StrokeWriter::Patterns patterns;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      patterns.lines[(dx + 1) * 3 + dy + 1] = Record(
          pen, [&](QPainter& p, QPoint origin) { p.drawLine(origin, origin + QPoint(dx, dy)); });
    }
  }
  QPainterPath path;
  for (int key = 0; key < 256; ++key) {
    patterns.curves[key] = Record(pen, [&](QPainter& p, QPoint origin) {
      path.clear();
      path.moveTo(origin + CurvePoint(key, 0));
      path.cubicTo(origin + CurvePoint(key, 1), origin + CurvePoint(key, 2),
                   origin + CurvePoint(key, 3));
      p.drawPath(path);
    });
  }
  return patterns;
}

}  // namespace

const StrokeWriter::Patterns* StrokeWriter::PatternsFor(const QPen& pen) {
  if (pen.widthF() != 1.0 || pen.isCosmetic() || pen.color().alpha() != 255 ||
      pen.brush().style() != Qt::SolidPattern || pen.joinStyle() != Qt::RoundJoin ||
      pen.dashOffset() != 0) {
    return nullptr;
  }
  if (pen.style() == Qt::SolidLine && pen.capStyle() == Qt::RoundCap) {
    static const Patterns solid =
        RecordPatterns(QPen(Qt::white, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return &solid;
  }
  if (pen.style() == Qt::DotLine && pen.capStyle() == Qt::FlatCap) {
    static const Patterns dotted =
        RecordPatterns(QPen(Qt::white, 1, Qt::DotLine, Qt::FlatCap, Qt::RoundJoin));
    return &dotted;
  }
  return nullptr;
}

StrokeWriter::StrokeWriter(QPainter& painter, QImage& picture)
    : painter_(painter),
      // The painter holds the picture unshared, so these are the pixels it paints.
      bits_(reinterpret_cast<QRgb*>(picture.bits())),
      pixelsPerLine_(picture.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(QRgb))),
      width_(picture.width()),
      height_(picture.height()) {
  batch_.reserve(kBatchLines);
}

StrokeWriter::~StrokeWriter() {
  flush();
}

void StrokeWriter::setPen(const QPen& pen) {
  flush();
  pen_ = pen;
  penColorStale_ = false;
  painterHasPen_ = false;
  // The painter draws the lines of one call with a one-pixel solid pen exactly as it would draw
  // each alone. Not so with dots: their pattern runs on from one line of a call to the next.
  batching_ = pen.widthF() <= 1 && pen.style() == Qt::SolidLine;
  pixel_ = pen.color().rgb() | 0xFF000000u;
  const Patterns* patterns = PatternsFor(pen);
  if (patterns == patterns_) return;
  patterns_ = patterns;
  if (!patterns_) return;
  const auto offsetsOf = [&](const Pattern& pattern) {
    Offsets offsets;
    offsets.count = pattern.count;
    for (int i = 0; i < pattern.count; ++i) {
      offsets.at[i] = pattern.pixels[i].y() * pixelsPerLine_ + pattern.pixels[i].x();
    }
    return offsets;
  };
  for (std::size_t i = 0; i < lineOffsets_.size(); ++i) {
    lineOffsets_[i] = offsetsOf(patterns_->lines[i]);
  }
  for (std::size_t i = 0; i < curveOffsets_.size(); ++i) {
    curveOffsets_[i] = offsetsOf(patterns_->curves[i]);
  }
}

void StrokeWriter::setColor(QRgb color) {
  flush();
  // The pen itself takes the colour only when the painter needs it: strokes written from
  // patterns need only the pixel.
  pixel_ = color | 0xFF000000u;
  penColorStale_ = true;
  painterHasPen_ = false;
}

bool StrokeWriter::awayFromEdges(QPoint p) const {
  return p.x() >= kEdgeMargin && p.y() >= kEdgeMargin && p.x() < width_ - kEdgeMargin &&
         p.y() < height_ - kEdgeMargin;
}

void StrokeWriter::write(const Offsets& offsets, QPoint origin) {
  QRgb* at = bits_ + origin.y() * pixelsPerLine_ + origin.x();
  for (int i = 0; i < offsets.count; ++i) at[offsets.at[i]] = pixel_;
}

void StrokeWriter::usePen() {
  if (painterHasPen_) return;
  if (penColorStale_) {
    pen_.setColor(QColor(pixel_));
    penColorStale_ = false;
  }
  painter_.setPen(pen_);
  painterHasPen_ = true;
}

void StrokeWriter::line(QPoint p1, QPoint p2) {
  if (patterns_) {
    const int dx = p2.x() - p1.x(), dy = p2.y() - p1.y();
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && awayFromEdges(p1) && awayFromEdges(p2)) {
      const Offsets& offsets = lineOffsets_[(dx + 1) * 3 + dy + 1];
      if (offsets.count >= 0) {
        write(offsets, p1);
        return;
      }
    }
  }
  if (batching_) {
    batch_.emplace_back(p1, p2);
    if (batch_.size() == kBatchLines) flush();
    return;
  }
  usePen();
  painter_.drawLine(p1, p2);
}

void StrokeWriter::curve(QPoint p1, QPoint c1, QPoint c2, QPoint p2) {
  if (patterns_) {
    const QPoint low(std::min({p1.x(), c1.x(), c2.x(), p2.x()}),
                     std::min({p1.y(), c1.y(), c2.y(), p2.y()}));
    const QPoint high(std::max({p1.x(), c1.x(), c2.x(), p2.x()}),
                      std::max({p1.y(), c1.y(), c2.y(), p2.y()}));
    if (high.x() - low.x() <= 1 && high.y() - low.y() <= 1 && awayFromEdges(low) &&
        awayFromEdges(high)) {
      int key = 0, shift = 0;
      for (const QPoint p : {p1, c1, c2, p2}) {
        key |= ((p.x() - low.x()) | (p.y() - low.y()) << 1) << shift;
        shift += 2;
      }
      const Offsets& offsets = curveOffsets_[key];
      if (offsets.count >= 0) {
        write(offsets, low);
        return;
      }
    }
  }
  // Lines held back are of the same pen, so the curve need not wait for them.
  usePen();
  path_.clear();
  path_.moveTo(p1);
  path_.cubicTo(c1, c2, p2);
  painter_.drawPath(path_);
}

void StrokeWriter::flush() {
  if (batch_.empty()) return;
  usePen();
  painter_.drawLines(batch_.data(), static_cast<int>(batch_.size()));
  batch_.clear();
}

}  // namespace ktv
