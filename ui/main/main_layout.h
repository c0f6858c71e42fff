// The widget tree of the main window, built in one place: the zoomed panel and every control on
// it at its designed place, with its caption, font, hint and tab order. No behaviour lives here.
#pragma once

#include <QRect>
#include <QString>

#include <array>
#include <string_view>

#include "browse/galaxy_view.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace kaldo::ui {

class ImageControl;
class SearchEdit;
class SpeedButton;
class ZoomPanel;

class MainLayout {
 public:
  static constexpr int kClientWidth = 1150;
  static constexpr int kClientHeight = 800;
  // The characters the search box lets in: what a designation such as "NGC 1903" or "ugc00353b"
  // needs, and the apostrophe.
  static constexpr const char16_t* kSearchFilterChars =
      u"'0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ";

  // Creates every control inside `form`, which owns them through Qt.
  void Build(QWidget* form);

  QRadioButton* SearchRadio(SearchButton button) const;
  QRadioButton* SubsetRadio(SubsetButton button) const;
  QLabel* Label(LabelId label) const;

  // The controls, in the order the window declares them.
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
  std::array<QRadioButton*, kSubsetButtonCount> subsetButtons{};  // indexed by SubsetButton
  QLabel* lb_view = nullptr;
  QLabel* lb_SGB_M87 = nullptr;
  SpeedButton* sb_About = nullptr;
  SpeedButton* sb_Gallery = nullptr;
  SpeedButton* sb_SkyMap = nullptr;

  QGroupBox* searchGroup = nullptr;
  QButtonGroup* searchKinds = nullptr;  // group name "gb_SEARCH"
  QButtonGroup* subsets = nullptr;      // group name "gb_SUBSETS"

 private:
  void AddLabel(QLabel*& control, const char* name, QRect designed, const char* text, int galaxyFontPx,
                Qt::Alignment alignment, const QString& hint);
  void AddSpeedButton(SpeedButton*& control, const char* name, QRect designed, const char* caption,
                      const QString& hint);
  void AddRadio(QRadioButton*& control, QWidget* parent, std::string_view name, QRect designed,
                std::string_view caption);
  void BuildSearch(QWidget* form);
  void BuildSubsets(QWidget* form);
  void SetTabOrder();

  std::array<QLabel*, 13> labels_{};  // indexed by LabelId
};

}  // namespace kaldo::ui
