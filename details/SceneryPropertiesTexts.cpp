/*
 * Turns computed scenery statistics into the cell texts of the scenery properties window, and
 * supplies the texts shown before anything is computed.
 */
#include "SceneryPropertiesTexts.h"

#include "NumberTexts.h"

namespace ktv {

namespace {

ListTexts Format(const ListTotals& totals) {
  // The count is a plain integer. The length goes from metres to kilometres with one grouped
  // decimal: 1234567 m is 1234.567 km, which reads "1 234,6".
  return {QString::number(totals.count), TotalLengthText(totals.lengthMetres / 1000)};
}

}  // namespace

SceneryPropertiesTexts ResetSceneryPropertiesTexts() {
  SceneryPropertiesTexts t;
  const ListTexts zero{QStringLiteral("0"), QStringLiteral("0")};
  // Both count and length read a literal "0" here, whereas a computed zero length would read
  // "0,0".
  t.tracks = t.traction = t.roads = t.rivers = zero;
  t.meanSpeed = MeanSpeedText(0);
  t.meanGradient = MeanGradientText(0);
  t.area = QStringLiteral("0 km2");
  t.memory = QStringLiteral("0,0 MB");
  return t;
}

SceneryPropertiesTexts FormatSceneryStatistics(const SceneryStatistics& statistics,
                                               const QString& fileName) {
  SceneryPropertiesTexts t;
  t.fileName = fileName;
  t.area = AreaText(statistics.areaKm2);
  // Dividing twice by 1024 turns bytes into megabytes of 1024 × 1024 bytes: 2097152 bytes gives 2,
  // which reads "2,00 MB".
  t.memory = MemoryText(statistics.memoryBytes / 1024 / 1024);
  t.tracks = Format(statistics.tracks);
  t.traction = Format(statistics.traction);
  t.roads = Format(statistics.roads);
  t.rivers = Format(statistics.rivers);
  // Without track there is no mean: the texts stay as before the computation.
  t.meanSpeed = MeanSpeedText(statistics.meanSpeedKmh.value_or(0));
  t.meanGradient = MeanGradientText(statistics.meanGradientPermille.value_or(0));
  return t;
}

}  // namespace ktv
