#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <cstdint>
#include <vector>

#include "render/StrokeWriter.h"

namespace ktv {
namespace {

constexpr QRgb kBackground = qRgb(10, 20, 30);

QPen SolidPen(QRgb color, int width = 1) {
  return QPen(QColor(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}
QPen DottedPen(QRgb color) {
  return QPen(QColor(color), 1, Qt::DotLine, Qt::FlatCap, Qt::RoundJoin);
}

// A stroke as the map draws it: a line (c1, c2 unused) or a cubic Bezier.
struct Stroke {
  QPen pen;
  bool curved;
  QPoint p1, c1, c2, p2;
};

QImage Background(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(kBackground);
  return picture;
}

// The strokes through the painter alone, one call each.
QImage PaintedAlone(const std::vector<Stroke>& strokes, int width, int height) {
  QImage picture = Background(width, height);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  for (const Stroke& s : strokes) {
    painter.setPen(s.pen);
    if (s.curved) {
      QPainterPath path;
      path.moveTo(s.p1);
      path.cubicTo(s.c1, s.c2, s.p2);
      painter.drawPath(path);
    } else {
      painter.drawLine(s.p1, s.p2);
    }
  }
  return picture;
}

QImage Written(const std::vector<Stroke>& strokes, int width, int height) {
  QImage picture = Background(width, height);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  StrokeWriter writer(painter, picture);
  const QPen* pen = nullptr;
  for (const Stroke& s : strokes) {
    if (pen == nullptr) {
      writer.setPen(s.pen);
    } else if (*pen != s.pen) {
      // A change of colour alone goes the short way, as the map does it.
      QPen recoloured = *pen;
      recoloured.setColor(s.pen.color());
      if (recoloured == s.pen) {
        writer.setColor(s.pen.color().rgb());
      } else {
        writer.setPen(s.pen);
      }
    }
    pen = &s.pen;
    if (s.curved) {
      writer.curve(s.p1, s.c1, s.c2, s.p2);
    } else {
      writer.line(s.p1, s.p2);
    }
  }
  writer.flush();
  return picture;
}

QPoint CurvePoint(int key, int i) {
  return {(key >> (2 * i)) & 1, (key >> (2 * i + 1)) & 1};
}

TEST(StrokeWriter, TinyStrokesGiveThePaintersPixelsAnywhereInThePicture) {
  constexpr int kWidth = 23, kHeight = 19;
  for (const QPen& pen : {SolidPen(qRgb(200, 30, 40)), DottedPen(qRgb(0, 90, 255))}) {
    // Every pattern was recorded: none is left to the painter.
    const StrokeWriter::Patterns* patterns = StrokeWriter::PatternsFor(pen);
    ASSERT_NE(patterns, nullptr);
    for (const auto& p : patterns->lines) EXPECT_GE(p.count, 0);
    for (const auto& p : patterns->curves) EXPECT_GE(p.count, 0);

    // Origins in the middle, near every edge and beyond them.
    std::vector<QPoint> origins;
    for (const int x : {-2, 0, 1, 3, 4, 5, 11, kWidth - 6, kWidth - 5, kWidth - 4, kWidth - 1}) {
      for (const int y : {-1, 0, 2, 4, 9, kHeight - 5, kHeight - 4, kHeight - 2, kHeight}) {
        origins.push_back({x, y});
      }
    }
    for (const QPoint o : origins) {
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          const std::vector<Stroke> line{{pen, false, o, {}, {}, o + QPoint(dx, dy)}};
          ASSERT_EQ(Written(line, kWidth, kHeight), PaintedAlone(line, kWidth, kHeight))
              << "line from " << o.x() << "," << o.y() << " by " << dx << "," << dy;
        }
      }
      for (int key = 0; key < 256; ++key) {
        const std::vector<Stroke> curve{{pen, true, o + CurvePoint(key, 0), o + CurvePoint(key, 1),
                                         o + CurvePoint(key, 2), o + CurvePoint(key, 3)}};
        ASSERT_EQ(Written(curve, kWidth, kHeight), PaintedAlone(curve, kWidth, kHeight))
            << "curve " << key << " at " << o.x() << "," << o.y();
      }
    }
  }
  // Wider pens have no patterns: the painter draws them.
  EXPECT_EQ(StrokeWriter::PatternsFor(SolidPen(qRgb(1, 2, 3), 2)), nullptr);
  EXPECT_EQ(StrokeWriter::PatternsFor(QPen(QColor(1, 2, 3), 1, Qt::DashLine)), nullptr);
}

// A fixed pseudo-random sequence, the same on every platform.
class Numbers {
 public:
  int below(int n) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
  }

 private:
  std::uint64_t state_ = 12345;
};

TEST(StrokeWriter, MixedStrokesKeepTheirOrderAndPixels) {
  // Tiny and longer strokes, some crossing the edges, in a few colours and pens that change
  // often: what the writer holds back or writes itself must come out as if drawn in order.
  constexpr int kWidth = 120, kHeight = 90;
  const QRgb colors[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(250, 250, 250)};
  Numbers n;
  std::vector<Stroke> strokes;
  QPen pen = SolidPen(colors[0]);
  for (int i = 0; i < 4000; ++i) {
    const int change = n.below(40);
    if (change == 0) {
      pen = DottedPen(colors[n.below(4)]);
    } else if (change == 1) {
      pen = SolidPen(colors[n.below(4)], 1 + n.below(4));
    } else if (change < 6) {
      pen.setColor(QColor(colors[n.below(4)]));
    }
    const int reach = n.below(3) == 0 ? 40 : 2;
    const QPoint p1(n.below(kWidth + 10) - 5, n.below(kHeight + 10) - 5);
    const auto near = [&] {
      return p1 + QPoint(n.below(reach) - reach / 2, n.below(reach) - reach / 2);
    };
    const bool curved = n.below(3) == 0;
    const QPoint c1 = curved ? near() : QPoint(), c2 = curved ? near() : QPoint();
    strokes.push_back({pen, curved, p1, c1, c2, near()});
  }
  EXPECT_EQ(Written(strokes, kWidth, kHeight), PaintedAlone(strokes, kWidth, kHeight));
}

}  // namespace
}  // namespace ktv
