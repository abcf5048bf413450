#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

class QPainter;

namespace ktv {

// The colour a marker picture is filled with and that is not copied onto the map.
inline constexpr QRgb kMarkerTransparent = qRgb(0, 128, 0);

// Markers are squares of round(16 * scale) pixels and are drawn only when larger than this.
// Larger ones are not drawn either: a marker picture that size could not even be allocated, and
// at such a zoom (over 2000 pixels per metre) one marker would cover the whole map.
inline constexpr int kMarkerMinSide = 8;
inline constexpr int kMarkerMaxSide = 32767;
int MarkerSide(double scale);
inline bool MarkersDrawnAt(int side) {
  return side > kMarkerMinSide && side <= kMarkerMaxSide;
}

// A speed-limit marker: a white triangle pointing down, outlined in black, with `number` in bold.
// A gradient marker: the triangle points up and the number is followed by "‰". The picture must be
// square; it is filled with kMarkerTransparent first.
void MakeSpeedMarker(int number, QImage& marker);
void MakeGradientMarker(int number, QImage& marker);

// The same markers drawn straight onto a picture with the square's top-left corner at `at`,
// leaving every pixel the marker picture would have left transparent untouched. Drawing them in
// place instead of copying a marker picture gives the same pixels and needs no picture of the
// marker's size, which can be very large when zoomed in deeply.
void DrawSpeedMarker(QPainter& painter, QPoint at, int side, int number);
void DrawGradientMarker(QPainter& painter, QPoint at, int side, int number);

}  // namespace ktv
