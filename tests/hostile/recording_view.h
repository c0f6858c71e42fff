// A window stand-in for the hostile-input tests: keeps the labels and opens each picture the way
// the window does (so unreadable and unsafe files fail the same way), without decoding it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "browse/galaxy_view.h"

namespace kaldo::testing {

class RecordingView : public GalaxyView {
 public:
  void SetLabelText(LabelId label, const std::u16string& text) override { labels_[label] = text; }
  void ClearPicture() override { pictureBlack = true; }
  void LoadPicture(const std::filesystem::path& path) override;
  bool IsChecked(SubsetButton button) const override { return button == SubsetButton::rb_ALL; }
  bool IsChecked(SearchButton button) const override { return button == SearchButton::rb_SEARCH_PGC; }
  void Check(SearchButton) override {}
  std::u16string SearchText() const override { return {}; }

  std::u16string label(LabelId id) const;

  bool pictureBlack = false;
  std::vector<std::string> loadsTried;  // every path handed to LoadPicture, opened or not

 private:
  std::map<LabelId, std::u16string> labels_;
};

}  // namespace kaldo::testing
