/*
 * Before a key is handled, Qt offers it as a ShortcutOverride, and event declines those that
 * LeavesToWindow picks out, so a window shortcut can take them. The mouse handlers share
 * pressedInside_ to pair a press with its release.
 */
#include "search_edit.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "filter_char_validator.h"

namespace kaldo::ui {

SearchEdit::SearchEdit(QWidget* parent) : QLineEdit(parent) {}

bool SearchEdit::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && LeavesToWindow(*static_cast<QKeyEvent*>(event))) {
    // Returning true here keeps QLineEdit from accepting the override, which would claim the key
    // for editing.
    event->ignore();
    return true;
  }
  return QLineEdit::event(event);
}

bool SearchEdit::LeavesToWindow(const QKeyEvent& key) const {
  if (key.matches(QKeySequence::Copy)) return !hasSelectedText();
  // Shift and the keypad still count as plain typing; with another modifier, such as Ctrl, the key
  // is left to QLineEdit.
  const Qt::KeyboardModifiers typing = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  const QString text = key.text();
  if (typing != Qt::NoModifier || text.size() != 1 || !text.front().isPrint()) return false;
  // Without this kind of validator, or with an empty allowed set, no character is given up.
  const auto* filter = qobject_cast<const FilterCharValidator*>(validator());
  return filter != nullptr && !filter->allowed().isEmpty() && !filter->allowed().contains(text.front());
}

void SearchEdit::mousePressEvent(QMouseEvent* event) {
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
