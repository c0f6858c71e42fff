// The gallery window on the offscreen platform at 1400 × 900 over the whole catalogue, with the
// sample's pictures and with the same pictures enlarged to 1600 × 1600 (made here, once):
//  - its first screenful, from the window's open to every visible thumbnail painted, against the
//    same open with those thumbnails already in the cache plus decoding the same pictures at
//    thumbnail size with QImageReader on all cores;
//  - the whole catalogue scrolled one screenful a step, each step waiting until its thumbnails
//    are painted, against the same scroll through a cache holding every thumbnail plus the 4458
//    scaled decodes on all cores; the longest time the UI thread spends on one event (or on one
//    scroll step's own call) during the scroll is reported as a counter, by the clock and in the
//    thread's own processor time.
// With --memory-out=FILE it measures instead, in this process alone, the peak resident memory
// once the main window has painted its galaxy and again after the gallery's whole-catalogue scroll.
// With --make-large=DIR it writes the enlarged pictures' catalogue folder and exits.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QListView>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/sample_folder.h"
#include "browse/image_path.h"
#include "catalogue/read_data.h"
#include "catalogue/text.h"
#include "ui/gallery/galaxy_list_model.h"
#include "ui/gallery/gallery_window.h"
#include "ui/gallery/selection_bar.h"
#include "ui/gallery/thumbnail_loader.h"
#include "ui/main/kaldo_gal.h"
#include "ui/startup/kaldo_application.h"
#include "ui/widgets/image_control.h"

namespace {

using namespace kaldo;
using Clock = std::chrono::steady_clock;

const QSize kWindowSize(1400, 900);
constexpr int kLargeSide = 1600;
// Enough for every thumbnail of the catalogue at the default size (4458 × 64 KiB), for the floor's
// warm scroll.
constexpr int kWarmCacheMiB = 1024;

// The UI thread's own processor time, which leaves out the time other processes had its core.
Clock::duration ThreadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The application, with the longest time one event took on the UI thread while `recording`: by
// the clock, and in the thread's own processor time.
class TimedApplication : public ui::KaldoApplication {
 public:
  using KaldoApplication::KaldoApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    if (!recording || depth_ > 0 || QThread::currentThread() != thread()) return KaldoApplication::notify(receiver, event);
    ++depth_;
    const Clock::time_point start = Clock::now();
    const Clock::duration cpuStart = ThreadCpuTime();
    const bool handled = KaldoApplication::notify(receiver, event);
    Record(Clock::now() - start, ThreadCpuTime() - cpuStart);
    --depth_;
    return handled;
  }
  void Record(Clock::duration busy, Clock::duration cpu) {
    longest = std::max(longest, busy);
    longestCpu = std::max(longestCpu, cpu);
  }
  void Start() {
    longest = longestCpu = {};
    recording = true;
  }

  bool recording = false;
  Clock::duration longest{};
  Clock::duration longestCpu{};

 private:
  int depth_ = 0;
};

TimedApplication* gApp = nullptr;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Runs the event loop until the gallery says its screenful is painted, counting only the paints
// after Arm(); false after a minute without one.
class PaintWaiter {
 public:
  explicit PaintWaiter(ui::GalleryWindow& window) {
    QObject::connect(&window, &ui::GalleryWindow::visibleThumbnailsPainted, &loop_, [this] {
      painted_ = true;
      loop_.quit();
    });
    timeout_.setSingleShot(true);
    timeout_.setInterval(60000);
    QObject::connect(&timeout_, &QTimer::timeout, &loop_, &QEventLoop::quit);
  }
  void Arm() { painted_ = false; }
  bool Wait() {
    if (painted_) return true;
    timeout_.start();
    loop_.exec();
    timeout_.stop();
    return painted_;
  }

 private:
  QEventLoop loop_;
  QTimer timeout_;
  bool painted_ = false;
};

// One catalogue folder the gallery shows, with its main window.
struct PictureSet {
  std::string name;
  std::unique_ptr<ui::TForm1> form;
  std::vector<QString> paths;  // the enhanced picture of each galaxy, in catalogue order
  int firstScreenful = 0;      // thumbnails visible at the top
};

std::vector<PictureSet> gSets;

void SetCacheMiB(int mib) {
  QSettings settings(QStringLiteral("kaldo-explorer"), QStringLiteral("kaldo-explorer"));
  settings.setValue(QStringLiteral("gallery/thumbnailCacheMiB"), mib);
}

