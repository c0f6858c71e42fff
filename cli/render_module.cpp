// The module behind `kaldo sheet` and `kaldo map`: a Qt application of its own on the offscreen
// platform, so that they draw without a display, and the contact sheet and sky map writers.
#include <QGuiApplication>

#include <cstdlib>
#include <exception>

#include "atomic_file.h"
#include "render_module.h"
#include "ui/gallery/contact_sheet.h"
#include "ui/skymap/map_files.h"

namespace kaldo::cli {
namespace {

// Drawing text needs an application object; one is made for each job and gone when it ends.
// Qt's own notes (a decoder's complaint about a picture the sheet already marks, the runtime
// folder the offscreen platform does not need) are no concern of the command's user.
class OffscreenApplication {
 public:
  OffscreenApplication() : previous_(Quieten()) {}
  ~OffscreenApplication() { qInstallMessageHandler(previous_); }
  OffscreenApplication(const OffscreenApplication&) = delete;
  OffscreenApplication& operator=(const OffscreenApplication&) = delete;

 private:
  // Chooses the platform before the application exists, and gives back the handler it replaced.
  static QtMessageHandler Quieten() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  }

  QtMessageHandler previous_;
  int argc_ = 1;
  char name_[6] = "kaldo";
  char* argv_[2] = {name_, nullptr};
  QGuiApplication application_{argc_, argv_};
};

// Written as every output of the command is: links, modes and devices kept, never half-written.
void WriteBytes(const std::filesystem::path& output, const QByteArray& content) {
  WriteOutputFile(output, std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
}

void WriteSheet(const SheetJob& job) {
  const OffscreenApplication application;
  const ui::ContactSheet sheet{job.caption, job.galaxies, job.enhanced};
  if (job.format == SheetFormat::Png)
    WriteBytes(job.output, ui::ContactSheetPng(*job.cat, job.root, sheet, job.progress));
  else
    WriteBytes(job.output, ui::ContactSheetPdf(*job.cat, job.root, sheet,
                                               job.letter ? ui::SheetPaper::Letter : ui::SheetPaper::A4, job.progress));
}

void WriteMap(const MapJob& job) {
  const OffscreenApplication application;
  skymap::SkyMapPainter map(*job.cat, job.frame);
  map.SetSelection(job.bright);
  const skymap::MapFormat format = job.format == MapFormat::Png ? skymap::MapFormat::Png : skymap::MapFormat::Svg;
  WriteBytes(job.output, skymap::MapFile(format, map, skymap::SkyMapView(QSizeF(job.width, job.height))));
}

// Runs `write` on `job`; false with `error` set, in place of any exception.
template <typename Job>
bool Guarded(void (*write)(const Job&), const Job& job, std::string& error, const char* failure) noexcept {
  try {
    write(job);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = failure;
  }
  return false;
}

}  // namespace
}  // namespace kaldo::cli

extern "C" __attribute__((visibility("default"))) bool KaldoWriteSheet(const kaldo::cli::SheetJob& job,
                                                                       std::string& error) noexcept {
  return kaldo::cli::Guarded(kaldo::cli::WriteSheet, job, error, "the contact sheet could not be drawn");
}

extern "C" __attribute__((visibility("default"))) bool KaldoWriteMap(const kaldo::cli::MapJob& job,
                                                                     std::string& error) noexcept {
  return kaldo::cli::Guarded(kaldo::cli::WriteMap, job, error, "the sky map could not be drawn");
}
