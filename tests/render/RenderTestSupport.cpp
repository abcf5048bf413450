/*
 * Provides the shared helpers for the render tests: it builds sceneries by hand, fills pictures
 * and counts pixels of a colour. A global test environment creates the GUI application before the
 * first test, because drawing text needs one.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include "render/HeadlessGui.h"

namespace ktv::test {

namespace {

// Text needs a QGuiApplication; every test of this executable may draw text.
class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { EnsureGuiApplication(); }
};

// Registering during static initialisation makes gtest call SetUp before any test runs, and gtest
// takes ownership of the environment object.
[[maybe_unused]] ::testing::Environment* const kGui =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

HandMadeScenery& HandMadeScenery::add(const Piece& p) {
  TrackSegment s;
  s.x1 = p.a.X;
  s.y1 = p.a.Y;
  s.x2 = p.b.X;
  s.y2 = p.b.Y;
  s.h1 = p.h1;
  s.h2 = p.h2;
  s.speed = p.speed;
  // Curve controls and the name are stored in the scenery's arena. The segment keeps what the
  // arena returns, plus the name length as an 8-bit count.
  if (p.controls) s.controls = scenery.arena.storeControls(*p.controls);
  if (!p.name.empty()) {
    s.nameBytes = scenery.arena.storeName(p.name);
    s.nameLength = static_cast<std::uint8_t>(p.name.size());
  }
  // The segment is appended at the back of the reading order of the list for the piece's kind.
  scenery.list(p.kind).readingOrder().push_back(s);
  return *this;
}

HandMadeScenery& HandMadeScenery::track(MapPoint a, MapPoint b, std::uint8_t speed) {
  Piece p;
  p.a = a;
  p.b = b;
  p.speed = speed;
  return add(p);
}

HandMadeScenery& HandMadeScenery::area(float minX, float minY, float maxX, float maxY) {
  scenery.extents = {minX, minY, maxX, maxY};
  // The view starts out equal to the extents, so a test can draw the whole area at once.
  scenery.view = scenery.extents;
  return *this;
}

QImage FilledPicture(int width, int height, QRgb color) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(color);
  return picture;
}

int CountColor(const QImage& picture, QRgb color) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y) {
    // Both sides are made opaque, so two colours with the same RGB match whatever their alpha.
    for (int x = 0; x < picture.width(); ++x) n += PixelAt(picture, x, y) == (color | 0xFF000000u);
  }
  return n;
}

}  // namespace ktv::test
