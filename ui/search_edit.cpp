/*
 * Turns a left press and a left release inside the box into clicked(), emitted after QLineEdit has
 * handled the release.
 */
#include "search_edit.h"

#include <QMouseEvent>

namespace kaldo::ui {

SearchEdit::SearchEdit(QWidget* parent) : QLineEdit(parent) {}

void SearchEdit::mousePressEvent(QMouseEvent* event) {
  // Pressing another button before the release cancels the click.
  pressedInside_ = event->button() == Qt::LeftButton;
  QLineEdit::mousePressEvent(event);
}

void SearchEdit::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressedInside_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  pressedInside_ = false;
  QLineEdit::mouseReleaseEvent(event);
  if (click) emit clicked();
}

}  // namespace kaldo::ui
