#include "SceneryReader.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

#include "Geometry.h"
#include "Numbers.h"
#include "TextCodec.h"
#include "TextLines.h"
#include "TokenReader.h"
#include "WindowsPath.h"

namespace fs = std::filesystem;

namespace ktv {

namespace {

constexpr std::size_t kMaxNameLength = 255;
// Words of the node line a track and a wire need.
constexpr std::size_t kTrackWords = 14;
constexpr std::size_t kWireWords = 12;

bool Is(std::string_view word, std::string_view lowerKeyword) {
  return EqualsIgnoreAsciiCase(word, lowerKeyword);
}

std::string_view CutName(std::string_view name) {
  return name.substr(0, kMaxNameLength);
}

// Includes are followed only for extensions like ".scn", ".scm": at least three characters from
// the last dot on, the second and third being "s" and "c" in either case.
bool IsFollowedInclude(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view ext = name.substr(dot);
  return ext.size() >= 3 && AsciiLower(ext[1]) == 's' && AsciiLower(ext[2]) == 'c';
}

VehicleKind KindOf(std::string_view driver, std::string_view type) {
  if (Is(driver, "headdriver") || Is(driver, "reardriver")) {
    return type.find("dumb") != std::string_view::npos ? VehicleKind::VehicleUnoccupied
                                                       : VehicleKind::VehicleOccupied;
  }
  if (Is(driver, "passenger")) return VehicleKind::CarOccupied;
  return VehicleKind::CarUnoccupied;
}

}  // namespace

// What a read of a file did, kept to be done again. Real sceneries include the same files over and
// over at different origins (a line at many places, an object wherever it stands); a file read
// again without any question asked would do exactly the same with other offsets, so its later
// reads replay this instead of reading the text once more. Values are kept as the file writes
// them: the origin is applied on each replay, with the same arithmetic and the same checks.
struct SceneryReader::ParsedFile {
  // A point line: its values before the origin, and the line itself, which is split again should
  // a value not fit once the origin is applied, to report it exactly as the reading would.
  struct Point {
    double x = 0, h = 0, z = 0;
    std::string_view line;
    std::size_t lineNumber = 0;
  };
  struct Segment {
    SegmentKind kind = SegmentKind::Track;
    std::uint8_t speed = 0;
    bool curved = false;
    Point start, end;
    CurveControls controls;
    std::string_view name;
  };
  // An origin or include line, done again from its words.
  struct Line {
    std::string_view text;
    std::size_t lineNumber = 0;
  };
  enum class StepType : std::uint8_t { Segment, Origin, EndOrigin, Include };
  struct Step {
    StepType type;
    std::uint32_t index;  // into segments or lines
  };

  std::vector<Step> steps;
  std::vector<Segment> segments;
  std::vector<Line> lines;
  bool complete = false;  // read to its end, the way every later read would go
  bool unusable = false;  // a question was asked, or trainsets read: later reads read the text
};

// One open scenery file: its lines, its origin offsets and the words of the last split line.
class SceneryReader::File : public TooFewWordsHandler {
 public:
  // `text` holds the file's bytes (ReadSceneryFile) and stays untouched while the file is read.
  File(SceneryReader& reader, const fs::path& path, const TextBuffer& text, bool firstFlag,
       OriginOffsets base)
      : reader_(reader),
        path_(path),
        folder_(path.parent_path()),
        pathText_(PathToUtf8(path)),
        lines_(text),
        first_(firstFlag),
        base_(base),
        current_(base) {}

  // Reads the file to its end; a conversion error leaves it with this file's name and line.
  // With `record`, what the read does is written there as well.
  void read(ParsedFile* record = nullptr);
  // Does again what a recorded read did, at this file's origin.
  void replay(const ParsedFile& parsed);

 private:
  enum class NodeEnd { CheckWords, NextLine, StopFile };
  enum class PointRead { Read, Missing, Stopped };

