/*
 * Each write, clear and successful load changes the state that tests inspect and adds a line to
 * events, which keeps the order.
 */
#include "fake_view.h"

#include "catalogue/file_open.h"
#include "catalogue/text.h"

namespace kaldo::testing {

void FakeView::SetLabelText(LabelId label, const std::u16string& text) {
  labels_[label] = text;
  events.push_back("label " + std::to_string(static_cast<int>(label)) + "=" + Utf16ToUtf8(text));
}

void FakeView::ClearPicture() {
  pictureBlack = true;
  events.push_back("clear");
}

void FakeView::LoadPicture(const std::filesystem::path& path) {
  loadsTried.push_back(path.string());
  // Opening may throw: by then the path is in loadsTried, while pictureBlack, loadedPath and
  // events keep their earlier values.
  ReadOnlyFile file(path);
  pictureBlack = false;
  loadedPath = path.string();
  events.push_back("load " + loadedPath);
}

std::u16string FakeView::label(LabelId id) const {
  const auto it = labels_.find(id);
  return it == labels_.end() ? std::u16string() : it->second;
}

}  // namespace kaldo::testing
