/*
 * Finds the catalogue folder, asking for one if need be, and then runs the main window on it.
 * StartKaldoDizIr searches first and opens NoCatalogueDialog only when nothing is found; each way
 * that yields a folder ends in RunKaldoDizIr, which builds the window, calls the optional loaded
 * callback, restores the window's place, runs the event loop and saves the place again. Messages
 * go to standard error before any box, so they are not lost where StartupDialogSuppressed rules
 * the box out.
 */
#include "start_up.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <exception>

#include "catalogue/catalogue_location.h"
#include "folder_text.h"
#include "no_catalogue_dialog.h"
#include "remembered_folder.h"
#include "sample_maker.h"
#include "ui/main/kaldo_gal.h"
#include "ui/widgets/handler_errors.h"
#include "ui/widgets/image_control.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/window_geometry.h"

namespace kaldo::ui {

namespace {

const QString kMainWindowKey = QStringLiteral("main");

// The catalogue opens all the same; the user learns why the next start will ask again.
void ReportNotRemembered(const std::filesystem::path& folder, const QString& reason) {
  const QString text = QStringLiteral("%1 could not be remembered for the next start: %2. Next time choose it again, "
                                      "or name it on the command line (KALDO_DizIr FOLDER).")
                           .arg(FolderText(folder), reason);
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  std::fflush(stderr);
  if (StartupDialogSuppressed()) return;
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Folder not remembered"), text, QMessageBox::Ok);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.exec();
}

}  // namespace

// A folder on the command line leaves the working directory and the remembered folder out of the
// query. Otherwise the result is the event loop's status, or 1 when no folder was settled on or
// the main window could not be built.
int StartKaldoDizIr(QApplication& app, const std::optional<std::filesystem::path>& folder,
                    const NoCatalogueAnswer& answer) {
  CatalogueQuery query;
  query.commandLine = folder;
  if (!folder) {
    query.workingDirectory = WorkingDirectory();
    // Started inside a catalogue folder, the settings are not even read: that start stays exactly
    // as it always was.
    if (!HoldsCatalogue(query.workingDirectory)) query.remembered = RememberedFolder();
  }
  const CatalogueSearch search = FindCatalogue(query);
  if (search.found) return RunKaldoDizIr(app, LoadRoot(*search.found));

  // A caller that passes an answer gets the dialog even where boxes are suppressed, since the
  // answer stands in for exec() and no user is waited for.
  if (!answer && StartupDialogSuppressed()) {
    std::fprintf(stderr, "%sName the catalogue's folder (KALDO_DizIr FOLDER), or make the sample catalogue with "
                         "kaldo-sample.\n", NoCatalogueText(search).c_str());
    std::fflush(stderr);
    return 1;
  }
  NoCatalogueDialog dialog(search, DataHomeCatalogueFolder(), SampleMaker::FindSampleTool());
  const int result = answer ? answer(dialog) : dialog.exec();
  if (result != QDialog::Accepted) return 1;
  const std::filesystem::path chosen = dialog.folder();
  // A freshly made sample is run without the callback, so it does not replace a remembered folder.
  if (!dialog.folderChosen()) return RunKaldoDizIr(app, chosen);
  // The folder is stored by the callback, which means only after the main window has been built
  // from it; one that fails there is not remembered. Capturing chosen by reference works because
  // the call returns before chosen goes out of scope.
  return RunKaldoDizIr(app, chosen, [&chosen] {
    const QString failure = RememberFolder(chosen);
    if (!failure.isEmpty()) ReportNotRemembered(chosen, failure);
  });
}

int RunKaldoDizIr(QApplication& app, const std::filesystem::path& root, const std::function<void()>& loaded) {
  std::unique_ptr<TForm1> form1;
  try {
    form1 = std::make_unique<TForm1>(root);
  } catch (const std::exception& failure) {
    ReportStartupFailure(FailureText(failure));
    return 1;
  } catch (...) {
    ReportStartupFailure(QStringLiteral("Unknown failure"));
    return 1;
  }
  // Runs after loading and before the window is shown, so a warning box from the callback comes up
  // ahead of the main window.
  if (loaded) loaded();
  if (!qEnvironmentVariableIsEmpty("KALDO_QUIT_AFTER_FIRST_PAINT")) {
    // Measurement hook: start-up is timed as a whole process, up to the first galaxy on screen.
    auto* picture = form1->findChild<ImageControl*>(QStringLiteral("ImageControl1"));
    QObject::connect(picture, &ImageControl::pictureDrawn, &app, [] {
      std::fputs("painted\n", stdout);
      std::fflush(stdout);
    });
    // Queued, so the program quits from the event loop, after "painted" has been written and the
    // signal's sender has returned.
    QObject::connect(picture, &ImageControl::pictureDrawn, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  }
  PlaceMainWindow(*form1);
  form1->show();
  const int status = app.exec();
  // The window is closed by now but not destroyed: form1 lives until the return, so its geometry
  // can still be read.
  RememberMainWindowPlace(*form1);
  return status;
}

// Called before show(), so the window appears in its final place. When no saved geometry can be
// restored, the default client size is fitted to the screen instead.
void PlaceMainWindow(QWidget& window) {
  if (!RestoreWindowGeometry(window, kMainWindowKey))
    FitToScreen(window, QSize(TForm1::kClientWidth, TForm1::kClientHeight));
}

void RememberMainWindowPlace(const QWidget& window) { SaveWindowGeometry(window, kMainWindowKey); }

bool StartupDialogSuppressed() {
  // An unset variable and an empty one count the same here; the platform's name is then what
  // decides.
  if (!qEnvironmentVariableIsEmpty("KALDO_NO_ERROR_DIALOG")) return true;
  const QString platform = QApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

std::unique_ptr<QMessageBox> MakeStartupFailureBox(const QString& text) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("Application Error"), text,
                                           QMessageBox::Ok);
  box->setObjectName(QStringLiteral("StartupFailureDialog"));
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return box;
}

void ReportStartupFailure(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  std::fflush(stderr);
  if (StartupDialogSuppressed()) return;
  MakeStartupFailureBox(text)->exec();
}

}  // namespace kaldo::ui
