// The browsing state and every action a click starts: showing a galaxy, Random/Next/Prev over
// the catalogue or a subset, the search and the picture toggle. Talks to the window only
// through GalaxyView.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "astro/display_texts.h"
#include "catalogue/catalogue.h"
#include "galaxy_view.h"

namespace kaldo {

struct BrowseState {
  std::int32_t idx_galaxy = 0;
  bool b_enhanced = false;
  std::u16string sGalaxyImagePath;  // relative to the root folder, '/'-separated
  DisplayTexts texts;
  long double rDist = 0;
};

class Explorer {
 public:
  // `root` is the folder holding data/ and images/ (the working directory when empty).
  explicit Explorer(GalaxyView& view, std::filesystem::path root = {});

  // Loads the catalogue from root/data.
  void ReadData();

  // Shows galaxy `idx`: texts; the search outcome blanked, as it spoke of the galaxy before; the
  // labels in order; picture path, black picture, load.
  void DisplayGalaxy(std::int32_t idx);
  void DisplayRandomGalaxy();
  void DisplayNextGalaxy();
  void DisplayPrevGalaxy();

  // One step in one subset list; `i_sX` is its position, updated.
  static std::int32_t GetNextSS_IdxGalaxy(std::int32_t& i_sX, const std::int32_t& i_total_sX,
                                          const AR_SS_IndicesT& SUBSET_X_ar);
  static std::int32_t GetPrevSS_IdxGalaxy(std::int32_t& i_sX, const std::int32_t& i_total_sX,
                                          const AR_SS_IndicesT& SUBSET_X_ar);

  // The "Search" button: a prefix in the entry checks its catalogue's button; then shows the
  // galaxy found, or says "NOT Found" or asks for a number.
  void sb_SEARCHClick();
  // A click into the search box: blanks the search outcome.
  void ed_SEARCHClick();
  // A click on the picture: flips the enhanced/original mode and reloads the picture.
  void ImageControl1Click();

  // The subset the checked radio button chooses; none for ALL, the whole catalogue.
  std::optional<SubsetId> ChosenSubset() const;

  Catalogue& catalogue() noexcept { return cat_; }
  const Catalogue& catalogue() const noexcept { return cat_; }
  BrowseState& state() noexcept { return state_; }
  const BrowseState& state() const noexcept { return state_; }
  const std::filesystem::path& root() const noexcept { return root_; }

 private:
  // Builds the picture path of galaxy `idx`, clears the picture and loads it.
  void ShowPicture(std::int32_t idx);
  // Random, Next and Prev: the rule for ALL steps idx_galaxy, the subset rule moves one list.
  template <typename SubsetRule>
  void Move(std::int32_t (*allRule)(std::int32_t), SubsetRule subsetRule);

  GalaxyView& view_;
  std::filesystem::path root_;
  Catalogue cat_;
  BrowseState state_;
};

}  // namespace kaldo
