#pragma once

#include <QImage>
#include <QRgb>
#include <optional>
#include <string>
#include <string_view>

#include "model/Scenery.h"
#include "render/ColorScheme.h"
#include "render/PaintMap.h"

namespace ktv::test {

// A scenery put together segment by segment, for pictures whose pixels can be worked out by hand.
// Segments are added in reading order (the newest ends at the head of its list).
class HandMadeScenery {
 public:
  struct Piece {
    SegmentKind kind = SegmentKind::Track;
    MapPoint a, b;
    std::uint8_t speed = 160;
    double h1 = 0, h2 = 0;
    std::optional<CurveControls> controls;
    std::string name;
  };

  HandMadeScenery& add(const Piece& piece);
  HandMadeScenery& track(MapPoint a, MapPoint b, std::uint8_t speed = 160);
  // Extents and view set to the rectangle; ranges as given.
  HandMadeScenery& area(float minX, float minY, float maxX, float maxY);

  Scenery scenery;
};

// Records what a paint shows the user.
class RecordingStatus : public PaintStatus {
 public:
  void paintStarted() override { ++started; }
  void paintEnded() override { ++ended; }
  void showStatus(std::string_view text) override { texts.emplace_back(text); }
  RunawayAnswer runawayDetected(std::string_view message) override {
    questions.emplace_back(message);
    return answer;
  }

  int started = 0, ended = 0;
  std::vector<std::string> texts;
  std::vector<std::string> questions;
  RunawayAnswer answer = RunawayAnswer::Cancel;
};

// A picture of the given size filled with one colour.
QImage FilledPicture(int width, int height, QRgb color);

// How many pixels of the picture have exactly this colour (alpha ignored).
int CountColor(const QImage& picture, QRgb color);
inline QRgb PixelAt(const QImage& picture, int x, int y) {
  return picture.pixel(x, y) | 0xFF000000u;
}

}  // namespace ktv::test