std::unique_ptr<ui::GalleryWindow> NewGallery(ui::TForm1& form, int cacheMiB = ui::GalleryWindow::kDefaultCacheMiB) {
  SetCacheMiB(cacheMiB);
  auto window = std::make_unique<ui::GalleryWindow>(form);
  window->resize(kWindowSize);
  return window;
}

// Open() and the wait for its first screenful; the time between, or a negative one on failure.
double OpenAndPaint(ui::GalleryWindow& window, PaintWaiter& waiter) {
  waiter.Arm();
  const Clock::time_point start = Clock::now();
  window.Open();
  if (!waiter.Wait()) return -1;
  return Seconds(Clock::now() - start);
}

// From the top to the last row, a screenful a step, each step waiting for its paint.
bool ScrollThrough(ui::GalleryWindow& window, PaintWaiter& waiter) {
  QScrollBar* scroll = window.view()->verticalScrollBar();
  const int step = window.view()->viewport()->height();
  while (scroll->value() < scroll->maximum()) {
    waiter.Arm();
    const Clock::time_point start = Clock::now();
    const Clock::duration cpuStart = ThreadCpuTime();
    scroll->setValue(std::min(scroll->maximum(), scroll->value() + step));
    gApp->Record(Clock::now() - start, ThreadCpuTime() - cpuStart);
    if (!waiter.Wait()) return false;
  }
  return true;
}

// Decodes `paths` at thumbnail size with QImageReader on one thread per core; false if one failed.
bool DecodeScaled(const std::vector<QString>& paths) {
  const int side = ui::SelectionBar::kDefaultThumbnail;
  QThreadPool pool;
  pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
  std::atomic<int> failed{0};
  for (const QString& path : paths) {
    pool.start([&path, &failed, side] {
      QImageReader reader(path);
      reader.setScaledSize(reader.size().scaled(side, side, Qt::KeepAspectRatio));
      if (reader.read().isNull()) ++failed;
    });
  }
  pool.waitForDone();
  return failed == 0;
}

void BM_GalleryFirstScreenful(benchmark::State& state, PictureSet* set) {
  for (auto _ : state) {
    const std::unique_ptr<ui::GalleryWindow> window = NewGallery(*set->form);
    PaintWaiter waiter(*window);
    const double seconds = OpenAndPaint(*window, waiter);
    if (seconds < 0) state.SkipWithError("the first screenful was never painted");
    state.SetIterationTime(std::max(seconds, 0.0));
  }
}

// A new window whose loader holds the first screenful's thumbnails before it opens: asked for
// through the loader itself, exactly as the window asks for them (the whole catalogue in its own
// order: row r is galaxy r + 1).
void BM_GalleryFirstScreenfulWarm(benchmark::State& state, PictureSet* set) {
  for (auto _ : state) {
    const std::unique_ptr<ui::GalleryWindow> window = NewGallery(*set->form);
    // The hidden window's own first request (for nothing) goes first, or it would drop these.
    QCoreApplication::processEvents();
    ui::ThumbnailLoader& loader = *window->loader();
    std::vector<ui::ThumbnailLoader::Request> requests;
    requests.reserve(static_cast<std::size_t>(set->firstScreenful));
    for (int row = 0; row < set->firstScreenful; ++row) {
      requests.push_back({{row + 1, true, ui::SelectionBar::kDefaultThumbnail},
                          std::filesystem::path(set->paths[static_cast<std::size_t>(row)].toStdString()), {}});
    }
    loader.Want(std::move(requests));
    QEventLoop loop;
    QObject::connect(&loader, &ui::ThumbnailLoader::thumbnailReady, &loop, [&loader, &loop] {
      if (loader.Idle()) loop.quit();
    });
    if (!loader.Idle()) loop.exec();
    for (int row = 0; row < set->firstScreenful; ++row) {
      if (loader.Thumbnail({row + 1, true, ui::SelectionBar::kDefaultThumbnail}) == nullptr)
        state.SkipWithError("a thumbnail of the first screenful was not cached");
    }
    PaintWaiter waiter(*window);
    const double seconds = OpenAndPaint(*window, waiter);
    if (seconds < 0) state.SkipWithError("the first screenful was never painted");
    state.SetIterationTime(std::max(seconds, 0.0));
  }
}

