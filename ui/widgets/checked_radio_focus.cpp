#include "checked_radio_focus.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace kaldo::ui {

CheckedRadioFocus::CheckedRadioFocus(QButtonGroup& group) : QObject(&group), group_(group) {
  // No button takes the focus by a click; Tab stops only at the checked one. Qt's own arrow
  // handling moves among the group whatever the policy, checking as it goes.
  for (QAbstractButton* button : group.buttons()) Follow(button, button->isChecked());
  connect(&group, &QButtonGroup::buttonToggled, this, &CheckedRadioFocus::Follow);
}

void CheckedRadioFocus::Follow(QAbstractButton* button, bool checked) {
  button->setFocusPolicy(checked ? Qt::TabFocus : Qt::NoFocus);
  // Chosen by a click while the keyboard was in this group: the keyboard follows the choice, so
  // that the arrows go on from the checked button.
  if (!checked && button->hasFocus()) {
    if (QAbstractButton* chosen = group_.checkedButton()) chosen->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace kaldo::ui
