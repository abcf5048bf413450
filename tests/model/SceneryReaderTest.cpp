/*
 * Drives SceneryReader directly on temporary scenery files. read() follows the main file and its
 * includes into the Scenery lists, and finish() completes the model, but the extents are left
 * unwidened. A ScriptedInteraction records status texts, parse-error questions, missing-include
 * reports and track questions, and feeds scripted answers back. The tests pin the file syntax
 * (node kinds, flags, origins, includes, trainsets), the mirroring of coordinates, the replay of
 * files included many times, the limits on depth, file count and bytes, and how conversion and
 * parse errors end either the read or the node.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "model/MappedFile.h"
#include "model/Numbers.h"
#include "model/SceneryReader.h"
#include "tests/model/SceneryText.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScriptedInteraction.h"

namespace ktv {
namespace {

using test::Num;
using test::P3;
using test::Straight;
using test::SwitchNode;
using test::TrackNode;
using test::TractionNode;

struct Read {
  Scenery scenery;
  test::ScriptedInteraction ui;
};

// Reads `main` (and the other files written beside it) as the load does, without its finishing.
void ReadScenery(Read& r, const test::TempFolder& folder, const std::string& main,
                 WorkMode mode = WorkMode::User) {
  const auto path = folder.write("main.scn", main);
  SceneryReader reader(r.scenery, WorkSettings::For(mode, DefaultAccuracy(mode)), r.ui);
  reader.read(path);
  reader.finish();
}

// Collects pointers in list order. Lists put the segment read last at the head, so index 0 is the
// most recent segment.
std::vector<const TrackSegment*> Segments(const SegmentList& list) {
  std::vector<const TrackSegment*> out;
  for (const TrackSegment& s : list) out.push_back(&s);
  return out;
}

TEST(SceneryReader, TrackNodeBecomesAMirroredSegment) {
  test::TempFolder folder;
  Read r;
  ReadScenery(
      r, folder,
      test::TrackNode("t1", "normal", {10, 2, 20}, {10, 3, 120}, "60", {0, 0, 30}, {0, 0, -30}) +
          Straight("none", {0, 0, 0}, {0, 0, 50}));
  const auto tracks = Segments(r.scenery.tracks);
  ASSERT_EQ(tracks.size(), 2u);
  const TrackSegment& plain = *tracks[0];  // read last, so at the head
  EXPECT_EQ(plain.speed, 160);
  EXPECT_FALSE(plain.curved());
  const TrackSegment& curve = *tracks[1];
  // x is negated and z becomes the negated y, while the height stays: (10, 2, 20) is stored as x
  // -10, y -20, h 2.
  EXPECT_EQ(curve.x1, -10);
  EXPECT_EQ(curve.y1, -20);
  EXPECT_EQ(curve.h1, 2);
  EXPECT_EQ(curve.x2, -10);
  EXPECT_EQ(curve.y2, -120);
  EXPECT_EQ(curve.h2, 3);
  EXPECT_EQ(curve.speed, 60);
  ASSERT_TRUE(curve.curved());
  // Control offsets are mirrored the same way, so z 30 becomes c1Y -30.
  EXPECT_EQ(curve.controls->c1Y, -30);
  EXPECT_EQ(curve.controls->c2Y, 30);
  EXPECT_EQ(curve.name(), "");  // the user mode keeps no names
}

// Roads, rivers and tracks each go to their own list, and the tunnel lands in none of them. A
// track with flags 128, or marked unvis, is skipped, while flags 127 is kept.
TEST(SceneryReader, NodeTypesAndTheFlagsThatSkipThem) {
  test::TempFolder folder;
  Read r;
  const P3 a{0, 0, 0}, b{0, 0, 10};
  ReadScenery(r, folder,
              test::TrackNode("r", "road", a, b) + test::TrackNode("w", "river", a, b) +
                  test::TrackNode("x", "tunnel", a, b) +
                  test::TrackNode("d", "normal", a, b, "", {}, {}, "128") +
                  test::TrackNode("k", "normal", a, b, "", {}, {}, "127") +
                  test::TrackNode("h", "normal", {1, 0, 0}, {1, 0, 10}, "", {}, {}, "0", "unvis") +
                  test::TractionNode({0, 5, 0}, {0, 5, 50}) +
                  test::TractionNode({0, 5, 0}, {0, 5, 50}, "200"));
  EXPECT_EQ(r.scenery.roads.size(), 1u);
  EXPECT_EQ(r.scenery.rivers.size(), 1u);
  EXPECT_EQ(r.scenery.tracks.size(), 1u);  // only the one with flags 127
  ASSERT_EQ(r.scenery.traction.size(), 1u);
  // Of the two wire nodes only one is stored. It keeps its mirrored x and y, but its height 5 and
  // its speed are stored as 0.
  const TrackSegment& wire = r.scenery.traction.head();
  EXPECT_EQ(wire.speed, 0);
  EXPECT_EQ(wire.h1, 0);
  EXPECT_EQ(wire.h2, 0);
  EXPECT_EQ(wire.y2, -50);
  EXPECT_EQ(r.ui.parseErrors.size(), 0u);
}

TEST(SceneryReader, SwitchGivesTwoSegmentsTheFirstAt160) {
  test::TempFolder folder;
  Read r;
  // The switch's first track, at the tail as tracks[1], gets 160, and the second gets the node's
  // velocity of 40. Its end at x 4 is stored as -4.
  ReadScenery(r, folder, test::SwitchNode("z", {0, 0, 0}, {0, 0, 34}, {0, 0, 0}, {4, 0, 34}, "40"));
  const auto tracks = Segments(r.scenery.tracks);
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[1]->speed, 160);
  EXPECT_EQ(tracks[0]->speed, 40);
  EXPECT_EQ(tracks[0]->x2, -4);
}

// Velocity goes through the same low-byte rounding as LowByteOfRounded: 300 gives 44 and -1 gives
// 255.
TEST(SceneryReader, VelocityIsRoundedToItsLowEightBits) {
  const struct {
    const char* velocity;
    int speed;
  } cases[] = {{"300", 44}, {"40.5", 40}, {"41.5", 42}, {"-1", 255}, {"0", 0}};
  for (const auto& c : cases) {
    test::TempFolder folder;
    Read r;
    ReadScenery(r, folder, Straight("t", {0, 0, 0}, {0, 0, 10}, c.velocity));
    EXPECT_EQ(r.scenery.tracks.head().speed, c.speed) << c.velocity;
  }
}

TEST(SceneryReader, NamesAreKeptInTheAuthorModeOnly) {
  // In author mode names longer than 255 are cut, "none" in any letter case means no name, and
  // other bytes are kept unconverted. The user mode stores no names at all.
  const std::string text = Straight("Tor_\xB3\xB9ka", {0, 0, 0}, {0, 0, 10}) +
                           Straight("NONE", {5, 0, 0}, {5, 0, 10}) +
                           Straight(std::string(300, 'n'), {9, 0, 0}, {9, 0, 10}) +
                           test::TrackNode("droga", "road", {0, 0, 0}, {0, 0, 10});
  test::TempFolder folder;
  Read author;
  ReadScenery(author, folder, text, WorkMode::Author);
  const auto tracks = Segments(author.scenery.tracks);
  ASSERT_EQ(tracks.size(), 3u);
  EXPECT_EQ(tracks[0]->name(), std::string(255, 'n'));  // cut at 255
  EXPECT_EQ(tracks[1]->name(), "");                     // "none" in any case
  EXPECT_EQ(tracks[2]->name(), "Tor_\xB3\xB9ka");       // Windows-1250 bytes as they were
  EXPECT_EQ(author.scenery.roads.head().name(), "droga");

  Read user;
  ReadScenery(user, folder, text, WorkMode::User);
  for (const TrackSegment& s : user.scenery.tracks) EXPECT_EQ(s.name(), "");
}

TEST(SceneryReader, LinesEndAtCrOrLfAndTheFileAtCtrlZ) {
  test::TempFolder folder;
  Read r;
  std::string text = Straight("a", {0, 0, 0}, {0, 0, 10});
  // CR LF endings, a lone CR hiding the rest of its line, then Ctrl+Z ending the file.
  std::string crlf;
  // Turns every LF into CR LF.
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The lone CR ends this node line, so the words after it never become part of the node.
  crlf +=
      "node -1 0 b track normal 1 1 1 1 1 0 flat vis\rthis part is dropped\n"
      "t\n2 0 0 0\n0 0 0\n0 0 0\n2 0 10 0\n0\nendtrack\n";
  // Ctrl+Z (0x1A) ends the file, so track c after it is never read; only a and b count.
  crlf += std::string("\x1A") + Straight("c", {4, 0, 0}, {4, 0, 10});
  ReadScenery(r, folder, crlf);
  EXPECT_EQ(r.scenery.tracks.size(), 2u);
}

TEST(SceneryReader, WhatCountsAsANodeLine) {
  test::TempFolder folder;
  Read r;
  const std::string plain = Straight("a", {0, 0, 0}, {0, 0, 10});
  // A node line may start with spaces but not with a tab. Keywords match in any letter case, a //
  // comment may follow a point, and words beyond those a point needs are ignored.
  ReadScenery(r, folder,
              "   " + plain +                                    // leading spaces: read
                  "\t" + Straight("b", {3, 0, 0}, {3, 0, 10}) +  // leading tab: not a node
                  "NODE -1 0 c TRACK Normal 1 1 1 1 1 0 flat VIS\nt\n"
                  "6 0 0 0 // a comment\n0 0 0\n0 0 0\n6 0 10 7 8 9\n0\nEndTrack\n");
  const auto tracks = Segments(r.scenery.tracks);
  ASSERT_EQ(tracks.size(), 2u);
  // tracks[0] is node c, with its x 6 and z 10 mirrored.
  EXPECT_EQ(tracks[0]->x1, -6);
  EXPECT_EQ(tracks[0]->y2, -10);
  EXPECT_EQ(tracks[1]->x1, 0);
}

// Everything between a triangles node and ENDTRI, or between a lines node and endline, is skipped
// even when it looks like track nodes; only "after" is stored.
TEST(SceneryReader, GeometryBlocksAreSkippedWhole) {
  test::TempFolder folder;
  Read r;
  ReadScenery(r, folder,
              "node -1 0 none triangles grass.bmp\n" + Straight("in_tri", {0, 0, 0}, {0, 0, 10}) +
                  "ENDTRI\nnode -1 0 none lines 1 1 1\n" +
                  Straight("in_lines", {0, 0, 0}, {0, 0, 10}) + "endline\n" +
                  Straight("after", {1, 0, 0}, {1, 0, 10}));
  EXPECT_EQ(r.scenery.tracks.size(), 1u);
}

TEST(SceneryReader, OriginsAddUpAndEndAtTheFilesBase) {
  test::TempFolder folder;
  folder.write("inner.scn", "origin 1000 0 0\n" + Straight("i", {0, 0, 0}, {0, 0, 10}) +
                                "endorigin\n" + Straight("j", {0, 0, 20}, {0, 0, 30}) +
                                "origin 5 0 5\n");  // left open: must not leak out
  Read r;
  ReadScenery(r, folder,
              "origin 100 10 200\norigin 1 1 1\n" + Straight("a", {0, 0, 0}, {0, 0, 10}) +
                  "include inner.scn\n" + "endorigin\n" + Straight("b", {0, 0, 0}, {0, 0, 10}));
  // Worked: main's two origins sum to (101, 11, 201), which puts a at -101, -201, -11. One
  // endorigin returns to the file's base, so b after it is at 0 although two origins were open.
  const auto tracks = Segments(r.scenery.tracks);
  ASSERT_EQ(tracks.size(), 4u);
  EXPECT_EQ(tracks[0]->x1, 0);     // b: after endorigin, back to the main file's base
  EXPECT_EQ(tracks[1]->x1, -101);  // j: the inner file's base is the includer's offsets
  EXPECT_EQ(tracks[1]->y1, -221);
  EXPECT_EQ(tracks[2]->x1, -1101);  // i: nested origin adds up
  EXPECT_EQ(tracks[3]->x1, -101);   // a
  EXPECT_EQ(tracks[3]->y1, -201);
  EXPECT_EQ(tracks[3]->h1, -11);
}

TEST(SceneryReader, OriginOffsetsAreSummedInSinglePrecision) {
  test::TempFolder folder;
  Read r;
  ReadScenery(r, folder, "origin 0.1 0 0\norigin 0.2 0 0\n" + Straight("a", {0, 0, 0}, {0, 0, 10}));
  // The offsets are added as floats: 0.1 is first made a float, 0.2 is added, and the sum is
  // rounded to float again before it is negated as x.
  const float expected = static_cast<float>(static_cast<float>(0.1) + 0.2);
  EXPECT_EQ(r.scenery.tracks.head().x1, -static_cast<double>(expected));
}

// Include paths may use backslashes and any letter case. Files ending in .scn, .scm and .sc are
// read, an .inc file is not, and words after the path are ignored.
TEST(SceneryReader, IncludesFollowedByExtensionAndFoundWhateverTheCase) {
  test::TempFolder folder;
  folder.write("Tory/Stacja.scn", Straight("a", {0, 0, 0}, {0, 0, 10}));
  folder.write("b.SCM", Straight("b", {1, 0, 0}, {1, 0, 10}));
  folder.write("c.inc", Straight("c", {2, 0, 0}, {2, 0, 10}));
  folder.write("d.sc", Straight("d", {3, 0, 0}, {3, 0, 10}));
  Read r;
  ReadScenery(r, folder,
              "include tory\\stacja.scn\ninclude b.SCM extra words\ninclude c.inc\n"
              "include d.sc\ninclude brak.scn\nInclude Tory/STACJA.SCN\n"
              "include brak\\\xA3\xF3"
              "d\x9F.scn\ninclude brak.inc\n");
  EXPECT_EQ(r.scenery.tracks.size(), 4u);  // a twice, b, d; c is not a scenery, brak is missing
  EXPECT_EQ(r.ui.parseErrors.size(), 0u);
  // Missing sceneries are told with the line naming them; other missing files are no includes.
  const std::string main = (folder.path() / "main.scn").string();
  ASSERT_EQ(r.ui.missingIncludes.size(), 2u);
  EXPECT_EQ(r.ui.missingIncludes[0].filePath, main);
  EXPECT_EQ(r.ui.missingIncludes[0].lineNumber, 5u);
  EXPECT_EQ(r.ui.missingIncludes[0].name, "brak.scn");
  EXPECT_EQ(r.ui.missingIncludes[1].lineNumber, 7u);
  EXPECT_EQ(r.ui.missingIncludes[1].name, "brak\\Łódź.scn");
  std::vector<std::string> loading;
  for (const auto& s : r.ui.statusTexts) {
    if (s.rfind("Ładowanie... ", 0) == 0) loading.push_back(s);
  }
  // Each file announces itself, and the includer again after every include it followed.
  EXPECT_EQ(loading.size(), 1u + 2 * 4);
}

TEST(SceneryReader, AFileIncludedManyTimesReadsAlikeEachTime) {
  // Read once from the disk, then from the bytes kept after its second read; its own missing
  // include is told every time.
  test::TempFolder folder;
  folder.write("linia/odcinek.scn", Straight("a", {0, 0, 0}, {0, 0, 10}) + "include brak.scn\n");
  std::string main;
  for (int i = 0; i < 4; ++i) {
    // Four places, at x offsets 0, 100, 200 and 300. The last place comes first from the head, so
    // the starts run from -300 to 0.
    main += "origin " + std::to_string(100 * i) + " 0 0\ninclude linia\\odcinek.scn\nendorigin\n";
  }
  Read r;
  ReadScenery(r, folder, main);
  std::vector<double> starts;
  for (const TrackSegment* s : Segments(r.scenery.tracks)) starts.push_back(s->x1);
  EXPECT_EQ(starts, (std::vector<double>{-300, -200, -100, 0}));
  ASSERT_EQ(r.ui.missingIncludes.size(), 4u);
  // The missing include is reported against the included file, on a replay as well.
  EXPECT_EQ(r.ui.missingIncludes[3].filePath, (folder.path() / "linia" / "odcinek.scn").string());
}

// Everything a read leaves in the model, as text, to compare two reads.
std::string ModelText(const Scenery& scenery) {
  std::string out;
  for (int k = 0; k < kSegmentKindCount; ++k) {
    for (const TrackSegment& s : scenery.list(static_cast<SegmentKind>(k))) {
      out += std::to_string(k) + ":" + Num(s.x1) + "," + Num(s.y1) + "," + Num(s.h1) + " " +
             Num(s.x2) + "," + Num(s.y2) + "," + Num(s.h2) + " v" + std::to_string(s.speed) + " " +
             std::string(s.name());
      if (s.curved()) {
        out += " c" + Num(s.controls->c1X) + "," + Num(s.controls->c1Y) + "," +
               Num(s.controls->c2X) + "," + Num(s.controls->c2Y);
      }
      out += "\n";
    }
  }
  const SceneryExtents& e = scenery.extents;
  out += "extents " + Num(e.minX) + " " + Num(e.minY) + " " + Num(e.maxX) + " " + Num(e.maxY);
  const SceneryRanges& g = scenery.ranges;
  for (const int v :
       {g.speedMin, g.speedMax, g.heightMin, g.heightMax, g.gradientMin, g.gradientMax}) {
    out += " " + std::to_string(v);
  }
  return out;
}

// Only the text, line number and name are compared, not the file path, because the reference reads
// copies in other folders.
std::string AsksAndReports(const test::ScriptedInteraction& ui) {
  std::string out;
  for (const ParseErrorReport& e : ui.parseErrors) {
    out += "ask " + e.message + " @" + std::to_string(e.lineNumber) + "\n";
  }
  for (const MissingIncludeReport& m : ui.missingIncludes) {
    out += "missing " + m.name + " @" + std::to_string(m.lineNumber) + "\n";
  }
  return out;
}

// A file included again and again is read from its text only until its reading is known; later
// reads replay it at their own origin. They must leave what reading every time leaves: the same
// model, questions and reports. Each time the reference reads a copy of its own, which is never
// replayed.
TEST(SceneryReader, ReplayedIncludesLeaveWhatReadingLeaves) {
  // The included text holds one of each construct, a nested origin with an include, a missing
  // include, and a short "node -1 0" line that raises a parse question.
  const std::string line =
      Straight("prosty", {0, 0, 0}, {0, 1, 10}, "60") + Straight("dalej", {0, 1, 10}, {0, 2, 20}) +
      TrackNode("luk", "normal", {0, 2, 20}, {5, 2, 30}, "", {1, 0, 2}, {3, 0, 4}) +
      SwitchNode("zw", {1, 0, 0}, {1, 0, 9}, {1, 0, 0}, {2, 0, 9}, "40") +
      TrackNode("droga", "road", {9, 0, 0}, {9, 0, 5}) +
      TrackNode("rzeka", "river", {8, 0, 0}, {8, 0, 5}) + TractionNode({0, 7, 0}, {0, 7, 10}) +
      Straight("zero", {4, 4, 4}, {4, 4, 4}) + "origin 100 5 -3\n" +
      Straight("w_origin", {0, 0, 0}, {0, 0, 7}) + "include obiekt.scm\nendorigin\n" +
      "include brak.scn\n" + "node -1 0\n" + Straight("po", {3, 0, 0}, {3, 0, 4});
  const std::string object = Straight("obiekt", {0, 0, 0}, {0, 0, 2});
  const int places = 5;
  // With copies, each place includes its own folder kN, so no file is read twice; without copies,
  // all five places include linia.
  const auto mainFor = [&](bool copies) {
    std::string main;
    for (int i = 0; i < places; ++i) {
      const std::string folder = copies ? "k" + std::to_string(i) : "linia";
      main += "origin " + std::to_string(250 * i) + " " + std::to_string(i) + " " +
              std::to_string(-40 * i) + "\ninclude " + folder + "\\odcinek.scn\nendorigin\n";
    }
    return main;
  };
  for (const WorkMode mode : {WorkMode::User, WorkMode::Author}) {
    test::TempFolder folder;
    folder.write("linia/odcinek.scn", line);
    folder.write("linia/obiekt.scm", object);
    for (int i = 0; i < places; ++i) {
      folder.write("k" + std::to_string(i) + "/odcinek.scn", line);
      folder.write("k" + std::to_string(i) + "/obiekt.scm", object);
    }
    // The short node line asks each time; the answers differ from place to place.
    const std::deque<ParseErrorAnswer> answers = {ParseErrorAnswer::Ignore, ParseErrorAnswer::Stop,
                                                  ParseErrorAnswer::Ignore, ParseErrorAnswer::Stop,
                                                  ParseErrorAnswer::Ignore};
    Read replayed, reference;
    // Both reads get the same answers in the same order, so a replay must ask exactly where a read
    // would.
    replayed.ui.parseErrorAnswers = reference.ui.parseErrorAnswers = answers;
    ReadScenery(replayed, folder, mainFor(false), mode);
    ReadScenery(reference, folder, mainFor(true), mode);
    EXPECT_EQ(ModelText(replayed.scenery), ModelText(reference.scenery));
    EXPECT_EQ(AsksAndReports(replayed.ui), AsksAndReports(reference.ui));
    // There must be one question per place, so a replay skips none.
    EXPECT_EQ(replayed.ui.parseErrors.size(), static_cast<std::size_t>(places));
    EXPECT_EQ(replayed.scenery.tracks.size(), reference.scenery.tracks.size());
  }
  {
    // Without questions the reads after the second are replayed; still the same.
    test::TempFolder folder;
    // Cuts the text at the short node line and appends the last track again, so nothing asks.
    const std::string quiet =
        line.substr(0, line.find("node -1 0\n")) + Straight("po", {3, 0, 0}, {3, 0, 4});
    folder.write("linia/odcinek.scn", quiet);
    folder.write("linia/obiekt.scm", object);
    for (int i = 0; i < places; ++i) {
      folder.write("k" + std::to_string(i) + "/odcinek.scn", quiet);
      folder.write("k" + std::to_string(i) + "/obiekt.scm", object);
    }
    Read replayed, reference;
    ReadScenery(replayed, folder, mainFor(false), WorkMode::Author);
    ReadScenery(reference, folder, mainFor(true), WorkMode::Author);
    EXPECT_EQ(ModelText(replayed.scenery), ModelText(reference.scenery));
    EXPECT_EQ(AsksAndReports(replayed.ui), AsksAndReports(reference.ui));
    EXPECT_TRUE(replayed.ui.parseErrors.empty());
  }
}

TEST(SceneryReader, AReplayedPointTooFarForItsOriginIsReportedAsReadingReportsIt) {
  test::TempFolder folder;
  folder.write("odc.scn",
               "// odcinek\nnode -1 0 a track normal 1 1.435 0.25 20 25 0 flat vis\nt\n"
               "1e38 0 0 0\n0 0 0\n0 0 0\n0 0 10 0\n0\nendtrack\n");
  // Read at origin 0 twice (the second read is recorded), then replayed where it does not fit.
  Read r;
  const auto path = folder.write(
      "main.scn", "include odc.scn\ninclude odc.scn\norigin 3e38 0 0\ninclude odc.scn\n");
  SceneryReader reader(r.scenery, WorkSettings{}, r.ui);
  try {
    reader.read(path);
    FAIL() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), "'1e38' is not a valid floating point value");
    EXPECT_EQ(e.filePath(), (folder.path() / "odc.scn").string());
    EXPECT_EQ(e.lineNumber(), 4u);
  }
}

TEST(SceneryReader, NodesCutOffByTheEndOfTheFileAddNothing) {
  // Every node cut after each of its lines: the reader looks past the last line and finds none.
  // What is added is what was read whole (a node's block runs to the end of the file).
  const std::string nodes[] = {Straight("a", {0, 0, 0}, {0, 0, 10}, "40"),
                               SwitchNode("zw", {1, 0, 0}, {1, 0, 9}, {1, 0, 0}, {2, 0, 9}, "40"),
                               TractionNode({0, 7, 0}, {0, 7, 10})};
  for (const std::string& node : nodes) {
    for (std::size_t end = node.find('\n'); end != std::string::npos;
         end = node.find('\n', end + 1)) {
      // Each cut ends just before a newline or just after it.
      for (const std::string& cut : {node.substr(0, end), node.substr(0, end + 1)}) {
        if (cut.size() == node.size()) continue;
        test::TempFolder folder;
        Read r;
        ReadScenery(r, folder, cut);
        // A switch yields at most two tracks and a traction node at most one wire.
        EXPECT_LE(r.scenery.tracks.size(), 2u) << cut;
        EXPECT_LE(r.scenery.traction.size(), 1u) << cut;
      }
    }
  }
}

// a.scn includes main and itself, and neither cycle is followed. The chain of 200 files stops at a
// depth of 64 with an error.
TEST(SceneryReader, IncludeCyclesAndDeepNestingEnd) {
  test::TempFolder folder;
  folder.write("a.scn", Straight("a", {0, 0, 0}, {0, 0, 10}) + "include main.scn\ninclude a.scn\n");
  // A chain far deeper than any real scenery.
  for (int i = 0; i < 200; ++i) {
    folder.write("chain" + std::to_string(i) + ".scn",
                 Straight("c", {double(i), 0, 0}, {double(i), 0, 1}) + "include chain" +
                     std::to_string(i + 1) + ".scn\n");
  }
  Read r;
  const auto path = folder.write("main.scn", "include a.scn\ninclude chain0.scn\n");
  SceneryReader reader(r.scenery, WorkSettings{}, r.ui);
  try {
    reader.read(path);
    FAIL() << "no error";
  } catch (const SceneryFileError& e) {
    EXPECT_STREQ(e.what(),
                 "Sceneria zagnieżdża pliki głębiej niż 64 poziomy; wczytywanie przerwano.");
  }
  // finish() still works after the error. main is open file 1 and a.scn adds one track, so chain0
  // through chain62 (63 files) are read before the limit is hit.
  reader.finish();
  // a.scn once (its cycles not followed), and the chain down to the 64th open file.
  EXPECT_EQ(r.scenery.tracks.size(), 1u + 63u);
}

// Six levels, each including the next ten times, would read 10^6 files; the limit of 500 files
// ends the read early with a message.
TEST(SceneryReader, IncludeBombEndsTheReadWithAMessage) {
  test::TempFolder folder;
  // Without a cycle: each level includes the next ten times, 10^6 reads in all.
  for (int level = 0; level < 6; ++level) {
    std::string text = Straight("b", {double(level), 0, 0}, {double(level), 0, 1});
    for (int i = 0; i < 10; ++i) text += "include level" + std::to_string(level + 1) + ".scn\n";
    folder.write("level" + std::to_string(level) + ".scn", text);
  }
  Read r;
  const auto path = folder.write("main.scn", "include level0.scn\n");
  SceneryReader reader(r.scenery, WorkSettings{}, r.ui, ReadLimits{.files = 500});
  try {
    reader.read(path);
    FAIL() << "no error";
  } catch (const SceneryFileError& e) {
    EXPECT_STREQ(e.what(),
                 "Sceneria dołącza zbyt wiele plików (ponad 500); wczytywanie przerwano.");
  }
}

TEST(SceneryReader, MissingIncludesCountAndBytesReadAreBounded) {
  test::TempFolder folder;
  std::string missing;
  // Includes of missing files count toward the file limit: 501 of them pass 500 although none
  // exists.
  for (int i = 0; i < 501; ++i) missing += "include brak" + std::to_string(i % 7) + ".scn\n";
  // A large file read again and again, without a cycle.
  folder.write("big.scn", Straight("b", {0, 0, 0}, {0, 0, 1}) + std::string(100'000, '\n'));
  std::string big;
  for (int i = 0; i < 11; ++i) big += "include big.scn\n";
  const struct {
    std::string main, message;
  } cases[] = {
      {missing, "Sceneria dołącza zbyt wiele plików (ponad 500); wczytywanie przerwano."},
      {big, "Sceneria dołącza zbyt wiele danych (ponad 1 MB); wczytywanie przerwano."},
  };
  for (const auto& c : cases) {
    Read r;
    const auto path = folder.write("main.scn", c.main);
    SceneryReader reader(r.scenery, WorkSettings{}, r.ui,
                         ReadLimits{.files = 500, .bytes = 1 << 20});
    try {
      reader.read(path);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const SceneryFileError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(SceneryReader, AFileShortenedWhileItIsReadEndsTheReadAsUnreadable) {
  test::TempFolder folder;
  std::string text;
  // The text is made at least four times TextBuffer::kMapAtLeast long.
  for (int i = 0; text.size() < 4 * TextBuffer::kMapAtLeast; ++i) {
    text += Straight("t", {double(i), 0, 0}, {double(i), 0, 10});
  }
  const auto big = folder.write("big.scn", text);
  // Another program cuts the included file down just as the reader starts on it.
  struct Cutting : test::ScriptedInteraction {
    std::filesystem::path victim;
    void fileRead(const std::filesystem::path& path) override {
      if (path.filename() == victim.filename()) std::filesystem::resize_file(victim, 0);
    }
  } ui;
  ui.victim = big;
  Scenery scenery;
  const auto path = folder.write("main.scn", "include big.scn\n");
  SceneryReader reader(scenery, WorkSettings{}, ui);
  if (!kMappedFilesAvailable) {
    // Windows: the file was read into memory before the cut, and that copy is read to its end.
    reader.read(path);
    reader.finish();
    Read whole;
    ReadScenery(whole, folder, text);
    EXPECT_EQ(scenery.tracks.size(), whole.scenery.tracks.size());
    EXPECT_GT(scenery.tracks.size(), 1000u);
    return;
  }
  try {
    reader.read(path);
    FAIL() << "no error";
  } catch (const SceneryFileError& e) {
    // With mapped files, the emptied file cannot be read, and the error names it through
    // PathToUtf8.
    EXPECT_EQ(e.what(), "Nie można odczytać pliku " + PathToUtf8(big));
  }
}

TEST(SceneryReader, ParseErrorsAskAndTheAnswerDecides) {
  test::TempFolder folder;
  const std::string shortPoint =
      "node -1 0 p track normal 1 1 1 1 1 0 flat vis\nt\n0 0\n0 0 0\n0 0 0\n0 0 10 "
      "0\n0\nendtrack\n";
  const std::string after = Straight("after", {5, 0, 0}, {5, 0, 10});
  {
    // OK on a point line abandons that node only.
    Read r;
    r.ui.parseErrorAnswers = {ParseErrorAnswer::Stop};
    ReadScenery(r, folder, shortPoint + after);
    ASSERT_EQ(r.ui.parseErrors.size(), 1u);
    EXPECT_EQ(r.ui.parseErrors[0].message, "Błąd parsowania!\n\r0 2");
    EXPECT_EQ(r.ui.parseErrors[0].lineNumber, 3u);
    EXPECT_NE(r.ui.parseErrors[0].filePath.find("main.scn"), std::string::npos);
    EXPECT_EQ(r.scenery.tracks.size(), 1u);
  }
  {
    // OK on an origin line stops the file; the includer goes on.
    folder.write("inner.scn", "origin 1 2\n" + Straight("lost", {7, 0, 0}, {7, 0, 10}));
    Read r;
    r.ui.parseErrorAnswers = {ParseErrorAnswer::Stop};
    ReadScenery(r, folder, "include inner.scn\n" + after);
    EXPECT_EQ(r.ui.parseErrors.at(0).message, "Błąd parsowania!\n\r2 3");
    // Stop on inner's origin line ends inner.scn, so "lost" is never read, while "after" in main
    // is.
    EXPECT_EQ(r.scenery.tracks.size(), 1u);
  }
  {
    // Ignore goes on; a construct that lacks words reads none of them.
    Read r;
    const std::string shortWire =
        "node -1 0 none traction Cu 1.6 Cu 0.1 3000 1 0 1\n0 5\n0 5 50\n"
        "0 7 0\nendtraction\n";
    // Five questions follow: the short origin, the short point, the bare node line, an include
    // without a name and the short wire. Each answer is Ignore, so each construct is dropped and
    // reading goes on.
    ReadScenery(r, folder,
                "origin 1 2\n" + shortPoint + "node -1 0\ninclude\n" + shortWire + after);
    EXPECT_EQ(r.ui.parseErrors.size(), 5u);
    EXPECT_TRUE(r.scenery.traction.empty());
    ASSERT_EQ(r.scenery.tracks.size(), 1u);
    EXPECT_EQ(r.scenery.tracks.head().x1, -5);  // the short origin added nothing
  }
}

TEST(SceneryReader, DegenerateSegmentIsNotStoredButCountsForTheExtents) {
  test::TempFolder folder;
  Read r;
  ReadScenery(r, folder,
              Straight("dot", {50, 0, 50}, {50, 0, 50}) + Straight("a", {0, 0, 0}, {0, 0, 10}));
  // The dot at (50, 50) is not stored as a segment, but its mirrored point (-50, -50) still sets
  // the extent minimum.
  EXPECT_EQ(r.scenery.tracks.size(), 1u);
  EXPECT_EQ(r.scenery.extents, (SceneryExtents{-50, -50, 0, 0}));
}

TEST(SceneryReader, ExtentsLeaveOutTractionAndControlPoints) {
  test::TempFolder folder;
  Read r;
  ReadScenery(
      r, folder,
      test::TractionNode({500, 5, 500}, {600, 5, 600}) +
          test::TrackNode("c", "normal", {0, 0, 0}, {0, 0, 10}, "", {300, 0, 0}, {300, 0, 0}) +
          test::TrackNode("r", "river", {-20, 0, 0}, {-20, 0, 5}));
  // The river at x -20 gives maxX 20 and the track gives y from 0 to -10. The traction at 500..600
  // and the control points at 300 add nothing.
  EXPECT_EQ(r.scenery.extents, (SceneryExtents{0, -10, 20, 0}));
}

TEST(SceneryReader, TrainsetsAfterFirstInit) {
  const std::string text =
      Straight("peron", {0, 0, 0}, {0, 0, 10}) + Straight("peron", {0, 0, 10}, {0, 0, 20}) +
      "FirstInit\n" + Straight("ignored", {9, 0, 0}, {9, 0, 10}) +
      "trainset osobowy peron 0 40\n"
      "node -1 0 lok dynamic PKP/EU07 EU07 EU07 0 headdriver 4 0 enddynamic\n"
      "node -1 0 lokdumb dynamic PKP/EU07 EU07 EU07dumb 0 Reardriver 4 0 enddynamic\n"
      "node -1 0 wag dynamic PKP/w 120a 120a 0 passenger 0 0 enddynamic\n"
      "node -1 0 wag2 dynamic PKP/w 120a 120a 0 nobody\n"
      "endtrainset \n"  // trailing space: not the end
      "node -1 0 wag3 dynamic PKP/w 120a 120a 0 nobody\n"
      "ENDTRAINSET\n"
      "trainset towarowy gdzies 0 0\nendtrainset\n"
      "trainset ostatni peron\n";  // the end of the file follows at once: not created
  test::TempFolder folder;
  Read author;
  // The single track question is answered no, so towarowy keeps no track.
  author.ui.assignTrackAnswers = {false};
  ReadScenery(author, folder, text, WorkMode::Author);
  EXPECT_EQ(author.scenery.tracks.size(), 1u);  // merged; "ignored" came after firstinit
  ASSERT_EQ(author.scenery.trainsets.size(), 2u);
  const Trainset& passenger = author.scenery.trainsets[0];
  EXPECT_EQ(passenger.name, "osobowy");
  EXPECT_EQ(passenger.track, &author.scenery.tracks.head());  // followed through the merge
  // There are five vehicles, wag3 among them, because "endtrainset " with a trailing space does
  // not end the trainset.
  ASSERT_EQ(passenger.vehicles.size(), 5u);
  const VehicleKind kinds[] = {VehicleKind::VehicleOccupied, VehicleKind::VehicleUnoccupied,
                               VehicleKind::CarOccupied, VehicleKind::CarUnoccupied,
                               VehicleKind::CarUnoccupied};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(passenger.vehicles[i].kind, kinds[i]) << i;
  // vehiclesInListOrder begins with the vehicle read last.
  EXPECT_EQ(passenger.vehiclesInListOrder().begin()->name, "wag3");
  EXPECT_EQ(author.scenery.trainsets[1].track, nullptr);
  ASSERT_EQ(author.ui.questions.size(), 1u);
  EXPECT_EQ(author.ui.questions[0],
            "Nie odnaleziono toru gdzies, do którego przypisany jest pociąg towarowy\r"
            "Czy chcesz sam przypisac pociąg do toru?");

  // The user mode neither looks up trainset tracks nor asks questions.
  Read user;
  ReadScenery(user, folder, text, WorkMode::User);
  ASSERT_EQ(user.scenery.trainsets.size(), 2u);
  EXPECT_EQ(user.scenery.trainsets[0].track, nullptr);
  EXPECT_TRUE(user.ui.questions.empty());
}

TEST(SceneryReader, FirstInitOnlyAsTheWholeLine) {
  // firstinit counts only as a whole line by itself. A leading space, a trailing comment or extra
  // letters do not stop the track after it from being read.
  for (const char* line : {" firstinit", "firstinit // trains", "firstinitx"}) {
    test::TempFolder folder;
    Read r;
    ReadScenery(r, folder, std::string(line) + "\n" + Straight("a", {0, 0, 0}, {0, 0, 10}));
    EXPECT_EQ(r.scenery.tracks.size(), 1u) << line;
  }
}

TEST(SceneryReader, MissingTrackAssignedByHandAfterRetries) {
  test::TempFolder folder;
  Read r;
  // Both assignment questions are answered yes: the name "nic" matches no track and the question
  // comes again, then the second name matches the track.
  r.ui.assignTrackAnswers = {true, true};
  r.ui.trackNameAnswers = {std::string("nic"), std::string("tor_ł")};
  ReadScenery(r, folder,
              Straight("tor_\xB3", {0, 0, 0}, {0, 0, 10}) +
                  "firstinit\ntrainset pociag zly_tor 0 0\nendtrainset\n// koniec\n",
              WorkMode::Author);
  ASSERT_EQ(r.scenery.trainsets.size(), 1u);
  EXPECT_EQ(r.scenery.trainsets[0].track, &r.scenery.tracks.head());
  ASSERT_EQ(r.ui.inputBoxes.size(), 2u);
  EXPECT_EQ(r.ui.inputBoxes[0], "Przypisanie do toru|Przypisz pociąg pociag do toru:|zly_tor");
  // The last field of the second box is the previous answer, "nic".
  EXPECT_EQ(r.ui.inputBoxes[1].substr(r.ui.inputBoxes[1].rfind('|')), "|nic");
}

TEST(SceneryReader, PositionsBeyondSinglePrecisionAreConversionErrors) {
  // The map keeps positions in floats; an infinity there would spoil extents and statistics.
  const auto node = [](const std::string& a, const std::string& c1) {
    return "node -1 0 t track normal 1 1.435 0.25 20 25 0 flat vis\nt\n" + a + " 0\n" + c1 +
           "\n0 0 0\n0 0 10 0\n0\nendtrack\n";
  };
  // Cases: an origin beyond the float range, two origins whose float sum overflows, an origin plus
  // a point, a point above or below the range, and a control point. Each error names the word
  // whose value no longer fits.
  const struct {
    std::string text, word;
  } cases[] = {
      {"origin 1e300 0 0\n", "1e300"},
      {"origin 0 0 3e38\norigin 0 0 3e38\n", "3e38"},  // each fits, their sum does not
      {"origin 3e38 0 0\n" + node("3e38 0 0", "0 0 0"), "3e38"},
      {node("1e39 0 0", "0 0 0"), "1e39"},
      {node("0 -1e39 0", "0 0 0"), "-1e39"},
      {node("0 0 0", "0 0 4e38"), "4e38"},
  };
  for (const auto& c : cases) {
    test::TempFolder folder;
    Read r;
    const auto path = folder.write("main.scn", c.text);
    SceneryReader reader(r.scenery, WorkSettings{}, r.ui);
    try {
      reader.read(path);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.what(), "'" + c.word + "' is not a valid floating point value") << c.text;
    }
  }
}

TEST(SceneryReader, ParseErrorShowsAtMostEightyCharactersOfTheWord) {
  test::TempFolder folder;
  Read r;
  // A million-digit word on an origin line; the question shows 80 digits and an ellipsis.
  ReadScenery(r, folder, "origin 1 " + std::string(1'000'000, '7') + "\n");
  ASSERT_EQ(r.ui.parseErrors.size(), 1u);
  EXPECT_EQ(r.ui.parseErrors[0].message, "Błąd parsowania!\n\r" + std::string(80, '7') + "… 3");
}

TEST(SceneryReader, ConversionErrorEndsTheWholeRead) {
  test::TempFolder folder;
  folder.write("inner.scn", Straight("a", {0, 0, 0}, {0, 0, 10}) + "origin 1 x 2\n" +
                                Straight("b", {5, 0, 0}, {5, 0, 10}));
  Read r;
  const auto path =
      folder.write("main.scn", "include inner.scn\n" + Straight("c", {9, 0, 0}, {9, 0, 10}));
  SceneryReader reader(r.scenery, WorkSettings{}, r.ui);
  try {
    reader.read(path);
    FAIL() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'x' is not a valid floating point value");
    // The word's own file and line, not those of the include that led there.
    EXPECT_EQ(e.filePath(), (folder.path() / "inner.scn").string());
    const std::string before = Straight("a", {0, 0, 0}, {0, 0, 10});
    // The error's line is the one right after track a's lines, in inner.scn.
    EXPECT_EQ(e.lineNumber(), 1u + std::count(before.begin(), before.end(), '\n'));
  }
  reader.finish();
  // Only a was read: the conversion error ends both the included and the main file, so neither b
  // nor c is added.
  EXPECT_EQ(r.scenery.tracks.size(), 1u);

  const auto flags = folder.write(
      "flags.scn", test::TrackNode("t", "normal", {0, 0, 0}, {0, 0, 1}, "", {}, {}, "1.5"));
  Read r2;
  SceneryReader reader2(r2.scenery, WorkSettings{}, r2.ui);
  EXPECT_THROW(
      {
        try {
          reader2.read(flags);
        } catch (const ConversionError& e) {
          EXPECT_STREQ(e.what(), "'1.5' is not a valid integer value");
          throw;
        }
      },
      ConversionError);
}

}  // namespace
}  // namespace ktv
