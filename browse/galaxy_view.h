// What the browsing logic needs of the main window, one operation per member, so that it runs
// and is tested without any window. The Qt window implements it; tests use a fake.
#pragma once

#include <filesystem>
#include <string>

namespace kaldo {

// Every label the browsing logic writes: the eleven galaxy labels in the order they are set,
// then the search outcome and the picture-mode label.
enum class LabelId {
  lb_PGCname, lb_Prin_name, lb_RevType, lb_Bmag, lb_RA, lb_dec,
  lb_SGL, lb_SGB, lb_SGB_M87, lb_distance, lb_diameter,
  lb_SEARCH, lb_view,
};

// The 21 subset radio buttons in the order the navigation consults them (families A, AB, B);
// kSubsetButtons (subset_buttons.h) pairs each with its subset and caption.
enum class SubsetButton {
  rb_ALL,
  rb_CLASS_E, rb_CLASS_L, rb_CLASS_S, rb_CLASS_I,
  rb_FAM_A, rb_FAM_AB, rb_FAM_B,
  rb_VAR_s, rb_VAR_r, rb_VAR_rs,
  rb_STAGE_0a, rb_STAGE_a, rb_STAGE_ab, rb_STAGE_b, rb_STAGE_bc,
  rb_STAGE_c, rb_STAGE_cd, rb_STAGE_d, rb_STAGE_dm, rb_STAGE_m,
};
constexpr int kSubsetButtonCount = 21;

// The four search-kind radio buttons.
enum class SearchButton { rb_SEARCH_PGC, rb_SEARCH_NGC, rb_SEARCH_UGC, rb_SEARCH_IC };

class GalaxyView {
 public:
  virtual ~GalaxyView() = default;

  virtual void SetLabelText(LabelId label, const std::u16string& text) = 0;
  // Fills ImageControl1's picture with opaque black (0xFF000000), keeping its size.
  virtual void ClearPicture() = 0;
  // Loads ImageControl1's picture from a JPEG file. Throws FileOpenError when the file cannot be
  // opened and ImageLoadError when it cannot be decoded, both naming the full path.
  virtual void LoadPicture(const std::filesystem::path& path) = 0;
  virtual bool IsChecked(SubsetButton button) const = 0;
  virtual bool IsChecked(SearchButton button) const = 0;
  // Checks `button`, unchecking the other three.
  virtual void Check(SearchButton button) = 0;
  // The text of ed_SEARCH, unchanged.
  virtual std::u16string SearchText() const = 0;
};

}  // namespace kaldo
