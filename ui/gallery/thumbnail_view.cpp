#include "thumbnail_view.h"

namespace kaldo::ui {

void ThumbnailView::paintEvent(QPaintEvent* event) {
  QListView::paintEvent(event);
  emit painted();
}

}  // namespace kaldo::ui
