// Start-up and shutdown of KALDO_DizIr: the main window (which loads the catalogue and shows a
// first galaxy), then the hidden About window, then the event loop until the main window closes.
// A failure while the main window is created ends the program with status 1 before any window
// appears: its text goes to standard error and into a box titled "Application Error". Where no
// one could answer that box (the offscreen or minimal platform, or KALDO_NO_ERROR_DIALOG set to
// a non-empty value, as tests and headless runs do) it is skipped, so nothing ever waits.
// A measurement hook: with KALDO_QUIT_AFTER_FIRST_PAINT set to a non-empty value, the program
// writes the line "painted" to standard output the moment the first galaxy's picture has been
// painted, then ends (status 0), so that scripts/bench can time start-up from outside.
#pragma once

#include <QString>

#include <filesystem>
#include <memory>

class QApplication;
class QMessageBox;

namespace kaldo::ui {

// Runs the program on `app` with data/ and images/ below `root` (the working directory when
// empty); returns the exit status.
int RunKaldoDizIr(QApplication& app, const std::filesystem::path& root = {});

// Reports a failure of start-up as described above.
void ReportStartupFailure(const QString& text);

// True where the start-up box is skipped.
bool StartupDialogSuppressed();

// The start-up box, not yet shown.
std::unique_ptr<QMessageBox> MakeStartupFailureBox(const QString& text);

}  // namespace kaldo::ui
