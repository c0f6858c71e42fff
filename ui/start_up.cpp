/*
 * Builds the main window, attaches the About window to it and runs the event loop, returning the
 * loop's status, or 1 when the main window's constructor throws. That failure path goes through
 * ReportStartupFailure, which writes to standard error first and then asks StartupDialogSuppressed
 * whether a blocking box may follow. The QApplication must exist before any of this runs, since
 * both the windows and the platform name depend on it.
 */
#include "start_up.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <exception>

#include "about.h"
#include "handler_errors.h"
#include "image_control.h"
#include "kaldo_gal.h"

namespace kaldo::ui {

int RunKaldoDizIr(QApplication& app, const std::filesystem::path& root) {
  // Declared outside the try block so that the window lives until the function returns; the try
  // guards its construction alone.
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
  TForm2 form2;
  form1->setAboutWindow(&form2);
  if (!qEnvironmentVariableIsEmpty("KALDO_QUIT_AFTER_FIRST_PAINT")) {
    // Measurement hook: start-up is timed as a whole process, up to the first galaxy on screen.
    auto* picture = form1->findChild<ImageControl*>(QStringLiteral("ImageControl1"));
    QObject::connect(picture, &ImageControl::pictureDrawn, &app, [] {
      std::fputs("painted\n", stdout);
      std::fflush(stdout);
    });
    // Queued, so the quit runs from the event loop after the handler that sent the signal has
    // returned; the direct connection above has written its line by then.
    QObject::connect(picture, &ImageControl::pictureDrawn, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  }
  form1->show();
  const int status = app.exec();
  // The About window is destroyed first; the main window must not point at it meanwhile.
  form1->setAboutWindow(nullptr);
  return status;
}

bool StartupDialogSuppressed() {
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
