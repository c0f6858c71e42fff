// A flat push button whose caption wraps onto several lines ("Next PGC Galaxy" in 75 units),
// which QPushButton cannot do. Looks come from the style sheet; screen readers see a button.
#pragma once

#include <QAbstractButton>

namespace kaldo::ui {

class SpeedButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit SpeedButton(const QString& caption, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kaldo::ui
