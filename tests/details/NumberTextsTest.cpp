/*
 * Tests the number texts shown in the two properties windows. These texts use a decimal comma, a
 * non-breaking space between thousands and "E" exponents. The tests also check the texts built
 * from scenery statistics, the texts for missing means, and the texts shown before any
 * computation.
 */
#include <gtest/gtest.h>

#include <limits>

#include "details/NumberTexts.h"
#include "details/SceneryPropertiesTexts.h"

namespace ktv {
namespace {

// By the cases, up to 15 significant digits are shown. 1e15 and numbers below 0.00001 switch to
// exponent form, and infinity reads "INF".
TEST(NumberTexts, GeneralFormOfADouble) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {12.5, "12,5"},
      {-3, "-3"},
      {-1234.25, "-1234,25"},
      {0.1, "0,1"},
      {1.0 / 3, "0,333333333333333"},
      {2.0 / 3, "0,666666666666667"},
      {0.00001, "0,00001"},
      {0.0000015, "1,5E-6"},
      {-0.0000015, "-1,5E-6"},
      {999999999999999, "999999999999999"},
      {1e15, "1E15"},
      {1.25e20, "1,25E20"},
      {123456.789, "123456,789"},
      {std::numeric_limits<double>::infinity(), "INF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GeneralNumberText(c.value), QString::fromUtf8(c.text)) << c.value;
  }
}

// Lengths get two decimals and the gradient one, so −0.04 shows as "0,0" without a sign. Area
// rounds to whole kilometres, so 999.5 becomes 1 000. Total length rounds to one decimal, so
// 999.96 becomes 1 000,0.
TEST(NumberTexts, FormatsOfTheTwoPropertiesWindows) {
  // Thousands are grouped with a non-breaking space.
  const struct {
    QString actual;
    const char* expected;
  } cases[] = {
      {TrackLengthText(12.5), "12,50m"},
      {TrackLengthText(1234.567), "1234,57m"},
      {TrackLengthText(0), "0,00m"},
      {TrackGradientText(7.06), "7,1‰"},
      {TrackGradientText(0.04), "0,0‰"},
      {TrackGradientText(-0.04), "0,0‰"},
      {TrackSpeedText(80), "80 km/h"},
      {AreaText(1234567.4), "1\u00a0234\u00a0567 km2"},
      {AreaText(0.4), "0 km2"},
      {AreaText(999.5), "1\u00a0000 km2"},
      {MemoryText(0.25), "0,25 MB"},
      {MemoryText(1234.5), "1\u00a0234,50 MB"},
      {TotalLengthText(1234.56), "1\u00a0234,6"},
      {TotalLengthText(999.96), "1\u00a0000,0"},
      {TotalLengthText(0), "0,0"},
      {MeanSpeedText(87), "87 km/h"},
      {MeanGradientText(3), "3‰"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
}

TEST(SceneryPropertiesTexts, FromStatisticsAndBeforeThem) {
  SceneryStatistics st;
  st.areaKm2 = 12.6;
  // These 3.5 MiB are expected as "3,50 MB".
  st.memoryBytes = 3 * 1024 * 1024 + 512 * 1024;
  st.tracks = {1500, 123456.0};
  st.roads = {2, 40.0};
  st.meanSpeedKmh = 87;
  st.meanGradientPermille = 4;
  const SceneryPropertiesTexts t = FormatSceneryStatistics(st, QStringLiteral("C:\\s\\a.scn"));
  EXPECT_EQ(t.fileName, QStringLiteral("C:\\s\\a.scn"));
  EXPECT_EQ(t.area, QStringLiteral("13 km2"));
  EXPECT_EQ(t.memory, QStringLiteral("3,50 MB"));
  EXPECT_EQ(t.tracks.count, QStringLiteral("1500"));
  // The length 123456 reads as "123,5", in thousands, and the roads' 40 reads as "0,0".
  EXPECT_EQ(t.tracks.length, QStringLiteral("123,5"));
  EXPECT_EQ(t.roads.length, QStringLiteral("0,0"));
  EXPECT_EQ(t.rivers.count, QStringLiteral("0"));
  EXPECT_EQ(t.meanSpeed, QStringLiteral("87 km/h"));
  EXPECT_EQ(t.meanGradient, QStringLiteral("4‰"));

  // Without track there are no means: they read as before the computation.
  st.meanSpeedKmh.reset();
  st.meanGradientPermille.reset();
  const SceneryPropertiesTexts none = FormatSceneryStatistics(st, {});
  EXPECT_EQ(none.meanSpeed, QStringLiteral("0 km/h"));
  EXPECT_EQ(none.meanGradient, QStringLiteral("0‰"));

  // These texts differ from formatted zeros: the memory reads "0,0 MB" and the length "0", not
  // "0,00 MB" and "0,0".
  const SceneryPropertiesTexts reset = ResetSceneryPropertiesTexts();
  EXPECT_EQ(reset.memory, QStringLiteral("0,0 MB"));
  EXPECT_EQ(reset.area, QStringLiteral("0 km2"));
  EXPECT_EQ(reset.tracks.length, QStringLiteral("0"));
}

}  // namespace
}  // namespace ktv