void BM_DecodeFirstScreenful(benchmark::State& state, PictureSet* set) {
  const std::vector<QString> paths(set->paths.begin(), set->paths.begin() + set->firstScreenful);
  for (auto _ : state) {
    if (!DecodeScaled(paths)) state.SkipWithError("a picture did not decode");
  }
  state.counters["pictures"] = static_cast<double>(paths.size());
}

void BM_GalleryScroll(benchmark::State& state, PictureSet* set) {
  for (auto _ : state) {
    const std::unique_ptr<ui::GalleryWindow> window = NewGallery(*set->form);
    PaintWaiter waiter(*window);
    if (OpenAndPaint(*window, waiter) < 0) state.SkipWithError("the first screenful was never painted");
    gApp->Start();
    const Clock::time_point start = Clock::now();
    if (!ScrollThrough(*window, waiter)) state.SkipWithError("a screenful was never painted");
    state.SetIterationTime(Seconds(Clock::now() - start));
    gApp->recording = false;
    state.counters["longest_busy_ms"] = Milliseconds(gApp->longest);
    state.counters["longest_busy_cpu_ms"] = Milliseconds(gApp->longestCpu);
  }
}

void BM_GalleryScrollWarm(benchmark::State& state, PictureSet* set) {
  for (auto _ : state) {
    const std::unique_ptr<ui::GalleryWindow> window = NewGallery(*set->form, kWarmCacheMiB);
    PaintWaiter waiter(*window);
    bool painted = OpenAndPaint(*window, waiter) >= 0 && ScrollThrough(*window, waiter);
    waiter.Arm();
    window->view()->verticalScrollBar()->setValue(0);
    painted = painted && waiter.Wait();
    const Clock::time_point start = Clock::now();
    painted = painted && ScrollThrough(*window, waiter);
    state.SetIterationTime(Seconds(Clock::now() - start));
    if (!painted) state.SkipWithError("a screenful was never painted");
    if (window->loader()->decodesStarted() != kCatalogueSize) state.SkipWithError("the warm scroll decoded again");
  }
}

void BM_DecodeAll(benchmark::State& state, PictureSet* set) {
  for (auto _ : state) {
    if (!DecodeScaled(set->paths)) state.SkipWithError("a picture did not decode");
  }
}

double Max(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

void RegisterAll() {
  using Function = void (*)(benchmark::State&, PictureSet*);
  for (PictureSet& set : gSets) {
    const auto add = [&set](const char* name, Function function) {
      return benchmark::RegisterBenchmark((std::string(name) + "/" + set.name).c_str(), function, &set)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    };
    // The window's own measures time only from its open (the window and its first galaxy made
    // before); the decodes are timed as a whole.
    add("BM_GalleryFirstScreenful", BM_GalleryFirstScreenful)->UseManualTime();
    add("BM_GalleryFirstScreenfulWarm", BM_GalleryFirstScreenfulWarm)->UseManualTime();
    add("BM_GalleryScroll", BM_GalleryScroll)->UseManualTime()->ComputeStatistics("max", Max);
    add("BM_GalleryScrollWarm", BM_GalleryScrollWarm)->UseManualTime();
    add("BM_DecodeFirstScreenful", BM_DecodeFirstScreenful)->UseRealTime();
    add("BM_DecodeAll", BM_DecodeAll)->UseRealTime();
  }
}

// The main window on `root`, showing galaxy 1 (the gallery opens at the main window's galaxy, and
// the measurements start at the top), painted.
std::unique_ptr<ui::TForm1> ShowMainWindow(const std::filesystem::path& root) {
  auto form = std::make_unique<ui::TForm1>(root);
  auto* picture = form->findChild<ui::ImageControl*>(QStringLiteral("ImageControl1"));
  QEventLoop loop;
  QObject::connect(picture, &ui::ImageControl::pictureDrawn, &loop, &QEventLoop::quit);
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  form->explorer().state().idx_galaxy = 1;
  form->explorer().DisplayGalaxy(1);
  form->show();
  loop.exec();
  return form;
}

PictureSet MakeSet(std::string name, const std::filesystem::path& root) {
  PictureSet set{std::move(name), ShowMainWindow(root), {}, 0};
  for (std::int32_t i = 1; i <= kCatalogueSize; ++i) {
    const std::filesystem::path path = root / Utf16ToUtf8(ImagePathFor(set.form->explorer().catalogue(), i, true));
    set.paths.push_back(QString::fromStdString(path.string()));
  }
  // Every picture read once, so that every measurement starts from the same (warm) file cache.
  for (const QString& path : set.paths) QImageReader(path).read();
  const std::unique_ptr<ui::GalleryWindow> window = NewGallery(*set.form);
  PaintWaiter waiter(*window);
  if (OpenAndPaint(*window, waiter) < 0) {
    std::fprintf(stderr, "kaldo_gallery_bench: the gallery over %s never painted\n", root.c_str());
    std::exit(2);
  }
  const QRect screen = window->view()->viewport()->rect();
  while (set.firstScreenful < kCatalogueSize &&
         window->view()->visualRect(window->model()->index(set.firstScreenful)).intersects(screen))
    ++set.firstScreenful;
  return set;
}

long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return -1;
}

