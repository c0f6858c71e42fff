// A label of plain text that paints its text straight with its own painter: every new galaxy
// sets eleven of them, and going through the style sheet's machinery cost more than the text.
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
