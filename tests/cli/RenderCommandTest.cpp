/*
 * Tests the render command in process by calling RunRenderCommand and ParseRenderArguments
 * directly and capturing standard output and error with googletest. One test instead runs ktv-tool
 * end to end. The tests check that each supported picture format is written with its leading bytes
 * and decodes to the requested size, and that display options change the expected regions of the
 * picture. They also check that a track with no width is drawn in the middle, how arguments parse
 * and default, and that each mistake gives one prefixed line, a status of 1, 2, 3 or 64, and no
 * file. Pixel checks assume the background is qRgb(0, 128, 0).
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>

#include "cli/Commands.h"
#include "cli/RenderCommand.h"
#include "tests/cli/ToolRun.h"
#include "tests/support/Fixtures.h"

namespace fs = std::filesystem;

namespace ktv::cli {
namespace {

using test::ExamplePath;
using test::FixturePath;
using test::TempFolder;

// Exit status and captured standard output and error of one RunRenderCommand call.
struct RunResult {
  int status;
  std::string out, err;
};

// Both streams are captured before the call and read back after it, so anything the command
// prints, even on failure, lands in the result instead of the test log.
RunResult RunRender(std::vector<std::string> args) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = RunRenderCommand(args);
  return {status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

std::string Example() {
  return ExamplePath("przyklad.scn").string();
}

// Each case writes one file and checks that the command prints nothing. It compares the file's
// first bytes with the format's signature and decodes the bytes with Qt in that format, which must
// succeed and give 800x600 since no size is given.
TEST(RenderCommand, WritesEveryFormatSilently) {
  TempFolder folder;
  struct Case {
    const char* name;
    std::vector<std::string> extra;
    const char* signature;
    const char* qtFormat;
  };
  const Case cases[] = {
      {"mapa.bmp", {}, "BM", "BMP"},
      {"mapa.gif", {}, "GIF8", "GIF"},
      {"mapa.jpg", {}, "\xFF\xD8\xFF", "JPEG"},
      {"mapa.JPEG", {}, "\xFF\xD8\xFF", "JPEG"},
      {"mapa.png", {}, "\x89PNG", "PNG"},
      // A name without a known extension is written as named, in the format of the option.
      {"gif-bez-rozszerzenia", {"--format", "gif"}, "GIF8", "GIF"},
      {"mapa.v2", {"--format", "png"}, "\x89PNG", "PNG"},
      {"mapa.Png", {"--format", "png"}, "\x89PNG", "PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = folder.path() / c.name;
    std::vector<std::string> args{Example(), "--out", out.string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const RunResult run = RunRender(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const std::string bytes = test::ReadFileBytes(out);
    EXPECT_EQ(bytes.substr(0, std::strlen(c.signature)), c.signature);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                     static_cast<int>(bytes.size()), c.qtFormat));
    EXPECT_EQ(decoded.size(), QSize(800, 600));  // a fresh installation's size
  }
}

// Each option is checked by comparing the region it should affect with the same region of a plain
// 320x200 render of the example.
TEST(RenderCommand, OptionsReachThePicture) {
  TempFolder folder;
  const auto render = [&](std::vector<std::string> extra) {
    const fs::path out = folder.path() / "mapa.png";
    std::vector<std::string> args{Example(), "--out", out.string(), "--size", "320x200"};
    args.insert(args.end(), extra.begin(), extra.end());
    const RunResult run = RunRender(args);
    EXPECT_EQ(run.status, 0) << run.err;
    QImage picture(QString::fromStdString(out.string()));
    return picture.convertToFormat(QImage::Format_RGB32);
  };
  const QImage plain = render({});
  EXPECT_EQ(plain.size(), QSize(320, 200));
  const QRgb green = qRgb(0, 128, 0);
  // Column 300 at row 100 lies clear of the track drawing in the plain render and shows the
  // background.
  EXPECT_EQ(plain.pixel(300, 100), green);
  // The legend must change the 100x85 area at (15,20), and the minimap the 160x120 area at
  // (160,15).
  EXPECT_NE(render({"--legend"}).copy(15, 20, 100, 85), plain.copy(15, 20, 100, 85));
  EXPECT_NE(render({"--minimap"}).copy(160, 15, 160, 120), plain.copy(160, 15, 160, 120));
  EXPECT_NE(render({"--type", "normal"}), plain);
  EXPECT_NE(render({"--view", "-50,-50,50,50"}), plain);
  // Without layers only the background, the scale bar and the title remain.
  const QImage empty = render({"--layers", ""});
  // With no layers, rows 20 to 159 across the full width must all be background: 140 rows of 320
  // pixels, so 44800 matching pixels.
  int background = 0;
  for (int y = 20; y < 160; ++y) {
    for (int x = 0; x < 320; ++x) background += empty.pixel(x, y) == green;
  }
  EXPECT_EQ(background, 140 * 320);
  // Opaque overlays differ from blended ones.
  EXPECT_NE(render({"--opaque"}).copy(15, 170, 100, 16), plain.copy(15, 170, 100, 16));
}

TEST(RenderCommand, ALineWithoutWidthIsDrawnInTheMiddle) {
  // One straight track running north-south: its extents have no width.
  TempFolder folder;
  const fs::path scenery = folder.write(
      "linia.scn",
      "node -1 0 tor1 track normal 100 1.435 0.25 20 25 0 flat vis\nr.bmp 4 g.bmp 0.2 0.5 1.1\n"
      "0 0 0 0\n0 0 0\n0 0 0\n0 0 100 0\n0\nvelocity 80\nendtrack\n");
  const fs::path out = folder.path() / "linia.png";
  const auto render = [&](std::vector<std::string> extra) {
    std::vector<std::string> args{scenery.string(), "--out", out.string(), "--size", "320x200"};
    args.insert(args.end(), extra.begin(), extra.end());
    const RunResult run = RunRender(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return QImage(QString::fromStdString(out.string())).convertToFormat(QImage::Format_RGB32);
  };
  const QRgb green = qRgb(0, 128, 0);
  const QImage map = render({});
  // 104 m high with the margin, so about 1.9 pixels per metre: the track runs down the middle
  // column, and beside it there is only the background.
  for (const int y : {40, 80, 120, 150}) {
    EXPECT_NE(map.pixel(160, y), green) << y;
    EXPECT_EQ(map.pixel(100, y), green) << y;
    EXPECT_EQ(map.pixel(220, y), green) << y;
  }
  // The minimap (160 x 120 at the right edge, 15 pixels down) shows it in its own middle.
  const QImage withMiniMap = render({"--minimap", "--opaque"});
  // The minimap spans x 160 to 320 and y 15 to 135, so its middle is (240, 75), where the track
  // shows in black. At x 200, still inside the minimap, there is only background.
  EXPECT_EQ(withMiniMap.pixel(240, 75), qRgb(0, 0, 0));
  EXPECT_EQ(withMiniMap.pixel(200, 75), green);
}

// Every option is given in one call. "gradient" selects MapType::Elevation, the "gradient" marker
// sets paintElevation, "3e2" in --view reads as 300, and --opaque clears paintTransparent.
TEST(RenderCommand, ParsesOptions) {
  std::string error;
  const auto r = ParseRenderArguments(
      {"a.scn", "--out", "x.bmp", "--size", "1024x768", "--type", "gradient", "--layers",
       "track,traction", "--markers", "speed,gradient", "--legend", "--minimap", "--opaque",
       "--view", "-1.5,2,3e2,400", "--author", "--accuracy", "9"},
      error);
  ASSERT_TRUE(r.has_value()) << error;
  EXPECT_EQ(r->sceneryFile, "a.scn");
  EXPECT_EQ(r->format, PictureFormat::Bmp);
  EXPECT_EQ(std::pair(r->width, r->height), std::pair(1024, 768));
  EXPECT_EQ(r->options.mapType, MapType::Elevation);
  EXPECT_TRUE(r->options.paintTrack && r->options.paintTraction);
  EXPECT_FALSE(r->options.paintRoad || r->options.paintRiver);
  EXPECT_TRUE(r->options.paintSpeedLimit && r->options.paintElevation);
  EXPECT_TRUE(r->options.legendOnMap && r->options.miniMapOnMap);
  EXPECT_FALSE(r->options.paintTransparent);
  EXPECT_EQ(r->view, (SceneryExtents{-1.5f, 2, 300, 400}));
  EXPECT_EQ(r->mode, WorkMode::Author);
  EXPECT_EQ(r->accuracy, 9);

  // Defaults of a fresh installation.
  const auto d = ParseRenderArguments({"a.scn", "--out", "x.gif"}, error);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->options, DisplayOptions{});
  EXPECT_EQ(std::pair(d->width, d->height), std::pair(800, 600));
  EXPECT_FALSE(d->view.has_value());
}

// Status 1 is a missing scenery, 2 a scenery that fails to parse, 3 an output that cannot be
// written, and 64 an argument mistake. An extension that names a different picture format than
// --format is refused.
TEST(RenderCommand, MistakesGiveOneLineAndAStatus) {
  TempFolder folder;
  const std::string out = (folder.path() / "x.png").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {{"brak.scn", "--out", out}, 1, "brak.scn"},
      {{Example()}, 64, "--out"},
      {{"--out", out}, 64, "no FILE"},
      {{Example(), "--out", out, "--bogus"}, 64, "--bogus"},
      {{Example(), "--out", out, "--size", "5x600"}, 64, "out of range"},
      {{Example(), "--out", out, "--size", "800x3001"}, 64, "out of range"},
      {{Example(), "--out", out, "--size", "800"}, 64, "WIDTHxHEIGHT"},
      {{Example(), "--out", out, "--type", "fast"}, 64, "fast"},
      {{Example(), "--out", out, "--layers", "track,rails"}, 64, "rails"},
      {{Example(), "--out", out, "--markers", "height"}, 64, "height"},
      {{Example(), "--out", out, "--view", "1,2,3"}, 64, "four numbers"},
      {{Example(), "--out", out, "--view", "5,0,5,10"}, 64, "minX < maxX"},
      {{Example(), "--out", out, "--view", "0,0,inf,10"}, 64, "four numbers"},
      {{Example(), "--out", out, "--accuracy", "11"}, 64, "1 to 10"},
      {{Example(), "--out", (folder.path() / "x.tiff").string()}, 64, "--format"},
      {{Example(), "--out", out, "--format", "tiff"}, 64, "tiff"},
      // The name would lie about the contents.
      {{Example(), "--out", (folder.path() / "mapa.png").string(), "--format", "bmp"},
       64,
       "names a png picture, not bmp"},
      {{Example(), "--out", out, "--size"}, 64, "needs a value"},
      {{Example(), "--out=", "--size=20x10"}, 64, "--out needs a file name"},
      {{Example(), "--out", out, "--legend=yes"}, 64, "--legend takes no value"},
      {{FixturePath("render/broken_number.scn").string(), "--out", out},
       2,
       "broken_number.scn:16: '1x0' is not"},
      {{Example(), "--out", folder.path().string(), "--format", "png"},
       3,
       "to jest folder, a nie plik"},
      {{Example(), "--out", (folder.path() / "brak" / "x.png").string()},
       3,
       "nie ma takiego folderu"},
  };
  // Every case must name its fault somewhere in one line that starts with "ktv-tool render: " and
  // ends with the only newline, with nothing on standard output.
  for (const Case& c : cases) {
    const RunResult run = RunRender(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("ktv-tool render: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // Nothing was written by any of them.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 0);
}

TEST(RenderCommand, AFailedWriteKeepsTheOldPicture) {
  // /dev/full takes nothing; an existing picture elsewhere stays as it was when its folder is
  // replaced by something that cannot hold it.
  TempFolder folder;
  const fs::path old = folder.write("mapa.png", "old picture");
  // /dev/full refuses the write for lack of space, which exits with 3 and names the path.
  const RunResult full = RunRender({Example(), "--out", "/dev/full", "--format", "bmp"});
  EXPECT_EQ(full.status, 3);
  EXPECT_NE(full.err.find("/dev/full: brak miejsca na dysku"), std::string::npos) << full.err;
  // This output path treats an existing file as a folder, so the write fails with 3, and that file
  // must keep its bytes.
  const RunResult bad = RunRender({Example(), "--out", (old / "inner.png").string()});
  EXPECT_EQ(bad.status, 3);
  EXPECT_EQ(test::ReadFileBytes(old), "old picture");
}

// Through the built ktv-tool, render accepts --version and --help after the command name, and
// attached values such as --out=PATH and --size=20x10 still produce a picture.
TEST(KtvToolRender, HelpVersionAndAttachedValues) {
  TempFolder folder;
  const auto err = folder.path() / "err.txt";
  const test::ToolRun version = test::Tool("render --version", err);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "ktv-tool (Tarvo Track Viewer 0.9.16.120 PreFEx)\n");
  const test::ToolRun help = test::Tool("render --help", err);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: ktv-tool ", 0), 0u) << help.out;
  EXPECT_EQ(test::ReadText(err), "");
  // "--name=value" reads as "--name value".
  const auto picture = folder.path() / "mapa.png";
  EXPECT_EQ(test::Tool("render " + Example() + " --out=" + picture.string() + " --size=20x10", err)
                .status,
            0)
      << test::ReadText(err);
  EXPECT_TRUE(fs::exists(picture));
}

}  // namespace
}  // namespace ktv::cli
