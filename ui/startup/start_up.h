// Start-up and shutdown of KALDO_DizIr: the catalogue folder is found (or, with none anywhere,
// asked for in the "No KALDO catalogue" dialog), then the main window (which loads the catalogue
// and shows a first galaxy), then the hidden About window, then the event loop until the main
// window closes; its place and size are remembered for the next start.
// A failure while the main window is created ends the program with status 1 before any window
// appears: its text goes to standard error and into a box titled "Application Error". Where no
// one could answer that box or the "No KALDO catalogue" dialog (the offscreen or minimal
// platform, or KALDO_NO_ERROR_DIALOG set to a non-empty value, as tests and headless runs do)
// they are skipped, so nothing ever waits.
// A measurement hook: with KALDO_QUIT_AFTER_FIRST_PAINT set to a non-empty value, the program
// writes the line "painted" to standard output the moment the first galaxy's picture has been
// painted, then ends (status 0), so that scripts/bench can time start-up from outside.
#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QApplication;
class QMessageBox;
class QWidget;

namespace kaldo::ui {

class NoCatalogueDialog;

// Answers the "No KALDO catalogue" dialog and returns its QDialog result.
using NoCatalogueAnswer = std::function<int(NoCatalogueDialog& dialog)>;

// Runs the program on the catalogue in `folder` (named on the command line) or, without one, on
// the first catalogue found (see catalogue_location.h, with the remembered folder third). With
// none found the dialog is shown and answered by `answer`, by the user when it is empty; where
// no one could answer it (see above) the folders looked in go to standard error instead and the
// status is 1. A folder chosen in the dialog is remembered once it has loaded; where it cannot be
// (a read-only configuration folder), the reason goes to standard error and into a box before the
// main window opens. Returns the exit status.
int StartKaldoDizIr(QApplication& app, const std::optional<std::filesystem::path>& folder,
                    const NoCatalogueAnswer& answer = {});

// Runs the program on `app` with data/ and images/ below `root` (the working directory when
// empty); `loaded` runs once the catalogue has loaded and the first galaxy is shown. Returns the
// exit status.
int RunKaldoDizIr(QApplication& app, const std::filesystem::path& root = {},
                  const std::function<void()>& loaded = {});

// Places the main window before it is first shown: where it was left at the last run, on a screen
// that still exists; else at its designed size fitted to its screen and centred there.
void PlaceMainWindow(QWidget& window);

// Remembers the main window's place and size for the next start.
void RememberMainWindowPlace(const QWidget& window);

// Reports a failure of start-up as described above.
void ReportStartupFailure(const QString& text);

// True where the start-up box is skipped.
bool StartupDialogSuppressed();

// The start-up box, not yet shown.
std::unique_ptr<QMessageBox> MakeStartupFailureBox(const QString& text);

}  // namespace kaldo::ui
