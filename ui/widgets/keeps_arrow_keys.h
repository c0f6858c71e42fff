// Lets a control keep its arrow keys when the window has shortcuts on them: radio buttons move
// among their group with the arrows, which is how a keyboard user picks a subset.
#pragma once

#include <QObject>

namespace kaldo::ui {

class KeepsArrowKeys : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kaldo::ui
