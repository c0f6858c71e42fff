#include "speed_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace kaldo::ui {

SpeedButton::SpeedButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
  setText(caption);
  setAttribute(Qt::WA_Hover);
  // Reachable by Tab for keyboard users, but a mouse click leaves the focus where it was.
  setFocusPolicy(Qt::TabFocus);
}

QSize SpeedButton::sizeHint() const {
  return fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(16, 10);
}

void SpeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  if (isDown()) option.state |= QStyle::State_Sunken;
  if (isChecked()) option.state |= QStyle::State_On;
  // Draws the style sheet's background and border for the current state.
  style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

  painter.setFont(font());
  // A pressed button is filled with the highlight, so its caption takes the highlight's text colour.
  const QPalette::ColorRole role = isDown() ? QPalette::HighlightedText : QPalette::ButtonText;
  painter.setPen(option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled, role));
  const int margin = std::max(1, height() / 20);
  painter.drawText(rect().adjusted(margin, margin, -margin, -margin),
                   Qt::AlignCenter | Qt::TextWordWrap, text());
}

}  // namespace kaldo::ui
