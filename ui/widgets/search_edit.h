// The search box: a one-line edit box that reports a click into it (the search blanks its outcome)
// and keeps only the keys it edits, so that the window's shortcuts work while it has the focus.
#pragma once

#include <QLineEdit>

class QKeyEvent;

namespace kaldo::ui {

class SearchEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit SearchEdit(QWidget* parent = nullptr);

 signals:
  // A left-button press and release inside the box.
  void clicked();

 protected:
  // Keys the box has no use for go to the window's shortcuts: characters its filter refuses
  // (such as "/") and Copy while nothing is selected. Editing keys, the arrows among them, and
  // the characters it accepts stay with the box.
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool LeavesToWindow(const QKeyEvent& key) const;

  bool pressedInside_ = false;
};

}  // namespace kaldo::ui
