// The main window "Explore KALDO Galaxies": one zoomed panel of controls showing one galaxy, the
// handlers of its clicks, and the window side of the browsing logic (kaldo::GalaxyView).
#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "browse/explorer.h"
#include "browse/galaxy_view.h"

class QAction;
class QButtonGroup;
class QGroupBox;
class QKeySequence;
class QLabel;
class QMenu;
class QMessageBox;
class QRadioButton;

namespace kaldo::ui {

class ImageControl;
class SampActions;
class SearchEdit;
class SpeedButton;
class TForm2;
class ZoomPanel;

class TForm1 : public QWidget, public GalaxyView {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 1150;
  static constexpr int kClientHeight = 800;
  // The characters the search box lets in: what a designation such as "NGC 1903" or "ugc00353b"
  // needs, and the apostrophe.
  static constexpr const char16_t* kSearchFilterChars =
      u"'0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ";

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

  // Keyboard and clipboard actions beyond the buttons.
  void Quit();
  void FocusSearchBox();
  // The eleven texts as the labels show them, one a line (PGC, name, type, RA, Dec, SGL, SGB,
  // the M87 sentence, magnitude, distance, diameter), trailing blanks dropped, empty ones left out.
  QString GalaxyText() const;
  void CopyGalaxyText();
  void CopyPicture();
  // To the other tools of the desktop over SAMP: "look here" at the galaxy shown, and "load this
  // table" with the chosen subset (the whole catalogue for ALL). The outcome is shown when it
  // comes, without holding up the window.
  void SendPosition();
  void SendSubset();
  SampActions* samp() const noexcept { return samp_; }

  // The menu a right-click on the picture opens.
  QMenu* pictureMenu() const noexcept { return pictureMenu_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  TForm1(std::filesystem::path root, QWidget* parent, bool loadCatalogue);
  void BuildControls();
  void BuildActions();
  void SetTabOrder();
  QRadioButton* SearchRadio(SearchButton button) const;
  template <typename Sender, typename Signal>
  void Bind(Sender* sender, Signal signal, void (TForm1::*handler)());
  template <typename Control>
  void BindClick(Control* control, void (TForm1::*handler)());
  QAction* AddAction(const QString& text, const QList<QKeySequence>& keys, void (TForm1::*handler)());
  // A sent message in a passing note over the picture; a failure in a box that waits for nobody.
  void ShowSampOutcome(bool sent, const QString& text);

  // The controls, in the order the window declares them; the window owns them through Qt.
  QLabel* lb_SEARCH = nullptr;
  ZoomPanel* Layout1 = nullptr;
  SpeedButton* sb_Random = nullptr;
  SpeedButton* sb_next = nullptr;
  SpeedButton* sb_prev = nullptr;
  ImageControl* ImageControl1 = nullptr;
  QLabel* lb_PGCname = nullptr;
  QLabel* lb_Prin_name = nullptr;
  QLabel* lb_RevType = nullptr;
  QLabel* lb_RA = nullptr;
  QLabel* lb_dec = nullptr;
  QLabel* lb_SGL = nullptr;
  QLabel* lb_SGB = nullptr;
  QLabel* lb_Bmag = nullptr;
  QLabel* lb_distance = nullptr;
  QLabel* lb_diameter = nullptr;
  SearchEdit* ed_SEARCH = nullptr;
  QRadioButton* rb_SEARCH_NGC = nullptr;
  QRadioButton* rb_SEARCH_PGC = nullptr;
  QRadioButton* rb_SEARCH_UGC = nullptr;
  QRadioButton* rb_SEARCH_IC = nullptr;
  SpeedButton* sb_SEARCH = nullptr;
  QGroupBox* gb_SUBSETS = nullptr;
  std::array<QRadioButton*, kSubsetButtonCount> subsetButtons_{};  // indexed by SubsetButton
  QLabel* lb_view = nullptr;
  QLabel* lb_SGB_M87 = nullptr;
  SpeedButton* sb_About = nullptr;

  QGroupBox* searchGroup_ = nullptr;
  QButtonGroup* searchKinds_ = nullptr;  // group name "gb_SEARCH"
  QButtonGroup* subsets_ = nullptr;      // group name "gb_SUBSETS"
  std::array<QLabel*, 13> labels_{};     // indexed by LabelId

  QMenu* pictureMenu_ = nullptr;
  SampActions* samp_ = nullptr;
  QMessageBox* sampFailure_ = nullptr;

  Explorer explorer_;
  TForm2* about_ = nullptr;
  std::unique_ptr<TForm2> ownAbout_;
  QPixmap backdrop_;  // one tile's width of the window's backdrop at its current height
};

}  // namespace kaldo::ui
