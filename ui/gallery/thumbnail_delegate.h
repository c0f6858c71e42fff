// How one galaxy of the gallery is drawn: its thumbnail (or a placeholder while it loads, or a
// marked one when its picture failed) above its principal name and type code.
#pragma once

#include <QStyledItemDelegate>

#include "thumbnail_loader.h"

namespace kaldo::ui {

class ThumbnailDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  enum class Look { Placeholder, Thumbnail, Failed };

  ThumbnailDelegate(const ThumbnailLoader& loader, QObject* parent = nullptr);

  void setThumbnailSize(int size) { size_ = size; }
  int thumbnailSize() const noexcept { return size_; }
  void setEnhanced(bool enhanced) { enhanced_ = enhanced; }
  bool enhanced() const noexcept { return enhanced_; }

  ThumbnailKey KeyOf(const QModelIndex& index) const;
  Look LookOf(const QModelIndex& index) const;
  // The eleven texts, and why the picture failed when it did.
  QString ToolTip(const QModelIndex& index) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 private:
  const ThumbnailLoader& loader_;
  int size_ = 128;
  bool enhanced_ = true;
};

}  // namespace kaldo::ui