int MeasureMemory(const std::filesystem::path& root, const std::string& out) {
  const std::unique_ptr<ui::TForm1> form = ShowMainWindow(root);
  const long mainWindow = PeakResidentKiB();
  const std::unique_ptr<ui::GalleryWindow> window = NewGallery(*form);
  PaintWaiter waiter(*window);
  if (OpenAndPaint(*window, waiter) < 0 || !ScrollThrough(*window, waiter)) {
    std::fprintf(stderr, "kaldo_gallery_bench: the gallery's scroll over %s was never painted\n", root.c_str());
    return 2;
  }
  std::ofstream file(out);
  file << "{\"main_window_kib\": " << mainWindow << ", \"after_scroll_kib\": " << PeakResidentKiB() << "}\n";
  return file ? 0 : 2;
}

// The sample's enhanced pictures enlarged to kLargeSide square JPEGs, beside a link to its data;
// a marker file written last says the folder is complete.
int MakeLargePictures(const std::filesystem::path& sample, const std::filesystem::path& large) {
  const std::filesystem::path marker = large / "complete";
  if (std::filesystem::exists(marker)) return 0;
  std::filesystem::remove_all(large);
  std::filesystem::create_directories(large / "images");
  std::filesystem::create_directory_symlink(sample / "data", large / "data");
  Catalogue cat;
  ReadData(cat, sample);
  std::atomic<int> failed{0};
  QThreadPool pool;
  for (std::int32_t i = 1; i <= kCatalogueSize; ++i) {
    const std::string relative = Utf16ToUtf8(ImagePathFor(cat, i, true));
    pool.start([from = QString::fromStdString((sample / relative).string()),
                to = QString::fromStdString((large / relative).string()), &failed] {
      const QImage enlarged =
          QImage(from).scaled(kLargeSide, kLargeSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      QImageWriter writer(to, "jpeg");
      writer.setQuality(90);
      if (enlarged.isNull() || !writer.write(enlarged)) ++failed;
    });
  }
  pool.waitForDone();
  if (failed > 0) {
    std::fprintf(stderr, "kaldo_gallery_bench: %d enlarged pictures could not be written in %s\n", failed.load(),
                 large.c_str());
    return 2;
  }
  std::ofstream(marker) << "done\n";
  return 0;
}

// Takes --NAME=VALUE out of the arguments; empty when it is not there.
std::string TakeOption(int& argc, char** argv, std::string_view name) {
  const std::string prefix = "--" + std::string(name) + "=";
  std::string value;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(prefix)) value = std::string(argument.substr(prefix.size()));
    else argv[kept++] = argv[i];
  }
  argc = kept;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::filesystem::path sample = bench::TakeSampleFolder(argc, argv);
  const std::string large = TakeOption(argc, argv, "large");
  const std::string makeLarge = TakeOption(argc, argv, "make-large");
  const std::string memoryOut = TakeOption(argc, argv, "memory-out");
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Settings of its own: no remembered window, choices or cache size from a user's gallery.
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  TimedApplication app(argc, argv);
  gApp = &app;

  if (!makeLarge.empty()) return MakeLargePictures(sample, std::filesystem::absolute(makeLarge));
  if (!memoryOut.empty()) return MeasureMemory(sample, memoryOut);

  gSets.push_back(MakeSet("sample", sample));
  if (!large.empty()) gSets.push_back(MakeSet("large", std::filesystem::absolute(large)));
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gSets.clear();
  return 0;
}
