// The rules the main window follows, as plain functions: recent files, the command line, command
// states, the repaint command and the settings' conversions.
#include <gtest/gtest.h>

#include <QStringList>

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

TEST(CommandStates, SceneryCommandsWaitForTheFirstLoad) {
  CommandContext before;
  CommandContext after;
  after.sceneryLoaded = true;
  for (const Command c :
       {Command::SavePicture, Command::Print, Command::PrintPreview, Command::RunSim,
        Command::SceneryProperties, Command::HandTool, Command::ZoomTool, Command::RulerTool,
        Command::RepaintButton, Command::EditSourceButton, Command::SaveButton,
        Command::PrintButton, Command::RunSimButton, Command::HandButton, Command::ZoomButton,
        Command::RulerButton}) {
    EXPECT_FALSE(CommandEnabled(c, before)) << static_cast<int>(c);
    EXPECT_TRUE(CommandEnabled(c, after)) << static_cast<int>(c);
  }
  // A fresh start (both windows shown, the help file there, the user work mode) enables exactly
  // what the menus and tool bars list as enabled at start.
  CommandContext fresh;
  fresh.helpFileExists = fresh.showLegend = fresh.showMiniMap = true;
  for (const MenuItemDef& item : MainMenuItems()) {
    EXPECT_EQ(CommandEnabled(item.command, fresh), item.enabledAtStart) << item.objectName;
  }
  for (const ButtonDef& b : ToolBarButtons()) {
    EXPECT_EQ(CommandEnabled(b.command, fresh), b.enabledAtStart) << b.objectName;
  }

  CommandContext author;
  author.authorMode = true;
  author.showLegend = true;
  EXPECT_TRUE(CommandEnabled(Command::TrackListMenu, author));
  EXPECT_TRUE(CommandEnabled(Command::TrackListButton, author));
  EXPECT_FALSE(CommandEnabled(Command::TrackListMenu, before));
  EXPECT_TRUE(CommandEnabled(Command::LegendOnMap, author));
  EXPECT_FALSE(CommandEnabled(Command::MiniMapOnMap, author));
  EXPECT_FALSE(CommandEnabled(Command::Help, before));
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
