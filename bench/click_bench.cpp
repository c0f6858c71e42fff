// A click on Next in the real main window on the offscreen platform (handler, eleven texts and
// labels, picture cleared, JPEG read and decoded, and the repaint that puts it on screen),
// against its floor: decoding the same pictures with QImageReader, fitting each to the frame with
// the window's own resampling and copying it into an image of the frame's size. Decoding alone is
// reported beside it. All walk galaxies 1..4458 in order, one per iteration, so they read exactly
// the same files.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <vector>

#include "bench/sample_folder.h"
#include "bench/sky_map_bench.h"
#include "browse/image_path.h"
#include "catalogue/text.h"
#include "ui/main/kaldo_gal.h"
#include "ui/startup/kaldo_application.h"
#include "ui/widgets/handler_errors.h"
#include "ui/widgets/image_control.h"
#include "ui/widgets/picture_fit.h"

namespace {

using namespace kaldo;

std::filesystem::path gSample;
ui::TForm1* gForm = nullptr;

// The enhanced picture of every galaxy, in catalogue order (the window shows enhanced pictures
// from its start).
const std::vector<QString>& PicturePaths() {
  static const std::vector<QString> paths = [] {
    std::vector<QString> all;
    for (std::int32_t i = 1; i <= kCatalogueSize; ++i) {
      const std::filesystem::path path = gSample / Utf16ToUtf8(ImagePathFor(gForm->explorer().catalogue(), i, true));
      all.push_back(QString::fromStdString(path.string()));
    }
    return all;
  }();
  return paths;
}

void BM_ClickNext(benchmark::State& state) {
  auto* next = gForm->findChild<QAbstractButton*>(QStringLiteral("sb_next"));
  auto* picture = gForm->findChild<ui::ImageControl*>(QStringLiteral("ImageControl1"));
  int paints = 0;
  const QMetaObject::Connection counting =
      QObject::connect(picture, &ui::ImageControl::pictureDrawn, [&paints] { ++paints; });
  int errors = 0;
  const ui::ErrorReporter previous = ui::SetErrorReporter([&errors](const QString&) { ++errors; });

  gForm->explorer().state().idx_galaxy = 0;  // so that the first Next shows galaxy 1
  int missedPaints = 0;
  for (auto _ : state) {
    const int before = paints;
    next->click();
    // Delivers the pending update request: exactly the repaint a real click is followed by.
    QCoreApplication::processEvents();
    if (paints == before) ++missedPaints;
  }

  QObject::disconnect(counting);
  ui::SetErrorReporter(previous);
  if (errors > 0 || missedPaints > 0) state.SkipWithError("a click failed or did not repaint the picture");
}

// Decodes the same pictures as the clicks, in the same order, with QImageReader from their paths.
class PictureWalk {
 public:
  QImage Next() {
    QImageReader reader(paths_[next_]);
    QImage image;
    failed_ |= !reader.read(&image);
    next_ = (next_ + 1) % paths_.size();
    return image;
  }
  void Report(benchmark::State& state) const {
    if (failed_) state.SkipWithError("a picture did not decode");
  }

 private:
  const std::vector<QString>& paths_ = PicturePaths();
  std::size_t next_ = 0;
  bool failed_ = false;
};

void BM_DecodeJpeg(benchmark::State& state) {
  PictureWalk pictures;
  for (auto _ : state) {
    const QImage image = pictures.Next();
    benchmark::DoNotOptimize(image.constBits());
  }
  pictures.Report(state);
}

// Decoding the picture, fitting it to the frame with the same resampling (pixman) into a buffer
// kept across pictures, and copying it into an image of the frame's size (the backing store's
// format on the offscreen platform), as the window draws it. What a click costs beyond this is
// the texts, the labels and the window's own bookkeeping.
void BM_DecodeFitCopyFloor(benchmark::State& state) {
  const QSize frame = gForm->findChild<ui::ImageControl*>(QStringLiteral("ImageControl1"))->contentsRect().size();
  QImage screen(frame, QImage::Format_RGB32);
  QImage fitted;
  PictureWalk pictures;
  for (auto _ : state) {
    const QImage image = pictures.Next();
    const QSize lands = image.size().scaled(frame, Qt::KeepAspectRatio);
    if (lands != image.size()) ui::ResamplePicture(image, lands, fitted);
    QPainter painter(&screen);
    painter.drawImage(QPoint(0, 0), lands != image.size() ? fitted : image);
    painter.end();
    benchmark::DoNotOptimize(screen.constBits());
  }
  pictures.Report(state);
}

// One iteration per galaxy, so that each walks the whole catalogue once per repetition.
BENCHMARK(BM_ClickNext)->Iterations(kCatalogueSize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeFitCopyFloor)->Iterations(kCatalogueSize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeJpeg)->Iterations(kCatalogueSize)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  gSample = bench::TakeSampleFolder(argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  qputenv("QT_QPA_PLATFORM", "offscreen");
  ui::KaldoApplication app(argc, argv);
  // The window exactly as the program builds it, shown and painted once before timing starts.
  ui::TForm1 form(gSample);
  gForm = &form;
  form.show();
  QCoreApplication::processEvents();
  bench::LoadSkyMapCatalogue(gSample);

  // Every picture read once, so both measurements start from the same (warm) file cache.
  for (const QString& path : PicturePaths()) QImageReader(path).read();

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gForm = nullptr;
  return 0;
}
