// The module behind `kaldo sheet`: a Qt application of its own on the offscreen platform, so that
// sheets are drawn without a display, and the contact sheet writer.
#include <QGuiApplication>

#include <cstdlib>
#include <exception>

#include "sheet_module.h"
#include "ui/gallery/contact_sheet.h"

extern "C" __attribute__((visibility("default"))) bool KaldoWriteSheet(const kaldo::cli::SheetJob& job,
                                                                       std::string& error) noexcept {
  using namespace kaldo;
  try {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt's own notes (a decoder's complaint about a picture the sheet already marks, the runtime
    // folder the offscreen platform does not need) are no concern of the command's user.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    int argc = 1;
    char name[] = "kaldo";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    const ui::ContactSheet sheet{job.caption, job.galaxies, job.enhanced};
    if (job.format == cli::SheetFormat::Png)
      ui::WriteContactSheetPng(*job.cat, job.root, sheet, job.output, job.progress);
    else
      ui::WriteContactSheetPdf(*job.cat, job.root, sheet, job.letter ? ui::SheetPaper::Letter : ui::SheetPaper::A4,
                               job.output, job.progress);
    qInstallMessageHandler(previous);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "the contact sheet could not be drawn";
  }
  return false;
}
