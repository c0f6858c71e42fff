// The main window "Explore KALDO Galaxies": one zoomed panel of controls showing one galaxy, the
// handlers of its clicks, and the window side of the browsing logic (kaldo::GalaxyView).
#pragma once

#include <QPixmap>
#include <QWidget>

#include <cstdint>

#include <filesystem>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "browse/explorer.h"
#include "browse/galaxy_view.h"
#include "main_layout.h"

class QMenu;

namespace kaldo::ui {

class GalleryMapLink;
class GalleryWindow;
class MainActions;
class SampActions;
class SampLink;
class SkyMapWindow;
class TForm2;

// The controls are the window's own members through MainLayout, which builds them; MainActions
// runs what the keys and the picture's menu do.
class TForm1 : public QWidget, public GalaxyView, private MainLayout {
  Q_OBJECT
 public:
  using MainLayout::kClientHeight;
  using MainLayout::kClientWidth;
  using MainLayout::kSearchFilterChars;
  // The window's designed caption, which ends its title once a galaxy is shown.
  static inline const QString kCaption = QStringLiteral("Explore KALDO Galaxies");

  // Builds every control, then runs FormCreate (loads the catalogue below `root`, the working
  // directory when empty, and shows a random galaxy) and FormResize. Throws what they throw.
  explicit TForm1(std::filesystem::path root = {}, QWidget* parent = nullptr);
  // Builds every control with its style, then runs FormResize alone: no catalogue is loaded and
  // no galaxy shown. Start-up is measured against this window.
  struct ControlsOnly {};
  explicit TForm1(ControlsOnly, QWidget* parent = nullptr);
  ~TForm1() override;

  // The window "?" shows, owned by the caller. Without one, this window makes its own the first
  // time it is asked for: nothing of it is needed to start.
  void setAboutWindow(TForm2* about) noexcept { about_ = about; }

  Explorer& explorer() noexcept { return explorer_; }

  // What the browsing logic does to the window.
  void SetLabelText(LabelId label, const std::u16string& text) override;
  void ClearPicture() override;
  void LoadPicture(const std::filesystem::path& path) override;
  bool IsChecked(SubsetButton button) const override;
  bool IsChecked(SearchButton button) const override;
  void Check(SearchButton button) override;
  std::u16string SearchText() const override;

  // Event handlers, in the order the window declares them.
  void sb_RandomClick();
  void FormCreate();
  void ImageControl1Click();
  void sb_nextClick();
  void sb_prevClick();
  void sb_SEARCHClick();
  void ed_SEARCHClick();
  void FormResize();
  void sb_AboutClick();
  // Opens the gallery (made the first time) with the chosen subset as its selection.
  void sb_GalleryClick();
  GalleryWindow* gallery() const noexcept { return gallery_.get(); }
  // Opens the gallery (made the first time) with exactly `galaxies` as its selection.
  void OpenGalleryWith(const std::vector<std::int32_t>& galaxies, const QString& caption);
  // Opens the sky map, or raises it when open.
  void sb_SkyMapClick();
  // The sky map, once opened.
  SkyMapWindow* skyMap() const noexcept { return skyMap_.get(); }

  // Closing the main window ends the program, whether or not the About window is open.
  void Quit();

  // Runs the sends that MainActions starts; owned here, as its worker reads this window's catalogue.
  SampActions* samp() const noexcept { return samp_; }
  // What other tools send over SAMP; null for a window without a catalogue.
  SampLink* sampLink() const noexcept { return sampLink_; }

  // The menu a right-click on the picture opens; its actions and the keys are MainActions'.
  QMenu* pictureMenu() const noexcept;

 signals:
  // A galaxy's picture is about to be shown: after every move, search and switch of picture kind,
  // also when the picture then fails to load.
  void galaxyShown(std::int32_t galaxy);
  // Another subset radio button was checked.
  void subsetChosen();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  TForm1(std::filesystem::path root, QWidget* parent, bool loadCatalogue);
  void BindClicks();
  void MakeGallery();
  // "PGC 41 · NGC 1903 — Explore KALDO Galaxies": the galaxy the labels show, then the caption.
  void ShowGalaxyInTitle();

  SampActions* samp_ = nullptr;
  SampLink* sampLink_ = nullptr;
  MainActions* actions_ = nullptr;

  Explorer explorer_;
  TForm2* about_ = nullptr;
  std::unique_ptr<TForm2> ownAbout_;
  std::unique_ptr<GalleryWindow> gallery_;  // after explorer_: it reads the catalogue until it goes
  std::unique_ptr<SkyMapWindow> skyMap_;
  GalleryMapLink* mapLink_ = nullptr;
  QPixmap backdrop_;  // one tile's width of the window's backdrop at its current height
};

}  // namespace kaldo::ui
