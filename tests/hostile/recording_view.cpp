/*
 * Logs picture attempts and looks up labels, giving empty text for one not set.
 */
#include "recording_view.h"

#include "catalogue/file_open.h"

namespace kaldo::testing {

void RecordingView::LoadPicture(const std::filesystem::path& path) {
  // Recorded before the open, so a throw there still leaves the path listed.
  loadsTried.push_back(path.string());
  ReadOnlyFile file(path);
  pictureBlack = false;
}

std::u16string RecordingView::label(LabelId id) const {
  const auto it = labels_.find(id);
  return it == labels_.end() ? std::u16string() : it->second;
}

}  // namespace kaldo::testing
