// The gallery's "Save contact sheet…": a file name asked for, then the sheet of a selection written
// as a PDF or a PNG by its suffix, with a progress dialog whose Cancel leaves any old file as it was.
#pragma once

#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "browse/selection.h"
#include "catalogue/catalogue.h"

namespace kaldo::ui {

// Throws ContactSheetError for a file that is neither .pdf nor .png, PictureSaveError for one that
// cannot be written.
void SaveContactSheetAs(QWidget* parent, const Catalogue& cat, const std::filesystem::path& root,
                        const Selection& selection, const std::vector<std::int32_t>& members, bool enhanced);

}  // namespace kaldo::ui
