#include "save_contact_sheet.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>

#include <string>

#include "browse/selection_title.h"
#include "contact_sheet.h"
#include "ui/picture/save_picture.h"

namespace kaldo::ui {

namespace {

// Thrown from a sheet's progress when the user cancels it.
struct SheetCancelled {};

}  // namespace

void SaveContactSheetAs(QWidget* parent, const Catalogue& cat, const std::filesystem::path& root,
                        const Selection& selection, const std::vector<std::int32_t>& members, bool enhanced) {
  // Remembered for this run only: the next sheet is likely to go beside the last.
  static QString lastFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const std::string names = SelectionSubsetNames(selection, "-");
  const QString suggested = QStringLiteral("kaldo-%1.pdf").arg(QString::fromStdString(names.empty() ? "all" : names));
  const QString chosen =
      AskSaveFileName(parent, QStringLiteral("Save contact sheet"), QDir(lastFolder).filePath(suggested),
                      QStringLiteral("PDF documents (*.pdf);;PNG pictures (*.png)"));
  if (chosen.isEmpty()) return;
  const QString suffix = QFileInfo(chosen).suffix().toLower();
  if (suffix != QStringLiteral("pdf") && suffix != QStringLiteral("png"))
    throw ContactSheetError("A contact sheet is written as a PDF (.pdf) or a PNG (.png) file, not as \"" +
                            QFileInfo(chosen).absoluteFilePath().toStdString() + "\"");

  const ContactSheet sheet{SelectionCaption(selection), members, enhanced};
  const int total = static_cast<int>(sheet.galaxies.size());
  QProgressDialog progress(QStringLiteral("Writing the contact sheet\u2026"), QStringLiteral("Cancel"), 0, total, parent);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  const SheetProgress step = [&progress](std::size_t done, std::size_t) {
    progress.setValue(static_cast<int>(done));
    if (progress.wasCanceled()) throw SheetCancelled();
  };
  QByteArray bytes;
  try {
    bytes = suffix == QStringLiteral("png") ? ContactSheetPng(cat, root, sheet, step)
                                            : ContactSheetPdf(cat, root, sheet, SheetPaper::A4, step);
  } catch (const SheetCancelled&) {
    // The file is written only once the sheet is finished, so a cancelled one leaves it as it was.
    return;
  }
  WriteWholeFile(chosen, bytes);
  lastFolder = QFileInfo(chosen).absolutePath();
}

}  // namespace kaldo::ui
