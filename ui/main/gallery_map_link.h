// The link between the gallery and the sky map: while the gallery is open the map brightens the
// gallery's selection and follows each change of it; once it closes, the main window's subset.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <vector>

namespace kaldo::ui {

class GalleryWindow;
class SkyMapWindow;

class GalleryMapLink : public QObject {
  Q_OBJECT
 public:
  explicit GalleryMapLink(QObject* parent = nullptr) : QObject(parent) {}

  // Either window may come first; each is given here once, as it is made.
  void setGallery(GalleryWindow& gallery);
  // A map opened while the gallery is open starts on the gallery's selection.
  void setMap(SkyMapWindow& map);

 private:
  void GallerySelectionShown(const std::vector<std::int32_t>& galaxies);
  void GalleryClosed();

  QPointer<GalleryWindow> gallery_;
  QPointer<SkyMapWindow> map_;
};

}  // namespace kaldo::ui
