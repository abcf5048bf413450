// Measures the real main window (offscreen) against the bare work it wraps, in one run:
//   - loading the generated large scenery (read, merge, index, first paint at 1920 x 1080) against
//     what `ktv-tool render` does for it (read, merge, compose the 1920 x 1080 picture; the
//     picture file's encoding left out) (target <= 1.3x);
//   - a repaint after a view change (a view of a sixteenth of the scenery) against the bare
//     PaintMap of the same view with the same index (target <= 1.2x);
//   - program start to the first painted map of the bundled example;
//   - one frame of a hand drag (the finished picture copied at an offset) on the small and the
//     large scenery (target: large <= 1.2x small) against a whole-view repaint (target <= 0.1x);
//   - one zoom click (view change and repaint of the zoomed view) against the bare PaintMap of
//     the view it shows (target <= 1.2x);
//   - the segment under the pointer against a whole-view repaint (target <= 0.01x), and a reload
//     that keeps the view against a fresh load (target <= 1.1x);
//   - loading a scenery of 20,000 include lines that name one file in as many ways, and one that
//     includes 20,000 files, against the load `ktv-tool info` runs (target <= 1.3x): the window's
//     bookkeeping per file read must stay linear; and the same with the reload on change, which
//     watches every file read (for the many files: the cost of that per file).
//
//   QT_QPA_PLATFORM=offscreen ktv-bench-window [--small N] [--large N] [--includes N]
//                                               [--folder DIR] [--runs N]

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Commands.h"
#include "app/MainUnit.h"
#include "app/MapArea.h"
#include "app/Pointing.h"
#include "bench/BenchSupport.h"
#include "model/SceneryLoad.h"
#include "render/MiniMap.h"
#include "render/PaintMap.h"
#include "render/PictureExport.h"
#include "render/SceneryIndex.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Sizes the window so that its map area is exactly kWidth x kHeight.
void SizeMapArea(ktv::TForm1& form) {
  form.resize(kWidth + 200, kHeight + 200);
  QApplication::processEvents();
  const QSize extra = form.size() - form.mapArea()->size();
  form.resize(kWidth + extra.width(), kHeight + extra.height());
  QApplication::processEvents();
}

constexpr int kDragFrames = 30;

// Frames of a hand drag: the finished picture drawn at a new offset and shown at once.
void DragFrames(ktv::TForm1& form) {
  ktv::MapArea* area = form.mapArea();
  for (int i = 1; i <= kDragFrames; ++i) {
    area->showShifted(QPoint(i, i / 2));
    area->repaint();
  }
  area->showPlain();
}

void BarePaint(ktv::TForm1& form, const ktv::SceneryExtents& view) {
  ktv::MapPaintContext context(form.document().scenery(), form.colors());
  context.options = form.displayOptions();
  context.curveSteps = form.document().work().curveSteps;
  context.index = form.document().index();
  static QImage target;
  if (target.size() != form.mapArea()->pictureSize()) {
    target = QImage(form.mapArea()->pictureSize(), QImage::Format_RGB32);
  }
  ktv::SceneryExtents v = view;
  ktv::PaintMap(target, v, ktv::PaintRequest::Screen(), context);
}

// The least processor time of a window load of `path` and of the tool's, over `runs` rounds.
// Each round first loads `before` (untimed): a load of the same scenery again would find its
// files watched already.
ktv::bench::Pair WindowAgainstToolLoad(ktv::TForm1& form, const fs::path& path,
                                       const QString& before, int runs) {
  const auto cpu = [](const std::function<void()>& work) {
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  };
  const QString scenery = QString::fromStdString(path.string());
  ktv::bench::SilentInteraction silent;
  const ktv::WorkSettings work;
  ktv::bench::Pair best{1e300, 1e300};
  for (int i = 0; i < runs; ++i) {
    form.Load(before);
    best.first = std::min(best.first, cpu([&] { form.Load(scenery); }));
    best.second = std::min(best.second, cpu([&] {
                             ktv::Scenery bare;
                             ktv::LoadScenery(bare, path, work, silent);
                           }));
  }
  return best;
}

