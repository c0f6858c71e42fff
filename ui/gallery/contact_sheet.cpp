/*
 * Draws a selection of galaxies as a grid of thumbnails, either on the pages of a PDF or in one
 * PNG image, and returns the encoded bytes. Both writers fix the cell sizes first, then draw
 * header and footer, then take the galaxies in order, loading, drawing and reporting one cell
 * before the next, so that one thumbnail is held at a time. A picture that fails to load with a
 * KaldoError or FileOpenError becomes a placeholder and the sheet goes on. The PDF keeps its grid
 * and adds pages; the PNG keeps its width and narrows its cells.
 */
#include "contact_sheet.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>

#include "astro/designation_texts.h"
#include "browse/image_path.h"
#include "browse/selection_title.h"
#include "catalogue/catalogue_reference.h"
#include "catalogue/file_open.h"
#include "catalogue/sample_note.h"
#include "catalogue/text.h"
#include "ui/widgets/picture_file.h"

namespace kaldo::ui {

namespace {

// Dots per inch: the 12 mm page margins come to about 142 pixels.
constexpr int kPdfResolution = 300;
constexpr int kPngWidth = 1800;
constexpr int kPngMargin = 24;
constexpr int kPngHeaderHeight = 72;
constexpr int kPngFooterHeight = 72;
constexpr int kPngMinColumns = 6;
// Below this cell width names would not be legible, so the PNG of a large selection is a mosaic.
constexpr int kPngLabelledCell = 96;
constexpr int kPngLabelHeight = 32;

// What one grid cell shows: the thumbnail, or why there is none.
struct Cell {
  QImage thumbnail;
  // Set when loading the picture threw; DrawCell chooses the placeholder by the null thumbnail,
  // not by this text.
  QString failure;
  QString name;
  QString code;
};

QString Trimmed(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)).trimmed(); }

// Name and picture have separate try blocks, so a failure in one does not cost the cell the other.
// `galaxy` is used directly as an index and must be valid for the catalogue's arrays.
Cell LoadCell(const Catalogue& cat, const std::filesystem::path& root, std::int32_t galaxy, bool enhanced, QSize box) {
  Cell cell;
  cell.code = Trimmed(cat.expType_ar[galaxy]);
  try {
    cell.name = Trimmed(GET_spName_display(cat.pName_ar[galaxy]));
    // A galaxy with no NGC, UGC or IC name is known by its PGC number.
    if (cell.name.isEmpty()) cell.name = Trimmed(GET_sPGC_display(cat.PGC_ar[galaxy]));
  } catch (const KaldoError&) {
    // Reached when either display form, name or PGC number, cannot be made; the name field is then
    // shown as it stands.
    cell.name = Trimmed(cat.pName_ar[galaxy]);
  }
  try {
    cell.thumbnail = ReadPictureFile(root / Utf16ToUtf8(ImagePathFor(cat, galaxy, enhanced)), box);
  } catch (const FileOpenError&) {
    cell.failure = QStringLiteral("no picture");
  } catch (const KaldoError&) {
    cell.failure = QStringLiteral("unreadable picture");
  }
  return cell;
}

