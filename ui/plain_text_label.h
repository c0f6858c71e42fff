// A label of plain text that draws its text straight with its own painter. QLabel asks the
// style, and through it the application's style sheet, on every paint; each galaxy repaints eleven.
#pragma once

#include <QLabel>

namespace kaldo::ui {

// Everything else (text, alignment, word wrap, tooltips, what screen readers see) is QLabel's.
// Shows its text as plain text, without margin or indent, and draws no frame.
class PlainTextLabel : public QLabel {
  Q_OBJECT
 public:
  explicit PlainTextLabel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kaldo::ui
