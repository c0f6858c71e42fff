// The one place where a failure inside an event handler is caught: its text is reported in a
// dialog with a single OK button and the program goes on with the state the handler reached.
// Tests swap the dialog for a recorder so that nothing ever waits for a click.
#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

class QMessageBox;
class QWidget;

namespace kaldo::ui {

using ErrorReporter = std::function<void(const QString& message)>;

// The text users see for a failure: its message, which for a failure on the data names the file
// and line (and the galaxy and field) it came from.
QString FailureText(const std::exception& failure);

// Replaces how failures are reported and returns the previous reporter; an empty reporter
// restores the dialog.
ErrorReporter SetErrorReporter(ErrorReporter reporter);
void ReportError(const QString& message);

// The dialog itself (the failure's text and one OK button), not yet shown.
std::unique_ptr<QMessageBox> MakeErrorBox(const QString& message, QWidget* parent);

// Runs one handler; a failure ends it and is reported. Returns false when it failed.
// Handlers are called through this at the point where Qt calls our code, so a failure never
// unwinds through Qt's own frames (Qt Gui and Widgets are built without exception support).
template <typename Handler>
bool RunHandler(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
    return true;
  } catch (const std::exception& failure) {
    ReportError(FailureText(failure));
  } catch (...) {
    ReportError(QStringLiteral("Unknown failure"));
  }
  return false;
}

// Connects `signal` of `sender` to the handler `handler` of `receiver`, run as above.
template <typename Sender, typename Signal, typename Receiver>
void BindHandler(Sender* sender, Signal signal, Receiver* receiver, void (Receiver::*handler)()) {
  QObject::connect(sender, signal, receiver,
                   [receiver, handler] { RunHandler([receiver, handler] { (receiver->*handler)(); }); });
}

}  // namespace kaldo::ui
