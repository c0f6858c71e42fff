/*
 * Forwards the gallery's signals to the map through QPointers, which turn null when a window is
 * destroyed, so signals without a map are dropped.
 */
#include "gallery_map_link.h"

#include "ui/gallery/galaxy_list_model.h"
#include "ui/gallery/gallery_window.h"
#include "ui/skymap/sky_map_window.h"

namespace kaldo::ui {

void GalleryMapLink::setGallery(GalleryWindow& gallery) {
  gallery_ = &gallery;
  connect(&gallery, &GalleryWindow::selectionShown, this, &GalleryMapLink::GallerySelectionShown);
  connect(&gallery, &GalleryWindow::closed, this, &GalleryMapLink::GalleryClosed);
}

void GalleryMapLink::setMap(SkyMapWindow& map) {
  map_ = &map;
  // Selections signalled before the map was set never reached it, so a visible gallery's current
  // members are copied over here.
  if (gallery_ != nullptr && gallery_->isVisible()) map.setSelection(gallery_->model()->members());
}

void GalleryMapLink::GallerySelectionShown(const std::vector<std::int32_t>& galaxies) {
  if (map_ != nullptr) map_->setSelection(galaxies);
}

void GalleryMapLink::GalleryClosed() {
  if (map_ != nullptr) map_->followMainSubset();
}

}  // namespace kaldo::ui