  void readLines();
  void replaySteps(const ParsedFile& parsed);
  bool nextLine() {
    line_ = lines_.next();
    if (line_.data() == nullptr) return false;
    ++lineNumber_;
    return true;
  }
  bool atEnd() { return lines_.atEnd(); }
  bool split(std::size_t minWords, std::size_t maxWords) {
    return SplitBufferWords(line_, words_, minWords, maxWords, this);
  }
  bool ignoreTooFewWords(std::string_view lastWord, std::size_t wordCount) override;
  void skipUntilLine(std::string_view lowerEnd);

  NodeEnd readNode();
  NodeEnd readTrack();
  NodeEnd readTraction();
  // A point line: x and z mirrored into the map plane, and the height when `h` is given.
  PointRead readPoint(double& x, double& y, double* h, ParsedFile::Point* record);
  // The same from the words of the line (after the quick way did not take it).
  PointRead readPointWords(double& x, double& y, double* h, ParsedFile::Point* record);
  // The segment of a point pair recorded earlier, at this file's origin.
  void replaySegment(const ParsedFile::Segment& recorded);
  void applyOrigin();
  void recordLine(ParsedFile::StepType type);
  // Where the segment being read is recorded, emptied; null when the read is not recorded.
  ParsedFile::Segment* startRecordedSegment() {
    if (record_ == nullptr) return nullptr;
    recording_ = ParsedFile::Segment{};
    return &recording_;
  }
  bool readControl(double& cx, double& cy);
  bool include();
  void includeFile(std::string_view name);
  void reportMissingInclude(std::string_view name);
  void readTrainsets();

