// Keyboard focus in a group of radio buttons as keyboard users expect it: Tab enters the group on
// its checked button and leaves it with the next Tab, the arrows choose within it, and a mouse
// click chooses without taking the focus from where it was (the arrows there go on browsing).
#pragma once

#include <QObject>

class QAbstractButton;
class QButtonGroup;

namespace kaldo::ui {

class CheckedRadioFocus : public QObject {
  Q_OBJECT
 public:
  // Follows the checked button of `group` for as long as the group lives.
  explicit CheckedRadioFocus(QButtonGroup& group);

 private:
  void Follow(QAbstractButton* button, bool checked);

  QButtonGroup& group_;
};

}  // namespace kaldo::ui
