#include "plain_text_label.h"

#include <QPainter>
#include <QStyle>

namespace kaldo::ui {

PlainTextLabel::PlainTextLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void PlainTextLabel::paintEvent(QPaintEvent*) {
  if (text().isEmpty()) return;
  QPainter painter(this);
  // The palette's current group already follows the enabled and active states.
  painter.setPen(palette().color(foregroundRole()));
  // Laid out as QLabel lays out plain text: the text's own direction, not the widget's, decides.
  const bool rightToLeft = text().isRightToLeft();
  const int wrap = wordWrap() ? Qt::TextWordWrap : 0;
  const int direction = rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
  const Qt::Alignment alignment = QStyle::visualAlignment(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, this->alignment());
  painter.drawText(contentsRect(), int(alignment) | wrap | direction, text());
}

}  // namespace kaldo::ui