// Points are converted by the resolution of the device painted on: 8 points are about 33 pixels at
// the PDF's 300 dots per inch.
QFont SheetFont(qreal points, bool bold = false) {
  QFont font;
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// The square sits at the top of `area`, centred across it, and the labels share the strip below.
// `side` must therefore not exceed the width or height of `area`.
void DrawCell(QPainter& painter, const QRect& area, int side, const Cell& cell, bool labels) {
  const QRect square(area.left() + (area.width() - side) / 2, area.top(), side, side);
  painter.fillRect(square, Qt::black);
  if (!cell.thumbnail.isNull()) {
    const QSize fitted = cell.thumbnail.size().scaled(square.size(), Qt::KeepAspectRatio);
    // Bounding by the thumbnail's own size prevents enlargement: 100 × 50 in a square of 200 would
    // fit as 200 × 100 but is drawn at 100 × 50.
    QRect target(QPoint(), fitted.boundedTo(cell.thumbnail.size()));
    target.moveCenter(square.center());
    painter.drawImage(target, cell.thumbnail);
  } else {
    // A marked placeholder: crossed, with the reason where there is room for it.
    painter.fillRect(square, QColor(60, 60, 60));
    painter.setPen(QPen(QColor(200, 60, 60), std::max(1, side / 60)));
    painter.drawLine(square.topLeft(), square.bottomRight());
    painter.drawLine(square.topRight(), square.bottomLeft());
    if (labels) {
      painter.setPen(Qt::white);
      painter.setFont(SheetFont(7));
      painter.drawText(square, Qt::AlignCenter, cell.failure);
    }
  }
  if (!labels) return;
  painter.setPen(Qt::black);
  // The difference of the two bottoms is the height of the strip. A PNG cell of 292 × 324 with a
  // side of 274 leaves 50, so each line gets 25.
  const int lineHeight = (area.bottom() - square.bottom()) / 2;
  const QRect nameLine(area.left(), square.bottom() + 1, area.width(), lineHeight);
  const QRect codeLine(area.left(), nameLine.bottom() + 1, area.width(), lineHeight);
  painter.setFont(SheetFont(8, true));
  // The font has to be set before this call, since the eliding measures with the painter's current
  // font.
  painter.drawText(nameLine, Qt::AlignHCenter | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(cell.name, Qt::ElideRight, area.width()));
  painter.setFont(SheetFont(8));
  painter.drawText(codeLine, Qt::AlignHCenter | Qt::AlignVCenter, cell.code);
}

QString Title(const ContactSheet& sheet) {
  return QStringLiteral("KALDO ") +
         (sheet.caption.empty() ? QStringLiteral("catalogue") : QString::fromStdString(sheet.caption));
}

// Title and count share one rectangle, so the title is cut to three quarters of the width to leave
// room on the right. An empty `page` leaves the page number out, as the PNG does.
void DrawHeader(QPainter& painter, const QRect& area, const ContactSheet& sheet, const QString& page) {
  painter.setPen(Qt::black);
  painter.setFont(SheetFont(14, true));
  painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   painter.fontMetrics().elidedText(Title(sheet), Qt::ElideRight, area.width() * 3 / 4));
  QString count = QString::fromStdString(GalaxyCount(sheet.galaxies.size()));
  if (!page.isEmpty()) count += QStringLiteral(" \u00B7 ") + page;
  painter.setFont(SheetFont(9));
  painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, count);
}

QString FooterText(const std::filesystem::path& root) {
  QString text = QString::fromUtf8(kCatalogueReference.data(), static_cast<qsizetype>(kCatalogueReference.size()));
  if (const std::optional<std::string> note = SyntheticSampleNote(root))
    text += QStringLiteral("\n") + QString::fromStdString(*note);
  return text;
}

// Aligned to the bottom, so further lines grow upwards, towards the grid.
void DrawFooter(QPainter& painter, const QRect& area, const QString& text) {
  painter.setPen(Qt::black);
  painter.setFont(SheetFont(7));
  painter.drawText(area, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, text);
}

// The rounded-up square root keeps the rows from outnumbering the columns: 36 galaxies give 6
// columns, 37 give 7.
int PngColumns(std::size_t count) {
  return std::max(kPngMinColumns, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
}

}  // namespace

// Rounds up, and an empty selection still gets one page, with header and footer but no cells.
int ContactSheetPageCount(std::size_t count) {
  const std::size_t perPage = kSheetPageColumns * kSheetPageRows;
  return static_cast<int>(std::max<std::size_t>(1, (count + perPage - 1) / perPage));
}

