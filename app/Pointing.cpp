/*
 * Converts between map and file coordinates, and writes positions and numbers with a decimal comma
 * for the status bar and tooltips, or with a decimal point for the clipboard. It also finds the
 * segment under the pointer. HitTest walks the shown layers in drawing order. It takes candidates
 * from the SceneryIndex when the index matches the list, and otherwise scans every segment. Each
 * candidate is first checked against MayReach's hull box and then measured with SegmentDistance,
 * which splits curves into straight pieces through PointAt. The SegmentHit it returns feeds
 * HeightAt and HitDescription.
 */
#include "Pointing.h"

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/Geometry.h"
#include "render/SceneryIndex.h"

namespace ktv {

namespace {

QString Decimal(double value, int decimals) {
  QString text = QString::number(value, 'f', decimals);
  text.replace(u'.', u',');
  // A result whose digits are all zero drops its minus sign, so -0.004 with two decimals shows
  // "0,00" and not "-0,00".
  if (text.startsWith(u'-') && text.mid(1).remove(u',').remove(u'0').isEmpty()) text.remove(0, 1);
  return text;
}

// Distance from p to the piece a..b and where along it the nearest point lies.
std::pair<double, double> PieceDistance(MapPoint p, MapPoint a, MapPoint b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double lengthSquared = dx * dx + dy * dy;
  // t is the projection of p onto a..b as a fraction of the piece's length. A zero-length piece
  // gives t 0, which is the distance to a. Clamping keeps the nearest point on the piece: for a
  // (0,0), b (10,0) and p (15,3), t 1.5 becomes 1 and the distance is hypot(5,3).
  double t = lengthSquared > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / lengthSquared : 0;
  t = std::clamp(t, 0.0, 1.0);
  return {std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy)), t};
}

// Distance from p to a segment's drawn line, and the parameter of the nearest point.
std::pair<double, double> SegmentDistance(const TrackSegment& s, MapPoint p, std::uint16_t steps) {
  if (!s.curved()) return PieceDistance(p, s.start(), s.end());
  // steps sample points make steps-1 pieces, and at least one. A steps value of 0 gives -1 here as
  // an int, so the max turns it into 1.
  const int pieces = std::max<int>(1, steps - 1);
  std::pair<double, double> best{std::numeric_limits<double>::infinity(), 0};
  MapPoint previous = s.start();
  for (int i = 1; i <= pieces; ++i) {
    const double t = static_cast<double>(i) / pieces;
    const MapPoint next = PointAt(s, t);
    const auto [d, u] = PieceDistance(p, previous, next);
    // The piece's own fraction u is mapped onto the whole curve's parameter: with 4 pieces, piece
    // 2 at u 0.5 gives 0.375.
    if (d < best.first) best = {d, (i - 1 + u) / pieces};
    previous = next;
  }
  return best;
}

// Whether the segment's hull (its end points and, for a curve, its control points) meets the
// box around the pointer. Unlike the map's visibility test, a curve that only bulges into the
// box counts: the pointer may rest on its bulge.
bool MayReach(const TrackSegment& s, MapPoint p, double tolerance) {
  double minX = std::min(s.x1, s.x2), maxX = std::max(s.x1, s.x2);
  double minY = std::min(s.y1, s.y2), maxY = std::max(s.y1, s.y2);
  if (s.curved()) {
    const CurveControls& c = *s.controls;
    // Control points are stored relative to their ends: c1 to the first end and c2 to the second.
    minX = std::min({minX, s.x1 + c.c1X, s.x2 + c.c2X});
    maxX = std::max({maxX, s.x1 + c.c1X, s.x2 + c.c2X});
    minY = std::min({minY, s.y1 + c.c1Y, s.y2 + c.c2Y});
    maxY = std::max({maxY, s.y1 + c.c1Y, s.y2 + c.c2Y});
  }
  // The pointer's box reaches `tolerance` on each side of the point.
  return p.X + tolerance >= minX && p.X - tolerance <= maxX && p.Y + tolerance >= minY &&
         p.Y - tolerance <= maxY;
}

QString KindName(SegmentKind kind) {
  switch (kind) {
    case SegmentKind::Track:
      return QStringLiteral("Tor");
    case SegmentKind::Road:
      return QStringLiteral("Droga");
    case SegmentKind::River:
      return QStringLiteral("Rzeka");
    case SegmentKind::Traction:
      return QStringLiteral("Trakcja");
  }
  return {};
}