  SceneryReader& reader_;
  fs::path path_;
  fs::path folder_;
  std::string pathText_;
  LineCursor lines_;
  std::size_t lineNumber_ = 0;
  std::string_view line_;
  std::vector<std::string_view> words_;
  bool first_;
  OriginOffsets base_;
  OriginOffsets current_;
  ParsedFile* record_ = nullptr;
  // Kept here rather than on the stack of each node: it is large, and most reads record nothing.
  ParsedFile::Segment recording_;
};

bool SceneryReader::File::ignoreTooFewWords(std::string_view lastWord, std::size_t wordCount) {
  if (record_ != nullptr) record_->unusable = true;  // another read may answer otherwise
  ++reader_.parseErrors_;
  ParseErrorReport report;
  report.message = "Błąd parsowania!\n\r" + QuotedWord(lastWord) + " " + std::to_string(wordCount);
  report.filePath = pathText_;
  report.lineNumber = lineNumber_;
  return reader_.ui_.parseError(report) == ParseErrorAnswer::Ignore;
}

void SceneryReader::File::skipUntilLine(std::string_view lowerEnd) {
  while (nextLine()) {
    if (Is(line_, lowerEnd)) return;
  }
}

void SceneryReader::File::read(ParsedFile* record) {
  reader_.ui_.showStatus("Ładowanie... " + pathText_);
  record_ = record;
  try {
    readLines();
    if (record_ != nullptr && !record_->unusable) record_->complete = true;
  } catch (ConversionError& e) {
    // The innermost file places the error; the files that included it pass it on unchanged.
    if (!e.placed()) e.place(pathText_, lineNumber_);
    throw;
  }
}

void SceneryReader::File::replay(const ParsedFile& parsed) {
  reader_.ui_.showStatus("Ładowanie... " + pathText_);
  try {
    replaySteps(parsed);
  } catch (ConversionError& e) {
    if (!e.placed()) e.place(pathText_, lineNumber_);
    throw;
  }
}

void SceneryReader::File::replaySteps(const ParsedFile& parsed) {
  for (const ParsedFile::Step& step : parsed.steps) {
    switch (step.type) {
      case ParsedFile::StepType::Segment:
        replaySegment(parsed.segments[step.index]);
        break;
      case ParsedFile::StepType::EndOrigin:
        current_ = base_;
        break;
      case ParsedFile::StepType::Origin:
      case ParsedFile::StepType::Include: {
        // Rare lines: done again from their words, exactly as the read did them.
        const ParsedFile::Line& line = parsed.lines[step.index];
        line_ = line.text;
        lineNumber_ = line.lineNumber;
        if (step.type == ParsedFile::StepType::Origin) {
          split(4, 4);
          applyOrigin();
        } else {
          split(2, 2);
          includeFile(words_[1]);
        }
        break;
      }
    }
  }
}

void SceneryReader::File::replaySegment(const ParsedFile::Segment& recorded) {
  const bool heights = recorded.kind != SegmentKind::Traction;
  TrackSegment s;
  const auto place = [&](const ParsedFile::Point& p, double& x, double& y, double* h) {
    const double px = -p.x - current_.x, py = -p.z - current_.z, ph = p.h - current_.y;
    if (FitsSingle(px) && FitsSingle(py) && (h == nullptr || FitsSingle(ph))) {
      x = px, y = py;
      if (h != nullptr) *h = ph;
      return;
    }
    // Too far at this origin: the line is read again to report the word as a read reports it.
    line_ = p.line;
    lineNumber_ = p.lineNumber;
    readPointWords(x, y, h, nullptr);
  };
  place(recorded.start, s.x1, s.y1, heights ? &s.h1 : nullptr);
  place(recorded.end, s.x2, s.y2, heights ? &s.h2 : nullptr);
  if (heights) {
    TakeIntoExtents(reader_.scenery_.extents, first_, s.start(), s.end());
    reader_.extentsTaken_ = true;
  }
  s.speed = recorded.speed;
  reader_.addSegment(recorded.kind, s, recorded.name,
                     recorded.curved ? &recorded.controls : nullptr);
}

void SceneryReader::File::readLines() {
  while (nextLine()) {
    if (line_.empty()) continue;
    if (Is(line_, "firstinit")) {
      if (record_ != nullptr) record_->unusable = true;  // trainsets may ask for their tracks
      readTrainsets();
      return;
    }
    std::string_view keyword = FirstWord(line_);
    if (keyword.empty()) continue;
    if (Is(keyword, "node")) {
      const NodeEnd end = readNode();
      if (end == NodeEnd::StopFile) return;
      if (end == NodeEnd::NextLine) continue;
      // Its last split line may end an origin or include a file.
      if (words_.empty()) continue;
      keyword = words_[0];
    } else if (Is(keyword, "origin")) {
      if (!split(4, 4)) return;
      if (words_.size() >= 4) {
        recordLine(ParsedFile::StepType::Origin);
        applyOrigin();
      }
      continue;
    }
    if (Is(keyword, "endorigin")) {
      if (record_ != nullptr) record_->steps.push_back({ParsedFile::StepType::EndOrigin, 0});
      current_ = base_;
    } else if (Is(keyword, "include")) {
      if (!include()) return;
    }
  }
}

void SceneryReader::File::applyOrigin() {
  const double x = ParseFloatWord(words_[1]);
  const double z = ParseFloatWord(words_[3]);
  const double y = ParseFloatWord(words_[2]);
  current_.x = static_cast<float>(SingleRangeValue(current_.x + x, words_[1]));
  current_.z = static_cast<float>(SingleRangeValue(current_.z + z, words_[3]));
  current_.y = static_cast<float>(SingleRangeValue(current_.y + y, words_[2]));
}

void SceneryReader::File::recordLine(ParsedFile::StepType type) {
  if (record_ == nullptr) return;
  record_->steps.push_back({type, static_cast<std::uint32_t>(record_->lines.size())});
  record_->lines.push_back({line_, lineNumber_});
}

bool SceneryReader::File::include() {
  if (!split(2, 2)) return false;
  if (words_.size() < 2 || !IsFollowedInclude(words_[1])) return true;
  recordLine(ParsedFile::StepType::Include);
  includeFile(words_[1]);
  return true;
}

void SceneryReader::File::includeFile(std::string_view name) {
  // Missing files count too: each costs a look into its folder.
  if (++reader_.includedFiles_ > reader_.limits_.files) {
    throw SceneryFileError("Sceneria dołącza zbyt wiele plików (ponad " +
                           std::to_string(reader_.limits_.files) + "); wczytywanie przerwano.");
  }
  const SceneryFiles::Target* target = reader_.files_.resolve(folder_, name);
  if (target == nullptr) {
    reportMissingInclude(name);
    return;
  }
  for (const fs::path& open : reader_.openFiles_) {
    if (open == target->canonical) return;  // would include itself again, without end
  }
  if (reader_.openFiles_.size() >= reader_.limits_.depth) {
    throw SceneryFileError("Sceneria zagnieżdża pliki głębiej niż " +
                           std::to_string(reader_.limits_.depth) +
                           " poziomy; wczytywanie przerwano.");
  }
  reader_.readFile(*target, first_, current_);
  if (reader_.anyTrackRoadOrRiver()) first_ = false;
  reader_.ui_.showStatus("Ładowanie... " + pathText_);
}

void SceneryReader::File::reportMissingInclude(std::string_view name) {
  ++reader_.missingIncludes_;
  reader_.ui_.missingInclude(
      MissingIncludeReport{pathText_, lineNumber_, QuotedWord(name), folder_, std::string(name)});
}

SceneryReader::File::NodeEnd SceneryReader::File::readNode() {
  // One split serves the look at the type and the reading of a track or wire: up to the words
  // those need, asking nothing. Where the exact splits would have asked (fewer words than they
  // need), they are done again as they stand, questions and all.
  SplitBufferWords(line_, words_, 0, kTrackWords, nullptr);
  if (words_.size() < 5 && !split(5, 5)) return NodeEnd::StopFile;
  if (words_.size() < 5) return NodeEnd::CheckWords;  // no type after Ignore: an unknown node
  const std::string_view type = words_[4];
  if (Is(type, "triangles")) {
    skipUntilLine("endtri");
    return NodeEnd::NextLine;
  }
  if (Is(type, "lines")) {
    skipUntilLine("endline");
    return NodeEnd::NextLine;
  }
  if (Is(type, "track")) return readTrack();
  if (Is(type, "traction")) return readTraction();
  return NodeEnd::CheckWords;
}

SceneryReader::File::PointRead SceneryReader::File::readPoint(double& x, double& y, double* h,
                                                              ParsedFile::Point* record) {
  nextLine();
  if (record != nullptr) *record = ParsedFile::Point{0, 0, 0, line_, lineNumber_};
  double v[3];
  if (ParseLeadingShortDecimals(line_, v, 3)) {
    const double px = -v[0] - current_.x, py = -v[2] - current_.z, ph = v[1] - current_.y;
    if (FitsSingle(px) && FitsSingle(py) && (h == nullptr || FitsSingle(ph))) {
      x = px, y = py;
      if (h != nullptr) *h = ph;
      if (record != nullptr) record->x = v[0], record->h = v[1], record->z = v[2];
      words_.clear();  // the words of this line are numbers: none a keyword the caller looks for
      return PointRead::Read;
    }
  }
  return readPointWords(x, y, h, record);
}

SceneryReader::File::PointRead SceneryReader::File::readPointWords(double& x, double& y, double* h,
                                                                   ParsedFile::Point* record) {
  if (!split(3, 3)) return PointRead::Stopped;
  if (words_.size() < 3) return PointRead::Missing;
  const double vx = ParseFloatWord(words_[0]);
  x = SingleRangeValue(-vx - current_.x, words_[0]);
  const double vz = ParseFloatWord(words_[2]);
  y = SingleRangeValue(-vz - current_.z, words_[2]);
  double vh = 0;
  if (h != nullptr) {
    vh = ParseFloatWord(words_[1]);
    *h = SingleRangeValue(vh - current_.y, words_[1]);
  }
  if (record != nullptr) record->x = vx, record->h = vh, record->z = vz;
  return PointRead::Read;
}

bool SceneryReader::File::readControl(double& cx, double& cy) {
  nextLine();
  double v[3];
  if (ParseLeadingShortDecimals(line_, v, 3)) {
    cx = -v[0], cy = -v[2];  // at most 15 digits: far inside the single range
    words_.clear();
    return true;
  }
  if (!split(3, 3) || words_.size() < 3) return false;
  cx = -SingleRangeValue(ParseFloatWord(words_[0]), words_[0]);
  cy = -SingleRangeValue(ParseFloatWord(words_[2]), words_[2]);
  return true;
}

SceneryReader::File::NodeEnd SceneryReader::File::readTrack() {
  if (words_.size() < kTrackWords && !split(kTrackWords, kTrackWords)) return NodeEnd::StopFile;
  if (words_.size() < kTrackWords) return NodeEnd::NextLine;
  const std::string_view type = words_[5];
  SegmentKind kind = SegmentKind::Track;
  int segments = 1;
  if (Is(type, "normal")) {
  } else if (Is(type, "switch")) {
    segments = 2;
  } else if (Is(type, "road")) {
    kind = SegmentKind::Road;
  } else if (Is(type, "river")) {
    kind = SegmentKind::River;
  } else {
    return NodeEnd::NextLine;
  }
  if (ParseIntegerWord(words_[11]) >= 128) return NodeEnd::NextLine;
  if (!Is(words_[13], "vis")) return NodeEnd::NextLine;
  // The name is a view into this file's text, which outlives the node.
  std::string_view name;
  if (reader_.work_.authorMode() && !Is(words_[3], "none")) name = CutName(words_[3]);

  std::uint8_t speed = 160;
  nextLine();  // textures
  for (int i = 0; i < segments; ++i) {
    TrackSegment s;
    CurveControls c;
    ParsedFile::Segment* const record = startRecordedSegment();
    if (readPoint(s.x1, s.y1, &s.h1, record ? &record->start : nullptr) != PointRead::Read ||
        !readControl(c.c1X, c.c1Y) || !readControl(c.c2X, c.c2Y) ||
        readPoint(s.x2, s.y2, &s.h2, record ? &record->end : nullptr) != PointRead::Read) {
      return NodeEnd::NextLine;  // the node is abandoned
    }
    nextLine();  // roll and radius
    if (i == segments - 1) {
      while (nextLine()) {
        // Only the first word matters but on velocity lines; it is left in words_ for the
        // caller, who looks at the last line's first word.
        const std::string_view first = FirstWord(line_);
        words_.clear();
        if (first.empty()) continue;
        words_.push_back(first);
        if (Is(first, "endtrack")) break;
        if (Is(first, "velocity")) {
          split(0, 2);
          if (words_.size() >= 2) speed = LowByteOfRounded(ParseFloatWord(words_[1]));
        }
      }
    }
    TakeIntoExtents(reader_.scenery_.extents, first_, s.start(), s.end());
    reader_.extentsTaken_ = true;
    s.speed = speed;
    const bool curved = c.c1X != 0.0 || c.c1Y != 0.0 || c.c2X != 0.0 || c.c2Y != 0.0;
    reader_.addSegment(kind, s, name, curved ? &c : nullptr);
    if (record != nullptr) {
      record->kind = kind, record->speed = speed, record->curved = curved;
      record->controls = c, record->name = name;
      record_->steps.push_back(
          {ParsedFile::StepType::Segment, static_cast<std::uint32_t>(record_->segments.size())});
      record_->segments.push_back(*record);
    }
  }
  return NodeEnd::CheckWords;
}

SceneryReader::File::NodeEnd SceneryReader::File::readTraction() {
  if (words_.size() < kWireWords && !split(kWireWords, kWireWords)) return NodeEnd::StopFile;
  if (words_.size() < kWireWords) return NodeEnd::NextLine;
  if (ParseIntegerWord(words_[11]) >= 128) return NodeEnd::NextLine;
  TrackSegment s;
  ParsedFile::Segment* const record = startRecordedSegment();
  const PointRead first = readPoint(s.x1, s.y1, nullptr, record ? &record->start : nullptr);
  if (first == PointRead::Stopped) return NodeEnd::StopFile;
  const PointRead second = readPoint(s.x2, s.y2, nullptr, record ? &record->end : nullptr);
  if (second == PointRead::Stopped) return NodeEnd::StopFile;
  while (nextLine()) {
    if (line_ == "endtraction") break;
  }
  // A wire with a point that could not be read is skipped; its block is still read to its end.
  if (first == PointRead::Read && second == PointRead::Read) {
    reader_.addSegment(SegmentKind::Traction, s, {}, nullptr);
    if (record != nullptr) {
      record->kind = SegmentKind::Traction, record->speed = s.speed;
      record_->steps.push_back(
          {ParsedFile::StepType::Segment, static_cast<std::uint32_t>(record_->segments.size())});
      record_->segments.push_back(*record);
    }
  }
  return NodeEnd::CheckWords;
}

void SceneryReader::File::readTrainsets() {
  for (;;) {
    bool found = false;
    while (nextLine()) {
      split(0, 3);
      if (!words_.empty() && Is(words_[0], "trainset")) {
        found = true;
        break;
      }
    }
    if (!found || atEnd()) return;
    reader_.attachTrainset(words_.size() > 1 ? words_[1] : std::string_view(),
                           words_.size() > 2 ? words_[2] : std::string_view());
    while (nextLine()) {
      if (Is(line_, "endtrainset")) break;
      split(0, 10);
      if (words_.size() < 4 || !Is(words_[0], "node")) continue;
      // A vehicle line without driver or type words counts as a car nobody sits in.
      const std::string_view type = words_.size() > 7 ? words_[7] : std::string_view();
      const std::string_view driver = words_.size() > 9 ? words_[9] : std::string_view();
      reader_.scenery_.trainsets.back().vehicles.push_back(
          Vehicle{std::string(CutName(words_[3])), KindOf(driver, type)});
    }
    if (atEnd()) return;
  }
}

SceneryReader::SceneryReader(Scenery& scenery, const WorkSettings& work, LoadInteraction& ui,
                             ReadLimits limits)
    : scenery_(scenery), work_(work), ui_(ui), limits_(limits) {
  for (int k = 0; k < kSegmentKindCount; ++k) {
    builders_[k] = std::make_unique<SegmentListBuilder>(scenery_.list(static_cast<SegmentKind>(k)),
                                                        work_.authorMode());
  }
}

SceneryReader::~SceneryReader() {
  if (!finished_) finish();
}

void SceneryReader::read(const fs::path& mainFile) {
  std::error_code ec;
  if (!fs::is_regular_file(mainFile, ec)) return;  // a missing file is skipped silently
  readFile(files_.mainFile(mainFile), true, OriginOffsets{});
}

void SceneryReader::readFile(const SceneryFiles::Target& target, bool firstFlag,
                             OriginOffsets base) {
  // Without a cycle, a file included many times over is read that many times.
  const std::uintmax_t size = files_.size(target);
  bytesRead_ += size;
  if (bytesRead_ > limits_.bytes) {
    throw SceneryFileError("Sceneria dołącza zbyt wiele danych (ponad " +
                           std::to_string(limits_.bytes >> 20) + " MB); wczytywanie przerwano.");
  }
  const TextBuffer* read = nullptr;
  try {
    read = &files_.text(target, openFiles_.size(), size);
  } catch (const SceneryFileError&) {
    ui_.fileRead(target.path);  // told too: whoever watches the files sees it mended
    throw;
  }
  const TextBuffer& text = *read;
  ui_.fileRead(target.path);
  // What was read from a file that lost bytes meanwhile is not the file, whatever it seemed to
  // say, so that is the error to tell, whether or not the read went on to its end.
  try {
    readText(target, text, firstFlag, base);
  } catch (...) {
    SceneryFiles::checkIntact(target, text);
    throw;
  }
  SceneryFiles::checkIntact(target, text);
}

void SceneryReader::readText(const SceneryFiles::Target& target, const TextBuffer& text,
                             bool firstFlag, OriginOffsets base) {
  File file(*this, target.path, text, firstFlag, base);
  openFiles_.push_back(target.canonical);
  struct Pop {
    std::vector<fs::path>& files;
    ~Pop() { files.pop_back(); }
  } pop{openFiles_};
  // A file whose text is kept is read again and again: its first read from the kept text is
  // recorded, and the reads after it replay the record when it holds the whole read.
  if (!target.known->kept) {
    file.read();
    return;
  }
  std::unique_ptr<ParsedFile>& slot = parsed_[target.known];
  if (slot == nullptr) {
    slot = std::make_unique<ParsedFile>();
    ParsedFile* const record = slot.get();  // the map may grow while the file is read
    file.read(record);
  } else if (slot->complete) {
    const ParsedFile& parsed = *slot;
    file.replay(parsed);
  } else {
    file.read();
  }
}

bool SceneryReader::anyTrackRoadOrRiver() const {
  return !scenery_.tracks.empty() || !scenery_.roads.empty() || !scenery_.rivers.empty();
}

void SceneryReader::addSegment(SegmentKind kind, TrackSegment s, std::string_view name,
                               const CurveControls* controls) {
  if (s.x1 == s.x2 && s.y1 == s.y2) return;
  if (kind != SegmentKind::Traction && !name.empty()) {
    s.nameBytes = scenery_.arena.storeName(name);
    s.nameLength = static_cast<std::uint8_t>(name.size());
  }
  if (controls != nullptr) s.controls = scenery_.arena.storeControls(*controls);

  SceneryRanges& r = scenery_.ranges;
  if (kind == SegmentKind::Track && s.speed > r.speedMax) r.speedMax = s.speed;
  if (s.speed < r.speedMin) r.speedMin = s.speed;
  const double high = std::fmax(s.h1, s.h2);
  const double low = std::fmin(s.h1, s.h2);
  if (high > r.heightMax) r.heightMax = RoundToInt16(high);
  if (low < r.heightMin) r.heightMin = RoundToInt16(low);
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const std::uint8_t gradient =
      LowByteOfRounded(std::abs(s.h2 - s.h1) / std::sqrt(dx * dx + dy * dy) * 1000.0);
  if (gradient < r.gradientMin) r.gradientMin = gradient;
  if (gradient > r.gradientMax) r.gradientMax = gradient;

  if (observer_) observer_(kind, s);
  builder(kind).add(s);
}

std::size_t SceneryReader::heldBytes() const {
  std::size_t bytes = scenery_.arena.bytesHeld();
  for (int k = 0; k < kSegmentKindCount; ++k) {
    bytes += scenery_.list(static_cast<SegmentKind>(k)).readingOrder().capacityBytes();
    bytes += builders_[k]->indexBytes();
  }
  return bytes;
}

void SceneryReader::attachTrainset(std::string_view name, std::string_view trackName) {
  Trainset trainset;
  trainset.name = std::string(CutName(name));
  std::string wanted(CutName(trackName));
  SegmentListBuilder& tracks = builder(SegmentKind::Track);
  std::uint32_t found = tracks.findNewestByName(wanted);
  while (found == SegmentListBuilder::kNone && work_.authorMode()) {
    const std::string trainsetText = Cp1250ToUtf8(trainset.name);
    const std::string question = "Nie odnaleziono toru " + Cp1250ToUtf8(wanted) +
                                 ", do którego przypisany jest pociąg " + trainsetText + "\r" +
                                 "Czy chcesz sam przypisac pociąg do toru?";
    if (!ui_.askAssignTrack(question)) break;
    const std::optional<std::string> answer =
        ui_.inputTrackName("Przypisanie do toru",
                           "Przypisz pociąg " + trainsetText + " do toru:", Cp1250ToUtf8(wanted));
    if (!answer) break;
    wanted = Utf8ToCp1250(*answer).substr(0, kMaxNameLength);
    found = tracks.findNewestByName(wanted);
  }
  if (found != SegmentListBuilder::kNone) {
    tracks.keepReference(found);
    trainsetTracks_.emplace_back(scenery_.trainsets.size(), found);
  }
  scenery_.trainsets.push_back(std::move(trainset));
}

void SceneryReader::finish() {
  if (finished_) return;
  finished_ = true;
  for (int k = 0; k < kSegmentKindCount; ++k) {
    const auto references = builders_[k]->finish();
    if (static_cast<SegmentKind>(k) != SegmentKind::Track) continue;
    for (const auto& [trainset, index] : trainsetTracks_) {
      scenery_.trainsets[trainset].track = references.at(index);
    }
  }
}

}  // namespace ktv
