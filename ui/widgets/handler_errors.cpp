/*
 * Sends failure messages to one program-wide reporter, or to a modal error box while that reporter
 * is empty.
 */
#include "handler_errors.h"

#include <QApplication>
#include <QMessageBox>

namespace kaldo::ui {

namespace {

// Created on first use, so a reporter can be set at any point without depending on the order in
// which globals are initialised.
ErrorReporter& CurrentReporter() {
  static ErrorReporter reporter;
  return reporter;
}

// Returns only once the box is closed; exec runs its own event loop, so other events are still
// handled meanwhile.
void ShowErrorBox(const QString& message) {
  const std::unique_ptr<QMessageBox> box = MakeErrorBox(message, QApplication::activeWindow());
  box->exec();
}

}  // namespace

QString FailureText(const std::exception& failure) { return QString::fromUtf8(failure.what()); }

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
  // Handing back the old reporter lets a caller restore it afterwards.
  return std::exchange(CurrentReporter(), std::move(reporter));
}

void ReportError(const QString& message) {
  const ErrorReporter& reporter = CurrentReporter();
  if (reporter) {
    reporter(message);
  } else {
    ShowErrorBox(message);
  }
}

std::unique_ptr<QMessageBox> MakeErrorBox(const QString& message, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QApplication::applicationName(), message,
                                           QMessageBox::Ok, parent);
  box->setObjectName(QStringLiteral("ErrorDialog"));
  box->setDefaultButton(QMessageBox::Ok);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return box;
}

}  // namespace kaldo::ui