QString FromWindows1250(std::string_view bytes) {
  // Names are kept as windows-1250 bytes and are decoded on each call.
  QStringDecoder decode("windows-1250");
  return decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace

MapPoint FileCoordinates(MapPoint map) {
  // Both conversions negate both axes, so each one is its own inverse.
  return {-map.X, -map.Y};
}

MapPoint MapCoordinates(MapPoint file) {
  return {-file.X, -file.Y};
}

QString CoordinatesText(MapPoint map) {
  const MapPoint f = FileCoordinates(map);
  // Map positions are single floats: from ten million metres on, their hundredths (and the
  // digits after the seventh) are noise, and a position of 1e30 written out would fill the
  // status bar.
  const auto coordinate = [](double v) {
    if (std::abs(v) < 1e7) return Decimal(v, 2);
    return QString::number(v, 'g', 7).replace(u'.', u',');
  };
  return QStringLiteral("x: %1  z: %2").arg(coordinate(f.X), coordinate(f.Y));
}

std::optional<double> ParseAuthorNumber(const QString& text) {
  QString t = text.trimmed();
  // A comma becomes a point, so "1,5" gives 1.5. A text with both marks, such as "1.234,5", fails
  // to parse, and any value that is not finite is rejected.
  t.replace(u',', u'.');
  bool ok = false;
  const double value = t.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<SegmentHit> HitTest(const Scenery& scenery, const SceneryIndex* index, MapPoint point,
                                  double tolerance, HitLayers layers, std::uint16_t curveSteps) {
  std::optional<SegmentHit> best;
  // A later segment at an equal distance replaces the current best, because of the <= test.
  const auto consider = [&](SegmentKind kind, const TrackSegment& s) {
    const auto [d, t] = SegmentDistance(s, point, curveSteps);
    // Later in drawing order wins a tie: it lies on top.
    if (d <= tolerance && (!best || d <= best->distance)) best = SegmentHit{kind, &s, d, t};
  };
  // The query box is the tolerance square around the point, in floats for the index.
  const FloatPoint a{static_cast<float>(point.X - tolerance),
                     static_cast<float>(point.Y - tolerance)};
  const FloatPoint b{static_cast<float>(point.X + tolerance),
                     static_cast<float>(point.Y + tolerance)};
  std::vector<std::uint32_t> candidates;
  // The layers in drawing order.
  const std::pair<SegmentKind, bool> order[] = {{SegmentKind::River, layers.river},
                                                {SegmentKind::Road, layers.road},
                                                {SegmentKind::Track, layers.track},
                                                {SegmentKind::Traction, layers.traction}};
  for (const auto& [kind, shown] : order) {
    if (!shown) continue;
    const SegmentList& list = scenery.list(kind);
    // The index is used only when its count for this kind equals the list's size. When
    // candidates() returns false, the whole list is scanned instead. The candidates are positions
    // in the list's reading-order storage.
    if (index && index->segmentCount(kind) == list.size() &&
        index->candidates(kind, a, b, candidates)) {
      const auto& storage = list.readingOrder();
      for (const std::uint32_t i : candidates) {
        if (MayReach(storage[i], point, tolerance)) consider(kind, storage[i]);
      }
      continue;
    }
    for (const TrackSegment& s : list) {
      if (MayReach(s, point, tolerance)) consider(kind, s);
    }
  }
  return best;
}

double HeightAt(const SegmentHit& hit) {
  // The height is interpolated linearly by the hit's parameter: h1 10, h2 20 and parameter 0.25
  // give 12.5.
  return hit.segment->h1 + hit.parameter * (hit.segment->h2 - hit.segment->h1);
}

QString HitDescription(const SegmentHit& hit, const Scenery& scenery, std::uint16_t curveSteps) {
  const TrackSegment& s = *hit.segment;
  QStringList lines;
  QString head = KindName(hit.kind);
  // The name is added only when the segment has one.
  if (!s.name().empty()) head += QStringLiteral(" ") + FromWindows1250(s.name());
  lines << head;
  if (hit.kind == SegmentKind::Track) {
    lines << QStringLiteral("Prędkość: %1 km/h").arg(s.speed);
  }
  lines << QStringLiteral("Długość: %1 m").arg(Decimal(SegmentLength(s, false, curveSteps), 2));
  if (hit.kind == SegmentKind::Track) {
    const float gradient = SegmentGradient(s, curveSteps);
    // A gradient that is not finite leaves the line out.
    if (std::isfinite(gradient))
      lines << QStringLiteral("Pochylenie: %1‰").arg(Decimal(gradient, 1));
    // Only the first trainset in list order whose track is this very segment is named.
    for (const Trainset& t : scenery.trainsetsInListOrder()) {
      if (t.track == &s) {
        lines << QStringLiteral("Skład: ") + FromWindows1250(t.name);
        break;
      }
    }
  }
  return lines.join(u'\n');
}

QString PositionClipboardText(MapPoint map, double height) {
  const MapPoint f = FileCoordinates(map);
  const auto plain = [](double v) {
    QString text = QString::number(v, 'f', 2);
    // A zero rounded from a negative value is written without its sign. Map point (10, -5) at
    // height 2 gives "-10.00 2.00 5.00": file x, height, file z.
    if (text == QStringLiteral("-0.00")) text = QStringLiteral("0.00");
    return text;
  };
  return plain(f.X) + u' ' + plain(height) + u' ' + plain(f.Y);
}

}  // namespace ktv
