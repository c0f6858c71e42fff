// A stand-in for the main window that records every operation in order, so tests can check
// what was written, cleared and loaded, and in which order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "browse/galaxy_view.h"

namespace kaldo::testing {

class FakeView : public GalaxyView {
 public:
  void SetLabelText(LabelId label, const std::u16string& text) override;
  void ClearPicture() override;
  // Opens the file for real, the way the window does (so a missing, unreadable or unsafe one
  // raises the same error), without decoding it; then records the load.
  void LoadPicture(const std::filesystem::path& path) override;
  bool IsChecked(SubsetButton button) const override { return button == subset; }
  bool IsChecked(SearchButton button) const override { return button == searchKind; }
  void Check(SearchButton button) override { searchKind = button; }
  std::u16string SearchText() const override { return searchText; }

  std::u16string label(LabelId id) const;

  SubsetButton subset = SubsetButton::rb_ALL;
  SearchButton searchKind = SearchButton::rb_SEARCH_PGC;
  std::u16string searchText;
  // "label <n>=<text>", "clear", "load <path>" in the order they happened.
  std::vector<std::string> events;
  std::string loadedPath;  // last path loaded successfully
  std::vector<std::string> loadsTried;  // every path handed to LoadPicture, opened or not
  bool pictureBlack = false;

 private:
  std::map<LabelId, std::u16string> labels_;
};

}  // namespace kaldo::testing