ktv::SceneryExtents Sixteenth(const ktv::SceneryExtents& e) {
  const float w = (e.maxX - e.minX) / 4, h = (e.maxY - e.minY) / 4;
  const float cx = (e.minX + e.maxX) / 2, cy = (e.minY + e.maxY) / 2;
  return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t small = 10000;
  std::size_t large = 1000000;
  fs::path folder = fs::temp_directory_path() / "ktv-bench";
  int runs = 3;
  int includes = 20000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--includes")) includes = std::stoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--small")) small = std::stoul(argv[i + 1]);
    if (!std::strcmp(argv[i], "--large")) large = std::stoul(argv[i + 1]);
    if (!std::strcmp(argv[i], "--folder")) folder = argv[i + 1];
    if (!std::strcmp(argv[i], "--runs")) runs = std::stoi(argv[i + 1]);
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir settings;
  qputenv("KTV_SETTINGS_FILE", settings.filePath("settings.ini").toLocal8Bit());
  qputenv("XDG_DATA_HOME", settings.filePath("data").toLocal8Bit());
  QApplication app(argc, argv);

  // Program start to the first painted map of the example.
  const QString example = QString::fromUtf8(KTV_EXAMPLE_SCENERY);
  const double start = ktv::bench::BestOf(runs, [&] {  // wall time: what the user waits
    ktv::TForm1 form;
    form.show();
    form.FinishStartup({ktv::StartupCommand::Action::Open, example});
  });

  const fs::path path = ktv::bench::GeneratedScenery(folder, large);
  const QString scenery = QString::fromStdString(path.string());
  ktv::TForm1 form;
  form.show();
  form.FinishStartup();
  SizeMapArea(form);
  const QSize area = form.mapArea()->pictureSize();

  // Every comparison runs its two sides in turn and keeps the least processor time of each, so
  // that its ratio holds on a machine others are busy on.
  ktv::bench::SilentInteraction silent;
  const ktv::ColorScheme colors;
  ktv::Scenery bare;
  const ktv::WorkSettings work;
  const auto [windowLoad, toolLoad] = ktv::bench::BestCpuOfPairs(
      runs, [&] { form.Load(scenery); },
      [&] {
        ktv::LoadScenery(bare, path, work, silent);
        ktv::MapPaintContext context(bare, colors);
        context.options = form.displayOptions();
        ktv::SceneryExtents view = bare.view;
        ktv::ComposeSavedPicture(kWidth, kHeight, view, context);
      });
  bare.clear();

  const double indexBuild =
      ktv::bench::BestOf(runs, [&] { ktv::SceneryIndex index(form.document().scenery()); });
  const double miniMapRender = ktv::bench::BestOf(runs, [&] {
    ktv::MapPaintContext context(form.document().scenery(), form.colors());
    ktv::MiniMap mini;
    mini.resize(QSize(165, 140));
    mini.render(context);
  });

  // The quick measures repeat more often.
  const int quickRuns = runs * 7;
  const ktv::SceneryExtents zoomed = Sixteenth(form.document().scenery().extents);
  const auto [repaint, barePaint] = ktv::bench::BestCpuOfPairs(
      quickRuns,
      [&] {
        form.document().view().rect = zoomed;
        form.PaintButtonClick(ktv::PaintSender::Image);
      },
      [&] { BarePaint(form, zoomed); });

  // A zoom click in the middle of the zoomed view: centre, halve, repaint, shown. Each click
  // starts from the same view, its scale included: the click's map point comes from both, and a
  // scale left by the click before would move it.
  form.document().view().rect = zoomed;
  const ktv::MapView beforeClick = form.document().view();
  QTest::mouseClick(form.mapArea(), Qt::LeftButton, {}, form.mapArea()->rect().center());
  const ktv::SceneryExtents clicked = form.document().view().rect;
  const auto [zoomClick, zoomBare] = ktv::bench::BestCpuOfPairs(
      quickRuns,
      [&] {
        form.document().view() = beforeClick;
        QTest::mouseClick(form.mapArea(), Qt::LeftButton, {}, form.mapArea()->rect().center());
      },
      [&] { BarePaint(form, clicked); });
  const bool clickShowsClicked = form.document().view().rect == clicked;

  // The segment under the pointer, in the middle of the whole view, and a reload keeping the
  // view against a fresh load.
  form.document().view().rect = form.document().scenery().extents;
  form.PaintButtonClick(ktv::PaintSender::RepaintButton);
  const ktv::MapView whole = form.document().view();
  const ktv::MapPoint middle{(whole.rect.minX + whole.rect.maxX) / 2.0,
                             (whole.rect.minY + whole.rect.maxY) / 2.0};
  const auto [hitTest, hitRepaint] = ktv::bench::BestCpuOfPairs(
      quickRuns,
      [&] {
        ktv::HitTest(form.document().scenery(), form.document().index(), middle, 5 / whole.scale,
                     {}, form.document().work().curveSteps);
      },
      [&] {
        form.document().view().rect = whole.rect;
        form.PaintButtonClick(ktv::PaintSender::RepaintButton);
      });
  form.document().view().rect = zoomed;
  const auto [reload, freshLoad] = ktv::bench::BestCpuOfPairs(
      runs, [&] { form.Load(scenery, true); }, [&] { form.Load(scenery); });

  // Drag frames on the large scenery's whole view and on a small scenery's, and a whole-view
  // repaint of the large one.
  ktv::TForm1 smallForm;
  smallForm.show();
  smallForm.FinishStartup();
  SizeMapArea(smallForm);
  smallForm.Load(QString::fromStdString(ktv::bench::GeneratedScenery(folder, small).string()));
  form.document().view().rect = form.document().scenery().extents;
  form.PaintButtonClick(ktv::PaintSender::RepaintButton);
  const auto [dragLarge, dragSmall] = ktv::bench::BestCpuOfPairs(
      runs, [&] { DragFrames(form); }, [&] { DragFrames(smallForm); });
  const auto [dragFrame, wholeRepaint] = ktv::bench::BestCpuOfPairs(
      runs, [&] { DragFrames(form); },
      [&] {
        for (int i = 0; i < kDragFrames; ++i) {
          form.document().view().rect = form.document().scenery().extents;
          form.PaintButtonClick(ktv::PaintSender::RepaintButton);
        }
      });

  // Sceneries of include lines, in a window of their own with the reload on change off, then on.
  const fs::path spellings = ktv::bench::IncludeSpellingsScenery(folder, includes);
  const fs::path manyFiles = ktv::bench::ManyFilesScenery(folder, includes);
  ktv::TForm1 includeForm;
  includeForm.show();
  includeForm.FinishStartup();
  SizeMapArea(includeForm);
  const auto [spellingsLoad, spellingsTool] =
      WindowAgainstToolLoad(includeForm, spellings, example, runs);
  const auto [filesLoad, filesTool] = WindowAgainstToolLoad(includeForm, manyFiles, example, runs);
  includeForm.action(ktv::Command::ReloadOnChange)->trigger();
  const auto [spellingsWatched, spellingsTool2] =
      WindowAgainstToolLoad(includeForm, spellings, example, runs);
  const auto [filesWatched, filesTool2] =
      WindowAgainstToolLoad(includeForm, manyFiles, example, runs);

  std::printf("map area %dx%d, scenery of %zu segments, processor time, best of %d\n", area.width(),
              area.height(), large, runs);
  std::printf("| measure | window | bare | ratio | target |\n|---|---|---|---|---|\n");
  std::printf("| load + first paint | %.3f s | %.3f s | %.2f | <= 1.3 |\n", windowLoad, toolLoad,
              windowLoad / toolLoad);
  std::printf("| repaint of a zoomed view | %.4f s | %.4f s | %.2f | <= 1.2 |\n", repaint,
              barePaint, repaint / barePaint);
  std::printf("| zoom click | %.4f s | %.4f s | %.2f | <= 1.2 |\n", zoomClick, zoomBare,
              zoomClick / zoomBare);
  if (!clickShowsClicked)
    std::printf("| (the zoom clicks showed another view than the bare paint) | | | | |\n");
  std::printf("| hand-drag frame, %zu vs %zu segments | %.5f s | %.5f s | %.2f | <= 1.2 |\n", large,
              small, dragLarge / kDragFrames, dragSmall / kDragFrames, dragLarge / dragSmall);
  std::printf("| hand-drag frame vs whole-view repaint | %.5f s | %.4f s | %.3f | <= 0.1 |\n",
              dragFrame / kDragFrames, wholeRepaint / kDragFrames, dragFrame / wholeRepaint);
  std::printf("| hit test vs whole-view repaint | %.6f s | %.4f s | %.4f | <= 0.01 |\n", hitTest,
              hitRepaint, hitTest / hitRepaint);
  std::printf("| reload keeping the view vs fresh load | %.3f s | %.3f s | %.2f | <= 1.1 |\n",
              reload, freshLoad, reload / freshLoad);
  std::printf("| (parts of the load: index %.3f s, minimap %.3f s) | | | | |\n", indexBuild,
              miniMapRender);
  std::printf("| start to first painted example map | %.3f s | | | |\n", start);
  const auto includeRow = [](const char* what, int count, double window, double tool) {
    std::printf("| load of %d %s | %.3f s | %.3f s | %.2f | <= 1.3 |\n", count, what, window, tool,
                window / tool);
  };
  std::printf("\nwindow load against the load ktv-tool info runs, processor time, best of %d\n",
              runs);
  std::printf("| measure | window | tool | ratio | target |\n|---|---|---|---|---|\n");
  includeRow("include spellings of one file", includes, spellingsLoad, spellingsTool);
  includeRow("include spellings, reload on change", includes, spellingsWatched, spellingsTool2);
  includeRow("included files", includes, filesLoad, filesTool);
  // Every file read watched on its own (an inotify watch each, its time stamp compared): linear,
  // at a few microseconds a file, which the tool has nothing to set against.
  std::printf(
      "| load of %d included files, reload on change (all watched) | %.3f s | %.3f s | %.2f "
      "| %.1f us a file watched |\n",
      includes, filesWatched, filesTool2, filesWatched / filesTool2,
      (filesWatched - filesLoad) / includes * 1e6);
  return 0;
}