// ContactSheetPng repeats these sums for columns and cells, so the two must change together or the
// grid no longer fits the image. For 40 galaxies: 7 columns, cells of 250 × 282, 6 rows, and a
// height of 48 + 72 + 1692 + 72 = 1884.
QSize ContactSheetPngSize(std::size_t count) {
  const int columns = PngColumns(count);
  const int cellWidth = (kPngWidth - 2 * kPngMargin) / columns;
  // Labels last up to 18 columns (1752 / 18 = 97), or 324 galaxies; one more makes 19 columns of
  // 92 pixels, without labels.
  const int cellHeight = cellWidth + (cellWidth >= kPngLabelledCell ? kPngLabelHeight : 0);
  const int rows = static_cast<int>((count + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
  return {kPngWidth, 2 * kPngMargin + kPngHeaderHeight + rows * cellHeight + kPngFooterHeight};
}

QByteArray ContactSheetPdf(const Catalogue& cat, const std::filesystem::path& root, const ContactSheet& sheet,
                           SheetPaper paper, const SheetProgress& progress) {
  QByteArray bytes;
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  QPdfWriter writer(&out);
  writer.setResolution(kPdfResolution);
  writer.setPageSize(QPageSize(paper == SheetPaper::A4 ? QPageSize::A4 : QPageSize::Letter));
  writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
  writer.setTitle(Title(sheet));
  writer.setCreator(QStringLiteral("KALDO Explorer"));

  // Painter coordinates start at the margins' corner.
  const QRect page(QPoint(), writer.pageLayout().paintRectPixels(kPdfResolution).size());
  const int headerHeight = page.height() / 20;
  const int footerHeight = page.height() / 16;
  const QRect grid(0, headerHeight, page.width(), page.height() - headerHeight - footerHeight);
  const int cellWidth = grid.width() / kSheetPageColumns;
  const int cellHeight = grid.height() / kSheetPageRows;
  const int labelHeight = cellHeight / 6;
  // Leaves 8 percent as a gap between pictures. The product comes first because 92 / 100 alone is
  // 0 in integers.
  const int side = std::min(cellWidth, cellHeight - labelHeight) * 92 / 100;
  const QString footer = FooterText(root);

  QPainter painter(&writer);
  const int pages = ContactSheetPageCount(sheet.galaxies.size());
  const std::size_t perPage = kSheetPageColumns * kSheetPageRows;
  for (int p = 0; p < pages; ++p) {
    // Starting the painter has already opened the first page; a new one here for p = 0 would leave
    // a blank page in front.
    if (p > 0) writer.newPage();
    DrawHeader(painter, QRect(0, 0, page.width(), headerHeight), sheet,
               QStringLiteral("page %1 of %2").arg(p + 1).arg(pages));
    DrawFooter(painter, QRect(0, page.height() - footerHeight, page.width(), footerHeight), footer);
    const std::size_t first = static_cast<std::size_t>(p) * perPage;
    const std::size_t end = std::min(sheet.galaxies.size(), first + perPage);
    for (std::size_t k = first; k < end; ++k) {
      const int slot = static_cast<int>(k - first);
      const QRect area(grid.left() + (slot % kSheetPageColumns) * cellWidth,
                       grid.top() + (slot / kSheetPageColumns) * cellHeight, cellWidth, cellHeight);
      DrawCell(painter, area, side, LoadCell(cat, root, sheet.galaxies[k], sheet.enhanced, QSize(side, side)), true);
      if (progress) progress(k + 1, sheet.galaxies.size());
    }
  }
  // Ending the painter writes the closing part of the document, so it has to happen before the
  // bytes are returned.
  painter.end();
  return bytes;
}

QByteArray ContactSheetPng(const Catalogue& cat, const std::filesystem::path& root, const ContactSheet& sheet,
                           const SheetProgress& progress) {
  const QSize size = ContactSheetPngSize(sheet.galaxies.size());
  const int columns = PngColumns(sheet.galaxies.size());
  const int cellWidth = (kPngWidth - 2 * kPngMargin) / columns;
  const bool labels = cellWidth >= kPngLabelledCell;
  const int cellHeight = cellWidth + (labels ? kPngLabelHeight : 0);
  // The gap is a sixteenth of the cell but at least one pixel: a cell of 26 gives a side of 25.
  // The outer max keeps the side from reaching 0.
  const int side = std::max(1, cellWidth - std::max(1, cellWidth / 16));

  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // Smooths thumbnails that are still larger than their square and are shrunk while being drawn.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const int width = size.width() - 2 * kPngMargin;
  DrawHeader(painter, QRect(kPngMargin, kPngMargin, width, kPngHeaderHeight), sheet, QString());
  DrawFooter(painter, QRect(kPngMargin, size.height() - kPngMargin - kPngFooterHeight, width, kPngFooterHeight),
             FooterText(root));
  const int top = kPngMargin + kPngHeaderHeight;
  for (std::size_t k = 0; k < sheet.galaxies.size(); ++k) {
    const int slot = static_cast<int>(k);
    // Fills row by row: with 7 columns of 250 × 282, slot 9 is column 2 of row 1, at x = 24 + 500
    // and y = 96 + 282.
    const QRect area(kPngMargin + (slot % columns) * cellWidth, top + (slot / columns) * cellHeight, cellWidth,
                     cellHeight);
    DrawCell(painter, area, side, LoadCell(cat, root, sheet.galaxies[k], sheet.enhanced, QSize(side, side)), labels);
    if (progress) progress(k + 1, sheet.galaxies.size());
  }
  painter.end();

  QByteArray bytes;
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  // The format is named because a memory buffer has no file extension to tell it from.
  if (!image.save(&out, "PNG"))
    throw ContactSheetError("The contact sheet of " + std::to_string(size.width()) + " \u00D7 " +
                            std::to_string(size.height()) + " pixels could not be encoded as PNG");
  return bytes;
}

}  // namespace kaldo::ui
