// The application object of KALDO_DizIr: its name, version, icon and dark look, the decoder's
// memory limit, and the last-resort catch for failures that escape an event's delivery.
#pragma once

#include <QApplication>

namespace kaldo::ui {

class KaldoApplication : public QApplication {
  Q_OBJECT
 public:
  // Pictures whose decoded size would exceed this are refused before decoding.
  static constexpr int kPictureAllocationLimitMiB = 256;

  KaldoApplication(int& argc, char** argv);

  // Delivers the event; a failure is reported like a handler's and the event counts as unhandled.
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kaldo::ui
