#include "keeps_arrow_keys.h"

#include <QKeyEvent>

namespace kaldo::ui {

bool KeepsArrowKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up ||
                     key->key() == Qt::Key_Down;
  if (!arrow || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  // Accepting the override sends the key to the control instead of the window's shortcut.
  event->accept();
  return true;
}

}  // namespace kaldo::ui
