/*
 * Signals after each paint and finds the visible rows by binary search over the items' rectangles,
 * which are in viewport coordinates.
 */
#include "thumbnail_view.h"

#include <QAbstractItemModel>

namespace kaldo::ui {

void ThumbnailView::paintEvent(QPaintEvent* event) {
  QListView::paintEvent(event);
  emit painted();
}

int ThumbnailView::FirstVisibleRow() const {
  if (model() == nullptr) return 0;
  // Rows run left to right, then down: their rectangles' bottoms never decrease.
  int low = 0;
  int high = model()->rowCount() - 1;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (visualRect(model()->index(middle, 0)).bottom() < 0) low = middle + 1;
    else high = middle;
  }
  return low;
}

int ThumbnailView::LastVisibleRow() const {
  if (model() == nullptr) return 0;
  const int height = viewport()->height();
  int low = 0;
  int high = model()->rowCount() - 1;
  while (low < high) {
    // Rounded up, or low = 3 and high = 4 would give 3 again and never end. An empty model starts
    // with high at -1 and returns 0.
    const int middle = (low + high + 1) / 2;
    if (visualRect(model()->index(middle, 0)).top() < height) low = middle;
    else high = middle - 1;
  }
  return low;
}

}  // namespace kaldo::ui
