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
  const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  int flags = int(QStyle::visualAlignment(direction, alignment()));
  flags |= direction == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
  if (wordWrap()) flags |= Qt::TextWordWrap;
  painter.drawText(contentsRect(), flags, text());
}

}  // namespace kaldo::ui
