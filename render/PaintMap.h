#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ColorScheme.h"
#include "DisplayOptions.h"
#include "model/Scenery.h"

class QPainter;

namespace ktv {

class SceneryIndex;

enum class RunawayAnswer { Abort, Cancel, Ignore };

// The text of the box shown when a paint has visited an implausible number of segments.
inline constexpr std::string_view kRunawayMessage =
    "Wykryto błąd przetwarzania danych. Co uczynić?\n"
    "kliknij PRZERWIJ (ABORT) - aby zamknąć program,\n"
    "kliknij ANULUJ (CANCEL) - aby przerwać wykonywaną funkcję,\n"
    "kliknij IGNORUJ (IGNORE) - aby kontynuować działanie mimo to.";

// Counting visited segments in 32 bits, a paint asks at this count whether to go on.
inline constexpr std::uint32_t kRunawayLimit = 0xFFFFFFFFu;

// What a paint shows the user: the busy cursor, the status-bar text and the runaway box. The
// main window implements it with its cursor, status bar and a message box; the defaults do
// nothing and answer Cancel. All texts are UTF-8.
class PaintStatus {
 public:
  virtual ~PaintStatus() = default;
  // Around every paint that draws, also when it ends early or by an error.
  virtual void paintStarted() {}
  virtual void paintEnded() {}
  virtual void showStatus(std::string_view /*text*/) {}
  // Abort means: end the program at once with exit code 1, which the implementation does itself;
  // should it return, the paint ends as with Cancel. Ignore counts from 0 again and goes on.
  virtual RunawayAnswer runawayDetected(std::string_view /*message*/) {
    return RunawayAnswer::Cancel;
  }
};

// What was drawn, in drawing order, for tests and benchmarks that need to see inside a paint.
struct PaintTrace {
  struct Segment {
    SegmentKind kind;
    const TrackSegment* segment;
    QRgb color;
    int penWidth;
    QPoint p1, p2, c1, c2;  // pixels; c1 and c2 only for a curve
  };
  struct Marker {
    bool speed;  // false: gradient
    long long number;
    QPoint topLeft;
    std::size_t afterSegment;  // drawn right after segments[afterSegment]
  };
  std::vector<Segment> segments;
  std::vector<Marker> markers;
};

// Everything a paint reads besides the picture size and the view.
struct MapPaintContext {
  MapPaintContext(const Scenery& s, const ColorScheme& c) : scenery(s), colors(c) {}

  const Scenery& scenery;
  const ColorScheme& colors;
  DisplayOptions options;
  std::uint16_t curveSteps = 3;  // of the work mode, for visibility and gradients
  // The legend picture as last drawn (DrawLegend); blended when options.legendOnMap.
  const QImage* legend = nullptr;
  // The minimap picture as its owner last framed it; blended when options.miniMapOnMap. Framing
  // it to the view this paint will show (FittedView) is the caller's step, before the paint.
  const QImage* miniMapPicture = nullptr;
  // Optional spatial pre-selection. The caller passes it only while it was built from the
  // scenery as it is now (the document rebuilds it with every load).
  const SceneryIndex* index = nullptr;
  PaintStatus* status = nullptr;
  std::uint32_t runawayLimit = kRunawayLimit;
  PaintTrace* trace = nullptr;
};

enum class PaintOutcome {
  Painted,
  NothingToPaint,  // zero-width or zero-height view, or no pixels: nothing drawn, view unchanged
  Cancelled,       // the runaway box was answered Cancel (or Abort): the target is untouched
};

struct PaintResult {
  float scale = 0;  // pixels per metre; 0 when nothing was painted
  PaintOutcome outcome = PaintOutcome::NothingToPaint;
};

// What one paint is for. `highlightName` (Windows-1250 bytes, empty for none) paints the track of
// that name white; printMode gives a white background; miniMapMode draws every track in the
// Track colour and leaves out the scale bar, overlays and timing text.
struct PaintRequest {
  std::string_view highlightName;
  bool printMode = false;
  bool miniMapMode = false;

  // The main window's map and saved pictures.
  static PaintRequest Screen(std::string_view highlight = {}) { return {highlight, false, false}; }
  // Printed pages and the print preview: white background.
  static PaintRequest Print() { return {{}, true, false}; }
  // The minimap's rendering of the whole scenery.
  static PaintRequest MiniMap() { return {{}, false, true}; }
};

// The one drawing routine of the map, for the screen, the minimap, picture files and printing.
// Fits `view` to the width x height picture (written back; FittedView tells beforehand what it
// will be), composes the map off-screen and draws it onto `target` at (0, 0) in one step.
PaintResult PaintMap(QPainter& target, std::uint16_t width, std::uint16_t height,
                     SceneryExtents& view, const PaintRequest& request,
                     const MapPaintContext& context);

// PaintMap onto a picture, for callers without a painter of their own.
PaintResult PaintMap(QImage& target, SceneryExtents& view, const PaintRequest& request,
                     const MapPaintContext& context);

// The same paint composed straight into `picture` (32-bit, RGB32), with no second picture of its
// size: for the printed page, which at printer resolution is large. A cancelled paint leaves the
// picture part drawn.
PaintResult ComposeMap(QImage& picture, SceneryExtents& view, const PaintRequest& request,
                       const MapPaintContext& context);

// The view a paint of a width x height picture will show: `view` fitted to the picture's aspect,
// exactly as PaintMap fits it. Unchanged when the view or the picture has no area.
SceneryExtents FittedView(SceneryExtents view, int width, int height);

// Line widths in pixels at scale s: river round(15 s), road round(5 s), track round(1.435 s), the
// standard gauge; traction always 1. A width that rounds to 0 is 1.
int LayerPenWidth(SegmentKind kind, double scale);

}  // namespace ktv
