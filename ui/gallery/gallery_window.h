// The window "KALDO Gallery": the galaxies of a selection side by side as thumbnails, chosen by
// the bar above them, and kept in step with the main window in both directions.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "catalogue/selection_values.h"
#include "thumbnail_view.h"


namespace kaldo::ui {

class GalaxyListModel;
class SelectionBar;
class TForm1;
class ThumbnailDelegate;
class ThumbnailLoader;

class GalleryWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDefaultCacheMiB = 64;

  // Reads `form`'s catalogue, which must outlive this window, and follows the galaxy it shows.
  // Position, size, choices and thumbnail size come back as they were last left.
  explicit GalleryWindow(TForm1& form, QWidget* parent = nullptr);
  ~GalleryWindow() override;

  // Shows the window with the main window's current subset as its selection (a subset in its
  // group, any in the others; for the whole catalogue the choices last made), and raises it.
  void Open();
  // Shows the window with exactly `galaxies`, in that order, as its selection, its count saying
  // `caption` ("from TOPCAT: 37 galaxies"), until the bar chooses again; and raises it.
  void OpenWith(const std::vector<std::int32_t>& galaxies, const QString& caption);

  SelectionBar* bar() const noexcept { return bar_; }
  ThumbnailView* view() const noexcept { return view_; }
  GalaxyListModel* model() const noexcept { return model_; }
  ThumbnailDelegate* delegate() const noexcept { return delegate_; }
  ThumbnailLoader* loader() const noexcept { return loader_.get(); }

  // The texts of the selected galaxies as a table, as Ctrl+C copies them.
  QString SelectedText() const;
  void CopySelected();
  // Sends every galaxy of the selection, in its order, to the SAMP tools as one table, through
  // the main window's sends, which report how it went.
  void SendSelection();
  // Asks for a file name and writes the selection's contact sheet there: a PNG picture or A4 PDF
  // pages, by the name's suffix.
  void SaveContactSheet();
  // Whether every thumbnail on screen is in its final look: the picture, or the mark of one
  // that failed (none is still a placeholder).
  bool VisibleThumbnailsSettled() const;

 signals:
  // The galaxies of the selection, in its order: as the window is shown and after every change
  // while it is open.
  void selectionShown(const std::vector<std::int32_t>& galaxies);
  // The window was closed (not merely minimized).
  void closed();
  // A paint of the grid has left every thumbnail on screen in its final look.
  void visibleThumbnailsPainted();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void AddActions();
  void Present();
  void SelectionChanged();
  void ThumbnailSizeChanged(int size);
  // Shows the galaxy of the current item in the main window.
  void CurrentChanged(const QModelIndex& current);
  void RaiseMainWindow();
  void MainGalaxyShown(std::int32_t galaxy);
  void ThumbnailReady(quint64 packedKey);
  void ViewPainted();
  // Asks for the thumbnails on screen, then one screenful further in the way the view scrolls.
  void RequestVisible();
  void ScheduleRequest();
  void SelectMainGalaxy();
  void SaveSettings() const;

  TForm1& form_;
  SelectionValueTable values_;
  SelectionBar* bar_ = nullptr;
  ThumbnailView* view_ = nullptr;
  GalaxyListModel* model_ = nullptr;
  ThumbnailDelegate* delegate_ = nullptr;
  std::unique_ptr<ThumbnailLoader> loader_;
  bool followingMain_ = false;  // while the current item follows the main window
  bool requestScheduled_ = false;
  int lastScroll_ = 0;
  bool scrollingDown_ = true;
};

}  // namespace kaldo::ui
