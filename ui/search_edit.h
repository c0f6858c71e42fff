// A one-line edit box that reports a click into it, which the search uses to blank its outcome.
#pragma once

#include <QLineEdit>

namespace kaldo::ui {

class SearchEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit SearchEdit(QWidget* parent = nullptr);

 signals:
  // A left-button press and release inside the box.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressedInside_ = false;
};

}  // namespace kaldo::ui
