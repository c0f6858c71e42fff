/*
 * Paints a gallery cell from whatever the thumbnail loader holds at that moment, and builds the
 * cell's tooltip. The galaxy number from the model, the enhanced flag and the size make up the key
 * under which the loader is asked, so a change of flag or size makes the same cell look for
 * another thumbnail. Nothing here requests a decode: a key the loader knows nothing about is drawn
 * as a plain box. sizeHint and paint share the same padding and two-line layout and must change
 * together.
 */
#include "thumbnail_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

#include "galaxy_list_model.h"

namespace kaldo::ui {

namespace {

constexpr int kPadding = 4;
const QColor kPlaceholderColour(40, 40, 48);
const QColor kFailedColour(200, 40, 40);

}  // namespace

ThumbnailDelegate::ThumbnailDelegate(const ThumbnailLoader& loader, QObject* parent)
    : QStyledItemDelegate(parent), loader_(loader) {}

ThumbnailKey ThumbnailDelegate::KeyOf(const QModelIndex& index) const {
  return {index.data(GalaxyListModel::GalaxyRole).toInt(), enhanced_, size_};
}

ThumbnailDelegate::Look ThumbnailDelegate::LookOf(const QModelIndex& index) const {
  const ThumbnailKey key = KeyOf(index);
  if (loader_.Failure(key)) return Look::Failed;
  // Thumbnail() also marks the entry as recently used, so merely asking for the look affects which
  // thumbnails the cache drops first.
  if (loader_.Thumbnail(key) != nullptr) return Look::Thumbnail;
  return Look::Placeholder;
}

QString ThumbnailDelegate::ToolTip(const QModelIndex& index) const {
  QString tip = index.data(Qt::ToolTipRole).toString();
  if (const std::optional<QString> failure = loader_.Failure(KeyOf(index)))
    tip += QStringLiteral("\n\nNo picture: ") + *failure;
  return tip;
}

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  const int textLines = 2 * option.fontMetrics.height();
  // Padding goes left and right, and above the box, between box and text, and below the text. With
  // size 128 and a font height of 16 the cell is 136 wide and 128 + 12 + 32 = 172 high.
  return {size_ + 2 * kPadding, size_ + 3 * kPadding + textLines};
}

void ThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  // The view uses one painter for many cells, so the pens set below must not leak into the next
  // one.
  painter->save();
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  // The whole cell in the highlight colour, under the text in the highlighted-text colour: the
  // style's item panel fills it only where it shows the selection behind decorations, and the
  // text would otherwise stand dark on the dark window.
  if (selected) {
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
  }
  QStyleOptionViewItem panel = option;
  initStyleOption(&panel, index);
  // Picture and texts are drawn by hand further down, so the style gets neither.
  panel.text.clear();
  panel.icon = QIcon();
  // The focus and hover marks as the style draws them.
  QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, option.widget);

  // Centred across the cell, which may be wider than the hint: in a cell of 200, a box of 128
  // starts 36 in.
  const QRect box(option.rect.left() + (option.rect.width() - size_) / 2, option.rect.top() + kPadding, size_, size_);
  const ThumbnailKey key = KeyOf(index);
  // The cache owns this image and may delete it at a later insert, so the pointer is used at once
  // and not stored.
  if (const QImage* thumbnail = loader_.Thumbnail(key)) {
    // Fits the longer side, enlarging if need be: a 100 x 50 picture in a box of 128 becomes 128 x
    // 64.
    const QSize fitted = thumbnail->size().scaled(box.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), fitted);
    target.moveCenter(box.center());
    painter->drawImage(target, *thumbnail);
  } else if (loader_.Failure(key)) {
    // Crossed out, so a picture that will not come is told apart from one still on its way.
    painter->fillRect(box, kPlaceholderColour);
    painter->setPen(QPen(kFailedColour, 3));
    // The pen is 3 wide and reaches one pixel beyond the path on each side; this inset keeps the
    // frame within the box.
    painter->drawRect(box.adjusted(1, 1, -2, -2));
    painter->drawLine(box.topLeft(), box.bottomRight());
    painter->drawLine(box.topRight(), box.bottomLeft());
  } else {
    painter->fillRect(box, kPlaceholderColour);
  }

  const QPalette::ColorRole textRole = selected ? QPalette::HighlightedText : QPalette::Text;
  painter->setPen(option.palette.color(textRole));
  const int lineHeight = option.fontMetrics.height();
  QRect line(option.rect.left() + kPadding, box.bottom() + kPadding, option.rect.width() - 2 * kPadding, lineHeight);
  for (const QString& text : {index.data(Qt::DisplayRole).toString(), index.data(GalaxyListModel::TypeCodeRole).toString()}) {
    painter->drawText(line, Qt::AlignHCenter | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(text, Qt::ElideRight, line.width()));
    line.translate(0, lineHeight);
  }
  painter->restore();
}

bool ThumbnailDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
  if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  // Catalogue texts are shown as they are, never read as markup.
  QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(ToolTip(index)), view->viewport(), option.rect);
  return true;
}

}  // namespace kaldo::ui
