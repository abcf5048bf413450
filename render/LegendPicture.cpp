/*
 * Draws the legend into a fixed-size RGB32 picture. The map type selects the title, the value
 * range and the colour ramp, and these drive the bar and its labels. The ticks and the traction,
 * river and road samples follow for every type. LegendLabelsFor gives the inner labels by integer
 * division of the range.
 */
#include "LegendPicture.h"

#include <QPainter>
#include <QPen>

#include "CanvasText.h"
#include "RampColor.h"
#include "model/Numbers.h"

namespace ktv {

LegendLabels LegendLabelsFor(int minimum, int maximum) {
  // Integer division: for 40..160 the third is 40, giving 40, 80, 120, 160. For 0..10 it is 3,
  // giving 0, 3, 6, 10.
  const int third = (maximum - minimum) / 3;
  return {minimum, minimum + third, minimum + 2 * third, maximum};
}

namespace {

struct LegendLayout {
  QString title;
  int minimum, maximum;
  ColorRamp ramp;
  // These are the x positions of the two inner labels and the maximum label. The gradient type
  // moves them further right.
  int firstX, secondX, maximumX;
};

}  // namespace

QImage DrawLegend(MapType type, const SceneryRanges& r, const ColorScheme& colors) {
  QImage picture(kLegendWidth, kLegendHeight, QImage::Format_RGB32);
  picture.fill(kPaleYellow);
  QPainter p(&picture);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.setFont(CanvasFont());

  LegendLayout layout;
  // For Normal the layout is left default-constructed and this flag skips the title, bar and
  // labels.
  bool ramp = true;
  switch (type) {
    case MapType::Velocity:
      layout = {QStringLiteral("Tory - Vmax [km/h]:"),
                r.speedMin,
                r.speedMax,
                SpeedRamp(colors),
                29,
                54,
                78};
      break;
    case MapType::Hipsometric:
      layout = {QStringLiteral("Tory - Wysokość [m]:"),
                r.heightMin,
                r.heightMax,
                HipsometricRamp(colors),
                29,
                54,
                78};
      break;
    case MapType::Elevation:
      layout = {QStringLiteral("Tory - Wzniesi. [‰]:"),
                r.gradientMin,
                r.gradientMax,
                ElevationRamp(colors),
                29,
                56,
                81};
      break;
    case MapType::Normal:
      ramp = false;
      break;
  }
  if (ramp) {
    TextOut(p, 3, 0, layout.title);
    const LegendLabels labels = LegendLabelsFor(layout.minimum, layout.maximum);
    // On a flat range the inner labels would only repeat the minimum, so they are left out, and
    // the bar is drawn in the single Track colour.
    if (layout.maximum == layout.minimum) {
      p.setPen(QPen(QColor(colors.Track), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawLine(10, 17, 90, 17);
    } else {
      // The bar always shows the whole ramp, whatever the range.
      for (int x = 10; x <= 90; ++x) {
        // The ramp is evaluated over pixel columns 10..90 and not over data values, so one column
        // gives one colour.
        p.setPen(
            QPen(QColor(RampColor(layout.ramp, colors.Track, 10, 90, static_cast<float>(x))), 1));
        p.drawLine(x, 16, x, 19);
      }
    }
    p.setPen(QPen(Qt::black, 1));
    if (layout.maximum != layout.minimum) {
      TextOut(p, layout.firstX, 22, QString::number(labels.first));
      TextOut(p, layout.secondX, 22, QString::number(labels.second));
    }
    TextOut(p, 5, 22, QString::number(labels.minimum));
    TextOut(p, layout.maximumX, 22, QString::number(labels.maximum));
  }

  // The ticks are drawn for every map type, Normal included.
  p.setPen(QPen(Qt::black, 1));
  // Tick marks every 10 km/h from 40 to 160, longer every 20.
  for (int i = 40; i <= 160; i += 10) {
    // Twelve steps over 80 pixels: 40 maps to x = 10, 160 to x = 90, and 50 gives 6.67, rounded to
    // 7, so x = 17.
    const int x = static_cast<int>(RoundHalfEven((i - 40) / 120.0 * 80)) + 10;
    p.drawPoint(x, 19);
    p.drawPoint(x, 20);
    if (i % 20 == 0) {
      p.drawPoint(x, 21);
      p.drawPoint(x, 22);
    }
  }

  // The traction sample is three 2 x 2 dots.
  for (const int x : {12, 16, 20}) p.fillRect(x, 49, 2, 2, QColor(colors.Traction));
  TextOut(p, 35, 45, QStringLiteral("Trakcja"));
  p.fillRect(12, 60, 10, 10, QColor(colors.River));
  TextOut(p, 35, 60, QStringLiteral("Rzeka"));
  p.fillRect(12, 75, 10, 10, QColor(colors.Road));
  TextOut(p, 35, 75, QStringLiteral("Droga"));
  return picture;
}

}  // namespace ktv
