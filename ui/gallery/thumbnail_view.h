// The gallery's grid of thumbnails: a list view in icon mode that says when it has painted, so
// that the window can tell when what is on screen has been drawn in full.
#pragma once

#include <QListView>

namespace kaldo::ui {

class ThumbnailView : public QListView {
  Q_OBJECT
 public:
  explicit ThumbnailView(QWidget* parent = nullptr) : QListView(parent) {}

  // The first and last rows with any part on screen (0 and 0 for an empty grid). Rows run left
  // to right, then down, so both are found by halving.
  int FirstVisibleRow() const;
  int LastVisibleRow() const;

 signals:
  // After each paint of the viewport, once every item in it has been drawn.
  void painted();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kaldo::ui
