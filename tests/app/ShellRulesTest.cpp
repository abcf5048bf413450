// The rules the main window follows, as plain functions: recent files, the command line, command
// states, the repaint command and the settings' conversions.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/RecentFiles.h"
#include "app/Repaint.h"
#include "app/SettingsLayout.h"

namespace ktv {
namespace {

QStringList Paths(const RecentFiles& list) {
  QStringList shown;
  for (int i = 0; i < list.count(); ++i) {
    if (list.slot(i).visible) shown << list.slot(i).path;
  }
  return shown;
}

RecentFiles Filled(int count, const QStringList& paths) {
  RecentFiles list(count);
  for (int i = 0; i < paths.size(); ++i) list.restore(i, RecentFileCaption(paths[i]), paths[i]);
  return list;
}

TEST(RecentFiles, MovesUpPushesOutOrKeeps) {
  const QStringList abcde = {"A", "B", "C", "D", "E"};
  struct Case {
    int count;
    QStringList before;
    QString loaded;
    QStringList after;
  };
  const Case cases[] = {
      {5, abcde, "C", {"C", "A", "B", "D", "E"}},
      {5, abcde, "F", {"F", "A", "B", "C", "D"}},
      {5, abcde, "A", abcde},
      {5, abcde, "a", {"a", "A", "B", "C", "D"}},  // letter case makes another entry
      {1, {"A"}, "B", {"B"}},
      {5, {}, "A", {"A"}},
      {5, {"A", "B"}, "B", {"B", "A"}},
      {0, {}, "A", {}},  // no slot in use: nothing to record into
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loaded.toStdString());
    RecentFiles list = Filled(c.count, c.before);
    list.record(c.loaded);
    EXPECT_EQ(Paths(list), c.after);
  }
}

TEST(RecentFiles, CaptionIsTheFileNameAndSlotsBeyondTheCountStayEmpty) {
  RecentFiles list(2);
  list.record("C:\\Scenerie\\duza.scn");
  list.record("/home/ala/scenerie/mala.scn");
  list.record("D:plik.scn");
  EXPECT_EQ(list.slot(0).caption, "plik.scn");
  EXPECT_EQ(list.slot(1).caption, "mala.scn");
  EXPECT_EQ(list.slot(1).path, "/home/ala/scenerie/mala.scn");
  list.restore(5, "x", "y");
  EXPECT_FALSE(list.slot(5).visible);
  EXPECT_EQ(RecentFiles(12).count(), 9);
}

TEST(CommandLine, SwitchesAreExactAndABareNameOpens) {
  using A = StartupCommand::Action;
  struct Case {
    QStringList args;
    A action;
    QString file;
  };
  const Case cases[] = {
      {{}, A::None, ""},
      {{"/o", "a.scn"}, A::Open, "a.scn"},
      {{"/e", "a.scn", "extra"}, A::Edit, "a.scn"},
      {{"/p", "a.scn"}, A::Print, "a.scn"},
      {{"/O", "a.scn"}, A::Open, "/O"},
      {{"a.scn"}, A::Open, "a.scn"},
      {{"/o"}, A::Open, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const StartupCommand command = ParseCommandLine(c.args);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.file, c.file);
  }
}

// Whether each command can be chosen, written out once more independently of the program's own
// tables, in four situations that set the conditions in different combinations, so that a
// command following the wrong condition shows:
//   start:        a fresh start: the help file there, the legend and minimap shown, nothing loaded
//   loaded:       a scenery loaded, the legend shown
//   author:       the author work mode, the minimap shown, the help file there
//   loadedAuthor: a scenery loaded in the author work mode, the help file there
// '+' enabled, '-' disabled, in that order.
struct CommandStateRow {
  Command command;
  const char* states;
};
constexpr CommandStateRow kCommandStates[] = {
    {Command::Load, "++++"},
    {Command::RecentFilesMenu, "++++"},
    {Command::EditSource, "++++"},
    {Command::SavePicture, "-+-+"},
    {Command::Print, "-+-+"},
    {Command::PrintPreview, "-+-+"},
    {Command::RunSim, "-+-+"},
    {Command::SceneryProperties, "-+-+"},
    {Command::Close, "++++"},
    {Command::HandTool, "-+-+"},
    {Command::ZoomTool, "-+-+"},
    {Command::RulerTool, "-+-+"},
    {Command::GoToPoint, "-+-+"},
    {Command::LegendMenu, "++++"},
    {Command::ShowLegend, "++++"},
    {Command::LegendOnMap, "++--"},
    {Command::MiniMapMenu, "++++"},
    {Command::ShowMiniMap, "++++"},
    {Command::MiniMapOnMap, "+-+-"},
    {Command::TrackListMenu, "--++"},
    {Command::ShowTrackList, "++++"},
    {Command::AnimateZoom, "++++"},
    {Command::PaintTransparent, "++++"},
    {Command::LayersMenu, "++++"},
    {Command::PaintTrack, "++++"},
    {Command::PaintTraction, "++++"},
    {Command::PaintRoad, "++++"},
    {Command::PaintRiver, "++++"},
    {Command::PaintSpeedLimit, "++++"},
    {Command::PaintElevation, "++++"},
    {Command::MapTypeMenu, "++++"},
    {Command::MapTypeVelocity, "++++"},
    {Command::MapTypeHipsometric, "++++"},
    {Command::MapTypeElevation, "++++"},
    {Command::MapTypeNormal, "++++"},
    {Command::Colors, "++++"},
    {Command::WorkMode, "++++"},
    {Command::ReloadOnChange, "++++"},
    {Command::Help, "+-++"},
    {Command::About, "++++"},
    {Command::OpenButton, "++++"},
    {Command::EditSourceButton, "-+-+"},
    {Command::RepaintButton, "-+-+"},
    {Command::SaveButton, "-+-+"},
    {Command::PrintButton, "-+-+"},
    {Command::RunSimButton, "-+-+"},
    {Command::HandButton, "-+-+"},
    {Command::ZoomButton, "-+-+"},
    {Command::RulerButton, "-+-+"},
    {Command::LegendButton, "++++"},
    {Command::MiniMapButton, "++++"},
    {Command::TrackListButton, "--++"},
    {Command::CopyPosition, "-+-+"},
};

const CommandStateRow* StateRow(Command command) {
  for (const CommandStateRow& row : kCommandStates) {
    if (row.command == command) return &row;
  }
  return nullptr;
}

TEST(CommandStates, EachCommandFollowsItsOwnCondition) {
  CommandContext start;
  start.helpFileExists = start.showLegend = start.showMiniMap = true;
  CommandContext loaded;
  loaded.sceneryLoaded = loaded.showLegend = true;
  CommandContext author;
  author.authorMode = author.showMiniMap = author.helpFileExists = true;
  CommandContext loadedAuthor;
  loadedAuthor.sceneryLoaded = loadedAuthor.authorMode = loadedAuthor.helpFileExists = true;
  const CommandContext* contexts[] = {&start, &loaded, &author, &loadedAuthor};

  for (const CommandStateRow& row : kCommandStates) {
    std::string states;
    for (const CommandContext* context : contexts) {
      states += CommandEnabled(row.command, *context) ? '+' : '-';
    }
    EXPECT_EQ(states, row.states) << "command " << static_cast<int>(row.command);
  }
}

TEST(CommandStates, MenusAndToolBarsStartAsAFreshStartHasThem) {
  // Every item and button has its row above, and is created enabled as the start column says.
  for (const MenuItemDef& item : MainMenuItems()) {
    const CommandStateRow* row = StateRow(item.command);
    ASSERT_NE(row, nullptr) << item.objectName;
    EXPECT_EQ(item.enabledAtStart, row->states[0] == '+') << item.objectName;
  }
  for (const ButtonDef& b : ToolBarButtons()) {
    const CommandStateRow* row = StateRow(b.command);
    ASSERT_NE(row, nullptr) << b.objectName;
    EXPECT_EQ(b.enabledAtStart, row->states[0] == '+') << b.objectName;
  }
}

TEST(Repaint, NothingBeforeALoadThenZoomOutLimitedAndTheSenderDecidesTheMiniMap) {
  const SceneryExtents extents{0, 0, 100, 100};
  MapView view{{-50, 10, 150, 90}, 1};
  EXPECT_FALSE(PaintButtonClick(view, extents, false, PaintSender::OpenButton).paint);
  EXPECT_EQ(view.rect.minX, -50);  // untouched

  // Wider than the scenery and overhanging on both sides in X: X comes back to the extents; Y
  // lies inside and stays.
  RepaintPlan plan = PaintButtonClick(view, extents, true, PaintSender::Image);
  EXPECT_TRUE(plan.paint);
  EXPECT_FALSE(plan.renderMiniMapAfresh);
  EXPECT_EQ(view.rect.minX, 0);
  EXPECT_EQ(view.rect.maxX, 100);
  EXPECT_EQ(view.rect.minY, 10);

  // Overhanging on one side only is kept.
  view.rect = {-50, 0, 60, 100};
  PaintButtonClick(view, extents, true, PaintSender::RepaintButton);
  EXPECT_EQ(view.rect.minX, -50);

  struct Case {
    PaintSender sender;
    bool afresh;
  };
  const Case senders[] = {
      {PaintSender::OpenButton, true},     {PaintSender::MainMenu, true},
      {PaintSender::MapTypeMenu, true},    {PaintSender::MenuItem, false},
      {PaintSender::RepaintButton, false}, {PaintSender::MainWindow, false},
      {PaintSender::Image, false},
  };
  for (const Case& c : senders) {
    EXPECT_EQ(PaintButtonClick(view, extents, true, c.sender).renderMiniMapAfresh, c.afresh)
        << static_cast<int>(c.sender);
  }
}

TEST(SettingsConversions, DefaultsComeFromTheDrawingTypesAndRoundTrip) {
  const DefaultContext context{{1920, 1080}, {}, {}};
  SettingValues defaults;
  for (const SettingDef& def : AllSettings()) {
    if (def.slotCount == 0) defaults.set(def.id, DefaultValue(def.id, context));
  }
  EXPECT_EQ(ColorSchemeFrom(defaults), ColorScheme{});
  EXPECT_EQ(DisplayOptionsFrom(defaults), DisplayOptions{});
  EXPECT_EQ(WorkModeFrom(defaults), WorkMode::User);
  EXPECT_EQ(AccuracyFrom(defaults), 2);

  ColorScheme colors;
  colors.River = qRgb(1, 2, 3);
  DisplayOptions options;
  options.mapType = MapType::Elevation;
  options.paintTraction = true;
  options.miniMapOnMap = true;
  SettingValues values;
  StoreColorScheme(colors, values);
  StoreDisplayOptions(options, values);
  EXPECT_EQ(ColorSchemeFrom(values), colors);
  EXPECT_EQ(DisplayOptionsFrom(values), options);

  values.set(SettingId::MapType, 9);  // unknown numbers are the speed map
  values.set(SettingId::InterpolateStepsMode, 40);
  values.set(SettingId::OwnerMode, true);
  EXPECT_EQ(DisplayOptionsFrom(values).mapType, MapType::Velocity);
  EXPECT_EQ(AccuracyFrom(values), 10);
  EXPECT_EQ(WorkModeFrom(values), WorkMode::Author);
}

}  // namespace
}  // namespace ktv
