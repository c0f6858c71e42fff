// A contact sheet of a selection: its galaxies' thumbnails in a grid with their names and type
// codes under a title, the catalogue's citation beneath, as PDF pages or one PNG picture.
#pragma once

#include <QByteArray>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/errors.h"

namespace kaldo::ui {

// The sheet could not be drawn or saved; what() says why (and names the file, where there is one).
class ContactSheetError : public KaldoError {
 public:
  using KaldoError::KaldoError;
};

enum class SheetPaper { A4, Letter };

struct ContactSheet {
  std::string caption;                  // the selection as people read it; empty: the whole catalogue
  std::vector<std::int32_t> galaxies;   // in the order they are laid out
  bool enhanced = true;                 // which of each galaxy's two pictures
};

// Called after each thumbnail is drawn with the number drawn so far and the total.
using SheetProgress = std::function<void(std::size_t done, std::size_t total)>;

// A PDF page holds this many columns and rows of thumbnails on either paper.
inline constexpr int kSheetPageColumns = 5;
inline constexpr int kSheetPageRows = 6;

// Pages of a PDF sheet of `count` galaxies: at least one, which says when the selection is empty.
int ContactSheetPageCount(std::size_t count);

// The size of a PNG sheet of `count` galaxies: a fixed width, with as many columns as rows (at
// least six), so that the picture stays about square whatever the count.
QSize ContactSheetPngSize(std::size_t count);

// The whole file of the sheet of `cat`'s galaxies, whose pictures and data files are below
// `root`, drawn in memory, so that the caller writes it only once it is complete and can tell
// whether every byte reached the disk. A picture that cannot be read leaves a marked placeholder.
QByteArray ContactSheetPdf(const Catalogue& cat, const std::filesystem::path& root, const ContactSheet& sheet,
                           SheetPaper paper, const SheetProgress& progress = {});
QByteArray ContactSheetPng(const Catalogue& cat, const std::filesystem::path& root, const ContactSheet& sheet,
                           const SheetProgress& progress = {});

}  // namespace kaldo::ui
