// Measures printing the large scenery on an A4 page at 600 dpi, in one run:
//   - time: the print (the page composed and written as a PDF page by Qt's PDF engine - the
//     engine of QPrinter's PDF output and of its CUPS queues) against PaintMap of a picture of
//     the page's size followed by Qt's own drawImage of that one picture onto the same kind of
//     PDF page, losslessly as the print draws it (target <= 1.1x); PaintMap alone, and the
//     floor drawn as Qt draws pictures by default (lossy, as a JPEG) beside them;
//   - peak memory of the print above what the loaded scenery holds, against one 32-bit picture
//     of the page (target <= 1.5x); PaintMap of the page-sized picture for comparison.
//
//   ktv-bench-print [--segments N] [--folder DIR] [--runs N] [--dpi N]

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchSupport.h"
#include "model/SceneryLoad.h"
#include "render/HeadlessGui.h"
#include "render/PaintMap.h"
#include "render/PrintPage.h"
#include "render/SceneryIndex.h"

namespace fs = std::filesystem;

namespace {

// Resident memory in bytes: now, and the peak since the last ResetPeakMemory. Linux only (the
// process's status file); 0 elsewhere.
long long StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::strlen(field))) * 1024;
  }
  return 0;
}
void ResetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak resident memory that `work` adds to what the process holds before it.
long long PeakAbove(const std::function<void()>& work) {
  ResetPeakMemory();
  const long long before = StatusBytes("VmRSS:");
  work();
  return StatusBytes("VmHWM:") - before;
}

double Megabytes(long long bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t segments = 1000000;
  int runs = 3, dpi = 600;
  fs::path folder = fs::temp_directory_path() / "ktv-bench";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--segments") && i + 1 < argc) {
      segments = std::stoul(argv[++i]);
    } else if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) {
      folder = argv[++i];
    } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::stoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--dpi") && i + 1 < argc) {
      dpi = std::max(72, std::stoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: ktv-bench-print [--segments N] [--folder DIR] [--runs N] [--dpi N]\n");
      return 64;
    }
  }
  ktv::EnsureGuiApplication();
  const ktv::WorkSettings work;
  ktv::bench::SilentInteraction silent;
  ktv::Scenery scenery;
  ktv::LoadScenery(scenery, ktv::bench::GeneratedScenery(folder, segments), work, silent);
  const ktv::SceneryIndex index(scenery);
  const ktv::ColorScheme colors;
  ktv::MapPaintContext context(scenery, colors);
  context.curveSteps = work.curveSteps;
  context.index = &index;

  const fs::path pdf = folder / "print-benchmark.pdf";
  int width = 0, height = 0;
  const auto print = [&] {
    QPdfWriter writer(QString::fromStdString(pdf.string()));
    writer.setResolution(dpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    const QRect page = writer.pageLayout().paintRectPixels(dpi);
    width = page.width();
    height = page.height();
    QPainter painter(&writer);
    ktv::SceneryExtents view = scenery.view;
    ktv::PaintPrintPage(painter, static_cast<std::uint16_t>(width),
                        static_cast<std::uint16_t>(height), view, context, true);
  };
  print();  // the page size, and a first run that warms the caches
  const auto paint = [&] {
    QImage picture(width, height, QImage::Format_RGB32);
    ktv::SceneryExtents view = scenery.view;
    ktv::PaintMap(picture, view, ktv::PaintRequest::Print(), context);
  };
  // The floor of a print: the page painted as one picture, and that picture drawn whole.
  const fs::path floorPdf = folder / "print-benchmark-floor.pdf";
  const auto paintAndDraw = [&](bool lossless) {
    QImage picture(width, height, QImage::Format_RGB32);
    ktv::SceneryExtents view = scenery.view;
    ktv::PaintMap(picture, view, ktv::PaintRequest::Print(), context);
    QPdfWriter writer(QString::fromStdString(floorPdf.string()));
    writer.setResolution(dpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::LosslessImageRendering, lossless);
    painter.drawImage(QPoint(0, 0), picture);
  };

  std::printf("%zu segments generated, A4 at %d dpi: %d x %d pixels, PDF %.1f MB\n", segments, dpi,
              width, height, Megabytes(static_cast<long long>(fs::file_size(pdf))));
  const ktv::bench::Pair t = ktv::bench::BestCpuOfPairs(runs, print, [&] { paintAndDraw(true); });
  // Beside them: PaintMap alone, and the floor with Qt's default drawImage, which writes the
  // picture as a JPEG of quality 94 (lossy: one-pixel lines blur).
  const ktv::bench::Pair beside =
      ktv::bench::BestCpuOfPairs(runs, paint, [&] { paintAndDraw(false); });
  const bool met = t.first <= 1.1 * t.second;
  std::printf(
      "time (CPU, best of %d in turn): print %.3f s, PaintMap of the page and drawImage of it "
      "%.3f s, ratio %.2f (target <= 1.1) %s\n",
      runs, t.first, t.second, t.first / t.second, met ? "met" : "MISSED");
  std::printf("  PaintMap of the page alone %.3f s; with Qt's default (JPEG) drawImage %.3f s\n",
              beside.first, beside.second);

  const long long pagePicture = 4LL * width * height;
  const long long printPeak = PeakAbove(print);
  const long long paintPeak = PeakAbove(paint);
  if (printPeak <= 0) {
    std::printf("peak memory: not measured on this system\n");
  } else {
    std::printf(
        "peak memory above the loaded scenery: print %.1f MB, PaintMap of the page %.1f "
        "MB; one 32-bit page picture %.1f MB; ratio print/picture %.2f (target <= 1.5)\n",
        Megabytes(printPeak), Megabytes(paintPeak), Megabytes(pagePicture),
        static_cast<double>(printPeak) / static_cast<double>(pagePicture));
  }
  fs::remove(pdf);
  fs::remove(floorPdf);
  return met ? 0 : 1;
}
