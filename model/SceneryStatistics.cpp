#include "SceneryStatistics.h"

#include <algorithm>
#include <cmath>

#include "Geometry.h"
#include "Numbers.h"

namespace ktv {

namespace {

ListTotals Totals(const SegmentList& list, std::uint16_t curveSteps) {
  ListTotals t;
  for (const TrackSegment& s : list) {
    ++t.count;
    t.lengthMetres += SegmentLength(s, false, curveSteps);
  }
  return t;
}

// The rounded mean of values of 0..255 weighted by lengths; none when there is no length or the
// lengths are not finite (a hand-made model may hold any coordinates).
std::optional<int> WeightedMean(double weightedSum, double totalLength) {
  if (!(totalLength > 0)) return std::nullopt;
  const double mean = RoundHalfEven(weightedSum / totalLength);
  if (!(mean >= 0 && mean <= 255)) return std::nullopt;
  return static_cast<int>(mean);
}

}  // namespace

SceneryStatistics ComputeSceneryStatistics(const Scenery& scenery, std::uint16_t curveSteps) {
  SceneryStatistics st;
  const SceneryExtents& e = scenery.extents;
  st.areaKm2 = (static_cast<double>(e.maxX) - e.minX) / 1000 * (static_cast<double>(e.maxY) - e.minY) / 1000;

  double memory = 0;
  for (const SegmentList* list : {&scenery.tracks, &scenery.roads, &scenery.rivers, &scenery.traction}) {
    for (const TrackSegment& s : *list) memory += s.nameLength + 63 + (s.curved() ? 32 : 0);
  }
  for (const Trainset& t : scenery.trainsets) {
    memory += static_cast<double>(t.name.size()) + 19;
    for (const Vehicle& v : t.vehicles) memory += static_cast<double>(v.name.size()) + 8;
  }
  st.memoryBytes = memory;

  double speedSum = 0, gradientSum = 0;
  for (const TrackSegment& s : scenery.tracks) {
    const SegmentMeasures measures = MeasureSegment(s, curveSteps);
    const double length = measures.length;
    ++st.tracks.count;
    st.tracks.lengthMetres += length;
    speedSum += s.speed * length;
    st.speedLengths[std::min<int>(s.speed, 160)] += length;
    double g = RoundHalfEven(measures.gradient);
    if (!(g <= 50)) g = 50;  // also a gradient that is not a number: a curve of no length
    if (!(g >= 0)) g = 0;
    gradientSum += g * length;
    st.gradientLengths[static_cast<std::size_t>(g)] += length;
  }
  st.meanSpeedKmh = WeightedMean(speedSum, st.tracks.lengthMetres);
  st.meanGradientPermille = WeightedMean(gradientSum, st.tracks.lengthMetres);
  st.roads = Totals(scenery.roads, curveSteps);
  st.rivers = Totals(scenery.rivers, curveSteps);
  st.traction = Totals(scenery.traction, curveSteps);
  return st;
}

}  // namespace ktv
