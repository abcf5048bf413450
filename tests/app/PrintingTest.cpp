// Printing for real: the print dialog answered as a user would, the page printed to a PDF file by
// Qt's own PDF output and through a CUPS queue that writes PDF files (cups-pdf; scripts/test sets
// it up and names it in KTV_PRINT_QUEUE). The PDFs are read back with poppler's tools.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <filesystem>

#include "app/MainUnit.h"
#include "render/PrintPage.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/QtPaths.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScopedEnvironment.h"

namespace ktv {
namespace {

using test::Q;

TEST(PageResolutionTest, TheFinestOfferedUpTo600) {
  struct Case {
    QList<int> offered;
    int chosen;
  };
  const Case cases[] = {
      {{}, 600},           {{72}, 600},       {{300}, 300},      {{300, 600, 1200}, 600},
      {{1200, 2400}, 600}, {{150, 200}, 200}, {{600, 300}, 600},
  };
  for (const Case& c : cases) EXPECT_EQ(PageResolution(c.offered), c.chosen) << c.offered.size();
}

// Standard output of a program, or a test failure.
QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120000) || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString()
                  << " failed: " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

class PrintingTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"pdfinfo", "pdftoppm", "pdfimages"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << "no " << tool;
    }
    env_.set("KTV_SETTINGS_FILE", Q(folder_.path() / "settings.ini"));
    form_.FinishStartup();
    ASSERT_TRUE(form_.Load(Q(test::ExamplePath("przyklad.scn"))));
  }

  // Prints with the print dialog set up by `choose` (which picks the printer) and accepted.
  void print(std::function<void(QPrintDialog*)> choose) {
    test::AnswerNextModal([choose](QWidget* w) {
      auto* dialog = qobject_cast<QPrintDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      choose(dialog);
      dialog->accept();
    });
    form_.runCommand(Command::PrintButton);
  }

  // The checks every printed page gets: one A4 portrait page, not blank, with the map's road and
  // river colours on white, and the title line. The viewer's colours pass through the PDF's
  // colour space (and Ghostscript for the queue): they are matched within a tolerance.
  void checkPage(const QString& pdf) {
    constexpr int tolerance = 40;
    const QString info = RunTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+1\n)"))) << info.toStdString();
    EXPECT_TRUE(
        info.contains(QRegularExpression(R"(Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts)")))
        << info.toStdString();
    const QString prefix = Q(folder_.path() / "page");
    RunTool("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, prefix});
    const QImage page(prefix + ".png");
    ASSERT_FALSE(page.isNull());
    int white = 0, dark = 0;
    bool road = false, river = false;
    const ColorScheme& c = form_.colors();
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        const QRgb p = page.pixel(x, y);
        white += Near(p, qRgb(255, 255, 255), 12);
        dark += qGray(p) < 80;
        road = road || Near(p, c.Road, tolerance);
        river = river || Near(p, c.River, tolerance);
      }
    }
    const int all = page.width() * page.height();
    EXPECT_GT(white, all / 4);     // a white page...
    EXPECT_GT(all - white, 1000);  // ...with a map on it
    EXPECT_GT(dark, 100);          // track, the scale bar, the title
    EXPECT_TRUE(road);
    EXPECT_TRUE(river);
  }

  test::TempFolder folder_;
  test::ScopedEnvironment env_;
  TForm1 form_;
};

TEST_F(PrintingTest, PrintsToAPdfFileAt600DotsPerInch) {
  const QString pdf = Q(folder_.path() / "wydruk.pdf");
  print([&](QPrintDialog* d) {
    auto* printers = d->findChild<QComboBox*>("printers");
    auto* filename = d->findChild<QLineEdit*>("filename");
    ASSERT_TRUE(printers && filename);
    printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
    filename->setText(pdf);
    d->printer()->setPageSize(QPageSize(QPageSize::A4));
  });
  ASSERT_TRUE(QFileInfo::exists(pdf));
  checkPage(pdf);
  // The page picture went in lossless bands of 600 dpi.
  const QString images = RunTool("pdfimages", {"-list", pdf});
  EXPECT_TRUE(images.contains(QRegularExpression(
      R"(\bimage\s+\d+\s+\d+\s+rgb\s+3\s+8\s+image\s+no\s+\d+\s+\d+\s+600\s+600)")))
      << images.toStdString();
  EXPECT_FALSE(images.contains("jpeg"));
}

TEST_F(PrintingTest, PrintsThroughACupsQueue) {
  const char* queue = std::getenv("KTV_PRINT_QUEUE");
  if (!queue || !*queue) GTEST_SKIP() << "KTV_PRINT_QUEUE names no CUPS queue";
  const QDir out(QDir::homePath() + "/PDF");
  const QStringList before = out.entryList({"*.pdf"}, QDir::Files);
  print([&](QPrintDialog* d) {
    auto* printers = d->findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    const int index = printers->findText(QString::fromUtf8(queue));
    ASSERT_GE(index, 0) << queue;
    printers->setCurrentIndex(index);
  });
  // cups-pdf writes the file in place while the job runs: wait for the queue to be empty.
  const auto queueEmpty = [&] {
    QProcess lpstat;
    lpstat.start("lpstat", {"-o", QString::fromUtf8(queue)});
    return lpstat.waitForFinished(10000) && lpstat.readAllStandardOutput().trimmed().isEmpty();
  };
  QString pdf;
  qint64 lastSize = -1;
  for (int i = 0; i < 600; ++i) {
    for (const QString& name : out.entryList({"*.pdf"}, QDir::Files, QDir::Time)) {
      if (!before.contains(name)) pdf = out.filePath(name);
    }
    const qint64 size = pdf.isEmpty() ? -1 : QFileInfo(pdf).size();
    // Done once the job has left the queue and the file has stopped growing.
    if (size > 0 && size == lastSize && queueEmpty()) break;
    lastSize = size;
    QThread::msleep(200);
  }
  ASSERT_FALSE(pdf.isEmpty()) << "no PDF from the queue in " << out.path().toStdString();
  checkPage(pdf);
  QFile::remove(pdf);
}

}  // namespace
}  // namespace ktv
