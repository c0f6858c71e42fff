// The window "KALDO Sky Map": every galaxy on the whole sky, the galaxy the main window shows
// ringed, the chosen galaxies bright. Hover names a galaxy, a click shows it in the main window;
// the frame, the view and the window's place are remembered.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sky_map_painter.h"

class QComboBox;
class QPushButton;

namespace kaldo::ui {

class SkyMapCanvas;
class TForm1;

class SkyMapWindow : public QWidget {
  Q_OBJECT
 public:
  // Follows `form`'s galaxy and subset; `form` must outlive the window.
  explicit SkyMapWindow(TForm1& form, QWidget* parent = nullptr);
  ~SkyMapWindow() override;

  skymap::SkyMapPainter& map() { return *map_; }
  SkyMapCanvas* canvas() const { return canvas_; }

  void SetFrame(SkyFrame frame);
  // Writes the map at the window's view, SVG or PNG by the name's extension. Throws what fails.
  void SaveMap(const QString& fileName) const;

 public slots:
  // The galaxies to draw bright (a gallery's choice), in place of the main window's subset.
  void setSelection(std::vector<std::int32_t> galaxies);
  // Back to the main window's subset.
  void followMainSubset();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowSubset();
  void ShowInMainWindow(std::int32_t galaxy);
  void ShowTooltip(std::int32_t galaxy);
  void AskAndSave();
  void Remember() const;
  void Restore();

  TForm1& form_;
  std::unique_ptr<skymap::SkyMapPainter> map_;
  SkyMapCanvas* canvas_ = nullptr;
  QComboBox* frames_ = nullptr;
  QPushButton* save_ = nullptr;
  bool ownSelection_ = false;  // a selection was set: the subset no longer decides
};

}  // namespace kaldo::ui
